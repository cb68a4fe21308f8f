#pragma once

// The desktop page "Manage Templates": the loaded templates in a paged
// table with search, client-side filters and sorting, selection with bulk
// delete, the preview drawer and the way to a new template. The page keeps
// its page, page size and sort; the list, search, filters and selection
// stay in TemplateController for the next visit.

#include "app/lists/filters/applied_filter.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class DtListShimmer;
class DtLoadErrorPanel;
class DtSearchToolbar;
class DtSelectionBar;
class DtTableFooter;
class QStackedWidget;
class TemplateController;
class TemplateTable;

class TemplatesScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit TemplatesScreenDesktop(QWidget *parent = nullptr);
    ~TemplatesScreenDesktop() override;

    int currentPage() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    bool isPageLoading() const { return m_pageLoading; }
    DtSort sort() const { return m_sort; }

    void onSearchChanged(const QString &text);
    QCoro::Task<void> refreshStatus();
    QCoro::Task<void> reload();
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changePageSize(int size);
    void onSort(const QString &key);
    void addNew();
    QCoro::Task<void> confirmAndDeleteSelected();

    TemplateTable *table() const { return m_table; }
    DtTableFooter *footer() const { return m_footer; }
    DtSelectionBar *selectionBar() const { return m_selectionBar; }
    DtSearchToolbar *toolbar() const { return m_toolbar; }
    // What the body shows: "placeholder", "empty", "error" or "table".
    QString bodyState() const;

private:
    QCoro::Task<void> ensureLoadedForPage(int page);
    // Shows `page`, with the placeholder while its rows are loaded.
    QCoro::Task<void> showPageLoaded(int page);
    void setPage(int page);
    void updateBody();
    void retryLoad();
    void updateTable();

    TemplateController *m_ctrl = nullptr;
    platform::RxString m_searchText;
    int m_pageSize = 20;
    int m_page = 1;
    bool m_pageLoading = false;
    DtSort m_sort;
    // The controller's chips in the form the chip bar shows.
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
    TemplateTable *m_table = nullptr;
};
