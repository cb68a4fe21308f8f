// An empty state that states a fact ("No leads found", "No runs yet",
// "You're all caught up.") is drawn from a load's outcome through the kit:
// `PageStates` shows it from a LoadResult (showLoaded / showOutcome), and the
// list kit's pieces (a record tab, a list detail source, a chat log look)
// take it as their empty text and show it only when the load they follow
// worked. A page that writes such a text into a label of its own, or into a
// message view it builds, may show it over a load that failed: the rule
// fails on it. The sites whose design draws the text another way stand in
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
    static const QRegularExpression fact(
        QStringLiteral(R"(^(?:No|Nothing)\b.*\b(?:found|yet|available|data|to show|to display)\b|\bcaught up\b)"),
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
    // Whether the function drawing it reads a load's failure (a failure or
    // error field, a failed-state piece of the kit): a page that draws an
    // empty state reading no failure cannot have let the failure go first.
    bool readsAFailure = false;
};

// Whether `body` reads a failure: a member or a call named for an error or
// a failure that is not written there, or the kit's failure pieces.
bool readsAFailure(const QString &body)
{
    static const QRegularExpression failure(QStringLiteral(
        R"(\b(\w*(?:[Ee]rror|[Ff]ailure|[Ff]ailed)\w*)\b(?!\s*(?:\.\s*set\s*\(|=(?!=)|\.\s*clear\s*\())|\bshow(?:Loaded|Outcome)\s*\(|\bpageFailureView\s*\(|\bDtLoadErrorPanel\b|\bDtLoadedSection\b|\bdtPlaceSectionFailure\s*\()"));
    for (auto it = failure.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        // A toast's kind (ToastType::failed) reads no load.
        if (m.captured(1) == QLatin1String("failed") && body.mid(std::max<qsizetype>(0, m.capturedStart() - 11), 11).contains(QLatin1String("ToastType")))
            continue;
        return true;
    }
    return false;
}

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
        const QString function = enclosingFunction(blank, m.capturedStart());
        bool reads = false;
        for (const FunctionDefinition &definition : functionDefinitions(blank))
            if (definition.bodyOpen < m.capturedStart() && m.capturedStart() < definition.bodyClose)
                reads = readsAFailure(blank.mid(definition.bodyOpen, definition.bodyClose - definition.bodyOpen));
        out.append({siteAt(file, m.capturedStart(), QStringLiteral("an empty fact drawn outside the kit")), function, reads});
    }
    return out;
}

// Whether a named site that says its load's failure is shown first reads
// that failure where the fact is drawn: the failure field its reason names
// (loadError, errorMessage, …) is read in the page's file. A shared error
// text another page reads, or this page only clears, tells nothing here. A
// reason that names no failure field (a record's empty field) asks nothing.
bool readsTheFailureItNames(const SourceFile &file, const QString &reason, bool)
{
    static const QRegularExpression claims(QStringLiteral(R"(fail|error|Retry)"), QRegularExpression::CaseInsensitiveOption);
    if (!claims.match(reason).hasMatch())
        return true;
    static const QRegularExpression field(QStringLiteral(R"(\b([a-z]\w*(?:Error|Failure|Failed)\w*|(?:error|failure)[A-Z]\w*|has[A-Z]\w*Error\w*)\b)"));
    QStringList fields;
    for (auto it = field.globalMatch(reason); it.hasNext();)
        fields.append(it.next().captured(1));
    if (fields.isEmpty())
        return true; // it names no failure field the page would have to read
    const QString code = codeOnly(file.text);
    return std::any_of(fields.begin(), fields.end(), [&](const QString &name) {
        const QRegularExpression read(QStringLiteral(R"(\b%1\b(?!\s*(?:\.\s*set\s*\(|=(?!=)|\.\s*clear\s*\()))").arg(name));
        return read.match(code).hasMatch();
    });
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
            "    m_empty->setText(u\"No contact lists available\"_s);\n"                        // 16: available
            "    m_chart->setText(u\"No data\"_s);\n"                                            // 17: data
            "}\n"
            "void Drawer::showRoles()\n"
            "{\n"
            "    if (m_ctrl.rolesFailure())\n"
            "        return;\n"
            "    m_roles->setText(u\"No roles available\"_s);\n"                                 // 23: after the failure
            "}\n")};
    QList<int> lines;
    for (const Finding &finding : findingsIn(fixture))
        lines.append(finding.site.line);
    EXPECT_EQ(lines, (QList<int>{4, 5, 6, 14, 16, 17, 23}));
    EXPECT_EQ(findingsIn(fixture).value(0).function, QStringLiteral("Drawer::rebuild"));
    // A site named as drawn after its load's failure must read that failure
    // where it draws the fact: a shared error text cleared or read by
    // another page tells nothing here.
    EXPECT_FALSE(findingsIn(fixture).value(0).readsAFailure);
    EXPECT_TRUE(findingsIn(fixture).value(6).readsAFailure);
    const SourceFile shared{QStringLiteral("app/x/form.cpp"),
                            QStringLiteral("void Form::submit()\n{\n    m_ctrl.errorMessage.set(QString());\n"
                                           "    m_roles->setText(m_ctrl.roles.isEmpty() ? u\"No roles available\"_s : QString());\n}\n")};
    EXPECT_FALSE(findingsIn(shared).value(0).readsAFailure);
    // Named as told after "errorMessage", which the form only clears.
    EXPECT_FALSE(readsTheFailureItNames(shared, QStringLiteral("shown after the failure had its turn (errorMessage)"), false));
    EXPECT_TRUE(readsTheFailureItNames(shared, QStringLiteral("a loaded record's empty field"), false));
    const SourceFile reads{QStringLiteral("app/x/list.cpp"), QStringLiteral("void List::rebuild() { if (m_ctrl.loadError()) return; }\n")};
    EXPECT_TRUE(readsTheFailureItNames(reads, QStringLiteral("after its failure had its turn (loadError shows it with Retry)"), false));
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
        for (const Finding &finding : findingsIn(file)) {
            // An entry that says the failure is shown first holds only
            // where the page drawing the fact reads a failure.
            const bool named_ = named.covers(file.path, finding.function);
            const QString reason = named.reasonFor(file.path, finding.function);
            if (!named_ || !readsTheFailureItNames(file, reason, finding.readsAFailure)) {
                Site site = finding.site;
                if (named_)
                    site.excerpt += QStringLiteral("  (named as shown after its failure, but reads none where it draws)");
                found.append(site);
                functions.append(finding.function);
            }
        }
    EXPECT_TRUE(found.isEmpty()) << found.size()
                                 << " sites. Show the fact from the load's outcome (PageStates::showLoaded / showOutcome, "
                                    "or the list kit's empty text), or name the site in tests/source_rules/empty_facts.txt:\n"
                                 << describe(found).toStdString() << "\nAs entries:\n"
                                 << NamedExceptions::pendingEntries(found, files, functions).toStdString();
    named.reportStale(QStringLiteral("empty_fact_rule"));
}

} // namespace empty_fact_rule
