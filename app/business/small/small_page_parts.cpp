/*
 * Builds the widgets and flows that small-screen business pages share: scrolling columns, page
 * heads with tabs, saved-list bodies, forms, delete questions and the add-to-list picker. The
 * builders parent their widgets to the page they are given and hand back raw pointers, so the
 * results are valid only while that page lives. A saved-list page starts with smallPageListBody,
 * whose title bar smallPageListTitleBar then fills and whose body SmallListRecords redraws on each
 * show. A two-tab page passes the result of smallPageHead to smallTwoTabBody, and the two share
 * one observable tab position. The coroutines hold their context in a QPointer and check it again
 * after each wait, because the page can close in the meantime.
 */
#include "app/business/small/small_page_parts.h"
#include "app/contact_actions/plain_snack_bar.h"

#include "app/lists/table/showing_list_count.h"

#include "app/lists/panels/floating_header.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "platform/text/plain_labels.h"

#include "app/business/business_phone_link.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/forms/small_form_parts.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/small_list_screen.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/lists/sheets/create_list_bottom_sheet.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"

#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The position of a two-tab page's shown tab, owned by its tab bar.
class SmallPageTabIndex : public QObject
{
public:
    // Starts on the first tab. The tab bar and the tab views get the address of this member, so
    // the object around it must not go before them.
    platform::Rx<int> index{0};
};

} // namespace

// One colour serves the text, the border and the icon; the disabled rule replaces it with greys
// for text and border. With an empty icon name the button has text only.
QPushButton *smallPageButton(const QString &text, const QString &color, QWidget *parent, const QString &icon)
{
    // QPushButton takes "&" as a shortcut mark, so a label with a typed "&" has to be escaped
    // first.
    auto *button = new QPushButton(platform::mnemonicSafe(text), parent);
    if (!icon.isEmpty())
        app_icon::setIcon(button, icon, 14, QColor(color));
    // The single arg() call fills both %1 places, as QString replaces each occurrence of the
    // lowest-numbered marker.
    button->setStyleSheet(u"QPushButton{color:%1;border:1px solid %1;border-radius:6px;padding:4px 10px;background:white;}"
                          "QPushButton:disabled{color:#CBD5E1;border-color:#E2E8F0;}"_s.arg(color));
    return button;
}

QWidget *smallPageHeading(std::function<int()> count, const QString &what, QWidget *parent)
{
    auto *heading = new CommonListCountSortWidget(std::move(count), what, false, false, parent);
    heading->setObjectName(u"showingCount"_s);
    return heading;
}

QWidget *smallPageCardsPlaceholder(QWidget *parent)
{
    auto *placeholder = new TeamListShimmer(8, parent);
    placeholder->setObjectName(u"cardsPlaceholder"_s);
    return placeholder;
}

QWidget *smallPageListsPlaceholder(QWidget *parent)
{
    auto *placeholder = new ContactsCompaniesListShimmer(10, parent);
    placeholder->setObjectName(u"listsPlaceholder"_s);
    return placeholder;
}

// Without a router instance the call does nothing, so a click on a row is then simply ignored.
void smallPageOpenRoute(const QString &route, const QVariantMap &args)
{
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(route, args);
}

void smallPagePushPage(QWidget *context, QWidget *page)
{
    smallPushFullPage(context, page);
}

void smallPageSetBackground(QWidget *page)
{
    // A plain child widget does not fill itself from its palette by default; without this flag the
    // colour set below would not show.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    page->setPalette(palette);
}

// Wraps the search field in a block that FloatingHeader manages. What goes into the column is the
// header's slot, not the block itself, so the column keeps a place for the field while it floats.
FloatingHeader *smallPageFloatingSearch(QScrollArea *scroll, QWidget *search, QVBoxLayout *column)
{
    auto *block = new QWidget;
    block->setObjectName(u"floatingSearchBlock"_s);
    // Opaque, in the page's grey: the rows pass under it while it floats.
    block->setAttribute(Qt::WA_StyledBackground);
    // The selector names the block, so the grey does not spread to the search field inside it. It
    // must match the object name above, and the colour is the same as in smallPageSetBackground;
    // change the two together or the block stands out from the page.
    block->setStyleSheet(u"#floatingSearchBlock{background:#F8FAFC;}"_s);
    auto *line = new QVBoxLayout(block);
    line->setContentsMargins(0, 0, 0, 4);
    line->addWidget(search);
    auto *header = new FloatingHeader(scroll, block);
    column->addWidget(header->slot());
    return header;
}

