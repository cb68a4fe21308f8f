#pragma once

// The desktop Master Companies page: the rows MasterCompanyController has
// loaded, cut into desktop pages on the page (further server pages load when
// a page needs them), sorted on screen, with search, refresh, the filter
// chips, the selection bar and the paging footer.

#include "app/companies/company_model.h"
#include "app/core/paged_loads.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CompanyTable;
class DtListShimmer;
class DtLoadErrorPanel;
class DtSelectionBar;
class DtTableFooter;
class MasterCompanyController;
class QLabel;
class QStackedWidget;

class MasterCompaniesScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit MasterCompaniesScreenDesktop(QWidget *parent = nullptr);
    ~MasterCompaniesScreenDesktop() override;

    int currentPage() const { return m_page; }
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changePageSize(int size);
    void onSort(const QString &key);
    CompanyTable *table() const { return m_table; }
    QWidget *bodyWidget() const;
    QString emptyMessage() const;

private:
    QCoro::Task<void> ensureLoadedForPage(int page);
    void syncPage();
    void backToFirstPage();
    void updateBody();
    void syncFooterTotal();
    QCoro::Task<void> confirmAndDeleteSelected();

    MasterCompanyController *m_ctrl = nullptr;
    platform::RxString m_searchText;
    platform::RxList<CompanyData> m_pageRows;
    int m_page = 1;
    // What the footer counts: the total, none after a failed load.
    platform::RxInt m_footerTotal{0};
    int m_pageSize = 20;
    // The page asked for last wins: a page or a page size asked for while
    // one loads supersedes it, and the older one's end is void.
    NewestLoad m_pageLoads;
    DtSort m_sort;

    QStackedWidget *m_body = nullptr;
    CompanyTable *m_table = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyLabel = nullptr;
    DtSelectionBar *m_selectionBar = nullptr;
    DtTableFooter *m_footer = nullptr;
};
