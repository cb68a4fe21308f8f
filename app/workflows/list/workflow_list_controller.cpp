/*
 * Loads the user's workflows page by page into an observable list, and pauses, resumes, duplicates
 * and deletes single entries. Loads go through m_loads, whose tickets let a newer first page
 * overrule an older one, while the actions are kept apart per workflow by the ids in m_busy. After
 * a successful action the list is changed in place, without being fetched again. Each request
 * suspends its coroutine, so a QPointer is checked afterwards, before any member is touched.
 */
#include "app/workflows/list/workflow_list_controller.h"

#include "app/core/api_path.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/table/dt_selection.h"
#include "app/core/user_messages.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kWorkflowListLog = u"workflow_list";
const QString kWorkflowListFailed = u"Something went wrong. Please try again."_s;

void workflowListDebug(const QString &line)
{
    platform::log::debug(kWorkflowListLog, line);
}

// "<status>" with the body's size, never its contents.
QString workflowListFailure(const ApiResponse &response)
{
    return QString::number(response.statusCode) + u" ("_s + QString::number(response.body.size()) + u" bytes)"_s;
}

// The failed message and the debug line of a request that failed.
void workflowActionFailed(const QString &action, const ApiResponse &response)
{
    UserMessages::show(kWorkflowListFailed, MessageKind::Failed);
    if (response.isTransportError())
        workflowListDebug(action + u" error: "_s + response.transportError);
    else
        workflowListDebug(action + u" failed: "_s + workflowListFailure(response));
}

// Why a list load failed, for the failed-load panel.
QString workflowListFailureReason(const ApiResponse &response)
{
    // The cases run from most to least specific: no answer at all, then the server's own "detail"
    // text, then a sentence made from the status.
    if (response.isTransportError())
        return response.transportError;
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    if (document.isObject()) {
        const QString detail = workflow_status::textOf(document.object().value(u"detail")).trimmed();
        if (!detail.isEmpty())
            return detail;
    }
    // A 200 gets this far only when the body could not be read as a list, so naming the status
    // would not help the reader.
    if (response.statusCode == 200)
        return u"The answer is not a list of workflows."_s;
    return u"The server answered "_s + QString::number(response.statusCode) + u"."_s;
}

} // namespace

QString workflowDeleteText(const QString &name)
{
    return u"Are you sure you want to delete \""_s + name + u"\"? This action cannot be undone."_s;
}

WorkflowListController::WorkflowListController()
{
}

WorkflowListController::~WorkflowListController() = default;

// Returns the one shared controller held by the locator; the lambda is there to make it when none
// is registered yet.
WorkflowListController &WorkflowListController::findOrPut()
{
    return platform::Locator::instance().findOrPut<WorkflowListController>(
        [] { return std::make_unique<WorkflowListController>(); });
}

void WorkflowListController::onInit()
{
    // The first page loads in the background: dropping a QCoro task does not stop the coroutine.
    [[maybe_unused]] auto loading = fetchWorkflows();
}