// Installs the page's own layout, so the page must not have one yet. The refresh wrapper is
// optional: with a refresh callback the scroll area goes inside AppSmartRefresh, otherwise
// straight into the layout.
SmallPageScroll smallPageScrollColumn(QWidget *page, int spacing, QObject *owner, std::function<void()> more,
                                      SmartRefreshLoads refresh)
{
    SmallPageScroll parts;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    parts.scroll = new QScrollArea(page);
    parts.scroll->setWidgetResizable(true);
    parts.scroll->setFrameShape(QFrame::NoFrame);
    parts.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parts.content = new QWidget(parts.scroll);
    parts.column = new QVBoxLayout(parts.content);
    parts.column->setContentsMargins(12, 10, 12, 16);
    parts.column->setSpacing(spacing);
    parts.scroll->setWidget(parts.content);
    // Tested before the move inside the branch, since the moved-from struct can no longer be
    // asked.
    if (refresh.refresh) {
        parts.smart = new AppSmartRefresh(parts.scroll, std::move(refresh));
        parts.smart->setObjectName(u"smartRefresh"_s);
        outer->addWidget(parts.smart);
    } else {
        outer->addWidget(parts.scroll);
    }
    QScrollArea *scroll = parts.scroll;
    // Asks for more rows when the bar reaches its end. With a maximum of 640, arriving at 640
    // calls more(); once new rows raise the maximum to 1200, the bar at 640 is no longer at the
    // end and the next call waits for further scrolling. The connection ends with the owner. The
    // function is called untested, so it must not be empty.
    QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, owner,
                     [scroll, more = std::move(more)](int value) {
                         // Content that fits has a maximum of 0, where value 0 would count as the
                         // end; the first test keeps that case from asking for more.
                         if (value > 0 && value == scroll->verticalScrollBar()->maximum())
                             more();
                     });
    return parts;
}

// Builds the app bar and the tab bar in a new layout on the page, leaving the column open for the
// caller to add the content below. The prefix makes the object names: "leads" gives
// "leadsSelectButton" and "leadsTabs".
SmallPageHead smallPageHead(QWidget *page, const QString &title, const QString &prefix, const QStringList &tabLabels,
                            std::function<void()> onSelect, std::function<void()> beforeBack)
{
    SmallPageHead head;
    head.column = new QVBoxLayout(page);
    head.column->setContentsMargins(0, 0, 0, 0);
    head.column->setSpacing(0);
    head.select = new QToolButton;
    head.select->setObjectName(prefix + u"SelectButton"_s);
    app_icon::setIcon(head.select, u"checklist"_s, 24);
    head.select->setAutoRaise(true); // the icon alone, as the app bar's other actions
    head.select->setCursor(Qt::PointingHandCursor);
    head.select->setToolTip(u"Select"_s);
    QObject::connect(head.select, &QToolButton::clicked, page, std::move(onSelect));
    head.column->addWidget(new CustomAppBar({.title = title,
                                             .showBackButton = true,
                                             .actions = {head.select},
                                             .onBackPressed =
                                                 [beforeBack = std::move(beforeBack)] {
                                                     // Runs while the page is still shown, before the
                                                     // router leaves it, and also when there is no
                                                     // router. It is called untested, so the caller must
                                                     // pass a function.
                                                     beforeBack();
                                                     if (platform::Router *router = platform::Router::instance())
                                                         router->back();
                                                 }},
                                            page));
    // The shown position lives with the tab bar, which goes with the page.
    auto *shown = new SmallPageTabIndex;
    // The tab bar needs the address of the index in its constructor, so the index object is made
    // first without a parent and adopted on the next line. As a child it is deleted only after the
    // tab bar's own destructor has run.
    head.tabs = new AppTabBarCommonWidget(tabLabels, {}, &shown->index, page);
    shown->setParent(head.tabs);
    // Valid as long as the tab bar lives; watchers on it should not outlast that.
    head.shown = &shown->index;
    head.tabs->setObjectName(prefix + u"Tabs"_s);
    head.column->addWidget(head.tabs);
    return head;
}

