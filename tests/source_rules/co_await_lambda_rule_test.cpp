// No lambda is written inside a co_await expression: our compiler destroys
// such a lambda twice, freeing what it captured (a QString, say) a second
// time. A lambda handed to an awaited call is named in a statement of its
// own first.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace source_rules;

namespace {

bool opensLambda(const QString &code, qsizetype open)
{
    return lambdaBody(code, open) >= 0;
}

// The start of the full expression holding the co_await at `at`: back past
// any call it sits in as an argument and any lambda written before it, to
// the `;`, `{` or `}` that ends the statement before, or the bracket opening
// an enclosing condition.
qsizetype expressionStart(const QString &code, qsizetype at)
{
    static const QRegularExpression condition(QStringLiteral("\\b(if|while|for|switch)\\s*$"));
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = code[i];
        if (c == u')' || c == u']') {
            const qsizetype open = openingOf(code, i);
            if (open < 0)
                return 0;
            i = open;
        } else if (c == u'}') {
            const qsizetype open = openingOf(code, i);
            const qsizetype lambda = open < 0 ? -1 : lambdaOfBody(code, open);
            if (lambda < 0)
                return i + 1;
            i = lambda;
        } else if (c == u'{' || c == u';') {
            return i + 1;
        } else if (c == u'(' && condition.match(code.left(i)).hasMatch()) {
            return i + 1;
        }
    }
    return 0;
}

// The lambdas written inside a co_await expression of `text`: anywhere in
// the full expression that holds the co_await, before it or after it, up to
// its end at bracket depth 0 (a `;`, or the bracket closing an enclosing
// condition or call).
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
        for (qsizetype i = expressionStart(code, m.capturedStart()); i < end; ++i) {
            if (code[i] == u'[' && opensLambda(code, i)) {
                const int line = lineOf(text, m.capturedStart());
                sites.append({path, line, text.section(u'\n', line - 1, line - 1)});
                break;
            }
        }
    }
    return sites;
}

// Whether the lambda body opened at `body` is a coroutine's: a co_await,
// co_return or co_yield of its own (not of a lambda inside it).
bool isCoroutineBody(const QString &code, qsizetype body, qsizetype bodyEnd)
{
    static const QRegularExpression keyword(QStringLiteral("\\bco_(await|return|yield)\\b"));
    for (qsizetype i = body + 1; i < bodyEnd; ++i) {
        if (code[i] == u'[') {
            const qsizetype inner = lambdaBody(code, i);
            if (inner >= 0) {
                i = closingOf(code, inner);
                if (i < 0)
                    return false;
                continue;
            }
        }
        if (code[i] == u'c' && keyword.match(code, i, QRegularExpression::NormalMatch,
                                             QRegularExpression::AnchorAtOffsetMatchOption).hasMatch()
            && (i == 0 || !(code[i - 1].isLetterOrNumber() || code[i - 1] == u'_')))
            return true;
    }
    return false;
}

