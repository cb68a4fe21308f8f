/*
 * Shows a searchable list that loads page by page, lets the user choose one or several entries and
 * hands the choice to the confirm handlers. A settled search text goes through restart() to
 * loadItems(), while scrolling near the end goes to loadMore(); both get their page from
 * fetchPage(), add it with merge() and redraw with syncRows(). The selection is held apart from
 * the loaded entries, so it survives a new search. Loads and handlers are coroutines that may
 * resume after the sheet is gone or the list has restarted, so after each wait a guard pointer, or
 * the flags fetchPage() derives from it, must be checked before members are touched.
 */
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "platform/clock/timer.h"

#include "app/lists/sheets/sheet_parts.h"
#include "app/core/user_messages.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/json/json_read.h"
#include "platform/log/logger.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

// A record whose id is missing or cannot be read as an integer yields 0, so several such records
// would share that id.
qint64 pickerRecordId(const QJsonObject &record)
{
    return platform::json::toLooseInteger(record.value(u"id")).value_or(0);
}

namespace {

// These two titles are also keys: hasAddRecordShortcut() compares against them and addRecord()
// picks its route by them. A caller's title that differs in a single letter gets no "Add" button.
const QString kAssociateCompany = u"Associate Company"_s;
const QString kAssociateContact = u"Associate Contact"_s;
const QString kFailedItems = u"Failed to load items"_s;
const QString kFailedMore = u"Failed to load more"_s;
// The toolkit's plain bar, as long as its default.
constexpr int kBarMsecs = 4000;

QHash<QString, UnifiedPickerBottomSheet::AddRecordOpener> &addRecordOpeners()
{
    // Built on first use, so an opener can be registered during static initialization of another
    // source file without depending on its order.
    static QHash<QString, UnifiedPickerBottomSheet::AddRecordOpener> openers;
    return openers;
}

// Rethrowing is how the content of an exception_ptr is reached. The pointer must not be null; the
// callers pass std::current_exception() from inside a catch block.
QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"Unknown error"_s;
    }
}

// Opens the form page of `route` and tells whether it closed with true.
QCoro::Task<bool> openFormRoute(QString route)
{
    platform::Router *router = platform::Router::instance();
    // With no router the form cannot open, which the caller treats like a form closed without
    // saving.
    if (!router)
        co_return false;
    const QVariant result = co_await router->toNamedForResult(route, {});
    // An invalid QVariant converts to false, so a page that closes without a result counts as not
    // saved.
    co_return result.toBool();
}

// A bordered square header or search-row button with a glyph.
QToolButton *squareButton(DtGlyph glyph, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    setDtGlyphIcon(button, glyph, sheet_style::kAccent, 20);
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setStyleSheet(u"QToolButton { border: 1px solid #E2E8F0; border-radius: 8px; background: white; }"
                          "QToolButton:hover { background: #F1F5F9; }"_s);
    return button;
}

} // namespace

// Openers are keyed by the sheet's title, and a second one for the same title replaces the first.
// An empty opener removes the entry, which brings addRecord() back to its built-in routes.
void UnifiedPickerBottomSheet::setAddRecordOpener(const QString &title, AddRecordOpener opener)
{
    if (opener)
        addRecordOpeners().insert(title, std::move(opener));
    else
        addRecordOpeners().remove(title);
}

bool UnifiedPickerBottomSheet::hasAddRecordShortcut(const QString &title)
{
    return title == kAssociateCompany || title == kAssociateContact;
}

// Does nothing when the context belongs to no overlay host. The setup is taken by value because a
// coroutine's reference parameters could dangle once it suspends.
QCoro::Task<void> UnifiedPickerBottomSheet::open(QWidget *context, Setup setup)
{
    platform::OverlayHost *overlay = platform::OverlayHost::of(context);
    if (!overlay)
        co_return;
    auto *sheet = new UnifiedPickerBottomSheet(std::move(setup));
    // The height is worked out once, at opening, and fixed; 600 stands in when the host has no
    // window to measure.
    const int windowHeight = overlay->window() ? overlay->window()->height() : 600;
    sheet->setFixedHeight(qRound(windowHeight * kHeightFactor));
    platform::SheetOptions options;
    options.maxHeightFactor = 1.0;
    co_await overlay->showSheetForResult(sheet, options);
}

