#pragma once

// What every desktop record list page (leads, contacts, companies, deals)
// is made of: the header with its actions over a white card holding the tab
// strip, the toolbar, filter-chip and selection slots, the body and the
// footer; the body's placeholder, empty and failed states; the footer's
// total; the busy flag of a page load; the export menu and the confirmed
// delete of the selection.
//
// A record kind plugs in with data and a few hooks: the look of its page
// (`DtRecordPageLook`), one `DtRecordTab` per tab (its label, texts and
// where its loading flag, rows, total and failure are read), the table of
// the tab shown (`shownTable`) and what the tab strip does. Its controllers
// keep the rows, searches, filters and selections.

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/locator/locator.h"
#include "platform/router/pending_result.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class DtAppliedFiltersBar;
class DtListShimmer;
class DtSearchToolbar;
class DtLoadErrorPanel;
class DtSelectionBar;
class DtTabStrip;
class DtTableFooter;
class QAbstractButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

// One tab of a record list page, as the page's shared parts read it.
struct DtRecordTab {
    QString label;     // in the tab strip
    QString what;      // the failed panel's "Could not load <what>"
    QString emptyText; // the body's line while the tab holds no rows
    DtGlyph emptyGlyph = DtGlyph::Grid;
    // A picture of the icon set drawn in the glyph's place ("building").
    QString emptyIcon;
    std::function<bool()> isLoading;
    // The tab holds no rows.
    std::function<bool()> isEmpty;
    std::function<qint64()> total;
    std::function<std::optional<QString>()> loadError;
    // How many strips the placeholder shows; none: 20.
    std::function<int()> placeholderRows;
    std::function<int()> selectedCount;
    std::function<void()> clearSelection;
    // A selection bar of the tab's own in place of the kit's, made when the
    // tab is chosen; none: the kit's bar with "Deselect" and "Delete".
    std::function<QWidget *()> makeSelectionBar;
};

struct DtRecordPageLook {
    QString title;
    QString subtitle;
    QList<QWidget *> actions; // right of the title, in this order
    QString cardName;
    int cardRadius = 12;
    // The empty body: a 72 px mark of the tab's glyph over a 14/500 line;
    // otherwise the kit's small grid over a 14 line.
    bool largeEmptyMark = false;
    int emptyMarkSize = 72;
};

class DtRecordListPage : public QWidget
{
public:
    explicit DtRecordListPage(QWidget *parent = nullptr);
    ~DtRecordListPage() override;

    int activeTab() const { return m_tab; }
    bool isBusy() const { return m_busy; }

    DtTabStrip *tabStrip() const { return m_tabStrip; }
    DtTableFooter *footer() const { return m_footer; }
    // What the body shows: the table, the placeholder, the empty message or the failed panel.
    QWidget *bodyWidget() const;
    DtListShimmer *placeholder() const { return m_shimmer; }
    QString emptyMessage() const;
    // The failed-load panel while the active tab's last load failed, else null.
    DtLoadErrorPanel *loadErrorPanel() const;
    // The selection bar while something is selected, else null.
    QWidget *selectionBar() const;

    // "Export" with the up arrow, the header's outlined button.
    static QAbstractButton *makeExportButton(std::function<void()> onClick);

    // The active tab's page, from 1, and how many rows a page of it holds.
    virtual int currentPage() const = 0;
    virtual int activePageSize() const = 0;
    // 1 for no rows, else the tab's total over the page size rounded up, at most 9999.
    int totalPages() const;

    // What the page's controls do: the tab strip, the search row and the
    // footer call them.
    virtual void selectTab(int index) = 0;
    virtual void onSearchChanged(const QString &text) = 0;
    virtual QCoro::Task<void> refreshActiveTab() = 0;
    virtual QCoro::Task<void> goToPage(int page) = 0;
    virtual QCoro::Task<void> changePageSize(int size) = 0;

    // The order of the rows on screen; a click on a sortable header sorts by
    // that column, the other way round when it is the column sorted by.
    DtSort sort() const { return m_sort; }
    void onSort(const QString &key);

