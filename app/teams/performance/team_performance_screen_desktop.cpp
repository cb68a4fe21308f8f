/*
 * Runs the desktop team performance page: a table of one server page of members with search,
 * sorting, row selection, paging and a date filter. The dashboard controller holds the rows,
 * total, filter and failure; the page holds the page number and size, search text, sort and
 * selected ids. Fetches go to the dashboard, and its changes come back through watches that run
 * rebuild(), which picks the spinner, failure, empty, no-match or table view. Search and sort work
 * only on the page loaded and fetch nothing. Methods that use the page after an await first check
 * that it still exists.
 */
#include "app/teams/performance/team_performance_screen_desktop.h"
#include "app/lists/table/dt_section_failure.h"

#include "app/dashboard/dashboard_controller.h"
#include "app/dashboard/desktop/dashboard_screen_desktop.h"
#include "app/lists/table/dt_dialog.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_model.h"
#include "app/teams/performance/team_filter_popup.h"
#include "app/teams/performance/team_performance_rules.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace perf = team_performance;

namespace {

// Only a blank text turns into the dash; other text is returned as it is, outer spaces included.
QString teamPerfDash(const QString &text)
{
    return text.trimmed().isEmpty() ? u"—"_s : text;
}

// Draws the avatar and name by hand. Font, pen, brush and hints are changed on a painter shared
// with other cells, so save() and restore() must stay paired.
void teamPerfPaintMember(QPainter &painter, const QRect &rect, const TeamMember &member)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1 makes up for QRect's centre rounding down: in a rect 56 high from 0 the centre is 27,
    // so the circle runs from 12 to 44 with 12 pixels on either side.
    const QRectF circle(rect.left() + 12, rect.center().y() - 16 + 1, 32, 32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dashboard_looks::avatarColor(member.id));
    painter.drawEllipse(circle);
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString name = member.name.trimmed();
    painter.drawText(circle, Qt::AlignCenter, name.isEmpty() ? u"?"_s : name.left(1).toUpper());
    font.setBold(false);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(QColor(0x2196F3));
    // In a cell 260 wide from 0 the circle ends at 44, the name starts at 54 and gets 259 - 44 -
    // 16 = 199 pixels, ending 6 short of the edge.
    const QRect text(int(circle.right()) + 10, rect.top(), rect.right() - int(circle.right()) - 16, rect.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(teamPerfDash(name), Qt::ElideRight, text.width()));
    painter.restore();
}

// Draws the rate as a tinted pill at the right edge, or a dash when the member has no deals.
void teamPerfPaintWinRate(QPainter &painter, const QRect &rect, const TeamMember &member)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(11);
    if (member.dealsCreated <= 0) {
        painter.setFont(font);
        painter.setPen(QColor(0x94A3B8));
        // The same 12 pixel inset as the pill below, so dashes and pills share a right edge down
        // the column.
        painter.drawText(rect.adjusted(0, 0, -12, 0), Qt::AlignVCenter | Qt::AlignRight, u"—"_s);
        // This early way out needs its own restore(), or the font and pen would leak into the next
        // cells.
        painter.restore();
        return;
    }
    font.setBold(true);
    painter.setFont(font);
    const QColor colour = dashboard_looks::winRateColor(member.winRate);
    const QString label = perf::winRateText(member.winRate);
    // Measured after the bold font is set, since bold text is wider. The 20 leaves 10 pixels on
    // each side: a label 30 wide gets a pill of 50.
    const int width = painter.fontMetrics().horizontalAdvance(label) + 20;
    const QRectF pill(rect.right() - 12 - width, rect.center().y() - 11, width, 22);
    QColor fill = colour;
    fill.setAlphaF(0.12);
    QColor edge = colour;
    edge.setAlphaF(0.4);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // A radius of 11 on a height of 22 makes the ends half circles.
    painter.drawRoundedRect(pill, 11, 11);
    painter.setPen(colour);
    painter.drawText(pill, Qt::AlignCenter, label);
    painter.restore();
}

