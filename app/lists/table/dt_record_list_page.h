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

#include "platform/locator/locator.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DtListShimmer;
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

protected:
    // Lays the page out; `retry` is the failed panel's "Retry".
    void buildFrame(const DtRecordPageLook &look, QList<DtRecordTab> tabs, std::function<void()> retry);
    // The table of the tab shown, when there is one.
    virtual QWidget *shownTable() const { return nullptr; }

    const DtRecordTab &tab() const { return m_tabs.at(m_tab); }
    qint64 tabTotal() const;
    std::optional<QString> tabLoadError() const;

    // A new tab strip over the tabs, showing the active one.
    void rebuildTabStrip(std::function<void(int)> onChosen);
    // Shows the active tab's selection; the kit's bar's "Delete" runs `onDelete`.
    void showSelection(const std::function<void()> &onDelete);
    // Takes the selection bar away (a new tab makes its own).
    void dropSelectionBar();
    // Takes `table` out of the body and deletes it.
    void removeTable(QWidget *table);
    // A new footer counting the shown total.
    void rebuildFooter(int pageSize, int page, std::function<void(int)> onPageSize, std::function<void(int)> onPage,
                       int padding);
    // The footer's total: the tab's, none after a failed load.
    void syncFooterTotal();
    // Shows what the active tab is in: busy or loading with no rows, failed, empty, or its table.
    void updateBody();
    void setBusy(bool busy);
    // Runs `work` with the page busy; the page leaves busy when it ends, however it ends.
    QCoro::Task<void> whileBusy(std::function<QCoro::Task<void>()> work);
    // Asks, and deletes when confirmed and the page is still there.
    QCoro::Task<void> deleteWhenConfirmed(QCoro::Task<bool> asking, std::function<QCoro::Task<bool>()> remove);
    // The menu under `anchor` with "Export Page Wise" and "Export All Data";
    // `choose` gets true for all data.
    void openExportMenu(QAbstractButton *anchor, const QString &menuName, DtGlyph rowGlyph,
                        std::function<void(bool allData)> choose);

    static void clearSlot(QVBoxLayout *slot);

    int m_tab = 0;
    QVBoxLayout *m_toolSlot = nullptr;
    QVBoxLayout *m_chipsSlot = nullptr;
    QVBoxLayout *m_selectionSlot = nullptr;
    QStackedWidget *m_body = nullptr;

private:
    void showPlaceholder(int rows);
    void showEmpty(const DtRecordTab &tab);

    QList<DtRecordTab> m_tabs;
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
    QList<std::pair<DtGlyph, QWidget *>> m_emptyMarks;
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

// Loads further pages of `controller` until `rows` holds `wanted`, none
// remain, one is loading already, or a load brings nothing new.
template <typename Controller, typename Rows, typename FetchMore>
QCoro::Task<void> dtLoadPagesUntil(QPointer<Controller> controller, Rows Controller::*rows, FetchMore fetchMore,
                                   qsizetype wanted)
{
    while (controller && (controller.data()->*rows).size() < wanted && controller->hasMore()
           && !controller->isLoadingMore()) {
        const qsizetype before = (controller.data()->*rows).size();
        auto loading = fetchMore(*controller);
        co_await loading;
        if (!controller || (controller.data()->*rows).size() <= before)
            break;
    }
}
