#pragma once

// The desktop Leads page: "All Leads" (LeadsController, one server page at
// a time), "My Leads" (MyLeadsController, paged on the client) and "Lead
// List" (LeadListController, paged on the client), with the export menu,
// import and add actions, the search row, the applied-filter chips, the
// selection bar, the table of the active tab and the paging footer.
//
// The page never talks to the backend itself; every load, change and delete
// goes through the three controllers, which keep their rows, searches,
// filters and selections for the next visit.

#include "app/lead_screens/page/leads_source.h"
#include "app/lists/table/dt_record_list_page.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <memory>

class DtAppliedFiltersBar;
class DtSearchToolbar;
class DtSelectionBar;
class LeadListController;
class LeadListSelectionBar;
class LeadListTable;
class LeadsController;
class LeadsTable;
class MyLeadsController;
class QAbstractButton;

// The page id of the lead import landing page (built by the bulk import
// feature; until then the shell shows its "not available yet" page).
inline const QString kImportLeadLandingPageId = QStringLiteral("ImportLeadLandingDesktop");

class LeadsScreenDesktop : public DtRecordListPage
{
    Q_OBJECT
public:
    enum Tab { AllLeads = 0, MyLeads = 1, LeadLists = 2 };
    enum class ExportMode { PageWise, AllData };

    explicit LeadsScreenDesktop(QWidget *parent = nullptr);
    ~LeadsScreenDesktop() override;

    // The footer's page, from 1.
    int currentPage() const override { return m_page; }
    int activePageSize() const override;
    qint64 activeTotal() const { return tabTotal(); }
    bool isPaging() const { return isBusy(); }

    // What the page's controls do.
    void selectTab(int index) override;
    void onSearchChanged(const QString &text) override;
    QCoro::Task<void> refreshActiveTab() override;
    QCoro::Task<void> goToPage(int page) override;
    QCoro::Task<void> changePageSize(int size) override;
    void openFilterDrawer();
    void openImport();
    void openAddLead();
    QCoro::Task<void> exportLeads(ExportMode mode);
    QCoro::Task<void> deleteSelectedLeads();

    // The tables on screen, for tests.
    LeadsTable *leadsTable() const { return m_leadsTable; }
    LeadListTable *listTable() const { return m_listTable; }

protected:
    QWidget *shownTable() const override;

private:
    LeadsSource &activeSource();
    void setPage(int page);
    void rebuildChips();
    void rebuildTable();
    void rebuildTab();
    QCoro::Task<void> retryLoad();

    LeadsController *m_ctrl = nullptr;
    MyLeadsController *m_myCtrl = nullptr;
    LeadListController *m_listCtrl = nullptr;
    std::unique_ptr<AllLeadsSource> m_allSource;
    std::unique_ptr<MyLeadsSource> m_mySource;

    int m_page = 1;
    platform::RxInt m_listPageSize{20};

    LeadsTable *m_leadsTable = nullptr;
    LeadListTable *m_listTable = nullptr;
};
