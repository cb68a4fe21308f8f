/*
 * Lists the meetings in a table with tabs, search, filters, sorting and pages, and opens, creates
 * and deletes them. The meetings, filters and ticks live in the MeetingController shared through
 * the locator; the page keeps the tab, m_model the sort and m_sliced the page number and size.
 * Changes to any of these lead to rebuild(), which narrows the list by tab, sorts it and hands one
 * slice to the table, or shows loading, failure or emptiness instead. Deletes and further loads
 * are coroutines, which check after a wait that the page and the controller still exist.
 */
#include "app/meetings/desktop/meetings_screen_desktop.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_sliced_table.h"
#include "app/meetings/meeting_controller.h"
#include "app/meetings/meeting_time.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Text of nothing but spaces also becomes the dash; other text is returned as it is, untrimmed.
QString meetingsPageDash(const QString &text) { return text.trimmed().isEmpty() ? u"—"_s : text; }

// A description as the table shows it: the plain text it is saved as, on one
// line.
QString meetingsPageDescription(const QString &description)
{
    // simplified() turns line breaks and runs of spaces into single spaces, so a text on two lines
    // reads as one, and a blank one ends as the dash.
    return meetingsPageDash(description.simplified());
}

// The event title comes first, then the internal name, then the dash, so a row and its editor tab
// have something to show.
QString meetingsPageShownTitle(const MeetingModel &m)
{
    if (!m.eventTitle.isEmpty())
        return m.eventTitle;
    return meetingsPageDash(m.internalName);
}

// Empty text gives the dash, and text that can't be read as a date is shown as it came, so a bad
// value stays visible in the table.
QString meetingsPageDate(const QString &text, const QString &pattern)
{
    if (text.isEmpty())
        return u"—"_s;
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        // Here just the leading date could be read, so it is shown without a time or a change of
        // zone. The first ten characters of the pattern must be its date part: "yyyy-MM-dd HH:mm"
        // is cut to "yyyy-MM-dd".
        const QDate day = QDate::fromString(text, Qt::ISODate);
        return day.isValid() ? day.toString(pattern.left(10)) : text;
    }
    // The change of zone can move the day: 23:30 UTC on the 1st shows as the 2nd where localZone()
    // is two hours ahead.
    return at.toTimeZone(MeetingTime::localZone()).toString(pattern);
}

// The schedule-type chip: a rounded pill with the kind's icon and its label,
// "Link" for a meeting booked through a scheduling link, "Manually" for one
// made by hand.
void meetingsPagePaintScheduleType(QPainter &painter, const QRect &cell, bool byLink)
{
    const QString text = byLink ? u"Link"_s : u"Manually"_s;
    const QColor ink = byLink ? QColor(0xFF1D4ED8) : QColor(0xFFB45309);
    const QColor fill = byLink ? QColor(0xFFDBEAFE) : QColor(0xFFFEF3C7);
    const QColor border = byLink ? QColor(0xFFBFDBFE) : QColor(0xFFFDE68A);
    const QFont font = dt_style::dtFont(11, 600);
    const QFontMetrics metrics(font);
    constexpr int kIcon = 12, kHeight = 22, kSide = 8, kGap = 4;
    // The pill takes 34 pixels plus its text (8 + 12 + 4 + 2 + 8), but no more than the cell less
    // 12 on either side. In the 140 pixel column that leaves 116; a longer label is cut with an
    // ellipsis.
    const QRect box = cell.adjusted(12, 0, -12, 0);
    // Two pixels of slack: the drawn text may be a fraction wider than its advance.
    const int width = qMin(box.width(), kSide + kIcon + kGap + metrics.horizontalAdvance(text) + 2 + kSide);
    // The half-pixel offset and the size less one put the one-pixel border on pixel centres, so
    // its straight edges stay sharp.
    const QRectF pill(box.left() + 0.5, cell.center().y() - kHeight / 2.0 + 0.5, width - 1, kHeight - 1);
    // The painter belongs to the table, so its pen, brush, font and hints are put back for the
    // next cell.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, kHeight / 2.0, kHeight / 2.0);
    app_icon::paint(painter, QRectF(pill.left() + kSide, pill.center().y() - kIcon / 2.0, kIcon, kIcon),
                    byLink ? u"link"_s : u"edit_calendar"_s, ink);
    painter.setFont(font);
    painter.setPen(ink);
    const QRectF label = pill.adjusted(kSide + kIcon + kGap, 0, -kSide, 0);
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(text, Qt::ElideRight, int(label.width())));
    painter.restore();
}

