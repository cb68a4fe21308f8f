// An empty state that states a fact ("No leads found", "No runs yet",
// "You're all caught up.") is drawn from a load's outcome through the kit:
// `PageStates` shows it from a LoadResult (showLoaded / showOutcome), and the
// list kit's pieces (a record tab, a list detail source, a chat log look)
// take it as their empty text and show it only when the load they follow
// worked. A page that writes such a text into a label of its own, or into a
// message view it builds, may show it over a load that failed: the rule
// fails on it. The sites whose Part draws the text another way stand in
// empty_facts.txt beside this file with their reasons.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace source_rules;

namespace empty_fact_rule {
namespace {

// The kit's own pieces: the empty states are drawn there.
bool isKit(const QString &path)
{
    return path.startsWith(QLatin1String("app/ui_kit/")) || path.startsWith(QLatin1String("app/lists/panels/"))
        || path.startsWith(QLatin1String("app/lists/table/")) || path.startsWith(QLatin1String("app/lists/sheets/"))
        || path.startsWith(QLatin1String("app/lists/controls/"));
}

// Whether a literal's text states an empty fact.
bool statesAFact(const QString &text)
{
    static const QRegularExpression fact(QStringLiteral(R"(^(?:No|Nothing)\b.*\b(?:found|yet)\b|\bcaught up\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return fact.match(text).hasMatch();
}

// Whether the literal at `at` is handed to the kit as an empty text, or is
// no state at all (a log line, a toast, an error thrown).
bool handedToTheKit(const QString &code, qsizetype at)
{
    const QString before = code.mid(std::max<qsizetype>(0, at - 200), std::min<qsizetype>(at, 200));
    static const QRegularExpression field(QStringLiteral(
        R"(\.\s*(?:empty|emptyText|emptyLine|emptyTitle|emptyMessage|notFound|notFoundText)\s*=\s*[^;]*$|\b(?:set(?:Empty|NotFound)(?:Text|Message))\s*\([^;]*$|\bempty\s*=\s*\{[^;]*$)"));
    static const QRegularExpression noState(QStringLiteral(
        R"(\b(?:customSnackBar|titledSnackBar|UserMessages::show|tellUser|(?:platform::)?log::\w+|applog::\w+|qDebug|qWarning|throw\s+\w*|failed|warning|debug)\s*\([^;]*$)"));
    return field.match(before).hasMatch() || noState.match(before).hasMatch();
}

struct Finding
{
    Site site;
    QString function;
};

QList<Finding> findingsIn(const SourceFile &file)
{
    QList<Finding> out;
    if (isKit(file.path) || !file.path.startsWith(QLatin1String("app/")))
        return out;
    const QString code = codeOnly(file.text, true);
    const QString blank = codeOnly(file.text);
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    for (auto it = literal.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        if (!statesAFact(m.captured(1)) || handedToTheKit(blank, m.capturedStart()))
            continue;
        // A loaded record's empty field read in its place ("No description
        // yet" for a blank description): the record is there, no load is told.
        static const QRegularExpression fieldTest(QStringLiteral(R"(\b([\w.]+)\s*\.\s*isEmpty\s*\(\s*\)\s*\?\s*(?:u8|u|U|L|QStringLiteral\s*\()?$)"));
        const QRegularExpressionMatch test = fieldTest.match(blank.left(m.capturedStart()).right(200));
        if (test.hasMatch()) {
            qsizetype end = m.capturedEnd();
            while (end < blank.size() && blank[end] != u':' && blank[end] != u';')
                ++end;
            const QRegularExpression same(QStringLiteral(R"(\G:\s*%1\b)").arg(QRegularExpression::escape(test.captured(1))));
            if (same.match(blank, end).hasMatch())
                continue;
        }
        out.append({siteAt(file, m.capturedStart(), QStringLiteral("an empty fact drawn outside the kit")),
                    enclosingFunction(blank, m.capturedStart())});
    }
    return out;
}

} // namespace

TEST(EmptyFactRuleTest, AFactWrittenOutsideTheKitIsCaught)
{
    const SourceFile fixture{
        QStringLiteral("app/x/drawer.cpp"),
        QStringLiteral(
            "void Drawer::rebuild()\n"
            "{\n"
            "    if (m_ctrl.items.isEmpty())\n"
            "        m_list->addWidget(new QLabel(u\"You're all caught up.\"_s));\n"              // 4: a label
            "    auto *empty = pageMessageView({.text = u\"No WhatsApp templates found\"_s});\n"   // 5: a view built
            "    m_hint->setText(ok ? u\"\"_s : u\"No ICPs yet\"_s);\n"                           // 6: a label's text
            "    PageStates::Looks looks;\n"
            "    looks.empty = {.text = u\"No runs yet\"_s};\n"                                   // through the kit
            "    tab.emptyText = u\"No deals found\"_s;\n"                                        // through the kit
            "    states->setEmptyText(u\"No leads found\"_s);\n"                                  // through the kit
            "    customSnackBar(u\"No email found\"_s, ToastType::failed);\n"                     // a toast, no state
            "    platform::log::debug(u\"no rows: \", u\"Nothing found\"_s);\n"                   // a log line
            "    m_about->setText(icp.description.isEmpty() ? u\"No description yet\"_s : icp.description);\n" // the record's field
            "    m_about->setText(icp.rows.isEmpty() ? u\"No rows yet\"_s : u\"Rows\"_s);\n"     // 14: a state
            "    // No leads found\n"
            "}\n")};
    QList<int> lines;
    for (const Finding &finding : findingsIn(fixture))
        lines.append(finding.site.line);
    EXPECT_EQ(lines, (QList<int>{4, 5, 6, 14}));
    EXPECT_EQ(findingsIn(fixture).value(0).function, QStringLiteral("Drawer::rebuild"));
}

TEST(EmptyFactRuleTest, EveryEmptyFactInTheTreeComesThroughTheKit)
{
    const NamedExceptions named = NamedExceptions::read(QStringLiteral("empty_facts.txt"));
    EXPECT_TRUE(named.problems().isEmpty()) << "entries without \"path: function  # reason\":\n"
                                            << named.problems().join(u'\n').toStdString();
    QList<Site> found;
    QStringList functions;
    const QList<SourceFile> files = projectSources({QStringLiteral("app")});
    for (const SourceFile &file : files)
        for (const Finding &finding : findingsIn(file))
            if (!named.covers(file.path, finding.function)) {
                found.append(finding.site);
                functions.append(finding.function);
            }
    EXPECT_TRUE(found.isEmpty()) << found.size()
                                 << " sites. Show the fact from the load's outcome (PageStates::showLoaded / showOutcome, "
                                    "or the list kit's empty text), or name the site in tests/source_rules/empty_facts.txt:\n"
                                 << describe(found).toStdString() << "\nAs entries:\n"
                                 << NamedExceptions::pendingEntries(found, files, functions).toStdString();
    named.reportStale(QStringLiteral("empty_fact_rule"));
}

} // namespace empty_fact_rule
