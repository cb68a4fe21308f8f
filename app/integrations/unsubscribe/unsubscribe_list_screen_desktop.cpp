/*
 * Shows the unsubscribe list as a desktop table with a search toolbar, filter chips, a selection
 * bar and a paged footer. The controller owns the entries, the filters and the selection, while
 * the screen adds the sort, the page number and the page size. Controller changes run redraw(),
 * which picks the skeleton, the empty picture, the table or the error and gives the model the rows
 * of currentPageRows(). Going to a page beyond the loaded entries starts ensureLoadedForPage(),
 * which fetches next pages until there are enough. Sorting covers only what is loaded, so a later
 * load can move rows between pages.
 */
#include "app/integrations/unsubscribe/unsubscribe_list_screen_desktop.h"

#include "app/contact_screens/profile/contact_profile_screen_desktop.h"
#include "app/core/desktop_nav_controller.h"
#include "app/integrations/unsubscribe/unsubscribe_export_helper.h"
#include "app/integrations/unsubscribe/unsubscribe_list_controller.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_model.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kUnsubscribeDash = u"—"_s;

QString unsubscribeOrDash(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : kUnsubscribeDash;
}

// Takes the third field of the entry's export row, so the table writes the date just as the export
// does. A change to the order of the export's fields changes what stands in this column.
QString unsubscribeDateCell(const UnsubscribeData &entry)
{
    if (!entry.unsubscribedAt || entry.unsubscribedAt->isEmpty())
        return kUnsubscribeDash;
    return UnsubscribeExportHelper::row(entry).at(2);
}

// Registers the controller on first use and hands out the same one afterwards. With the permanent
// lifetime the entries, search, filters and selection are still there when the screen is opened
// again.
UnsubscribeListController &unsubscribeController()
{
    auto &locator = platform::Locator::instance();
    if (!locator.tryFind<UnsubscribeListController>())
        locator.lazyPut<UnsubscribeListController>([] { return std::make_unique<UnsubscribeListController>(); },
                                                   platform::Lifetime::Permanent);
    return locator.find<UnsubscribeListController>();
}

// The filter drawer's fields, written straight into the controller's.
class UnsubscribeFilterBody : public QWidget
{
public:
    explicit UnsubscribeFilterBody(UnsubscribeListController &ctrl) : m_ctrl(ctrl)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new FilterDrawerHeader(
            u"Filter"_s,
            [this] {
                // The clearing empties the controller's fields, refresh() makes the table draw
                // again although the entries are the same, and load() copies the emptied dates
                // into the two day fields. The text rows need no such copy, being bound to the
                // controller directly.
                m_ctrl.clearUnsubscribeFilter();
                m_ctrl.unsubscribes.refresh();
                load();
            },
            [this] {
                closeFilterDrawer(this);
                m_ctrl.applyUnsubscribeFilter();
            }));
        // The kit's bound rows: each writes into its controller field and
        // shows that field's changes ("Clear All") at once.
        auto *form = new QVBoxLayout;
        form->setContentsMargins(20, 16, 20, 0);
        form->setSpacing(0);
        form->addWidget(new FilterTextRow(u"Email"_s, m_ctrl.emailFilter));
        form->addWidget(new FilterTextRow(u"Country"_s, m_ctrl.countryFilter));
        form->addWidget(new FilterSingleSelectRow(
            u"Reason"_s,
            {u"Not interested"_s, u"Too many emails"_s, u"Never signed up"_s, u"Content not relevant"_s, u"Other"_s},
            m_ctrl.reasonFilter));
        layout->addLayout(form);
        // The range row picks days; the controller keeps each as that day's
        // local midnight.
        auto *range = new FilterDateTimeRangeRow(u"Unsubscribed On"_s, m_fromDay, m_toDay);
        range->setObjectName(u"unsubscribedOnRow"_s);
        range->setContentsMargins(20, 0, 20, 16);
        layout->addWidget(range);
        layout->addStretch(1);
        // Filled before the two watches below exist, so opening the drawer does not write the
        // dates back to the controller.
        load();
        // A picked day reaches the controller's field at once, but the table goes on filtering by
        // the applied values until "Apply".
        m_fromDay.watch(this, [this](const std::optional<QDate> &day) { m_ctrl.unsubscribedFrom.set(localMidnight(day)); });
        m_toDay.watch(this, [this](const std::optional<QDate> &day) { m_ctrl.unsubscribedTo.set(localMidnight(day)); });
    }