// Registers the controller on first use, so the page and the filter drawer work on the same
// instance whichever asks first. The locator owns it; callers that wait or may outlast it hold a
// QPointer instead of this reference.
MeetingController &meetingsPageController()
{
    auto &locator = platform::Locator::instance();
    if (!locator.isRegistered<MeetingController>())
        locator.lazyPut<MeetingController>([] { return std::make_unique<MeetingController>(); });
    return locator.find<MeetingController>();
}

} // namespace

// ---- Filter drawer ----------------------------------------------------------------

MeetingFilterBody::MeetingFilterBody(MeetingController &controller, QWidget *parent) : QWidget(parent), m_ctrl(controller)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The first callback clears the filter and leaves the drawer open, with refresh() making the
    // page behind it redraw. The second closes the drawer and then applies the filter.
    auto *header = new FilterDrawerHeader(
        u"Filter"_s,
        [this] {
            m_ctrl.clearMeetingFilter();
            m_ctrl.meetings.refresh();
        },
        [this] {
            closeFilterDrawer(this);
            m_ctrl.applyMeetingFilter();
        });
    column->addWidget(header);
    QScrollArea *scroll = plainScroll();
    auto *rows = new QWidget;
    auto *rowColumn = new QVBoxLayout(rows);
    // The rows are given the controller's own filter values to work on, which is why
    // applyMeetingFilter() is called without arguments.
    rowColumn->addWidget(new FilterTextRow(u"Title"_s, m_ctrl.filterTitleController));
    rowColumn->addWidget(new FilterTextRow(u"Organizer"_s, m_ctrl.filterOrganizerController));
    rowColumn->addWidget(new FilterSingleSelectRow(
        u"Status"_s, {u"Scheduled"_s, u"Completed"_s, u"Cancelled"_s, u"Upcoming"_s, u"Past"_s}, m_ctrl.filterStatus));
    rowColumn->addWidget(new FilterDateTimeRangeRow(u"Date"_s, m_ctrl.filterFromDate, m_ctrl.filterToDate));
    rowColumn->addStretch(1);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
}

QCoro::Task<void> showMeetingFilterDrawerDesktop(QWidget *context)
{
    // The drawer's body uses the same controller as the page, so what is applied there reaches the
    // page through its watches.
    co_await showFilterDrawer(new MeetingFilterBody(meetingsPageController()), context);
}

// ---- The page -------------------------------------------------------------------------