// Takes over the sheet in each case: it is shown on the overlay host, or deleted when the context
// is null or has no host. The caller must not use the pointer afterwards unless it knows that a
// host was there.
void smallPageShowSheet(QWidget *context, QWidget *sheet, double heightFactor)
{
    platform::OverlayHost *host = context ? platform::OverlayHost::of(context) : nullptr;
    if (!host) {
        delete sheet;
        return;
    }
    // The factor sets a fixed height as well as the upper limit below, so the sheet does not
    // shrink to its content. A window 701 high with factor 0.5 gives 350, as the fraction is cut
    // off.
    sheet->setFixedHeight(int(host->window()->height() * heightFactor));
    platform::SheetOptions options;
    options.maxHeightFactor = heightFactor;
    host->showSheet(sheet, options);
}

// The text is taken by reference and stays the caller's, so it has to live as long as the bar.
InlineSearchBar *smallPageListsSearchBar(platform::RxString &text, std::function<void(const QString &)> onChanged,
                                         QWidget *parent)
{
    auto *bar = new InlineSearchBar(text, std::move(onChanged), u"Search"_s, {}, true, u"assets/svg/filter.svg"_s, 8, parent);
    // The filter button stays in view but takes no clicks; its tooltip tells the user why.
    bar->filterButton()->setEnabled(false);
    bar->filterButton()->setToolTip(u"Saved lists have no filters"_s);
    return bar;
}

QPushButton *smallPageAddButton(const QString &objectName, QVBoxLayout *column, QWidget *parent)
{
    auto *add = new QPushButton(parent);
    add->setObjectName(objectName);
    app_icon::setIcon(add, u"plus"_s, 26, Qt::white);
    add->setFixedSize(52, 52);
    // The radius is half of the fixed 52 by 52 size, which makes the button a circle. A new size
    // needs a new radius.
    add->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:26px;font-size:26px;}"_s);
    auto *fabRow = new QHBoxLayout;
    fabRow->setContentsMargins(0, 0, 16, 16);
    // The stretch takes the free width and pushes the button to the right edge.
    fabRow->addStretch(1);
    fabRow->addWidget(add);
    column->addLayout(fabRow);
    return add;
}

namespace {

// Whether the user said yes to deleting `selected` rows (none: no question).
QCoro::Task<bool> smallPageDeleteConfirmed(QWidget *context, int selected, DtBulkDeleteTexts texts,
                                           QString confirmName)
{
    // With nothing selected the answer is no, so smallPageConfirmDelete ends without a question
    // and without calling remove.
    if (selected <= 0)
        co_return false;
    co_return co_await dtConfirmDelete(context, texts, DtConfirmLook::TextButtons, confirmName);
}

} // namespace

// Asks, deletes, then reports. The texts and the remove function are taken by value because the
// coroutine outlives the call that started it; references to the caller's locals would dangle
// after the first wait.
QCoro::Task<void> smallPageConfirmDelete(QWidget *context, int selected, DtBulkDeleteTexts texts, QString confirmName,
                                         std::function<QCoro::Task<ActionResult>()> remove, QString success,
                                         QString failure)
{
    QPointer<QWidget> self(context);
    const bool confirmed = co_await smallPageDeleteConfirmed(context, selected, texts, confirmName);
    // The page may have closed while the question was open. A yes is then dropped and nothing is
    // deleted.
    if (!self || !confirmed)
        co_return;
    const ActionResult deleted = co_await remove();
    // At this point the deletion has been carried out or has failed; a closed page only means that
    // no message is shown.
    if (!self)
        co_return;
    if (deleted.ok())
        customSnackBar(self, success, ToastType::success);
    else
        customSnackBar(self, deleted.failure().isEmpty() ? failure : u"%1: %2"_s.arg(failure, deleted.failure()),
                       ToastType::failed);
}