private:
    // Copies the controller's dates into the day fields that the range row edits. When "Clear All"
    // runs it, the watches write the empty days back, which leaves the controller's dates empty.
    void load()
    {
        m_fromDay.set(dayOf(m_ctrl.unsubscribedFrom()));
        m_toDay.set(dayOf(m_ctrl.unsubscribedTo()));
    }

    static std::optional<QDate> dayOf(const std::optional<QDateTime> &at)
    {
        // The day is read in local time, since localMidnight() writes it so: 4 March 20:00 UTC is
        // 5 March at UTC+5:30, and the row has to show the 5th.
        return at ? std::optional<QDate>(at->toLocalTime().date()) : std::nullopt;
    }
    static std::optional<QDateTime> localMidnight(const std::optional<QDate> &day)
    {
        return day ? std::optional<QDateTime>(QDateTime(*day, QTime(0, 0))) : std::nullopt;
    }

    UnsubscribeListController &m_ctrl;
    platform::Rx<std::optional<QDate>> m_fromDay;
    platform::Rx<std::optional<QDate>> m_toDay;
};

} // namespace

UnsubscribeListScreenDesktop::UnsubscribeListScreenDesktop(QWidget *parent)
    : QWidget(parent), m_ctrl(unsubscribeController())
{
    // The controller can outlive the screen, so the search box starts with the query that the
    // entries already loaded belong to.
    m_search.set(m_ctrl.searchQuery());
    // The footer is built from m_footerTotal further down, so the total is set first.
    refreshFooterTotal();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    auto *exportButton = new DtSecondaryButton(app_icon::icon(u"download"_s, 16, dt_style::dtColor(dt_style::kAccent)),
                                               u"Export"_s, [this] {
        // The rows are taken at the click: the page on show, with its filters and its sort. The
        // export runs on by itself; its task is kept only to be marked unused.
        auto run = UnsubscribeExportHelper::exportPageWise(this, currentPageRows());
        Q_UNUSED(run);
    });
    app_icon::markIcon(exportButton, u"download"_s);
    layout->addWidget(new DtListHeader(u"Unsubscribe List"_s, u"Manage unsubscribe list"_s, {exportButton}));

    auto *card = new QWidget;
    card->setObjectName(u"unsubscribeCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#unsubscribeCard { background: white; border-radius: 12px; }"_s);
    auto *cardLayout = new QVBoxLayout(card);
    // Room at the top and bottom keeps the toolbar and the footer off the
    // card's rounded corners.
    cardLayout->setContentsMargins(0, 8, 0, 8);
    cardLayout->setSpacing(0);
    cardLayout->addWidget(new DtSearchToolbar(
        m_search,
        [this](const QString &text) {
            // The search is sent only after the pause in typing, but the page goes back to 1 at
            // once, so until the answer comes the first page of the old entries shows.
            m_ctrl.onSearchChanged(text);
            m_page = 1;
            redraw();
        },
        u"Search by name, email, reason..."_s, [this] { openFilters(); },
        [this] {
            m_page = 1;
            m_ctrl.fetchUnsubscribeList();
        }));
    auto *chips = new DtAppliedFiltersBar(
        m_ctrl.appliedFilters,
        [this](const QString &key, const QVariant &) {
            // Removing a chip changes which entries pass, not the entries themselves, so refresh()
            // announces the list again to have it redrawn.
            m_ctrl.removeAppliedFilter(key);
            m_ctrl.unsubscribes.refresh();
        },
        [this] {
            m_ctrl.clearUnsubscribeFilter();
            m_ctrl.unsubscribes.refresh();
        });
    cardLayout->addWidget(chips);
    // Nothing is deleted from this list: the bar offers only "Deselect".
    m_selection = new DtSelectionBar(int(m_ctrl.selectedIds.size()), [this] { m_ctrl.clearSelection(); }, {});
    m_selection->deleteButton()->hide();
    cardLayout->addWidget(m_selection);

    // The page sorts the rows itself (onSort); a column's sortText only
    // marks it sortable.
    m_model = new DtRowTableModel<UnsubscribeData>(this);
    m_model->setReadsFrom(&m_ctrl); // the locator may destroy it while the page is on show
    const auto nameText = [](const UnsubscribeData &e) { return unsubscribeOrDash(e.userName); };
    QList<DtColumn<UnsubscribeData>> columns{
        {.key = u"select"_s, .label = {}, .width = 44, .kind = DtCellKind::Check},
        {.key = u"name"_s, .label = u"Name"_s, .width = 180, .kind = DtCellKind::Avatar, .text = nameText,
         .color = [](const UnsubscribeData &) { return widget_style::kBrandBlue; }, .sortText = nameText},
        {.key = u"email"_s, .label = u"Email Address"_s, .width = 240,
         .text = [](const UnsubscribeData &e) { return unsubscribeOrDash(e.email); }, .sortText = nameText},
        {.key = u"date"_s, .label = u"Unsubscribe Date"_s, .width = 140, .text = unsubscribeDateCell, .sortText = nameText},
        {.key = u"reason"_s, .label = u"Reason"_s, .width = 130,
         .text = [](const UnsubscribeData &e) { return unsubscribeOrDash(e.reason); }, .sortText = nameText},
        // A blue pencil that has nothing to open yet.
        {.key = u"notes"_s, .label = u"Notes"_s, .width = 80, .kind = DtCellKind::Actions,
         .actions = {{DtGlyph::Edit, u"Notes"_s, widget_style::kBrandBlue, {}}}, .actionsOnHover = false},
        {.key = u"country"_s, .label = u"Country"_s, .width = 110,
         .text = [](const UnsubscribeData &e) { return unsubscribeOrDash(e.country); }, .sortText = nameText},
        {.key = u"source"_s, .label = u"Source"_s, .width = 110, .text = [](const UnsubscribeData &) { return u"Manual"_s; }},
        {.key = u"contactType"_s, .label = u"Contact Type"_s, .width = 120,
         .text = [](const UnsubscribeData &e) { return e.contactType(); }, .sortText = nameText},
        {.key = u"suggestions"_s, .label = u"Suggestions"_s, .width = 150,
         .text = [](const UnsubscribeData &e) { return unsubscribeOrDash(e.suggestions); }, .sortText = nameText},
        {.key = u"profile"_s, .label = u"Profile"_s, .width = 90, .kind = DtCellKind::Badge, .align = Qt::AlignCenter,
         .text = [](const UnsubscribeData &) { return u"VIEW"_s; },
         .color = [](const UnsubscribeData &e) { return e.contactId ? widget_style::kBrandBlue : widget_style::kSlate400; },
         .background = [](const UnsubscribeData &) { return QColor(Qt::white); },
         .border = [](const UnsubscribeData &e) { return e.contactId ? widget_style::kBrandBlue : widget_style::kBorder; },
         .onClick =
             [](const UnsubscribeData &e) {
                 // Looked up at the click, so the screen also works where no desktop navigation is
                 // registered. For an entry without a contact the badge is grey and the click does
                 // nothing.
                 auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
                 if (!e.contactId || !nav)
                     return;
                 nav->push(new ContactProfileScreenDesktop(*e.contactId, false),
                           e.userName && !e.userName->isEmpty() ? *e.userName : u"Contact"_s);
             }},
    };
    m_model->setColumns(columns);
    // currentPageRows() sorts all the filtered entries and then cuts out the page. A model that
    // sorted for itself would order only the rows of the one page it holds.
    m_model->setRowsComeSorted(true);
    m_model->setSortHandler([this](const QString &key) { onSort(key); });
    // An entry without an id cannot be selected: it reads as unselected, and a click on its box
    // changes nothing.
    m_model->setSelection(
        [this](const UnsubscribeData &e) { return e.id && m_ctrl.selectedIds.values().contains(*e.id); },
        [this](const UnsubscribeData &e) {
            if (e.id)
                m_ctrl.toggleSelection(*e.id);
        });
    // Works on the page on show only and ignores the state passed in, going by the selection
    // itself. With ids 1, 2 and 3 on the page and 2 selected, the first click adds 1 and 3, and
    // the next one finds all three selected and removes them. Ids selected on other pages stay.
    m_model->setToggleAllHandler([this](bool) {
        QList<qint64> ids;
        for (const UnsubscribeData &e : currentPageRows())
            if (e.id)
                ids.append(*e.id);
        // Worked out before the loop, because each toggle below changes the selection it reads.
        // The test for an empty list is needed since all_of is true when there is nothing to test.
        const bool all = !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [this](qint64 id) {
            return m_ctrl.selectedIds.values().contains(id);
        });
        for (qint64 id : ids) {
            const bool selected = m_ctrl.selectedIds.values().contains(id);
            if (all || !selected)
                m_ctrl.toggleSelection(id);
        }
    });
    // The two frozen columns are the first two of the list above, the check box and the name, so
    // their place there matters. Their widths add up to 224, and those of the scrolled columns to
    // 1170.
    m_table = new DtFrozenTableShell(m_model, {.frozenWidth = kFrozenWidth, .scrollWidth = kScrollWidth, .frozenColumns = 2,
                                               .rowHeight = 52, .headerHeight = 42, .borderless = true});

    // redraw() picks these by number in the order they are added: 0 skeleton, 1 empty picture, 2
    // table area, 3 failed load.
    m_main = new QStackedWidget;
    m_shimmer = new DtListShimmer(m_pageSize, true);
    m_main->addWidget(m_shimmer);
    // An unsubscribe picture over "No entries yet".
    auto *empty = new QWidget;
    empty->setObjectName(u"unsubscribeEmpty"_s);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(app_icon::view(u"unsubscribe"_s, 48, widget_style::kSlate400), 0, Qt::AlignHCenter);
    auto *emptyText = new QLabel(u"No entries yet"_s);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(u"color: #64748B;"_s);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(1);
    m_main->addWidget(empty);
    m_tableArea = new QStackedWidget;
    // Stands in for the table when entries are loaded but none falls on this page, because the
    // filters leave too few or the page lies beyond what has been loaded.
    m_noRows = new QLabel(u"No entries on this page"_s);
    m_noRows->setAlignment(Qt::AlignCenter);
    m_noRows->setStyleSheet(u"color: #94A3B8;"_s);
    m_tableArea->addWidget(m_table);
    m_tableArea->addWidget(m_noRows);
    m_main->addWidget(m_tableArea);
    // A failed load shows in the list's place, with its reason and Retry.
    m_loadError = new DtLoadErrorPanel(u"unsubscribe entries"_s, [this] { retryLoad(); });
    m_main->addWidget(m_loadError);
    cardLayout->addWidget(m_main, 1);
    auto *footerSlot = new QWidget;
    // The footer is made anew by rebuildFooter(); this layout keeps its place at the bottom of the
    // card.
    m_footerSlot = new QVBoxLayout(footerSlot);
    m_footerSlot->setContentsMargins(0, 0, 0, 0);
    cardLayout->addWidget(footerSlot);
    layout->addWidget(card, 1);

    m_ctrl.unsubscribes.watch(this, [this] { redraw(); });
    m_ctrl.isLoading.watch(this, [this] { redraw(); });
    m_ctrl.loadFailure.watch(this, [this] { redraw(); });
    m_ctrl.totalCount.watch(this, [this] { refreshFooterTotal(); });
    m_ctrl.selectedIds.watch(this, [this] { redraw(); });
    m_ctrl.appliedFilters.watch(this, [this] {
        // A filter can leave fewer pages than before: 45 rows at 20 a page have a page 3, but the
        // 30 that pass a new filter do not. Going back to page 1 avoids landing on an empty page.
        if (m_page != 1) {
            m_page = 1;
            rebuildFooter();
        }
        redraw();
    });
    rebuildFooter();
    redraw();
}

