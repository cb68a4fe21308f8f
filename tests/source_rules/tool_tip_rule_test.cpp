// A tip a page shows itself goes through platform::showPlainToolTip, which
// shows its text as typed; QToolTip::showText would take a value that looks
// like markup for markup. Only platform/ calls it.

#include "tests/source_rules/source_scan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace source_rules;

namespace {

QList<Site> directTipShows(const SourceFile &file)
{
    QList<Site> sites;
    if (file.path.startsWith(QStringLiteral("platform/")))
        return sites;
    static const QRegularExpression call(QStringLiteral(R"(\bQToolTip\s*::\s*showText\b)"));
    const QString code = codeOnly(file.text);
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        sites.append({file.path, lineOf(code, match.capturedStart()), match.captured()});
    }
    return sites;
}

TEST(ToolTipRuleTest, APageShowsItsOwnTipsThroughThePlainTipPath)
{
    const SourceFile fixture{QStringLiteral("app/x/chart.cpp"),
                             QStringLiteral("// QToolTip::showText in a comment is fine\n"
                                            "void f() { QToolTip::showText(at, name); }\n")};
    const QList<Site> caught = directTipShows(fixture);
    ASSERT_EQ(caught.size(), 1);
    EXPECT_EQ(caught.first().line, 2);
    EXPECT_TRUE(directTipShows({QStringLiteral("platform/text/plain_tool_tip.h"), fixture.text}).isEmpty());

    QList<Site> sites;
    for (const SourceFile &file : projectSources())
        sites += directTipShows(file);
    EXPECT_TRUE(sites.isEmpty()) << describe(sites).toStdString();
}

} // namespace
