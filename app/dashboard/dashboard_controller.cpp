/*
 * Loads the dashboard's sections side by side and publishes each one through reactive fields, with
 * a failure and a loading flag of its own. A fetch takes a ticket from its section's NewestLoad,
 * builds an address that carries the current date filter, awaits the answer and stores it only
 * while the ticket is still the newest. Sign-out, a new filter and a refresh all rely on that
 * check to keep late answers out. Since the controller can be destroyed during an await, each
 * fetch looks at a QPointer to itself before touching members again.
 */
#include "app/dashboard/dashboard_controller.h"

#include "app/core/api_path.h"
#include "app/core/auth_controller.h"
#include "app/core/env_settings.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QPointer>

#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kDashboardLog = u"dashboard";
// The team section's load-more rows, beside its pages (kind 0).
constexpr int kMoreRows = 1;

// Without a configured base URL the result is the bare path.
QString dashboardAddress(const QString &path)
{
    return EnvSettings::baseUrl().value_or(QString()) + path;
}

template <typename T>
T dashboardEnvelope(const QJsonObject &body)
{
    return readDashboardEnvelope<T>(body, &T::read);
}

QList<Task> dashboardRecentTasks(const QJsonObject &body)
{
    return TaskModel::fromJson(StoredRecord::fromAnswer(body)).results;
}

} // namespace

DashboardController::DashboardController()
{
    // The next user of this run starts from nothing.
    m_signOutHook = AuthController::addSignOutHook([self = QPointer<DashboardController>(this)] {
        // The hook may be called when the controller is already gone; the QPointer is null then
        // and nothing happens.
        if (self)
            self->forgetSession();
    });
}

DashboardController::~DashboardController()
{
    AuthController::removeSignOutHook(m_signOutHook);
}

DashboardController &DashboardController::findOrPut()
{
    return platform::Locator::instance().findOrPut<DashboardController>(
        [] { return std::make_unique<DashboardController>(); });
}

void DashboardController::onInit()
{
    // The task object is dropped at once. A QCoro task starts when called and runs on without its
    // handle, so the loading goes on.
    [[maybe_unused]] auto loading = fetchAllDashboardData();
}

void DashboardController::onClose() {}

void DashboardController::forgetSession()
{
    // Taking a new ticket makes the ones held by running fetches outdated, so their answers fail
    // isCurrent and cannot bring the previous user's data back after the fields are cleared below.
    for (NewestLoad &loads : m_loads) {
        // Answers still on their way are dropped.
        const NewestLoad::Ticket voiding = loads.begin();
        // This ticket stands for no request, so it is closed straight away.
        loads.finish(voiding);
    }
    stats.set(std::nullopt);
    pipeline.set(std::nullopt);
    sources.set(std::nullopt);
    recentTasks.clear();
    teamMembers.clear();
    totalTeamMembers.set(0);
    teamPage = 1;
    hasMoreTeam.set(true);
    dateFilter.set(DashboardDateFilter());
    for (LoadFailure *failure : {&statsFailure, &pipelineFailure, &sourcesFailure, &tasksFailure, &teamFailure})
        failure->set(std::nullopt);
    // The voiding tickets above were begun and finished without a flag, so flags raised by the
    // dropped requests are lowered here.
    for (platform::RxBool *flag : {&isStatsLoading, &isPipelineLoading, &isSourcesLoading, &isTasksLoading,
                                   &isTeamLoading, &isTeamLoadingMore})
        flag->set(false);
}

QString DashboardController::withFilter(const QString &address) const
{
    const auto params = dateFilter().queryParams();
    if (params.isEmpty())
        return address;
    platform::url::QueryBuilder query(platform::url::Encoding::Component);
    for (const auto &[key, value] : params)
        query.add(key, value);
    // An address with a query already, such as "/tasks/?ordering=...", goes on with '&'; a bare
    // one such as "/dashboard/stats/" gets '?'.
    return address + (address.contains(u'?') ? u'&' : u'?') + query.toString();
}

// There is no QPointer guard here or in getSection, so neither may use a member after its
// co_await. The callers check before they touch the controller again.
QCoro::Task<LoadResult<QJsonObject>> DashboardController::getObject(QString address, QString what)
{
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (response.isTransportError()) {
        platform::log::debug(kDashboardLog, what + response.transportError);
        co_return LoadResult<QJsonObject>::failedRequest(response);
    }
    // Only a 200 carries the section; any other status (a 201 too) fails.
    if (response.statusCode != 200)
        co_return LoadResult<QJsonObject>::failed(responseFailureReason(response));
    auto body = platform::json::parseObject(response.body);
    if (!body) {
        platform::log::debug(kDashboardLog, what + u"the answer is not a JSON object"_s);
        co_return LoadResult<QJsonObject>::failed(responseFailureReason(response, true));
    }
    co_return LoadResult<QJsonObject>::loaded(std::move(*body));
}

