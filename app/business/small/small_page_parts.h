#pragma once

// Parts the small-screen account pages (business, partners) build alike: the
// outlined action buttons, the "Showing" heading, the scrolling column with
// load-more at its end, the add button, the confirm-then-delete step and the
// title bar and rows of one saved list.

#include "app/core/load_result.h"
#include "app/leads/lead_list.h"
#include "app/lists/controls/common_list_item.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class InlineSearchBar;
class QLabel;
class QLineEdit;
class QPushButton;
class FloatingHeader;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

// A small outlined button in `color` that greys out when disabled, led by
// the named icon (in the same colour, faded while disabled) when one is given.
QPushButton *smallPageButton(const QString &text, const QString &color, QWidget *parent, const QString &icon = {});
// The kit's count heading, "Showing <b>count </b>what", named "showingCount".
QWidget *smallPageHeading(std::function<int()> count, const QString &what, QWidget *parent);
// The placeholders while a first page loads: card rows (8) for the
// account lists, list tiles (10) for the saved lists and their records.
QWidget *smallPageCardsPlaceholder(QWidget *parent);
QWidget *smallPageListsPlaceholder(QWidget *parent);
void smallPageOpenRoute(const QString &route, const QVariantMap &args = {});
// A page shown over the one it was opened from, as a full-height layer.
void smallPagePushPage(QWidget *context, QWidget *page);
// The light page background.
void smallPageSetBackground(QWidget *page);

// The pull-to-refresh of a paged controller's list (pagedRefreshLoads)
// under the list kit's 60-px footer ("Pull to load more", the two-line
// placeholder…).
template <typename Controller>
SmartRefreshLoads smallPageRefreshOf(Controller &controller, platform::RxBool &isLoadingMore,
                                     QCoro::Task<void> (Controller::*refresh)(),
                                     QCoro::Task<void> (Controller::*load)(bool))
{
    SmartRefreshLoads loads = pagedRefreshLoads(controller, isLoadingMore, refresh, load);
    loads.footer = SmartRefreshLoads::Footer::List;
    return loads;
}

// A frameless scroll area filling `page`, holding a column with the list
// margins; reaching the end of the scroll area runs `more`. With `refresh`
// running a load, the scroll area sits inside pull-to-refresh (`smart`,
// named "smartRefresh").
struct SmallPageScroll {
    QScrollArea *scroll = nullptr;
    QWidget *content = nullptr;
    QVBoxLayout *column = nullptr;
    AppSmartRefresh *smart = nullptr;
};
SmallPageScroll smallPageScrollColumn(QWidget *page, int spacing, QObject *owner, std::function<void()> more,
                                      SmartRefreshLoads refresh = {});

// The search row of a small list floating over it (FloatingHeader): it
// scrolls away on the way down and slides back on the way up, wherever the
// list stands. Its slot goes into `column` at the row's place; the page
// shows and hides the row through the header it returns, and rebuilds the
// rows around the slot without touching the search field.
FloatingHeader *smallPageFloatingSearch(QScrollArea *scroll, QWidget *search, QVBoxLayout *column);

// The head of a two-tab small page, in a column it lays over `page`: an app
// bar titled `title` with a select button ("<prefix>SelectButton", running
// `onSelect`) and a back arrow that runs `beforeBack` and goes back; under
// it the row of tab pills ("<prefix>Tabs") over `shown`, the position of
// the tab shown, which a tap or a swipe moves.
struct SmallPageHead {
    QVBoxLayout *column = nullptr;
    QToolButton *select = nullptr;
    AppTabBarCommonWidget *tabs = nullptr;
    platform::Rx<int> *shown = nullptr;
};
SmallPageHead smallPageHead(QWidget *page, const QString &title, const QString &prefix, const QStringList &tabLabels,
                            std::function<void()> onSelect, std::function<void()> beforeBack);

// The selection line of a list: "<count> Selected", a red "Delete (<count>)"
// named `deleteName` (plain "Delete", disabled, while nothing is picked)
// running `onDelete`, and a grey "Cancel" running `onCancel`.
void smallPageSelectionLine(QVBoxLayout *column, QWidget *content, int count, const QString &deleteName,
                            QObject *owner, std::function<void()> onDelete, std::function<void()> onCancel);

// The card of one saved list: its name, record count, `kindLabel`, trimmed
// description and `iconPath`, in the selection state given. A tap runs
// `toggle` in selection mode and `open` otherwise; a long press runs
// `longPress`.
CommonListItem::Params smallPageSavedListCard(const LeadList &list, const QString &kindLabel, const QString &iconPath,
                                              bool selectionMode, bool selected, std::function<void()> toggle,
                                              std::function<bool()> inSelection, std::function<void()> open,
                                              std::function<void()> longPress);

