#pragma once

// Everything the dashboard shows, under one date filter: headline
// statistics, the deal pipeline funnel, contact sources, the three newest
// tasks and pages of team performance rows. The team performance pages read
// the same rows and filter.
//
// Each section keeps the failure of its newest load beside its value
// (`statsFailure`...; app/core/section_load.h): a failed load leaves no value
// of an earlier one, so a failed reload under a new date filter shows its
// failure, never the previous period's figures.
//
// Each section follows the newest-request rule: an older answer that arrives
// late is dropped, and the section's busy flag clears when the newest ends.
// A team page asked for supersedes a load-more on its way; a load-more is not
// asked while a team page loads.

#include "app/core/api_service.h"
#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "app/dashboard/dashboard_models.h"
#include "app/tasks/task.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <array>

class DashboardController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kTeamPageSize = 20;

    DashboardController();
    ~DashboardController() override;
    // The registered controller, registered (and started) first when absent.
    static DashboardController &findOrPut();

    platform::RxBool isStatsLoading{true};
    platform::RxBool isPipelineLoading{true};
    platform::RxBool isSourcesLoading{true};
    platform::RxBool isTasksLoading{true};
    platform::RxBool isTeamLoading{true};
    platform::RxBool isTeamLoadingMore{false};
    platform::RxInt totalTeamMembers{0};
    platform::Rx<std::optional<DashboardStatsData>> stats;
    platform::Rx<std::optional<DealPipelineData>> pipeline;
    platform::Rx<std::optional<ContactSourcesData>> sources;
    platform::RxList<Task> recentTasks;
    platform::RxList<TeamMember> teamMembers;
    platform::Rx<DashboardDateFilter> dateFilter;
    int teamPage = 1;
    platform::RxBool hasMoreTeam{true};
    // Why each section's newest load failed; none when it worked. The team
    // section's is that of its newest first page, page or load-more (a
    // failed load-more keeps the rows it adds to).
    LoadFailure statsFailure;
    LoadFailure pipelineFailure;
    LoadFailure sourcesFailure;
    LoadFailure tasksFailure;
    LoadFailure teamFailure;

    QCoro::Task<void> fetchAllDashboardData();
    QCoro::Task<void> fetchStats();
    QCoro::Task<void> fetchPipeline();
    QCoro::Task<void> fetchSources();
    QCoro::Task<void> fetchRecentTasks();
    QCoro::Task<void> fetchTeamPerformance(bool loadMore = false);
    QCoro::Task<void> fetchTeamPerformancePage(int page, int pageSize);
    QCoro::Task<void> refreshDashboard();
    QCoro::Task<void> applyDateFilter(DashboardDateFilter filter);
    QCoro::Task<void> clearDateFilter();

    // The address with the date filter's query appended.
    QString withFilter(const QString &address) const;
    // 1.5M, 1.0K, 999.
    static QString formatNumber(qint64 n);
    // $1.2B, $1.2M, $1.2K, $950.
    static QString formatCurrency(double x);

protected:
    void onInit() override;
    void onClose() override;

private:
    enum Section { statsSection, pipelineSection, sourcesSection, tasksSection, teamSection, sectionCount };
    // The body of a 200 answer to a GET of `address`, or why there is none
    // (a transport error or an unreadable body logged with `what`).
    QCoro::Task<LoadResult<QJsonObject>> getObject(QString address, QString what);
    // The same answer read by `read` (its error logged with `what`).
    template <typename T>
    QCoro::Task<LoadResult<T>> getSection(QString address, QString what, T (*read)(const QJsonObject &));
    void forgetSession();
    template <typename T>
    QCoro::Task<void> fetchSection(int section, platform::RxBool &flag, QString path, QString what,
                                   platform::Rx<std::optional<T>> &field, LoadFailure &failure);

    ApiService m_api;
    // Per section; the team section loads its pages (kind 0) and more rows (kind 1).
    std::array<NewestLoad, sectionCount> m_loads;
    int m_signOutHook = -1;
};
