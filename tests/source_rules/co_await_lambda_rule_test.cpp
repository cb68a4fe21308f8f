// No lambda is written inside a co_await expression: our compiler destroys
// such a lambda twice, freeing what it captured (a QString, say) a second
// time. A lambda handed to an awaited call is named in a statement of its
// own first.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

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

// Whether the `[` at `at` stands among the arguments of a connect(…) call.
bool isConnectSlot(const QString &code, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0 && at - i < 2000; --i) {
        const QChar c = code[i];
        if (c == u')' || c == u']' || c == u'}') {
            ++depth;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            if (depth > 0) {
                --depth;
                continue;
            }
            if (c != u'(')
                return false;
            static const QRegularExpression connect(QStringLiteral("\\bconnect\\s*$"));
            return connect.match(code.left(i)).hasMatch();
        } else if (c == u';' && depth == 0) {
            return false;
        }
    }
    return false;
}

// `body` with the bodies of the lambdas written in it blanked.
QString withoutInnerLambdas(const QString &code, qsizetype bodyOpen, qsizetype bodyClose)
{
    QString out = code.mid(bodyOpen, bodyClose - bodyOpen + 1);
    for (qsizetype i = bodyOpen + 1; i < bodyClose; ++i) {
        if (code[i] != u'[')
            continue;
        const qsizetype inner = lambdaBody(code, i);
        if (inner < 0)
            continue;
        const qsizetype end = closingOf(code, inner);
        if (end < 0)
            break;
        for (qsizetype k = i; k <= end; ++k)
            if (out[k - bodyOpen] != u'\n')
                out[k - bodyOpen] = u' ';
        i = end;
    }
    return out;
}

// The `{` of the body (a function's or a lambda's) that holds `at`, or -1.
qsizetype holdingBody(const QString &code, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = code[i];
        if (c == u'}') {
            ++depth;
        } else if (c == u'{') {
            if (depth > 0) {
                --depth;
                continue;
            }
            if (lambdaOfBody(code, i) >= 0)
                return i;
            qsizetype k = i - 1;
            while (k >= 0 && code[k].isSpace())
                --k;
            // A function's body follows its parameters (and qualifiers).
            static const QRegularExpression tail(QStringLiteral("\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:override\\s*)?(?:->[^{;]*)?$"));
            static const QRegularExpression control(QStringLiteral("\\b(?:if|for|while|switch|catch)\\s*\\([^;]*\\)\\s*$"));
            const QString before = code.mid(std::max<qsizetype>(0, i - 300), std::min<qsizetype>(i, 300));
            if (tail.match(before).hasMatch() && !control.match(before).hasMatch())
                return i;
        }
    }
    return -1;
}

// Whether the call starting at `at` in `body` is awaited: `co_await name(…)`,
// or kept as `auto t = name(…)` and `co_await t` later in the same body.
bool awaitedCall(const QString &body, qsizetype at)
{
    static const QRegularExpression awaited(QStringLiteral("\\bco_await\\s*$"));
    if (awaited.match(body.left(at)).hasMatch())
        return true;
    static const QRegularExpression kept(QStringLiteral("\\b(\\w+)\\s*=\\s*$"));
    const QRegularExpressionMatch m = kept.match(body.left(at));
    if (!m.hasMatch())
        return false;
    const QRegularExpression later(QStringLiteral("\\bco_await\\s+(?:std::move\\s*\\(\\s*)?%1\\b").arg(m.captured(1)));
    return later.match(body, at).hasMatch();
}

