#pragma once

// The desktop page "Manage Campaigns": the loaded campaigns in a paged
// table with search, client-side filters and sorting, selection with bulk
// delete, and the way to a new campaign. The page keeps its page, page size
// and sort; the list, search, filters and selection stay in
// CampaignController for the next visit.

#include "app/lists/filters/applied_filter.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CampaignController;
class CampaignTable;
class DtListShimmer;
class DtLoadErrorPanel;
class DtSearchToolbar;
class DtSelectionBar;
class DtTableFooter;
class QStackedWidget;

class CampaignsScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit CampaignsScreenDesktop(QWidget *parent = nullptr);
    ~CampaignsScreenDesktop() override;

    int currentPage() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    DtSort sort() const { return m_sort; }

    void onSearchChanged(const QString &text);
    QCoro::Task<void> reload();
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changePageSize(int size);
    void onSort(const QString &key);
    void addCampaign();
    QCoro::Task<void> confirmAndDeleteSelected();
    // Loads server pages until `page` has its rows, the server has no more,
    // or a load brings nothing (a failure is not repeated).
    QCoro::Task<void> ensureLoadedForPage(int page);

    CampaignTable *table() const { return m_table; }
    DtTableFooter *footer() const { return m_footer; }
    DtSelectionBar *selectionBar() const { return m_selectionBar; }
    DtSearchToolbar *toolbar() const { return m_toolbar; }
    // What the body shows: "placeholder", "empty", "error" or "table".
    QString bodyState() const;

private:
    QCoro::Task<void> showPageLoaded(int page);
    void setPage(int page);
    void updateBody();
    void retryLoad();
    void updateTable();

    CampaignController *m_ctrl = nullptr;
    platform::RxString m_searchText;
    int m_pageSize = 20;
    int m_page = 1;
    bool m_pageLoading = false;
    DtSort m_sort;
    platform::RxList<AppliedFilter> m_chips;

    DtSearchToolbar *m_toolbar = nullptr;
    DtSelectionBar *m_selectionBar = nullptr;
    DtTableFooter *m_footer = nullptr;
    QStackedWidget *m_body = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    QWidget *m_empty = nullptr;
    DtLoadErrorPanel *m_loadError = nullptr;
    // The total the footer claims: none while a failed load is shown.
    platform::RxInt m_footerTotal{0};
    CampaignTable *m_table = nullptr;
};
