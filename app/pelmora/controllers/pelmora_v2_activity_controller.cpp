/*
 * Loads the activity tab's four data sets side by side and publishes them in one step once the
 * last has answered. onInit starts the first load, and a NewestLoad ticket decides whether a
 * finished load may still write to the observable fields. filteredRuns and filteredTimeline then
 * narrow the loaded rows on each call without a new request, while the log lines get their level
 * from the request itself.
 */
#include "app/pelmora/controllers/pelmora_v2_activity_controller.h"

#include <QPointer>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

PelmoraV2ActivityController::PelmoraV2ActivityController() = default;
PelmoraV2ActivityController::~PelmoraV2ActivityController() = default;

void PelmoraV2ActivityController::onInit()
{
    [[maybe_unused]] auto load = fetchAll();
}

void PelmoraV2ActivityController::onClose() { searchController.set(QString()); }

QCoro::Task<void> PelmoraV2ActivityController::fetchAll()
{
    const QPointer<PelmoraV2ActivityController> self(this);
    // The newest load wins: an older one answering late changes nothing.
    const NewestLoad::Ticket ticket = m_loads.begin(isLoading);
    // Each call's failure, so the tab shows a failed read rather than "none found".
    std::array<PelmoraV2Service::FailureSink, 4> failures;
    for (auto &failure : failures)
        failure = std::make_shared<QString>();
    // The requests are started before the first await, so they overlap. The level and page size
    // are read at this moment; changing either later needs another fetchAll to affect the logs.
    auto runsLoad = service.getActivityRuns(failures[0]);
    auto summaryLoad = service.getActivitySummary(failures[1]);
    auto timelineLoad = service.getActivityTimeline(failures[2]);
    auto logsLoad = service.getLogs(levelFilter(), logsPageSize(), failures[3]);
    QList<ActivityRun> newRuns = co_await std::move(runsLoad);
    std::optional<ActivitySummary> newSummary = co_await std::move(summaryLoad);
    QList<ActivityTimelineEntry> newTimeline = co_await std::move(timelineLoad);
    PelmoraV2Service::LogPage newLogs = co_await std::move(logsLoad);
    // The controller may have been destroyed while awaiting, so no member may be touched before
    // this check.
    if (!self)
        co_return;
    if (!m_loads.isCurrent(ticket)) {
        m_loads.finish(ticket, isLoading);
        co_return;
    }
    runs.assignAll(std::move(newRuns));
    summary.set(std::move(newSummary));
    timeline.assignAll(std::move(newTimeline));
    logs.assignAll(std::move(newLogs.entries));
    logsTotal.set(newLogs.total);
    // The first failure in request order is kept: with the runs read but summary and logs failed,
    // the summary's reason is shown.
    QString reason;
    for (const auto &failure : failures)
        if (reason.isEmpty())
            reason = *failure;
    loadError.set(reason);
    m_loads.finish(ticket, isLoading);
}

void PelmoraV2ActivityController::onSearchChanged(const QString &text) { searchQuery.set(text); }

QList<ActivityRun> PelmoraV2ActivityController::filteredRuns() const
{
    const QString query = searchQuery().trimmed().toLower();
    const bool errorsOnly = levelFilter() == u"error";
    QList<ActivityRun> out;
    for (const ActivityRun &run : runs()) {
        // Only the "error" level narrows the runs; a run with 0 errors is then dropped before the
        // search is tried.
        if (errorsOnly && run.errors <= 0)
            continue;
        bool hit = query.isEmpty() || run.runId.toLower().contains(query);
        for (qsizetype i = 0; !hit && i < run.byEvent.size(); ++i)
            hit = run.byEvent.at(i).first.toLower().contains(query);
        if (hit)
            out.append(run);
    }
    return out;
}

QList<ActivityTimelineEntry> PelmoraV2ActivityController::filteredTimeline() const
{
    const QString query = searchQuery().trimmed().toLower();
    const QString level = levelFilter();
    QList<ActivityTimelineEntry> out;
    for (const ActivityTimelineEntry &entry : timeline()) {
        // Two levels are matched through the entry's kind, "success" with "send" and "info" with
        // "enrich", while "error" looks at the error count. Another level, such as "all", lets
        // each entry through to the search.
        if (level == u"success" && entry.kind != u"send")
            continue;
        if (level == u"info" && entry.kind != u"enrich")
            continue;
        if (level == u"error" && entry.errors <= 0)
            continue;
        if (query.isEmpty() || entry.note.toLower().contains(query) || entry.kind.toLower().contains(query))
            out.append(entry);
    }
    return out;
}