// Rebuilds the bar only when its texts change. The title bar must already have a layout, which
// smallPageListBody gives it. On a repeat call with the same texts the new clearSearch is dropped
// and the one from the earlier call stays in use.
void smallPageListTitleBar(QWidget *titleBar, QWidget *page, const QString &title,
                           const std::optional<QString> &description, std::function<void()> clearSearch)
{
    // The same title and description again leave the bar as it is.
    const QString shown = title + QChar(0x1F) + description.value_or(QString()).trimmed();
    // The count test makes sure that a bar whose layout has been emptied is filled again, even
    // with unchanged texts.
    if (titleBar->layout()->count() > 0 && titleBar->property("shownTitle").toString() == shown)
        return;
    titleBar->setProperty("shownTitle", shown);
    clearLayoutLater(titleBar->layout());
    QPointer<QWidget> self(page);
    titleBar->layout()->addWidget(new CustomAppBar({.title = title,
                                                    .showBackButton = true,
                                                    .onBackPressed =
                                                        [clearSearch = std::move(clearSearch), self] {
                                                            // The search is cleared first, while the page is
                                                            // still there. Then the page tries to close its own
                                                            // layer, and only if that reports false does the
                                                            // router go back, so one press does not leave two
                                                            // levels.
                                                            clearSearch();
                                                            if (self && !closeOwnLayer(self))
                                                                if (platform::Router *router = platform::Router::instance())
                                                                    router->back();
                                                        }},
                                                   titleBar));
    // The strip stands under the search field when the page has its slot.
    QWidget *slot = page->findChild<QWidget *>(u"listDescriptionSlot"_s, Qt::FindDirectChildrenOnly);
    // Emptied even when the new description is blank, or the strip of the former description would
    // stay under the search field.
    if (slot)
        clearLayoutLater(slot->layout());
    QWidget *holder = slot ? slot : titleBar;
    if (description && !description->trimmed().isEmpty()) {
        auto *strip = platform::plainLabel(description->trimmed(), holder);
        strip->setObjectName(u"listDescription"_s);
        strip->setStyleSheet(u"background:#E3F2FD;color:#64748B;padding:8px 12px;"_s);
        holder->layout()->addWidget(strip);
    }
}

// Sets up the page from top to bottom: title bar, search box, description slot, body. The title
// bar comes back through the reference, empty but with a layout, so this has to run before
// smallPageListTitleBar.
QVBoxLayout *smallPageListBody(QWidget *page, QWidget *&titleBar, const QString &searchName,
                               std::function<void(const QString &)> onSearch)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    titleBar = new QWidget(page);
    new QVBoxLayout(titleBar);
    titleBar->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(titleBar);
    // The rounded search box with its search mark and clear cross, no
    // filter button; it keeps its own text, the controller hears each change.
    struct SearchText : QObject
    {
        platform::RxString text;
    };
    // Created before the bar, which takes the text by reference in its constructor.
    auto *text = new SearchText;
    auto *search = new InlineSearchBar(text->text, std::move(onSearch), u"Search"_s, {}, false,
                                       QStringLiteral("assets/svg/filter.svg"), 8, page);
    text->setParent(search); // goes after the bar has let go of it
    search->lineEdit()->setObjectName(searchName);
    auto *searchBox = new QVBoxLayout;
    searchBox->setContentsMargins(12, 8, 12, 8);
    searchBox->addWidget(search);
    column->addLayout(searchBox);
    auto *descriptionSlot = new QWidget(page);
    // smallPageListTitleBar looks the slot up by this name among the page's direct children;
    // renaming it or nesting it deeper would send the strip to the title bar instead.
    descriptionSlot->setObjectName(u"listDescriptionSlot"_s);
    (new QVBoxLayout(descriptionSlot))->setContentsMargins(0, 0, 0, 0);
    column->addWidget(descriptionSlot);
    auto *bodyHost = new QWidget(page);
    auto *body = new QVBoxLayout(bodyHost);
    body->setContentsMargins(12, 0, 12, 12);
    column->addWidget(bodyHost, 1);
    // The body's parent widget is bodyHost, which smallPageListState relies on when it parents its
    // placeholders.
    return body;
}