// Sorts a copy of the rows by one column's text. Missing values give an empty key and so come
// first when ascending. An unknown column gives every row the same empty key, which leaves the
// order as it was.
QList<UnsubscribeData> UnsubscribeListScreenDesktop::applySort(QList<UnsubscribeData> rows, const QString &key, bool ascending)
{
    auto text = [&key](const UnsubscribeData &e) -> QString {
        if (key == u"name"_s)
            return e.userName.value_or(QString()).toLower();
        if (key == u"email"_s)
            return e.email.value_or(QString()).toLower();
        // The date is compared as the raw text, which is also time order for ISO dates written in
        // one form and one zone.
        if (key == u"date"_s)
            return e.unsubscribedAt.value_or(QString());
        if (key == u"reason"_s)
            return e.reason.value_or(QString()).toLower();
        if (key == u"country"_s)
            return e.country.value_or(QString()).toLower();
        // Sorted by whether there is a contact at all: ascending puts the entries without one
        // first.
        if (key == u"contactType"_s)
            return e.contactId ? u"1"_s : u"0"_s;
        if (key == u"suggestions"_s)
            return e.suggestions.value_or(QString()).toLower();
        return {};
    };
    // Each row's key is made once, not at every comparison.
    QList<QString> keys;
    keys.reserve(rows.size());
    for (const UnsubscribeData &entry : rows)
        keys.append(text(entry));
    // The row numbers are sorted instead of the entries, so the keys stay in step with the rows
    // and no entry moves until the order is known.
    std::vector<qsizetype> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Descending turns the comparison round rather than the finished list, so equal rows keep
    // their order both ways: b1, a, b2 becomes a, b1, b2 or b1, b2, a.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int compared = QString::compare(keys.at(a), keys.at(b), Qt::CaseSensitive);
        return ascending ? compared < 0 : compared > 0;
    });
    QList<UnsubscribeData> sorted;
    sorted.reserve(rows.size());
    // Each number occurs once in the order, so no entry is read again after it has been moved out.
    for (const qsizetype at : order)
        sorted.append(std::move(rows[at]));
    return sorted;
}

