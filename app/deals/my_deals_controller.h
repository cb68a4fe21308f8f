#pragma once

// The deals of the signed-in user, behind the My Deals tab: its own pages of
// "/deals/" owned by the user (and, for a partner, within their scope), with
// search, selection, bulk delete and inline updates.

#include "app/core/paged_loads.h"
#include "app/leads/lead_page_loads.h"
#include "app/deals/deal_model.h"
#include "app/deals/deal_service.h"
#include "platform/clock/timer.h"
#include "platform/json/ordered_json.h"
#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <optional>

class MyDealsController : public SearchedListController, public PagedTabState
{
    Q_OBJECT

public:
    static constexpr int kSearchDebounceMs = 350;

    explicit MyDealsController(QObject *parent = nullptr);
    ~MyDealsController() override;

    platform::RxList<DealModel> deals;
    platform::RxInt totalCount{0};
    platform::RxString searchText;
    platform::RxList<qint64> selectedDealIds;
    platform::RxInt pageSize{20};

    int currentPage() const { return m_loads.page(); }
    void setPage(int page) { m_loads.setPage(page); }

    // None when the signed-in user is not known well enough to ask only
    // for their deals (no name, or a partner without a partner id).
    std::optional<QString> listAddress(int page) const;
    QCoro::Task<void> fetchMyDeals(bool loadMore = false, bool force = false);
    QCoro::Task<void> goToPage(int page);
    void onSearchChanged(const QString &text);
    void toggleDealSelection(qint64 id);
    void clearSelection();
    QCoro::Task<ActionResult> deleteSelectedDeals();
    // PUT of a stage or priority picked from the list's menu; on 200 the
    // listed deal takes the answer.
    QCoro::Task<ActionResult> changeDealChoice(qint64 id, DealField choice, QString value);

protected:
    void onInit() override;

private:
    DealService m_dealService;
    ApiService m_api;
    PagedLoads m_loads;
};
