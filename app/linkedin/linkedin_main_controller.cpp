/*
 * Keeps the list of LinkedIn agents, loads and changes them through the backend, and opens the
 * hub's pages. Agents are shared, immutable records, so a change puts a new record in place of the
 * old one, and the list, the selected agent and the detail may hold the same record. The network
 * methods share a pattern: stop if closed, send, and after the wait check that the controller
 * still exists and is open before touching it. The two loads also carry a ticket, which lets a
 * newer load void an older answer.
 */
#include "app/linkedin/linkedin_main_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/load_result.h"
#include "app/linkedin/linkedin_dialogs.h"
#include "platform/json/json_key_order.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kLog = u"LinkedIn => ";

// A failed parse returns null as well, so callers have to look at ok before they use the value.
QJsonValue decode(const QByteArray &body, bool *ok)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    *ok = error.error == QJsonParseError::NoError;
    if (!*ok)
        return {};
    if (doc.isArray())
        return doc.array();
    if (doc.isObject())
        return doc.object();
    return QJsonValue(QJsonValue::Null);
}

// The decoded body of a record answer; an answer that is not JSON is an error.
QJsonValue decodeRecord(const QByteArray &body)
{
    bool ok = false;
    const QJsonValue decoded = decode(body, &ok);
    if (!ok)
        throw LinkedinRecordError("the body is not JSON");
    return decoded;
}

bool routerOpen(const QString &route)
{
    auto *router = platform::Router::instance();
    return router && router->toNamed(route);
}

} // namespace

LinkedinMainController::LinkedinMainController(QObject *parent) : platform::Controller(parent)
{
    confirm = [](LinkedinConfirmRequest request) { return linkedinConfirm(DesktopToasts::mainWindow(), request); };
    showConnectPage = [](QString authUrl) { return presentLinkedinConnectPage(DesktopToasts::mainWindow(), authUrl); };
}

LinkedinMainController::~LinkedinMainController() = default;

const QList<LinkedinMainController::Card> &LinkedinMainController::cards()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. onCardTap opens cards by their index here, so reordering them changes what a position
    // opens: 0 is the dashboard, 1 the leads.
    static const QList<Card> list{
        {u"Dashboard"_s, u"Track performance and activity overview"_s, u"assets/svg/dashboard.svg"_s,
         u"/linkedin-dashboard"_s},
        {u"Leads"_s, u"Manage and track your outreach"_s, u"assets/svg/multi_person.svg"_s, u"/linkedin-leads"_s},
        {u"Add Leads"_s, u"Import or create new leads"_s, u"assets/svg/sort_user_icon.svg"_s, u"/linkedin-add-lead"_s},
        {u"Grow Your Page"_s, u"Automate profile engagement"_s, u"assets/svg/graph.svg"_s, u"/grow-your-page"_s},
        {u"Auto Post"_s, u"Schedule and manage content"_s, u"assets/svg/calender.svg"_s, u"/auto-post"_s},
    };
    return list;
}

void LinkedinMainController::onInit()
{
    // Agents already present are kept without a new request. The task handle can be dropped
    // because a QCoro task starts at once and runs on without it.
    if (agents.isEmpty())
        [[maybe_unused]] auto loading = fetchAgents();
}

void LinkedinMainController::onClose()
{
    // Running requests are not cancelled here; their methods see the flag when the answer comes
    // and end without changing state or showing a toast.
    m_closed = true;
}

int LinkedinMainController::activeAgents() const
{
    return int(std::count_if(agents.begin(), agents.end(), [](const LinkedinAgent &a) { return a->isActive; }));
}

int LinkedinMainController::pausedAgents() const
{
    return totalAgents() - activeAgents();
}

int LinkedinMainController::connectedAgents() const
{
    return int(std::count_if(agents.begin(), agents.end(),
                             [](const LinkedinAgent &a) { return !a->unipileAccountId.isEmpty(); }));
}

// An agent has to pass both the status filter and the search. A filter text other than the three
// tested here lets every agent through, and the search matches any part of the name, user name or
// company without regard to case: "ann" finds "Joanna".
QList<LinkedinAgent> LinkedinMainController::filteredAgents() const
{
    QList<LinkedinAgent> out;
    const QString filter = statusFilter();
    const QString query = searchText().toLower();
    for (const LinkedinAgent &agent : agents) {
        if (filter == u"Active" && !agent->isActive)
            continue;
        if (filter == u"Paused" && agent->isActive)
            continue;
        if (filter == u"Connected" && agent->unipileAccountId.isEmpty())
            continue;
        if (!query.isEmpty() && !agent->agentName.toLower().contains(query)
            && !agent->linkedinUsername.toLower().contains(query) && !agent->companyName.toLower().contains(query))
            continue;
        out.append(agent);
    }
    return out;
}