// Filters, sorts, then cuts, in that order, so that the pages run through the sorted list. Page 3
// at 20 rows starts at index 40: with 45 rows it holds the last 5, and with 40 or fewer it is
// empty.
QList<UnsubscribeData> UnsubscribeListScreenDesktop::currentPageRows() const
{
    QList<UnsubscribeData> rows = m_ctrl.filteredUnsubscribes();
    if (!m_sortKey.isEmpty())
        rows = applySort(std::move(rows), m_sortKey, m_ascending);
    const qsizetype start = qsizetype(m_page - 1) * m_pageSize;
    if (start >= rows.size())
        return {};
    return rows.mid(start, m_pageSize);
}

// Keeps the page number, so the same page may show other rows afterwards. An empty key means the
// controller's own order, which currentPageRows() leaves untouched.
void UnsubscribeListScreenDesktop::onSort(const QString &key)
{
    const DtSort next = dtNextSort({m_sortKey, m_ascending}, key);
    m_sortKey = next.key;
    m_ascending = next.ascending;
    m_model->setSort(next);
    redraw();
}

// Draws what is loaded first and then fetches what is missing; each page that arrives changes the
// list, and its watch draws again.
void UnsubscribeListScreenDesktop::goToPage(int page)
{
    m_page = qMax(1, page);
    redraw();
    ensureLoadedForPage(m_page);
}

