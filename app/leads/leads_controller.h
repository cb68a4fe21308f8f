#pragma once
#include "platform/clock/timer.h"

// The controller of all leads: one shared instance in the locator that the
// lead table, the lead profile, the lead form, my leads, the lead export and
// the option-list customisation find by type. It holds
//  - the paged "/records/" list with search, paging, selection and bulk
//    delete;
//  - the lead filters, the applied query and its chips;
//  - the stage and call-remark options and the inline stage updates;
//  - the add and edit form with its pickers and the partner, company and
//    contact allocation;
//  - the details and activity log of the lead whose profile is open.
//
// Screens read the Rx fields and call the operations; nothing here raises:
// every outcome ends in the fields (errorMessage, detailsError, logsError),
// a boolean result or a user message.
//
// Loads of one kind supersede each other instead of being dropped: a newer
// list, detail or log request makes the older answer void, and each load
// clears only its own busy flag. Requests resume on the UI thread; an answer
// that arrives after the controller is gone is ignored.

#include "app/core/dropdown_option_model.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/leads/lead.h"
#include "app/leads/lead_details.h"
#include "app/leads/lead_filters.h"
#include "app/leads/lead_form.h"
#include "app/leads/lead_scope.h"
#include "app/leads/lead_service.h"
#include "app/leads/lead_stages.h"
#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

class LeadsController : public SearchedListController, public PagedTabState
{
    Q_OBJECT

public:
    static constexpr int kDefaultPageSize = 20;
    static constexpr std::chrono::milliseconds kSearchDebounce{350};
    // At most this many rows of one answer are fetched singly for a missing stage.
    static constexpr int kStageBackfillLimit = 15;

    explicit LeadsController(QObject *parent = nullptr);
    ~LeadsController() override;

    // ---- The list ------------------------------------------------------
    // Rows of the pages loaded since the last first-page load (exactly one
    // page after goToPage). Rows are replaced, never changed in place.
    platform::RxList<Lead> leads;
    // Leads matching the request: `count` of the last first-page answer,
    // raised by creates and lowered by deletes.
    platform::RxInt totalCount{0};
    // The load state is PagedTabState's: isLoading (a first page runs),
    // isLoadingMore (a next page runs), hasMore (the last answer named a next
    // page), loadError, isDeleting, and errorMessage, which also holds the
    // last failure of a form or delete and the delete summary ("3 deleted,
    // 1 failed").
    // Leads per page (20, 50, 100 or 500); the table footer sets it and then
    // calls goToPage.
    platform::RxInt pageSize{kDefaultPageSize};
    // The search text of the lead screens (their "search query"); every
    // change reloads page 1 after 350 ms.
    platform::RxString searchText;
    // Selected row ids in selection order, and the tables' selection flag.
    platform::RxList<qint64> selectedIds;
    platform::RxBool isSelectionMode{false};

    // The page of the last request, counted from 1.
    int currentPage() const { return m_loads.page(); }

    // Page 1 (or the next page with `loadMore`). A first-page load while an
    // identical one runs returns at once; one with another address, or a
    // forced one, supersedes it. A next-page load is refused while any list
    // load runs or when there is no next page.
    QCoro::Task<void> fetchLeads(bool force = false, bool loadMore = false);
    // Page 1, then the stage and call-remark options, each awaited.
    QCoro::Task<void> refreshLeads();
    // Exactly page `page` of `pageSize` rows; `totalCount` stays. Nothing
    // happens for a page below 1 or while a list load runs.
    QCoro::Task<void> goToPage(int page);
    void onSearchChanged(const QString &text);
    void toggleLeadSelection(qint64 id);
    // Empties the selection and leaves selection mode.
    void clearSelection();
    // Deletes the selected leads one request at a time; failed ids stay
    // selected. Done when every one went.
    QCoro::Task<ActionResult> deleteSelectedLeads();
    // One page of 20 for the lead pickers of other features, with no filter
    // or state of this controller (a partner's page carries the partner
    // scope); empty on any failure and while the scope is not settled.
    QCoro::Task<LoadResult<QList<Lead>>> fetchLeadsForPicker(int page, QString search);

