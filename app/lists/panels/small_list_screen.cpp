/*
 * Builds and runs the small-screen list page: two app bars, a floating search header, the cards,
 * the panels for loading, empty and failed lists, and the add button. The constructor makes the
 * widgets and wires them to the callbacks in m_src; start() then watches the source's values and
 * does the first fill, so the page stays blank of data until it is called. Controls act on the
 * source, and its changes come back through the watchers to rebuildBars, updateStates and
 * rebuildCards. Those three read the source afresh on each run and keep no copy of its rows.
 */
#include "app/lists/panels/small_list_screen.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/list_placeholders.h"

#include "platform/overlay/overlay_host.h"

#include <QEvent>
#include <algorithm>
#include <QFrame>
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

using namespace Qt::StringLiterals;

void smallPushFullPage(QWidget *context, QWidget *page)
{
    // The page comes up at once, with a duration of zero and a barrier that does not dismiss it,
    // so leaving is up to the page, as SmallListScreen::back does.
    platform::SheetOptions options;
    options.barrier.dismissible = false;
    options.durationMs = 0;
    platform::OverlayHost::showFullPage(context, page, options);
}

QVBoxLayout *smallPageColumn(QWidget *page)
{
    // Needed together with the palette below: without auto fill a child widget does not paint its
    // Window colour. The page must not have a layout yet, since a widget takes just one.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
    page->setPalette(palette);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QLabel *smallListText(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text, so that a text holding angle brackets is shown as it is and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// Both parameters are moved from here, so the body reads m_texts and m_src instead. searchQuery
// and errorMessage are dereferenced during construction and must be set in the source by then.
SmallListScreen::SmallListScreen(SmallListTexts texts, SmallListSource source, QWidget *parent)
    : QWidget(parent), m_texts(std::move(texts)), m_src(std::move(source))
{
    setObjectName(m_texts.objectName);
    QVBoxLayout *column = smallPageColumn(this);

    // The two app bars.
    m_bars = new QStackedWidget(this);
    auto *checklist = new QToolButton;
    checklist->setObjectName(u"checklistIcon"_s);
    app_icon::setIcon(checklist, u"checklist"_s, 22, QColor(0x2196F3));
    checklist->setAutoRaise(true);
    connect(checklist, &QToolButton::clicked, this, [this] { m_src.toggleSelectionMode(); });
    m_checklist = checklist;
    // Added first, this bar is index 0 of the stack and the selection bar index 1; rebuildBars and
    // showsChecklistIcon rely on that order.
    m_bars->addWidget(CustomAppBar::secondary(
        m_texts.title, {.actions = {checklist}, .onBackPressed = [this] { back(); }, .showBackButton = true}, m_bars));
    auto *selectionBar = new QWidget(m_bars);
    auto *selectionRow = new QHBoxLayout(selectionBar);
    selectionRow->setContentsMargins(8, 0, 8, 0);
    auto *close = new QToolButton(selectionBar);
    close->setObjectName(u"selectionClose"_s);
    app_icon::setIcon(close, u"close"_s, 20, QColor(0x2196F3));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { m_src.clearSelection(); });
    selectionRow->addWidget(close);
    m_selectedTitle = smallListText(QString(), u"font-size:17px;font-weight:600;color:#1B1B1B;"_s, selectionBar);
    m_selectedTitle->setAlignment(Qt::AlignCenter);
    selectionRow->addWidget(m_selectedTitle, 1);
    auto *selectAll = new QPushButton(u"Select All"_s, selectionBar);
    selectAll->setObjectName(u"selectAll"_s);
    selectAll->setFlat(true);
    // Where this is false, the setChecked call in rebuildBars has no effect and the icon alone
    // tells whether all rows are picked.
    selectAll->setCheckable(m_texts.selectAllCheckable);
    selectAll->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;}"_s);
    connect(selectAll, &QPushButton::clicked, this, [this] { selectAllOrNone(); });
    m_selectAll = selectAll;
    selectionRow->addWidget(selectAll);
    selectionBar->setFixedHeight(CustomAppBar::kHeight);
    m_bars->addWidget(selectionBar);
    // The stack and the selection bar share one height, so the list below does not shift when the
    // bars swap.
    m_bars->setFixedHeight(CustomAppBar::kHeight);
    column->addWidget(m_bars);

    // The scrolling list.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName(m_texts.contentName);
    content->setStyleSheet(u"#%1{background:#F5F7FA;}"_s.arg(m_texts.contentName));
    auto *rows = new QVBoxLayout(content);
    // The 80 at the bottom lets the last card scroll clear of the add button, whose top edge is 72
    // above the page's bottom.
    rows->setContentsMargins(16, 12, 16, 80);
    rows->setSpacing(10);
    m_selectionStrip = new QFrame(content);
    m_selectionStrip->setObjectName(u"selectionStrip"_s);
    m_selectionStrip->setStyleSheet(u"#selectionStrip{background:#E3F2FD;border-radius:10px;}"_s);
    auto *strip = new QHBoxLayout(m_selectionStrip);
    m_selectionText = smallListText(QString(), m_texts.selectionTextStyle, m_selectionStrip);
    strip->addWidget(m_selectionText, 1);
    auto *remove = new QPushButton(u"Delete"_s, m_selectionStrip);
    remove->setObjectName(u"selectionDelete"_s);
    remove->setStyleSheet(m_texts.deleteStyle);
    app_icon::setIcon(remove, u"delete"_s, 16, m_texts.deleteIconTint);
    connect(remove, &QPushButton::clicked, this, [this] { deleteConfirmed(); });
    m_delete = remove;
    strip->addWidget(remove);
    auto *cancel = new QPushButton(u"Cancel"_s, m_selectionStrip);
    cancel->setStyleSheet(m_texts.cancelStyle);
    connect(cancel, &QPushButton::clicked, this, [this] { m_src.clearSelection(); });
    strip->addWidget(cancel);
    rows->addWidget(m_selectionStrip);

    // The search header floats over the list's top; the list keeps its room.
    m_searchHeader = new QWidget(scroll->viewport());
    m_searchHeader->setObjectName(u"%1Header"_s.arg(m_texts.searchName));
    m_searchHeader->setStyleSheet(u"#%1Header{background:#F5F7FA;}"_s.arg(m_texts.searchName));
    m_searchHeader->setAttribute(Qt::WA_StyledBackground);
    auto *headerRow = new QVBoxLayout(m_searchHeader);
    headerRow->setContentsMargins(16, 12, 16, 6);
    m_searchRoom = new QWidget(content);
    m_search = new QLineEdit(m_searchHeader);
    m_search->setObjectName(m_texts.searchName);
    m_search->setPlaceholderText(u"Search"_s);
    m_search->setMinimumHeight(42);
    m_search->setClearButtonEnabled(true);
    // The inline search bar's magnifier at its start.
    app_icon::setIcon(m_search->addAction(QIcon(), QLineEdit::LeadingPosition), u"search"_s, 18, QColor(0x94, 0xA3, 0xB8));
    m_search->setStyleSheet(u"QLineEdit{background:white;border:1px solid #E2E8F0;border-radius:10px;padding:0 12px 0 4px;font-size:14px;}"_s);
    m_search->setText((*m_src.searchQuery)());
    // textEdited fires for the user's edits and not for setText, so the write-back in start() does
    // not return to the source as a new search.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) { m_src.onSearch(text); });
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    // Without an onFilter callback there is no button and the search field has the row to itself.
    if (m_src.onFilter) {
        m_filter = new QPushButton(u"Filter"_s, m_searchHeader);
        m_filter->setObjectName(m_texts.filterName);
        m_filter->setMinimumHeight(42);
        m_filter->setStyleSheet(u"QPushButton{background:white;color:#2196F3;border:1px solid #E2E8F0;border-radius:10px;padding:0 12px;font-weight:600;}"_s);
        connect(m_filter, &QPushButton::clicked, this, [this] { m_src.onFilter(); });
        searchRow->addWidget(m_filter);
    }
    headerRow->addLayout(searchRow);
    // The list's top margin already gives 12 of the room. With a header 60 high the spacer is 48,
    // and 12 + 48 ends right at the header's lower edge. It is measured here because the row has
    // to be complete first.
    m_searchRoom->setFixedHeight(m_searchHeader->sizeHint().height() - 12);
    rows->addWidget(m_searchRoom);
    m_count = smallListText(QString(), u"color:#677489;font-size:13px;"_s, content);
    rows->addWidget(m_count);
    m_cardsHost = new QWidget(content);
    m_cardsColumn = new QVBoxLayout(m_cardsHost);
    m_cardsColumn->setContentsMargins(0, 0, 0, 0);
    m_cardsColumn->setSpacing(10);
    rows->addWidget(m_cardsHost);
    m_placeholder = new TeamListShimmer(m_texts.placeholderRows, content);
    rows->addWidget(m_placeholder);
    m_empty = new EmptyStateWidget(m_texts.emptyText, {.imagePath = m_texts.emptyImage}, content);
    rows->addWidget(m_empty);
    m_loadError = new DtLoadErrorPanel(m_texts.plural, [this] { refresh(); }, content);
    rows->addWidget(m_loadError);
    rows->addStretch();
    scroll->setWidget(content);
    m_scroll = scroll;
    // Reports the viewport's own resizes, such as when a scroll bar appears, which can happen
    // while the page keeps its size.
    scroll->viewport()->installEventFilter(this);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) { followScroll(value); });
    // A load that leaves a message failed.
    SmartRefreshLoads loads;
    loads.refresh = m_src.refresh;
    loads.loadMore = m_src.loadMore;
    followNextPages(loads, m_src.isLoading, nullptr, m_src.hasMore, nullptr);
    // The handler keeps the pointer and not the text, so it tests the message as it stands when
    // asked.
    loads.failed = [error = m_src.errorMessage] { return !(*error)().isEmpty(); };
    loads.follow.append(dtWatch(*m_src.errorMessage));
    m_smart = new AppSmartRefresh(scroll, std::move(loads), this);
    column->addWidget(m_smart, 1);

    // A child of the page outside the column, so it floats over the list. The radius of 28 is half
    // of 56, which makes it round.
    m_add = new QPushButton(this);
    m_add->setObjectName(m_texts.addName);
    m_add->setFixedSize(56, 56);
    m_add->setStyleSheet(u"QPushButton{background:#2196F3;border:none;border-radius:28px;}"_s);
    app_icon::setIcon(m_add, u"plus"_s, 26, Qt::white);
    connect(m_add, &QPushButton::clicked, this, [this] { m_src.onAdd(); });
}