// The keys of the sortable columns are the ones perf::lessBy() knows, and a header click hands
// such a key to onSort(). A renamed key must change in both places. The check box and Activity
// columns have no order of their own.
QList<DtColumn<TeamMember>> teamPerfColumns()
{
    using Column = DtColumn<TeamMember>;
    const auto less = [](const QString &key) {
        // The key is captured by value because the comparator is kept in the column after this
        // function has returned.
        return [key](const TeamMember &a, const TeamMember &b) { return perf::lessBy(key, a, b); };
    };
    // Shows a dash for members without deals, so "0" won means that deals exist and none was won.
    const auto counted = [](const TeamMember &m, const QString &text) { return m.dealsCreated > 0 ? text : u"—"_s; };
    QList<Column> columns;
    columns.append(Column{.key = u"select"_s, .label = {}, .width = 44, .kind = DtCellKind::Check});
    Column member{.key = u"name"_s, .label = u"Member"_s, .width = 260, .kind = DtCellKind::Custom};
    // Custom cells are drawn by their painter, but still carry the plain text of their value.
    member.text = [](const TeamMember &m) { return m.name; };
    member.paint = [](QPainter &p, const QRect &r, const TeamMember &m, const DtCellState &) { teamPerfPaintMember(p, r, m); };
    member.lessThan = less(u"name"_s);
    columns.append(member);
    Column email{.key = u"email"_s, .label = u"Email"_s, .width = 260};
    email.text = [](const TeamMember &m) { return teamPerfDash(m.email); };
    email.lessThan = less(u"email"_s);
    columns.append(email);
    Column leads{.key = u"leads"_s, .label = u"Leads"_s, .width = 110, .align = Qt::AlignHCenter};
    leads.text = [](const TeamMember &m) { return QString::number(m.leads); };
    leads.weight = 700;
    leads.lessThan = less(u"leads"_s);
    columns.append(leads);
    Column won{.key = u"dealsWon"_s, .label = u"Deals Won"_s, .width = 110, .align = Qt::AlignHCenter};
    won.text = [counted](const TeamMember &m) { return counted(m, QString::number(m.dealsWon)); };
    won.lessThan = less(u"dealsWon"_s);
    columns.append(won);
    Column total{.key = u"dealsTotal"_s, .label = u"Deals (Won/Total)"_s, .width = 130, .align = Qt::AlignHCenter};
    // 3 won of 8 reads "3 / 8".
    total.text = [counted](const TeamMember &m) {
        return counted(m, u"%1 / %2"_s.arg(QString::number(m.dealsWon), QString::number(m.dealsCreated)));
    };
    total.lessThan = less(u"dealsTotal"_s);
    columns.append(total);
    Column rate{.key = u"winRate"_s, .label = u"Win Rate"_s, .width = 110, .kind = DtCellKind::Custom,
                .align = Qt::AlignRight};
    rate.text = [](const TeamMember &m) { return m.dealsCreated > 0 ? perf::winRateText(m.winRate) : u"—"_s; };
    rate.paint = [](QPainter &p, const QRect &r, const TeamMember &m, const DtCellState &) { teamPerfPaintWinRate(p, r, m); };
    rate.lessThan = less(u"winRate"_s);
    columns.append(rate);
    Column activity{.key = u"activity"_s, .label = u"Activity"_s, .width = 160};
    activity.text = [](const TeamMember &m) { return perf::isActive(m) ? u"Active"_s : u"Inactive"_s; };
    activity.color = [](const TeamMember &m) { return perf::isActive(m) ? QColor(0x15803D) : QColor(0x677489); };
    activity.weight = 500;
    columns.append(activity);
    return columns;
}

} // namespace

