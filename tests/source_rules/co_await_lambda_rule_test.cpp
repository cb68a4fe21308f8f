// No lambda is written inside a co_await expression: our compiler destroys
// such a lambda twice, freeing what it captured (a QString, say) a second
// time. A lambda handed to an awaited call is named in a statement of its
// own first.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace source_rules;

namespace {

qsizetype skipSpace(const QString &code, qsizetype i)
{
    while (i < code.size() && code[i].isSpace())
        ++i;
    return i;
}

// Whether the `[` at `open` begins a lambda: its captures are followed by a
// body, or by a parameter list, any specifiers and a trailing return type,
// and then a body. A subscript (`rows[i]`, `map[key](x)`) and an attribute
// (`[[nodiscard]]`) are not.
bool opensLambda(const QString &code, qsizetype open)
{
    if ((open + 1 < code.size() && code[open + 1] == u'[') || (open > 0 && code[open - 1] == u'['))
        return false;
    const qsizetype captures = closingOf(code, open);
    if (captures < 0)
        return false;
    qsizetype i = skipSpace(code, captures + 1);
    if (i < code.size() && code[i] == u'{')
        return true;
    if (i >= code.size() || code[i] != u'(')
        return false;
    const qsizetype parameters = closingOf(code, i);
    if (parameters < 0)
        return false;
    i = skipSpace(code, parameters + 1);
    static const QRegularExpression specifier(QStringLiteral("\\G(mutable|constexpr|consteval|noexcept)\\b"));
    for (QRegularExpressionMatch m = specifier.match(code, i); m.hasMatch(); m = specifier.match(code, i)) {
        i = skipSpace(code, m.capturedEnd());
        if (i < code.size() && code[i] == u'(') { // noexcept(…)
            const qsizetype end = closingOf(code, i);
            if (end < 0)
                return false;
            i = skipSpace(code, end + 1);
        }
    }
    if (i < code.size() && code[i] == u'{')
        return true;
    if (!QStringView(code).mid(i).startsWith(u"->"))
        return false;
    static const QRegularExpression returnType(QStringLiteral("\\G[\\w\\s:<>,*&]*"));
    i = returnType.match(code, i + 2).capturedEnd();
    return i < code.size() && code[i] == u'{';
}

// The lambdas written inside a co_await expression of `text`: from each
// co_await to the end of its full expression at bracket depth 0 (a `;`, or
// the bracket closing an enclosing condition or call).
QList<Site> lambdasInAwaits(const QString &path, const QString &text)
{
    const QString code = codeOnly(text);
    static const QRegularExpression await(QStringLiteral("\\bco_await\\b"));
    QList<Site> sites;
    for (auto it = await.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype start = m.capturedEnd();
        qsizetype end = code.size();
        int depth = 0;
        for (qsizetype i = start; i < code.size(); ++i) {
            const QChar c = code[i];
            if (c == u'(' || c == u'[' || c == u'{') {
                ++depth;
            } else if (c == u')' || c == u']' || c == u'}') {
                if (depth == 0) {
                    end = i;
                    break;
                }
                --depth;
            } else if (c == u';' && depth == 0) {
                end = i;
                break;
            }
        }
        for (qsizetype i = start; i < end; ++i) {
            if (code[i] == u'[' && opensLambda(code, i)) {
                const int line = lineOf(text, m.capturedStart());
                sites.append({path, line, text.section(u'\n', line - 1, line - 1)});
                break;
            }
        }
    }
    return sites;
}

} // namespace

TEST(CoAwaitLambdaRuleTest, FindsALambdaInsideAnAwaitedExpression)
{
    const QStringList breaking = {
        QStringLiteral("co_await pick(this, [number, name](const QString &id) { use(id); });"),
        QStringLiteral("const auto picked = co_await Sheet::showSingle<QString>(\n  items,\n  [key] { return key; });"),
        QStringLiteral("if (co_await confirm([&]() mutable -> bool { return true; }))\n  go();"),
        QStringLiteral("co_return co_await send(std::function<void()>([x]() noexcept { run(x); }));"),
    };
    for (const QString &fixture : breaking)
        EXPECT_EQ(lambdasInAwaits(QStringLiteral("fixture.cpp"), fixture).size(), 1) << qPrintable(fixture);
}

TEST(CoAwaitLambdaRuleTest, LeavesSubscriptsAttributesAndLaterStatements)
{
    const QStringList keeping = {
        QStringLiteral("const int n = co_await count(rows[i], table[row][column]);"),
        QStringLiteral("co_await handlers[kind](value);\nconst auto done = [x] { return x; };"),
        QStringLiteral("[[maybe_unused]] auto r = co_await load();\n[[nodiscard]] int f();"),
        QStringLiteral("const auto onPick = [key](const QString &id) { use(key, id); };\n"
                       "co_await pick(this, onPick);"),
        QStringLiteral("if (co_await ready(list[0]))\n  connect(b, &B::clicked, [this] { go(); });"),
        QStringLiteral("// co_await pick([x] { return x; });\nco_await text(\"[x] { }\");"),
    };
    for (const QString &fixture : keeping)
        EXPECT_TRUE(lambdasInAwaits(QStringLiteral("fixture.cpp"), fixture).isEmpty()) << qPrintable(fixture);
}

TEST(CoAwaitLambdaRuleTest, NoLambdaInsideAnAwaitedExpressionInTheTree)
{
    QList<Site> sites;
    for (const SourceFile &file :
         projectSources({QStringLiteral("app"), QStringLiteral("platform"), QStringLiteral("host"), QStringLiteral("tests")}))
        sites += lambdasInAwaits(file.path, file.text);
    EXPECT_TRUE(sites.isEmpty()) << "Name the lambda in a statement of its own before the co_await:\n"
                                 << qPrintable(describe(sites));
}
