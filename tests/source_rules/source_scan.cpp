#include "tests/source_rules/source_scan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace source_rules {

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
            files.append({root.relativeFilePath(path), QString::fromUtf8(file.readAll())});
        }
    }
    std::sort(files.begin(), files.end(), [](const SourceFile &a, const SourceFile &b) { return a.path < b.path; });
    return files;
}

QString codeOnly(const QString &code, bool keepStrings)
{
    QString out = code;
    const qsizetype n = code.size();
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
            while (j < n && code[j] != c && code[j] != QLatin1Char('\n')) {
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
            if (depth < 0)
                return -1;
        }
    }
    return -1;
}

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
        if (code[i] == u'<') {
            ++depth;
        } else if (code[i] == u'>' && --depth == 0) {
            return i;
        } else if (code[i] == u'(' || code[i] == u'[' || code[i] == u'{') {
            const qsizetype end = closingOf(code, i);
            if (end < 0)
                return -1;
            i = end;
        } else if (code[i] == u';' || code[i] == u'}') {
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
    if (i >= code.size() || code[i] != u'(')
        return -1;
    const qsizetype parameters = closingOf(code, i);
    if (parameters < 0)
        return -1;
    i = skipSpace(code, parameters + 1);
    static const QRegularExpression specifier(QStringLiteral("\\G(mutable|constexpr|consteval|noexcept|static)\\b"));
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
    for (qsizetype k = body - 1; k >= 0 && body - k < 400; --k) {
        if (code[k] == u';' || code[k] == u'}')
            return -1;
        if (code[k] == u'[' && lambdaBody(code, k) == body)
            return k;
    }
    return -1;
}

int lineOf(const QString &text, qsizetype offset)
{
    return int(QStringView(text).left(offset).count(QLatin1Char('\n'))) + 1;
}

QString describe(const QList<Site> &sites)
{
    QStringList lines;
    for (const Site &site : sites)
        lines << QStringLiteral("%1:%2: %3").arg(site.path, QString::number(site.line), site.excerpt.simplified());
    return lines.join(QLatin1Char('\n'));
}

} // namespace source_rules