MeetingsScreenDesktop::MeetingsScreenDesktop(QWidget *parent) : QWidget(parent), m_ctrl(meetingsPageController())
{
    setObjectName(kPageId);
    // The query is kept by the controller, which can outlast the page, so a page opened again
    // shows the search that is still in force.
    m_ctrl.searchController.set(m_ctrl.searchQuery());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto *add = new DtPrimaryButton(DtGlyph::Plus, u"Add New"_s, [this] {
        // Without a registered navigation controller the button does nothing.
        if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
            nav->push(ShellPages::create(u"AddMeetingScreenDesktop"_s, u"Add Meeting"_s), u"Add Meeting"_s);
    });
    column->addWidget(new DtListHeader(u"Manage Meetings"_s, u"Browse, search, and manage meetings"_s, QList<QWidget *>{add}));

    QVBoxLayout *cardColumn = nullptr;
    // Fills in cardColumn and m_tabsLayout, so makeTabs() and the widgets added below have to come
    // after it.
    QWidget *card = dtSlicedCard(u"meetingsCard"_s, cardColumn, m_tabsLayout);
    makeTabs();
    // The callbacks use m_sliced, which is made further down; that works because they answer the
    // user's input and not the building of the toolbar. A new search goes back to the first page,
    // since a shorter result may not reach the current one.
    cardColumn->addWidget(new DtSearchToolbar(
        m_ctrl.searchController,
        [this](const QString &text) {
            m_ctrl.onSearchChanged(text);
            m_sliced->resetPage();
            rebuild();
        },
        u"Search by event title, description, organizer name"_s,
        [this] { [[maybe_unused]] auto drawer = showMeetingFilterDrawerDesktop(this); },
        [this] {
            m_sliced->resetPage();
            [[maybe_unused]] auto reload = m_ctrl.fetchMeetings();
        }));
    // Neither callback redraws by itself: refresh() on the meetings sets off the watch below,
    // which calls rebuild().
    cardColumn->addWidget(new DtAppliedFiltersBar(
        m_ctrl.appliedFilters,
        [this](const QString &key, const QVariant &) {
            m_ctrl.removeAppliedFilter(key);
            m_ctrl.meetings.refresh();
        },
        [this] {
            m_ctrl.clearMeetingFilter();
            m_ctrl.meetings.refresh();
        }));
    m_selection = new DtSelectionBar(
        0, [this] { m_ctrl.clearSelection(); }, [this] { [[maybe_unused]] auto deleting = deleteSelected(); });
    cardColumn->addWidget(m_selection);

    m_model = new DtRowTableModel<MeetingModel>(this);
    m_model->setReadsFrom(&m_ctrl); // the locator may destroy it while the page is on show
    using Column = DtColumn<MeetingModel>;
    // Takes a pointer to a text field and returns a function that reads it in lower case, so that
    // sorting ignores case.
    auto lower = [](QString MeetingModel::*field) {
        return [field](const MeetingModel &m) { return (m.*field).toLower(); };
    };
    // The same without the change of case. The date columns rely on it: ISO dates of one form sort
    // by time when compared as text.
    auto plain = [](QString MeetingModel::*field) {
        return [field](const MeetingModel &m) { return m.*field; };
    };
    // A column's text is what the cell shows, while sortText or lessThan is what rebuild() sorts
    // by, so a column that can be sorted needs one of the two. Numbers use lessThan, because as
    // text "100" would come before "30". Sorting reads the stored field and not the dash, so blank
    // values come first in ascending order.
    QList<Column> columns{
        {.key = u"select"_s, .label = QString(), .width = 44, .kind = DtCellKind::Check},
        {.key = u"title"_s, .label = u"Event Title"_s, .width = 220, .kind = DtCellKind::Avatar,
         .text = meetingsPageShownTitle, .color = [](const MeetingModel &) { return QColor(0x21, 0x96, 0xF3); },
         .sortText = lower(&MeetingModel::eventTitle),
         .onClick = [this](const MeetingModel &m) { openEditor(m); }},
        {.key = u"organizer"_s, .label = u"Organizer"_s, .width = 150,
         .text = [](const MeetingModel &m) { return meetingsPageDash(m.organizerName); },
         .sortText = lower(&MeetingModel::organizerName)},
        {.key = u"scheduleType"_s, .label = u"Schedule Type"_s, .width = 140, .kind = DtCellKind::Custom,
         .text = [](const MeetingModel &m) { return m.scheduleByLink ? u"Link"_s : u"Manually"_s; },
         .lessThan = [](const MeetingModel &a, const MeetingModel &b) { return int(a.scheduleByLink) < int(b.scheduleByLink); },
         .paint = [](QPainter &painter, const QRect &cell, const MeetingModel &m, const DtCellState &) {
             meetingsPagePaintScheduleType(painter, cell, m.scheduleByLink);
         }},
        {.key = u"description"_s, .label = u"Description"_s, .width = 200,
         .text = [](const MeetingModel &m) { return meetingsPageDescription(m.description); },
         .sortText = lower(&MeetingModel::description)},
        {.key = u"guests"_s, .label = u"Guest(s)"_s, .width = 100,
         .text = [](const MeetingModel &m) {
             const qsizetype n = m.attendees.size();
             return n == 0 ? u"—"_s : QString::number(n) + (n == 1 ? u" guest"_s : u" guests"_s);
         },
         .lessThan = [](const MeetingModel &a, const MeetingModel &b) { return a.attendees.size() < b.attendees.size(); }},
        {.key = u"duration"_s, .label = u"Duration (min)"_s, .width = 130,
         .text = [](const MeetingModel &m) { return QString::number(m.timeDuration) + u" min"_s; },
         .lessThan = [](const MeetingModel &a, const MeetingModel &b) { return a.timeDuration < b.timeDuration; }},
        {.key = u"timezone"_s, .label = u"Time Zone"_s, .width = 130,
         .text = [](const MeetingModel &m) { return meetingsPageDash(m.timeZone); }, .sortText = lower(&MeetingModel::timeZone)},
        {.key = u"gmt"_s, .label = u"GMT"_s, .width = 100,
         .text = [](const MeetingModel &m) { return meetingsPageDash(m.timeZoneGmt); }, .sortText = plain(&MeetingModel::timeZoneGmt)},
        {.key = u"date"_s, .label = u"Date"_s, .width = 120,
         .text = [](const MeetingModel &m) { return meetingsPageDate(m.meetingDate, u"yyyy-MM-dd"_s); },
         .sortText = plain(&MeetingModel::meetingDate)},
        {.key = u"slot"_s, .label = u"Slot"_s, .width = 170,
         .text = [](const MeetingModel &m) { return meetingsPageDash(m.meetingSlot); }, .sortText = plain(&MeetingModel::meetingSlot)},
        {.key = u"created"_s, .label = u"Created At"_s, .width = 170,
         .text = [](const MeetingModel &m) { return meetingsPageDate(m.createdOn, u"yyyy-MM-dd HH:mm"_s); },
         .sortText = plain(&MeetingModel::createdOn)},
        {.key = u"actions"_s, .label = u"Actions"_s, .width = 90, .kind = DtCellKind::Actions,
         .actions = {{DtGlyph::Edit, u"Edit"_s, QColor(0x21, 0x96, 0xF3), [this](const MeetingModel &m) { openEditor(m); }},
                     {DtGlyph::Delete, u"Delete"_s, QColor(0xE5, 0x39, 0x35),
                      [this](const MeetingModel &m) { [[maybe_unused]] auto deleting = deleteOne(m.id); }}},
         .actionsOnHover = false},
    };
    m_model->setColumns(columns);
    // Ticks are kept by meeting id in the controller and not by row, so they stay with their
    // meeting through sorting and paging.
    m_model->setSelection([this](const MeetingModel &m) { return m_ctrl.selectedIds().contains(m.id); },
                          [this](const MeetingModel &m) { m_ctrl.toggleSelected(m.id); });
    // Covers the rows in view and not the whole list. toggleSelected() flips a tick, so it is
    // called just where the tick differs from the wanted state: with one of three rows ticked,
    // selecting all flips the other two.
    m_model->setToggleAllHandler([this](bool selectAll) {
        for (int r = 0; r < m_model->viewRowCount(); ++r) {
            const qint64 id = m_model->rowAt(r).id;
            const bool has = m_ctrl.selectedIds().contains(id);
            if (selectAll != has)
                m_ctrl.toggleSelected(id);
        }
    });
    // The two frozen columns are the first two of the list above, the tick box and the title, so
    // the order of that list decides what stays put while the rest scrolls sideways.
    m_table = new DtFrozenTableShell(m_model, {.frozenWidth = 311, .scrollWidth = 1677, .frozenColumns = 2,
                                               .rowHeight = 52, .borderless = true});
    // Retry may be pressed after the locator has ended the controller; the pointer is null then
    // and the press does nothing.
    const QPointer<MeetingController> retried(&m_ctrl);
    auto *loadError = new DtLoadErrorPanel(u"meetings"_s, [retried] {
        if (retried)
            [[maybe_unused]] auto loading = retried->refreshMeetings();
    });
    // Keeps the page number and size, and calls back here to redraw, to load more rows and to find
    // the page after a change of size. It has to exist before the first rebuild(), which uses it
    // on every path.
    m_sliced = std::make_unique<DtSlicedTable>(
        cardColumn, m_table, loadError, m_ctrl.totalCount,
        DtSlicedTable::Hooks{.redraw = [this] { rebuild(); },
                             .ensureLoaded = [this](int page) { [[maybe_unused]] auto loading = ensureLoadedForPage(page); },
                             .pageAfterSize = &MeetingsScreenDesktop::pageForNewSize});
    m_sliced->setEmptyIcon(u"calendar_blank"_s);
    column->addWidget(card, 1);

    // A new sort needs the full rebuild(): it reorders the whole list, so other meetings may land
    // on the current page.
    connect(m_model, &DtTableModel::sortChanged, this, [this] { rebuild(); });
    m_ctrl.meetings.watch(this, [this] { rebuild(); });
    m_ctrl.isLoading.watch(this, [this] { rebuild(); });
    m_ctrl.meetingsLoadError.watch(this, [this] { rebuild(); });
    m_sliced->follow(this, m_ctrl.selectedIds, m_selection, m_model, m_ctrl.appliedFilters);
    rebuild();
}