// Fetches page 1, replacing the list, or with loadMore the page after the last loaded one,
// appending to it. A failure leaves the workflows already shown as they are.
QCoro::Task<void> WorkflowListController::fetchWorkflows(bool loadMore)
{
    constexpr int kFirstPage = 0;
    constexpr int kNextPage = 1;
    // Loading more gives way to any load in progress, so two calls cannot both advance the page. A
    // first page is never refused; it outdates the load before it instead.
    if (loadMore && (m_loads.isRunning(kFirstPage) || m_loads.isRunning(kNextPage)))
        co_return;
    // Kept for rollBack(), because the page number moves on before the answer is known.
    const int lastLoaded = page;
    NewestLoad::Ticket ticket;
    if (loadMore) {
        ticket = m_loads.begin(kNextPage);
        ++page;
    } else {
        ticket = m_loads.begin(isLoading, kFirstPage);
        page = 1;
        hasMore.set(true);
    }
    // Ends the load in the same form it was begun: only a first page drives isLoading. Every path
    // that still has a controller after the request must call it once.
    const auto finish = [this, &ticket, loadMore] {
        if (loadMore)
            m_loads.finish(ticket);
        else
            m_loads.finish(ticket, isLoading);
    };
    // A refresh may reset `page` during the wait; this copy still names the page that was
    // requested.
    const int asked = page;
    const QString address = ApiPath::getWorkflowList() + u"?page="_s + QString::number(asked)
                            + u"&page_size="_s + QString::number(kPageSize) + u"&ordering=-created_on"_s;
    const QPointer<WorkflowListController> self(this);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    // With the controller gone not even finish() may run, as it uses m_loads.
    if (!self)
        co_return;
    if (!m_loads.isCurrent(ticket)) {
        // A newer first page was asked for meanwhile: that one decides.
        finish();
        // `page` is not rolled back here, because the newer load has already set it to 1.
        co_return;
    }
    // After pages 1 and 2, a failed page 3 puts `page` back to 2, so the next attempt asks for 3
    // again and skips nothing. Only a failed first page raises loadFailed; its reason is written
    // before the flag, ready for whoever reacts to it.
    auto rollBack = [&] {
        if (loadMore) {
            page = lastLoaded;
            return;
        }
        loadFailureReason = workflowListFailureReason(response);
        loadFailed.set(true);
    };
    if (response.statusCode == 200) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
        bool readable = error.error == QJsonParseError::NoError;
        QJsonArray items;
        bool isArray = false;
        QString next;
        // Two shapes are accepted: a bare array of workflows, or an object with the entries in
        // "results" and the following page in "next".
        if (readable && document.isArray()) {
            items = document.array();
            isArray = true;
        } else if (readable && document.isObject()) {
            const QJsonObject body = document.object();
            items = body.value(u"results").toArray();
            next = workflow_status::textOf(body.value(u"next"));
        } else {
            readable = false;
        }
        QList<WorkflowListModel> pageItems;
        for (const QJsonValue &value : std::as_const(items)) {
            // One entry that is not an object rejects the whole page, so a partly read page never
            // enters the list.
            if (!value.isObject()) {
                readable = false;
                break;
            }
            pageItems.append(WorkflowListModel::fromJson(value.toObject()));
        }
        if (readable) {
            if (!loadMore) {
                loadFailureReason.clear();
                loadFailed.set(false);
            }
            if (loadMore) {
                QList<WorkflowListModel> all = workflows();
                all.append(pageItems);
                workflows.assignAll(all);
            } else {
                workflows.assignAll(pageItems);
            }
            // A bare array does not tell whether more follows, so a full page counts as "maybe".
            // If the last page happens to be exactly full, one further request returns an empty
            // page and settles it.
            hasMore.set(isArray ? pageItems.size() == kPageSize : !next.isEmpty());
            workflowListDebug(u"page %1: %2 workflows"_s.arg(QString::number(asked),
                                                             QString::number(pageItems.size())));
        } else {
            rollBack();
            workflowListDebug(u"WorkflowList Error: the answer is not a list of workflows"_s);
        }
    } else {
        rollBack();
        if (response.isTransportError())
            workflowListDebug(u"WorkflowList Error: "_s + response.transportError);
    }
    finish();
}

QCoro::Task<void> WorkflowListController::onRefresh()
{
    co_await fetchWorkflows();
}

QCoro::Task<void> WorkflowListController::onLoadMore()
{
    // Once the last page is in, scrolling further sends no request.
    if (hasMore())
        co_await fetchWorkflows(true);
}

void WorkflowListController::onSearch(const QString &text)
{
    searchController.set(text);
}

// Filters the loaded workflows by name without asking the server, so matches on pages not yet
// loaded do not appear. The text is trimmed and case is ignored: " inv " finds "Invoice".
QList<WorkflowListModel> WorkflowListController::visibleWorkflows() const
{
    const QString needle = searchController().trimmed();
    if (needle.isEmpty())
        return workflows();
    QList<WorkflowListModel> out;
    for (const WorkflowListModel &item : workflows()) {
        if (item.name.contains(needle, Qt::CaseInsensitive))
            out.append(item);
    }
    return out;
}

// Claims a workflow for one action and returns false if another already holds it. Pause, duplicate
// and delete share the set, so they exclude each other on one workflow, while different workflows
// can be handled side by side. Each true result needs one end(), or that workflow stays blocked.
bool WorkflowListController::begin(const QString &workflowId)
{
    if (m_busy.contains(workflowId))
        return false;
    m_busy.insert(workflowId);
    return true;
}

void WorkflowListController::end(const QString &workflowId)
{
    m_busy.remove(workflowId);
}

