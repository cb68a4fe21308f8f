#pragma once

// The data of the analytics page: the chosen period, the activity totals of
// the business for it, and one page of the action leaderboard. The page
// that opens creates and registers it, and removes it when it closes.
//
// Only the newest request of the totals and of the leaderboard counts: an
// older answer that arrives late is dropped, and the busy flag clears when
// the newest ends.

#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "app/dashboard/analytics/dashboard_analytics_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <array>
#include <optional>

class DashboardAnalyticsController : public platform::Controller
{
    Q_OBJECT
public:
    struct SortKey {
        const char16_t *key;
        const char16_t *label;
    };
    // The actions the leaderboard can be ranked by; no other key is sent.
    static const std::array<SortKey, 7> &sortKeys();

    DashboardAnalyticsService service;
    platform::Rx<DaDatePreset> preset{DaDatePreset::all};
    platform::Rx<std::optional<QDate>> customStart;
    platform::Rx<std::optional<QDate>> customEnd;
    platform::Rx<std::optional<DashboardAnalyticsModel>> analytics;
    // Why the newest totals load failed; the page then says so in the
    // totals' place.
    LoadFailure analyticsFailure;
    platform::RxBool isLoading{true};
    platform::RxList<EntityRecord> leaderboard;
    platform::RxBool isLeaderboardLoading{true};
    // Why the newest leaderboard page failed to load; it then shows no rows
    // of another page, period or search.
    LoadFailure leaderboardFailure;
    platform::RxInt leaderboardPage{1};
    platform::Rx<qint64> leaderboardCount{0};
    platform::Rx<qint64> leaderboardTotalPages{1};
    platform::Rx<QString> sortBy{QStringLiteral("total_activity")};
    platform::Rx<QString> search;
    const int pageSize = 10;

    QCoro::Task<void> fetchAll();
    QCoro::Task<void> fetchAnalytics();
    QCoro::Task<void> fetchLeaderboard(bool resetPage = false);
    void applyPreset(DaDatePreset preset);
    QCoro::Task<void> applyCustomRange(QDate start, QDate end);
    QCoro::Task<void> setSearch(QString text);
    // A key outside sortKeys() changes nothing.
    QCoro::Task<void> setSortBy(QString key);
    QCoro::Task<void> goToLeaderboardPage(int page);

    // The current period's dates as "yyyy-MM-dd", none for an open end.
    std::optional<QString> startDate() const;
    std::optional<QString> endDate() const;

protected:
    void onInit() override;

private:
    NewestLoad m_analyticsLoads;
    NewestLoad m_leaderboardLoads;
};