// Tab 0 keeps all rows, tab 1 those not made through a link and tab 2 those that were. The numbers
// follow the order of the labels in makeTabs().
QList<MeetingModel> MeetingsScreenDesktop::filterByTab(const QList<MeetingModel> &rows, int tab)
{
    if (tab == 0)
        return rows;
    QList<MeetingModel> out;
    for (const MeetingModel &m : rows)
        if (m.scheduleByLink == (tab == 2))
            out.append(m);
    return out;
}

// Finds the page that holds the row now at the top, so a change of size does not lose the reader's
// place. From page 4 of 10 rows to pages of 25, the top row has index 30 and 30 / 25 + 1 gives
// page 2.
int MeetingsScreenDesktop::pageForNewSize(int total, int oldSize, int page, int newSize)
{
    // An empty list still has page 1, so the result is never below it.
    const int last = total == 0 ? 1 : std::clamp(int(std::ceil(double(total) / newSize)), 1, 9999);
    // The limit matters when the old page lay past the end: with 20 rows, page 5 of 10 gives 40 /
    // 25 + 1 = 2, but one page of 25 holds them all, so the result is 1.
    return std::min(oldSize * (page - 1) / newSize + 1, last);
}

void MeetingsScreenDesktop::makeTabs()
{
    // Made once: a tap moves the strip's own choice (animated), so the strip
    // stays the one the user pressed.
    m_tabStrip = new DtTabStrip({{u"All Meetings"_s, {}}, {u"Instant Meetings"_s, {}}, {u"Schedule Via Link"_s, {}}},
                                m_tab, [this](int index) { selectTab(index); });
    m_tabsLayout->addWidget(m_tabStrip);
}