// Toggles: a paused workflow is activated, one in any other state is paused. The model is taken by
// value because the coroutine outlives the call, and with it a reference to the caller's item.
QCoro::Task<void> WorkflowListController::pauseWorkflow(WorkflowListModel workflow)
{
    if (!begin(workflow.id))
        co_return;
    const bool resuming = workflow_status::kindOf(workflow.status) == workflow_status::Kind::paused;
    const QString address = resuming ? ApiPath::activateWorkflow(workflow.id) : ApiPath::pauseWorkflow(workflow.id);
    const QJsonObject empty;
    const QPointer<WorkflowListController> self(this);
    const ApiResponse response = co_await m_api.postRequest(empty, address, true);
    if (!self)
        co_return;
    // Released before the answer is judged, so success and failure both free the workflow.
    end(workflow.id);
    if (response.statusCode == 200 || response.statusCode == 204) {
        // The expected status is only a fallback for an answer without one; a status sent by the
        // server wins.
        QString status = resuming ? u"active"_s : u"paused"_s;
        const QJsonDocument document = QJsonDocument::fromJson(response.body);
        if (document.isObject()) {
            const QJsonValue sent = document.object().value(u"status");
            if (!sent.isUndefined() && !sent.isNull())
                status = workflow_status::textOf(sent);
        }
        // Works on the list as it is now, not as it was before the request. If a refresh has
        // dropped the workflow meanwhile, nothing is replaced and the success message still
        // appears.
        QList<WorkflowListModel> all = workflows();
        for (WorkflowListModel &item : all) {
            if (item.id == workflow.id) {
                item = item.copyWith(status);
                workflows.assignAll(all);
                break;
            }
        }
        UserMessages::show(resuming ? u"Workflow resumed successfully"_s : u"Workflow paused successfully"_s,
                       MessageKind::Success);
        co_return;
    }
    workflowActionFailed(u"Pause"_s, response);
}

QCoro::Task<void> WorkflowListController::duplicateWorkflow(WorkflowListModel workflow)
{
    if (!begin(workflow.id))
        co_return;
    const QJsonObject empty;
    const QString address = ApiPath::duplicateWorkflow(workflow.id);
    const QPointer<WorkflowListController> self(this);
    const ApiResponse response = co_await m_api.postRequest(empty, address, true);
    if (!self)
        co_return;
    end(workflow.id);
    if (response.statusCode == 200 || response.statusCode == 201) {
        const QJsonDocument document = QJsonDocument::fromJson(response.body);
        if (document.isObject()) {
            // The copy goes to the front, which fits the "-created_on" order the pages are
            // requested in.
            workflows.insert(0, WorkflowListModel::fromJson(document.object()));
            UserMessages::show(u"Workflow duplicated successfully"_s, MessageKind::Success);
            co_return;
        }
        // The status reported success but there is no workflow to insert, so the list stays
        // unchanged and the user sees the failed message.
        UserMessages::show(kWorkflowListFailed, MessageKind::Failed);
        workflowListDebug(u"Duplicate error: the answer is not a workflow"_s);
        co_return;
    }
    workflowActionFailed(u"Duplicate"_s, response);
}

QCoro::Task<void> WorkflowListController::deleteWorkflow(WorkflowListModel workflow, QWidget *context)
{
    // Claimed before the question is asked, so a second tap cannot open another dialog for the
    // same workflow.
    if (!begin(workflow.id))
        co_return;
    const QPointer<WorkflowListController> self(this);
    DtBulkDeleteTexts texts{u"Delete Workflow"_s, workflowDeleteText(workflow.name)};
    const QString dialogName = u"workflowDeleteConfirm"_s;
    // "Delete" in the list's red.
    auto asking = dtConfirmDelete(context, std::move(texts), DtConfirmLook::TextButtons, dialogName, u"Delete"_s,
                                  QColor(0xFFF44336));
    const bool confirmed = co_await asking;
    // The dialog can stay open for any length of time, so the controller is checked here and again
    // after the request.
    if (!self)
        co_return;
    if (!confirmed) {
        // Declining has to release the claim too, or no later action on this workflow would start.
        end(workflow.id);
        co_return;
    }
    const QString address = ApiPath::getWorkflowDetail(workflow.id);
    const ApiResponse response = co_await m_api.deleteRequest(address);
    if (!self)
        co_return;
    end(workflow.id);
    if (response.statusCode == 200 || response.statusCode == 204) {
        // Built from the current list after the wait, which preserves pages that were loaded while
        // the dialog or the request was open.
        QList<WorkflowListModel> kept;
        for (const WorkflowListModel &item : workflows()) {
            if (item.id != workflow.id)
                kept.append(item);
        }
        workflows.assignAll(kept);
        UserMessages::show(u"Workflow deleted successfully"_s, MessageKind::Success);
        co_return;
    }
    workflowActionFailed(u"Delete"_s, response);
}

void WorkflowListController::onWorkflowTap(const WorkflowListModel &workflow)
{
    // Without a router the tap does nothing. Only the id is handed over, not the model.
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(u"/workflow-analysis-details"_s, {{u"workflowId"_s, workflow.id}});
}
