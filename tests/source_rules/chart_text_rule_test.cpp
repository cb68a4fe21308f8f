// Qt Charts draws an axis label, a title and a legend entry as HTML. Every
// file hands each such text over escaped (toHtmlEscaped), or a literal: the
// names of a category axis, a series, a bar set, a pie slice, a title, and
// the categories a bar axis is given whole.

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
    const QString code = codeOnly(file.text, true);
    static const QRegularExpression charts(QStringLiteral(R"(\bQ(?:Chart|ChartView|BarSet|CategoryAxis|BarCategoryAxis|PieSeries|PieSlice)\b)"));
    if (!charts.match(codeOnly(file.text)).hasMatch())
        return {};
    // Calls whose first argument is a shown text, and the axes whose append
    // takes a label first.
    static const QRegularExpression named(QStringLiteral(
        R"((?:->|\.)\s*(?:setName|setTitle|setTitleText|setLabel)\s*\(|\bnew\s+(?:QBarSet|QPieSlice)\s*\()"));
    // The axes and pie series whose append (or insert) takes a label first.
    static const QRegularExpression axisMade(QStringLiteral(R"((\w+)\s*=\s*new\s+Q(?:(?:Bar)?CategoryAxis|PieSeries)\b)"));
    // Each name counts within the function that makes it (a bar series of
    // the same name elsewhere appends bar sets, not labels).
    const QList<FunctionDefinition> functions = functionDefinitions(codeOnly(file.text));
    struct Made
    {
        QString name;
        qsizetype from = 0;
        qsizetype to = 0;
    };
    QList<Made> axes;
    for (auto it = axisMade.globalMatch(code); it.hasNext();) {
        const auto hit = it.next();
        Made made{hit.captured(1), 0, code.size()};
        for (const FunctionDefinition &function : functions) {
            if (function.bodyOpen < hit.capturedStart() && hit.capturedStart() < function.bodyClose) {
                made.from = function.bodyOpen;
                made.to = function.bodyClose;
            }
        }
        axes << made;
    }
    QList<qsizetype> opens;
    for (auto it = named.globalMatch(code); it.hasNext();)
        opens << it.next().capturedEnd() - 1;
    for (const Made &axis : std::as_const(axes)) {
        const QRegularExpression append(QStringLiteral(R"(\b)") + QRegularExpression::escape(axis.name)
                                        + QStringLiteral(R"(\s*->\s*(?:append|insert|replaceLabel)\s*\()"));
        for (auto it = append.globalMatch(code); it.hasNext();) {
            const qsizetype at = it.next().capturedEnd() - 1;
            if (at > axis.from && at < axis.to && !opens.contains(at))
                opens << at;
        }
    }
    // Categories handed over whole: a literal list, or one this file fills
    // from escaped texts only.
    static const QRegularExpression categories(QStringLiteral(R"((?:->|\.)\s*setCategories\s*\()"));
    QList<qsizetype> wholeLists;
    for (auto it = categories.globalMatch(code); it.hasNext();)
        wholeLists << it.next().capturedEnd() - 1;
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
    for (const qsizetype open : std::as_const(wholeLists)) {
        if (blanked.at(open) != u'(')
            continue;
        const qsizetype close = closingOf(blanked, open);
        const QString list = code.mid(open + 1, close - open - 1).trimmed();
        static const QRegularExpression literalList(QStringLiteral(R"re(^(?:QStringList\s*)?\{\s*(?:(?:u8?)?"[^"]*"(?:_s)?\s*,?\s*)*\}$)re"));
        static const QRegularExpression loneName(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
        bool escapedList = literalList.match(list).hasMatch();
        if (!escapedList && loneName.match(list).hasMatch()) {
            // Every text appended to it is escaped.
            const QRegularExpression filled(QStringLiteral(R"(\b%1\s*(?:<<|\.\s*(?:append|push_back)\s*\()\s*([^;]*);)").arg(list));
            bool any = false;
            escapedList = true;
            for (auto it = filled.globalMatch(code); it.hasNext();) {
                const auto m = it.next();
                QString value = m.captured(1).trimmed();
                if (!m.captured().contains(QLatin1String("<<")) && value.endsWith(u')'))
                    value.chop(1); // the append's own bracket
                any = true;
                if (!escaped(code, value))
                    escapedList = false;
            }
            escapedList = escapedList && any;
        }
        if (!escapedList)
            sites.append({file.path, lineOf(code, open), file.text.mid(open - 20, close - open + 21)});
    }
    std::sort(sites.begin(), sites.end(), [](const Site &a, const Site &b) { return a.line < b.line; });
    return sites;
}

TEST(ChartTextRuleTest, ChartTextsAreEscaped)
{
    const SourceFile fixture{QStringLiteral("app/x/chart.cpp"),
                             QStringLiteral("// draws a chart\n"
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
                                            "    auto *pie = new QPieSeries;\n"
                                            "    pie->append(one.name, 3.0);\n"                    // 13
                                            "    pie->append(QString(), 2.0);\n"
                                            "    bars->setCategories(labels);\n"                   // 15
                                            "    bars->setCategories({u\"Mon\"_s, u\"Tue\"_s});\n"
                                            "    QStringList kept;\n"
                                            "    kept << labels.at(0).toHtmlEscaped();\n"
                                            "    bars->setCategories(kept);\n"
                                            "}\n")};
    QList<int> lines;
    for (const Site &site : rawChartTexts(fixture))
        lines << site.line;
    EXPECT_EQ(lines, (QList<int>{4, 7, 9, 13, 15}));
    // Wherever it is: a file that names no chart header is read too.
    EXPECT_EQ(rawChartTexts({QStringLiteral("app/x/chart_part.cpp"),
                             QStringLiteral("void g(QPieSeries *s, const QString &n) {\n    auto *slice = new QPieSlice(n, 1);\n}\n")})
                  .size(),
              1);

    QList<Site> sites;
    for (const SourceFile &file : projectSources())
        sites += rawChartTexts(file);
    EXPECT_TRUE(sites.isEmpty()) << describe(sites).toStdString();
}

} // namespace