LinkedinAgent LinkedinMainController::getAgentById(qint64 id) const
{
    for (const LinkedinAgent &agent : agents) {
        if (agent->id == id)
            return agent;
    }
    return {};
}

QCoro::Task<void> LinkedinMainController::fetchAgents()
{
    auto loading = fetchAgentsBase();
    co_await loading;
}

QCoro::Task<void> LinkedinMainController::fetchAgentsBase()
{
    if (m_closed)
        co_return;
    QPointer<LinkedinMainController> alive(this);
    const NewestLoad::Ticket load = m_agentLoads.begin(isLoading);
    auto request = ApiService().getRequest(ApiPath::getLinkedinAgents(), true);
    const ApiResponse response = co_await request;
    // The pointer is tested first because reading m_closed of a destroyed controller would be
    // undefined. A load that is no longer current leaves everything, the loading flag included, to
    // the newer one.
    if (!alive || m_closed || !m_agentLoads.isCurrent(load))
        co_return;
    QString failure;
    if (response.statusCode != 200)
        failure = responseFailureReason(response);
    if (response.statusCode == 200) {
        try {
            const QJsonValue decoded = decodeRecord(response.body);
            if (!decoded.isNull()) {
                QJsonArray list;
                // The order the answer wrote each agent's lead counts in.
                const JsonKeyOrder written = readJsonKeyOrder(response.body).value_or(JsonKeyOrder());
                // QJsonObject sorts its keys, so the written order is read from the raw bytes.
                // rows has to point at the same array as list, since index i below is used in
                // both.
                const JsonKeyOrder rows = decoded.isArray() ? written : written.member(u"results"_s);
                if (decoded.isArray()) {
                    list = decoded.toArray();
                } else {
                    // An object without results, or with null there, counts as an empty list and
                    // clears the agents; results of another type, such as a string, is an error
                    // that keeps the old ones.
                    const QJsonValue results = decoded.toObject().value(u"results");
                    if (results.isArray())
                        list = results.toArray();
                    else if (!results.isNull() && !results.isUndefined())
                        throw LinkedinRecordError("results: expected a list");
                }
                // Records are collected here first, so one bad entry throws before the list on
                // show is touched: three good agents and a broken fourth change nothing.
                QList<LinkedinAgent> read;
                read.reserve(list.size());
                for (qsizetype i = 0; i < list.size(); ++i) {
                    if (!list.at(i).isObject())
                        throw LinkedinRecordError("an agent is not an object");
                    LinkedinAccountModel agent =
                        LinkedinAccountModel::fromJson(StoredRecord::fromAnswer(list.at(i).toObject()));
                    agent.leadCountsOrder = rows.item(i).member(u"lead_counts"_s).keys;
                    read.append(std::make_shared<const LinkedinAccountModel>(std::move(agent)));
                }
                agents.assignAll(read);
                // The selection moves to the first agent on each load that brings any, even if
                // another one was selected before.
                if (!read.isEmpty())
                    selectedAgent.set(read.first());
            }
        } catch (const std::exception &error) {
            platform::log::debug(kLog, u"Error fetching agents: "_s + QString::fromUtf8(error.what()));
            failure = responseFailureReason(response, true);
        }
    }
    // Empty after a good load, which clears an earlier reason. It is set before the load is
    // finished, so the outcome is in place by then.
    agentsFailure.set(failure);
    m_agentLoads.finish(load, isLoading);
}

QCoro::Task<void> LinkedinMainController::fetchAgentById(qint64 id)
{
    if (m_closed)
        co_return;
    QPointer<LinkedinMainController> alive(this);
    // Detail loads have tickets of their own, so a list reload does not void a detail request, nor
    // the other way round.
    const NewestLoad::Ticket load = m_detailLoads.begin(isDetailLoading);
    auto request = ApiService().getRequest(ApiPath::getLinkedinAgentDetail(id), true);
    const ApiResponse response = co_await request;
    if (!alive || m_closed || !m_detailLoads.isCurrent(load))
        co_return;
    // Only an answer that says so (404, or an empty body) means the agent is
    // gone; a reload that could not be made or read keeps the copy shown.
    std::optional<LinkedinAgent> detail;
    if (response.statusCode == 200) {
        try {
            const QJsonValue decoded = decodeRecord(response.body);
            if (decoded.isObject())
                detail = LinkedinAccountModel::shared(StoredRecord::fromAnswer(decoded.toObject()));
            else if (decoded.isNull())
                detail = LinkedinAgent();
            else
                throw LinkedinRecordError("the agent is not an object");
        } catch (const std::exception &error) {
            platform::log::debug(kLog, u"Error fetching agent by id: "_s + QString::fromUtf8(error.what()));
        }
    } else if (response.statusCode == 404) {
        detail = LinkedinAgent();
    } else {
        platform::log::debug(kLog, u"Error fetching agent by id: "_s + responseFailureReason(response));
    }
    // Three outcomes: no value keeps the record shown (after a 500, say), a null record clears it
    // (404), and a record that was read replaces it.
    if (detail)
        agentDetail.set(*detail);
    m_detailLoads.finish(load, isDetailLoading);
}

