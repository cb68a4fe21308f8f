/*
 * Loads one workflow's analytics, detail record, lead runs and email logs into observable fields,
 * and sends the user's changes to that workflow. A load starts from the route's workflow id or
 * from a given id, and takes a ticket so that an answer overtaken by a newer load is dropped. The
 * changes (save, pause, activate, duplicate, delete) take their id from the loaded analytics
 * record, so they do nothing until that record has arrived. After each awaited request a QPointer
 * is tested before any member is touched, because the controller may be destroyed while the
 * request runs.
 */
#include "app/workflows/analysis/workflow_analysis_controller.h"

#include "app/core/api_path.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/user_messages.h"
#include "app/workflows/analysis/workflow_json.h"
#include "app/workflows/list/workflow_list_controller.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QJsonArray>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kWorkflowAnalysisLog = u"workflow_analysis";
const QString kWorkflowAnalysisRetry = u"Something went wrong. Please try again."_s;

void workflowAnalysisDebug(const QString &line)
{
    platform::log::debug(kWorkflowAnalysisLog, line);
}

// "<status> (<n> bytes)" or the transport error; never the body itself.
QString workflowAnalysisOutcome(const ApiResponse &response)
{
    if (response.isTransportError())
        return response.transportError;
    return QString::number(response.statusCode) + u" ("_s + QString::number(response.body.size()) + u" bytes)"_s;
}

} // namespace

// Only stores the arguments; they are read in onInit, which starts the first load.
WorkflowAnalysisController::WorkflowAnalysisController(QVariantMap routeArguments)
    : m_routeArguments(std::move(routeArguments))
{
}

WorkflowAnalysisController::~WorkflowAnalysisController() = default;

// The controller made here has no route arguments, so its onInit loads nothing and the caller has
// to start a load with an id. If one is already registered, the factory is not used.
WorkflowAnalysisController &WorkflowAnalysisController::findOrPut()
{
    return platform::Locator::instance().findOrPut<WorkflowAnalysisController>(
        [] { return std::make_unique<WorkflowAnalysisController>(); });
}

void WorkflowAnalysisController::onInit()
{
    const QVariant id = m_routeArguments.value(u"workflowId"_s);
    // A missing key gives an invalid QVariant, so a route without an id ends here with the fields
    // untouched.
    if (!id.isValid() || id.isNull())
        return;
    const QVariant chat = m_routeArguments.value(u"fromChat"_s);
    // Only a real bool counts. The text "true" would pass toBool() alone, but the type test turns
    // it down. deleteWorkflow uses the result to choose where to go afterwards.
    fromChat = chat.typeId() == QMetaType::Bool && chat.toBool();
    // A QCoro task starts running when it is called and goes on after its Task object is dropped,
    // so the load needs no owner here.
    [[maybe_unused]] auto loading = fetchAll(id.toString());
}

QString WorkflowAnalysisController::currentWorkflowId() const
{
    // Empty until fetchAnalytics has stored its record, and again while a reload is under way; the
    // callers take empty as "nothing to act on".
    return analytics.isEmpty() ? QString() : analytics.at(0).workflowId;
}

QList<WorkflowDetailsLeadModel> WorkflowAnalysisController::searchedLeadRuns() const
{
    // The query is trimmed, so one made only of spaces counts as no search and returns the full
    // list.
    const QString query = leadSearchQuery().trimmed();
    if (query.isEmpty())
        return leadRuns();
    QList<WorkflowDetailsLeadModel> out;
    for (const WorkflowDetailsLeadModel &run : leadRuns) {
        // A run with contact info is matched by name and email only, even when both are absent;
        // the workflow name is used just for runs without contact info. With the query " LEE ", a
        // contact named "Ann Lee" is found, since the trimmed text is compared without regard to
        // case.
        QStringList haystack;
        if (run.triggerContactInfo)
            haystack << run.triggerContactInfo->name.value_or(QString()) << run.triggerContactInfo->email.value_or(QString());
        else
            haystack << run.workflowName.value_or(QString());
        for (const QString &text : std::as_const(haystack))
            if (text.contains(query, Qt::CaseInsensitive)) {
                out.append(run);
                // Stops at the first match, so a run whose name and email both contain the query
                // is listed once.
                break;
            }
    }
    return out;
}

