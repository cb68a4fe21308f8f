#pragma once

// The desktop Companies page: "All Companies" (CompaniesController, one
// server page at a time, with the applied-filter chips), "My Companies"
// (MyCompaniesController, loaded 20 at a time and shown a page at a time)
// and "Company List" (CompanyListController's saved lists, cut into pages on
// the page), each with its search row, selection bar, table and paging
// footer. The controllers keep rows, searches and selections for the next
// visit.

#include "app/companies/company_model.h"
#include "app/lists/table/dt_record_list_page.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class CompaniesController;
class CompanyListController;
class CompanyTable;
class DtSelectionBar;
class MyCompaniesController;

// The page that holds the first row of page `page` of `oldSize` rows when
// pages hold `newSize` rows, within 1 and the last page of `total` rows.
int companyPageAfterResize(int page, int oldSize, int newSize, qint64 total);

class CompanyScreenDesktop : public DtRecordListPage
{
    Q_OBJECT
public:
    enum Tab { AllCompanies = 0, MyCompanies = 1, CompanyLists = 2 };

    explicit CompanyScreenDesktop(QWidget *parent = nullptr);
    ~CompanyScreenDesktop() override;

    int currentPage() const override;
    int activePageSize() const override;

    void selectTab(int index) override;
    void onSearchChanged(const QString &text) override;
    QCoro::Task<void> refreshActiveTab() override;
    QCoro::Task<void> goToPage(int page) override;
    QCoro::Task<void> changePageSize(int size) override;
    QCoro::Task<void> confirmAndDeleteSelected();

    CompanyTable *companyTable() const { return m_companyTable; }
    QWidget *listTable() const { return m_listTable; }
    QString searchText() const { return m_searchText(); }

protected:
    QWidget *shownTable() const override;

private:
    platform::RxList<qint64> &selectionOfTab();
    void setPage(int page);
    void setPageOf(int tab, int page);
    void rebuildTab();
    void syncMyPage();
    QCoro::Task<void> retryLoad();
    QCoro::Task<void> loadMyUntil(qsizetype wanted);
    QCoro::Task<void> loadListsUntil(qsizetype wanted);

    CompaniesController *m_ctrl = nullptr;
    MyCompaniesController *m_myCtrl = nullptr;
    CompanyListController *m_listCtrl = nullptr;

    platform::RxList<CompanyData> m_myPageRows;
    int m_myPage = 1;
    int m_myPageSize = 20;
    int m_listPage = 1;
    int m_listPageSize = 20;

    CompanyTable *m_companyTable = nullptr;
    QWidget *m_listTable = nullptr;
};
