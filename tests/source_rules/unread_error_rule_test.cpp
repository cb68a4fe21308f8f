// A failure's text that a controller keeps must reach the user: a member
// whose name says error or failure, declared in a header of app/ as a text or
// an optional text (QString, std::optional<QString>, platform::RxString,
// platform::Rx<QString>, platform::Rx<std::optional<QString>>, LoadFailure),
// that is written somewhere (`.set(…)`, `= …`) must also be read somewhere
// other than its writes: a getter call, a watch, a value passed on. An inline
// getter that only returns it counts when the getter is called. A member
// written and read nowhere is a failure told to no one: the page then shows an
// empty result, or nothing, in its place.
//
// Where it is read: the header that declares it, the source files of the same
// name beside it, and every file of app/ that includes that header directly
// or through one header between.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace source_rules;

namespace {

struct UnreadErrorMember
{
    QString header;
    QString name;
    qsizetype declared = -1; // offset of the name in the header
};

// The error texts the headers of `files` declare as members.
QList<UnreadErrorMember> unreadErrorMembers(const QList<SourceFile> &files)
{
    static const QRegularExpression member(QStringLiteral(
        "^[ \\t]+(?:platform::)?(?:QString|std::optional<QString>|RxString|Rx<QString>|Rx<std::optional<QString>>|LoadFailure)"
        "[ \\t]+(\\w*(?:[Ee]rror|[Ff]ailure)\\w*)[ \\t]*(?:\\{[^;\\n]*\\}|=[^;\\n]*)?;"),
        QRegularExpression::MultilineOption);
    QList<UnreadErrorMember> found;
    for (const SourceFile &file : files) {
        if (!file.path.endsWith(QStringLiteral(".h")))
            continue;
        const QString code = codeOnly(file.text);
        for (auto it = member.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            found.append({file.path, m.captured(1), m.capturedStart(1)});
        }
    }
    return found;
}

// The files that may read what `header` declares: itself, its sources, and
// the files that include it directly or through one header.
QSet<QString> unreadErrorReadersOf(const QString &header, const QHash<QString, QSet<QString>> &includedBy)
{
    QSet<QString> readers{header};
    const QString stem = header.chopped(2);
    readers.insert(stem + QStringLiteral(".cpp"));
    for (const QString &direct : includedBy.value(header)) {
        readers.insert(direct);
        if (direct.endsWith(QStringLiteral(".h")))
            readers.unite(includedBy.value(direct));
    }
    return readers;
}

enum class UnreadErrorUse { declaration, write, read };

// How the use of a name at [start, end) of `code` uses it.
UnreadErrorUse unreadErrorUseAt(const QString &code, qsizetype start, qsizetype end)
{
    static const QRegularExpression write(QStringLiteral("^\\s*(?:\\.\\s*set\\s*\\(|=(?!=))"));
    if (write.match(QStringView(code).mid(end, 40)).hasMatch())
        return UnreadErrorUse::write;
    Q_UNUSED(start);
    return UnreadErrorUse::read;
}

// The inline getter of `header` whose body only returns `name`, if any.
QString unreadErrorGetterOf(const QString &headerCode, const QString &name)
{
    const QRegularExpression getter(QStringLiteral("(\\w+)\\s*\\(\\s*\\)\\s*const\\s*(?:noexcept\\s*)?\\{\\s*return\\s+%1\\s*;\\s*\\}")
                                        .arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch m = getter.match(headerCode);
    return m.hasMatch() ? m.captured(1) : QString();
}

struct UnreadErrorReading
{
    int writes = 0;
    int reads = 0;
};

// Writes and reads of `name` (a member, `.name` / `->name` / bare) in `files`
// other than the declaration at `declared` of `header` and, with `skip`, the
// getter's own return.
UnreadErrorReading unreadErrorReadingOf(const QString &name, const QString &header, qsizetype declared, const QList<const SourceFile *> &files,
                  const QHash<QString, QString> &codes, const QString &getter = {})
{
    const QRegularExpression use(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name)));
    const QRegularExpression getterReturn(
        getter.isEmpty() ? QStringLiteral("(?!)")
                         : QStringLiteral("\\{\\s*return\\s+%1\\s*;\\s*\\}").arg(QRegularExpression::escape(name)));
    UnreadErrorReading reading;
    for (const SourceFile *file : files) {
        const QString &code = codes.value(file->path);
        for (auto it = use.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (file->path == header && m.capturedStart() == declared)
                continue;
            if (!getter.isEmpty() && file->path == header) {
                // The getter's own `{ return name; }`.
                const qsizetype brace = code.lastIndexOf(u'{', m.capturedStart());
                if (brace >= 0 && getterReturn.match(code, brace).capturedStart() == brace)
                    continue;
            }
            if (unreadErrorUseAt(code, m.capturedStart(), m.capturedEnd()) == UnreadErrorUse::write)
                ++reading.writes;
            else
                ++reading.reads;
        }
    }
    return reading;
}

