#pragma once

// Everything one workflow's analysis page shows: its analytics, the workflow
// with its graph, its first 20 lead runs, one page of its e-mail logs, and
// the busy flags of the actions on it. One instance at a time serves one
// workflow; every action works on the id of the loaded analytics record.
//
// The newest load decides: answers of an earlier full load (a refresh, a
// duplicate, another workflow opened), of an earlier lead-run load or of an
// earlier e-mail log page that arrive late are dropped.

#include "app/core/edit_body.h"
#include "app/core/section_load.h"
#include "app/core/api_service.h"
#include "app/core/paged_loads.h"
#include "app/workflows/analysis/workflow_analytics_model.h"
#include "app/workflows/analysis/workflow_detail_model.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

#include <optional>

class WorkflowAnalysisController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kFirstPageSize = 20;

    // `routeArguments`: the small-screen route's map ({"workflowId", "fromChat"}).
    explicit WorkflowAnalysisController(QVariantMap routeArguments = {});
    ~WorkflowAnalysisController() override;
    // The registered controller, registered first when absent.
    static WorkflowAnalysisController &findOrPut();

    platform::RxList<WorkflowAnalyticsModel> analytics;
    platform::Rx<std::optional<WorkflowDetailModel>> workflowDetail;
    // Why the newest read of the workflow itself failed; none once it
    // worked. The settings tab shows it with Retry instead of a blank form.
    LoadFailure detailFailure;
    platform::RxBool isLoading{false};
    platform::RxBool isStatusUpdating{false};
    platform::RxBool isDuplicating{false};
    platform::RxBool isDeleting{false};
    platform::RxString workflowStatus;
    // Why the newest analytics load failed; none once it worked. The
    // dashboards tell it with Retry instead of "no analytics data".
    LoadFailure analyticsFailure;
    platform::RxList<WorkflowDetailsLeadModel> leadRuns;
    // Why the newest lead-run or e-mail log load failed (its rows are then
    // gone); none once it worked. The tabs tell it with Retry in place of
    // "0 records" and "No email logs found.".
    LoadFailure leadRunsFailure;
    platform::RxBool isLeadRunsLoading{false};
    platform::RxString leadSearchController; // the small-screen search field's text
    platform::RxString leadSearchQuery;
    bool fromChat = false;
    platform::RxList<WorkflowEmailLogModel> emailLogs;
    platform::RxBool isEmailLogsLoading{false};
    platform::RxInt emailLogsTotal{0};
    LoadFailure emailLogsFailure;
    platform::RxInt emailLogsPageSize{50};
    platform::RxBool isSavingEmailSettings{false};

    QString currentWorkflowId() const;
    bool isPaused() const { return workflowStatus() == u"paused"; }

    // The small-screen lead tab's runs: those whose contact name or e-mail
    // (or, without a contact, workflow name) holds the search text, any case.
    QList<WorkflowDetailsLeadModel> searchedLeadRuns() const;

    QCoro::Task<void> refreshData(QString id);
    QCoro::Task<void> fetchLeadRuns(QString id);
    QCoro::Task<void> fetchEmailLogs(QString workflowId, int page, int pageSize);
    // Sends the six send-window keys alone, so nothing else of the workflow
    // (its graph above all) is written back; of those, the ones not in
    // `edited` go as the loaded workflow holds them (a null window stays null).
    QCoro::Task<void> saveEmailSettings(bool sendWindowActive, QString start, QString end, QString timezone,
                                        std::optional<int> delayMin, std::optional<int> delayMax,
                                        edit_body::EditedKeys edited);
    QCoro::Task<void> pauseWorkflow();
    QCoro::Task<void> activateWorkflow();
    QCoro::Task<void> duplicateWorkflow();
    QCoro::Task<void> deleteWorkflow();

protected:
    void onInit() override;

private:
    QCoro::Task<void> fetchAll(QString id);
    QCoro::Task<void> fetchAnalytics(QString id, NewestLoad::Ticket ticket);
    QCoro::Task<void> fetchDetail(QString id, NewestLoad::Ticket ticket);
    QCoro::Task<void> changeStatus(bool pause);

    ApiService m_api;
    QVariantMap m_routeArguments;
    NewestLoad m_loads; // the analytics and the detail, loaded together
    NewestLoad m_leadLoads;
    NewestLoad m_emailLoads;
};
