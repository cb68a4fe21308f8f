/*
 * Reads C++ sources as plain text and finds brackets, lambdas, function bodies, co_awaits and
 * definitions in it by offset. The helpers that count brackets expect text that went through
 * codeOnly first, because a bracket left in a string or comment would shift their depth. Blanking
 * keeps the length, so an offset found in the blanked text can go straight to lineOf or siteAt
 * with the original. waitsByBody builds on enclosingBody, which builds on lambdaOfBody and
 * lambdaBody. NamedExceptions holds the sites a rule lets pass and remembers which entries
 * covers() matched, so stale() means something after the rule has asked about its sites.
 */
#include "tests/source_rules/source_scan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMultiHash>
#include <QRegularExpression>

#include <iostream>

#include <algorithm>

namespace source_rules {

// A file that cannot be opened is left out without a message, so the result can be shorter than
// the tree.
QList<SourceFile> projectSources(const QStringList &folders)
{
    const QDir root(QStringLiteral(RIVEVAD_SOURCE_DIR));
    QList<SourceFile> files;
    for (const QString &folder : folders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The path is stored relative to the root because exception entries are compared with
            // it by plain equality.
            files.append({root.relativeFilePath(path), QString::fromUtf8(file.readAll())});
        }
    }
    // QDirIterator promises no order, so the sort is what makes failure messages come out alike on
    // each machine.
    std::sort(files.begin(), files.end(), [](const SourceFile &a, const SourceFile &b) { return a.path < b.path; });
    return files;
}

// Walks the text once, token by token. Lookups read `code` and blanks go to `out`, so blanking
// never disturbs the scan, and stepping over a whole literal keeps a `//` inside a string from
// being taken for a comment.
QString codeOnly(const QString &code, bool keepStrings)
{
    QString out = code;
    const qsizetype n = code.size();
    // Clamps to `n`, so callers may pass an end past the text, as the literal branch can after a
    // trailing backslash.
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to && i < n; ++i)
            if (out[i] != QLatin1Char('\n'))
                out[i] = QLatin1Char(' ');
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = code[i];
        const QChar next = i + 1 < n ? code[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            qsizetype end = code.indexOf(QLatin1Char('\n'), i);
            if (end < 0)
                end = n;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype end = code.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"')
                   && (i == 0 || !(code[i - 1].isLetterOrNumber() || code[i - 1] == QLatin1Char('_')))) {
            const qsizetype open = code.indexOf(QLatin1Char('('), i + 2);
            if (open < 0)
                break;
            // A raw string ends at its own delimiter, not at the first quote: for `R"x(a)b)x"` the
            // delimiter is `x`, the closing text is `)x"`, and the inner `)b` is passed over.
            const QString closing = QLatin1Char(')') + code.mid(i + 2, open - i - 2) + QLatin1Char('"');
            qsizetype end = code.indexOf(closing, open);
            end = end < 0 ? n : end + closing.size();
            if (!keepStrings)
                blank(open + 1, end - closing.size());
            i = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A digit separator (1'000) is no character literal.
            if (c == QLatin1Char('\'') && i > 0 && code[i - 1].isDigit()) {
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            // Stopping at the line break keeps an unpaired quote from swallowing the lines below
            // it.
            while (j < n && code[j] != c && code[j] != QLatin1Char('\n')) {
                // A backslash takes the next character with it, so `\"` does not end the string
                // and `\\` does not escape the quote behind it.
                if (code[j] == QLatin1Char('\\'))
                    ++j;
                ++j;
            }
            if (!keepStrings)
                blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// One depth serves all three bracket kinds and their pairing is not checked; angle brackets are
// ignored. In `f(a[1])` with `open` at 1 the depth runs 1, 2, 1, 0 and the result is 6.
qsizetype closingOf(const QString &code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth == 0)
                return i;
            // Reached when the first bracket met is a closing one, so `open` was not at an opening
            // bracket.
            if (depth < 0)
                return -1;
        }
    }
    return -1;
}

// Can return the text's size, so callers compare the result with it before they index.
qsizetype skipSpace(const QString &code, qsizetype i)
{
    while (i < code.size() && code[i].isSpace())
        ++i;
    return i;
}

