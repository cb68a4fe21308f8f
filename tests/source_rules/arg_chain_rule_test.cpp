// A text fills all its places in one QString::arg call: in a chain
// .arg(a).arg(b), a value `a` that holds "%1" (a name, a message) would take
// `b` in place of its own text. Numbers go in through QString::number.
// Likewise for replace: QString::replace(QRegularExpression, value) expands
// a "\1" in the value, so a value that is not a literal goes in through
// platform::replaceLiterally; and places replaced one after another
// (.replace(a, x).replace(b, y)) read a value put in by an earlier one.

#include "tests/source_rules/source_scan.h"

#include <QRegularExpression>

#include <optional>

#include <gtest/gtest.h>

using namespace source_rules;

namespace {

// Finds an .arg call directly followed by another, so a chain of three gives two sites. Offsets
// found in the codeOnly text also cut the excerpt out of file.text, so codeOnly has to keep
// characters in place.
QList<Site> chainedArgs(const SourceFile &file)
{
    static const QRegularExpression arg(QStringLiteral(R"(\.\s*arg\s*\()"));
    static const QRegularExpression next(QStringLiteral(R"(^\s*\.\s*arg\s*\()"));
    QList<Site> sites;
    const QString code = codeOnly(file.text);
    for (auto it = arg.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        // The pattern ends in the bracket, so capturedEnd() - 1 is the index closingOf needs.
        const qsizetype close = closingOf(code, match.capturedEnd() - 1);
        if (close < 0)
            continue;
        const qsizetype end = close + 1;
        // The window of 40 characters has to hold the line break and indent before the next .arg.
        if (next.match(QStringView(code).mid(end, 40)).hasMatch())
            sites.append({file.path, lineOf(code, match.capturedStart()),
                          file.text.mid(match.capturedStart(), end - match.capturedStart() + 12).simplified()});
    }
    return sites;
}

// Expects text from codeOnly, as the pattern allows only blanks between quotes. It spans the whole
// value, so QString() passes but a literal joined to a name does not.
bool literalValue(QString value)
{
    value = value.trimmed();
    static const QRegularExpression literal(QStringLiteral(
        R"re(^(?:(?:u8?|U|L)?"\s*"(?:_s|_L1)?|(?:QStringLiteral|QLatin1String|QLatin1Char|QChar)\([^()]*\)|QString\(\)|(?:u|U|L)?'\s*')$)re"));
    return literal.match(value).hasMatch();
}

// Takes the indexes of the two brackets themselves. In (pattern, f(a, b)) the inner comma stands
// at depth 1, so one comma is returned.
QList<qsizetype> topLevelCommas(const QString &code, qsizetype open, qsizetype close)
{
    QList<qsizetype> commas;
    int depth = 0;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == u',' && depth == 0)
            commas << i;
    }
    return commas;
}

// A call is reported when its value is not a literal and either its first argument is a regular
// expression or another two-argument .replace follows at once.
QList<Site> unsafeReplacements(const SourceFile &file)
{
    static const QRegularExpression replace(QStringLiteral(R"((?:->|\.)\s*replace\s*\()"));
    static const QRegularExpression next(QStringLiteral(R"(^\s*\.\s*replace\s*\()"));
    static const QRegularExpression regexMade(QStringLiteral(R"(^(?:QRegularExpression|QRE)\s*\()"));
    const QString code = codeOnly(file.text);
    QList<Site> sites;
    // The values of one .replace(…) call: {from, to} or nothing.
    const auto parts = [&](qsizetype open, qsizetype close) -> std::optional<std::pair<QString, QString>> {
        const QList<qsizetype> commas = topLevelCommas(code, open, close);
        // The overload replace(position, n, after) has two commas and is left out here.
        if (commas.size() != 1)
            return std::nullopt;
        return std::pair(code.mid(open + 1, commas.first() - open - 1).trimmed(),
                         code.mid(commas.first() + 1, close - commas.first() - 1).trimmed());
    };
    // Knows a pattern by its text: built in place, or a name declared as QRegularExpression or QRE
    // anywhere in the same file.
    const auto isPattern = [&](const QString &from) {
        if (regexMade.match(from).hasMatch())
            return true;
        static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_]\w*(?:\(\))?$)"));
        if (!name.match(from).hasMatch())
            return false;
        // A call such as pattern() is looked up as pattern, so a function returning the expression
        // counts like a variable.
        const QString bare = from.endsWith(QLatin1String("()")) ? from.chopped(2) : from;
        const QRegularExpression declared(QStringLiteral(R"(\b(?:QRegularExpression|QRE)\s*&?\s*)")
                                          + QRegularExpression::escape(bare) + QStringLiteral(R"(\b)"));
        return declared.match(code).hasMatch();
    };
    for (auto it = replace.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        const qsizetype open = match.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close < 0)
            continue;
        const auto values = parts(open, close);
        // A literal value ends the check even when another replace follows, since this call puts
        // in no outside text.
        if (!values || literalValue(values->second))
            continue;
        bool unsafe = isPattern(values->first);
        if (!unsafe) {
            // A placeholder filled with a value, then another over the result.
            const auto after = next.match(QStringView(code).mid(close + 1, 40));
            if (after.hasMatch()) {
                // capturedEnd() counts from close + 1, where the view starts. With close at 50 and
                // .replace( right behind it, the bracket is at 51 + 9 - 1 = 59.
                const qsizetype nextOpen = close + 1 + after.capturedEnd() - 1;
                const qsizetype nextClose = closingOf(code, nextOpen);
                // The second value may be a literal: its search text could still occur in the
                // first value.
                unsafe = nextClose > 0 && parts(nextOpen, nextClose).has_value();
            }
        }
        if (unsafe)
            sites.append({file.path, lineOf(code, match.capturedStart()),
                          file.text.mid(match.capturedStart(), close + 1 - match.capturedStart())});
    }
    return sites;
}

TEST(ArgChainRuleTest, ValuesGoInLiterallyAndOnce)
{
    const SourceFile fixture{QStringLiteral("app/x/fill.cpp"),
                             QStringLiteral("static const QRegularExpression pattern(u\"x\"_s);\n"
                                            "QString a = text.replace(pattern, name.trimmed());\n"
                                            "QString b = text.replace(pattern, QString());\n"
                                            "QString c = t.replace(QRegularExpression(u\"\\\\s+\"_s), u\" \"_s);\n"
                                            "QString d = t.replace(u\"{{name}}\"_s, name).replace(u\"{{mail}}\"_s, mail);\n"
                                            "QString e = t.replace(u'\\n', u\"<br>\"_s).replace(u\"&\"_s, u\"&amp;\"_s);\n"
                                            "QString f = t.replace(QRegularExpression(u\"a\"_s), value);\n"
                                            "QString g = platform::replaceLiterally(t, pattern, fill);\n")};
    QList<int> lines;
    for (const Site &site : unsafeReplacements(fixture))
        lines << site.line;
    EXPECT_EQ(lines, (QList<int>{2, 5, 7}));

    // An empty result for the tree means something only because the fixture has shown that the
    // scan finds sites.
    QList<Site> sites;
    for (const SourceFile &file : projectSources())
        sites += unsafeReplacements(file);
    EXPECT_TRUE(sites.isEmpty()) << describe(sites).toStdString();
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