SmallListScreen::~SmallListScreen() = default;

// To be called once, after construction: a second call would register the watchers again. It is
// apart from the constructor because the first fill calls buildCards, and during construction a
// derived page's version would not be reached.
void SmallListScreen::start()
{
    const auto cards = [this] {
        updateStates();
        rebuildCards();
    };
    const auto all = [this, cards] {
        rebuildBars();
        cards();
    };
    // New rows need the bars redone too, since rebuildBars compares the number picked with
    // loadedCount.
    m_src.watchRows(this, all);
    // A load starting or ending, its failure and the count change the list's
    // states, not its cards: the cards (and where the list is scrolled) stay.
    m_src.isLoading->watch(this, [this] { updateStates(); });
    m_src.loadFailure->watch(this, [this] { updateStates(); });
    m_src.totalCount->watch(this, [this] { updateStates(); });
    m_src.isSelectionMode->watch(this, all);
    m_src.selected->watch(this, all);
    for (const DtWatch &watch : m_src.cardsFollow)
        watch(this, cards);
    // Follows a query changed by the source, such as when it is cleared. The comparison spares the
    // field while the user types, as setText would move the cursor to the end.
    m_src.searchQuery->watch(this, [this] {
        if (m_search->text() != (*m_src.searchQuery)())
            m_search->setText((*m_src.searchQuery)());
    });
    all();
}

