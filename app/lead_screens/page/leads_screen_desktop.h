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
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <memory>

class DtAppliedFiltersBar;
class DtListShimmer;
class DtLoadErrorPanel;
class DtSearchToolbar;
class DtSelectionBar;
class DtTabStrip;
class DtTableFooter;
class LeadListController;
class LeadListSelectionBar;
class LeadListTable;
class LeadsController;
class LeadsTable;
class MyLeadsController;
class QAbstractButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

// The page id of the lead import landing page (built by the bulk import
// feature; until then the shell shows its "not available yet" page).
inline const QString kImportLeadLandingPageId = QStringLiteral("ImportLeadLandingDesktop");

class LeadsScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    enum Tab { AllLeads = 0, MyLeads = 1, LeadLists = 2 };
    enum class ExportMode { PageWise, AllData };

    explicit LeadsScreenDesktop(QWidget *parent = nullptr);
    ~LeadsScreenDesktop() override;

    int activeTab() const { return m_tab; }
    // The footer's page, from 1.
    int currentPage() const { return m_page; }
    int activePageSize() const;
    qint64 activeTotal() const;
    // 1 for no rows, else the total over the page size rounded up, at most 9999.
    int totalPages() const;
    bool isPaging() const { return m_paging; }
    DtSort sort() const { return m_sort; }

    // What the page's controls do.
    void selectTab(int index);
    void onSearchChanged(const QString &text);
    QCoro::Task<void> refreshActiveTab();
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changePageSize(int size);
    void onSort(const QString &key);
    void openFilterDrawer();
    void openImport();
    void openAddLead();
    QCoro::Task<void> exportLeads(ExportMode mode);
    QCoro::Task<void> deleteSelectedLeads();

    // The parts on screen, for tests.
    DtSearchToolbar *searchToolbar() const { return m_toolbar; }
    DtTabStrip *tabStrip() const { return m_tabStrip; }
    DtTableFooter *footer() const { return m_footer; }
    DtAppliedFiltersBar *chipsBar() const { return m_chips; }
    // The selection bar of the active tab while something is selected.
    QWidget *selectionBar() const;
    LeadsTable *leadsTable() const { return m_leadsTable; }
    LeadListTable *listTable() const { return m_listTable; }
    // What the body shows: the table, the placeholder or the empty message.
    QWidget *bodyWidget() const;
    DtListShimmer *placeholder() const { return m_shimmer; }
    QString emptyMessage() const;
    // The failed-load panel while the active tab's last load failed, else null.
    DtLoadErrorPanel *loadErrorPanel() const;
    QAbstractButton *exportButton() const { return m_exportButton; }

private:
    LeadsSource &activeSource();
    void setPage(int page);
    void setPaging(bool paging);
    void rebuildTabStrip();
    void rebuildChips();
    void rebuildSelectionBar();
    void rebuildFooter();
    void rebuildTable();
    void updateBody();
    std::optional<QString> activeLoadError() const;
    void syncFooterTotal();
    QCoro::Task<void> retryLoad();
    void showPlaceholder(int rows);
    void showEmpty(const QString &message);
    void openExportMenu();
    QCoro::Task<void> loadListsUntil(qsizetype wanted);

    LeadsController *m_ctrl = nullptr;
    MyLeadsController *m_myCtrl = nullptr;
    LeadListController *m_listCtrl = nullptr;
    std::unique_ptr<AllLeadsSource> m_allSource;
    std::unique_ptr<MyLeadsSource> m_mySource;

    platform::RxString m_searchText;
    int m_tab = AllLeads;
    int m_page = 1;
    bool m_paging = false;
    platform::RxInt m_listPageSize{20};
    // What the footer counts: the tab's total, none after a failed load.
    platform::RxInt m_footerTotal{0};
    DtSort m_sort;

    DtTabStrip *m_tabStrip = nullptr;
    DtSearchToolbar *m_toolbar = nullptr;
    DtAppliedFiltersBar *m_chips = nullptr;
    DtSelectionBar *m_selectionBar = nullptr;
    LeadListSelectionBar *m_listSelectionBar = nullptr;
    DtTableFooter *m_footer = nullptr;
    QAbstractButton *m_exportButton = nullptr;
    QVBoxLayout *m_tabSlot = nullptr;
    QVBoxLayout *m_chipsSlot = nullptr;
    QVBoxLayout *m_selectionSlot = nullptr;
    QVBoxLayout *m_footerSlot = nullptr;
    QStackedWidget *m_body = nullptr;
    LeadsTable *m_leadsTable = nullptr;
    LeadListTable *m_listTable = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyLabel = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
};