// The end of the template parameters opened by the `<` at `open` (their
// own angle brackets nesting), or -1.
static qsizetype closingAngleOf(const QString &code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        // The `--depth` in the next condition runs for any `>`, also for one that leaves the depth
        // above zero; that is how nested lists such as `<A<B>>` count down to the last one.
        if (code[i] == u'<') {
            ++depth;
        } else if (code[i] == u'>' && --depth == 0) {
            return i;
        } else if (code[i] == u'(' || code[i] == u'[' || code[i] == u'{') {
            // Bracketed parts are jumped whole, so the `>` in `<(a > b)>` does not count.
            const qsizetype end = closingOf(code, i);
            if (end < 0)
                return -1;
            i = end;
        } else if (code[i] == u';' || code[i] == u'}') {
            // A statement or block that ends first means the `<` was a comparison.
            return -1;
        }
    }
    return -1;
}

// The `{` opening the body of the lambda whose `[` is at `open`, or -1 when
// it begins none: its captures are followed by template parameters or not,
// a body, or a parameter list, any specifiers and a trailing return type
// (`decltype(…)` ones too) and then a body. A subscript (`rows[i]`,
// `map[key](x)`) and an attribute (`[[nodiscard]]`) are not lambdas.
qsizetype lambdaBody(const QString &code, qsizetype open)
{
    // Looks at both neighbours, so either bracket of a `[[` is refused.
    if ((open + 1 < code.size() && code[open + 1] == u'[') || (open > 0 && code[open - 1] == u'['))
        return -1;
    const qsizetype captures = closingOf(code, open);
    if (captures < 0)
        return -1;
    qsizetype i = skipSpace(code, captures + 1);
    if (i < code.size() && code[i] == u'<') { // []<class T>(T x) { … }
        const qsizetype end = closingAngleOf(code, i);
        if (end < 0)
            return -1;
        i = skipSpace(code, end + 1);
    }
    if (i < code.size() && code[i] == u'{')
        return i;
    // A subscript such as `rows[i] = x` drops out here. `map[key](x);` gets past, since `(x)`
    // looks like a parameter list, and fails further down because `;` is neither a brace nor an
    // arrow.
    if (i >= code.size() || code[i] != u'(')
        return -1;
    const qsizetype parameters = closingOf(code, i);
    if (parameters < 0)
        return -1;
    i = skipSpace(code, parameters + 1);
    // `\G` ties the match to offset `i`. Without it the search would run on and find a specifier
    // somewhere later in the file.
    static const QRegularExpression specifier(QStringLiteral("\\G(mutable|constexpr|consteval|noexcept|static)\\b"));
    // Takes one specifier a turn, so they may come in whatever order and number.
    for (QRegularExpressionMatch m = specifier.match(code, i); m.hasMatch(); m = specifier.match(code, i)) {
        i = skipSpace(code, m.capturedEnd());
        if (i < code.size() && code[i] == u'(') { // noexcept(…)
            const qsizetype end = closingOf(code, i);
            if (end < 0)
                return -1;
            i = skipSpace(code, end + 1);
        }
    }
    if (i < code.size() && code[i] == u'{')
        return i;
    if (!QStringView(code).mid(i).startsWith(u"->"))
        return -1;
    // The return type: names, scopes, template arguments, pointers and
    // references, and bracketed parts such as decltype(auto).
    for (i += 2; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'{')
            return i;
        if (c == u'(') {
            const qsizetype end = closingOf(code, i);
            if (end < 0)
                return -1;
            i = end;
        } else if (!(c.isLetterOrNumber() || c.isSpace() || QStringLiteral("_:<>,*&").contains(c))) {
            return -1;
        }
    }
    return -1;
}

// The offset of the bracket opening the one closed at `close`, or -1.
qsizetype openingOf(const QString &code, qsizetype close)
{
    // The mirror of closingOf: walks left, and closing brackets raise the depth.
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        const QChar c = code[i];
        if (c == u')' || c == u']' || c == u'}') {
            ++depth;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            if (--depth == 0)
                return i;
            if (depth < 0)
                return -1;
        }
    }
    return -1;
}