    // The parts on screen, for tests; the export button only where the header has one.
    DtSearchToolbar *searchToolbar() const { return m_toolbar; }
    DtAppliedFiltersBar *chipsBar() const { return m_chips; }
    QAbstractButton *exportButton() const { return m_exportButton; }

protected:
    // Lays the page out; `retry` is the failed panel's "Retry", `deleteSelected`
    // the selection bar's "Delete".
    void buildFrame(const DtRecordPageLook &look, QList<DtRecordTab> tabs, std::function<void()> retry,
                    std::function<void()> deleteSelected);
    // The table of the tab shown, when there is one.
    virtual QWidget *shownTable() const { return nullptr; }

    const DtRecordTab &tab() const { return m_tabs.at(m_tab); }
    qint64 tabTotal() const;
    std::optional<QString> tabLoadError() const;

    // The tab strip over the tabs, showing the active one: made on the first
    // call (the tabs never change), later calls move its choice eased.
    void showTabStrip();
    // A new search row in the toolbar slot over the page's search text, with
    // the filter button running `onFilter` (hidden without one).
    DtSearchToolbar *placeSearchToolbar(const QString &hint, std::function<void()> onFilter);
    // Takes the tables out of the body, deletes them and forgets them.
    template <typename... Tables>
    void dropTables(Tables *&...tables)
    {
        (removeTable(tables), ...);
        ((tables = nullptr), ...);
        m_showSort = {};
    }
    // Puts the active tab's table in the body, in the page's sort; its
    // header clicks sort the page.
    template <typename Table>
    Table *placeTable(Table *table)
    {
        table->setSort(m_sort);
        table->setSortHandler([this](const QString &key) { onSort(key); });
        placeTable(table, [table](const DtSort &sort) { table->setSort(sort); });
        return table;
    }
    // The same for a table that shows the sort through `showSort` and
    // wires its header itself (to `onSort`).
    void placeTable(QWidget *table, std::function<void(const DtSort &)> showSort);
    // A tab's parts are made again: the search row, the chips and the
    // selection bar go first.
    void clearTabParts();
    // Shows the active tab's selection; the kit's bar's "Delete" runs the
    // page's `deleteSelected`.
    void showSelection();
    // Takes the selection bar away (a new tab makes its own).
    void dropSelectionBar();
    // Takes `table` out of the body and deletes it.
    void removeTable(QWidget *table);
    // A new footer counting the shown total, paging through `goToPage` and
    // `changePageSize`.
    void rebuildFooter(int pageSize, int page, int padding);
    // Each tab's loading flag, failure and total keep the body and the footer current.
    template <class Count>
    void followTabState(platform::RxBool &loading, platform::Rx<std::optional<QString>> &failure,
                        platform::Rx<Count> &total)
    {
        followLoadState(loading, failure);
        total.watch(this, [this] { syncFooterTotal(); });
    }
    void followLoadState(platform::RxBool &loading, platform::Rx<std::optional<QString>> &failure);
    // A tab over controller `c`: `tab` with its loading flag, failure, rows,
    // total and selection read there (and followed); a member may sit in a
    // base of the controller.
    template <typename C, typename Rows, typename Count, typename RowsOf, typename TotalOf, typename SelectedOf>
    DtRecordTab controllerTab(DtRecordTab tab, C &c, Rows RowsOf::*rows, platform::Rx<Count> TotalOf::*total,
                              platform::RxList<qint64> SelectedOf::*selected,
                              std::type_identity_t<void (C::*)()> clear)
    {
        C *ctrl = &c;
        tab.isLoading = [ctrl] { return ctrl->isLoading(); };
        tab.isEmpty = [ctrl, rows] { return (ctrl->*rows).isEmpty(); };
        tab.total = [ctrl, total] { return qint64((ctrl->*total)()); };
        tab.loadError = [ctrl] { return ctrl->loadError(); };
        tab.selectedCount = [ctrl, selected] { return int((ctrl->*selected).size()); };
        if (clear)
            tab.clearSelection = [ctrl, clear] { (ctrl->*clear)(); };
        followTabState(c.isLoading, c.loadError, c.*total);
        return tab;
    }
    // The footer's total: the tab's, none after a failed load.
    void syncFooterTotal();
    // Shows what the active tab is in: busy or loading with no rows, failed, empty, or its table.
    void updateBody();
    void setBusy(bool busy);
    // Runs `work` with the page busy; the page leaves busy when it ends, however it ends.
    QCoro::Task<void> whileBusy(std::function<QCoro::Task<void>()> work);
    // Asks, and deletes when confirmed and the page is still there; the
    // outcome is toasted in `texts`' words (success or failure, never nothing).
    QCoro::Task<void> deleteWhenConfirmed(QCoro::Task<bool> asking, std::function<QCoro::Task<ActionResult>()> remove,
                                          DtDeleteTexts texts);
    // The menu under `anchor` with "Export Page Wise" and "Export All Data";
    // `choose` gets true for all data.
    void openExportMenu(QAbstractButton *anchor, const QString &menuName, DtGlyph rowGlyph,
                        std::function<void(bool allData)> choose);