template <typename T>
QCoro::Task<LoadResult<T>> DashboardController::getSection(QString address, QString what, T (*read)(const QJsonObject &))
{
    const LoadResult<QJsonObject> body = co_await getObject(std::move(address), what);
    if (!body.ok())
        co_return LoadResult<T>::failed(body.failure());
    // The readers may throw on a body of the wrong shape; the exception ends here as a failed
    // result.
    try {
        co_return LoadResult<T>::loaded(read(body.value()));
    } catch (const std::exception &error) {
        platform::log::debug(kDashboardLog, what + QString::fromUtf8(error.what()));
    }
    // The response stayed inside getObject, so the reason is built from a default one, with the
    // same flag as for an unreadable body.
    co_return LoadResult<T>::failed(responseFailureReason(ApiResponse(), true));
}

// Starts the five fetches without awaiting them, so they overlap and one failing does not hold up
// the others. Awaiting this task therefore means the requests were started, not that their answers
// are in.
QCoro::Task<void> DashboardController::fetchAllDashboardData()
{
    [[maybe_unused]] auto a = fetchSources();
    [[maybe_unused]] auto b = fetchPipeline();
    [[maybe_unused]] auto c = fetchStats();
    [[maybe_unused]] auto d = fetchRecentTasks();
    [[maybe_unused]] auto e = fetchTeamPerformance();
    co_return;
}

// One section: its flag up, the newest request's outcome kept; an older
// answer changes nothing.
template <typename T>
QCoro::Task<void> DashboardController::fetchSection(int section, platform::RxBool &flag, QString path, QString what,
                                                    platform::Rx<std::optional<T>> &field, LoadFailure &failure)
{
    NewestLoad &loads = m_loads[section];
    const NewestLoad::Ticket ticket = loads.begin(flag);
    // Taken before the await, while the controller surely exists. The references loads, flag,
    // field and failure all point into it, so they may be used only after the check below.
    const QPointer<DashboardController> self(this);
    LoadResult<T> result = co_await getSection<T>(withFilter(dashboardAddress(path)), what, &dashboardEnvelope<T>);
    if (!self)
        co_return;
    // If a second fetch of the section began during the await, this ticket is no longer current
    // and the answer is discarded, whichever of the two arrives last.
    if (loads.isCurrent(ticket))
        keepLoaded(std::move(result), field, failure);
    // Runs for overtaken tickets too, and after the result is stored, so the field is already up
    // to date when the flag changes.
    loads.finish(ticket, flag);
}

QCoro::Task<void> DashboardController::fetchStats()
{
    co_await fetchSection(statsSection, isStatsLoading, u"/dashboard/stats/"_s, u"Error fetching dashboard stats: "_s, stats,
                          statsFailure);
}

QCoro::Task<void> DashboardController::fetchPipeline()
{
    co_await fetchSection(pipelineSection, isPipelineLoading, u"/dashboard-deal-pipeline/pipeline-funnel/"_s,
                          u"Error fetching pipeline: "_s, pipeline, pipelineFailure);
}

QCoro::Task<void> DashboardController::fetchSources()
{
    co_await fetchSection(sourcesSection, isSourcesLoading, u"/dashboard/contact-sources/"_s,
                          u"Error fetching sources: "_s, sources, sourcesFailure);
}

// Follows the same steps as fetchSection but on its own, because the answer is a task list read by
// dashboardRecentTasks and not a dashboard envelope. It asks for the three newest tasks.
QCoro::Task<void> DashboardController::fetchRecentTasks()
{
    NewestLoad &loads = m_loads[tasksSection];
    const NewestLoad::Ticket ticket = loads.begin(isTasksLoading);
    const QPointer<DashboardController> self(this);
    const QString address = withFilter(dashboardAddress(u"/tasks/?ordering=-created_on&page=1&page_size=3"_s));
    LoadResult<QList<Task>> result = co_await getSection<QList<Task>>(address, u"Error fetching recent tasks: "_s,
                                                                      &dashboardRecentTasks);
    if (!self)
        co_return;
    if (loads.isCurrent(ticket))
        keepLoaded(std::move(result), recentTasks, tasksFailure);
    loads.finish(ticket, isTasksLoading);
}