// The first entry with the id is swapped in place, which keeps the list order. A detail with the
// same id is updated too, so both show the same record.
void LinkedinMainController::replaceAgent(qint64 id, const LinkedinAgent &with)
{
    QList<LinkedinAgent> list = agents.values();
    for (LinkedinAgent &entry : list) {
        if (entry->id == id) {
            entry = with;
            break;
        }
    }
    agents.assignAll(list);
    if (agentDetail() && agentDetail()->id == id)
        agentDetail.set(with);
}

// The switch flips on screen before the server is asked, and flips back if the request fails. For
// an agent missing from the list nothing changes and no request is sent.
QCoro::Task<void> LinkedinMainController::toggleAgentActive(LinkedinAgent agent, bool active)
{
    if (!agent || m_closed || !getAgentById(agent->id))
        co_return;
    QPointer<LinkedinMainController> alive(this);
    LinkedinAccountModel::Changes changes;
    changes.isActive = active;
    // This very pointer, not the id, is what the failure path looks for, so a record with the same
    // id from a reload does not count as this change.
    const auto copy = std::make_shared<const LinkedinAccountModel>(agent->copyWith(changes));
    replaceAgent(agent->id, copy);
    platform::OrderedJsonObject body{{u"is_active", active}};
    auto request = ApiService().patchAction(body, ApiPath::getLinkedinAgentDetail(agent->id));
    const ApiResponse response = co_await request;
    if (!alive || m_closed)
        co_return;
    if (response.statusCode == 200 || response.statusCode == 204)
        co_return;
    // Put the old record back only where the optimistic copy still stands: a
    // reload that ended meanwhile holds newer records.
    QList<LinkedinAgent> list = agents.values();
    bool restored = false;
    for (LinkedinAgent &entry : list) {
        if (entry == copy) {
            entry = agent;
            restored = true;
        }
    }
    if (restored)
        agents.assignAll(list);
    if (agentDetail() == copy)
        agentDetail.set(agent);
    if (response.isTransportError())
        customSnackBar(u"Error: "_s + response.transportError, ToastType::failed);
    else
        customSnackBar(u"Failed to update account status."_s, ToastType::failed);
}

void LinkedinMainController::forgetAgent(LinkedinAgent agent)
{
    agents.removeIf([&](const LinkedinAgent &entry) { return entry == agent; });
    // Matched by id, since fetchAgentById builds its own record and the detail can hold another
    // copy of the same agent.
    if (selectedAgent() && selectedAgent()->id == agent->id)
        selectedAgent.set({});
    if (agentDetail() && agentDetail()->id == agent->id)
        agentDetail.set({});
}

QCoro::Task<void> LinkedinMainController::deleteAccount(LinkedinAgent agent)
{
    if (!agent || m_closed)
        co_return;
    QPointer<LinkedinMainController> alive(this);
    auto asking = confirm({u"Remove Account"_s,
                           u"Remove \""_s + agent->agentName + u"\" from your connected LinkedIn accounts?"_s,
                           u"Remove"_s});
    const bool yes = co_await asking;
    if (!alive || m_closed || !yes)
        co_return;
    isRemoving.set(true);
    auto request = ApiService().deleteRequest(ApiPath::getLinkedinAgentDetail(agent->id));
    const ApiResponse response = co_await request;
    if (!alive || m_closed)
        co_return;
    // Unlike the pause switch, the account stays listed until the server confirms, so a failed
    // delete has nothing to put back.
    if (response.statusCode == 204 || response.statusCode == 200) {
        forgetAgent(agent);
        customSnackBar(u"Account removed successfully"_s, ToastType::success);
    } else if (response.isTransportError()) {
        customSnackBar(u"Error: "_s + response.transportError, ToastType::failed);
    } else {
        customSnackBar(u"Failed to remove account. Please try again."_s, ToastType::failed);
    }
    isRemoving.set(false);
}