void MeetingsScreenDesktop::selectTab(int index)
{
    m_tab = index;
    // After a tap the strip already stands on this index; it is moved, without animation, when the
    // call came from elsewhere.
    if (m_tabStrip && m_tabStrip->currentIndex() != index)
        m_tabStrip->setCurrentIndex(index, false);
    // Another tab may have fewer rows, so the page number starts again before the redraw.
    m_sliced->resetPage();
    rebuild();
}

// This and choosePageSize() leave the work to m_sliced, which comes back through the hooks given
// in the constructor.
void MeetingsScreenDesktop::choosePage(int page) { m_sliced->choosePage(page); }

void MeetingsScreenDesktop::choosePageSize(int size) { m_sliced->choosePageSize(size); }

// Loads batch after batch until the controller holds enough meetings to fill the page: page 3 at
// 25 rows needs 75. The count is of all loaded meetings, before the tab narrows them.
QCoro::Task<void> MeetingsScreenDesktop::ensureLoadedForPage(int page)
{
    const QPointer<MeetingsScreenDesktop> self(this);
    const QPointer<MeetingController> controller(&m_ctrl);
    // Checked again after each wait, in this order: m_sliced belongs to the page and may be read
    // only while self is set.
    while (self && controller && controller->meetings.size() < qsizetype(page) * m_sliced->pageSize()) {
        // Stops when nothing is left to fetch, or when another load is running; the rows of that
        // load arrive through the watch on the meetings.
        if (!controller->hasMore() || controller->isLoading() || controller->isLoadingMore())
            co_return;
        co_await controller->fetchMeetings(true);
    }
}