UnifiedPickerBottomSheet::UnifiedPickerBottomSheet(Setup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup))
{
    useSheetPalette(this);
    // Drops repeated ids but keeps their order: 3, 3, 7 becomes 3, 7. A repeat would be counted
    // twice in "Confirm (n)", and a tap would remove just one of the two, leaving the entry
    // selected.
    for (qint64 id : std::as_const(m_setup.initialSelectedIds))
        if (!m_selectedIds.contains(id))
            m_selectedIds.append(id);
    // Entries given in full count as selected even if their id was not in the id list. When two
    // share an id, the later copy is kept. Ids that come without an entry get theirs in merge(),
    // once a page contains them.
    for (const PickerEntry &entry : std::as_const(m_setup.initialSelectedItems)) {
        if (!m_selectedIds.contains(entry.id))
            m_selectedIds.append(entry.id);
        m_selectedItems.removeIf([&](const auto &pair) { return pair.first == entry.id; });
        m_selectedItems.append({entry.id, entry});
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: icon, centred title, custom action, close.
    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 8, 12);
    headerRow->setSpacing(8);
    if (!m_setup.iconPath.isEmpty())
        headerRow->addWidget(LayoutX::svgImage(m_setup.iconPath, sheet_style::kAccent, 24, header));
    headerRow->addWidget(sheetTitle(m_setup.title, header), 1);
    // The button exists only if both text and handler are set, so the click handler can call
    // onCustomAction without testing it.
    if (!m_setup.customActionText.isEmpty() && m_setup.onCustomAction) {
        auto *action = new QPushButton(platform::mnemonicSafe(m_setup.customActionText), header);
        action->setFlat(true);
        action->setCursor(Qt::PointingHandCursor);
        action->setFont(widget_style::uiFont(14, 600));
        action->setStyleSheet(u"QPushButton { color: #2196F3; border: none; padding: 6px 8px; }"_s);
        connect(action, &QPushButton::clicked, this, [this] { m_setup.onCustomAction(); });
        m_customAction = action;
        headerRow->addWidget(action);
    }
    m_close = sheetCloseButton(sheet_style::kText, header);
    connect(m_close, &QAbstractButton::clicked, this, [this] { closeOwnLayer(this); });
    headerRow->addWidget(m_close);
    column->addWidget(header);
    column->addWidget(sheetRule(widget_style::withOpacity(sheet_style::kGrey, 0.2), this));

    // Search row, with the add-record shortcut for the two association pickers.
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 12, 16, 12);
    searchRow->setSpacing(8);
    m_searchField = sheetSearchField(m_setup.searchHint, this);
    searchRow->addWidget(m_searchField, 1);
    if (hasAddRecordShortcut(m_setup.title)) {
        m_add = squareButton(DtGlyph::Plus, u"Add"_s, this);
        connect(m_add, &QAbstractButton::clicked, this, [this] { addRecord(); });
        searchRow->addWidget(m_add);
    }
    column->addLayout(searchRow);

    m_debounce = new platform::Timer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(kSearchDelayMs);
    // Each edit starts the timer anew, so a burst of typing leads to one search after the last
    // key. The overload cast picks the start() that takes no interval and so keeps the one set
    // above.
    connect(m_searchField, &QLineEdit::textChanged, m_debounce, qOverload<>(&platform::Timer::start));
    connect(m_debounce, &platform::Timer::timeout, this, [this] { onSearchSettled(); });

    // Body: spinner, rows, or "No items found".
    auto *body = new QWidget(this);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_spinner = new LoadingSpinner(body);
    m_spinner->setColor(sheet_style::kAccent);
    m_spinner->setDiameter(28);
    bodyColumn->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_noItems = new QLabel(u"No items found"_s, body);
    m_noItems->setAlignment(Qt::AlignCenter);
    m_noItems->setFont(widget_style::uiFont(14));
    m_noItems->setStyleSheet(u"color: #677489;"_s);
    bodyColumn->addWidget(m_noItems, 1);
    m_loadFailure = new PickerLoadFailure([this] { retry(); }, body, kFailedItems);
    bodyColumn->addWidget(m_loadFailure, 1, Qt::AlignCenter);
    m_list = new QScrollArea(body);
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // This spinner, the failure panel and the stretch stay behind the rows, because syncRows()
    // inserts each row at its own index, ahead of them.
    m_moreRow = new LoadingSpinner(m_rows);
    static_cast<LoadingSpinner *>(m_moreRow)->setColor(sheet_style::kAccent);
    static_cast<LoadingSpinner *>(m_moreRow)->setDiameter(22);
    m_moreRow->setFixedHeight(44);
    m_rowsLayout->addWidget(m_moreRow, 0, Qt::AlignHCenter);
    m_moreFailure = new PickerLoadFailure([this] { retry(); }, m_rows, kFailedMore);
    m_rowsLayout->addWidget(m_moreFailure);
    m_rowsLayout->addStretch(1);
    m_list->setWidget(m_rows);
    m_list->viewport()->setAutoFillBackground(false);
    m_rows->setAutoFillBackground(false);
    bodyColumn->addWidget(m_list, 1);
    column->addWidget(body, 1);
    // Scrolling moves the value, while new rows or a resize change the range. Listening to both
    // also covers a first page too short to scroll, where no value change would come.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { onScroll(); });
    // The user's own scroll (wheel, drag, keys) to the end asks again for a
    // further page that failed; the sheet's own moves do not.
    connect(m_list->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { onUserScroll(); });

    // Footer: the confirm button.
    column->addWidget(sheetRule(widget_style::withOpacity(sheet_style::kGrey, 0.2), this));
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(16, 12, 16, 16);
    m_confirm = new PrimaryButton(QString(), this);
    m_confirm->setFixedButtonHeight(50);
    m_confirm->setTextColor(Qt::white);
    footer->addWidget(m_confirm);
    column->addLayout(footer);

    // These come last because they use the widgets created above, and loadItems() runs at once up
    // to its first real wait.
    syncRows();
    updateFooter();
    loadItems();
}