// Builds the widgets before the watches, because rebuild() and showSelection() use the body,
// model, table and selection bar without checking them. The first fetch comes last, so its changes
// find the watches in place.
TeamPerformanceScreenDesktop::TeamPerformanceScreenDesktop(QWidget *parent)
    : QWidget(parent), m_ctrl(&DashboardController::findOrPut())
{
    setObjectName(kPageId);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    m_reset = new QPushButton(u"Reset"_s);
    m_reset->setObjectName(u"teamPerformanceReset"_s);
    m_reset->setIcon(dtGlyphIcon(DtGlyph::Close, QColor(0xEF4444), 14));
    m_reset->setCursor(Qt::PointingHandCursor);
    m_reset->setStyleSheet(u"QPushButton{color:#EF4444;border:1px solid #EF4444;border-radius:8px;background:white;"
                           "padding:8px 14px;font-weight:600;}"_s);
    // The reset is a coroutine that runs on after the local task is dropped, so the click returns
    // at once. The toolbar, footer and retry callbacks start their work the same way.
    connect(m_reset, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto resetting = reset(); });
    column->addWidget(new DtListHeader(u"Team Performance"_s, u"View leads, deals, and win rate per team member"_s,
                                       {m_reset}));

    auto *card = new QWidget;
    card->setObjectName(u"teamPerformanceCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#teamPerformanceCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *cardColumn = new QVBoxLayout(card);
    // A pixel inside the rule, so the toolbar, table and footer leave it showing.
    cardColumn->setContentsMargins(1, 1, 1, 1);
    cardColumn->setSpacing(0);
    cardColumn->addWidget(new DtSearchToolbar(
        m_searchText, [this](const QString &text) { onSearch(text); }, u"Search team member by name or email…"_s,
        [this] { [[maybe_unused]] auto opening = openFilter(); },
        [this] { [[maybe_unused]] auto refreshing = refresh(); }));

    m_selectionBar = new QWidget;
    m_selectionBar->setObjectName(u"teamPerformanceSelection"_s);
    auto *bar = new QHBoxLayout(m_selectionBar);
    bar->setContentsMargins(20, 8, 20, 8);
    m_selectionText = new QLabel;
    m_selectionText->setStyleSheet(u"color:#111827;font-weight:600;"_s);
    bar->addWidget(m_selectionText);
    bar->addStretch();
    auto *deselect = new QPushButton(u"Deselect"_s);
    deselect->setObjectName(u"teamPerformanceDeselect"_s);
    deselect->setIcon(dtGlyphIcon(DtGlyph::Close, QColor(0x2196F3), 14));
    deselect->setStyleSheet(u"QPushButton{color:#2196F3;border:1px solid #2196F3;border-radius:6px;background:white;"
                            "padding:5px 12px;}"_s);
    connect(deselect, &QPushButton::clicked, this, [this] { deselectAll(); });
    bar->addWidget(deselect);
    cardColumn->addWidget(m_selectionBar);

    auto *bodyHolder = new QWidget;
    // A stack shows one child at a time; rebuild() picks it and shownState() reads the state back
    // from it.
    m_body = new QStackedLayout(bodyHolder);
    auto *spinnerBox = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerBox);
    auto *spinner = new LoadingSpinner;
    spinner->setDiameter(28);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_spinner = spinnerBox;
    auto *empty = new QWidget;
    empty->setObjectName(u"teamPerformanceEmpty"_s);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    emptyColumn->addWidget(dtGlyphView(DtGlyph::People, QColor(0xCBD5E1), 56), 0, Qt::AlignHCenter);
    auto *emptyText = new QLabel(u"No team members found"_s);
    emptyText->setStyleSheet(u"color:#64748B;font-size:14px;"_s);
    emptyColumn->addWidget(emptyText, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    m_empty = empty;
    m_noMatch = new QLabel(u"No team members match the current filter"_s);
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->setStyleSheet(u"color:#64748B;font-size:14px;"_s);
    m_model = new DtRowTableModel<TeamMember>(this);
    m_model->setColumns(teamPerfColumns());
    // Rows reach the model already ordered by shownRows(), and header clicks go to onSort(), so
    // the page owns the sort.
    m_model->setRowsComeSorted(true);
    m_model->setSortHandler([this](const QString &key) { onSort(key); });
    // Selection is kept as member ids rather than row numbers, so a sort or search that moves rows
    // keeps the right ones ticked.
    m_model->setSelection([this](const TeamMember &m) { return m_selectedIds.values().contains(m.id); },
                          [this](const TeamMember &m) { toggleRow(m.id); });
    m_model->setToggleAllHandler([this](bool) { toggleAllShown(); });
    // The two frozen columns are the check box and the member, which stay in view while the others
    // scroll sideways.
    m_table = new DtFrozenTableShell(m_model, {.frozenWidth = 351, .scrollWidth = 982, .frozenColumns = 2,
                                               .rowHeight = 56, .headerHeight = 42, .borderless = true,
                                               .header = kDtGreyHeader});
    m_failure = new DtSectionFailure(u"team performance"_s, [this] {
        if (m_ctrl) {
            // A retry asks for the page and size the user is on, not the first page.
            [[maybe_unused]] auto loading = m_ctrl->fetchTeamPerformancePage(m_page, m_pageSize);
        }
    });
    m_body->addWidget(m_spinner);
    m_body->addWidget(m_failure);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_noMatch);
    m_body->addWidget(m_table);
    cardColumn->addWidget(bodyHolder, 1);
    m_footer = new DtTableFooter(
        m_ctrl->totalTeamMembers, m_pageSize, m_page,
        [this](int size) { [[maybe_unused]] auto changing = changePageSize(size); },
        [this](int page) { [[maybe_unused]] auto paging = goToPage(page); }, 20);
    cardColumn->addWidget(m_footer);
    column->addWidget(card, 1);

    m_ctrl->teamMembers.watch(this, [this] { rebuild(); });
    m_ctrl->isTeamLoading.watch(this, [this] { rebuild(); });
    m_ctrl->teamFailure.watch(this, [this] { rebuild(); });
    // A new total can change the number of pages, so the footer is given the current page again.
    m_ctrl->totalTeamMembers.watch(this, [this] { m_footer->setCurrentPage(m_page); });
    m_ctrl->dateFilter.watch(this, [this] { m_reset->setVisible(m_ctrl->dateFilter().isActive()); });
    m_selectedIds.watch(this, [this] { showSelection(); });
    // A watch reports changes, so the button's first state is set by hand: the dashboard may
    // already carry a filter from elsewhere.
    m_reset->setVisible(m_ctrl->dateFilter().isActive());
    showSelection();
    // Shows rows the dashboard already holds before the fetch below has brought new ones.
    rebuild();
    [[maybe_unused]] auto loading = m_ctrl->fetchTeamPerformancePage(1, m_pageSize);
}