// The `[` of the lambda whose body opens at `body`, or -1 when the brace
// opens no lambda's body (a block, a function's body, a braced list).
qsizetype lambdaOfBody(const QString &code, qsizetype body)
{
    // Offers each `[` on the way back to lambdaBody and accepts the one whose body is exactly this
    // brace. In `[a](int b[2]) {` the `[` of `b[2]` gives -1, so the walk goes on to the captures.
    // A `;` or `}` belongs to earlier code and ends the search, as does a distance of 400
    // characters.
    for (qsizetype k = body - 1; k >= 0 && body - k < 400; --k) {
        if (code[k] == u';' || code[k] == u'}')
            return -1;
        if (code[k] == u'[' && lambdaBody(code, k) == body)
            return k;
    }
    return -1;
}

// The `{` of the function or lambda body that holds `at`, or -1.
qsizetype enclosingBody(const QString &code, qsizetype at)
{
    static const QRegularExpression blockHead(QStringLiteral("\\b(if|for|while|switch|catch)\\s*$"));
    static const QRegularExpression bareBlock(QStringLiteral("(\\b(else|do|try)|[;{}:])\\s*$"));
    // Matches the empty string at worst, so its start marks where the text before the brace ends
    // once trailing qualifiers are taken off; for `f() const {` that is just behind the `)`.
    static const QRegularExpression qualifiers(QStringLiteral("(\\s|\\bconst\\b|\\boverride\\b|\\bnoexcept\\b|\\bfinal\\b|\\bmutable\\b)*$"));
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = code[i];
        if (c == u'}' || c == u')' || c == u']') {
            ++depth;
        } else if (c == u'(' || c == u'[') {
            // At depth zero the bracket is one that `at` itself sits in, such as a call's
            // arguments, and needs no counting.
            if (depth > 0)
                --depth;
        } else if (c == u'{') {
            if (depth > 0) {
                // Closes off a finished block or list that lies wholly before `at`.
                --depth;
                continue;
            }
            // Asked first, because a lambda without parameters or with a return type has no `)`
            // right before its brace and would fail the tests below.
            if (lambdaOfBody(code, i) >= 0)
                return i;
            const QString before = code.left(i);
            const qsizetype head = qualifiers.match(before).capturedStart();
            if (head > 0 && code[head - 1] == u')') {
                // The word before the parameter list tells `if (…) {` from `f(…) {`.
                const qsizetype open = openingOf(code, head - 1);
                if (open >= 0 && !blockHead.match(code.left(open)).hasMatch())
                    return i;
            }
            // An inner block, so the walk goes on to the brace around it.
            if (bareBlock.match(before).hasMatch() || head <= 0 || code[head - 1] == u')')
                continue;
            return -1; // a class, a namespace or a braced list: no body
        }
    }
    return -1;
}

// The parameter list of the body opened at `body`.
QString parametersOf(const QString &code, qsizetype body)
{
    // A lambda whose captures are followed directly by the body yields an empty string. For a
    // function the nearest `)` before the brace closes the list, which passes over qualifiers such
    // as `const`.
    const qsizetype lambda = lambdaOfBody(code, body);
    qsizetype i = body - 1;
    if (lambda >= 0) {
        const qsizetype captures = closingOf(code, lambda);
        const qsizetype open = skipSpace(code, captures + 1);
        if (open < body && code[open] == u'(')
            return code.mid(open, closingOf(code, open) - open + 1);
        return {};
    }
    while (i >= 0 && code[i] != u')')
        --i;
    const qsizetype open = i >= 0 ? openingOf(code, i) : -1;
    return open >= 0 ? code.mid(open, i - open + 1) : QString();
}

// The end of the full statement holding the co_await at `at`.
qsizetype statementEnd(const QString &code, qsizetype at)
{
    // A wait inside brackets ends at the bracket that closes around it: in `if (co_await x()) {`
    // the depth goes 1, 0, -1 and the offset is that of the last `)`. A `;` within a lambda passed
    // as an argument is at a deeper level and ends nothing.
    int depth = 0;
    for (qsizetype i = at; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}') {
            if (--depth < 0)
                return i;
        } else if (c == u';' && depth == 0)
            return i;
    }
    return code.size();
}

