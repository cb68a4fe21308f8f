#pragma once

// The desktop business page: "Manage Business" with Export and Add New, and
// the tabs "All Business" (the accounts of BusinessController) and
// "Business List" (the saved lists of BusinessListController). Each tab
// pages, sizes and sorts the rows loaded so far on the client and asks its
// controller for further server pages as a chosen page needs them.

#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class BusinessController;
class BusinessListController;
class BusinessTable;
class DtSelectionBar;
class DtTableFooter;
class DtTabStrip;
class DtLoadErrorPanel;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

// The page that keeps the first row of the old page after a size change:
// (oldSize × (page − 1)) div newSize + 1, held within the page count.
int businessPageAfterResize(int page, int oldSize, int newSize, qint64 total);

class BusinessScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("BusinessScreenDesktop");
    enum Tab { AllBusiness = 0, BusinessLists = 1 };

    explicit BusinessScreenDesktop(QWidget *parent = nullptr);
    ~BusinessScreenDesktop() override;

    int tab() const { return m_tab; }
    int page() const { return m_tab == AllBusiness ? m_page : m_listPage; }
    int pageSize() const { return m_tab == AllBusiness ? m_pageSize : m_listPageSize; }
    DtSort sort() const { return m_tab == AllBusiness ? m_sort : m_listSort; }
    QWidget *bodyWidget() const;
    // "table", "placeholder", "empty" or "error" (the failed-load panel).
    QString shownState() const;
    DtLoadErrorPanel *loadErrorPanel() const { return m_loadError; }
    BusinessTable *businessTable() const { return m_table; }
    QWidget *listTable() const { return m_listTable; }
    DtTableFooter *footer() const { return m_footer; }

    void selectTab(int index);
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changePageSize(int size);
    void onSort(const QString &key);
    QCoro::Task<void> exportShownPage();
    QCoro::Task<void> confirmAndDeleteSelected();

private:
    // Page 1 of the tab shown, in the table and the footer.
    void showFirstPage();
    void buildTabs();
    void showTab();
    void makeTabStrip(QWidget *card);
    void updateBody();
    void rebuildSelectionBar();
    void retryLoad();
    QCoro::Task<void> ensureLoadedForPage(int page, int size);
    QCoro::Task<void> ensureListLoadedForPage(int page, int size);

    BusinessController *m_ctrl = nullptr;
    BusinessListController *m_listCtrl = nullptr;
    int m_tab = AllBusiness;
    QVBoxLayout *m_tabRow = nullptr;
    DtTabStrip *m_strip = nullptr;
    int m_page = 1;
    int m_pageSize = 20;
    DtSort m_sort;
    int m_listPage = 1;
    int m_listPageSize = 20;
    DtSort m_listSort;
    platform::RxString m_searchText;
    platform::RxInt m_listTotal{0};
    platform::RxInt m_shownTotal{0};

    QVBoxLayout *m_toolSlot = nullptr;
    QVBoxLayout *m_chipsSlot = nullptr;
    QVBoxLayout *m_selectionSlot = nullptr;
    QVBoxLayout *m_footerSlot = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QWidget *m_emptyLists = nullptr;
    QLabel *m_emptyListsLabel = nullptr;
    QWidget *m_shimmer = nullptr;
    DtLoadErrorPanel *m_loadError = nullptr;
    BusinessTable *m_table = nullptr;
    QWidget *m_listTable = nullptr;
    QWidget *m_chipsHolder = nullptr;
    DtTableFooter *m_footer = nullptr;
    DtSelectionBar *m_selectionBar = nullptr;
};
