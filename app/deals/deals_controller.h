#pragma once

// The controller every deal screen shares: one instance in the locator.
// It holds
//  - the five deal option lists with their label, value and colour look-ups,
//    the owner options and the deal tag catalogue;
//  - the paged "/deals/" list with search, paging, selection and bulk delete;
//  - the shared form of the add-deal forms and the deal editors;
//  - the detail and activity log of the deal whose page is open.
//
// Loads of one kind supersede each other: a newer list, detail or log
// request makes the older answer void. Nothing here raises: outcomes end in
// the fields (errorMessage, logsError), a result or a toast.

#include "app/core/dropdown_option_model.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "app/deals/deal_model.h"
#include "app/deals/deal_options.h"
#include "app/deals/deal_service.h"
#include "platform/clock/timer.h"
#include "platform/json/ordered_json.h"
#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class DealsController : public SearchedListController, public PagedTabState
{
    Q_OBJECT

public:
    static constexpr int kDefaultPageSize = 20;
    static constexpr int kSearchDebounceMs = 350;

    explicit DealsController(QObject *parent = nullptr);
    ~DealsController() override;

    // ---- Option lists ----------------------------------------------------
    // The visible options (`is_hidden` exactly false), ascending by order.
    platform::RxList<DropdownOptionModel> dealStages;
    platform::RxBool isLoadingDealStages{false};
    platform::RxList<DropdownOptionModel> pipelines;
    platform::RxBool isLoadingPipelines{false};
    platform::RxList<DropdownOptionModel> priorities;
    platform::RxBool isLoadingPriorities{false};
    platform::RxList<DropdownOptionModel> referralSources;
    platform::RxBool isLoadingReferralSources{false};
    platform::RxList<DropdownOptionModel> dealTypes;
    platform::RxBool isLoadingDealTypes{false};

    // Each loads its list, or tells why it could not (the list then keeps
    // what it held); one already loading answers that it is.
    QCoro::Task<ActionResult> fetchDealStages();
    QCoro::Task<ActionResult> fetchPipelines();
    QCoro::Task<ActionResult> fetchPriorities();
    QCoro::Task<ActionResult> fetchReferralSources();
    QCoro::Task<ActionResult> fetchDealTypes();

    // "N/A" for an empty value, the value itself when no option has it.
    QString getDealStageLabel(const QString &value) const;
    QString getPipelineLabel(const QString &value) const;
    QString getPriorityLabel(const QString &value) const;
    QString getDealTypeLabel(const QString &value) const;
    QString getReferralSourceLabel(const QString &value) const;
    QColor getDealStageColor(const QString &value) const;
    QColor getPriorityColor(const QString &value) const;
    // The pickers' texts in the option list's order, each with its value.
    deal_options::Choices leadStageValueByLabel() const;
    deal_options::Choices pipelineValueByLabel() const;
    deal_options::Choices priorityValueByLabel() const;
    deal_options::Choices referralSourceValueByLabel() const;
    deal_options::Choices dealTypeValueByLabel() const;
    QStringList priorityOptions() const;

    // ---- Owners and tags -------------------------------------------------
    platform::RxList<QString> dealOwnerOptions;
    // The tag catalogue as received: objects with at least "id" and "tag_name".
    platform::RxList<QJsonObject> allTags;
    platform::RxList<QJsonObject> filteredTags;
    platform::RxString newTagText;
    platform::RxBool showTagSuggestions{false};
    platform::RxList<QString> selectedTagNames;

    // Why the newest catalogue load failed; none once one worked. A failed
    // load keeps the tags read before.
    LoadFailure tagCatalogueFailure;

    // Done with the owners read (kept when the answer names none), or why not.
    QCoro::Task<ActionResult> fetchDealOwners();
    // Done with the catalogue read, or why not (held in tagCatalogueFailure).
    QCoro::Task<ActionResult> fetchAllTags();
    // The catalogue loaded: at once when the last load worked, else loaded
    // again; or why it could not be.
    QCoro::Task<ActionResult> ensureTagCatalogue();
    void searchTags(const QString &text);
    // The created tags (on 201, added to the catalogue), or why none were.
    QCoro::Task<LoadResult<QList<QJsonObject>>> bulkCreateTags(QStringList names);
    // Done when every chosen tag exists afterwards (the catalogue is loaded
    // first when its last load failed, so no tag is made twice), or why not.
    QCoro::Task<ActionResult> ensureTagsCreated();
    // The catalogue's tag of `name` (any case, blanks around ignored), or
    // the one created for it; or why neither could be had (a catalogue
    // that cannot be read creates nothing).
    QCoro::Task<LoadResult<QJsonObject>> findOrCreateTag(QString name);
    // The chosen names that no catalogue tag has (case-blind), repeats removed.
    QStringList newTagNames() const;
    // Ids of the chosen names found in the catalogue, in the chosen order.
    // Throws std::invalid_argument on a tag whose id is not an integer.
    QList<qint64> getSelectedTagIds() const;
    void resetTags();

    // ---- The list --------------------------------------------------------
    platform::RxList<DealModel> deals;
    platform::RxInt totalDeals{0};
    platform::RxBool noFilterResults{false};
    // The load state (busy flags, more pages, last failure, deleting) is
    // PagedTabState's.
    platform::RxBool isCreating{false};
    platform::RxBool isUpdating{false};
    std::optional<QString> nextPageUrl;
    platform::Rx<std::optional<qint64>> currentDealId;
    platform::RxList<qint64> selectedDealIds;
    platform::RxInt pageSize{kDefaultPageSize};
    platform::RxString searchQuery;

    int currentPage() const { return m_loads.page(); }
    void setPage(int page) { m_loads.setPage(page); }

    // Page 1, or the next page with `loadMore`. A newer load supersedes a
    // running one; `force` also lifts the refusal of an identical one.
    QCoro::Task<void> fetchDeals(bool force = false, bool loadMore = false);
    // Whether the deal list was ever asked for. The list is loaded by the
    // page that shows it, not when the controller starts; the reloads after
    // a change of role or a create only refresh a list that was asked for.
    bool dealsAsked() const { return m_dealsAsked; }
    // Exactly page `page`: empties the rows and the selection, then loads it.
    QCoro::Task<void> goToPage(int page);
    void onSearchChanged(const QString &text);
    void toggleDealSelection(qint64 id);
    void clearDealSelection();
    // One DELETE per selected deal in order; failed ids stay selected and
    // "N deleted, M failed" goes to errorMessage. True when any was deleted.
    QCoro::Task<ActionResult> deleteSelectedDeals();
    // One page of 20 for the deal pickers of other features, scoped to a
    // partner's own deals; empty on any failure.
    QCoro::Task<LoadResult<QList<DealModel>>> fetchDealsForPicker(int page, QString search);
    // The address of a list page (exposed for the pickers' tests).
    std::optional<QString> listAddress(int page) const;
    void replaceDeal(const DealModel &deal);

    // ---- The open deal ---------------------------------------------------
    platform::Rx<std::optional<DealDetailModel>> dealDetail;
    platform::RxBool isLoadingDetail{false};
    // Why the last detail load failed when the deal may well exist (a
    // transport failure, a refusal other than 404, an unreadable answer);
    // none after a load that worked or found no such deal.
    platform::Rx<std::optional<QString>> detailLoadFailure;
    platform::Rx<std::optional<DealLogsResponse>> dealLogs;
    platform::RxBool isLoadingLogs{false};
    platform::RxString logsError;

    // The same deal again while it loads returns the held detail; another
    // deal supersedes the running load.
    QCoro::Task<std::optional<DealDetailModel>> fetchDealDetail(qint64 id);
    QCoro::Task<void> fetchDealLogs(qint64 id);
    // A write's follow-up: reloads deal `dealId` and its log only while a
    // page shows it (it is the current deal), so a page opened on another
    // deal meanwhile keeps its own.
    void reloadShownDeal(qint64 dealId);
    // Why the newest log load of `dealId` failed; none while a load runs,
    // once one worked, or when the failed load was another deal's.
    std::optional<QString> logsFailureOf(qint64 dealId) const;
    QCoro::Task<bool> addCustomDealLog(qint64 dealId, QString message);
    QCoro::Task<bool> bulkAssignToPartners(QList<qint64> partnerIds,
                                           std::optional<QList<qint64>> specificDealIds = std::nullopt);
    QCoro::Task<ActionResult> assignContactToDeal(qint64 contactId, qint64 dealId);
    QCoro::Task<ActionResult> assignCompanyToDeal(qint64 companyId, qint64 dealId);

    // ---- Changes ---------------------------------------------------------
    QCoro::Task<bool> createDeal(platform::OrderedJsonObject body);
    // An edit's save; true on a 200, whose deal replaces the listed one.
    QCoro::Task<ActionResult> updateDeal(qint64 id, edit_body::EditBody body);
    // A stage or priority picked from a list's menu, sent as it is.
    QCoro::Task<ActionResult> changeDealChoice(qint64 id, DealField choice, QString value);

    // ---- The shared form -------------------------------------------------
    platform::RxString dealNameController;
    platform::RxString dealAmountController;
    platform::RxString closedDateController; // "dd-MM-yyyy"
    platform::RxString tagInputController;
    platform::Rx<std::optional<QString>> selectedPipeline;
    platform::Rx<std::optional<QString>> selectedStatus;
    platform::Rx<std::optional<QString>> selectedDealOwner;
    platform::Rx<std::optional<QString>> selectedDealType;
    platform::Rx<std::optional<QString>> selectedPriority;
    platform::Rx<std::optional<QString>> selectedReferralSource;
    platform::Rx<std::optional<QString>> selectedDealStage;
    platform::Rx<std::optional<QString>> selectedCompany;
    platform::RxList<QString> selectedContacts;

    std::optional<DealModel> getDealById(qint64 id) const;
    void prefillById(qint64 id);
    void hydrateFormFromModel(const DealModel &deal);
    // The same from the open deal's full record.
    void hydrateFormFromDetail(const DealDetailModel &deal);
    // Every shared field back to empty, the tags included.
    void clearForm();

protected:
    void onInit() override;

private:
    QCoro::Task<ActionResult> finishUpdate(QCoro::Task<ApiResponse> request);
    QCoro::Task<ActionResult> loadOptions(platform::RxList<DropdownOptionModel> &list, platform::RxBool &busy,
                                          QCoro::Task<ApiResponse> request, QStringView logPrefix);

    DealService m_dealService;
    ApiService m_api;
    QString m_tagQuery; // the last tag search, kept over a catalogue reload
    bool m_tagsLoaded = false; // a catalogue load has worked
    PagedLoads m_loads;
    bool m_dealsAsked = false;
    NewestLoad m_detailLoads;
    NewestLoad m_logLoads;
    // The deal the newest log load was for.
    std::optional<qint64> m_logsDealId;
    NewestLoad m_ownersLoad;
    NewestLoad m_tagsLoad;
};