// The rows as the table shows them: the page loaded, narrowed by the search, then sorted.
// Select-all uses the same list, so it acts on what the user sees.
QList<TeamMember> TeamPerformanceScreenDesktop::shownRows() const
{
    if (!m_ctrl)
        return {};
    return perf::applyFilters(m_ctrl->teamMembers.values(), m_search, m_sortKey, m_sortAscending);
}

QString TeamPerformanceScreenDesktop::shownState() const
{
    QWidget *current = m_body->currentWidget();
    if (current == m_spinner)
        return u"spinner"_s;
    if (current == m_failure)
        return u"failed"_s;
    if (current == m_empty)
        return u"empty"_s;
    return current == m_noMatch ? u"nomatch"_s : u"table"_s;
}

// The order of the checks decides the view. Paging comes first, since rows of the old page may
// still be held; failure and empty apply only without rows; a search that matches none comes last.
void TeamPerformanceScreenDesktop::rebuild()
{
    if (!m_ctrl)
        return;
    // A plain reload with rows on show keeps the table up. Only a page change, or a load with
    // nothing to show, brings the spinner.
    if (isPaging() || (m_ctrl->isTeamLoading() && m_ctrl->teamMembers.isEmpty())) {
        m_body->setCurrentWidget(m_spinner);
        return;
    }
    if (m_ctrl->teamMembers.isEmpty() && m_ctrl->teamFailure()) {
        m_failure->setReason(*m_ctrl->teamFailure());
        m_body->setCurrentWidget(m_failure);
        return;
    }
    if (m_ctrl->teamMembers.isEmpty()) {
        m_body->setCurrentWidget(m_empty);
        return;
    }
    const QList<TeamMember> rows = shownRows();
    // The model is given the sort as well as the sorted rows, so both describe the same order.
    m_model->setSort({m_sortKey, m_sortAscending});
    m_model->setRows(rows);
    m_body->setCurrentWidget(rows.isEmpty() ? static_cast<QWidget *>(m_noMatch) : m_table);
}