void UnsubscribeListScreenDesktop::changePageSize(int size)
{
    // The size divides below, so zero must not get through; an unchanged size needs no new footer.
    if (size == m_pageSize || size <= 0)
        return;
    const int total = m_ctrl.totalCount();
    // Rounds up: 95 entries at 50 a page make (95 + 49) / 50 = 2 pages. An empty list still counts
    // as one page.
    const int pages = total == 0 ? 1 : std::clamp((total + size - 1) / size, 1, 9999);
    // Finds the new page that holds the first row of the old one, so the reader keeps the place.
    // Page 3 of 20 starts at index 40, which is page 5 at 10 rows and page 1 at 50. The old size
    // is needed here, so m_pageSize changes only afterwards.
    const int page = std::clamp((m_page - 1) * m_pageSize / size + 1, 1, pages);
    m_pageSize = size;
    m_page = page;
    rebuildFooter();
    redraw();
    ensureLoadedForPage(m_page);
}

// Fetches one page after another until the loaded entries reach the end of the wanted page. Page 3
// at 20 rows needs 60, so with 20 loaded it fetches twice. The controller's list has its own
// watch, so nothing is drawn here.
QCoro::Task<void> UnsubscribeListScreenDesktop::ensureLoadedForPage(int page)
{
    // The screen or the controller can be destroyed while the coroutine waits for an answer. These
    // pointers then turn null, which the m_ctrl reference could not show.
    QPointer<UnsubscribeListScreenDesktop> alive(this);
    const QPointer<UnsubscribeListController> ctrl(&m_ctrl);
    while (alive && ctrl && m_ctrl.unsubscribes.size() < qsizetype(page) * m_pageSize) {
        // Stops when the server has no more, or when a next page is already on its way, so that
        // two fillings do not run side by side.
        if (!m_ctrl.hasMore() || m_ctrl.isLoadingMore())
            co_return;
        const qsizetype before = m_ctrl.unsubscribes.size();
        auto more = m_ctrl.fetchUnsubscribeList(true);
        co_await more;
        // A failed or empty page ends the filling; the next change of page
        // tries again.
        if (!alive || !ctrl || m_ctrl.unsubscribes.size() == before)
            co_return;
    }
}

