#pragma once

// The desktop Deals page: "All Deals" (DealsController), "My Deals"
// (MyDealsController) and "Deal List" (DealListController's saved lists),
// each with its search row, selection bar, table and paging footer, and the
// deal filter's chips above All Deals. The page owns no records; the
// controllers keep rows, searches and selections for the next visit.

#include "app/deals/deal_service.h"
#include "app/lists/table/dt_record_list_page.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/json/ordered_json.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class DealListController;
class DealsController;
class DealsTable;
class DtFrozenTableShell;
class DtSearchToolbar;
class DtSelectionBar;
class MyDealsController;
struct LeadList;
template <class Row>
class DtRowTableModel;

class DealsScreenDesktop : public DtRecordListPage
{
    Q_OBJECT
public:
    enum Tab { AllDeals = 0, MyDeals = 1, DealLists = 2 };

    explicit DealsScreenDesktop(QWidget *parent = nullptr);
    ~DealsScreenDesktop() override;

    int currentPage() const override;
    int activePageSize() const override;

    void selectTab(int index) override;
    void onSearchChanged(const QString &text) override;
    QCoro::Task<void> refreshActiveTab() override;
    QCoro::Task<void> goToPage(int page) override;
    QCoro::Task<void> changePageSize(int size) override;
    QCoro::Task<void> confirmAndDeleteSelected();
    // A list row's delete button: asks, then deletes that one list.
    QCoro::Task<void> confirmDeleteList(qint64 id);

    DealsTable *dealsTable() const { return m_dealsTable; }

protected:
    QWidget *shownTable() const override;

private:
    int &pageOfTab();
    QCoro::Task<void> retryLoad();
    platform::RxList<qint64> &selectionOfTab();
    void setPage(int page);
    void rebuildTab();
    QCoro::Task<void> loadPage(int page);
    // A stage or priority picked in a row; a refusal is said in a toast.
    QCoro::Task<void> updateInPlace(bool allDeals, qint64 id, DealField choice, QString value);

    DealsController *m_ctrl = nullptr;
    MyDealsController *m_myCtrl = nullptr;
    DealListController *m_listCtrl = nullptr;

    int m_allPage = 1;
    int m_myPage = 1;
    int m_listPage = 1;

    DealsTable *m_dealsTable = nullptr;
    QWidget *m_listTable = nullptr;
    DtRowTableModel<LeadList> *m_listModel = nullptr;
};