// The closures that outlive nothing that waits on them: a capturing
// coroutine lambda given to connect() as its slot (the slot object goes with
// the connection while the coroutine may still wait), and one kept in a
// local and called without its caller awaiting it (the local goes when the
// caller returns).
QList<Site> droppedCoroutineClosures(const QString &path, const QString &text)
{
    const QString code = codeOnly(text);
    QList<Site> sites;
    static const QRegularExpression local(QStringLiteral("\\bauto\\s+(\\w+)\\s*=\\s*$"));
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
        if (isConnectSlot(code, i)) {
            const int line = lineOf(text, i);
            sites.append({path, line, QStringLiteral("a capturing coroutine lambda as a connect slot: ")
                                          + text.section(u'\n', line - 1, line - 1).trimmed()});
            continue;
        }
        const QRegularExpressionMatch named = local.match(code.left(i));
        if (!named.hasMatch())
            continue;
        const qsizetype outer = holdingBody(code, i);
        const qsizetype outerEnd = outer < 0 ? -1 : closingOf(code, outer);
        if (outerEnd < 0)
            continue;
        const QString rest = withoutInnerLambdas(code, outer, outerEnd);
        const QRegularExpression call(QStringLiteral("(?<![\\w.>:])%1\\s*\\(").arg(QRegularExpression::escape(named.captured(1))));
        for (auto it = call.globalMatch(rest, bodyEnd + 1 - outer); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (awaitedCall(rest, m.capturedStart()))
                continue;
            const int line = lineOf(text, outer + m.capturedStart());
            sites.append({path, line, QStringLiteral("a local coroutine closure called, not awaited: ")
                                          + text.section(u'\n', line - 1, line - 1).trimmed()});
        }
        i = bodyEnd;
    }
    return sites;
}