// The error members of `files` written and read nowhere.
QList<Site> unreadErrors(const QList<SourceFile> &files)
{
    QHash<QString, QString> codes;
    QHash<QString, QSet<QString>> includedBy;
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QHash<QString, const SourceFile *> byPath;
    for (const SourceFile &file : files) {
        codes.insert(file.path, codeOnly(file.text));
        byPath.insert(file.path, &file);
        for (auto it = include.globalMatch(file.text); it.hasNext();)
            includedBy[it.next().captured(1)].insert(file.path);
    }
    QList<Site> sites;
    for (const UnreadErrorMember &member : unreadErrorMembers(files)) {
        QList<const SourceFile *> readers;
        for (const QString &path : unreadErrorReadersOf(member.header, includedBy))
            if (const SourceFile *file = byPath.value(path))
                readers.append(file);
        const QString &headerCode = codes.value(member.header);
        const QString getter = unreadErrorGetterOf(headerCode, member.name);
        const UnreadErrorReading reading = unreadErrorReadingOf(member.name, member.header, member.declared, readers, codes, getter);
        if (reading.writes == 0)
            continue;
        bool read = reading.reads > 0;
        if (!read && !getter.isEmpty()) {
            // Read through its getter: the getter called somewhere.
            const qsizetype at = headerCode.indexOf(QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(getter)));
            read = unreadErrorReadingOf(getter, member.header, at, readers, codes).reads > 0;
        }
        if (read)
            continue;
        const SourceFile *header = byPath.value(member.header);
        const int line = lineOf(header->text, member.declared);
        sites.append({member.header, line, header->text.section(u'\n', line - 1, line - 1).trimmed()});
    }
    return sites;
}

} // namespace

TEST(UnreadErrorRuleTest, FindsAnErrorTextWrittenButReadNowhere)
{
    const struct {
        const char *what;
        QList<SourceFile> files;
    } breaking[] = {
        {"an Rx text set by its controller only",
         {{QStringLiteral("app/x/c.h"), QStringLiteral("class C {\npublic:\n    platform::RxString errorMessage;\n};\n")},
          {QStringLiteral("app/x/c.cpp"),
           QStringLiteral("#include \"app/x/c.h\"\nvoid C::load() { errorMessage.set(u\"Failed\"_s); }\n"
                          "void C::reset() { errorMessage.set({}); }\n")},
          {QStringLiteral("app/x/page.cpp"), QStringLiteral("#include \"app/x/c.h\"\nvoid P::draw() { list(); }\n")}}},
        {"a private text behind a getter no one calls",
         {{QStringLiteral("app/y/w.h"), QStringLiteral("class W {\npublic:\n    QString lastError() const { return m_lastError; }\n"
                                                      "private:\n    QString m_lastError;\n};\n")},
          {QStringLiteral("app/y/w.cpp"), QStringLiteral("#include \"app/y/w.h\"\nvoid W::f() { m_lastError = why; }\n")}}},
        {"a read in a file that cannot see it",
         {{QStringLiteral("app/z/a.h"), QStringLiteral("struct A {\n    LoadFailure loadFailure;\n};\n")},
          {QStringLiteral("app/z/a.cpp"), QStringLiteral("#include \"app/z/a.h\"\nvoid A::f() { loadFailure.set(why); }\n")},
          {QStringLiteral("app/other/b.cpp"), QStringLiteral("void B::f() { show(loadFailure()); }\n")}}},
    };
    for (const auto &fixture : breaking)
        EXPECT_EQ(unreadErrors(fixture.files).size(), 1) << fixture.what;
}