// What runs after the wait whose statement ends at `from`, up to `to`: the
// rest of its block unless the block returns first, then, past the block,
// what follows it with the `else` branches of the ifs it closes left out.
// Left out parts are blanked, so offsets still hold.
QString runsAfter(const QString &code, qsizetype from, qsizetype to)
{
    // Character `k` of `code` is `k - from` here, so callers add `from` to get back to offsets in
    // the file.
    QString out = code.mid(from, to - from);
    // Unlike the one in codeOnly, this blanks line breaks too, so line numbers have to be taken
    // from the original text.
    const auto blank = [&](qsizetype a, qsizetype b) {
        for (qsizetype k = a; k < b && k < to; ++k)
            out[k - from] = u' ';
    };
    static const QRegularExpression returns(QStringLiteral("\\G(co_return|return|break|continue)\\b"));
    static const QRegularExpression elseWord(QStringLiteral("\\Gelse\\b"));
    // Blanks the else branches from `j` on; the offset of the last one's end,
    // or `at` when none follows.
    const auto skipElses = [&](qsizetype j, qsizetype at) {
        // One turn per branch, so a chain of `else if (…) {…} else {…}` is blanked to its end.
        while (elseWord.match(code, j).hasMatch()) {
            qsizetype k = skipSpace(code, j + 4);
            if (QStringView(code).mid(k).startsWith(u"if")) {
                k = skipSpace(code, k + 2);
                if (k < to && code[k] == u'(')
                    k = skipSpace(code, closingOf(code, k) + 1);
            }
            // A braced branch ends at its closing brace, an unbraced one at the next `;`.
            qsizetype end = k < to && code[k] == u'{' ? closingOf(code, k) : code.indexOf(u';', k);
            if (end < 0)
                end = to;
            blank(j, end + 1);
            at = end;
            j = skipSpace(code, end + 1);
        }
        return at;
    };
    // The wait was an unbraced if's statement: its else branch never runs.
    qsizetype start = skipElses(skipSpace(code, from + 1), from);
    // Counts from the block the wait is in. A return inside a deeper block may not be taken, so it
    // cuts nothing off: after `co_await a();` the text `if (x) { return; } b();` keeps `b()`.
    int depth = 0;
    for (qsizetype i = start; i < to; ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth >= 0)
                continue;
            // The surrounding block becomes the new level zero, so a return out there ends the
            // text as well.
            depth = 0;
            // Past the block the wait was in: its else branches never run.
            i = skipElses(skipSpace(code, i + 1), i);
        } else if (depth == 0 && c.isLetter() && (i == 0 || !(code[i - 1].isLetterOrNumber() || code[i - 1] == u'_'))
                   && returns.match(code, i).hasMatch()) {
            // A return of the wait's own block (not one an unbraced if or
            // else guards): nothing after it runs after this wait.
            qsizetype back = i - 1;
            // A `)` or `else` right before the word means a condition guards it, as in `if (x)
            // return;`, and the code after it can still run.
            while (back >= 0 && code[back].isSpace())
                --back;
            if (back >= 0 && (code[back] == u')' || QStringView(code).left(back + 1).endsWith(u"else")))
                continue;
            blank(i, to);
            break;
        }
    }
    return out;
}

// The waits of each body of `code` (function and lambda bodies), in order.
QMap<qsizetype, QList<qsizetype>> waitsByBody(const QString &code)
{
    // Keyed by the body's brace, so a wait in a lambda counts for the lambda and not for the
    // function around it. Waits without an enclosing body are dropped.
    static const QRegularExpression await(QStringLiteral("\\bco_await\\b"));
    QMap<qsizetype, QList<qsizetype>> waits;
    for (auto it = await.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype body = enclosingBody(code, m.capturedStart());
        if (body >= 0)
            waits[body].append(m.capturedStart());
    }
    return waits;
}