// The footer's own size callback leads here through changePageSize(), so the old footer is deleted
// later and not under the running call. It is hidden at once, or both would show until then.
void UnsubscribeListScreenDesktop::rebuildFooter()
{
    if (m_footer) {
        m_footer->hide();
        m_footer->deleteLater();
    }
    m_footer = new DtTableFooter(
        m_footerTotal, m_pageSize, m_page, [this](int size) { changePageSize(size); },
        [this](int page) { goToPage(page); }, 20);
    m_footerSlot->addWidget(m_footer);
    m_footer->show();
}

void UnsubscribeListScreenDesktop::redraw()
{
    // The selection bar and the footer's total come before the early returns below, so they are
    // right during a load or after a failed one too.
    m_selection->setCount(int(m_ctrl.selectedIds.size()));
    m_selection->setVisible(!m_ctrl.selectedIds.isEmpty());
    refreshFooterTotal();
    if (m_ctrl.isLoading() && m_ctrl.unsubscribes.isEmpty()) {
        // As many skeleton rows as the page shows.
        if (m_shimmer->rowCount() != m_pageSize) {
            auto *shimmer = new DtListShimmer(m_pageSize, true);
            // The new skeleton goes in at 0 before the old one is taken out, so the other pages
            // end up at the numbers they had.
            m_main->insertWidget(0, shimmer);
            m_main->removeWidget(m_shimmer);
            m_shimmer->deleteLater();
            m_shimmer = shimmer;
        }
        m_main->setCurrentIndex(0);
        return;
    }
    const QList<UnsubscribeData> rows = m_ctrl.unsubscribes.isEmpty() ? QList<UnsubscribeData>() : currentPageRows();
    // A page left without rows by a failed load says so, rather than "No
    // entries yet" or "No entries on this page".
    if (m_ctrl.loadFailure() && rows.isEmpty()) {
        m_loadError->setReason(*m_ctrl.loadFailure());
        m_main->setCurrentIndex(3);
        return;
    }
    if (m_ctrl.unsubscribes.isEmpty()) {
        m_main->setCurrentIndex(1);
        return;
    }
    m_main->setCurrentIndex(2);
    m_model->setRows(rows);
    // A change of selection also ends up here with the same rows, so the check marks are brought
    // up to date on their own.
    m_model->refreshSelection();
    m_tableArea->setCurrentIndex(rows.isEmpty() ? 1 : 0);
    if (m_footer)
        m_footer->setCurrentPage(m_page);
}

void UnsubscribeListScreenDesktop::refreshFooterTotal()
{
    // The total comes from the controller and does not follow the local filters. Whether the first
    // page failed is passed along, so a total that no loaded entry backs can be told apart.
    m_footerTotal.set(int(dtFooterTotalShown(m_ctrl.totalCount(), m_ctrl.firstPageFailed())));
}

void UnsubscribeListScreenDesktop::retryLoad()
{
    // With nothing loaded it was the first page that failed, so the list starts again from page 1.
    // Otherwise the loaded entries stay, and only the pages missing for the one on show are
    // fetched.
    if (m_ctrl.unsubscribes.isEmpty()) {
        m_page = 1;
        m_ctrl.fetchUnsubscribeList();
        return;
    }
    ensureLoadedForPage(m_page);
}

void UnsubscribeListScreenDesktop::openFilters()
{
    // The body is made anew at each opening, yet shows the earlier input, because the fields live
    // in the controller.
    auto drawer = showFilterDrawer(new UnsubscribeFilterBody(m_ctrl), this);
    Q_UNUSED(drawer);
}
