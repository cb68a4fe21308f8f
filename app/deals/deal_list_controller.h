#pragma once

// The saved deal lists of the Deal List tab ("/lists/" of record kind
// deals) with search, paging, selection and delete, and the state of the
// deal filter whose chips show above the All Deals table. The filter writes
// its pages into DealsController's list.

#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/leads/lead_page_loads.h"
#include "app/leads/lead_list.h"
#include "app/lists/filters/applied_filter.h"
#include "platform/clock/timer.h"
#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QVariantMap>

#include <optional>
#include <utility>

class DealsController;

class DealListController : public SearchedListController, public PagedTabState
{
    Q_OBJECT

public:
    static inline const QString kSourceModel = QStringLiteral("lead.DealsAndOpportunity");
    static constexpr int kSearchDebounceMs = 350;
    static constexpr int kAmountCeiling = 100000;

    explicit DealListController(QObject *parent = nullptr);
    ~DealListController() override;

    // ---- Saved lists -----------------------------------------------------
    platform::RxList<LeadList> dealLists;
    platform::RxInt totalCount{0};
    platform::RxString searchText;
    platform::RxList<qint64> selectedListIds;
    platform::RxInt pageSize{20};

    int currentPage() const { return m_loads.page(); }
    void setPage(int page) { m_loads.setPage(page); }

    QString listAddress(int page) const;
    QCoro::Task<void> fetchDealLists(bool loadMore = false, bool force = false);
    QCoro::Task<void> goToPage(int page);
    void onSearchChanged(const QString &text);
    void toggleListSelection(qint64 id);
    void clearSelection();
    QCoro::Task<ActionResult> deleteSelectedLists();
    // Done with the owner names read, or why not (the names read before stay).
    QCoro::Task<ActionResult> getDealOwner();

    // ---- The deal filter -------------------------------------------------
    platform::RxString tagFilterController;
    platform::RxString selectedPriority;
    platform::RxBool isFiltering{false};
    // Users as maps with "id", "name" and a nested "user" with an "id".
    platform::RxList<QVariantMap> selectedUpdatedBy;
    platform::RxList<QVariantMap> selectedCreatedBy;
    platform::RxList<QString> stageLabels;
    platform::RxList<QString> priorityLabels;
    platform::RxList<QString> pipelineLabels;
    platform::RxList<QString> referralSourceLabels;
    platform::RxList<QString> dealTypeLabels;
    platform::RxString tagQuery;
    platform::RxString selectedDealType;
    platform::RxList<QString> selectedReferralSources;
    platform::RxList<QString> dealOwnerOptions;
    platform::RxList<QString> selectedDealOwners;
    platform::Rx<std::optional<QDate>> closedDateFrom;
    platform::Rx<std::optional<QDate>> closedDateTo;
    platform::RxString selectedPipeline;
    platform::RxList<QString> selectedStages;
    platform::Rx<std::pair<double, double>> amountRange{std::pair<double, double>(0.0, kAmountCeiling)};
    platform::RxInt maxAmount{kAmountCeiling};
    platform::RxInt minAmount{0};
    platform::RxList<AppliedFilter> appliedFilters;

    void calculateAppliedFilters();
    // The query of the current filter values for `page`, form-encoded.
    // Throws std::invalid_argument for a chosen user without a "user" object.
    QString filterQuery(int page) const;
    // Loads page `page` of the filtered deals into DealsController. The
    // newest filter or page wins: an older answer is void, and only the
    // newest clears isFiltering.
    QCoro::Task<void> applyDealFilter(int page = 1);
    QCoro::Task<void> removeAppliedFilter(QString key, QVariant value = {});
    QCoro::Task<void> clearDealFilterAndReload();
    QString mapPipelineToValue(const QString &label) const;
    QString mapPriorityToValue(const QString &label) const;
    QString mapDealStageToValue(const QString &label) const;
    QString mapReferralSourceToValue(const QString &label) const;

protected:
    void onInit() override;

private:
    void updateLocalLists();
    DealsController *deals() const;

    ApiService m_api;
    PagedLoads m_loads;
    NewestLoad m_filterLoads;
    QPointer<DealsController> m_deals;
    NewestLoad m_ownersLoad;
};

// The saved deal list of its own page, with a client-side record search.
class DealListDetailController : public platform::Controller
{
    Q_OBJECT

public:
    explicit DealListDetailController(QObject *parent = nullptr);
    ~DealListDetailController() override;

    platform::Rx<std::optional<LeadListDetail>> listDetail;
    platform::RxBool isLoading{false};
    platform::RxString errorMessage;
    // Why the last load of the list failed (possibly an empty text); none
    // when it did not.
    platform::Rx<std::optional<QString>> loadError;
    platform::RxString searchText;
    std::optional<qint64> listId;

    // The newest request wins: a load asked while one runs (a refresh,
    // another list) supersedes it.
    QCoro::Task<void> fetchDealListDetail(qint64 id);
    void onSearchChanged(const QString &text) { searchText.set(text); }
    // All records for a blank search; else those whose display text or
    // name contains it, ignoring case.
    QList<ListRecord> filteredRecords() const;

private:
    ApiService m_api;
    NewestLoad m_loads;
};