// Coroutine lambdas with captures called as temporaries: the closure dies at
// the end of the call's full expression while the coroutine it started still
// waits, and the coroutine reads its captures through the dead closure. The
// shapes: a lambda called where it is written (`[x]() -> Task<> {…}()`), and
// a named maker that returns one, called and its result called at once
// (`make(a)()`).
QList<Site> temporaryCoroutineLambdas(const QString &path, const QString &text)
{
    const QString code = codeOnly(text);
    QList<Site> sites;
    QStringList makers;
    static const QRegularExpression named(QStringLiteral("\\b(\\w+)\\s*=\\s*$"));
    static const QRegularExpression returned(QStringLiteral("\\breturn\\s*$"));
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] != u'[')
            continue;
        const qsizetype body = lambdaBody(code, i);
        if (body < 0)
            continue;
        const qsizetype bodyEnd = closingOf(code, body);
        if (bodyEnd < 0)
            continue;
        const bool captures = !code.mid(i + 1, closingOf(code, i) - i - 1).trimmed().isEmpty();
        if (!captures || !isCoroutineBody(code, body, bodyEnd))
            continue;
        const qsizetype after = skipSpace(code, bodyEnd + 1);
        if (after < code.size() && code[after] == u'(') {
            const int line = lineOf(text, i);
            sites.append({path, line, text.section(u'\n', line - 1, line - 1)});
            continue;
        }
        if (!returned.match(code.left(i)).hasMatch())
            continue;
        // The lambda that returns this one, and the name it is kept under.
        int depth = 0;
        for (qsizetype j = i - 1; j >= 0; --j) {
            const QChar c = code[j];
            if (c == u'}' || c == u')' || c == u']') {
                ++depth;
            } else if (c == u'{' || c == u'(' || c == u'[') {
                if (depth > 0) {
                    --depth;
                    continue;
                }
                if (c != u'{')
                    break;
                // `j` opens the enclosing body: find the `[` that begins it.
                for (qsizetype k = j - 1; k >= 0; --k) {
                    if (code[k] == u'[' && lambdaBody(code, k) == j) {
                        const QRegularExpressionMatch m = named.match(code.left(k));
                        if (m.hasMatch())
                            makers.append(m.captured(1));
                        break;
                    }
                    if (code[k] == u';' || code[k] == u'}')
                        break;
                }
                break;
            }
        }
    }
    for (const QString &maker : std::as_const(makers)) {
        const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(QRegularExpression::escape(maker)));
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype close = closingOf(code, m.capturedEnd() - 1);
            if (close < 0)
                continue;
            const qsizetype next = skipSpace(code, close + 1);
            if (next < code.size() && code[next] == u'(') {
                const int line = lineOf(text, m.capturedStart());
                sites.append({path, line, text.section(u'\n', line - 1, line - 1)});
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
        // A template lambda, a decltype(auto) return, and a lambda written
        // before the co_await in the same expression.
        QStringLiteral("co_await each(rows, [key]<class T>(const T &row) { use(key, row); });"),
        QStringLiteral("const auto r = co_await run([&]() -> decltype(auto) { return (value); });"),
        QStringLiteral("show(page, [this](int id) { open(id); }, co_await load());"),
        QStringLiteral("const bool ok = keep([x] { return x; }) && co_await save();"),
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
        QStringLiteral("if (ok) {\n  connect(b, &B::clicked, [this] { go(); });\n}\nco_await load();"),
        QStringLiteral("auto task = [this]() -> QCoro::Task<void> { co_await load(); };"),
        QStringLiteral("go([x] { use(x); });\nif (co_await ready())\n  done();"),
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

TEST(TemporaryCoroutineLambdaRuleTest, FindsACoroutineLambdaWithCapturesCalledAsATemporary)
{
    const QStringList breaking = {
        QStringLiteral("[self, id]() -> QCoro::Task<void> { co_await load(id); self->done(); }();"),
        QStringLiteral("const auto multi = [self](QString title) {\n"
                       "    return [self, title]() -> QCoro::Task<void> { co_await pick(self, title); };\n"
                       "};\n"
                       "connect(b, &B::clicked, [multi] { multi(u\"Industry\"_s)(); });"),
        QStringLiteral("[&rows]<class T>(T value) -> QCoro::Task<void> { co_await add(rows, value); }(1);"),
    };
    for (const QString &fixture : breaking)
        EXPECT_EQ(temporaryCoroutineLambdas(QStringLiteral("fixture.cpp"), fixture).size(), 1) << qPrintable(fixture);
}

TEST(TemporaryCoroutineLambdaRuleTest, LeavesNamedAndCaptureFreeCoroutinesAndPlainLambdas)
{
    const QStringList keeping = {
        // No captures: the arguments are copied into the coroutine's frame.
        QStringLiteral("[](QPointer<W> self, QString id) -> QCoro::Task<void> { co_await load(id); }(self, id);"),
        // Not a coroutine: nothing waits on the closure.
        QStringLiteral("[x] { use(x); }();"),
        QStringLiteral("const auto make = [x] { return [x] { use(x); }; };\nmake()();"),
        // A closure kept by the one who calls it.
        QStringLiteral("options.onConfirm = [self](QList<int> ids) -> QCoro::Task<void> { co_await save(ids); };"),
        // A plain lambda whose inner lambda is the coroutine, not called at once.
        QStringLiteral("[x] { run([x]() -> QCoro::Task<void> { co_await load(x); }); }();"),
    };
    for (const QString &fixture : keeping)
        EXPECT_TRUE(temporaryCoroutineLambdas(QStringLiteral("fixture.cpp"), fixture).isEmpty()) << qPrintable(fixture);
}

TEST(TemporaryCoroutineLambdaRuleTest, NoCoroutineLambdaWithCapturesIsCalledAsATemporaryInTheTree)
{
    QList<Site> sites;
    for (const SourceFile &file :
         projectSources({QStringLiteral("app"), QStringLiteral("platform"), QStringLiteral("host"), QStringLiteral("tests")}))
        sites += temporaryCoroutineLambdas(file.path, file.text);
    EXPECT_TRUE(sites.isEmpty()) << "Keep the closure alive while its coroutine runs, or hand the values to a coroutine "
                                    "without captures as its parameters:\n"
                                 << qPrintable(describe(sites));
}