    static void clearSlot(QVBoxLayout *slot);

    int m_tab = 0;
    DtSort m_sort;
    platform::RxString m_searchText;
    DtSearchToolbar *m_toolbar = nullptr;
    DtAppliedFiltersBar *m_chips = nullptr;
    QAbstractButton *m_exportButton = nullptr;
    QVBoxLayout *m_toolSlot = nullptr;
    QVBoxLayout *m_chipsSlot = nullptr;
    QVBoxLayout *m_selectionSlot = nullptr;
    QStackedWidget *m_body = nullptr;

private:
    void showPlaceholder(int rows);
    void showEmpty(const DtRecordTab &tab);

    QList<DtRecordTab> m_tabs;
    std::function<void()> m_deleteSelected;
    std::function<void(const DtSort &)> m_showSort;
    bool m_busy = false;
    platform::RxInt m_footerTotal{0};
    QVBoxLayout *m_tabSlot = nullptr;
    QVBoxLayout *m_footerSlot = nullptr;
    DtTabStrip *m_tabStrip = nullptr;
    DtSelectionBar *m_selectionBar = nullptr;
    QWidget *m_ownSelectionBar = nullptr;
    DtTableFooter *m_footer = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QList<std::pair<QString, QWidget *>> m_emptyMarks; // by picture name
    DtLoadErrorPanel *m_failed = nullptr;
};

// The controller of type T: the registered one, else one put lazily.
template <typename T>
T &dtRegisteredOrLazy()
{
    auto &locator = platform::Locator::instance();
    if (!locator.isRegistered<T>())
        locator.lazyPut<T>([] { return std::make_unique<T>(); });
    return locator.find<T>();
}

// Completes once the next page `controller` loads has ended (at once when
// none runs), or the controller has gone.
template <typename Controller>
QCoro::Task<void> dtUntilNextPageEnds(QPointer<Controller> controller)
{
    if (!controller || !controller->isLoadingMore())
        co_return;
    const std::shared_ptr<platform::PendingResult> ended = platform::PendingResult::create();
    platform::Subscription watching = controller->isLoadingMore.watch(controller.data(), [ended](bool busy) {
        if (!busy)
            ended->resolve();
    });
    const QMetaObject::Connection gone =
        QObject::connect(controller.data(), &QObject::destroyed, [ended] { ended->resolve(); });
    co_await ended->wait();
    watching.cancel();
    QObject::disconnect(gone);
}

// Loads further pages of `controller` until `rows` holds `wanted`, none
// remain, or a load brings nothing new. A page already on its way (an
// earlier click, a scroll) is waited for first, as its rows may be the ones
// wanted. `rows` may sit in a base of the controller.
template <typename Controller, typename Rows, typename RowsOf, typename FetchMore>
QCoro::Task<void> dtLoadPagesUntil(QPointer<Controller> controller, Rows RowsOf::*rows, FetchMore fetchMore,
                                   qsizetype wanted)
{
    while (controller && (controller.data()->*rows).size() < wanted && controller->hasMore()) {
        if (controller->isLoadingMore()) {
            co_await dtUntilNextPageEnds(controller);
            continue;
        }
        const qsizetype before = (controller.data()->*rows).size();
        auto loading = fetchMore(*controller);
        co_await loading;
        if (!controller || (controller.data()->*rows).size() <= before)
            break;
    }
}