void TeamPerformanceScreenDesktop::showSelection()
{
    m_selectionText->setText(QString::number(m_selectedIds.size()) + u" selected"_s);
    m_selectionBar->setVisible(!m_selectedIds.isEmpty());
    // The ticks are read from m_selectedIds through the model's callback, so the model has to be
    // told when the set changes.
    m_model->refreshSelection();
}

void TeamPerformanceScreenDesktop::onSearch(const QString &text)
{
    // The search narrows the rows of the page loaded; the footer keeps
    // naming that page.
    m_search = text.trimmed();
    rebuild();
}

// A second click on the same column turns the order round; another column starts ascending.
void TeamPerformanceScreenDesktop::onSort(const QString &key)
{
    if (key == m_sortKey) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortKey = key;
        m_sortAscending = true;
    }
    rebuild();
}

void TeamPerformanceScreenDesktop::toggleRow(qint64 id)
{
    if (m_selectedIds.values().contains(id))
        m_selectedIds.removeIf([id](qint64 each) { return each == id; });
    else
        m_selectedIds.add(id);
}

// Selects the shown rows still missing, or clears them when all are selected already. Selected
// rows hidden by a search are left alone: with 1 and 2 selected and 2 and 3 shown, the first click
// gives 1, 2, 3 and the next leaves 1.
void TeamPerformanceScreenDesktop::toggleAllShown()
{
    QList<qint64> shown;
    for (const TeamMember &member : shownRows())
        shown.append(member.id);
    QList<qint64> selected = m_selectedIds.values();
    // std::all_of is true for an empty range, so the emptiness check keeps "nothing shown" from
    // counting as "all selected".
    const bool all = !shown.isEmpty()
                     && std::all_of(shown.cbegin(), shown.cend(), [&](qint64 id) { return selected.contains(id); });
    if (all) {
        selected.removeIf([&](qint64 id) { return shown.contains(id); });
    } else {
        for (qint64 id : shown) {
            if (!selected.contains(id))
                selected.append(id);
        }
    }
    // Assigned in one go from a local copy rather than id by id, so the selection is replaced as a
    // whole.
    m_selectedIds.assignAll(selected);
}

void TeamPerformanceScreenDesktop::deselectAll()
{
    m_selectedIds.clear();
}

// Loads a page behind the spinner. Callers set m_page and the footer beforehand; this clears the
// selection, whose ids belong to the page being left.
QCoro::Task<void> TeamPerformanceScreenDesktop::loadPage(int page, int size)
{
    if (!m_ctrl)
        co_return;
    const QPointer<TeamPerformanceScreenDesktop> self(this);
    // Only the newest page load ends the paging: an older one ending first
    // leaves the spinner to the one still out.
    const NewestLoad::Ticket load = m_pageLoads.begin();
    m_selectedIds.clear();
    // Runs after the ticket is taken, so the view is brought up to date for the load just begun
    // before the fetch is awaited.
    rebuild();
    co_await m_ctrl->fetchTeamPerformancePage(page, size);
    // The self check must come first: m_pageLoads is a member and can't be touched once the page
    // has been deleted during the fetch.
    if (self && m_pageLoads.finish(load))
        rebuild();
}

// Goes back to page 1 without a page-load ticket. Nothing of the page is read after the await, so
// it needs no guard.
QCoro::Task<void> TeamPerformanceScreenDesktop::refresh()
{
    if (!m_ctrl)
        co_return;
    m_selectedIds.clear();
    m_page = 1;
    m_footer->setCurrentPage(m_page);
    co_await m_ctrl->fetchTeamPerformancePage(1, m_pageSize);
}

