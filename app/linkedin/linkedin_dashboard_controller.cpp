/*
 * Loads LinkedIn statistics for the chosen agent and date range, and runs the pause, chat, details
 * and delete actions on hot leads. A filter change stores the choice first and then calls
 * fetchStats with buildFilters, and the answer ends up in either stats or statsFailure. Pausing or
 * deleting a lead edits the hot-lead list inside stats instead of fetching it again. A wait may
 * outlast the controller, so the coroutines hold a QPointer and check it after co_await before
 * they touch members. Fetches started from plain methods are not awaited: a QCoro task starts at
 * once and runs on without its Task object.
 */
#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/linkedin_leads_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/clock.h"
#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"
#include "platform/url/query.h"

#include <QJsonDocument>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace linkedin_hub_detail {
// A variable that holds a function pointer, not a function, so it can be assigned below.
extern LinkedinMainController *(*findDashboard)();
}

namespace {

constexpr QStringView kLog = u"LinkedinDashboard => ";

// Lets the hub finder of the lead controllers use a dashboard that is
// registered on its own (the small-screen dashboard after the wizard).
const bool kFinderInstalled = [] {
    // The lambda must stay without captures, or it no longer converts to a plain function pointer.
    // The lookup happens at call time, so a dashboard registered later is still found.
    linkedin_hub_detail::findDashboard = []() -> LinkedinMainController * {
        return platform::Locator::instance().tryFind<LinkedinDashboardController>();
    };
    // The value has no meaning; the constant exists so that its initialiser runs.
    return true;
}();

} // namespace

LinkedinDashboardController::LinkedinDashboardController(QObject *parent) : LinkedinMainController(parent)
{
    (void)kFinderInstalled;
    // Ends like a dismissed menu, so onHotLeadMore does nothing until a screen assigns its own.
    showLeadMenu = []() -> QCoro::Task<std::optional<LeadMenuChoice>> { co_return std::nullopt; };
    openLeadDetails = [](const LinkedinLeadModel &lead) {
        if (auto *router = platform::Router::instance())
            router->toNamed(u"/linkedin-lead-detail"_s, {{u"lead"_s, QVariant::fromValue(lead)}});
    };
    openLeadChat = [](const LinkedinLeadModel &lead) {
        if (auto *router = platform::Router::instance())
            router->toNamed(u"/linkedin-lead-chat"_s, {{u"lead"_s, QVariant::fromValue(lead)}});
    };
}

LinkedinDashboardController::~LinkedinDashboardController() = default;

// onDateRangeSelected compares these labels literally, so a renamed label must change there too.
// "All Time" has no branch there and works by leaving both dates empty.
const QStringList &LinkedinDashboardController::dateRangeOptions()
{
    static const QStringList options{u"All Time"_s,  u"Today"_s,     u"Yesterday"_s,   u"Last Week"_s,
                                     u"Last Month"_s, u"Last Year"_s, u"Custom Range"_s};
    return options;
}

void LinkedinDashboardController::onInit()
{
    LinkedinMainController::onInit();
    // An empty agent stands for all agents: buildFilters then adds no agent entry.
    selectedAgent.set({});
    [[maybe_unused]] auto loading = fetchStats();
}

QCoro::Task<void> LinkedinDashboardController::fetchAgents()
{
    QPointer<LinkedinDashboardController> alive(this);
    // The figures on show (or on their way) are of the agent chosen now.
    const bool agentChosen = static_cast<bool>(selectedAgent());
    auto loading = fetchAgentsBase();
    co_await loading;
    if (!alive)
        co_return;
    // Cleared before buildFilters runs below, so the reload carries no agent but keeps the chosen
    // date range.
    selectedAgent.set({});
    // The selector now reads all agents: figures of the agent chosen before
    // are not left under it.
    if (agentChosen)
        [[maybe_unused]] auto reloading = fetchStats(buildFilters());
}

LinkedinDashboardController::Filters LinkedinDashboardController::buildFilters() const
{
    Filters filters;
    // Id 0 counts as no agent, like an empty selection.
    if (selectedAgent() && selectedAgent()->id != 0)
        filters.append({u"agent"_s, QString::number(selectedAgent()->id)});
    // The dates go out as a pair or not at all.
    if (dateFrom() && dateTo()) {
        // The time of day is dropped after the change to local time, so the filter names whole
        // days: from the 8th at 14:30 to the 15th at 14:30 is sent as the 8th and the 15th.
        filters.append({u"date_from"_s, dateFrom()->toLocalTime().date().toString(u"yyyy-MM-dd"_s)});
        filters.append({u"date_to"_s, dateTo()->toLocalTime().date().toString(u"yyyy-MM-dd"_s)});
    }
    return filters;
}

