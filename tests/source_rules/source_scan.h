#pragma once

// Reading the project's own sources for the rules the whole tree keeps.

#include <QList>
#include <QMap>
#include <QSet>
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

// The `{` of the function or lambda body that holds `at`, or -1.
qsizetype enclosingBody(const QString &code, qsizetype at);

// The parameter list of the body opened at `body`, brackets included.
QString parametersOf(const QString &code, qsizetype body);

// The end of the full statement holding the co_await at `at`.
qsizetype statementEnd(const QString &code, qsizetype at);

// What runs after the wait whose statement ends at `from`, up to `to`: the
// rest of its block unless the block returns first, then, past the block,
// what follows it with the `else` branches of the ifs it closes left out.
// Left out parts are blanked, so offsets still hold.
QString runsAfter(const QString &code, qsizetype from, qsizetype to);

// The waits of each body of `code` (function and lambda bodies, by the
// offset of their `{`), in order.
QMap<qsizetype, QList<qsizetype>> waitsByBody(const QString &code);

// The controller types: platform::Controller and every class built on it
// in `sources`.
QSet<QString> controllerTypes(const QList<SourceFile> &sources);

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

// A site at `offset` of `file`: its line and that line's text after `what`.
Site siteAt(const SourceFile &file, qsizetype offset, const QString &what);

// The function whose definition holds `offset`: the last definition opened
// at the start of a line before it ("ApiResponse Service::save(…)",
// "QCoro::Task<bool> X::y(…) const {"), qualified as written.
QString enclosingFunction(const QString &code, qsizetype offset);

// One function defined in a file (comments and literals blanked): its name
// as written ("LeadService::fetch"), the return type's text, the parameter
// list and the braces of its body. Lambdas are not among them.
struct FunctionDefinition
{
    QString name;
    QString returnType;
    QString parameters;
    qsizetype start = 0; // the definition's first character
    qsizetype bodyOpen = 0;
    qsizetype bodyClose = 0;
};
QList<FunctionDefinition> functionDefinitions(const QString &code);

// The exceptions a rule names beside it, one a line:
//   <path>: <function>  # <reason>
// A site outside any function is named by "(file)". Blank lines and lines
// starting with "#" are skipped. An entry without a
// reason is a problem the rule reports. An entry no site matches any more is
// stale: the rule prints it (the list is tidied when the site is mended)
// without failing.
class NamedExceptions
{
public:
    NamedExceptions() = default;
    static NamedExceptions parse(const QString &text);
    // The list file beside the rules, by its name.
    static NamedExceptions read(const QString &fileName);

    // Whether `path: function` is named (and remembers that it was used).
    bool covers(const QString &path, const QString &function) const;
    // The reason the entry naming `path: function` gives, or empty.
    QString reasonFor(const QString &path, const QString &function) const;
    const QStringList &problems() const { return m_problems; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // The entries no call of covers() matched.
    QStringList stale() const;
    // Prints the stale entries to the test's output under `rule`.
    void reportStale(const QString &rule) const;
    // The entries that would name `sites` (each in the function holding it,
    // read from `files`, or given in `functions` beside them) as still to
    // be mended, one per function:
    //   <path>: <function>  # pending: <path:line>, <line> — <what>
    static QString pendingEntries(const QList<Site> &sites, const QList<SourceFile> &files,
                                  const QStringList &functions = {});

private:
    struct Entry
    {
        QString path;
        QString function;
        QString reason;
    };
    QList<Entry> m_entries;
    QStringList m_problems;
    mutable QList<bool> m_used;
};

} // namespace source_rules