// Coroutines with a reference parameter (the caller's object, read after a
// wait) and the calls of them in `files` that start them without awaiting
// them: the object may be gone before the coroutine reads it. A call is
// known by its class (`Class::name(…)`) or, unqualified or through an
// object, by a name no other function of the tree (nor a common Qt one)
// carries; it hands over the reference when it passes that many arguments.
QList<Site> unawaitedReferenceCoroutines(const QList<SourceFile> &files)
{
    static const QRegularExpression referenceParameter(QStringLiteral("&&?\\s*(\\w+)\\s*(?:=.*)?$"));
    static const QRegularExpression wait(QStringLiteral("\\bco_await\\b"));
    static const QSet<QString> qtNames{QStringLiteral("show"),   QStringLiteral("open"),   QStringLiteral("hide"),
                                       QStringLiteral("close"),  QStringLiteral("exec"),   QStringLiteral("append"),
                                       QStringLiteral("insert"), QStringLiteral("remove"), QStringLiteral("start"),
                                       QStringLiteral("clear"),  QStringLiteral("update"), QStringLiteral("run")};
    struct Coroutine
    {
        QString qualified;
        int reference = -1; // the first reference parameter's index
    };
    QHash<QString, QList<Coroutine>> byName; // last name -> the coroutines of that name
    QSet<QString> others;                    // last names some other function carries
    QList<QString> codes;
    for (const SourceFile &file : files) {
        codes.append(codeOnly(file.text));
        for (const FunctionDefinition &function : functionDefinitions(codes.last())) {
            const QString last = function.name.section(QStringLiteral("::"), -1);
            int reference = -1;
            if (function.returnType.contains(QLatin1String("Task"))) {
                const QString body = codes.last().mid(function.bodyOpen, function.bodyClose - function.bodyOpen);
                const qsizetype inner = function.parameters.size() - 2;
                const QList<QStringView> parameters = QStringView(function.parameters).mid(1, std::max<qsizetype>(inner, 0)).split(u',');
                // The reference read after the first wait (one only taken
                // into a guard before it is safe). Template arguments hold
                // commas too; they hold no "&" name.
                const QRegularExpressionMatch firstWait = wait.match(body);
                for (qsizetype k = 0; k < parameters.size() && reference < 0 && firstWait.hasMatch(); ++k) {
                    const QRegularExpressionMatch ref = referenceParameter.match(parameters.at(k).toString().trimmed());
                    if (!ref.hasMatch())
                        continue;
                    const QRegularExpression read(QStringLiteral("\\b%1\\b").arg(ref.captured(1)));
                    if (read.match(body, firstWait.capturedEnd()).hasMatch())
                        reference = int(k);
                }
            }
            if (reference < 0)
                others.insert(last);
            else
                byName[last].append({function.name, reference});
        }
    }
    QList<Site> sites;
    if (byName.isEmpty())
        return sites;
    const QString alternatives = QStringList(byName.keyBegin(), byName.keyEnd()).join(u'|');
    const QRegularExpression call(QStringLiteral("(?<![\\w:])((?:\\w+::)+)?(?:\\w+\\s*(?:\\.|->)\\s*)?(%1)\\s*\\(").arg(alternatives));
    for (qsizetype f = 0; f < files.size(); ++f) {
        const QString &code = codes.at(f);
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(2);
            const QString qualifier = m.captured(1).chopped(m.captured(1).isEmpty() ? 0 : 2);
            const QList<Coroutine> &candidates = byName.value(name);
            int reference = -1;
            if (!qualifier.isEmpty()) {
                for (const Coroutine &c : candidates)
                    if (c.qualified == qualifier + QStringLiteral("::") + name
                        || c.qualified.endsWith(QStringLiteral("::") + qualifier + QStringLiteral("::") + name))
                        reference = c.reference;
            } else if (!others.contains(name) && !qtNames.contains(name)) {
                for (const Coroutine &c : candidates)
                    reference = reference < 0 ? c.reference : std::min(reference, c.reference);
            }
            if (reference < 0)
                continue;
            const qsizetype open = m.capturedEnd() - 1;
            const qsizetype close = closingOf(code, open);
            if (close < 0)
                continue;
            const qsizetype next = skipSpace(code, close + 1);
            // A definition or a declaration is no call.
            if (next < code.size() && (code[next] == u'{' || code[next] == u':' || code.mid(next, 5) == QLatin1String("const")
                                       || code.mid(next, 8) == QLatin1String("override")))
                continue;
            const QString before = code.mid(std::max<qsizetype>(0, m.capturedStart() - 120), std::min<qsizetype>(m.capturedStart(), 120));
            static const QRegularExpression declaration(QStringLiteral("(?:Task\\s*<[^;]*>|\\breturn|\\bco_return)\\s*$"));
            if (declaration.match(before).hasMatch())
                continue;
            // The arguments reach the reference.
            int arguments = code.mid(open + 1, close - open - 1).trimmed().isEmpty() ? 0 : 1;
            int depth = 0;
            for (qsizetype k = open + 1; k < close; ++k) {
                const QChar c = code[k];
                if (c == u'(' || c == u'[' || c == u'{')
                    ++depth;
                else if (c == u')' || c == u']' || c == u'}')
                    --depth;
                else if (c == u',' && depth == 0)
                    ++arguments;
            }
            if (arguments <= reference)
                continue;
            const qsizetype body = holdingBody(code, m.capturedStart());
            const qsizetype bodyEnd = body < 0 ? -1 : closingOf(code, body);
            if (bodyEnd < 0)
                continue;
            const QString held = code.mid(body, bodyEnd - body + 1);
            if (awaitedCall(held, m.capturedStart() - body))
                continue;
            const int line = lineOf(files.at(f).text, m.capturedStart());
            sites.append({files.at(f).path, line, QStringLiteral("a coroutine over a reference it reads after a wait, not awaited: ")
                                                      + files.at(f).text.section(u'\n', line - 1, line - 1).trimmed()});
        }
    }
    return sites;
}

} // namespace

TEST(DroppedCoroutineClosureRuleTest, FindsClosuresThatGoWhileTheirCoroutineWaits)
{
    const QStringList breaking = {
        // A slot object of a connection, gone with the connection.
        QStringLiteral("void P::build()\n{\n    connect(b, &B::clicked, this, [this, id]() -> QCoro::Task<void> {\n"
                       "        co_await load(id);\n        done();\n    });\n}\n"),
        // A local closure called, and its caller returning at once.
        QStringLiteral("void P::open(QString id)\n{\n    const auto run = [this, id]() -> QCoro::Task<void> {\n"
                       "        co_await load(id);\n        done(id);\n    };\n    run();\n}\n"),
        QStringLiteral("void P::open(QString id)\n{\n    auto run = [id]() -> QCoro::Task<void> { co_await load(id); };\n"
                       "    [[maybe_unused]] auto started = run();\n}\n"),
    };
    for (const QString &fixture : breaking)
        EXPECT_EQ(droppedCoroutineClosures(QStringLiteral("fixture.cpp"), fixture).size(), 1) << qPrintable(fixture);
    const QStringList keeping = {
        // Awaited by a caller that is itself a coroutine: the closure outlives the wait.
        QStringLiteral("QCoro::Task<void> P::open(QString id)\n{\n    const auto run = [this, id]() -> QCoro::Task<void> {"
                       " co_await load(id); };\n    co_await run();\n    auto again = run();\n    co_await again;\n}\n"),
        // A slot without captures that hands its values on as parameters.
        QStringLiteral("connect(b, &B::clicked, this, [] { go(); });\n"
                       "connect(b, &B::clicked, this, [self = QPointer(this)] { if (self) self->start(); });\n"),
        // A closure kept by the one who calls it.
        QStringLiteral("void P::build()\n{\n    options.onConfirm = [self](QList<int> ids) -> QCoro::Task<void> { co_await save(ids); };\n}\n"),
    };
    for (const QString &fixture : keeping)
        EXPECT_TRUE(droppedCoroutineClosures(QStringLiteral("fixture.cpp"), fixture).isEmpty()) << qPrintable(fixture);
}