QCoro::Task<void> WorkflowAnalysisController::refreshData(QString id)
{
    co_await fetchAll(std::move(id));
}

QCoro::Task<void> WorkflowAnalysisController::fetchAll(QString id)
{
    // The ticket marks this load as the newest. If load A is followed by load B and A's answers
    // come in last, isCurrent(A) is false and they cannot overwrite B's data.
    const NewestLoad::Ticket ticket = m_loads.begin(isLoading);
    // Clearing this also empties currentWorkflowId(), so a change asked for during the reload
    // returns at once and does not hit the previous workflow.
    analytics.clear();
    workflowDetail.set(std::nullopt);
    detailFailure.set(std::nullopt);
    leadRuns.clear();
    analyticsFailure.set(std::nullopt);
    const QPointer<WorkflowAnalysisController> self(this);
    // The three start together; each handles its own failure.
    auto analyticsLoad = fetchAnalytics(id, ticket);
    auto detailLoad = fetchDetail(id, ticket);
    auto runsLoad = fetchLeadRuns(id);
    // All three requests are already running, so awaiting them in turn only waits for the slowest.
    // The tasks return early if the controller is gone, and only the local QPointer is read after
    // them.
    co_await analyticsLoad;
    co_await detailLoad;
    co_await runsLoad;
    if (self)
        m_loads.finish(ticket, isLoading);
}

QCoro::Task<void> WorkflowAnalysisController::fetchAnalytics(QString id, NewestLoad::Ticket ticket)
{
    const QPointer<WorkflowAnalysisController> self(this);
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getWorkflowAnalytics(id), true);
    // The pointer has to be tested first, as m_loads belongs to the controller.
    if (!self || !m_loads.isCurrent(ticket))
        co_return;
    if (response.statusCode == 200) {
        const std::optional<QJsonObject> body = workflow_json::parseWorkflowBody(response.body);
        if (!body) {
            // The status was 200 but the body could not be read, which the extra argument tells
            // responseFailureReason; the failures below leave it out.
            analyticsFailure.set(responseFailureReason(response, true));
            workflowAnalysisDebug(u"Analytics Error: the answer is not an object"_s);
            co_return;
        }
        const WorkflowAnalyticsModel record = WorkflowAnalyticsModel::fromJson(*body);
        // The list is replaced by this single record, and its workflowId becomes the id that the
        // changes act on.
        analytics.assignAll({record});
        workflowStatus.set(record.workflowStatus);
        workflowAnalysisDebug(u"analytics: %1 nodes, %2 runs a day"_s.arg(QString::number(record.nodeStats.size()),
                                                                          QString::number(record.dailyRuns.size())));
    } else if (response.isTransportError()) {
        analyticsFailure.set(responseFailureReason(response));
        workflowAnalysisDebug(u"Analytics Error: "_s + response.transportError);
    } else {
        analyticsFailure.set(responseFailureReason(response));
    }
}

