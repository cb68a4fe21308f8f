#pragma once

// The desktop Deals page: "All Deals" (DealsController), "My Deals"
// (MyDealsController) and "Deal List" (DealListController's saved lists),
// each with its search row, selection bar, table and paging footer, and the
// deal filter's chips above All Deals. The page owns no records; the
// controllers keep rows, searches and selections for the next visit.

#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class DtLoadErrorPanel;
class DealListController;
class DealsController;
class DealsTable;
class DtFrozenTableShell;
class DtListShimmer;
class DtSearchToolbar;
class DtSelectionBar;
class DtTabStrip;
class DtTableFooter;
class MyDealsController;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
struct LeadList;
template <class Row>
class DtRowTableModel;

class DealsScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    enum Tab { AllDeals = 0, MyDeals = 1, DealLists = 2 };

    explicit DealsScreenDesktop(QWidget *parent = nullptr);
    ~DealsScreenDesktop() override;

    int activeTab() const { return m_tab; }
    int currentPage() const;
    bool isBusy() const { return m_busy; }
    DtSort sort() const { return m_sort; }
    int totalPages() const;

    void selectTab(int index);
    void onSearchChanged(const QString &text);
    QCoro::Task<void> refresh();
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changePageSize(int size);
    void onSort(const QString &key);
    QCoro::Task<void> confirmAndDeleteSelected();

    DealsTable *dealsTable() const { return m_dealsTable; }
    DtTableFooter *footer() const { return m_footer; }
    QString emptyMessage() const;
    QWidget *bodyWidget() const;
    // The failed-load panel while the active tab's last load failed, else null.
    DtLoadErrorPanel *loadErrorPanel() const;

private:
    int &pageOfTab();
    int pageSizeOfTab() const;
    qint64 totalOfTab() const;
    std::optional<QString> loadErrorOfTab() const;
    void syncFooterTotal();
    QCoro::Task<void> retryLoad();
    platform::RxList<qint64> &selectionOfTab();
    void setPage(int page);
    void rebuildTab();
    void rebuildSelectionBar();
    void updateBody();
    void showPlaceholder();
    void showEmpty(const QString &message);
    QCoro::Task<void> loadPage(int page);

    DealsController *m_ctrl = nullptr;
    MyDealsController *m_myCtrl = nullptr;
    DealListController *m_listCtrl = nullptr;

    platform::RxString m_searchText;
    int m_tab = AllDeals;
    int m_allPage = 1;
    int m_myPage = 1;
    int m_listPage = 1;
    bool m_busy = false;
    DtSort m_sort;
    // What the footer counts: the tab's total, none after a failed load.
    platform::RxInt m_footerTotal{0};

    QVBoxLayout *m_toolSlot = nullptr;
    QVBoxLayout *m_chipsSlot = nullptr;
    QVBoxLayout *m_selectionSlot = nullptr;
    QVBoxLayout *m_footerSlot = nullptr;
    DtTabStrip *m_tabStrip = nullptr;
    DtSelectionBar *m_selectionBar = nullptr;
    DtTableFooter *m_footer = nullptr;
    QStackedWidget *m_body = nullptr;
    DealsTable *m_dealsTable = nullptr;
    QWidget *m_listTable = nullptr;
    DtRowTableModel<LeadList> *m_listModel = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyLabel = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
};