    // ---- Filters -------------------------------------------------------
    LeadFilters filters;
    platform::RxString ordering{QStringLiteral("-createdAt")};
    platform::RxBool isMaster{false};
    // The chips of the applied filters.
    platform::RxList<AppliedFilter> appliedFilters;
    // The options of the filter drawer's Country row.
    platform::RxList<QString> countries;
    platform::RxBool hasAppliedFilters{false};       // a filter query is applied
    platform::RxBool hasPendingFilterChanges{false}; // a field changed since the last apply or clear
    platform::RxBool isApplyingFilters{false};

    // The query built at the last apply, without its search part (the list
    // loads and the export add the current search); none until an apply and
    // after a clear.
    std::optional<QString> filterQuery() const;
    // The applied query with `search` in its place; none when no query is applied.
    std::optional<QString> filterQueryWithSearch(const QString &search) const;

    // Apply: takes the fields (the range sliders give the bounds), builds
    // the query and the chips from what it took and reloads page 1 and the
    // options.
    QCoro::Task<void> applyLeadFilters();
    // The chips of the filters as applied.
    void calculateAppliedFilters();
    // Every filter back to its initial value, the query dropped, the chips
    // emptied; starts the reload. The search text stays.
    void clearLeadFilter();
    // Drops the chip's filter, as applied and in its field, and reloads
    // with the other filters as applied (an edit left in the drawer is not
    // taken).
    void removeAppliedFilter(const QString &key, const QVariant &value = {});
    // Fills `countries` from the packaged country list; a failure only logs.
    QCoro::Task<void> loadCountries();

    // ---- Stages and call remarks --------------------------------------
    // The visible options, sorted by `order`.
    platform::RxList<DropdownOptionModel> leadStages;
    platform::RxBool isLoadingStages{false};
    platform::RxList<DropdownOptionModel> leadCallRemarks;
    platform::RxBool isLoadingCallRemarks{false};
    // A stage update runs.
    platform::RxBool isUpdatingStage{false};

    QCoro::Task<void> fetchLeadStages();
    QCoro::Task<void> fetchCallRemarks();
    QString getStageValue(const QString &text) const;
    QString getCallRemarkValue(const std::optional<QString> &text) const;
    QString getStageLabel(const QString &text) const;
    QColor getStageColor(const QString &text) const;
    // A table row's stage or call remark: the row changes once the backend
    // accepted it, then the details reload and "Updated successfully" shows.
    QCoro::Task<void> updateBusinessStageWithId(qint64 leadId, LeadStageChange change);
    // A profile checklist flag: {lead_id, <fields>}; the details reload on
    // success. No row changes.
    QCoro::Task<void> setBusinessFlag(qint64 leadId, QString flag, bool value);

    // ---- The lead form and allocation ----------------------------------
    LeadForm form;
    platform::RxBool isCreating{false};
    platform::RxBool isUpdating{false};
    platform::RxBool isPickingContacts{false};

    std::optional<Lead> getLeadById(qint64 id) const;
    void prefillFromLead(const Lead &lead);
    void clearLeadForm();
    // Creates (no id) or updates the lead from the form; on false the
    // reason is in `errorMessage` and the form keeps what was typed.
    QCoro::Task<bool> saveLead(std::optional<qint64> editingId = std::nullopt);
    QCoro::Task<bool> createLead(platform::OrderedJsonObject body);
    // The PUT of an edit built by `form.editBody()`; after a 2xx the row
    // and the form keep what was sent as the lead's stored record.
    QCoro::Task<bool> updateLead(qint64 leadId, edit_body::EditBody body);
    // The contact and company pickers of the form (LeadFormSources). Contacts
    // are picked, and linked, by id.
    QCoro::Task<void> pickContactMulti(QWidget *context);
    QCoro::Task<void> pickCompany(QWidget *context);
    // One page of 20 partners for the partner picker; empty on any failure.
    QCoro::Task<ObjectsPage> fetchPartners(int page, QString search);
    // Done on a success status, else why not; the caller tells it.
    QCoro::Task<ActionResult> assignPartnersToLead(qint64 leadId, QList<qint64> partnerIds);
    QCoro::Task<ActionResult> unassignPartnerFromLead(qint64 leadId, qint64 partnerId);
    QCoro::Task<ActionResult> assignCompanyToLead(qint64 companyId, qint64 leadId);
    QCoro::Task<ActionResult> assignContactToLead(qint64 contactId, qint64 leadId);