// The "Add to List" picker over `context`: pages of saved lists from
// `fetch` (none once `guard` has gone), labelled by `label`; the list picked
// goes to `add`, and `success` is toasted with `afterAdded` run, or the
// controller's `error` (`failure` when it has none).
// Its "Add List" closes the picker and opens the create-list sheet for
// `listKind`; a list created there is told ("List created successfully")
// and the picker opens again, the new list among its lists.
struct SmallAddToList {
    std::function<QString(const LeadList &)> label;
    PageFetch<QJsonObject> fetch;
    std::function<QCoro::Task<bool>(qint64)> add;
    std::function<QString()> error;
    std::function<void()> afterAdded;
    QString success;
    QString failure;
    QString listKind;
};
QCoro::Task<void> smallPageAddToList(QWidget *context, QPointer<QObject> guard, SmallAddToList picker);

// The search bar of a saved-lists tab: "Search" bound to `text`, each edit
// passed to `onChanged`, with the filter button shown but off, since saved
// lists have no filters.
InlineSearchBar *smallPageListsSearchBar(platform::RxString &text, std::function<void(const QString &)> onChanged,
                                         QWidget *parent);

// Shows `sheet` over the window holding `context`, `heightFactor` of its
// height; deletes it when there is no overlay layer.
void smallPageShowSheet(QWidget *context, QWidget *sheet, double heightFactor);

// The round blue "+" at the bottom right of `column`.
QPushButton *smallPageAddButton(const QString &objectName, QVBoxLayout *column, QWidget *parent);

// A two-tab small page over `all` (the records) and `lists` (their saved
// lists), laid over `page`: the head, whose select button toggles the
// selection of the tab shown and whose back arrow clears and closes `all`'s
// search; a stack of the records' scrolling column (its end runs `more`)
// and `listTab`, switched by the tabs (each switch runs `onTab`); and the
// add button named `addName`, running `onAdd`.
struct SmallTwoTabPage {
    QVBoxLayout *column = nullptr;
    QToolButton *select = nullptr;
    AppTabBarCommonWidget *tabs = nullptr;
    QWidget *allPage = nullptr;
    QScrollArea *scroll = nullptr;
    QWidget *allContent = nullptr;
    QVBoxLayout *allColumn = nullptr;
    QPushButton *add = nullptr;
    AppSmartRefresh *smart = nullptr;
};
struct SmallTwoTabSpec {
    QString title;
    QString prefix;
    QStringList tabLabels;
    QString addName;
    std::function<void()> more;
    std::function<void(int)> onTab;
    std::function<void()> onAdd;
    SmartRefreshLoads refresh;
};
SmallTwoTabPage smallTwoTabBody(QWidget *page, const SmallPageHead &head, QWidget *listTab, SmallTwoTabSpec spec);
template <typename All, typename Lists>
SmallTwoTabPage smallTwoTabPage(QWidget *page, const int &tab, All &all, Lists &lists, QWidget *listTab,
                                SmallTwoTabSpec spec)
{
    const SmallPageHead head = smallPageHead(
        page, spec.title, spec.prefix, spec.tabLabels,
        [&tab, &all, &lists] {
            if (tab == 0)
                all.toggleSelectionMode();
            else
                lists.toggleSelectionMode();
        },
        [&all] {
            all.clearSearch();
            all.toggleSearch();
        });
    return smallTwoTabBody(page, head, listTab, std::move(spec));
}

// Moves a two-tab page to tab `index` (nothing for the tab shown or an
// index out of range) and tells whether it moved: the selections of both
// tabs end (the records' through `endAllSelection`), the tab bar follows,
// and the search of the tab left is cleared; the lists tab loads its lists
// through `fetchLists` when it holds none and none is loading.
template <typename All, typename Lists>
bool smallPageSwitchTab(int &tab, AppTabBarCommonWidget *tabs, int index, All &all, Lists &lists,
                        const std::function<void()> &endAllSelection, bool listsEmpty,
                        const std::function<void()> &fetchLists)
{
    if (index == tab || index < 0 || index > 1)
        return false;
    if (all.isSelectionMode())
        endAllSelection();
    if (lists.isSelectionMode())
        lists.toggleSelectionMode();
    tab = index;
    if (tabs->currentIndex() != index)
        tabs->select(index);
    if (index == 1) {
        all.clearSearch();
        if (!lists.isLoading() && listsEmpty)
            fetchLists();
    } else {
        lists.clearSearch();
    }
    return true;
}

// The head's select button shows while the tab's rows load or once there
// are rows; the add button once there are rows.
void smallPageTabActions(QWidget *select, QWidget *add, bool loading, bool any);

// Asks with `texts`; on yes runs `remove` and toasts `success`, or on a
// failure `failure` with its reason ("Failed to delete lists: 1 deleted,
// 1 failed", the server's when none went). With nothing `selected` there is
// nothing to do: no question, no toast.
QCoro::Task<void> smallPageConfirmDelete(QWidget *context, int selected, DtBulkDeleteTexts texts, QString confirmName,
                                         std::function<QCoro::Task<ActionResult>()> remove, QString success,
                                         QString failure);

// The title bar of one saved list: back clears the search, then closes the
// layer (or goes back); a blue strip under the search field shows a
// non-blank description. It is remade only when the title or the
// description changed.
void smallPageListTitleBar(QWidget *titleBar, QWidget *page, const QString &title,
                           const std::optional<QString> &description, std::function<void()> clearSearch);