// Adds the widget for the first state that applies and returns the state's name. It does not clear
// the body, so the caller must do that first, and for "list" it adds nothing. The order matters:
// loading without a list, then an error, then a missing list, then an empty one.
QString smallPageListState(QVBoxLayout *body, bool loading, bool hasList, const QString &error, bool hasRecords,
                           const SmallListStateLook &look, std::function<void()> retry, std::function<void()> refresh)
{
    QWidget *host = body->parentWidget();
    // Only a first load shows the placeholder. A reload with the list at hand falls through, so
    // loading=true with hasList=true and records present still yields "list".
    if (loading && !hasList) {
        body->addWidget(smallPageListsPlaceholder(host), 1);
        return u"loading"_s;
    }
    // An error takes precedence over a list that was already fetched, so a failed reload replaces
    // the records with the message and a Retry button.
    if (!error.isEmpty()) {
        EmptyStateWidget::Options options;
        options.imagePath = look.imagePath;
        options.buttonText = u"Retry"_s;
        options.isPrimaryBtnShow = true;
        options.onButtonPressed = std::move(retry);
        body->addWidget(new EmptyStateWidget(error, options, host));
        return u"error"_s;
    }
    if (!hasList) {
        body->addWidget(new EmptyStateWidget(look.notFoundText, host));
        return u"noList"_s;
    }
    if (!hasRecords) {
        EmptyStateWidget::Options options;
        options.buttonText = u"Refresh"_s;
        options.isPrimaryBtnShow = true;
        options.onButtonPressed = std::move(refresh);
        body->addWidget(new EmptyStateWidget(look.emptyText, options, host));
        return u"empty"_s;
    }
    return u"list"_s;
}

SmallListRecords::SmallListRecords(QVBoxLayout *body, SmallListStateLook look, QObject *guard,
                                   std::function<void()> retry, std::function<QCoro::Task<void>()> refresh)
    : m_body(body), m_look(std::move(look)), m_guard(guard), m_retry(std::move(retry)), m_refresh(std::move(refresh))
{
}

SmallListRecords::~SmallListRecords() = default;

// Switches between the record rows and the other states. The scroll area is kept from one "list"
// result to the next and only its rows are updated; any other state tears it down.
QString SmallListRecords::show(bool loading, bool hasList, const QString &error, const QList<SmallListRecord> &records)
{
    // The exact opposite of the early returns in smallPageListState. If the two drift apart, that
    // function could return "list" with an empty body, or rows could appear where a message
    // belongs.
    const bool listed = !(loading && !hasList) && error.isEmpty() && hasList && !records.isEmpty();
    if (!listed) {
        // The row keeper works on a layout inside the widgets about to be cleared, so it goes
        // first, and the pointers are reset so that the next "list" builds a new frame.
        m_rows.reset();
        m_column = nullptr;
        m_scroll = nullptr;
        clearLayoutLater(m_body);
        // A copy for the button's callback, which then does not depend on this object still being
        // there when it is pressed.
        const std::function<QCoro::Task<void>()> refresh = m_refresh;
        return smallPageListState(m_body, loading, hasList, error, !records.isEmpty(), m_look, m_retry, [refresh] {
            // The task is not awaited. A QCoro task starts running when it is called, so dropping
            // the handle does not stop the refresh.
            if (refresh)
                [[maybe_unused]] auto again = refresh();
        });
    }
    // m_column also serves as the mark that the frame is in place. When it is null, the body may
    // still hold a placeholder or a message, hence the clearing below.
    if (!m_column) {
        clearLayoutLater(m_body);
        m_scroll = new QScrollArea;
        m_scroll->setObjectName(u"listRecords"_s);
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *rows = new QWidget(m_scroll);
        auto *rowColumn = new QVBoxLayout(rows);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(0);
        // Takes the spare height, so that a few records stay at their own height instead of
        // spreading over the page.
        rowColumn->addStretch(1);
        m_scroll->setWidget(rows);
        auto *smart = new AppSmartRefresh(m_scroll, {.guard = m_guard, .refresh = m_refresh});
        smart->setObjectName(u"smartRefresh"_s);
        m_body->addWidget(smart, 1);
        m_column = smart;
        // Rows are keyed by record id, so ids should be unique within the list. The second
        // function builds the row for a record.
        m_rows = std::make_unique<KeyedRows<qint64, SmallListRecord>>(
            rowColumn, [](const SmallListRecord &record) { return record.id; },
            [rows](const SmallListRecord &record) {
                return smallPageRecordRow(record.lines, record.route, record.args, rows);
            });
    }
    m_rows->update(records);
    return u"list"_s;
}