UnifiedPickerBottomSheet::~UnifiedPickerBottomSheet()
{
    // An answer that arrives after this is dropped (the guards see it gone).
    m_loads.cancel();
}

QStringList UnifiedPickerBottomSheet::loadedLabels() const
{
    QStringList labels;
    for (const PickerEntry &entry : m_loaded)
        labels.append(entry.label);
    return labels;
}

// This and the next two tests cover an empty list, and at most one of them holds: loading, failed,
// or loaded with nothing found. A load in progress takes precedence over a failure.
bool UnifiedPickerBottomSheet::showsSpinner() const
{
    return m_loading && m_loaded.isEmpty();
}

bool UnifiedPickerBottomSheet::showsNoItems() const
{
    return !showsSpinner() && m_loaded.isEmpty() && !showsLoadFailure();
}

bool UnifiedPickerBottomSheet::showsLoadFailure() const
{
    return m_failure && !m_loading && m_loaded.isEmpty();
}

// Concerns a further page, so it needs rows already on show. It is hidden while that page is being
// asked for again.
bool UnifiedPickerBottomSheet::showsMoreFailure() const
{
    return m_failure && !m_loadingMore && !m_loaded.isEmpty();
}

QAbstractButton *UnifiedPickerBottomSheet::retryButton() const
{
    if (showsLoadFailure())
        return m_loadFailure->retryButton();
    if (showsMoreFailure())
        return m_moreFailure->retryButton();
    return nullptr;
}