QCoro::Task<void> WorkflowAnalysisController::fetchDetail(QString id, NewestLoad::Ticket ticket)
{
    const QPointer<WorkflowAnalysisController> self(this);
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getWorkflowDetail(id), true);
    if (!self || !m_loads.isCurrent(ticket))
        co_return;
    // Only a 200 is parsed, so an empty body stands for a transport error, another status or an
    // unreadable answer, and one branch handles all three.
    const std::optional<QJsonObject> body
        = response.statusCode == 200 ? workflow_json::parseWorkflowBody(response.body) : std::nullopt;
    if (!body) {
        workflowAnalysisDebug(u"Workflow detail error: "_s + workflowAnalysisOutcome(response));
        detailFailure.set(responseFailureReason(response, response.isSuccess()));
        co_return;
    }
    // An unreadable record is a failed load: the detail stays as it was.
    try {
        // The model keeps the answer as its stored record, over which saveEmailSettings later
        // builds its edit.
        workflowDetail.set(WorkflowDetailModel::fromJson(StoredRecord::fromAnswer(*body)));
    } catch (const WorkflowRecordError &error) {
        workflowAnalysisDebug(u"Workflow detail error: "_s + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> WorkflowAnalysisController::fetchLeadRuns(QString id)
{
    // Lead runs have their own ticket and loading flag, apart from those of fetchAll. A newer
    // fetchAll calls this again, which outdates the earlier ticket here too.
    const NewestLoad::Ticket ticket = m_leadLoads.begin(isLeadRunsLoading);
    const QPointer<WorkflowAnalysisController> self(this);
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getWorkflowRuns(id), true);
    if (!self)
        co_return;
    if (!m_leadLoads.isCurrent(ticket)) {
        // An overtaken load still hands its ticket back, but leaves the runs and the failure as
        // they are.
        m_leadLoads.finish(ticket, isLeadRunsLoading);
        co_return;
    }
    const std::optional<QJsonObject> body
        = response.statusCode == 200 ? workflow_json::parseWorkflowBody(response.body) : std::nullopt;
    const QJsonValue results = body ? body->value(u"results") : QJsonValue();
    // A missing or null "results" means no runs: toArray() then gives an empty list and no failure
    // is set. A "results" that is, say, text or an object is a failure, even with status 200.
    if (!body || !(results.isArray() || results.isNull() || results.isUndefined())) {
        workflowAnalysisDebug(u"Lead runs error: "_s + workflowAnalysisOutcome(response));
        leadRunsFailure.set(responseFailureReason(response, response.statusCode == 200));
        leadRuns.clear();
    } else {
        leadRunsFailure.set(std::nullopt);
        const QJsonArray entries = results.toArray();
        workflowAnalysisDebug(u"Lead runs API count: "_s + QString::number(entries.size()));
        QList<WorkflowDetailsLeadModel> kept;
        // The index is the position in the answer, not in the kept list. For an object that
        // parses, a number and an object that doesn't, one run is kept, the number is skipped
        // silently and the log names index 2.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (!entries.at(i).isObject())
                continue;
            // A run that can't be parsed is logged and left out, so it doesn't cost the others.
            if (std::optional<WorkflowDetailsLeadModel> run = WorkflowDetailsLeadModel::fromJson(entries.at(i).toObject()))
                kept.append(*run);
            else
                workflowAnalysisDebug(u"Lead run parse error at index "_s + QString::number(i));
        }
        workflowAnalysisDebug(u"Lead runs parsed: "_s + QString::number(kept.size()));
        leadRuns.assignAll(kept);
    }
    m_leadLoads.finish(ticket, isLeadRunsLoading);
}

QCoro::Task<void> WorkflowAnalysisController::fetchEmailLogs(QString workflowId, int page, int pageSize)
{
    // Returns before a ticket is taken, so the loading flag is not touched.
    if (workflowId.isEmpty())
        co_return;
    const NewestLoad::Ticket ticket = m_emailLoads.begin(isEmailLogsLoading);
    const QPointer<WorkflowAnalysisController> self(this);
    const ApiResponse response
        = co_await m_api.getRequest(ApiPath::getWorkflowEmailLogs(workflowId, page, pageSize), true);
    if (!self)
        co_return;
    if (!m_emailLoads.isCurrent(ticket)) {
        m_emailLoads.finish(ticket, isEmailLogsLoading);
        co_return;
    }
    const std::optional<QJsonObject> body
        = response.statusCode == 200 ? workflow_json::parseWorkflowBody(response.body) : std::nullopt;
    if (body) {
        emailLogsFailure.set(std::nullopt);
        // The total is the server's "count", not the number of rows kept. With a count of 120 and
        // 50 entries in the answer, the total is 120 while emailLogs holds at most 50.
        emailLogsTotal.set(workflow_json::integer(body->value(u"count")));
        QList<WorkflowEmailLogModel> rows;
        for (const QJsonValue &entry : body->value(u"results").toArray())
            if (entry.isObject())
                rows.append(WorkflowEmailLogModel::fromJson(entry.toObject()));
        emailLogs.assignAll(rows);
    } else {
        workflowAnalysisDebug(u"Email logs error: "_s + workflowAnalysisOutcome(response));
        emailLogsFailure.set(responseFailureReason(response, response.statusCode == 200));
        // Total and rows are emptied along with setting the failure, so no earlier page stays
        // beside it.
        emailLogsTotal.set(0);
        emailLogs.clear();
    }
    m_emailLoads.finish(ticket, isEmailLogsLoading);
}