QPushButton *smallPageRecordRow(const QStringList &lines, const QString &route, const QVariantMap &args,
                                QWidget *parent)
{
    // A button for the click and the focus; the texts are labels of their
    // own, so that a name shows as typed ("&" included).
    auto *row = new QPushButton(parent);
    row->setObjectName(u"listRecord"_s);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, so screen readers get the first line. value(0) gives an
    // empty string for an empty list, where at(0) would not be allowed.
    row->setAccessibleName(lines.value(0));
    row->setStyleSheet(u"QPushButton#listRecord{text-align:left;border:none;border-bottom:1px solid #E2E8F0;"
                       "background:transparent;}"_s);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(10, 10, 10, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QLabel *text = platform::plainLabel(lines.at(i), row);
        text->setObjectName(i == 0 ? u"recordTitle"_s : u"recordLine"_s);
        // Lets the mouse through to the button, so the whole row reacts as one, labels and chevron
        // included.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->setStyleSheet(i == 0 ? u"color:#0F172A;font-size:14px;font-weight:600;"_s
                                   : u"color:#64748B;font-size:12px;"_s);
        texts->addWidget(text);
    }
    line->addLayout(texts, 1);
    QLabel *chevron = app_icon::view(u"arrow_right_small"_s, 18, QColor(0x94, 0xA3, 0xB8), row);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(chevron);
    // A button's own size hint knows its text only: the labels set it.
    row->setMinimumHeight(line->sizeHint().height());
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QObject::connect(row, &QPushButton::clicked, row, [route, args] { smallPageOpenRoute(route, args); });
    return row;
}

// Adds the app bar with its Save action and prepares the form's parts. The scroll area and the
// content are returned unjoined: neither setWidget() nor adding the scroll area to the column
// happens here, which leaves both to the caller.
SmallPageForm smallPageForm(QWidget *page, QVBoxLayout *column, const QString &title, const QString &saveName,
                            platform::RxBool &creating, platform::RxBool &updating)
{
    SmallPageForm parts;
    auto *action = new small_form::SaveAction({});
    // The cast is unchecked and holds only as long as SaveAction's button really is a QPushButton.
    auto *save = static_cast<QPushButton *>(action->button());
    save->setObjectName(saveName);
    parts.save = save;
    column->addWidget(new CustomAppBar({.title = title, .showBackButton = true, .actions = {action}}, page));
    // Save is busy while either flag is set, so the end of one operation does not free it while
    // the other runs. Both flags are held by reference and must outlive the page's watches.
    const auto busy = [action, &creating, &updating] { action->setBusy(creating() || updating()); };
    creating.watch(page, busy);
    updating.watch(page, busy);
    parts.scroll = new QScrollArea(page);
    parts.scroll->setWidgetResizable(true);
    parts.scroll->setFrameShape(QFrame::NoFrame);
    parts.content = new QWidget(parts.scroll);
    parts.form = new QVBoxLayout(parts.content);
    parts.form->setContentsMargins(16, 12, 16, 24);
    parts.form->setSpacing(6);
    return parts;
}

// Ties a field and an observable text in both directions. The text is captured by reference and
// must outlive the field and the owner's connection.
void smallPageBindText(QLineEdit *edit, platform::RxString &bound, QObject *owner)
{
    // textEdited fires for the user's typing but not for setText(), so a value written by the
    // watcher below does not come back here.
    QObject::connect(edit, &QLineEdit::textEdited, owner, [&bound](const QString &value) { bound.set(value); });
    bound.watch(edit, [edit, &bound] {
        // Typing sets the bound text, which calls this watcher with the field already equal.
        // Without the test setText() would run on each key and throw the cursor to the end, even
        // when the user edits in the middle.
        if (edit->text() != bound())
            edit->setText(bound());
    });
}

// The count is written into the texts once, so the line has to be rebuilt when the selection
// changes. A count of 3 gives "3 Selected" and "Delete (3)"; 0 gives "0 Selected" and a disabled
// "Delete".
void smallPageSelectionLine(QVBoxLayout *column, QWidget *content, int count, const QString &deleteName,
                            QObject *owner, std::function<void()> onDelete, std::function<void()> onCancel)
{
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(u"%1 Selected"_s.arg(count), content));
    line->addStretch(1);
    QPushButton *remove =
        smallPageButton(count > 0 ? u"Delete (%1)"_s.arg(count) : u"Delete"_s, u"#EF4444"_s, content, u"delete"_s);
    remove->setObjectName(deleteName);
    remove->setEnabled(count > 0);
    QObject::connect(remove, &QPushButton::clicked, owner, std::move(onDelete));
    line->addWidget(remove);
    QPushButton *cancel = smallPageButton(u"Cancel"_s, u"#64748B"_s, content, u"close"_s);
    QObject::connect(cancel, &QPushButton::clicked, owner, std::move(onCancel));
    line->addWidget(cancel);
    column->addLayout(line);
}