// Which load failed is noted before the flags are cleared. They must be cleared before the new
// load: a failure left set would keep onScroll() from asking for pages even after the retry
// succeeded.
void UnifiedPickerBottomSheet::retry()
{
    if (!m_failure)
        return;
    const bool more = m_failedMore;
    m_failure.reset();
    m_failedMore = false;
    if (more)
        loadMore(); // the page that failed: the counter stepped back to the one before it
    else
        loadItems();
}

// A text from the setup wins as it stands, so no count is added to it even with multiple
// selection.
QString UnifiedPickerBottomSheet::confirmText() const
{
    if (!m_setup.confirmButtonText.isEmpty())
        return m_setup.confirmButtonText;
    if (m_setup.multiSelect)
        return u"Confirm (%1)"_s.arg(m_selectedIds.size());
    return u"Confirm"_s;
}

// Entries and row widgets run in parallel by index. Both bounds are checked because the lists
// differ in length between a change to the entries and the next syncRows(). Returns null for an id
// that is not loaded.
SheetRow *UnifiedPickerBottomSheet::rowFor(qint64 id) const
{
    for (qsizetype i = 0; i < m_loaded.size() && i < m_rowWidgets.size(); ++i)
        if (m_loaded.at(i).id == id)
            return m_rowWidgets.at(i);
    return nullptr;
}

// Loads the current page for the current search and reports how it ended, without changing the
// entries itself. The caller sets its loading flag first, so that the syncRows() here already
// shows the right spinner. Of the result, "gone" must be checked first, then "stale", and only
// then the page or failure.
QCoro::Task<UnifiedPickerBottomSheet::Fetched> UnifiedPickerBottomSheet::fetchPage()
{
    syncRows();
    const NewestLoad::Ticket load = m_loads.begin();
    const QPointer<UnifiedPickerBottomSheet> self(this);
    Fetched fetched;
    // A loader may fail by returning a failure or by throwing; both end up as one text. Only
    // locals are written here, as the sheet may have been destroyed during the wait.
    try {
        LoadResult<QList<PickerEntry>> loaded = co_await m_setup.loader(m_page, m_search);
        if (loaded.ok())
            fetched.page = loaded.take();
        else
            fetched.failure = loaded.failure();
    } catch (...) {
        fetched.failure = errorText(std::current_exception());
    }
    fetched.gone = !self;
    // The guard is tested first because m_loads is a member and must not be read once the sheet is
    // gone.
    fetched.stale = self && !m_loads.isCurrent(load);
    if (self)
        m_loads.finish(load);
    co_return fetched;
}

// Loads page 1. If the search changes from "ab" to "abc" during a load, restart() calls this again
// and it returns at once. The answer for "ab" then comes back stale, is dropped, and a new load
// fetches "abc".
QCoro::Task<void> UnifiedPickerBottomSheet::loadItems()
{
    if (m_loading)
        co_return; // one load at a time; a restart meanwhile is loaded when it ends
    m_loading = true;
    const Fetched fetched = co_await fetchPage();
    if (fetched.gone)
        co_return;
    // Cleared before the stale branch, whose call to loadItems() would otherwise return at its
    // first test.
    m_loading = false;
    if (fetched.stale) {
        // The page belongs to the old list; load the new one now.
        loadItems();
        co_return;
    }
    if (fetched.page) {
        merge(*fetched.page);
    } else {
        m_failure = fetched.failure;
        m_failedMore = false;
        tellFailure(kFailedItems + u": "_s + fetched.failure);
    }
    syncRows();
}

