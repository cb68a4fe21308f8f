#pragma once

// The desktop Companies page: "All Companies" (CompaniesController, one
// server page at a time, with the applied-filter chips), "My Companies"
// (MyCompaniesController, loaded 20 at a time and shown a page at a time)
// and "Company List" (CompanyListController's saved lists, cut into pages on
// the page), each with its search row, selection bar, table and paging
// footer. The controllers keep rows, searches and selections for the next
// visit.

#include "app/companies/company_model.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class CompaniesController;
class CompanyListController;
class CompanyTable;
class DtListShimmer;
class DtLoadErrorPanel;
class DtSelectionBar;
class DtTabStrip;
class DtTableFooter;
class MyCompaniesController;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

// The page that holds the first row of page `page` of `oldSize` rows when
// pages hold `newSize` rows, within 1 and the last page of `total` rows.
int companyPageAfterResize(int page, int oldSize, int newSize, qint64 total);

class CompanyScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    enum Tab { AllCompanies = 0, MyCompanies = 1, CompanyLists = 2 };

    explicit CompanyScreenDesktop(QWidget *parent = nullptr);
    ~CompanyScreenDesktop() override;

    int activeTab() const { return m_tab; }
    int currentPage() const;
    int activePageSize() const;
    bool isBusy() const { return m_busy; }
    DtSort sort() const { return m_sort; }
    int totalPages() const;

    void selectTab(int index);
    void onSearchChanged(const QString &text);
    QCoro::Task<void> refreshActiveTab();
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changePageSize(int size);
    void onSort(const QString &key);
    QCoro::Task<void> confirmAndDeleteSelected();

    CompanyTable *companyTable() const { return m_companyTable; }
    QWidget *listTable() const { return m_listTable; }
    DtTableFooter *footer() const { return m_footer; }
    QString emptyMessage() const;
    // The failed-load panel while the active tab's last load failed, else null.
    DtLoadErrorPanel *loadErrorPanel() const;
    QWidget *bodyWidget() const;
    QString searchText() const { return m_searchText(); }

private:
    qint64 totalOfTab() const;
    platform::RxList<qint64> &selectionOfTab();
    void setPage(int page);
    void rebuildTab();
    void rebuildSelectionBar();
    void syncMyPage();
    void updateBody();
    std::optional<QString> loadErrorOfTab() const;
    void syncFooterTotal();
    QCoro::Task<void> retryLoad();
    void showPlaceholder();
    void showEmpty(const QString &message);
    QCoro::Task<void> loadMyUntil(qsizetype wanted);
    QCoro::Task<void> loadListsUntil(qsizetype wanted);

    CompaniesController *m_ctrl = nullptr;
    MyCompaniesController *m_myCtrl = nullptr;
    CompanyListController *m_listCtrl = nullptr;

    platform::RxString m_searchText;
    platform::RxList<CompanyData> m_myPageRows;
    int m_tab = AllCompanies;
    int m_myPage = 1;
    int m_myPageSize = 20;
    int m_listPage = 1;
    int m_listPageSize = 20;
    bool m_busy = false;
    // What the footer counts: the tab's total, none after a failed load.
    platform::RxInt m_footerTotal{0};
    DtSort m_sort;

    QVBoxLayout *m_toolSlot = nullptr;
    QVBoxLayout *m_chipsSlot = nullptr;
    QVBoxLayout *m_selectionSlot = nullptr;
    QVBoxLayout *m_footerSlot = nullptr;
    DtTabStrip *m_tabStrip = nullptr;
    DtSelectionBar *m_selectionBar = nullptr;
    DtTableFooter *m_footer = nullptr;
    QStackedWidget *m_body = nullptr;
    CompanyTable *m_companyTable = nullptr;
    QWidget *m_listTable = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyLabel = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
};