CommonListItem::Params smallPageSavedListCard(const LeadList &list, const QString &kindLabel, const QString &iconPath,
                                              bool selectionMode, bool selected, std::function<void()> toggle,
                                              std::function<bool()> inSelection, std::function<void()> open,
                                              std::function<void()> longPress)
{
    CommonListItem::Params params;
    params.title = list.name;
    params.count = QString::number(list.recordCount);
    params.kindLabel = kindLabel;
    params.description = list.description.value_or(QString()).trimmed();
    params.iconPath = iconPath;
    params.selectionMode = selectionMode;
    params.selected = selected;
    params.onSelectionTap = toggle;
    // The mode is asked at the moment of the tap, not taken from the selectionMode argument, so a
    // card built before the selection began still toggles. All three functions are called
    // untested.
    params.onTap = [toggle, inSelection = std::move(inSelection), open = std::move(open)] {
        if (inSelection())
            toggle();
        else
            open();
    };
    params.onLongPress = std::move(longPress);
    return params;
}

// Runs the picker in a loop: "Add List" closes it, opens the create sheet and, once a list is
// created, opens the picker again. Any other way of closing the picker ends the flow. The context
// guards the messages, the separate guard the calls into fetch and add.
QCoro::Task<void> smallPageAddToList(QWidget *context, QPointer<QObject> guard, SmallAddToList picker)
{
    QPointer<QWidget> self(context);
    const auto fetch = picker.fetch;
    // Set by "Add List": the picker has closed for the create-list sheet.
    auto createAsked = std::make_shared<bool>(false);
    for (;;) {
        *createAsked = false;
        UnifiedPickerBottomSheet::Options<LeadList> options;
        options.searchHint = u"Search lists..."_s;
        options.customActionText = u"Add List"_s;
        options.onCustomAction = [self, createAsked] {
            platform::OverlayHost *host = self ? platform::OverlayHost::of(self) : nullptr;
            if (!host)
                return;
            *createAsked = true;
            // The flag is set before this call, as closing the layer is what lets the wait on the
            // picker end; the check after that wait must already see it.
            host->closeTopLayer();
        };
        const auto load = [guard, fetch](int page, QString search) -> QCoro::Task<LoadResult<QList<LeadList>>> {
            // With the guard gone the picker gets an empty page and fetch is not called.
            if (!guard)
                co_return LoadResult<QList<LeadList>>::loaded({});
            const ObjectsPage fetched = co_await fetch(page, search);
            co_return fetched.map([](const QList<QJsonObject> &objects) {
                QList<LeadList> lists;
                for (const QJsonObject &object : objects)
                    lists.append(LeadList::fromJson(object));
                return lists;
            });
        };
        const auto confirm = [self, guard, picker](QList<qint64> ids) -> QCoro::Task<void> {
            // Nothing picked means nothing to add. Of several ids only the first is used.
            if (ids.isEmpty() || !guard)
                co_return;
            const bool added = co_await picker.add(ids.first());
            // Checked again after the wait: the add has run by now, but the message needs the page
            // and afterAdded() the guard.
            if (!self || !guard)
                co_return;
            if (added) {
                customSnackBar(self, picker.success, ToastType::success);
                picker.afterAdded();
            } else {
                const QString error = picker.error();
                customSnackBar(self, error.isEmpty() ? picker.failure : error, ToastType::failed);
            }
        };
        auto picking = UnifiedPickerBottomSheet::show<LeadList>(
            context, picker.label, load, [](const LeadList &list) { return list.id; }, false, confirm,
            u"Add to List"_s, options);
        co_await picking;
        if (!*createAsked || !self || !guard)
            co_return;
        const bool created = co_await CreateListBottomSheet::show(self, picker.listKind);
        // Cancelling the create sheet ends the whole flow rather than returning to the picker.
        if (!created || !self || !guard)
            co_return;
        customSnackBar(self, u"List created successfully"_s, ToastType::success);
    }
}

