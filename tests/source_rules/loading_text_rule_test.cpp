// A page shows its loading state through the page states kit (a spinner),
// never as the words "Loading…" or "Loading..." written in its place. The
// only texts of that kind are those a screen's own wording asks for.

#include "tests/source_rules/source_scan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace source_rules;
using namespace Qt::StringLiterals;

namespace {

// Files whose "Loading…" is a text of the screen itself, not a loading state
// drawn as words.
struct Allowed
{
    QString path;
    QString reason;
};

const QList<Allowed> &allowedFiles()
{
    static const QList<Allowed> allowed{
        {u"app/lists/table/showing_list_count.cpp"_s,
         u"the list count line reads \"Loading...\" in place of its count while the list loads"_s},
        {u"app/invoices/invoice_wizard_steps.cpp"_s,
         u"the invoice number field's hint reads \"Loading...\" until a number is proposed"_s},
    };
    return allowed;
}

// The places in `file` where a literal holds the words.
QList<Site> loadingTextSites(const SourceFile &file)
{
    // Comments blanked, literals kept: a literal is a stretch between quotes.
    const QString code = codeOnly(file.text, true);
    static const QRegularExpression literal(uR"re("(?:[^"\\\n]|\\.)*")re"_s);
    static const QRegularExpression words(uR"re(Loading(?:…|\.\.\.|\\u2026))re"_s);
    QList<Site> sites;
    for (auto it = literal.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!words.match(match.captured()).hasMatch())
            continue;
        sites.append({file.path, lineOf(file.text, match.capturedStart()), match.captured()});
    }
    return sites;
}

bool isAllowed(const QString &path)
{
    const QList<Allowed> &allowed = allowedFiles();
    return std::any_of(allowed.begin(), allowed.end(), [&](const Allowed &a) { return a.path == path; });
}

} // namespace

TEST(LoadingTextRuleTest, FindsTheWordsAsALoadingState)
{
    const SourceFile fixture{u"app/x/page.cpp"_s,
                             u"// Loading… comes from the kit\n"
                             "auto *busy = new QLabel(u\"Loading…\"_s);\n"
                             "auto *other = label(QStringLiteral(\"Loading\\u2026\"));\n"
                             "more->setText(loading ? u\"Loading...\"_s : u\"Load more\"_s);\n"
                             "hint(u\"Loading countries…\"_s);\n"_s};
    const QList<Site> sites = loadingTextSites(fixture);
    ASSERT_EQ(sites.size(), 3) << describe(sites).toStdString();
    EXPECT_EQ(sites.at(0).line, 2);
    EXPECT_EQ(sites.at(1).line, 3);
    EXPECT_EQ(sites.at(2).line, 4);
}

TEST(LoadingTextRuleTest, NoPageWritesLoadingAsItsState)
{
    QList<Site> sites;
    for (const SourceFile &file : projectSources({u"app"_s}))
        if (!isAllowed(file.path))
            sites += loadingTextSites(file);
    EXPECT_TRUE(sites.isEmpty()) << "show a spinner from app/lists/panels/page_states.h instead:\n"
                                 << describe(sites).toStdString();
    // Every exception still names a file that exists.
    const QList<SourceFile> files = projectSources({u"app"_s});
    for (const Allowed &allowed : allowedFiles())
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const SourceFile &f) { return f.path == allowed.path; }))
            << allowed.path.toStdString();
}
