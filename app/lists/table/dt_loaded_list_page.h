#pragma once

// A desktop list page over the rows its controller has loaded: the header
// with its title and buttons, and a card holding the search toolbar, the
// applied-filter chips, the selection bar with bulk delete, the body (the
// placeholder, the empty state, the failed-load panel or the table of one
// page, `DtWindowedTable`) and the footer. The page keeps its page, page
// size and sort and asks the controller for further server pages until a
// chosen page is covered; the rows, search, filters and selection stay in
// the controller for the next visit.
//
// A page supplies its texts (`DtLoadedListTexts`), what it reads from and
// asks of its controller (`DtLoadedListSource`, filled mostly by
// `bindLoadedListState`), its header buttons and its table.

#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_model.h"
#include "app/lists/table/dt_windowed_table.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DtListShimmer;
class DtLoadErrorPanel;
class DtSearchToolbar;
class DtSelectionBar;
class DtTableFooter;
class QStackedWidget;
class QVBoxLayout;

struct DtLoadedListTexts {
    QString objectName; // the page's own
    QString title, subtitle;
    QString cardName, emptyName; // object names of the card and the empty state
    QString emptyText;           // "No campaigns yet"
    int emptyGlyphSize = 48;
    QString emptyIcon = QStringLiteral("bullet_list"); // the empty state's picture, pale grey
    // The failed panel's "Could not load <plural>" and the bulk delete's nouns.
    QString plural, singular;
    QString searchHint = QStringLiteral("Search by name, email, phone, designation");
};

// What the page reads from and asks of its controller.
struct DtLoadedListSource {
    platform::RxBool *isLoading = nullptr;
    platform::RxBool *isLoadingMore = nullptr;
    platform::RxBool *hasMore = nullptr;
    platform::RxInt *totalCount = nullptr;
    // Set while the last load failed, to its reason.
    platform::Rx<std::optional<QString>> *loadFailure = nullptr;
    platform::RxString *searchQuery = nullptr;
    platform::RxList<qint64> *selected = nullptr;
    // The controller still lives. The locator may destroy it while the page
    // is on show: the page then reads and asks nothing of it again.
    std::function<bool()> alive;
    // How many rows are loaded, and a watch on them.
    std::function<qsizetype()> loadedCount;
    DtWatch watchRows;
    std::function<void(const QString &)> onSearch;
    // The first server page (false) or the next one (true).
    std::function<QCoro::Task<void>(bool more)> fetch;
    std::function<void()> clearSelection;
    // Deletes the selected rows once the user confirmed on `page`; the page
    // toasts the outcome ("<Noun> deleted successfully", or the failure).
    std::function<QCoro::Task<ActionResult>(QWidget *page)> deleteSelected;
    // The controller's filters in force as chips, and a watch on them.
    std::function<QList<AppliedFilter>()> chips;
    DtWatch watchChips;
    AppliedFilterRemove removeChip;
    std::function<void()> clearChips;
    std::function<void()> openFilter;
};

// Points `source` at a list controller's usual members: its loading flags,
// "totalCount", "loadFailure", "searchQuery", "onSearchChanged" and
// "clearSelection", with `rows` and `selected` as the rows and the selection.
template <typename Controller, typename Row>
void bindLoadedListState(DtLoadedListSource &source, Controller *controller, platform::RxList<Row> &rows,
                         platform::RxList<qint64> &selected)
{
    QPointer<Controller> ctrl(controller);
    source.isLoading = &controller->isLoading;
    source.isLoadingMore = &controller->isLoadingMore;
    source.hasMore = &controller->hasMore;
    source.totalCount = &controller->totalCount;
    source.loadFailure = &controller->loadFailure;
    source.searchQuery = &controller->searchQuery;
    source.selected = &selected;
    source.alive = [ctrl] { return !ctrl.isNull(); };
    source.loadedCount = [&rows] { return rows.size(); };
    source.watchRows = dtWatch(rows);
    source.onSearch = [controller](const QString &text) { controller->onSearchChanged(text); };
    source.clearSelection = [ctrl] {
        if (ctrl)
            ctrl->clearSelection();
    };
}

// Gives a desktop page the light grey behind its cards and returns its
// column (24 px to the sides, 20 above and below, 16 between).
QVBoxLayout *dtPageColumn(QWidget *page);

class DtLoadedListPage : public QWidget
{
public:
    using TableFactory = std::function<DtWindowedTableBase *(std::function<void(const QString &key)> onSort,
                                                             QWidget *parent)>;

    // `headerButtons` stand after the title, in order.
    DtLoadedListPage(DtLoadedListTexts texts, DtLoadedListSource source, QList<QWidget *> headerButtons,
                     const TableFactory &makeTable, QWidget *parent = nullptr);
    ~DtLoadedListPage() override;

    int currentPage() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    DtSort sort() const { return m_sort; }
    // A chosen page waits for its rows.
    bool isPageLoading() const { return m_pageLoading; }

    void onSearchChanged(const QString &text);
    QCoro::Task<void> reload();
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changePageSize(int size);
    void onSort(const QString &key);
    QCoro::Task<void> confirmAndDeleteSelected();
    // Loads server pages until `page` has its rows, the server has no more,
    // or a load brings nothing (a failure is not repeated).
    QCoro::Task<void> ensureLoadedForPage(int page);

    DtTableFooter *footer() const { return m_footer; }
    DtSelectionBar *selectionBar() const { return m_selectionBar; }
    DtSearchToolbar *toolbar() const { return m_toolbar; }
    // What the body shows: "placeholder", "empty", "error" or "table".
    QString bodyState() const;

protected:
    DtWindowedTableBase *windowedTable() const { return m_table; }
    void setPage(int page);

private:
    bool controllerGone() const { return m_src.alive && !m_src.alive(); }
    QCoro::Task<void> showPageLoaded(int page);
    void updateBody();
    void retryLoad();
    void updateTable();

    DtLoadedListSource m_src;
    QString m_plural, m_singular;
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
    DtWindowedTableBase *m_table = nullptr;
};