QCoro::Task<void> LinkedinMainController::disconnectAccount(LinkedinAgent agent)
{
    if (!agent || m_closed)
        co_return;
    QPointer<LinkedinMainController> alive(this);
    auto asking = confirm(
        {u"Disconnect Account"_s, u"Disconnect \""_s + agent->agentName + u"\" from LinkedIn?"_s, u"Disconnect"_s});
    const bool yes = co_await asking;
    if (!alive || m_closed || !yes)
        co_return;
    isRemoving.set(true);
    platform::OrderedJsonObject body{{u"account_id", agent->unipileAccountId}};
    auto request = ApiService().postRequest(body, ApiPath::getLinkedinDisconnect(), true);
    const ApiResponse response = co_await request;
    if (!alive || m_closed)
        co_return;
    bool ok = false;
    // The body is parsed whatever the status, so an HTML error page with a 502 ends in the "not
    // JSON" message.
    const QJsonValue decoded = decode(response.body, &ok);
    if (response.isTransportError() || !ok) {
        customSnackBar(u"Error: "_s + (response.isTransportError() ? response.transportError : u"the answer is not JSON"_s),
                       ToastType::failed);
    } else if (response.statusCode == 200 && decoded.toObject().value(u"success").toBool(false)) {
        // Status 200 is not enough: success has to be a JSON true. A missing key or the string
        // "true" reads as false and is reported as a failure.
        forgetAgent(agent);
        if (auto *router = platform::Router::instance())
            router->back();
        customSnackBar(u"Account disconnected successfully"_s, ToastType::success);
    } else {
        customSnackBar(u"Failed to disconnect account. Please try again."_s, ToastType::failed);
    }
    isRemoving.set(false);
}

QCoro::Task<bool> LinkedinMainController::syncAgentProfile(qint64 agentId)
{
    if (m_closed)
        co_return false;
    QPointer<LinkedinMainController> alive(this);
    auto request = ApiService().postRequest(QJsonObject(), ApiPath::syncSdrAgentProfile(agentId), true);
    const ApiResponse response = co_await request;
    if (!alive || m_closed)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        // The list is reloaded before the toast, so the message comes after the reload has ended.
        // A true result speaks for the sync alone: a failed reload shows in agentsFailure.
        co_await fetchAgents();
        if (!alive || m_closed)
            co_return false;
        customSnackBar(u"Profile updated successfully."_s, ToastType::success);
        co_return true;
    }
    if (response.isTransportError()) {
        platform::log::debug(kLog, u"syncAgentProfile error: "_s + response.transportError);
        customSnackBar(u"Something went wrong. Please try again."_s, ToastType::failed);
    } else {
        customSnackBar(u"Failed to update profile. Please try again."_s, ToastType::failed);
    }
    co_return false;
}

void LinkedinMainController::onCardTap(int position)
{
    if (position < 0 || position >= cards().size())
        return;
    routerOpen(cards().at(position).route);
}

QCoro::Task<void> LinkedinMainController::onAddAccount()
{
    QPointer<LinkedinMainController> alive(this);
    co_await handleLinkedinConnect();
    if (!alive || m_closed)
        co_return;
    // The list is reloaded whether or not an account was added, as no result of the connect step
    // is read here.
    co_await fetchAgents();
}

void LinkedinMainController::onAgentDetailTap(const LinkedinAgent &agent)
{
    // Set before the route opens, so the page finds its agent at once rather than an earlier one.
    agentDetail.set(agent);
    routerOpen(u"/agent-detail"_s);
}

namespace linkedin_hub_detail {
// Filled by the dashboard controller's file, which knows that type.
LinkedinMainController *(*findDashboard)() = nullptr;
} // namespace linkedin_hub_detail

// Looks for a registered hub first, then for a dashboard controller that can serve as one, and
// creates a hub only when both are missing. Creating one earlier would leave two controllers with
// separate agent lists. An unset hook counts as no dashboard.
LinkedinMainController &findOrRegisterLinkedinHub()
{
    auto &locator = platform::Locator::instance();
    if (auto *hub = locator.tryFind<LinkedinMainController>())
        return *hub;
    if (linkedin_hub_detail::findDashboard) {
        if (auto *dashboard = linkedin_hub_detail::findDashboard())
            return *dashboard;
    }
    return locator.findOrPut<LinkedinMainController>([] { return std::make_unique<LinkedinMainController>(); });
}