// Asks for the page after the last one. With page 3 loaded the counter goes to 4; if that fails it
// steps back to 3, so a retry raises it to 4 again and no page is skipped.
QCoro::Task<void> UnifiedPickerBottomSheet::loadMore()
{
    if (m_loadingMore || !m_hasMore)
        co_return;
    m_loadingMore = true;
    ++m_page;
    const Fetched fetched = co_await fetchPage();
    if (fetched.gone)
        co_return;
    m_loadingMore = false;
    // A restart has already put the counter back to 1, so it must not be stepped back here as it
    // is after a failure.
    if (fetched.stale) {
        syncRows();
        co_return;
    }
    if (fetched.page) {
        merge(*fetched.page);
    } else {
        --m_page; // "Retry" asks for this page again
        m_failure = fetched.failure;
        m_failedMore = true;
        tellFailure(kFailedMore + u": "_s + fetched.failure);
    }
    syncRows();
    if (m_failure) {
        // The failure and its "Retry" come into view once laid out.
        const QPointer<UnifiedPickerBottomSheet> self(this);
        // Queued because syncRows() has only just made the panel visible and its position is known
        // after the next layout pass. By then the sheet may be gone or a retry running, so both
        // are checked again.
        QMetaObject::invokeMethod(this, [self] {
            if (self && self->showsMoreFailure())
                self->m_list->ensureWidgetVisible(self->m_moreFailure, 0, 0);
        }, Qt::QueuedConnection);
    }
    onScroll(); // a short page may leave the end in view
}

// Appends a page and gives each entry a fresh serial, kept in parallel by index. syncRows()
// compares serials to tell a new copy of a record from the one a row already shows, even when the
// id is the same.
void UnifiedPickerBottomSheet::merge(const QList<PickerEntry> &page)
{
    m_loaded.append(page);
    for (qsizetype i = 0; i < page.size(); ++i)
        m_loadedSerials.append(++m_lastSerial);
    // A page shorter than a full one marks the end of the list. When the last page happens to be
    // exactly full, one more request follows, and its empty page ends the loading.
    m_hasMore = page.size() >= kFullPage;
    // Brings the selection up to date with what was loaded. An id that was preselected without its
    // entry gets one here, so that onConfirmItems can receive it.
    for (const PickerEntry &entry : page) {
        if (!m_selectedIds.contains(entry.id))
            continue;
        const auto held = std::find_if(m_selectedItems.begin(), m_selectedItems.end(),
                                       [&](const auto &pair) { return pair.first == entry.id; });
        if (held != m_selectedItems.end())
            held->second = entry; // a newer copy
        else
            m_selectedItems.append({entry.id, entry});
    }
}

// Runs on user scrolling as well as on layout changes. The failure test matters: without it a
// failed page would be requested again with each change of the range, such as the one its own
// failure panel causes.
void UnifiedPickerBottomSheet::onScroll()
{
    const QScrollBar *bar = m_list->verticalScrollBar();
    if (m_loaded.isEmpty() || m_loading || m_failure)
        return; // after a failure, "Retry" or the user's next scroll asks again
    // When the rows do not fill the view the maximum is 0 and the condition holds at once, so
    // pages follow one another until the view is filled or the list ends.
    if (bar->value() >= bar->maximum() - kLoadMoreDistance && !m_loadingMore && m_hasMore)
        loadMore();
}

void UnifiedPickerBottomSheet::onUserScroll()
{
    // The slider has moved, its value not yet: where the user took it.
    const QScrollBar *bar = m_list->verticalScrollBar();
    // Limited to a failed further page. When the first page failed the list is hidden, and its
    // "Retry" button is the way to ask again.
    if (m_failure && m_failedMore && !m_loadingMore && bar->sliderPosition() >= bar->maximum() - kLoadMoreDistance)
        retry();
}

void UnifiedPickerBottomSheet::onSearchSettled()
{
    const QString text = m_searchField->text().trimmed();
    if (text == m_search)
        return; // a cursor move or blanks alone change nothing
    m_search = text;
    restart();
}