QCoro::Task<void> WorkflowAnalysisController::saveEmailSettings(bool sendWindowActive, QString start, QString end,
                                                                QString timezone, std::optional<int> delayMin,
                                                                std::optional<int> delayMax,
                                                                edit_body::EditedKeys edited)
{
    const QString id = currentWorkflowId();
    if (id.isEmpty())
        co_return;
    // The settings are edited over the workflow as loaded, never over none.
    if (!workflowDetail()) {
        UserMessages::show(u"Failed to save email settings"_s, MessageKind::Failed);
        co_return;
    }
    // Set only after the early returns above. Every later path on which the controller still
    // exists must reach the reset at the end.
    isSavingEmailSettings.set(true);
    // A delay without a value is still put into the body, as an empty JSON value, so that clearing
    // a delay can be expressed.
    auto orNull = [](const std::optional<int> &value) {
        return value ? platform::OrderedJsonValue(*value) : platform::OrderedJsonValue();
    };
    edit_body::EditBody body(workflowDetail()->stored, edited);
    body.put(u"send_window_active"_s, sendWindowActive);
    body.put(u"send_window_start"_s, start);
    body.put(u"send_window_end"_s, end);
    body.put(u"send_window_timezone"_s, timezone);
    body.put(u"random_delay_min"_s, orNull(delayMin));
    body.put(u"random_delay_max"_s, orNull(delayMax));
    const QPointer<WorkflowAnalysisController> self(this);
    const QString address = ApiPath::getWorkflowDetail(id);
    const ApiResponse response = co_await m_api.patchRecord(body, address);
    if (!self)
        co_return;
    if (response.statusCode == 200 || response.statusCode == 204) {
        // Stays empty for a 204, which carries no body; that case then takes the same path as a
        // 200 whose body can't be read.
        std::optional<QJsonObject> answer;
        if (response.statusCode == 200)
            answer = workflow_json::parseWorkflowBody(response.body);
        // The settings were saved; a record that cannot be read is not the
        // workflow's new state, what was sent over the old one is.
        std::optional<WorkflowDetailModel> saved;
        // fromJson throws on an unreadable record. It is caught here because the server has
        // already accepted the change, so the save must still be reported as done and the flag
        // reset.
        try {
            if (answer)
                saved = WorkflowDetailModel::fromJson(StoredRecord::fromAnswer(*answer));
        } catch (const WorkflowRecordError &error) {
            workflowAnalysisDebug(u"Save email settings: "_s + QString::fromUtf8(error.what()));
        }
        if (saved) {
            workflowDetail.set(*saved);
        } else if (std::optional<WorkflowDetailModel> detail = workflowDetail()) {
            // The next save keeps what this one sent.
            detail->stored = detail->stored.updatedBy(body.sentKeys(), response);
            // The detail was edited as a copy, so it has to be set again to take effect. If a
            // reload has cleared the detail in the meantime, nothing is set and the reload fills
            // it.
            workflowDetail.set(*detail);
        }
        UserMessages::show(u"Email settings saved successfully"_s, MessageKind::Success);
    } else if (response.isTransportError()) {
        workflowAnalysisDebug(u"Save email settings error: "_s + response.transportError);
        UserMessages::show(u"Something went wrong"_s, MessageKind::Failed);
    } else {
        workflowAnalysisDebug(u"Save email settings error: "_s + workflowAnalysisOutcome(response));
        UserMessages::show(u"Failed to save email settings"_s, MessageKind::Failed);
    }
    isSavingEmailSettings.set(false);
}

QCoro::Task<void> WorkflowAnalysisController::pauseWorkflow()
{
    co_await changeStatus(true);
}

QCoro::Task<void> WorkflowAnalysisController::activateWorkflow()
{
    co_await changeStatus(false);
}