QCoro::Task<void> TeamPerformanceScreenDesktop::goToPage(int page)
{
    if (page == m_page)
        co_return;
    // Set before the load, so a retry after a failure asks for the new page.
    m_page = page;
    m_footer->setCurrentPage(m_page);
    co_await loadPage(page, m_pageSize);
}

// Keeps the first row of the current page in view under the new size. The size must be above zero,
// as it is divided by.
QCoro::Task<void> TeamPerformanceScreenDesktop::changePageSize(int size)
{
    if (size == m_pageSize || !m_ctrl)
        co_return;
    const qint64 total = m_ctrl->totalTeamMembers();
    // Rounds up: 45 members at 20 a page give (45 + 19) / 20 = 3 pages. An empty team still has
    // one.
    const int pages = total == 0 ? 1 : int(std::clamp<qint64>((total + size - 1) / size, 1, 9999));
    // Page 4 at 10 a page starts after 30 rows; at 20 a page that is 30 / 20 + 1 = 2, the page
    // holding row 31. The clamp covers a total too small for the result.
    const int page = std::clamp((m_pageSize * (m_page - 1)) / size + 1, 1, pages);
    m_pageSize = size;
    m_page = page;
    m_footer->setPageSize(size);
    m_footer->setCurrentPage(page);
    co_await loadPage(page, size);
}

QCoro::Task<void> TeamPerformanceScreenDesktop::openFilter()
{
    if (!m_ctrl)
        co_return;
    const QPointer<TeamPerformanceScreenDesktop> self(this);
    // Close and the close icon end the dialog with nothing, Apply with the
    // filter the popup built.
    const auto dialog = std::make_shared<QPointer<TeamFilterPopup>>();
    auto *popup = new TeamFilterPopup(
        m_ctrl->dateFilter(),
        [dialog] {
            if (*dialog)
                (*dialog)->finish();
        },
        [dialog](const DashboardDateFilter &filter) {
            if (*dialog)
                (*dialog)->finish(QVariant::fromValue(filter));
        });
    *dialog = popup;
    auto presenting = dtPresentDialog(this, popup, {}, {.barrier = QColor(0, 0, 0, 38)});
    const QVariant result = co_await presenting;
    // The page may have gone while the dialog was open, so self is tested before the member
    // m_ctrl. A dialog closed without Apply has no filter to convert, and nothing changes.
    if (!self || !m_ctrl || !result.canConvert<DashboardDateFilter>())
        co_return;
    auto applying = applyFilter(result.value<DashboardDateFilter>());
    co_await applying;
}

// Takes the filter by value: the coroutine's frame then owns it across the awaits, where a
// reference could outlive its source.
QCoro::Task<void> TeamPerformanceScreenDesktop::applyFilter(DashboardDateFilter filter)
{
    if (!m_ctrl)
        co_return;
    const QPointer<TeamPerformanceScreenDesktop> self(this);
    auto applying = m_ctrl->applyDateFilter(std::move(filter));
    co_await applying;
    // Checked again after the wait, since both the page and the dashboard may have gone meanwhile.
    if (self && m_ctrl)
        co_await reloadFirstPage();
}

// The way back from applyFilter(): it clears the filter, then loads the first page in the table's
// own size. The button hides through the dateFilter watch.
QCoro::Task<void> TeamPerformanceScreenDesktop::reset()
{
    if (!m_ctrl)
        co_return;
    const QPointer<TeamPerformanceScreenDesktop> self(this);
    co_await m_ctrl->clearDateFilter();
    if (self && m_ctrl)
        co_await reloadFirstPage();
}

QCoro::Task<void> TeamPerformanceScreenDesktop::reloadFirstPage()
{
    // Asked after the dashboard's own first page, so this one is stored.
    if (!m_ctrl)
        co_return;
    const QPointer<TeamPerformanceScreenDesktop> self(this);
    co_await m_ctrl->fetchTeamPerformancePage(1, m_pageSize);
    if (!self)
        co_return;
    // The page number moves only once the fetch has ended, so until then the footer names the page
    // it had before.
    m_page = 1;
    m_footer->setCurrentPage(m_page);
}