// Empties the list and begins again at page 1, leaving the selection as it is. Cancelling comes
// first, so that an answer still on its way is recognized as stale. m_loading is left alone on
// purpose: a running loadItems() still has to end, and it starts the new load itself.
// m_loadingMore can be reset, as nothing waits for a stale further page.
void UnifiedPickerBottomSheet::restart()
{
    m_loads.cancel();
    m_page = 1;
    m_loaded.clear();
    m_loadedSerials.clear();
    m_hasMore = true;
    m_loadingMore = false;
    m_failure.reset();
    m_failedMore = false;
    syncRows();
    loadItems();
}

// Ids and entries are changed together so that they agree. With several allowed, tapping 7 in 3, 7
// leaves 3, and tapping it again gives 3, 7. The loaded entries stay untouched, so syncRows()
// changes marks without deleting the row whose click is being handled.
void UnifiedPickerBottomSheet::toggleSelection(const PickerEntry &entry)
{
    if (m_setup.multiSelect) {
        if (m_selectedIds.removeOne(entry.id)) {
            m_selectedItems.removeIf([&](const auto &pair) { return pair.first == entry.id; });
        } else {
            m_selectedIds.append(entry.id);
            m_selectedItems.append({entry.id, entry});
        }
    } else {
        // One item, and no "none": tapping the chosen one keeps it.
        m_selectedIds = {entry.id};
        m_selectedItems = {{entry.id, entry}};
    }
    syncRows();
    updateFooter();
}

QCoro::Task<void> UnifiedPickerBottomSheet::confirm()
{
    // The first test drops a second tap while the handlers of the first are still running.
    if (m_confirming || m_selectedIds.isEmpty())
        co_return;
    m_confirming = true;
    updateFooter();
    const QPointer<UnifiedPickerBottomSheet> self(this);
    // Entries and ids can differ in number: if 5 and 9 were preselected by id and only 5 has been
    // loaded, onConfirmItems receives one entry while onConfirm receives both ids.
    QList<PickerEntry> items;
    for (const auto &pair : std::as_const(m_selectedItems))
        items.append(pair.second);
    const QList<qint64> ids = m_selectedIds;
    // Copies: the handlers may outlast the sheet.
    const auto onConfirmItems = m_setup.onConfirmItems;
    const auto onConfirm = m_setup.onConfirm;
    // The handlers run one after the other, and the sheet closes once both have finished. If the
    // first throws, the second is skipped and the sheet stays open with the error shown and the
    // selection kept.
    try {
        if (onConfirmItems)
            co_await onConfirmItems(items);
        if (onConfirm)
            co_await onConfirm(ids);
        if (self)
            closeOwnLayer(self);
    } catch (...) {
        const QString error = errorText(std::current_exception());
        platform::log::debug(u"Confirm failed: ", error);
        if (self)
            self->tellFailure(error);
    }
    // Tested anew, since closing the layer above may have destroyed the sheet.
    if (self) {
        m_confirming = false;
        updateFooter();
    }
}

QCoro::Task<void> UnifiedPickerBottomSheet::addRecord()
{
    const QPointer<UnifiedPickerBottomSheet> self(this);
    // Taken as a copy, so registering another opener while this one is awaited does not affect it.
    // A title without a registered opener gives an empty one, which leads to the form route.
    const AddRecordOpener opener = addRecordOpeners().value(m_setup.title);
    bool saved = false;
    if (opener)
        saved = co_await opener(this);
    else
        saved = co_await openFormRoute(m_setup.title == kAssociateCompany ? u"/add-new-company"_s
                                                                          : u"/add-new-contact"_s);
    // A record was saved: the list starts again from page 1 (after a load
    // still running, whose page is then dropped).
    if (self && saved)
        restart();
}