// Empty here, for a page to supply its own. rebuildCards passes the cards' layout, the widget they
// sit in and whether picking is on.
void SmallListScreen::buildCards(QVBoxLayout *, QWidget *, bool) {}

QString SmallListScreen::countText() const
{
    // isVisibleTo asks whether the label would show if the page did, so the answer also holds
    // before the page is on screen. A hidden count gives an empty string.
    return m_count->isVisibleTo(this) ? m_count->text() : QString();
}

bool SmallListScreen::showsEmptyState() const
{
    return m_empty->isVisibleTo(this);
}

bool SmallListScreen::showsChecklistIcon() const
{
    return m_bars->currentIndex() == 0 && m_checklist->isVisibleTo(this);
}

void SmallListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

bool SmallListScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        placeSearchHeader();
    return QWidget::eventFilter(watched, event);
}

void SmallListScreen::followScroll(int value)
{
    // Down moves the header away with the list, up brings it back at once.
    const int delta = value - m_lastScroll;
    m_lastScroll = value;
    const int height = m_searchHeader->sizeHint().height();
    // With a header 60 high, scrolling from 0 to 25 shifts it by 25, going on to 100 stops the
    // shift at 60, just out of sight, and stepping back to 99 sets it to 0, fully shown.
    if (delta > 0)
        m_headerShift = std::min(height, m_headerShift + delta);
    else if (delta < 0)
        m_headerShift = 0;
    placeSearchHeader();
}