// The page of one saved list, top to bottom: the title bar slot (set in
// `titleBar`), the search field, the description's slot and the body column
// it returns.
QVBoxLayout *smallPageListBody(QWidget *page, QWidget *&titleBar, const QString &searchName,
                               std::function<void(const QString &)> onSearch);
// Shows in `body` what the state of one saved list calls for and names it:
// "loading", "error" (the message with "Retry" running `retry`), "noList",
// "empty" (with "Refresh" running `refresh`) or "list", whose rows the
// caller adds.
struct SmallListStateLook {
    QString imagePath;
    QString notFoundText; // no list loaded
    QString emptyText;
};
QString smallPageListState(QVBoxLayout *body, bool loading, bool hasList, const QString &error, bool hasRecords,
                           const SmallListStateLook &look, std::function<void()> retry, std::function<void()> refresh);
// One card of a small account list: the record it shows and whether the
// list is selecting and this card is selected.
template <typename Record>
using SmallCardRow = SelectableRow<Record>;

// The parts of a small account list's column, made once: what stands above
// the cards (the selection bar or the filter chips), the list's state (its
// placeholder, failure, empty state or heading) and the cards, which are
// kept by record id so that a load of the next page, a reload or a change
// of selection remakes only the cards whose records changed.
template <typename Record>
struct SmallCardColumn {
    QVBoxLayout *top = nullptr;
    QVBoxLayout *state = nullptr;
    std::unique_ptr<KeyedRows<qint64, SmallCardRow<Record>>> cards;

    SmallCardColumn(QVBoxLayout *body, std::function<QWidget *(const SmallCardRow<Record> &)> make)
    {
        top = new QVBoxLayout;
        state = new QVBoxLayout;
        auto *column = new QVBoxLayout;
        for (QVBoxLayout *part : {top, state, column}) {
            part->setContentsMargins(0, 0, 0, 0);
            part->setSpacing(body->spacing());
            body->addLayout(part);
        }
        body->addStretch(1);
        cards = std::make_unique<KeyedRows<qint64, SmallCardRow<Record>>>(
            column, [](const SmallCardRow<Record> &row) { return row.record.id; }, std::move(make));
    }
};
// One record of a saved list as its row shows it.
struct SmallListRecord {
    qint64 id = 0;
    QStringList lines;
    QString route;
    QVariantMap args;
    friend bool operator==(const SmallListRecord &, const SmallListRecord &) = default;
};

// The body of one saved list: the state it is in, and while it has records a
// scrolling column inside pull-to-refresh whose rows are kept by record. A
// refresh, a reload or a search keeps the column, its scroll position and
// the rows of records that stayed.
class SmallListRecords
{
public:
    SmallListRecords(QVBoxLayout *body, SmallListStateLook look, QObject *guard, std::function<void()> retry,
                     std::function<QCoro::Task<void>()> refresh);
    ~SmallListRecords();
    // Shows the state and returns its name (as smallPageListState names it).
    QString show(bool loading, bool hasList, const QString &error, const QList<SmallListRecord> &records);
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    QVBoxLayout *m_body;
    SmallListStateLook m_look;
    QPointer<QObject> m_guard;
    std::function<void()> m_retry;
    std::function<QCoro::Task<void>()> m_refresh;
    QPointer<QWidget> m_column;
    QPointer<QScrollArea> m_scroll;
    std::unique_ptr<KeyedRows<qint64, SmallListRecord>> m_rows;
};
// One record of a saved list: its lines and a "›", as a flat button that
// opens `route` with `args`.
QPushButton *smallPageRecordRow(const QStringList &lines, const QString &route, const QVariantMap &args,
                                QWidget *parent);

// The top of a small-screen form: an app bar titled `title` with a flat blue
// "Save" named `saveName` (the app bar's loading bar in its place while
// `creating` or `updating`), over a frameless scroll area holding the form column. The
// caller fills the form, then hands `content` to `scroll`.
struct SmallPageForm {
    QPushButton *save = nullptr;
    QScrollArea *scroll = nullptr;
    QWidget *content = nullptr;
    QVBoxLayout *form = nullptr;
};
SmallPageForm smallPageForm(QWidget *page, QVBoxLayout *column, const QString &title, const QString &saveName,
                            platform::RxBool &creating, platform::RxBool &updating);
// The hidden red error line under the form field `caption`, named
// "error<caption without blanks>", added to `form`.
QLabel *smallPageFieldError(QVBoxLayout *form, QWidget *content, const QString &caption);
// Whether the country list can be picked from now; otherwise a plain
// snackbar says it is still loading or that there are none.
bool smallPageCountriesReady(QWidget *context);
// After a form's save: back to the page before when it worked, else the
// controller's `error` ("Operation failed" when it has none) as a toast.
void smallPageFinishSave(QWidget *context, bool ok, const QString &error);
// A business account in a picker: its "business_name", else its "name",
// else "Unknown".
QString smallPageBusinessLabel(const QJsonObject &business);

// Typing writes `bound`; a change of `bound` elsewhere shows in the field.
void smallPageBindText(QLineEdit *edit, platform::RxString &bound, QObject *owner);