// The controller types: platform::Controller and every class built on it
// in `sources`.
QSet<QString> controllerTypes(const QList<SourceFile> &sources)
{
    static const QRegularExpression derived(
        QStringLiteral("\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(?:platform::)?(\\w+)"));
    // Maps a base to the classes derived from it. All files are read before the search below, so
    // it does not matter which file comes first.
    QMultiHash<QString, QString> children;
    for (const SourceFile &file : sources)
        for (auto it = derived.globalMatch(codeOnly(file.text)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            children.insert(m.captured(2), m.captured(1));
        }
    QSet<QString> types{QStringLiteral("Controller")};
    QStringList open{QStringLiteral("Controller")};
    // Follows the derivations level by level: with `A : public Controller` and `B : public A`,
    // taking `Controller` adds `A`, and taking `A` adds `B`. The check against `types` keeps a
    // name met twice from being followed again, so the loop ends.
    while (!open.isEmpty())
        for (const QString &child : children.values(open.takeLast()))
            if (!types.contains(child)) {
                types.insert(child);
                open.append(child);
            }
    return types;
}

int lineOf(const QString &text, qsizetype offset)
{
    // Counts the line breaks before `offset`; an offset on a line break still belongs to the line
    // it ends.
    return int(QStringView(text).left(offset).count(QLatin1Char('\n'))) + 1;
}

QString describe(const QList<Site> &sites)
{
    QStringList lines;
    // The three texts go into a single arg() call, so a `%1` inside an excerpt is not taken for a
    // placeholder.
    for (const Site &site : sites)
        lines << QStringLiteral("%1:%2: %3").arg(site.path, QString::number(site.line), site.excerpt.simplified());
    return lines.join(QLatin1Char('\n'));
}

Site siteAt(const SourceFile &file, qsizetype offset, const QString &what)
{
    // Takes the excerpt from the unblanked text, so a message shows the line as written although
    // `offset` may come from codeOnly. section() counts from zero, hence `line - 1`.
    const int line = lineOf(file.text, offset);
    return {file.path, line, what + QStringLiteral(": ") + file.text.section(QLatin1Char('\n'), line - 1, line - 1).trimmed()};
}

namespace {

const QRegularExpression &definitionPattern()
{
    // Group 1 is the return type with its specifiers, group 2 the name with its scopes, group 3
    // the parameter list, and the match ends on the body's `{`. Both users depend on this
    // numbering.
    static const QRegularExpression definition(
        QStringLiteral(R"(^[ \t]*((?:template\s*<[^;{}]*>\s*)?[A-Za-z_][\w:<>,\s\*&]*?)\b((?:\w+::)*~?\w+)\s*(\([^;{}]*\))\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?(?:->[^{;]*)?\{)"),
        QRegularExpression::MultilineOption);
    return definition;
}

// The pattern also fits a line like `else if (x) {`, with `else` as the type and `if` as the name,
// so its hits are checked against these words.
bool isKeyword(const QString &name)
{
    static const QStringList keywords{QStringLiteral("if"), QStringLiteral("for"), QStringLiteral("while"),
                                      QStringLiteral("switch"), QStringLiteral("catch"), QStringLiteral("return"),
                                      QStringLiteral("co_return"), QStringLiteral("co_await"), QStringLiteral("else")};
    return keywords.contains(name);
}

} // namespace

// Cutting the text at `offset` leaves only definitions whose brace opens before it, and the last
// one wins. A site in a lambda thus gets the name of the function around it.
QString enclosingFunction(const QString &code, qsizetype offset)
{
    QString name;
    for (auto match = definitionPattern().globalMatch(code.left(offset)); match.hasNext();) {
        const auto hit = match.next();
        const QString found = hit.captured(2);
        if (!isKeyword(found))
            name = found;
    }
    return name;
}

QList<FunctionDefinition> functionDefinitions(const QString &code)
{
    QList<FunctionDefinition> found;
    for (auto match = definitionPattern().globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        const QString name = hit.captured(2);
        QString returnType = hit.captured(1).simplified();
        // Statements can fit the pattern as well; what was captured as their return type gives
        // them away.
        if (isKeyword(name) || returnType.isEmpty() || returnType == QLatin1String("return")
            || returnType.endsWith(QLatin1String("new")) || returnType.contains(QLatin1Char('=')))
            continue;
        // Leaves the bare type for callers to compare: `static inline int` becomes `int`. The
        // recorded start still points at the first specifier.
        static const QRegularExpression specifiers(QStringLiteral(R"(^(?:(?:static|inline|virtual|constexpr|explicit|friend)\s+)+)"));
        returnType.remove(specifiers);
        // The match ends one past the brace.
        const qsizetype open = hit.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close < 0)
            continue;
        found.append({name, returnType, hit.captured(3), hit.capturedStart(1), open, close});
    }
    return found;
}

NamedExceptions NamedExceptions::parse(const QString &text)
{
    NamedExceptions list;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        // Looks for a colon with a space, so the scopes in a function's name do not split it:
        // `app/x.cpp: A::b  # why` gives `app/x.cpp`, `A::b` and `why`.
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon < 0 || hash < 0 || hash < colon || line.mid(hash + 1).trimmed().isEmpty()) {
            // A malformed line is kept as a problem and makes no entry, so it excuses nothing.
            list.m_problems.append(line);
            continue;
        }
        list.m_entries.append({line.left(colon).trimmed(), line.mid(colon + 2, hash - colon - 2).trimmed(),
                               line.mid(hash + 1).trimmed()});
    }
    // Runs parallel to the entries by index, so it is sized once the last one is in.
    list.m_used = QList<bool>(list.m_entries.size(), false);
    return list;
}