// Fills the column made by smallPageHead with the two tab views and the add button below them. The
// spec is taken by value and its functions are moved out one by one, so none of them may be read
// from it again further down.
SmallTwoTabPage smallTwoTabBody(QWidget *page, const SmallPageHead &head, QWidget *listTab, SmallTwoTabSpec spec)
{
    SmallTwoTabPage parts;
    parts.column = head.column;
    parts.select = head.select;
    parts.tabs = head.tabs;
    // The tab views slide to a tapped tab and follow a sideways swipe; a
    // swipe moves the tab bar, whose change then runs the page's own.
    auto *stack = new SwipeTabView(page);
    stack->setObjectName(u"smallTabViews"_s);
    parts.allPage = new QWidget(stack);
    const SmallPageScroll all = smallPageScrollColumn(parts.allPage, 8, page, std::move(spec.more), std::move(spec.refresh));
    parts.smart = all.smart;
    parts.scroll = all.scroll;
    parts.allContent = all.content;
    parts.allColumn = all.column;
    stack->addView(parts.allPage);
    stack->addView(listTab);
    AppTabBarCommonWidget *tabs = parts.tabs;
    platform::Rx<int> *shown = head.shown;
    // Both ways of changing tabs end here, so onTab has a single place of call. The watch is bound
    // to the stack.
    shown->watch(stack, [stack, shown, onTab = std::move(spec.onTab)] {
        const int index = shown->value();
        stack->setCurrentIndex(index, true);
        if (onTab)
            onTab(index);
    });
    QObject::connect(stack, &SwipeTabView::currentChanged, tabs, [tabs](int index) {
        // Stops the circle between bar and views. A tap from 0 to 1 moves the stack, which reports
        // 1 while the bar already stands at 1, and nothing more happens. After a swipe the bar
        // still stands at 0, so it is told to select 1.
        if (tabs->currentIndex() != index)
            tabs->select(index);
    });
    parts.column->addWidget(stack, 1);
    parts.add = smallPageAddButton(spec.addName, parts.column, page);
    QObject::connect(parts.add, &QPushButton::clicked, page, std::move(spec.onAdd));
    return parts;
}

// While loading with no entries yet, Select is visible and Add is hidden; once loading ends with
// none, both are hidden.
void smallPageTabActions(QWidget *select, QWidget *add, bool loading, bool any)
{
    select->setVisible(loading || any);
    add->setVisible(any);
}

QLabel *smallPageFieldError(QVBoxLayout *form, QWidget *content, const QString &caption)
{
    auto *error = new QLabel(content);
    // remove() changes the string in place, so it works on a copy of the caption. "Phone Number"
    // gives "errorPhoneNumber", the name by which the label can be found.
    error->setObjectName(u"error"_s + QString(caption).remove(u' '));
    error->setStyleSheet(u"color:#EF4444;font-size:11px;"_s);
    error->hide();
    form->addWidget(error);
    return error;
}

// Returns true only with a loaded, non-empty country list; otherwise the user is told why.
bool smallPageCountriesReady(QWidget *context)
{
    CountryController &countries = businessCountryController();
    // Asked before the empty test, as a list still being loaded may be empty and would be reported
    // as having no countries.
    if (countries.isLoading()) {
        PlainSnackBar::show(context, u"Loading countries..."_s);
        return false;
    }
    if (countries.countries.isEmpty()) {
        PlainSnackBar::show(context, u"No countries available"_s);
        return false;
    }
    return true;
}

void smallPageFinishSave(QWidget *context, bool ok, const QString &error)
{
    // A failure leaves the user on the form, with the input still there for another try; only
    // success goes back.
    if (!ok) {
        customSnackBar(context, error.isEmpty() ? u"Operation failed"_s : error, ToastType::failed);
        return;
    }
    if (platform::Router *router = platform::Router::instance())
        router->back();
}

QString smallPageBusinessLabel(const QJsonObject &business)
{
    // The keys are tried in order and the first non-empty text wins. A missing or non-string value
    // reads as empty, so {"business_name": "", "name": "Corner shop"} gives "Corner shop".
    for (const char *key : {"business_name", "name"}) {
        const QString text = business.value(QLatin1String(key)).toString();
        if (!text.isEmpty())
            return text;
    }
    return u"Unknown"_s;
}