QCoro::Task<void> LinkedinDashboardController::fetchStats(Filters filters)
{
    if (isClosed())
        co_return;
    QPointer<LinkedinDashboardController> alive(this);
    // Taken before the request goes out, so a later call makes this ticket stale and the check
    // after the wait drops this answer.
    const NewestLoad::Ticket load = m_statsLoads.begin(statsLoading);
    errorText.set(QString());
    QString address = ApiPath::getLinkedinStat();
    if (!filters.isEmpty()) {
        platform::url::QueryBuilder query(platform::url::Encoding::Percent);
        for (const auto &[key, value] : filters)
            query.add(key, value);
        address += u'?' + query.toString();
    }
    auto request = ApiService().getRequest(address, true);
    const ApiResponse response = co_await request;
    // A stale load leaves without calling finish, because statsLoading then belongs to the newer
    // one.
    if (!alive || isClosed() || !m_statsLoads.isCurrent(load))
        co_return;
    if (response.statusCode == 200) {
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(response.body, &parseError);
        try {
            // Tested ahead of the parse error and the object check, as a bare null would otherwise
            // be reported as malformed by one of them.
            if (response.body.trimmed() == "null") {
                errorText.set(u"Empty response from server"_s);
                statsFailure.set(u"Empty response from server"_s);
            } else if (parseError.error != QJsonParseError::NoError) {
                // Thrown so that a malformed body takes the same path as an exception from
                // LinkedinStatsModel::fromJson.
                throw LinkedinStatsReadError("the answer is not JSON");
            } else if (!doc.isObject()) {
                throw LinkedinStatsReadError("the answer is not an object");
            } else {
                statsFailure.set(std::nullopt);
                // If fromJson throws, stats is not set and the catch block puts a failure back
                // into statsFailure.
                stats.set(LinkedinStatsModel::fromJson(doc.object()));
            }
        } catch (const std::exception &error) {
            errorText.set(u"Something went wrong"_s);
            statsFailure.set(responseFailureReason(response, true));
            platform::log::debug(kLog, u"Error: "_s + QString::fromUtf8(error.what()));
        }
    } else if (response.isTransportError()) {
        errorText.set(u"Something went wrong"_s);
        statsFailure.set(responseFailureReason(response));
        platform::log::debug(kLog, u"Error: "_s + response.transportError);
    } else {
        errorText.set(u"Failed to load data ("_s + QString::number(response.statusCode) + u')');
        statsFailure.set(responseFailureReason(response));
    }
    // Shared end of the failure branches: each has set statsFailure, so older figures are cleared
    // here in one place.
    if (statsFailure())
        stats.set(std::nullopt);
    // Comes last, so the figures or the failure are in place before the load counts as finished.
    m_statsLoads.finish(load, statsLoading);
}

void LinkedinDashboardController::onDateRangeSelected(const QString &label, std::optional<QDateTime> customFrom,
                                                      std::optional<QDateTime> customTo)
{
    selectedDateRange.set(label);
    // Read once, so both ends of a range come from the same moment.
    const QDateTime now = platform::Clock::currentDateTime().toLocalTime();
    std::optional<QDateTime> from, to;
    // Without both custom dates no branch matches; both ends stay empty and the figures cover all
    // time.
    if (label == u"Custom Range" && customFrom && customTo) {
        from = customFrom;
        to = customTo;
    } else if (label == u"Today") {
        from = QDateTime(now.date(), QTime(0, 0));
        to = QDateTime(now.date(), QTime(23, 59, 59));
    } else if (label == u"Yesterday") {
        const QDate day = now.addSecs(-86400).date();
        from = QDateTime(day, QTime(0, 0));
        to = QDateTime(day, QTime(23, 59, 59));
    } else if (label == u"Last Week") {
        // A rolling span, not a calendar week: chosen on the 15th, it starts on the 8th. Month and
        // year work alike, with 30 and 365 days.
        from = now.addSecs(-7 * 86400);
        to = now;
    } else if (label == u"Last Month") {
        from = now.addSecs(-30 * 86400);
        to = now;
    } else if (label == u"Last Year") {
        from = now.addSecs(-365 * 86400);
        to = now;
    }
    // Both dates must be set before buildFilters reads them.
    dateFrom.set(from);
    dateTo.set(to);
    [[maybe_unused]] auto loading = fetchStats(buildFilters());
}