TEST(UnawaitedReferenceCoroutineRuleTest, FindsACoroutineStartedOverAReferenceItDoesNotOwn)
{
    const QList<SourceFile> fixture{
        {QStringLiteral("app/x/pick.cpp"),
         QStringLiteral("QCoro::Task<void> pickMulti(QWidget *w, platform::RxList<QString> &list)\n{\n"
                        "    const QStringList picked = co_await sheet(w);\n    list.assignAll(picked);\n}\n"
                        "QCoro::Task<void> rename(const QString &name)\n{\n    co_await save(name);\n}\n"
                        "QCoro::Task<void> byValue(QString name)\n{\n    co_await save(name);\n}\n"
                        "void Page::build()\n{\n"
                        "    pickMulti(this, m_ctrl.titles);\n"                                 // 16
                        "    [[maybe_unused]] auto renaming = rename(m_name);\n"                // 17
                        "    byValue(m_name);\n"
                        "}\n"
                        "QCoro::Task<void> Page::save()\n{\n"
                        "    co_await rename(m_name);\n"
                        "    auto picking = pickMulti(this, m_ctrl.titles);\n"
                        "    co_await picking;\n"
                        "}\n")},
    };
    QList<int> lines;
    for (const Site &site : unawaitedReferenceCoroutines(fixture))
        lines << site.line;
    EXPECT_EQ(lines, (QList<int>{16, 17})) << describe(unawaitedReferenceCoroutines(fixture)).toStdString();
}

TEST(DroppedCoroutineClosureRuleTest, NoClosureOrReferenceInTheTreeGoesWhileItsCoroutineWaits)
{
    const NamedExceptions named = NamedExceptions::read(QStringLiteral("coroutine_lifetimes.txt"));
    EXPECT_TRUE(named.problems().isEmpty()) << named.problems().join(u'\n').toStdString();
    const QList<SourceFile> files = projectSources();
    QList<Site> candidates = unawaitedReferenceCoroutines(files);
    for (const SourceFile &file : files)
        candidates += droppedCoroutineClosures(file.path, file.text);
    QList<Site> sites;
    for (const Site &site : std::as_const(candidates)) {
        const auto file = std::find_if(files.begin(), files.end(), [&](const SourceFile &f) { return f.path == site.path; });
        qsizetype offset = 0;
        for (int line = 1; line < site.line; ++line)
            offset = file->text.indexOf(u'\n', offset) + 1;
        if (!named.covers(site.path, enclosingFunction(codeOnly(file->text), offset)))
            sites.append(site);
    }
    EXPECT_TRUE(sites.isEmpty()) << sites.size()
                                 << " sites. Keep the closure alive while its coroutine runs (a member, or a coroutine "
                                    "without captures given its values as parameters), take the parameter by value, or "
                                    "name the site in tests/source_rules/coroutine_lifetimes.txt:\n"
                                 << qPrintable(describe(sites)) << "\nAs entries:\n"
                                 << NamedExceptions::pendingEntries(sites, files).toStdString();
    named.reportStale(QStringLiteral("coroutine_lifetime_rule"));
}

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