void SmallListScreen::placeSearchHeader()
{
    if (!m_scroll)
        return;
    const int height = m_searchHeader->sizeHint().height();
    // The shift becomes a negative y within the viewport, which clips the part above its top edge.
    m_searchHeader->setGeometry(0, -m_headerShift, m_scroll->viewport()->width(), height);
    // The constructor puts content into the viewport after the header, so without raising it the
    // list would cover it.
    m_searchHeader->raise();
}

void SmallListScreen::placeAddButton()
{
    // 72 is the button's 56 plus a margin of 16. On a page 360 wide it spans x = 288 to 344.
    m_add->move(width() - 72, height() - 72);
    m_add->raise();
}

void SmallListScreen::rebuildBars()
{
    const bool selecting = (*m_src.isSelectionMode)();
    const int n = int(m_src.selected->size());
    m_bars->setCurrentIndex(selecting ? 1 : 0);
    m_selectedTitle->setText(u"%1 selected"_s.arg(n));
    // The test for n > 0 keeps an empty list from counting as fully picked, since 0 equals 0.
    const bool all = n == m_src.loadedCount() && n > 0;
    m_selectAll->setChecked(all);
    // A ticked box while every row is picked, an empty one otherwise.
    app_icon::setIcon(m_selectAll, all ? u"checkbox_on"_s : u"checkbox_off"_s, 18, QColor(0x2196F3));
    m_selectionStrip->setVisible(selecting);
    m_selectionText->setText(m_texts.selectionText.arg(n));
    m_delete->setEnabled(n > 0);
    // The header and the room kept for it change together: hiding the header alone would leave a
    // gap, hiding the room alone would let the header cover the first rows.
    m_searchHeader->setVisible(!selecting);
    m_searchRoom->setVisible(!selecting);
    if (!selecting)
        placeSearchHeader();
}

void SmallListScreen::updateStates()
{
    // These values choose between three panels. With no rows, the placeholder shows during a load,
    // and afterwards the error panel if it failed or the empty panel if not. With rows none of
    // them shows, even while a reload runs.
    const bool loading = (*m_src.isLoading)();
    const bool empty = m_src.loadedCount() == 0;
    const bool selecting = (*m_src.isSelectionMode)();
    // A failed load of the list is told in its place, with no count of rows it lacks.
    const bool failed = !loading && empty && (*m_src.loadFailure)().has_value();
    m_checklist->setVisible(!empty);
    m_count->setVisible(!loading && !empty && !(selecting && m_texts.countHiddenWhileSelecting));
    // shownTotal is optional and takes the place of totalCount where the source supplies it.
    m_count->setText(m_texts.countText.arg(m_src.shownTotal ? m_src.shownTotal() : qint64((*m_src.totalCount)())));
    m_placeholder->setVisible(loading && empty);
    m_empty->setVisible(!loading && empty && !failed);
    m_loadError->setVisible(failed);
    // The optional is unwrapped here alone, where failed has established that it holds a value.
    if (failed)
        m_loadError->setReason(*(*m_src.loadFailure)());
    m_add->setVisible(!loading && !selecting);
    placeAddButton();
}

