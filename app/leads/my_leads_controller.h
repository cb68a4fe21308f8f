#pragma once
#include "platform/clock/timer.h"

// The state of the my-leads tab of the leads page: the signed-in user's own
// leads ("/records/" with all=true) page by page, a debounced search, its own
// copy of the lead filters and chips, a selection with one-by-one delete and
// the inline stage and call-remark update of a row.
//
// It loads nothing by itself: the leads page loads the first page when the
// tab is chosen. The chips of stage and call-remark filters are labelled from
// the options of the registered LeadsController.

#include "app/core/paged_loads.h"
#include "app/leads/lead_page_loads.h"
#include "app/leads/lead.h"
#include "app/leads/lead_filters.h"
#include "app/leads/lead_service.h"
#include "app/leads/lead_stages.h"
#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QVariant>

#include <chrono>
#include <optional>

class MyLeadsController : public SearchedListController, public PagedTabState
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    static constexpr std::chrono::milliseconds kSearchDebounce{350};

    explicit MyLeadsController(QObject *parent = nullptr);
    ~MyLeadsController() override;

    platform::RxList<Lead> leads;
    platform::RxInt totalCount{0};
    platform::RxString searchText;    // the tab's search ("search query")
    platform::RxList<qint64> selectedIds;
    platform::RxBool isSelectionMode{false};

    LeadFilters filters;
    platform::RxList<AppliedFilter> appliedFilters;
    platform::RxList<QString> countries;

    int currentPage() const { return m_loads.page(); }
    // The applied query without its search part; none when none is applied.
    std::optional<QString> filterQuery() const;

    // A first-page load while one runs with the same address returns at once;
    // one with another address supersedes it. A next-page load is refused
    // while any load runs.
    QCoro::Task<void> fetchMyLeads(bool loadMore = false);
    QCoro::Task<void> refreshMyLeads();
    void onSearchChanged(const QString &text);
    // Apply: takes the fields, then page 1 with them.
    QCoro::Task<void> applyLeadFilters();
    // The chips of the filters as applied.
    void calculateAppliedFilters();
    void clearLeadFilter();
    // Drops the chip's filter, as applied and in its field, and reloads
    // with the other filters as applied.
    void removeAppliedFilter(const QString &key, const QVariant &value = {});
    void toggleLeadSelection(qint64 id);
    void clearSelection();
    // One request per selected id; failed ids stay selected. Done when every one went.
    QCoro::Task<ActionResult> deleteSelectedLeads();
    // The row changes once the backend accepted it; the outcome is told with
    // "Updated successfully" or "Something went wrong. Please try again later".
    QCoro::Task<void> updateBusinessStageWithId(qint64 leadId, LeadStageChange change);

protected:
    void onInit() override;

private:
    QString listAddress(int page) const;
    // The query and chips of the filters as applied, and page 1 with them.
    QCoro::Task<void> loadAppliedFilters();

    ApiService m_api;
    LeadService m_leadService;
    PagedLoads m_loads;
    std::optional<LeadFilterQuery> m_filterQuery;
};