void LinkedinDashboardController::onAgentChanged(const LinkedinAgent &agent)
{
    // An agent with id 0 is stored as empty, so fetchAgents does not take it for a chosen agent.
    selectedAgent.set(agent && agent->id != 0 ? agent : LinkedinAgent());
    [[maybe_unused]] auto loading = fetchStats(buildFilters());
}

void LinkedinDashboardController::goToLeads()
{
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/linkedin-leads"_s);
}

// Swaps in the new state of a lead by id. The edit is made on a copy and goes back through set,
// which is how the observable value changes. Without statistics, or when the lead is not listed,
// nothing is set.
void LinkedinDashboardController::replaceHotLead(const LinkedinLeadModel &lead)
{
    if (!stats())
        return;
    LinkedinStatsModel updated = *stats();
    for (LinkedinLeadModel &entry : updated.hotLeads) {
        if (entry.id == lead.id) {
            entry = lead;
            stats.set(updated);
            return;
        }
    }
}

QCoro::Task<void> LinkedinDashboardController::onHotLeadPause(LinkedinLeadModel lead)
{
    if (isClosed())
        co_return;
    QPointer<LinkedinDashboardController> alive(this);
    // Asks for the opposite of the state in the given lead. The list changes only once an updated
    // lead comes back, so a failed request leaves the entry as it was.
    auto sending = sendLeadPause(lead.id, !lead.agentPaused);
    const std::optional<LinkedinLeadModel> updated = co_await sending;
    if (alive && !isClosed() && updated)
        replaceHotLead(*updated);
}

QCoro::Task<void> LinkedinDashboardController::onHotLeadMore(LinkedinLeadModel lead)
{
    QPointer<LinkedinDashboardController> alive(this);
    auto choosing = showLeadMenu();
    const std::optional<LeadMenuChoice> choice = co_await choosing;
    if (!alive || isClosed() || !choice)
        co_return;
    if (*choice == LeadMenuChoice::viewDetails) {
        onHotLeadDetails(lead);
    } else {
        auto deleting = onHotLeadDelete(lead);
        // Awaited, so this task ends only when the deletion has ended too.
        co_await deleting;
    }
}

void LinkedinDashboardController::onHotLeadChat(const LinkedinLeadModel &lead)
{
    // A screen may have assigned an empty function, and calling one would throw.
    if (openLeadChat)
        openLeadChat(lead);
}

void LinkedinDashboardController::onHotLeadDetails(const LinkedinLeadModel &lead)
{
    if (openLeadDetails)
        openLeadDetails(lead);
}

QCoro::Task<void> LinkedinDashboardController::onHotLeadDelete(LinkedinLeadModel lead)
{
    if (isClosed())
        co_return;
    QPointer<LinkedinDashboardController> alive(this);
    const QString who = lead.fullName ? u'"' + *lead.fullName + u'"' : u"this lead"_s;
    auto asking = confirm({u"Delete Lead"_s, u"Remove "_s + who + u"? This cannot be undone."_s, u"Delete"_s});
    const bool yes = co_await asking;
    if (!alive || isClosed() || !yes)
        co_return;
    customSnackBar(u"Deleting lead..."_s, ToastType::warning);
    auto request = ApiService().deleteRequest(linkedinLeadAddress(lead.id));
    const ApiResponse response = co_await request;
    if (!alive || isClosed())
        co_return;
    if (response.statusCode == 204 || response.statusCode == 200) {
        // Read again after the wait, since a reload may have replaced or cleared the statistics
        // while the request was out.
        if (stats()) {
            LinkedinStatsModel updated = *stats();
            updated.hotLeads.removeIf([&](const LinkedinLeadModel &entry) { return entry.id == lead.id; });
            stats.set(updated);
        }
        customSnackBar(u"Lead deleted successfully"_s, ToastType::success);
    } else {
        customSnackBar(u"Failed to delete lead"_s, ToastType::failed);
    }
}

LinkedinDashboardController &LinkedinDashboardController::findOrRegisterForDesktop()
{
    auto &locator = platform::Locator::instance();
    auto &dashboard =
        locator.findOrPut<LinkedinDashboardController>([] { return std::make_unique<LinkedinDashboardController>(); });
    // Registers the same object under the base type, so hub lookups share its agent list. A hub
    // that is already registered stays in place.
    if (!locator.isRegistered<LinkedinMainController>())
        locator.putAlias<LinkedinMainController>(&dashboard);
    return dashboard;
}