QCoro::Task<void> DashboardController::fetchTeamPerformance(bool loadMore)
{
    NewestLoad &loads = m_loads[teamSection];
    // Checked before begin: a refused load-more must not take a ticket, or it would outdate the
    // request already running.
    if (loadMore && (isTeamLoading() || isTeamLoadingMore() || !hasMoreTeam()))
        co_return;
    // A first page overtakes a page or a load-more on its way.
    const NewestLoad::Ticket ticket = loadMore ? loads.begin(isTeamLoadingMore, kMoreRows) : loads.begin(isTeamLoading);
    // A first page empties the list before the request goes out, while a load-more leaves the rows
    // in place to append to.
    if (!loadMore) {
        teamPage = 1;
        hasMoreTeam.set(true);
        teamMembers.clear();
    }
    const QString address = withFilter(dashboardAddress(
        u"/dashboard/team-performance/?page=%1&page_size=%2"_s.arg(QString::number(teamPage),
                                                                   QString::number(kTeamPageSize))));
    const QPointer<DashboardController> self(this);
    const LoadResult<TeamPerformanceData> result = co_await getSection<TeamPerformanceData>(
        address, u"Error fetching team performance: "_s, &dashboardEnvelope<TeamPerformanceData>);
    if (!self)
        co_return;
    if (loads.isCurrent(ticket)) {
        // Set on success as well as failure. After a failed load-more the rows and teamPage stay
        // as they were, so the next attempt asks for the same page.
        teamFailure.set(failureOf(result));
        if (result.ok()) {
            const TeamPerformanceData &data = result.value();
            if (loadMore) {
                teamMembers.addAll(data.teamPerformance);
            } else {
                teamMembers.assignAll(data.teamPerformance);
                totalTeamMembers.set(int(data.totalTeamMembers));
            }
            // A full page is taken to mean that more may follow. When the last page happens to be
            // full, one further load-more returns no rows and turns this off.
            hasMoreTeam.set(data.teamPerformance.size() == kTeamPageSize);
            if (hasMoreTeam())
                ++teamPage;
        }
    }
    loads.finish(ticket, loadMore ? isTeamLoadingMore : isTeamLoading);
}

// Shows one chosen page in place of the current rows, which stay until the answer arrives. It
// shares the team section's tickets with fetchTeamPerformance, so the later of the two calls wins.
QCoro::Task<void> DashboardController::fetchTeamPerformancePage(int page, int pageSize)
{
    NewestLoad &loads = m_loads[teamSection];
    const NewestLoad::Ticket ticket = loads.begin(isTeamLoading);
    const QString address = withFilter(
        dashboardAddress(u"/dashboard/team-performance/?page=%1&page_size=%2"_s
            .arg(QString::number(page), QString::number(pageSize))));
    const QPointer<DashboardController> self(this);
    const LoadResult<TeamPerformanceData> result = co_await getSection<TeamPerformanceData>(
        address, u"Error fetching team performance page: "_s, &dashboardEnvelope<TeamPerformanceData>);
    if (!self)
        co_return;
    if (!loads.isCurrent(ticket)) {
        loads.finish(ticket, isTeamLoading);
        co_return;
    }
    teamFailure.set(failureOf(result));
    if (result.ok()) {
        const TeamPerformanceData &data = result.value();
        teamMembers.assignAll(data.teamPerformance);
        totalTeamMembers.set(int(data.totalTeamMembers));
        teamPage = page;
        // Compared with the size asked for in this call, not with kTeamPageSize.
        hasMoreTeam.set(data.teamPerformance.size() == pageSize);
    } else {
        // The rows of another page or period are not this page's.
        teamMembers.clear();
    }
    loads.finish(ticket, isTeamLoading);
}

QCoro::Task<void> DashboardController::refreshDashboard()
{
    // Only the team rows are emptied; the other sections keep their old values until new answers
    // replace them.
    teamPage = 1;
    teamMembers.clear();
    hasMoreTeam.set(true);
    co_await fetchAllDashboardData();
}

QCoro::Task<void> DashboardController::applyDateFilter(DashboardDateFilter filter)
{
    // The filter must be stored before the refresh, because withFilter reads it as each address is
    // built.
    dateFilter.set(std::move(filter));
    co_await refreshDashboard();
}

QCoro::Task<void> DashboardController::clearDateFilter()
{
    // With no filter active nothing is requested again.
    if (dateFilter().isActive())
        co_await applyDateFilter(DashboardDateFilter());
}

// 999 stays "999", 1000 becomes "1.0K" and 2340000 becomes "2.3M". Negative numbers are below both
// limits and are written in full.
QString DashboardController::formatNumber(qint64 n)
{
    if (n >= 1000000)
        return QString::number(double(n) / 1e6, 'f', 1) + u'M';
    if (n >= 1000)
        return QString::number(double(n) / 1e3, 'f', 1) + u'K';
    return QString::number(n);
}

// The largest unit is tested first, so 2.5e9 gives "$2.5B" and not millions. Amounts under a
// thousand lose their decimals: 42.4 gives "$42".
QString DashboardController::formatCurrency(double x)
{
    if (x >= 1e9)
        return u"$"_s + QString::number(x / 1e9, 'f', 1) + u'B';
    if (x >= 1e6)
        return u"$"_s + QString::number(x / 1e6, 'f', 1) + u'M';
    if (x >= 1e3)
        return u"$"_s + QString::number(x / 1e3, 'f', 1) + u'K';
    return u"$"_s + QString::number(x, 'f', 0);
}
