#pragma once

// The outreach pipeline's history for the activity tab: the runs, the totals
// by event and level, the timeline and the first page of log lines, narrowed
// in the client by a log level and a search text. It has its own service and
// shares nothing with the workspace controller.

#include "app/core/paged_loads.h"
#include "app/pelmora/data/pelmora_v2_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <optional>

class PelmoraV2ActivityController : public platform::Controller
{
    Q_OBJECT
public:
    PelmoraV2ActivityController();
    ~PelmoraV2ActivityController() override;

    PelmoraV2Service service;
    platform::RxBool isLoading{false};
    // Why a call of the newest fetchAll failed (the first one); empty when all were read.
    platform::RxString loadError;
    platform::RxList<ActivityRun> runs;
    platform::Rx<std::optional<ActivitySummary>> summary;
    platform::RxList<ActivityTimelineEntry> timeline;
    platform::RxString viewMode{QStringLiteral("By run")};
    platform::RxString searchController; // the search field's text
    platform::RxString searchQuery;
    platform::RxString levelFilter{QStringLiteral("all")};
    platform::RxList<ActivityLogEntry> logs;
    platform::RxInt logsTotal{0};
    platform::RxInt logsPageSize{20};

    // The four loads together; their results land together. Of overlapping
    // loads the newest wins: an older one's answer is dropped, and the flag
    // clears when the newest ends.
    QCoro::Task<void> fetchAll();
    void onSearchChanged(const QString &text);
    QList<ActivityRun> filteredRuns() const;
    QList<ActivityTimelineEntry> filteredTimeline() const;

protected:
    void onInit() override;
    void onClose() override;

private:
    NewestLoad m_loads;
};
