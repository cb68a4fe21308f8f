// A delete's outcome is told: the coroutines that delete and answer with an
// ActionResult are never awaited as a bare statement (or started and left),
// which would drop a refusal on the floor. The compiler does not say so for a
// co_await, so the sources are read for it.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace source_rules;

namespace {

// The names of the coroutines declared to delete with an outcome:
// `QCoro::Task<ActionResult> [Class::]deleteX(` (any name holding "delete").
QSet<QString> deletesWithOutcome(const QList<SourceFile> &files)
{
    static const QRegularExpression declared(
        QStringLiteral(R"(QCoro::Task<\s*ActionResult\s*>\s+(?:\w+::)*(\w*[dD]elete\w*)\s*\()"));
    QSet<QString> names;
    for (const SourceFile &file : files) {
        const QString code = codeOnly(file.text);
        for (auto match = declared.globalMatch(code); match.hasNext();)
            names.insert(match.next().captured(1));
    }
    return names;
}

// Statements that await one of `names` and drop what it answers
// (`co_await x->deleteSelected();`), or start one and keep it unused
// (`[[maybe_unused]] auto d = x.deleteSelected();`).
// The coroutines a file (with its header beside it) declares answering
// nothing: `QCoro::Task<void> name(`. A page's own delete of that kind tells
// its outcome itself; a call of it without an object is its own.
QSet<QString> ownVoidCoroutines(const SourceFile &file, const QList<SourceFile> &files)
{
    static const QRegularExpression declared(QStringLiteral(R"(QCoro::Task<\s*void\s*>\s+(?:\w+::)*(\w+)\s*\()"));
    QString header = file.path;
    if (header.endsWith(QStringLiteral(".cpp")))
        header.replace(header.size() - 4, 4, QStringLiteral(".h"));
    QSet<QString> names;
    for (const SourceFile &other : files) {
        if (other.path != file.path && other.path != header)
            continue;
        for (auto match = declared.globalMatch(codeOnly(other.text)); match.hasNext();)
            names.insert(match.next().captured(1));
    }
    return names;
}

QList<Site> droppedOutcomes(const SourceFile &file, const QSet<QString> &names, const QSet<QString> &ownVoid = {})
{
    static const QRegularExpression awaited(
        QStringLiteral(R"((?:^|[;{}])\s*co_await\s+((?:[\w:]+(?:\(\))?\s*(?:\.|->)\s*)*)(\w+)\s*\([^;]*\)\s*;)"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression unused(
        QStringLiteral(R"(\[\[maybe_unused\]\]\s*auto\s+\w+\s*=\s*((?:[\w:]+(?:\(\))?\s*(?:\.|->)\s*)*)(\w+)\s*\()"));
    const QString code = codeOnly(file.text);
    QList<Site> sites;
    const auto add = [&](qsizetype at) {
        const int line = lineOf(file.text, at);
        sites.append({file.path, line, file.text.section(QLatin1Char('\n'), line - 1, line - 1).trimmed()});
    };
    const auto counts = [&](const QString &object, const QString &name) {
        return names.contains(name) && !(object.trimmed().isEmpty() && ownVoid.contains(name));
    };
    for (auto match = awaited.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        if (counts(hit.captured(1), hit.captured(2)))
            add(hit.capturedStart(2));
    }
    for (auto match = unused.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        if (counts(hit.captured(1), hit.captured(2)))
            add(hit.capturedStart(2));
    }
    return sites;
}

// Sites that may stay, by path and the name they call, with why.
struct AllowedDelete
{
    QString path;
    QString name;
    const char *reason;
};
const QList<AllowedDelete> &allowed()
{
    static const QList<AllowedDelete> list = {
        // LinkedInLeadsController::deleteSelectedLeads answers nothing and
        // tells its own outcome; it only shares the name of the lead lists'.
        {QStringLiteral("app/linkedin/ui/linkedin_leads_tab.cpp"), QStringLiteral("deleteSelectedLeads"),
         "a same-named delete that tells its own outcome"},
    };
    return list;
}

bool isAllowedDelete(const Site &site, const QString &excerpt)
{
    return std::any_of(allowed().begin(), allowed().end(), [&](const AllowedDelete &entry) {
        return site.path == entry.path && excerpt.contains(entry.name);
    });
}

} // namespace

TEST(DeleteOutcomeRuleTest, AFixtureThatDropsADeletesOutcomeIsCaught)
{
    const SourceFile fixture{
        QStringLiteral("fixture.cpp"),
        QStringLiteral("QCoro::Task<ActionResult> RowsController::deleteSelectedRows() { co_return {}; }\n"
                       "QCoro::Task<void> Page::drop() {\n"
                       "    co_await m_ctrl->deleteSelectedRows();\n"
                       "    [[maybe_unused]] auto started = ctrl.deleteSelectedRows();\n"
                       "}\n"
                       "QCoro::Task<void> Page::deleteSelectedRows() { co_return; }\n"
                       "void Page::ask() { [[maybe_unused]] auto own = deleteSelectedRows(); }\n"
                       "QCoro::Task<void> Page::tell() {\n"
                       "    const ActionResult outcome = co_await m_ctrl->deleteSelectedRows();\n"
                       "    // co_await m_ctrl->deleteSelectedRows();\n"
                       "    co_await m_ctrl->refresh();\n"
                       "}\n")};
    const QList<Site> sites = droppedOutcomes(fixture, deletesWithOutcome({fixture}), ownVoidCoroutines(fixture, {fixture}));
    ASSERT_EQ(sites.size(), 2) << describe(sites).toStdString();
    EXPECT_EQ(sites.at(0).line, 3);
    EXPECT_EQ(sites.at(1).line, 4);
}

TEST(DeleteOutcomeRuleTest, NoDeleteOutcomeIsDroppedInTheTree)
{
    const QList<SourceFile> files = projectSources();
    const QSet<QString> names = deletesWithOutcome(files);
    EXPECT_TRUE(names.contains(QStringLiteral("deleteSelectedLeads"))) << "the rule reads the delete declarations";
    QList<Site> found;
    for (const SourceFile &file : files)
        for (const Site &site : droppedOutcomes(file, names, ownVoidCoroutines(file, files)))
            if (!isAllowedDelete(site, site.excerpt))
                found.append(site);
    EXPECT_TRUE(found.isEmpty()) << "a delete's outcome is dropped (toast it, e.g. dtTellDeleteOutcome):\n"
                                 << describe(found).toStdString();
}