NamedExceptions NamedExceptions::read(const QString &fileName)
{
    QFile file(QStringLiteral(RIVEVAD_SOURCE_DIR "/tests/source_rules/") + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable list has no entries and one problem; isEmpty() alone cannot tell it from
        // an empty file.
        NamedExceptions missing;
        missing.m_problems.append(QStringLiteral("cannot read ") + fileName);
        return missing;
    }
    return parse(QString::fromUtf8(file.readAll()));
}

// Marks entries as used although it is const. It does not stop at the first hit, so a duplicate
// entry is marked too and does not turn up as stale. An empty `function` stands for a site outside
// any function.
bool NamedExceptions::covers(const QString &path, const QString &function) const
{
    bool covered = false;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const QString &named = m_entries.at(i).function;
        if (m_entries.at(i).path == path && (named == function || (function.isEmpty() && named == QLatin1String("(file)")))) {
            m_used[i] = true;
            covered = true;
        }
    }
    return covered;
}

// Gives the first matching reason and does not mark the entry, so a rule that asks only here still
// sees it as stale.
QString NamedExceptions::reasonFor(const QString &path, const QString &function) const
{
    for (const Entry &entry : m_entries)
        if (entry.path == path && (entry.function == function || (function.isEmpty() && entry.function == QLatin1String("(file)"))))
            return entry.reason;
    return {};
}

QStringList NamedExceptions::stale() const
{
    QStringList out;
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (!m_used.at(i))
            out.append(m_entries.at(i).path + QStringLiteral(": ") + m_entries.at(i).function);
    return out;
}

void NamedExceptions::reportStale(const QString &rule) const
{
    const QStringList entries = stale();
    if (entries.isEmpty())
        return;
    std::cout << "[ NOTE     ] " << rule.toStdString() << ": " << entries.size()
              << " named exception(s) match no site any more (take them off the list):\n";
    for (const QString &entry : entries)
        std::cout << "               " << entry.toStdString() << '\n';
}

// `functions` runs parallel to `sites`. A site beyond its end has its function looked up in
// `files`, and one for which no name is found goes under `(file)`.
QString NamedExceptions::pendingEntries(const QList<Site> &sites, const QList<SourceFile> &files, const QStringList &functions)
{
    struct Pending
    {
        QString key;
        QStringList lines;
        QString what;
    };
    QList<Pending> pending;
    for (qsizetype s = 0; s < sites.size(); ++s) {
        const Site &site = sites.at(s);
        const auto file = std::find_if(files.begin(), files.end(), [&](const SourceFile &f) { return f.path == site.path; });
        QString function = s < functions.size() ? functions.at(s) : QString();
        if (s >= functions.size() && file != files.end()) {
            qsizetype offset = 0;
            for (int line = 1; line < site.line && offset >= 0; ++line)
                offset = file->text.indexOf(QLatin1Char('\n'), offset) + 1;
            function = enclosingFunction(codeOnly(file->text), std::max<qsizetype>(offset, 0));
        }
        const QString key = site.path + QStringLiteral(": ") + (function.isEmpty() ? QStringLiteral("(file)") : function);
        // Later sites of the same function add their line number alone; the path and the excerpt
        // come from the first one.
        const auto same = std::find_if(pending.begin(), pending.end(), [&](const Pending &p) { return p.key == key; });
        if (same != pending.end()) {
            same->lines << QString::number(site.line);
            continue;
        }
        pending.append({key, {site.path + QLatin1Char(':') + QString::number(site.line)}, site.excerpt.simplified()});
    }
    QStringList out;
    // Written in the form parse() reads, with the pending note as the reason, so the lines can be
    // put into a list file as they are.
    for (const Pending &p : std::as_const(pending))
        out << QStringLiteral("%1  # pending: %2 \u2014 %3").arg(p.key, p.lines.join(QStringLiteral(", ")), p.what);
    return out.join(QLatin1Char('\n'));
}

} // namespace source_rules