// Shows exactly one of loading, failure, emptiness or table, and returns as soon as one fits.
void MeetingsScreenDesktop::rebuild()
{
    // The shimmer is for a list with nothing in it yet; a reload keeps the rows it has on show.
    if (m_ctrl.isLoading() && m_ctrl.meetings.isEmpty()) {
        m_sliced->showShimmer();
        return;
    }
    // A failed load with nothing loaded shows its failure, never "none".
    if (const std::optional<QString> failure = m_ctrl.meetingsLoadError(); failure && m_ctrl.meetings.isEmpty()) {
        m_sliced->showLoadError(*failure);
        return;
    }
    const QList<MeetingModel> rows = filterByTab(m_ctrl.filteredMeetings(), m_tab);
    if (rows.isEmpty()) {
        m_sliced->showEmpty(u"No meetings yet"_s);
        return;
    }
    // The sort applies to the whole list; the page is a slice of it.
    QList<MeetingModel> sorted = rows;
    // With no sort key the rows keep the controller's order.
    if (!m_model->sort().key.isEmpty()) {
        for (const auto &column : m_model->columnList()) {
            if (column.key != m_model->sort().key)
                continue;
            // A column without its own comparison is compared by its sortText, which is copied
            // into the function.
            auto less = column.lessThan ? column.lessThan : [text = column.sortText](const MeetingModel &a, const MeetingModel &b) {
                return text(a) < text(b);
            };
            // Rows that compare equal keep the order they came in.
            std::stable_sort(sorted.begin(), sorted.end(), less);
            // Descending order is the ascending one reversed, which turns equal rows round as
            // well: a, b, c with the values 30, 15, 30 give b, a, c and then c, a, b. Negating the
            // comparison instead would break the strict ordering that the sort requires.
            if (!m_model->sort().ascending)
                std::reverse(sorted.begin(), sorted.end());
        }
    }
    const int start = m_sliced->firstRow();
    // A filter or a delete can leave the current page past the end: page 3 of 10 rows starts at
    // index 20, which a list of 15 does not reach.
    if (start >= sorted.size()) {
        m_sliced->showEmpty(u"No meetings on this page"_s);
        return;
    }
    // The last page may be short: from index 40 of 43 rows, mid() returns the 3 that are left.
    m_model->setRows(sorted.mid(start, m_sliced->pageSize()));
    m_sliced->showTable();
}