void SmallListScreen::rebuildCards()
{
    // The new cards show at once and the reader keeps the place, across a
    // load that empties the list too, until its cards are back.
    const bool waiting = (*m_src.isLoading)() && m_src.loadedCount() == 0;
    // Made before the first card is taken out and alive until the function returns, so it spans
    // both the removal and buildCards.
    const ColumnChange change(m_cardsColumn, waiting ? ColumnChange::Placeholder : ColumnChange::Rows);
    // A card's own tap may be what changed the rows: the old cards go on the
    // next turn, and are no cards of the page from now on. A page that keeps
    // its cards by key updates them itself.
    if (!keepsCards()) {
        while (QLayoutItem *item = m_cardsColumn->takeAt(0)) {
            if (QWidget *card = item->widget()) {
                card->hide();
                card->setParent(nullptr);
                card->deleteLater();
            }
            // takeAt hands the layout item to the caller, who must delete it. The item does not
            // own its widget, so the card still waits for its deleteLater.
            delete item;
        }
    }
    buildCards(m_cardsColumn, m_cardsHost, (*m_src.isSelectionMode)());
}

void SmallListScreen::selectAllOrNone()
{
    // With every loaded row picked the press clears the choice, otherwise it picks them. An empty
    // list goes to selectAll, not to clear.
    if (m_src.loadedCount() > 0 && m_src.selected->size() == m_src.loadedCount())
        m_src.selected->clear();
    else
        m_src.selectAll();
    // A checkable button has already flipped its own tick on the click, so the bar is set from the
    // real selection here without waiting for a change to be announced.
    rebuildBars();
}

void SmallListScreen::back()
{
    // Clearing the field does not emit textEdited, so the source has to be told separately that
    // the search is over.
    m_src.clearSearch();
    m_search->clear();
    closeCurrentPage(this);
}

QCoro::Task<void> SmallListScreen::deleteConfirmed()
{
    // The page can be destroyed during either wait below, so this guard is tested after each one
    // before a member is used.
    QPointer<SmallListScreen> self(this);
    // Counted before the question, which quotes the number; with nothing picked no question is
    // asked.
    const int n = int(m_src.selected->size());
    if (n == 0)
        co_return;
    const bool confirmed = co_await dtConfirmDelete(this, {m_texts.deleteTitle, m_texts.deleteQuestion.arg(n)},
                                                    DtConfirmLook::TextButtons, m_texts.deleteConfirmName);
    if (!self || !confirmed)
        co_return;
    const bool deleted = co_await m_src.deleteSelected();
    if (!self)
        co_return;
    // Read after the delete has finished, to get the message it left. A full delete shows the
    // success text, a partial one this message as a warning, and a failed one this message or, if
    // it is empty, the page's set failure text.
    const QString error = (*m_src.errorMessage)();
    if (deleted && m_src.deletedAll())
        customSnackBar(this, m_texts.deletedText, ToastType::success);
    else if (deleted)
        // Some went, some stayed: say both.
        customSnackBar(this, error, ToastType::warning);
    else
        customSnackBar(this, error.isEmpty() ? m_texts.deleteFailedText : error, ToastType::failed);
}

// Returns a task, so a caller can wait for the source's load to end; the error panel's retry comes
// through here too.
QCoro::Task<void> SmallListScreen::refresh()
{
    co_await m_src.refresh();
}

// Calls the source directly and does not pass through m_smart.
QCoro::Task<void> SmallListScreen::loadMore()
{
    co_await m_src.loadMore();
}
