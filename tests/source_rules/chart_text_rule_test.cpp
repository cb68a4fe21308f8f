// Qt Charts draws an axis label, a title and a legend entry as HTML. A file
// that draws with it hands each such text over escaped (toHtmlEscaped), or
// a literal: the names of a category axis, a series, a bar set, a title.

#include "tests/source_rules/source_scan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace source_rules;

namespace {

bool escaped(const QString &code, QString text)
{
    text = text.trimmed();
    static const QRegularExpression literal(QStringLiteral(R"re(^(?:u8?)?"[^"]*"(?:_s|_L1)?$|^QString\(\)$)re"));
    static const QRegularExpression escapes(QStringLiteral(R"(\.\s*toHtmlEscaped\s*\(\s*\)$)"));
    static const QRegularExpression loneName(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
    if (literal.match(text).hasMatch() || escapes.match(text).hasMatch())
        return true;
    if (!loneName.match(text).hasMatch())
        return false;
    // A name this file fills from an escaped text.
    const QRegularExpression filled(QStringLiteral(R"(\bQString\s+)") + QRegularExpression::escape(text)
                                    + QStringLiteral(R"(\s*=\s*[^;]*\.toHtmlEscaped\s*\(\s*\)\s*;)"));
    return filled.match(code).hasMatch();
}

QList<Site> rawChartTexts(const SourceFile &file)
{
    static const QRegularExpression charts(QStringLiteral(R"(#\s*include\s*<Q(?:Chart|ChartView|BarSet|CategoryAxis|BarCategoryAxis)>)"));
    if (!charts.match(file.text).hasMatch())
        return {};
    const QString code = codeOnly(file.text, true);
    // Calls whose first argument is a shown text, and the axes whose append
    // takes a label first.
    static const QRegularExpression named(QStringLiteral(
        R"((?:->|\.)\s*(?:setName|setTitle|setTitleText|setLabel)\s*\(|\bnew\s+(?:QBarSet|QPieSlice)\s*\()"));
    static const QRegularExpression axisMade(QStringLiteral(R"((\w+)\s*=\s*new\s+Q(?:Bar)?CategoryAxis\b)"));
    QStringList axes;
    for (auto it = axisMade.globalMatch(code); it.hasNext();)
        axes << it.next().captured(1);
    QList<qsizetype> opens;
    for (auto it = named.globalMatch(code); it.hasNext();)
        opens << it.next().capturedEnd() - 1;
    for (const QString &axis : std::as_const(axes)) {
        const QRegularExpression append(QStringLiteral(R"(\b)") + QRegularExpression::escape(axis)
                                        + QStringLiteral(R"(\s*->\s*(?:append|insert|replaceLabel)\s*\()"));
        for (auto it = append.globalMatch(code); it.hasNext();)
            opens << it.next().capturedEnd() - 1;
    }
    std::sort(opens.begin(), opens.end());
    QList<Site> sites;
    const QString blanked = codeOnly(file.text);
    for (const qsizetype open : std::as_const(opens)) {
        if (blanked.at(open) != u'(')
            continue; // inside a literal or a comment
        const qsizetype close = closingOf(blanked, open);
        if (close < 0)
            continue;
        int depth = 0;
        qsizetype end = open + 1;
        for (; end < close; ++end) {
            const QChar c = blanked.at(end);
            if (c == u'(' || c == u'[' || c == u'{')
                ++depth;
            else if (c == u')' || c == u']' || c == u'}')
                --depth;
            else if (c == u',' && depth == 0)
                break;
        }
        const QString first = code.mid(open + 1, end - open - 1);
        if (!first.trimmed().isEmpty() && !escaped(code, first))
            sites.append({file.path, lineOf(code, open), file.text.mid(open - 20, close - open + 21)});
    }
    return sites;
}

TEST(ChartTextRuleTest, ChartTextsAreEscaped)
{
    const SourceFile fixture{QStringLiteral("app/x/chart.cpp"),
                             QStringLiteral("#include <QChart>\n"
                                            "void f(const QStringList &labels, const Series &one) {\n"
                                            "    auto *axis = new QCategoryAxis;\n"
                                            "    axis->append(labels.at(0), 0);\n"
                                            "    QString label = labels.at(1).toHtmlEscaped();\n"
                                            "    axis->append(label, 1);\n"
                                            "    auto *set = new QBarSet(one.name);\n"
                                            "    line->setName(one.name.toHtmlEscaped());\n"
                                            "    chart->setTitle(title);\n"
                                            "    line->append(double(0), 2.0);\n"
                                            "    set->append(v);\n"
                                            "}\n")};
    QList<int> lines;
    for (const Site &site : rawChartTexts(fixture))
        lines << site.line;
    EXPECT_EQ(lines, (QList<int>{4, 7, 9}));

    QList<Site> sites;
    for (const SourceFile &file : projectSources())
        sites += rawChartTexts(file);
    EXPECT_TRUE(sites.isEmpty()) << describe(sites).toStdString();
}

} // namespace