void MeetingsScreenDesktop::openEditor(const MeetingModel &meeting)
{
    // Set before the editor page is created, so the meeting is already in place when that page is
    // built; its id is passed along as well.
    m_ctrl.selectedMeeting.set(meeting);
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(ShellPages::create(u"MeetingEditScreenDesktop"_s, meetingsPageShownTitle(meeting),
                                     {{u"id"_s, meeting.id}}),
                  meetingsPageShownTitle(meeting));
}

QCoro::Task<void> MeetingsScreenDesktop::deleteSelected()
{
    // Both pointers are taken before the first wait and are part of the coroutine, so they can
    // still be read after the page has gone.
    const QPointer<MeetingsScreenDesktop> self(this);
    const QPointer<MeetingController> controller(&m_ctrl);
    const int count = int(m_ctrl.selectedIds.size());
    // With nothing ticked there is no question to ask.
    if (count == 0)
        co_return;
    auto asking = dtConfirmBulkDelete(this, count, u"meetings"_s, u"meeting"_s);
    // The answer is awaited first and self is read after it, so a page closed during the question
    // stops the delete.
    if (!co_await asking || !self)
        co_return;
    auto deleting = deleteChosen(controller);
    // The outcome can be dropped here because deleteChosen() itself tells the user of a failure.
    [[maybe_unused]] const ActionResult outcome = co_await deleting;
}

QCoro::Task<void> MeetingsScreenDesktop::deleteOne(qint64 id)
{
    // A row's own delete asks about that meeting alone and deletes it alone;
    // the meetings ticked before stay ticked.
    const QPointer<MeetingsScreenDesktop> self(this);
    const QPointer<MeetingController> controller(&m_ctrl);
    // Held by name: GCC 12 destroys a lambda written inside a co_await twice.
    const std::function<QCoro::Task<bool>()> ask = [this] {
        return dtConfirmBulkDelete(this, 1, u"meetings"_s, u"meeting"_s);
    };
    // The page may close while the question is out: nothing is deleted then.
    const std::function<QCoro::Task<ActionResult>()> remove = [self, controller]() -> QCoro::Task<ActionResult> {
        // Reports a failure with no text and shows no message, as there is no page left to show it
        // on.
        if (!self)
            co_return ActionResult::failed(QString());
        auto deleting = self->deleteChosen(controller);
        co_return co_await deleting;
    };
    // deleteChosen() is given no meeting id, so the id and the set of ticks go to this helper,
    // together with the question and the delete it is to run. Both functions are locals of this
    // coroutine and live until the wait below is over.
    auto deleting = dtDeleteRowKeepingTicks(controller, m_ctrl.selectedIds, id, ask, remove);
    [[maybe_unused]] const std::optional<ActionResult> outcome = co_await deleting;
}

// Deletes what the controller holds as selected and shows a message if that fails. The pointer is
// taken by value, so the coroutine has its own copy for the time it waits.
QCoro::Task<ActionResult> MeetingsScreenDesktop::deleteChosen(QPointer<MeetingController> controller)
{
    // The locator may end the controller while a question or the delete is
    // out, and the page may close: both are checked before either is read.
    const QPointer<MeetingsScreenDesktop> self(this);
    if (!controller)
        co_return ActionResult::failed(QString());
    auto deleting = controller->deleteSelectedMeetings();
    // The result is kept in a local, so a delete that succeeded is still reported as done when the
    // page or the controller has gone meanwhile.
    const bool deleted = co_await deleting;
    // An outcome no one heard (the controller or the page went) is not told.
    if (deleted || !self || !controller)
        co_return deleted ? ActionResult::done() : ActionResult::failed(QString());
    const QString error = controller->errorMessage();
    // The controller's own message is shown if there is one, and the general text otherwise; the
    // caller gets the error as it was, even when empty.
    customSnackBar(this, error.isEmpty() ? u"Failed to delete meeting"_s : error, ToastType::failed);
    co_return ActionResult::failed(error);
}
