#pragma once

// The one state holder behind both workflow list pages: the user's workflows
// page by page (20 a page, newest first) and the per-workflow actions pause
// or resume, duplicate, delete and (small screen) open.
//
// The loads follow the newest-request rule: the newest first-page load
// decides, an earlier one that answers late is dropped, and a next page still
// on its way when a first page is asked for is dropped with it (a next page
// is not asked while a page is on its way). A second pause, duplicate or delete of a workflow
// whose request still runs is ignored.

#include "app/core/api_service.h"
#include "app/core/paged_loads.h"
#include "app/workflows/list/workflow_list_model.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QSet>

class QWidget;

class WorkflowListController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    WorkflowListController();
    ~WorkflowListController() override;
    // The registered controller, registered (and started) first when absent.
    static WorkflowListController &findOrPut();

    platform::RxList<WorkflowListModel> workflows;
    platform::RxBool isLoading{false};
    platform::RxBool hasMore{true};
    // The last first-page load failed: the pages show that, with a retry,
    // in place of the list. `loadFailureReason` is the server's detail or
    // what kept the answer away ("" when unknown).
    platform::RxBool loadFailed{false};
    QString loadFailureReason;
    int page = 1;
    platform::RxString searchController;

    QCoro::Task<void> fetchWorkflows(bool loadMore = false);
    QCoro::Task<void> onRefresh();
    QCoro::Task<void> onLoadMore();
    // Filters the loaded workflows by name on the small-screen page.
    void onSearch(const QString &text);
    // The loaded workflows whose name holds the search text (any case).
    QList<WorkflowListModel> visibleWorkflows() const;

    QCoro::Task<void> pauseWorkflow(WorkflowListModel workflow);
    QCoro::Task<void> duplicateWorkflow(WorkflowListModel workflow);
    // Asks first over the window of `context`; deletes only on "Delete".
    QCoro::Task<void> deleteWorkflow(WorkflowListModel workflow, QWidget *context = nullptr);
    void onWorkflowTap(const WorkflowListModel &workflow);

    // A request for this workflow's pause, duplicate or delete is running.
    bool isBusy(const QString &workflowId) const { return m_busy.contains(workflowId); }

protected:
    void onInit() override;

private:
    bool begin(const QString &workflowId);
    void end(const QString &workflowId);

    ApiService m_api;
    NewestLoad m_loads; // first pages (kind 0) and next pages (kind 1)
    QSet<QString> m_busy;
};

// The confirmation's texts for deleting the workflow named `name`.
QString workflowDeleteText(const QString &name);