    // ---- Details and activity log of the open lead ---------------------
    // The lead whose profile is open; the profile pages set it.
    platform::Rx<std::optional<qint64>> selectedLeadId;
    // The last lead loaded in full; kept when a later load fails.
    platform::Rx<std::optional<LeadDetails>> leadDetails;
    platform::RxBool isLoadingDetails{false};
    platform::RxString detailsError;
    // Why the last load of the lead itself failed when the lead may well
    // exist (a transport failure, a refusal other than 404, an unreadable
    // answer); none after a load that worked or found no such lead.
    platform::Rx<std::optional<QString>> detailLoadFailure;
    platform::Rx<std::optional<LeadLogsResponse>> leadLogs;
    platform::RxBool isLoadingLogs{false};
    platform::RxString logsError;

    // The lead with its linked company and contact folded in. The newest
    // request wins: a load asked while one runs, for this lead or another,
    // supersedes it (a save's reload is never lost to an older answer).
    QCoro::Task<void> fetchLeadById(qint64 leadId);
    // A write's follow-up: reloads lead `leadId` only while a profile shows
    // it (it is the selected lead), so a profile opened on another lead
    // meanwhile keeps its own.
    QCoro::Task<void> reloadShownLead(qint64 leadId);
    // The same rule for the log.
    QCoro::Task<void> fetchLeadLogs(qint64 leadId);
    // What a page of lead `leadId` shows: its record, its load running, its
    // 404 or failure, or another lead held (the page then asks again).
    RecordLoad::State detailsStateOf(qint64 leadId) const
    {
        return m_detailsLoad.stateOf(leadId, leadDetails() && leadDetails()->id == leadId);
    }
    // The lead of the newest detail load: `detailsError` and
    // `detailLoadFailure` are its.
    std::optional<qint64> newestDetailsLeadId() const { return m_detailsLoad.newest(); }
    // The log entries held for `leadId`, newest first; empty while the log
    // held is another lead's (or none is).
    QList<LeadLog> logsOf(qint64 leadId) const;
    // Why the newest log load, when it was for `leadId`, failed; none while
    // a load runs, after one that worked, or after another lead's.
    std::optional<QString> logsFailureOf(qint64 leadId) const;
    // True when the entry was stored (the log then reloads).
    QCoro::Task<bool> addCustomLeadLog(qint64 leadId, QString message);

protected:
    void onInit() override;

private:
    QString listAddress(int page) const;
    // A load asked for before the list scope is settled: no request; a
    // first page waits (loading) for the role, or fails for a partner
    // without an id.
    void holdForScope(const LeadScope::Scope &scope, bool loadMore);
    void startStageBackfill(const QList<Lead> &rows);
    QCoro::Task<void> backfillStage(qint64 leadId);
    void replaceRow(qint64 id, const Lead &lead);
    QCoro::Task<void> loadOptions(bool stages);
    void initializeCountryCode();

    // Sends a stage update, runs `onAccepted` once it is accepted, reloads
    // the lead's details and tells the outcome.
    QCoro::Task<void> sendStageUpdate(qint64 leadId, QCoro::Task<ApiResponse> request,
                                      std::function<void()> onAccepted);

    LeadService m_leadService;
    ApiService m_api;
    PagedLoads m_loads;

    // The query and chips of the filters as applied, and page 1 with them.
    QCoro::Task<void> loadAppliedFilters();
    std::optional<LeadFilterQuery> m_filterQuery;

    RecordLoad m_detailsLoad;
    NewestLoad m_logsLoad;
    // The lead whose log `leadLogs` holds.
    std::optional<qint64> m_heldLogsLeadId;
    // The lead of the newest log load that ended.
    std::optional<qint64> m_answeredLogsLeadId;
    int m_stageUpdates = 0;
    bool m_scopePending = false;
};