// Brings rows, marks and the visible parts of the body in line with the current state. It can be
// called repeatedly, and is needed after a change to the entries, selection, loading flags or
// failure, since nothing else updates the rows.
void UnifiedPickerBottomSheet::syncRows()
{
    // Rows are kept and updated in place, so the list keeps its scroll
    // position while pages are appended. A restart (a search, a saved
    // record) empties the list while the spinner stands in: the place waits
    // for its rows.
    const ScrollHold hold(m_rows, m_loaded.isEmpty() ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);
    while (m_rowWidgets.size() > m_loaded.size())
        delete m_rowWidgets.takeLast();
    for (qsizetype i = 0; i < m_loaded.size(); ++i) {
        const PickerEntry &entry = m_loaded.at(i);
        SheetRow *row = i < m_rowWidgets.size() ? m_rowWidgets.at(i) : nullptr;
        // A row stays while it shows this very copy of the record; another
        // copy (a reload's) may bring a new subtitle or avatar.
        if (!row || row->property("entrySerial").toULongLong() != m_loadedSerials.value(i)) {
            auto *fresh = new SheetRow(entry.label, m_rows);
            fresh->setProperty("entryId", entry.id);
            fresh->setProperty("entrySerial", m_loadedSerials.value(i));
            // Must come before the leading widget is set, which is centred by the row height that
            // the subtitle decides.
            fresh->setSubtitle(entry.subtitle);
            // The check box takes the leading place, so avatars are built for single selection
            // only.
            if (m_setup.multiSelect)
                fresh->setLead(SheetRow::Lead::CheckBox);
            else if (m_setup.avatarBuilder)
                fresh->setLeadingWidget(m_setup.avatarBuilder(entry));
            // The entry is looked up by id at the time of the click. A reference to it captured
            // here could dangle, as m_loaded grows with further pages and is cleared on a restart.
            connect(fresh, &QAbstractButton::clicked, this, [this, fresh] {
                const qint64 id = fresh->property("entryId").toLongLong();
                const auto found = std::find_if(m_loaded.cbegin(), m_loaded.cend(),
                                                [id](const PickerEntry &e) { return e.id == id; });
                if (found != m_loaded.cend())
                    toggleSelection(*found);
            });
            if (row) {
                m_rowsLayout->replaceWidget(row, fresh);
                delete row;
                m_rowWidgets[i] = fresh;
            } else {
                m_rowsLayout->insertWidget(int(i), fresh);
                m_rowWidgets.append(fresh);
            }
            row = fresh;
        }
        const bool selected = m_selectedIds.contains(entry.id);
        if (m_setup.multiSelect) {
            // A click has already flipped the check box by itself; this sets it to what the
            // selection says, and the blocker keeps that from sending toggled signals.
            const QSignalBlocker quiet(row);
            row->setChecked(selected);
        } else {
            row->setTrailingCheck(selected);
        }
    }
    m_moreRow->setVisible(m_loadingMore);
    m_moreFailure->setReason(loadFailure());
    m_moreFailure->setVisible(showsMoreFailure());
    m_loadFailure->setReason(loadFailure());
    m_loadFailure->setVisible(showsLoadFailure());
    m_spinner->setVisible(showsSpinner());
    m_noItems->setVisible(showsNoItems());
    m_list->setVisible(!m_loaded.isEmpty());
}

// Call after a change to the selection or to m_confirming: the count in the label, the loading
// state and the action are not derived anywhere else. With nothing selected the button is given an
// empty action.
void UnifiedPickerBottomSheet::updateFooter()
{
    m_confirm->setTitle(confirmText());
    m_confirm->setLoading(m_confirming);
    if (m_selectedIds.isEmpty())
        m_confirm->setAction({});
    else
        m_confirm->setAction([this] { confirm(); });
}

void UnifiedPickerBottomSheet::tellFailure(const QString &text)
{
    UserMessages::showBar(text, kBarMsecs, this);
}

void UnifiedPickerBottomSheet::paintEvent(QPaintEvent *)
{
    paintSheetSurface(this);
}
