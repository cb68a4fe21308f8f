// A text fills all its places in one QString::arg call: in a chain
// .arg(a).arg(b), a value `a` that holds "%1" (a name, a message) would take
// `b` in place of its own text. Numbers go in through QString::number.

#include "tests/source_rules/source_scan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace source_rules;

namespace {

QList<Site> chainedArgs(const SourceFile &file)
{
    static const QRegularExpression arg(QStringLiteral(R"(\.\s*arg\s*\()"));
    static const QRegularExpression next(QStringLiteral(R"(^\s*\.\s*arg\s*\()"));
    QList<Site> sites;
    const QString code = codeOnly(file.text);
    for (auto it = arg.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        const qsizetype close = closingOf(code, match.capturedEnd() - 1);
        if (close < 0)
            continue;
        const qsizetype end = close + 1;
        if (next.match(QStringView(code).mid(end, 40)).hasMatch())
            sites.append({file.path, lineOf(code, match.capturedStart()),
                          file.text.mid(match.capturedStart(), end - match.capturedStart() + 12).simplified()});
    }
    return sites;
}

TEST(ArgChainRuleTest, ATextFillsItsPlacesInOneArgCall)
{
    const SourceFile fixture{QStringLiteral("app/x/legend.cpp"),
                             QStringLiteral("auto a = u\"%1 (%2)\"_s.arg(name, QString::number(n));\n"
                                            "auto b = u\".arg(x).arg(y)\"_s; // .arg(x).arg(y)\n"
                                            "auto c = u\"%1 (%2)\"_s.arg(name)\n"
                                            "             .arg(share(n, 2));\n")};
    const QList<Site> caught = chainedArgs(fixture);
    ASSERT_EQ(caught.size(), 1);
    EXPECT_EQ(caught.first().line, 3);

    QList<Site> sites;
    for (const SourceFile &file : projectSources())
        sites += chainedArgs(file);
    EXPECT_TRUE(sites.isEmpty()) << describe(sites).toStdString();
}

} // namespace
