/*
 * Loads dashboard totals and a paged, searchable leaderboard for one shared date range. Each
 * change of range, search, sort or page first writes its field and then starts a fetch, which
 * reads its parameters from those fields. A range change reloads both parts, while search, sort
 * and page reload the leaderboard alone. Each part has its own NewestLoad, so an outdated reply is
 * judged only against newer loads of the same part.
 */
#include "app/dashboard/analytics/dashboard_analytics_controller.h"

#include "platform/clock/clock.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString analyticsDate(const QDate &date) { return date.toString(u"yyyy-MM-dd"_s); }

} // namespace

const std::array<DashboardAnalyticsController::SortKey, 7> &DashboardAnalyticsController::sortKeys()
{
    static const std::array<SortKey, 7> keys{{
        {u"total_activity", u"Total Activity"},
        {u"emails_sent", u"Total Emails Sent"},
        {u"contacts_created", u"Contacts Created"},
        {u"whatsapp_sent", u"WhatsApp Sent"},
        {u"lead_stage_changes", u"Lead Stage Changes"},
        {u"meetings_created", u"Meetings Created"},
        {u"forms_created", u"Forms Created"},
    }};
    return keys;
}

void DashboardAnalyticsController::onInit()
{
    // QCoro starts the task at once, and it runs on after the unawaited handle is dropped.
    [[maybe_unused]] auto loading = fetchAll();
}

// No value means the range has no lower bound, as for `all` or a custom preset without a start.
std::optional<QString> DashboardAnalyticsController::startDate() const
{
    const QDateTime now = platform::Clock::currentDateTime();
    const QDate today = now.date();
    switch (preset()) {
    case DaDatePreset::day:
        return analyticsDate(today);
    case DaDatePreset::week:
        // Goes back seven full days from now, so on 15 March the range starts on 8 March; month
        // and year start on their first calendar day instead.
        return analyticsDate(now.addSecs(-7 * 24 * 3600).date());
    case DaDatePreset::month:
        return analyticsDate(QDate(today.year(), today.month(), 1));
    case DaDatePreset::year:
        return analyticsDate(QDate(today.year(), 1, 1));
    case DaDatePreset::all:
        return std::nullopt;
    case DaDatePreset::custom:
        if (customStart())
            return analyticsDate(*customStart());
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> DashboardAnalyticsController::endDate() const
{
    switch (preset()) {
    case DaDatePreset::all:
        return std::nullopt;
    case DaDatePreset::custom:
        if (customEnd())
            return analyticsDate(*customEnd());
        return std::nullopt;
    default:
        return analyticsDate(platform::Clock::currentDateTime().date());
    }
}

QCoro::Task<void> DashboardAnalyticsController::fetchAll()
{
    // Both requests are started before either is awaited, so they run side by side and the slower
    // one sets the total wait.
    auto totals = fetchAnalytics();
    auto board = fetchLeaderboard();
    co_await totals;
    co_await board;
}

QCoro::Task<void> DashboardAnalyticsController::fetchAnalytics()
{
    const NewestLoad::Ticket ticket = m_analyticsLoads.begin(isLoading);
    const QPointer<DashboardAnalyticsController> self(this);
    auto request = service.fetchAnalytics(startDate(), endDate());
    auto result = co_await request;
    // The controller may be destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    // If `day` and then `week` are chosen quickly, a late `day` reply holds an old ticket and is
    // dropped. A failed current load empties the totals rather than leaving those of another range
    // on show.
    if (m_analyticsLoads.isCurrent(ticket)) {
        analyticsFailure.set(failureOf(result));
        analytics.set(result.ok() ? std::optional<DashboardAnalyticsModel>(result.take()) : std::nullopt);
    }
    m_analyticsLoads.finish(ticket, isLoading);
}

QCoro::Task<void> DashboardAnalyticsController::fetchLeaderboard(bool resetPage)
{
    // The page must be reset before the request reads it. A new search or sort passes true;
    // fetchAll() relies on the default argument.
    if (resetPage)
        leaderboardPage.set(1);
    const NewestLoad::Ticket ticket = m_leaderboardLoads.begin(isLeaderboardLoading);
    const QPointer<DashboardAnalyticsController> self(this);
    auto request = service.fetchEntityAnalytics(startDate(), endDate(), leaderboardPage(), pageSize, search(), sortBy());
    auto result = co_await request;
    if (!self)
        co_return;
    if (m_leaderboardLoads.isCurrent(ticket)) {
        leaderboardFailure.set(failureOf(result));
        if (result.ok()) {
            leaderboard.assignAll(result.value().businesses.results);
            leaderboardCount.set(result.value().businesses.count);
            leaderboardTotalPages.set(result.value().businesses.totalPages);
        } else {
            // The count and pages stay, so the page controls still lead on.
            leaderboard.clear();
        }
    }
    // Outdated loads finish their ticket too, so every begin() is matched while the controller
    // lives.
    m_leaderboardLoads.finish(ticket, isLeaderboardLoading);
}

void DashboardAnalyticsController::applyPreset(DaDatePreset chosen)
{
    preset.set(chosen);
    [[maybe_unused]] auto loading = fetchAll();
}

QCoro::Task<void> DashboardAnalyticsController::applyCustomRange(QDate start, QDate end)
{
    customStart.set(start);
    customEnd.set(end);
    // Both dates are set before the preset, so anything reacting to `custom` already finds the new
    // range.
    preset.set(DaDatePreset::custom);
    co_await fetchAll();
}

QCoro::Task<void> DashboardAnalyticsController::setSearch(QString text)
{
    search.set(text);
    co_await fetchLeaderboard(true);
}

QCoro::Task<void> DashboardAnalyticsController::setSortBy(QString key)
{
    const auto &keys = sortKeys();
    // An unknown key changes nothing and sends no request, so `sortBy` only takes keys from the
    // table here.
    const bool known = std::any_of(keys.begin(), keys.end(), [&](const SortKey &k) { return key == k.key; });
    if (!known)
        co_return;
    sortBy.set(key);
    co_await fetchLeaderboard(true);
}

QCoro::Task<void> DashboardAnalyticsController::goToLeaderboardPage(int page)
{
    // Pages count from 1, so 0 or -3 becomes 1.
    leaderboardPage.set(std::max(page, 1));
    co_await fetchLeaderboard();
}
