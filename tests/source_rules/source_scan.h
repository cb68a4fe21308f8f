#pragma once

// Reading the project's own sources for the rules the whole tree keeps.

#include <QList>
#include <QString>
#include <QStringList>

namespace source_rules {

struct SourceFile
{
    QString path; // relative to the project's root, e.g. "app/leads/x.cpp"
    QString text;
};

// Every .cpp and .h under the given folders of the project (app, platform and
// host unless told), in a stable order.
QList<SourceFile> projectSources(const QStringList &folders = {"app", "platform", "host"});

// `code` with its comments and the insides of its string and character
// literals blanked by spaces (line breaks kept), so that offsets and line
// numbers still point into the original. With `keepStrings` the literals'
// insides stay.
QString codeOnly(const QString &code, bool keepStrings = false);

// The offset of the bracket closing the one opened at `open` ("(", "[" or
// "{", any of them nesting), or -1.
qsizetype closingOf(const QString &code, qsizetype open);

// The offset of the bracket opening the one closed at `close`, or -1.
qsizetype openingOf(const QString &code, qsizetype close);

// The first offset from `i` on that is not white space.
qsizetype skipSpace(const QString &code, qsizetype i);

// The `{` opening the body of the lambda whose `[` is at `open`, or -1 when
// it begins none (a subscript, an attribute). Template parameters,
// specifiers and trailing return types (decltype(…) ones too) are read.
qsizetype lambdaBody(const QString &code, qsizetype open);

// The `[` of the lambda whose body opens at `body`, or -1 when the brace
// opens no lambda's body (a block, a function's body, a braced list).
qsizetype lambdaOfBody(const QString &code, qsizetype body);

// The 1-based line of `offset` in `text`.
int lineOf(const QString &text, qsizetype offset);

// "path:line" of each hit, one a line, for a failure message.
struct Site
{
    QString path;
    int line = 0;
    QString excerpt;
};
QString describe(const QList<Site> &sites);

} // namespace source_rules