TEST(UnreadErrorRuleTest, LeavesAnErrorTextAPageReads)
{
    const struct {
        const char *what;
        QList<SourceFile> files;
    } keeping[] = {
        {"watched and read by a page through an included header",
         {{QStringLiteral("app/x/c.h"), QStringLiteral("class C {\npublic:\n    platform::Rx<QString> loadError;\n};\n")},
          {QStringLiteral("app/x/c.cpp"), QStringLiteral("#include \"app/x/c.h\"\nvoid C::f() { loadError.set(why); }\n")},
          {QStringLiteral("app/x/ui/parts.h"), QStringLiteral("#include \"app/x/c.h\"\n")},
          {QStringLiteral("app/x/ui/page.cpp"),
           QStringLiteral("#include \"app/x/ui/parts.h\"\nvoid P::f() { m_c->loadError.watch(this, [this] { panel(m_c->loadError()); }); }\n")}}},
        {"behind a getter a page calls",
         {{QStringLiteral("app/y/w.h"), QStringLiteral("class W {\npublic:\n    QString lastError() const { return m_lastError; }\n"
                                                      "private:\n    QString m_lastError;\n};\n")},
          {QStringLiteral("app/y/w.cpp"), QStringLiteral("#include \"app/y/w.h\"\nvoid W::f() { m_lastError = why; }\n")},
          {QStringLiteral("app/y/p.cpp"), QStringLiteral("#include \"app/y/w.h\"\nvoid P::f() { toast(w.lastError()); }\n")}}},
        {"never written: no failure kept",
         {{QStringLiteral("app/z/a.h"), QStringLiteral("struct A {\n    QString m_error;\n};\n")}}},
        {"a comparison is a read",
         {{QStringLiteral("app/z/a.h"), QStringLiteral("struct A {\n    QString m_error;\n    bool bad() const;\n};\n")},
          {QStringLiteral("app/z/a.cpp"),
           QStringLiteral("#include \"app/z/a.h\"\nvoid A::f() { m_error = why; }\nbool A::bad() const { return m_error == x; }\n")}}},
    };
    for (const auto &fixture : keeping)
        EXPECT_TRUE(unreadErrors(fixture.files).isEmpty()) << fixture.what << "\n" << qPrintable(describe(unreadErrors(fixture.files)));
}

namespace {

// Error texts still written and shown nowhere, each a failed load whose page
// shows an empty result (or nothing) in its place; they leave this list as
// their pages show them. An entry whose text is now read fails the test, so
// the list only shrinks.
const QList<std::pair<QString, QString>> kNotYetShown = {
    {QStringLiteral("app/email_agent/email_main_controller.h"), QStringLiteral("schedulerStatusFailure")}, // scheduler running flag
    {QStringLiteral("app/lead_finder/desktop/find_leads_analytics.h"), QStringLiteral("errorText")},   // no page asks for it yet
};

bool unreadErrorPending(const Site &site)
{
    return std::any_of(kNotYetShown.begin(), kNotYetShown.end(), [&](const auto &entry) {
        return entry.first == site.path && site.excerpt.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(entry.second)));
    });
}

} // namespace

TEST(UnreadErrorRuleTest, EveryErrorTextKeptInTheTreeIsRead)
{
    const QList<Site> sites = unreadErrors(projectSources({QStringLiteral("app")}));
    QList<Site> unlisted;
    for (const Site &site : sites)
        if (!unreadErrorPending(site))
            unlisted.append(site);
    EXPECT_TRUE(unlisted.isEmpty()) << "Show the failure where the page puts it, or drop the write when the page shows "
                                       "the failure another way:\n"
                                    << qPrintable(describe(unlisted));
    for (const auto &[header, name] : kNotYetShown) {
        const bool stillUnread = std::any_of(sites.begin(), sites.end(), [&](const Site &site) {
            return site.path == header && site.excerpt.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)));
        });
        EXPECT_TRUE(stillUnread) << qPrintable(header + u' ' + name) << " is read now: take it off the list";
    }
}