// Shared by pauseWorkflow (true) and activateWorkflow (false), which differ only in address, new
// status and messages.
QCoro::Task<void> WorkflowAnalysisController::changeStatus(bool pause)
{
    const QString id = currentWorkflowId();
    if (id.isEmpty())
        co_return;
    isStatusUpdating.set(true);
    const QPointer<WorkflowAnalysisController> self(this);
    const QString address = pause ? ApiPath::pauseWorkflow(id) : ApiPath::activateWorkflow(id);
    const ApiResponse response = co_await m_api.postRequest(QJsonObject(), address, true);
    if (!self)
        co_return;
    if (response.statusCode == 200 || response.statusCode == 204) {
        // The status changes only once the server has accepted, and is set locally without a
        // reload; a refused request leaves the old one showing.
        workflowStatus.set(pause ? u"paused"_s : u"active"_s);
        UserMessages::show(pause ? u"Workflow paused successfully"_s : u"Workflow activated successfully"_s,
                           MessageKind::Success);
    } else if (response.isTransportError()) {
        workflowAnalysisDebug((pause ? u"Pause error: "_s : u"Activate error: "_s) + response.transportError);
        UserMessages::show(u"Something went wrong"_s, MessageKind::Failed);
    } else {
        UserMessages::show(pause ? u"Failed to pause workflow"_s : u"Failed to activate workflow"_s, MessageKind::Failed);
    }
    isStatusUpdating.set(false);
}

QCoro::Task<void> WorkflowAnalysisController::duplicateWorkflow()
{
    const QString id = currentWorkflowId();
    if (id.isEmpty())
        co_return;
    isDuplicating.set(true);
    const QPointer<WorkflowAnalysisController> self(this);
    const ApiResponse response = co_await m_api.postRequest(QJsonObject(), ApiPath::duplicateWorkflow(id), true);
    if (!self)
        co_return;
    if (response.statusCode == 200 || response.statusCode == 201) {
        const std::optional<QJsonObject> body = workflow_json::parseWorkflowBody(response.body);
        // An unreadable body or one without an id gives an empty text. The copy is still reported
        // as made, but the page stays on the original workflow.
        const QString copyId = body ? workflow_json::text(body->value(u"id")) : QString();
        UserMessages::show(u"Workflow duplicated successfully"_s, MessageKind::Success);
        // Loading the copy makes it the current workflow, so later changes act on it.
        // isDuplicating stays set until that load ends, and the controller is tested again because
        // this is a second wait.
        if (!copyId.isEmpty())
            co_await fetchAll(copyId);
        if (!self)
            co_return;
    } else {
        workflowAnalysisDebug(u"Duplicate failed: "_s + workflowAnalysisOutcome(response));
        UserMessages::show(kWorkflowAnalysisRetry, MessageKind::Failed);
    }
    isDuplicating.set(false);
}

QCoro::Task<void> WorkflowAnalysisController::deleteWorkflow()
{
    const QString id = currentWorkflowId();
    if (id.isEmpty())
        co_return;
    isDeleting.set(true);
    const QPointer<WorkflowAnalysisController> self(this);
    const ApiResponse response = co_await m_api.deleteRequest(ApiPath::getWorkflowDetail(id));
    if (!self)
        co_return;
    const int status = response.statusCode;
    // Reset before the navigation below, which may close the page and with it the controller; no
    // member is written after that.
    isDeleting.set(false);
    if (status == 200 || status == 202 || status == 204) {
        UserMessages::show(u"Workflow deleted successfully"_s, MessageKind::Success);
        platform::Router *router = platform::Router::instance();
        if (fromChat) {
            if (router)
                router->offNamed(u"/workflow-list"_s);
            co_return;
        }
        // tryFind reloads the list only if its controller already exists, so none is created just
        // for this. The reload runs on by itself while the page closes.
        if (auto *list = platform::Locator::instance().tryFind<WorkflowListController>())
            [[maybe_unused]] auto reloading = list->fetchWorkflows();
        // The desktop navigation goes first when it is registered; the router's back is used only
        // without it, so just one step back is taken.
        if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
            nav->pop();
        else if (router)
            router->back();
        co_return;
    }
    workflowAnalysisDebug(u"Delete failed: "_s + workflowAnalysisOutcome(response));
    UserMessages::show(response.isTransportError() ? kWorkflowAnalysisRetry : u"Failed to delete workflow"_s,
                       MessageKind::Failed);
}
