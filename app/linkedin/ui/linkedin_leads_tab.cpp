/*
 * Fills the leads tab: a toolbar with search and filters, a bar for the selection, a table with
 * two frozen columns, and a footer that pages. The controllers hold the leads, the filters and the
 * selection, while the tab holds the page, the page size and the sort. Changes made here go to the
 * controller, and its watched values bring the result back through the rebuild methods. Moving to
 * a page first fetches until the filtered leads cover it, showing a shimmer meanwhile, then cuts
 * and sorts that page for the table. Cells are painted rather than built from widgets, so clicks
 * on painted icons are found by position in an event filter. The controllers can go before the tab
 * does, so the rebuilds and the coroutines check for them.
 */
#include "app/linkedin/ui/linkedin_leads_tab.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/linkedin/linkedin_leads_export.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/linkedin_journey.h"
#include "app/linkedin/ui/linkedin_lead_chat_dialog.h"
#include "app/linkedin/ui/linkedin_worker_monitor_dialog.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/linkedin/ui/linkedin_settings_tab.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/network_image_cache.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/skeletons/linkedin_shimmers.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace lt = linkedin_leads_table;

namespace {

// Empty space at the left of the cells this file paints in the scrolled part. Column widths there
// add it on top of the content's width, so a 160 wide title column takes 175. The hit tests
// subtract the same gap, so painting and clicking move together.
constexpr int kLeadsGap = 15;
// Shared by the checkbox column at 47 and the name column, which takes the remaining 233.
constexpr int kLeadsFrozenWidth = 280;
// The scrolled columns from columns() add up to 1917, which leaves 23 spare. Check the sum again
// when a column is added or widened.
constexpr int kLeadsScrollWidth = 1940;
// The journey pill: five icons of this pitch from its left edge.
constexpr int kJourneyPad = 8;
constexpr int kJourneyPitch = 28;

// Qt reads an ampersand in button text as a shortcut mark, so the text passes through mnemonicSafe
// before it reaches the button.
QPushButton *leadsButton(const QString &text, const QString &style, QWidget *parent)
{
    auto *b = new QPushButton(platform::mnemonicSafe(text), parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    return b;
}

void clearLeadsLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

// A 34 × 34 square icon button.
QPushButton *leadsIconButton(const QString &iconName, const QString &tip, bool accent, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setFixedSize(34, 34);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tip);
    const QColor colour = accent ? dt_style::dtColor(dt_style::kAccent) : QColor(0x64, 0x74, 0x8B);
    app_icon::setIcon(b, iconName, 18, colour);
    b->setStyleSheet(u"QPushButton{background:white;border:1px solid %1;border-radius:6px;}"
                     "QPushButton:hover{background:#F8FAFC;}"_s.arg(accent ? u"#2196F3"_s : u"#E2E8F0"_s));
    return b;
}

// One mark in the journey pill. The tooltip is kept beside the icon so that what is painted and
// what the pointer reads come from the same list.
struct JourneyIcon
{
    QString icon;
    QColor color;
    QString tooltip;
};

// The order of this list is a contract: slot 0 is the invite state, 1 chat, 2 refresh, 3 the
// monitor and 4 the AI journey. eventFilter picks its action by slot number, and the pill's width
// is set for five icons.
QList<JourneyIcon> journeyIcons(const LinkedinLeadModel &lead)
{
    QList<JourneyIcon> icons;
    // Each case puts one icon in front. An invite state added without a case would leave the slot
    // out and shift the other four, so that a click on chat would be read as the state mark.
    switch (lt::resolveInviteState(lead)) {
    case lt::InviteState::accepted:
        icons.append({u"person_add"_s, QColor(0x22, 0xC5, 0x5E), u"Invite accepted"_s});
        break;
    case lt::InviteState::sent:
        icons.append({u"send_icon"_s, QColor(0xF9, 0x73, 0x16), u"Invite sent"_s});
        break;
    case lt::InviteState::pending:
        icons.append({u"timer"_s, QColor(0x63, 0x66, 0xF1), u"Pending invite"_s});
        break;
    }
    icons.append({u"chat"_s, QColor(0x3B, 0x82, 0xF6), u"Chat"_s});
    icons.append({u"refresh"_s, QColor(0x94, 0xA3, 0xB8), u"Refresh"_s});
    icons.append({u"eye_line"_s, QColor(0x63, 0x66, 0xF1), u"Live worker monitor"_s});
    icons.append({u"git-fork-line"_s, QColor(0xF9, 0x73, 0x16), u"AI Journey"_s});
    return icons;
}

void paintJourneyCell(QPainter &painter, const QRect &cell, const LinkedinLeadModel &lead)
{
    // Five pitches of 28 with 8 of padding at both ends, less the 8 of space that follows the last
    // icon: 16 + 140 - 8 = 148 wide.
    const QRectF pill(cell.left() + kLeadsGap, cell.center().y() - 14, kJourneyPad * 2 + kJourneyPitch * 5 - 8, 28);
    // The table's painter goes on to other cells, so the hint, pen and brush set here are undone
    // by the restore at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
    painter.setBrush(QColor(0xF8, 0xFA, 0xFC));
    painter.drawRoundedRect(pill, 14, 14);
    const QList<JourneyIcon> icons = journeyIcons(lead);
    for (int i = 0; i < icons.size(); ++i) {
        // Each icon box is 20 wide at a pitch of 28. For i = 1 it starts 36 into the pill and
        // centres at 46, which is 61 from the cell's left edge; journeyIconAt(61) gives 1 back.
        const QRectF box(pill.left() + kJourneyPad + i * kJourneyPitch, pill.top(), kJourneyPitch - 8, pill.height());
        const QPointF c = box.center();
        app_icon::paint(painter, QRectF(c.x() - 7, c.y() - 7, 14, 14), icons.at(i).icon, icons.at(i).color);
    }
    painter.restore();
}

// The two round buttons of the "Last Action" cell, 24 across and 10 apart.
constexpr int kLastActionSize = 24;
constexpr int kLastActionGap = 10;

// The one place that fixes where the buttons are, used both for painting and by lastActionAt. From
// the cell's left edge, button 0 covers 15 to 39 and button 1 covers 49 to 73.
QRectF lastActionCircle(const QRect &cell, int button)
{
    return QRectF(cell.left() + kLeadsGap + button * (kLastActionSize + kLastActionGap),
                  cell.center().y() - kLastActionSize / 2.0, kLastActionSize, kLastActionSize);
}

void paintLastActions(QPainter &painter, const QRect &cell, const LinkedinLeadModel &lead)
{
    const QColor play(0x22, 0xC5, 0x5E);
    const QColor pause(0xF5, 0x9E, 0x0B);
    const QColor bin(0xEF, 0x44, 0x44);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour comes by value, so the 10% alpha stays inside the lambda and the icon drawn over
    // the disc keeps the full colour.
    const auto circle = [&painter](const QRectF &box, QColor colour) {
        colour.setAlphaF(0.10f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(box);
    };
    const QRectF toggle = lastActionCircle(cell, 0);
    // The button shows what a click will do, not the present state: a paused lead gets the green
    // play mark and a running one the amber pause mark.
    const QColor toggleColour = lead.agentPaused ? play : pause;
    circle(toggle, toggleColour);
    const QRectF icon(toggle.center().x() - 7, toggle.center().y() - 7, 14, 14);
    app_icon::paint(painter, icon, lead.agentPaused ? u"play"_s : u"pause"_s, toggleColour);
    const QRectF remove = lastActionCircle(cell, 1);
    circle(remove, bin);
    app_icon::paint(painter, QRectF(remove.center().x() - 7, remove.center().y() - 7, 14, 14), u"delete"_s, bin);
    painter.restore();
}

// Draws a rounded label at the cell's left inset, as wide as its text. The font is set on the
// painter before measuring, so the width belongs to the font the text is drawn with.
void paintPill(QPainter &painter, const QRect &cell, const QString &text, const QColor &fg, const QColor &bg)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont f = painter.font();
    f.setPixelSize(11);
    f.setWeight(QFont::Medium);
    painter.setFont(f);
    // Eight pixels of padding at each side of the text. The pill's width is then capped at the
    // cell's width less the left gap, so a long label can't push it into the next column.
    const int w = QFontMetrics(f).horizontalAdvance(text) + 16;
    const QRectF pill(cell.left() + kLeadsGap, cell.center().y() - 11, std::min(w, cell.width() - kLeadsGap), 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bg);
    painter.drawRoundedRect(pill, 11, 11);
    painter.setPen(fg);
    painter.drawText(pill, Qt::AlignCenter, text);
    painter.restore();
}

// A picture cut to a circle, or a tinted circle with a glyph while there is
// none (or it does not load).
void paintLeadsCircleImage(QPainter &painter, const QRectF &box, const QString &url, const QColor &fill,
                           const QString &iconName, const QColor &iconColor)
{
    const QPixmap picture = url.isEmpty() ? QPixmap() : NetworkImageCache::instance().pixmap(url);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!picture.isNull()) {
        QPainterPath circle;
        circle.addEllipse(box);
        // The clip holds until restore(); without the save and restore around it, whatever the
        // painter draws next would be cut to this circle too.
        painter.setClipPath(circle);
        painter.drawPixmap(box.toRect(), picture.scaled(box.size().toSize(), Qt::KeepAspectRatioByExpanding,
                                                        Qt::SmoothTransformation));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(box);
        // Five off each side leaves a 14 pixel glyph inside the 24 pixel circles used by the
        // company and agent cells.
        app_icon::paint(painter, box.adjusted(5, 5, -5, -5), iconName, iconColor);
    }
    painter.restore();
}

} // namespace

// Builds the widgets from top to bottom and then connects the watchers. The order matters: the
// watchers' rebuild methods use the strip, the selection bar, the table and the footer, so all of
// them must exist before the first rebuild.
LinkedinLeadsTab::LinkedinLeadsTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinLeadsTab"_s);
    m_main = &findOrRegisterLinkedinHub();
    auto &locator = platform::Locator::instance();
    // The controller comes from the locator and isn't owned by the tab, so it may already hold a
    // search and loaded leads. The tab's search text and total are therefore seeded from it,
    // before the search box is made from m_search.
    m_ctrl = &locator.findOrPut<LinkedinLeadsController>([] { return std::make_unique<LinkedinLeadsController>(); });
    m_search.set(m_ctrl->searchQuery());
    m_total.set(int(m_ctrl->totalCount()));
    // The three openers are stored functions that eventFilter calls, so they can be replaced
    // without touching the click handling. A QCoro task starts at the call and runs on when the
    // returned object is dropped, so the dialog doesn't depend on the local variable.
    openChat = [](QWidget *context, const LinkedinLeadModel &lead) {
        [[maybe_unused]] auto showing = LinkedinLeadChatDialog::show(context, lead);
    };
    openMonitor = [](QWidget *context, const LinkedinLeadModel &lead) {
        [[maybe_unused]] auto showing = LinkedinWorkerMonitorDialog::show(context, lead);
    };
    openJourney = [](QWidget *context, const LinkedinLeadModel &lead) {
        [[maybe_unused]] auto showing = LinkedinAiJourneyDialog::show(context, lead);
    };

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildToolbar(column);

    m_selectionBar = new QWidget(this);
    m_selectionBar->setObjectName(u"selectionBar"_s);
    m_selectionBar->setStyleSheet(u"QWidget#selectionBar{background:#EFF6FF;}"_s);
    column->addWidget(m_selectionBar);

    auto *areaHost = new QWidget(this);
    m_area = new QVBoxLayout(areaHost);
    m_area->setContentsMargins(15, 10, 15, 0);
    column->addWidget(areaHost, 1);

    m_model = new DtRowTableModel<LinkedinLeadModel>(this);
    m_model->setColumns(columns());
    // The table may still paint after the controllers have gone (sign-out).
    m_model->setReadsFrom(m_ctrl);
    m_model->setReadsFrom(m_main);
    // When either controller is destroyed the whole tab is disabled, which stops the user from
    // reaching buttons and filters whose handlers use the controllers.
    for (QObject *source : {static_cast<QObject *>(m_ctrl.data()), static_cast<QObject *>(m_main.data())})
        connect(source, &QObject::destroyed, this, [this] { setEnabled(false); });
    m_model->setSortHandler([this](const QString &key) { onSort(key); });
    // The table keeps no selection of its own: a row's box is read from the controller's ids and a
    // click on it changes them. The selection is by lead id, so it survives paging and sorting.
    m_model->setSelection([this](const LinkedinLeadModel &lead) { return m_ctrl->selectedLeadIds.values().contains(lead.id); },
                          [this](const LinkedinLeadModel &lead) { m_ctrl->toggleLeadSelection(lead.id); });
    m_model->setToggleAllHandler([this](bool selectAll) { setShownPageSelected(selectAll); });
    // The two frozen columns are the first two that columns() returns, the checkbox and the name,
    // so these must stay at the front of that list.
    m_table = new DtFrozenTableShell(m_model,
                                     {.frozenWidth = kLeadsFrozenWidth,
                                      .scrollWidth = kLeadsScrollWidth,
                                      .frozenColumns = 2,
                                      .rowHeight = kRowHeight,
                                      .headerHeight = kHeaderHeight},
                                     areaHost);
    // Qt delivers a scroll area's mouse events to its viewport, so the filter goes there and not
    // on the view. eventFilter reads m_table, which must be set by now. Mouse tracking brings move
    // events with no button held, which the tooltips need.
    m_table->scrollView()->viewport()->installEventFilter(this);
    m_table->scrollView()->viewport()->setMouseTracking(true);
    m_area->addWidget(m_table, 1);

    m_footer = new DtTableFooter(
        m_total, m_pageSize, m_page, [this](int size) { [[maybe_unused]] auto resizing = setPageSize(size); },
        [this](int page) { [[maybe_unused]] auto paging = goToPage(page); }, 15, this);
    column->addWidget(m_footer);

    // The filters may be changed by something other than this strip, for instance by
    // clearFilters(), so the boxes follow the controller's value and not their own last click.
    m_ctrl->filters.watch(this, [this] { rebuildFilterStrip(); });
    m_ctrl->filteredLeads.watch(this, [this] { rebuildArea(); });
    // A selection change leaves the rows as they are: the bar is rebuilt and the marks are
    // refreshed, with no call to rebuildArea().
    m_ctrl->selectedLeadIds.watch(this, [this] {
        rebuildSelectionBar();
        m_model->refreshSelection();
    });
    m_ctrl->totalCount.watch(this, [this] { rebuildArea(); });
    m_ctrl->loadError.watch(this, [this] { rebuildArea(); });
    m_ctrl->isLoading.watch(this, [this](bool loading) {
        rebuildArea();
        // After a reload the page in view gets the rows it needs; a failed
        // reload shows its failure instead.
        if (!loading && m_ctrl->hasFirstPage())
            [[maybe_unused]] auto filling = ensureLoadedForPage(m_page);
    });
    // The agent column looks its agent up while painting, so new agents need a refresh of the
    // shown rows but no new rows. The strip is updated too, since its selector lists the agents
    // and may now find the one that is filtered by.
    m_main->agents.watch(this, [this] {
        rebuildFilterStrip();
        m_model->refreshSelection();
    });
    // The first fill is done by hand, from whatever the controller holds already.
    rebuildFilterStrip();
    rebuildSelectionBar();
    rebuildArea();
}

// Lays out search, filter strip, export and refresh from left to right. The strip is left empty
// here: rebuildFilterStrip() fills m_strip and later puts its clear button into this row, finding
// the strip by its object name.
void LinkedinLeadsTab::buildToolbar(QVBoxLayout *column)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(u"leadsToolbar"_s);
    bar->setStyleSheet(u"QWidget#leadsToolbar{background:white;border-bottom:1px solid #E2E8F0;}"_s);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(15, 10, 15, 10);
    row->setSpacing(8);
    auto *search = new DtSearchBar(m_search, [this](const QString &text) { onSearchChanged(text); },
                                   u"Search by name..."_s, 36, 260, bar);
    search->setObjectName(u"leadSearch"_s);
    row->addWidget(search, 0, Qt::AlignTop);

    // The filters: a strip over the rest of the row that scrolls sideways
    // when the row is too narrow for them, so none is cut or hidden.
    auto *strip = new QScrollArea(bar);
    strip->setObjectName(u"leadsFilterStrip"_s);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->setStyleSheet(u"QScrollArea#leadsFilterStrip{background:transparent;}"_s);
    m_stripHost = new QWidget(strip);
    m_stripHost->setObjectName(u"leadsFilterStripRow"_s);
    m_stripHost->setStyleSheet(u"QWidget#leadsFilterStripRow{background:transparent;}"_s);
    auto *line = new QHBoxLayout(m_stripHost);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_strip = line;
    strip->setWidget(m_stripHost);
    // Room for the sideways scroll bar is kept below the 36 pixel row at all times, so the bar
    // neither covers the filters nor changes the toolbar's height when it appears.
    strip->setFixedHeight(36 + strip->horizontalScrollBar()->sizeHint().height());
    row->addWidget(strip, 1, Qt::AlignTop);

    auto *exporting = leadsIconButton(u"download"_s, u"Export selected"_s, false, bar);
    exporting->setObjectName(u"exportLeads"_s);
    connect(exporting, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto e = exportLeads(); });
    row->addWidget(exporting, 0, Qt::AlignTop);
    auto *refresh = leadsIconButton(u"refresh"_s, u"Refresh"_s, true, bar);
    refresh->setObjectName(u"refreshLeads"_s);
    // A guarded pointer rather than a plain one, as the controller can be destroyed while the
    // button still exists.
    QPointer<LinkedinLeadsController> ctrl(m_ctrl);
    connect(refresh, &QPushButton::clicked, this, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto loading = ctrl->fetchLeads();
    });
    row->addWidget(refresh, 0, Qt::AlignTop);
    column->addWidget(bar);
}

// Works in two ways. The first call builds the boxes; later calls find m_agentFilter set and just
// push the current values into the boxes that are there. A choice in a box changes the filters and
// so can lead back here, and keeping the boxes means the one in use isn't deleted inside its own
// callback.
void LinkedinLeadsTab::rebuildFilterStrip()
{
    if (controllersGone())
        return;
    const LeadsFilterOptions current = m_ctrl->filters();
    const QList<LinkedinAgent> agents = m_main->agents.values();
    // Stays null when no agent is filtered by, and also when the filtered id isn't among the
    // agents yet. In the second case the watch on the agents runs this again and the selector can
    // then show the choice.
    LinkedinAgent chosen;
    if (current.agentId) {
        for (const LinkedinAgent &agent : agents) {
            if (agent->id == *current.agentId) {
                chosen = agent;
                break;
            }
        }
    }
    if (m_agentFilter) {
        m_agentFilter->setAgents(agents, chosen);
        // Each box is stored with a pointer to the filter member it shows, so one loop serves them
        // all. With sdrStatus holding "replied", its box is set to "replied"; a filter that isn't
        // set becomes the empty string, the same value that means no choice when a box reports
        // one.
        for (const auto &[box, value] : std::as_const(m_filterBoxes))
            box->setCurrent((current.*value).value_or(QString()));
        m_clearFilter->setVisible(!current.isEmpty());
        return;
    }
    auto *selector = new LinkedinAgentSelectorDesktop(
        agents, chosen,
        [this](LinkedinAgent agent) {
            // The change is applied to the filters as they are at the moment of the click. Using
            // the copy in current instead would bring back the filters from when the boxes were
            // built and lose later choices.
            LeadsFilterOptions::Changes change;
            change.agentId = agent ? std::optional<qint64>(agent->id) : std::optional<qint64>();
            onFilterChanged(m_ctrl->filters().copyWith(change));
        },
        {180, 34, false, true}, m_stripHost);
    m_strip->addWidget(selector);
    m_agentFilter = selector;

    using Items = QList<LinkedinDropdownItem<QString>>;
    using Field = LeadsFilterOptions::Change<QString> LeadsFilterOptions::Changes::*;
    // Takes two member pointers for the same filter: field is where a choice is written in
    // Changes, shown is where the value is read in LeadsFilterOptions. They must name the same
    // filter, or a box would set one and display another.
    const auto dropdown = [&](const QString &label, const QString &name, const std::optional<QString> &value,
                              const Items &items, int width, Field field,
                              std::optional<QString> LeadsFilterOptions::*shown) {
        // The box's callback outlives this call, so it captures field by value, although the
        // lambda around it captures by reference.
        auto *box = new LinkedinDesktopDropdown(
            items, value.value_or(QString()),
            [this, field](const QString &chosenValue) {
                LeadsFilterOptions::Changes change;
                change.*field = chosenValue.isEmpty() ? std::optional<QString>() : std::optional<QString>(chosenValue);
                onFilterChanged(m_ctrl->filters().copyWith(change));
            },
            width, m_stripHost);
        box->setObjectName(name);
        box->setFilterStyle(label);
        m_strip->addWidget(box);
        m_filterBoxes.append({box, shown});
    };
    // In each pair the first text is shown and the second is the value stored in the filter and
    // compared by the box. The two can differ in more than case: "Messages" stands for "messaged".
    dropdown(u"SDR Status"_s, u"sdrStatusFilter"_s, current.sdrStatus,
             {{u"Captured"_s, u"captured"_s},
              {u"Enriched"_s, u"enriched"_s},
              {u"Warmed"_s, u"warmed"_s},
              {u"Invite Sent"_s, u"invite_sent"_s},
              {u"Connected"_s, u"connected"_s},
              {u"Messages"_s, u"messaged"_s},
              {u"Replied"_s, u"replied"_s},
              {u"Nurturing"_s, u"nurturing"_s},
              {u"Meeting Booked"_s, u"meeting booked"_s},
              {u"Dormant"_s, u"dormant"_s},
              {u"Disqualified"_s, u"disqualified"_s}},
             140, &LeadsFilterOptions::Changes::sdrStatus,
             &LeadsFilterOptions::sdrStatus);
    dropdown(u"Source"_s, u"sourceFilter"_s, current.source,
             {{u"Build Search"_s, u"build_search"_s},
              {u"Build Via URL"_s, u"build_via_url"_s},
              {u"Post Search"_s, u"post_search"_s},
              {u"Invite Via URL"_s, u"invite_via_url"_s},
              {u"Grow Page"_s, u"grow_page"_s},
              {u"Manual Inbound"_s, u"manual_inbound"_s}},
             140, &LeadsFilterOptions::Changes::source,
             &LeadsFilterOptions::source);
    dropdown(u"Hot Score"_s, u"hotScoreFilter"_s, current.hotScore,
             {{u"Warm (31+)"_s, u"warm"_s}, {u"Hot (61+)"_s, u"hot"_s}, {u"Handoff (86+)"_s, u"handoff"_s}}, 140,
             &LeadsFilterOptions::Changes::hotScore,
             &LeadsFilterOptions::hotScore);
    dropdown(u"Last Contact"_s, u"lastContactFilter"_s, current.lastContacted,
             {{u"Last 24 Hours"_s, u"24h"_s},
              {u"Last 7 Days"_s, u"7d"_s},
              {u"Last 30 Days"_s, u"30d"_s},
              {u"Never Contacted"_s, u"never"_s}},
             150, &LeadsFilterOptions::Changes::lastContacted,
             &LeadsFilterOptions::lastContacted);
    {
        // "Clear Filter" sits after the sideways strip, whole whatever the
        // strip's width.
        auto *strip = findChild<QScrollArea *>(u"leadsFilterStrip"_s);
        QWidget *bar = strip->parentWidget();
        auto *clear = leadsButton(u"Clear Filter"_s,
                                  u"QPushButton{background:white;color:#EF4444;border:1px solid #EF4444;"
                                  "border-radius:6px;padding:0 10px;}QPushButton:hover{background:#FEF2F2;}"_s,
                                  bar);
        clear->setObjectName(u"clearFilter"_s);
        app_icon::setIcon(clear, u"close"_s, 14, QColor(0xEF, 0x44, 0x44));
        clear->setFixedHeight(34);
        // Goes back to the first page as onFilterChanged() does, since the page in view belonged
        // to the filtered list.
        connect(clear, &QPushButton::clicked, this, [this] {
            m_ctrl->clearFilters();
            m_page = 1;
            m_footer->setCurrentPage(1);
            rebuildArea();
        });
        auto *row = static_cast<QHBoxLayout *>(bar->layout());
        // The toolbar's row holds search, strip, export and refresh at this point, so the button
        // lands at index 2, between the strip and export. The cast relies on buildToolbar() having
        // given the bar a QHBoxLayout.
        row->insertWidget(row->indexOf(strip) + 1, clear, 0, Qt::AlignTop);
        // Hidden while no filter is set. Later calls take the short way above and update the
        // visibility there, through m_clearFilter.
        clear->setVisible(!current.isEmpty());
        m_clearFilter = clear;
    }
    static_cast<QHBoxLayout *>(m_strip)->addStretch(1);
}

// Builds the bar anew from the controller's selection and leaves it hidden and empty when nothing
// is selected. It runs at each change of the selection, so the count and the ids held by the
// delete button match what is ticked.
void LinkedinLeadsTab::rebuildSelectionBar()
{
    if (controllersGone())
        return;
    // The bar's buttons go once the click that may have come from one of
    // them ("Deselect", "Delete") has returned.
    delete m_selectionBar->layout();
    // Deleting a layout doesn't delete the widgets in it, so they are taken down one by one. They
    // are hidden at once because deleteLater() waits for the event loop, and until then the old
    // buttons would show among the new. The old layout has to go first, as a widget accepts no
    // second one.
    for (QWidget *part : m_selectionBar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        part->hide();
        part->deleteLater();
    }
    const QList<qint64> selected = m_ctrl->selectedLeadIds.values();
    m_selectionBar->setVisible(!selected.isEmpty());
    if (selected.isEmpty())
        return;
    auto *bar = new QHBoxLayout(m_selectionBar);
    bar->setContentsMargins(15, 6, 15, 6);
    bar->setSpacing(12);
    auto *count = linkedinPlainLabel(QString::number(selected.size()) + u" selected"_s,
                            u"font-weight:600;color:#1E3A8A;"_s, m_selectionBar);
    count->setObjectName(u"selectedCount"_s);
    bar->addWidget(count);
    bar->addStretch();
    auto *exporting = leadsButton(u"Export"_s,
                                  u"QPushButton{background:white;color:#2196F3;border:1px solid #2196F3;"
                                  "border-radius:6px;padding:5px 12px;}"_s,
                                  m_selectionBar);
    exporting->setObjectName(u"exportSelected"_s);
    app_icon::setIcon(exporting, u"download"_s, 14, QColor(0x21, 0x96, 0xF3));
    // Reads the selection at the click. The last argument, the filtered leads, is empty here,
    // unlike in the toolbar's export.
    connect(exporting, &QPushButton::clicked, this, [this] {
        [[maybe_unused]] auto e = LinkedinLeadsExportHelper::exportLeads(
            this, lt::exportChoice(m_ctrl->leads.values(), m_ctrl->selectedLeadIds.values(), {}));
    });
    auto *deselect = leadsButton(u"Deselect"_s,
                                 u"QPushButton{background:white;color:#475569;border:1px solid #CBD5E1;"
                                 "border-radius:6px;padding:5px 12px;}"_s,
                                 m_selectionBar);
    deselect->setObjectName(u"deselect"_s);
    app_icon::setIcon(deselect, u"close"_s, 14, QColor(0x47, 0x55, 0x69));
    connect(deselect, &QPushButton::clicked, this, [this] { m_ctrl->clearSelection(); });
    auto *remove = leadsButton(u"Delete"_s,
                               u"QPushButton{background:#EF4444;color:white;border:none;border-radius:6px;"
                               "padding:6px 14px;}"_s,
                               m_selectionBar);
    app_icon::setIcon(remove, u"delete"_s, 14, Qt::white);
    remove->setObjectName(u"deleteSelected"_s);
    // The ids are captured by value, so the question and the delete concern the selection this bar
    // was built for.
    connect(remove, &QPushButton::clicked, this,
            [this, selected] { [[maybe_unused]] auto deleting = deleteChosen(selected); });
    bar->addWidget(exporting);
    bar->addWidget(deselect);
    bar->addWidget(remove);
}

// Gives the rows of the page in view, cut from the filtered leads loaded so far. The result is
// shorter than a page at the end of the list, and empty when the page lies beyond what is loaded
// or the controllers are gone.
QList<LinkedinLeadModel> LinkedinLeadsTab::pageRows() const
{
    if (controllersGone())
        return {};
    const QList<LinkedinLeadModel> &all = m_ctrl->filteredLeads.values();
    // Pages count from 1: page 3 at 25 rows starts at index 50. The cast comes before the product,
    // so the multiplication is done in qsizetype and not in int.
    const qsizetype start = qsizetype(m_page - 1) * m_pageSize;
    if (start >= all.size())
        return {};
    // The cut comes before the sort, so sorting orders the rows within the page and never moves a
    // lead from one page to another.
    return lt::applySort(all.mid(start, m_pageSize), m_sortKey, m_ascending, m_main);
}

// Decides what fills the space above the footer: the failure panel, the shimmer, one of two empty
// texts, or the table. The first that applies wins, in that order. It can be called at any time
// and any number of times, since each call replaces the placeholder of the call before.
void LinkedinLeadsTab::rebuildArea()
{
    if (controllersGone())
        return;
    if (m_placeholder) {
        m_area->removeWidget(m_placeholder);
        // Out of the column it would linger at its corner until deleted.
        m_placeholder->hide();
        // Deleted later and not at once, because the call may come from the placeholder itself:
        // the failure panel's retry ends up here while its click is still being handled.
        m_placeholder->deleteLater();
        m_placeholder = nullptr;
    }
    const bool empty = m_ctrl->filteredLeads.isEmpty();
    const bool failed = pageLoadFailed();
    m_total.set(int(dtFooterTotalShown(m_ctrl->totalCount(), failed)));
    QWidget *placeholder = nullptr;
    bool waiting = false;
    if (failed) {
        auto *panel = new DtLoadErrorPanel(u"leads"_s, [this] { retryLoad(); }, this);
        panel->setObjectName(u"leadsLoadError"_s);
        panel->setReason(m_ctrl->loadError().value_or(QString()));
        placeholder = panel;
    } else if (m_pageLoading || (m_ctrl->isLoading() && empty)) {
        // Moving to a page shows the shimmer even with other leads loaded, while a reload shows it
        // just when there are no rows. With rows present a reload leaves them in view.
        placeholder = new LinkedinLeadsTableShimmer(m_pageSize, this);
        waiting = true;
    } else if (empty) {
        auto *box = new QWidget(this);
        auto *v = new QVBoxLayout(box);
        v->addStretch();
        v->addWidget(app_icon::view(u"multi_person"_s, 48, QColor(0xCB, 0xD5, 0xE1), box), 0, Qt::AlignCenter);
        auto *none = linkedinPlainLabel(u"No leads found"_s, u"color:#94A3B8;font-size:15px;font-weight:500;"_s, box);
        none->setObjectName(u"noLeads"_s);
        v->addWidget(none, 0, Qt::AlignCenter);
        v->addStretch();
        placeholder = box;
    } else if (pageRows().isEmpty()) {
        // Leads exist but none falls on this page. With 40 filtered leads and 25 a page, page 3
        // would start at index 50.
        auto *none = linkedinPlainLabel(u"No leads on this page"_s, u"color:#94A3B8;font-size:14px;"_s, this);
        none->setObjectName(u"noLeadsOnPage"_s);
        none->setAlignment(Qt::AlignCenter);
        placeholder = none;
    }
    // The shimmer stands in for the rows while they load: the reader's place
    // in the table waits for them.
    const ScrollHold hold(m_table->scrollView()->viewport(), waiting ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);
    // The hold above must be made before the table is hidden and its rows are swapped, and it
    // lives until the method returns.
    m_table->setVisible(placeholder == nullptr);
    if (placeholder) {
        m_placeholder = placeholder;
        m_area->addWidget(placeholder, 1);
        // The hidden table is emptied too, so it doesn't keep the rows of an earlier page behind
        // the placeholder.
        m_model->setRows({});
        return;
    }
    m_model->setRows(pageRows());
}

// Tells whether the page in view is incomplete because of an error. With 50 filtered leads loaded,
// more to come, an error set and 25 a page, page 3 has failed as 50 is below 75, but page 2 has
// all its rows and stays in view despite the error.
bool LinkedinLeadsTab::pageLoadFailed() const
{
    // An error left from an earlier attempt doesn't count while a load is running, so the shimmer
    // shows during a retry instead of the old failure.
    if (!m_ctrl->loadError() || m_ctrl->isLoading() || m_pageLoading)
        return false;
    // The first page failed, or the page in view is short of rows that a
    // failed next page should have brought.
    return !m_ctrl->hasFirstPage()
           || (m_ctrl->hasMore() && m_ctrl->filteredLeads.size() < qsizetype(m_page) * m_pageSize);
}

// With no first page there is nothing to add to, so the whole list is fetched again and the watch
// on isLoading redraws. Otherwise the rows at hand are kept and the walk to the page in view is
// taken up again.
void LinkedinLeadsTab::retryLoad()
{
    if (!m_ctrl->hasFirstPage()) {
        [[maybe_unused]] auto reloading = m_ctrl->fetchLeads();
        return;
    }
    [[maybe_unused]] auto filling = showPageLoaded();
}

// Fetches further batches until the filtered leads reach the end of the given page. Page 2 at 25
// rows needs 50; if the filter lets 30 through so far, the loop goes on. It redraws nothing
// itself.
QCoro::Task<void> LinkedinLeadsTab::ensureLoadedForPage(int page)
{
    QPointer<LinkedinLeadsTab> self(this);
    QPointer<LinkedinLeadsController> ctrl(m_ctrl);
    // Both pointers are checked at each turn because the tab or the controller may be destroyed
    // during the wait below. The page size is read afresh, so a change made meanwhile counts.
    while (self && ctrl && ctrl->filteredLeads.size() < qsizetype(page) * self->m_pageSize) {
        // Stops when the server has no more, or when another load is running already, so that two
        // fetches don't overlap. After a reload the isLoading watch starts this walk again.
        if (!ctrl->hasMore() || ctrl->isLoadingMore() || ctrl->isFetching())
            co_return;
        // Progress is measured on all leads, not on the filtered ones: a batch may add leads that
        // the filter hides, and the walk must go on past it. Without this check a fetch that fails
        // would be repeated forever.
        const qsizetype before = ctrl->leads.size();
        co_await ctrl->fetchLeads(true);
        // A load that adds no rows (or fails) ends the walk.
        if (!ctrl || ctrl->leads.size() <= before)
            co_return;
    }
}

QCoro::Task<void> LinkedinLeadsTab::goToPage(int page)
{
    // Anything below 1 becomes page 1, since pageRows() would compute a negative start otherwise.
    m_page = std::max(1, page);
    co_await showPageLoaded();
}

// The common path for a new page, a new page size and a retry: draw the shimmer, wait for the
// rows, draw the result. The caller sets m_page and m_pageSize beforehand.
QCoro::Task<void> LinkedinLeadsTab::showPageLoaded()
{
    // The placeholder stands while the page's rows load.
    QPointer<LinkedinLeadsTab> self(this);
    m_footer->setCurrentPage(m_page);
    // Set before the first rebuild so that it picks the shimmer. It must be cleared before the
    // second, because pageLoadFailed() reports nothing while it is set and a failed fetch would
    // stay hidden.
    m_pageLoading = true;
    rebuildArea();
    co_await ensureLoadedForPage(m_page);
    // After the wait the tab itself may be gone, so self is tested before any member is touched.
    if (!self || controllersGone())
        co_return;
    m_pageLoading = false;
    rebuildArea();
}

QCoro::Task<void> LinkedinLeadsTab::setPageSize(int size)
{
    if (size == m_pageSize || size <= 0)
        co_return;
    // Worked out while m_pageSize still holds the old size, as the helper needs both sizes to find
    // the new page. Swapping these two assignments would hand it the same size twice.
    m_page = lt::pageAfterSizeChange(m_ctrl->totalCount(), m_pageSize, m_page, size);
    m_pageSize = size;
    m_footer->setPageSize(size);
    co_await showPageLoaded();
}

// A click on the column sorted by turns the direction round; another column starts ascending.
// Clicking Company, Company, Title gives Company ascending, Company descending, Title ascending.
// The page stays the same, as the sort works within it.
void LinkedinLeadsTab::onSort(const QString &key)
{
    if (key == m_sortKey) {
        m_ascending = !m_ascending;
    } else {
        m_sortKey = key;
        m_ascending = true;
    }
    // The header's arrow; the rows are sorted here, page by page.
    m_model->setSort({m_sortKey, m_ascending});
    rebuildArea();
}

// Returns to page 1, since a narrower filter may leave the old page without rows: on page 3 with
// 10 matches the reader would see an empty page. The rebuild at the end is needed because m_page
// changes after the filters, so one started by the controller's change may have used the old page.
void LinkedinLeadsTab::onFilterChanged(const LeadsFilterOptions &options)
{
    m_ctrl->applyFilters(options);
    m_page = 1;
    m_footer->setCurrentPage(1);
    rebuildArea();
}

// Passes the text to the controller and then resets the page for the same reason as a filter
// change.
void LinkedinLeadsTab::onSearchChanged(const QString &text)
{
    m_ctrl->onSearchChanged(text);
    m_page = 1;
    m_footer->setCurrentPage(1);
    rebuildArea();
}

// Hands over all loaded leads, the selected ids and the filtered leads, and leaves it to
// exportChoice to settle which of them are exported.
QCoro::Task<void> LinkedinLeadsTab::exportLeads()
{
    co_await LinkedinLeadsExportHelper::exportLeads(
        this, lt::exportChoice(m_ctrl->leads.values(), m_ctrl->selectedLeadIds.values(), m_ctrl->filteredLeads.values()));
}

// Ticks or unticks the rows of the page in view and leaves ids from other pages alone. With 3 and
// 9 selected and a page showing 9 and 12, selecting gives 3, 9, 12 and deselecting leaves 3.
void LinkedinLeadsTab::setShownPageSelected(bool selected)
{
    QList<qint64> ids = m_ctrl->selectedLeadIds.values();
    for (const LinkedinLeadModel &lead : pageRows()) {
        if (selected && !ids.contains(lead.id))
            ids.append(lead.id);
        else if (!selected)
            ids.removeAll(lead.id);
    }
    // The ids are changed in a local copy and assigned once, so the watchers see one change and
    // not one for each row.
    m_ctrl->selectedLeadIds.assignAll(ids);
    m_ctrl->isSelectionMode.set(!ids.isEmpty());
}

// Serves both the bar's delete and a single row's bin. The ids are taken by value because the
// coroutine outlives the caller's list: the button that started it may be deleted while the
// question is open.
QCoro::Task<void> LinkedinLeadsTab::deleteChosen(QList<qint64> ids)
{
    QPointer<LinkedinLeadsTab> self(this);
    QPointer<LinkedinLeadsController> ctrl(m_ctrl);
    QPointer<LinkedinMainController> hub = m_main;
    if (!hub || ids.isEmpty())
        co_return;
    const int n = int(ids.size());
    // Deletes ask first.
    auto asking = hub->confirm({u"Delete Leads"_s,
                                u"Delete "_s + QString::number(n) + (n == 1 ? u" lead"_s : u" leads"_s)
                                    + u"? This cannot be undone."_s,
                                u"Delete"_s});
    const bool yes = co_await asking;
    // Answering no leaves the selection as it was. Closing the tab during the question doesn't
    // stop a confirmed delete, which needs the controller alone.
    if (!yes || !ctrl)
        co_return;
    // The selection becomes what is deleted, a single row's lead alone,
    // and the delete leaves nothing selected.
    ctrl->selectedLeadIds.assignAll(ids);
    // This call takes no ids and works on the selection, which is why the ids are assigned to it
    // just before.
    co_await ctrl->deleteSelectedLeads();
    if (!ctrl)
        co_return;
    // The page in view refills from the server.
    if (self)
        co_await self->ensureLoadedForPage(self->m_page);
}

// Gives the icon names in the order they are painted. For an accepted invite that is person_add,
// chat, refresh, eye_line, git-fork-line.
QStringList LinkedinLeadsTab::journeyIconNames(const LinkedinLeadModel &lead)
{
    QStringList names;
    for (const JourneyIcon &icon : journeyIcons(lead))
        names << icon.icon;
    return names;
}

// Turns an x within the cell into a slot from 0 to 4, or -1 beside the icons. An x of 61 gives (61
// - 23) / 28 = 1, the chat icon. A slot is the full pitch wide, so the space after an icon belongs
// to it.
int LinkedinLeadsTab::journeyIconAt(int xInCell)
{
    const int x = xInCell - kLeadsGap - kJourneyPad;
    // The test for below zero can't be left to the division: integer division rounds towards zero,
    // so an x of -5 would give slot 0.
    if (x < 0 || x >= kJourneyPitch * 5)
        return -1;
    return x / kJourneyPitch;
}

// Returns 0 for the pause or play button, 1 for the bin and -1 elsewhere. An x of 20 gives 0, 44
// falls in the space between them, and 60 gives 1.
int LinkedinLeadsTab::lastActionAt(int xInCell)
{
    for (int button = 0; button < 2; ++button) {
        // A stand-alone cell at the origin is enough, since just the left and right edges of the
        // circles are compared and these depend on the cell's left edge.
        const QRectF box = lastActionCircle(QRect(0, 0, 200, kLastActionSize), button);
        if (xInCell >= box.left() && xInCell < box.right())
            return button;
    }
    return -1;
}

// Reads the pointer over the painted buttons and icons, first for the last action column, then for
// the journey column. Returning true keeps a release from the table, so a click on a button isn't
// also a click on the row, which would open the contact's profile.
bool LinkedinLeadsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->scrollView()->viewport() && m_lastActionColumn >= 0
        && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QTableView *view = m_table->scrollView();
        const QModelIndex index = view->indexAt(mouse->position().toPoint());
        if (index.isValid() && index.column() == m_lastActionColumn) {
            const QRect cell = view->visualRect(index);
            const QPoint at = mouse->position().toPoint();
            // The row can be taller than the buttons, so the pointer must also be within 12 pixels
            // of the cell's middle line. Above and below that band a click counts for the row.
            const bool inBand = std::abs(at.y() - cell.center().y()) <= kLastActionSize / 2;
            const int button = inBand ? lastActionAt(at.x() - cell.left()) : -1;
            // A copy, as pausing or deleting can change the model's rows while the lead is still
            // in use.
            const LinkedinLeadModel lead = m_model->rowAt(index.row());
            // Moves are left to the table as well. Leaving here also keeps the tooltip, which the
            // move handling further down would replace with an empty one for this column.
            if (event->type() == QEvent::MouseMove) {
                view->viewport()->setToolTip(button == 0 ? (lead.agentPaused ? u"Resume"_s : u"Pause"_s)
                                             : button == 1 ? u"Delete"_s
                                                           : QString());
                return false;
            }
            if (button == 0 && m_ctrl)
                [[maybe_unused]] auto toggling = m_ctrl->togglePauseLead(lead);
            else if (button == 1)
                [[maybe_unused]] auto deleting = deleteChosen({lead.id});
            return button >= 0;
        }
    }
    if (watched == m_table->scrollView()->viewport() && event->type() == QEvent::MouseButtonRelease
        && m_journeyColumn >= 0) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QTableView *view = m_table->scrollView();
        const QModelIndex index = view->indexAt(mouse->position().toPoint());
        if (index.isValid() && index.column() == m_journeyColumn) {
            const QRect cell = view->visualRect(index);
            // Here x alone decides the slot, without the vertical test that the round buttons
            // have.
            const int icon = journeyIconAt(mouse->position().toPoint().x() - cell.left());
            const LinkedinLeadModel lead = m_model->rowAt(index.row());
            // A copy of the opener for the slot, or an empty function where the slot has none,
            // which the test below skips.
            const auto open = icon == 1 ? openChat : icon == 3 ? openMonitor : icon == 4 ? openJourney : nullptr;
            if (open)
                open(this, lead);
            // The invite-state mark only tells; a click on it, or beside the
            // icons, is a click on the row.
            return icon >= 1;
        }
    }
    if (watched == m_table->scrollView()->viewport() && event->type() == QEvent::MouseMove && m_journeyColumn >= 0) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QTableView *view = m_table->scrollView();
        const QModelIndex index = view->indexAt(mouse->position().toPoint());
        QString tip;
        if (index.isValid() && index.column() == m_journeyColumn) {
            const int icon = journeyIconAt(mouse->position().toPoint().x() - view->visualRect(index).left());
            if (icon >= 0)
                tip = journeyIcons(m_model->rowAt(index.row())).at(icon).tooltip;
        }
        // The viewport has one tooltip for all its cells, so it is set at each move that gets
        // here, to nothing when the pointer is off the icons. Otherwise the last icon's text would
        // stay on over other columns.
        view->viewport()->setToolTip(tip);
    }
    return QWidget::eventFilter(watched, event);
}

// Describes the table's columns and, while doing so, notes where the journey and last action
// columns are for eventFilter. Keys are what onSort() receives and applySort() sorts by, so a
// changed key must be changed there too.
QList<DtColumn<LinkedinLeadModel>> LinkedinLeadsTab::columns()
{
    using Column = DtColumn<LinkedinLeadModel>;
    using Lead = LinkedinLeadModel;
    // Text made of spaces counts as missing and becomes a dash; other text is returned as it is,
    // untrimmed.
    const auto orDash = [](const std::optional<QString> &value) {
        return value && !value->trimmed().isEmpty() ? *value : u"—"_s;
    };
    const auto open = [](const Lead &lead) { openLinkedinContactProfile(lead); };
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = 47, .kind = DtCellKind::Check});

    Column name{.key = u"name"_s, .label = u"Name"_s, .width = kLeadsFrozenWidth - 47, .kind = DtCellKind::Custom};
    // Having a sortText is what makes a column sortable. Its empty result isn't used to order the
    // rows: that is done by key in pageRows().
    name.sortText = [](const Lead &) { return QString(); };
    name.paint = [](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        const QRectF avatar(cell.left(), cell.center().y() - 16, 32, 32);
        paintDtAvatar(painter, avatar, lead.fullNameText(), lead.rawUnipileData.profilePictureUrl.value_or(QString()));
        // The text starts 10 after the picture and ends 16 short of the cell's right edge, which
        // is where the 26 comes from.
        const QRect text(int(avatar.right()) + 10, cell.top(), cell.right() - int(avatar.right()) - 26, cell.height());
        paintDtCellText(painter, text, lead.fullName.value_or(u"—"_s), dt_style::dtColor(dt_style::kAccent), 600, Qt::AlignLeft, 13);
    };
    name.onClick = open;
    list.append(name);

    // Makes a plain text column whose click opens the contact's profile. The width passed in is
    // that of the text; the left gap is added here, so 160 becomes a column of 175.
    const auto textColumn = [&](const QString &key, const QString &label, int width,
                                std::function<QString(const Lead &)> text, bool sortable = true) {
        Column column{.key = key, .label = label, .width = width + kLeadsGap};
        column.text = std::move(text);
        if (sortable)
            column.sortText = [](const Lead &) { return QString(); };
        column.onClick = open;
        return column;
    };
    list.append(textColumn(u"title"_s, u"Job Title"_s, 160, [orDash](const Lead &l) { return orDash(l.title); }));

    Column company{.key = u"company"_s, .label = u"Company"_s, .width = 150 + kLeadsGap, .kind = DtCellKind::Custom};
    company.sortText = [](const Lead &) { return QString(); };
    company.paint = [orDash](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        const QRectF logo(cell.left() + kLeadsGap, cell.center().y() - 12, 24, 24);
        // Both the company record and its logo may be missing. Either way the address is empty and
        // the circle with the company glyph is painted.
        const QString url = lead.rawUnipileData.company ? lead.rawUnipileData.company->logoUrl.value_or(QString())
                                                        : QString();
        paintLeadsCircleImage(painter, logo, url, QColor(0xF1, 0xF5, 0xF9), u"company"_s, QColor(0x94, 0xA3, 0xB8));
        const QRect text(int(logo.right()) + 8, cell.top(), cell.right() - int(logo.right()) - 8, cell.height());
        paintDtCellText(painter, text, orDash(lead.company), dt_style::dtColor(kDtCellColor));
    };
    company.onClick = open;
    list.append(company);

    Column journey{.key = u"journey"_s, .label = u"Journey & Actions"_s, .width = 175 + kLeadsGap,
                   .kind = DtCellKind::Custom};
    journey.paint = [](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        paintJourneyCell(painter, cell, lead);
    };
    journey.onClick = open;
    // The size before the append is the index the column is about to get, counted with the two
    // frozen columns. Taking it here keeps the hit test right when columns are added or moved.
    m_journeyColumn = int(list.size());
    list.append(journey);

    Column next{.key = u"nextEvent"_s, .label = u"Next Event"_s, .width = 140 + kLeadsGap, .kind = DtCellKind::Custom};
    next.paint = [](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        // The time is read at painting, so the countdown shown is as fresh as the last repaint. No
        // follow-up time gives no value, and a single dash takes the place of both lines.
        const auto left = lt::countdown(lead.followUpAt, platform::Clock::currentDateTime());
        const QRect inner = cell.adjusted(kLeadsGap, 0, 0, 0);
        if (!left) {
            paintDtCellText(painter, inner, u"—"_s, QColor(0x94, 0xA3, 0xB8));
            return;
        }
        // The cell is split at half its height, with 8 left free at the top and bottom. In a cell
        // 60 high the countdown takes 8 to 30 and the caption 30 to 52.
        paintDtCellText(painter, inner.adjusted(0, 8, 0, -cell.height() / 2), *left, QColor(0x1B, 0x1B, 0x1B), 600);
        paintDtCellText(painter, inner.adjusted(0, cell.height() / 2, 0, -8),
                        lt::nextEventCaption(lt::resolveInviteState(lead)), dt_style::dtColor(dt_style::kMuted), 400, Qt::AlignLeft, 11);
    };
    next.onClick = open;
    list.append(next);

    Column contacted = textColumn(u"lastContacted"_s, u"Last Contacted"_s, 100, [](const Lead &l) {
        return lt::timeAgo(l.sdrLastActionAt, platform::Clock::currentDateTime());
    });
    // The colour hangs on the exact word timeAgo() returns for a lead without contact. If that
    // wording changes, this must change with it, or such leads turn green.
    contacted.color = [](const Lead &l) {
        return lt::timeAgo(l.sdrLastActionAt, platform::Clock::currentDateTime()) == u"Never"_s
                   ? QColor(0x67, 0x74, 0x89)
                   : QColor(0x16, 0xA3, 0x4A);
    };
    list.append(contacted);
    list.append(textColumn(u"location"_s, u"Location"_s, 110, [orDash](const Lead &l) { return orDash(l.location); }));

    Column agent{.key = u"agent"_s, .label = u"Agent"_s, .width = 140 + kLeadsGap, .kind = DtCellKind::Custom};
    agent.sortText = [](const Lead &) { return QString(); };
    agent.paint = [this](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        // m_main is tested because the table may paint after sign-out. An agent that isn't found,
        // or has no name, is shown by its number, for instance "Agent #7".
        const LinkedinAgent found = m_main ? m_main->getAgentById(lead.agent) : LinkedinAgent();
        const QString text = found && !found->agentName.isEmpty() ? found->agentName
                                                                  : u"Agent #"_s + QString::number(lead.agent);
        const QRectF avatar(cell.left() + kLeadsGap, cell.center().y() - 12, 24, 24);
        const QString url = found ? found->agentAvatarUrl : QString();
        paintLeadsCircleImage(painter, avatar, url, QColor(0xE0, 0xE7, 0xFF), u"avatar"_s, QColor(0x63, 0x66, 0xF1));
        paintDtCellText(painter, QRect(int(avatar.right()) + 8, cell.top(), cell.right() - int(avatar.right()) - 8,
                                       cell.height()),
                        text, dt_style::dtColor(kDtCellColor));
    };
    agent.onClick = open;
    list.append(agent);

    list.append(textColumn(u"addedOn"_s, u"Added On"_s, 100, [](const Lead &l) { return lt::formatDate(l.createdAt); }));

    Column hot{.key = u"hotScore"_s, .label = u"Hot Score"_s, .width = 80 + kLeadsGap, .kind = DtCellKind::Custom};
    hot.sortText = [](const Lead &) { return QString(); };
    hot.paint = [](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        // A missing score and a score of zero look the same, a dash without the flame.
        const qint64 score = lead.hotLeadScore.value_or(0);
        const QRect inner = cell.adjusted(kLeadsGap, 0, 0, 0);
        if (score == 0) {
            paintDtCellText(painter, inner, u"—"_s, QColor(0x94, 0xA3, 0xB8));
            return;
        }
        const QColor orange(0xE6, 0x51, 0x00);
        app_icon::paint(painter, QRectF(inner.left(), inner.center().y() - 7, 14, 14), u"fire_line"_s, orange);
        paintDtCellText(painter, inner.adjusted(18, 0, 0, 0), QString::number(score), orange, 600);
    };
    hot.onClick = open;
    list.append(hot);

    list.append(textColumn(u"source"_s, u"Source"_s, 110, [](const Lead &l) { return lt::sourceLabel(l.sourceType); }));

    Column status{.key = u"sdrStatus"_s, .label = u"SDR Status"_s, .width = 130 + kLeadsGap, .kind = DtCellKind::Custom};
    status.sortText = [](const Lead &) { return QString(); };
    status.paint = [](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        const QString code = lead.sdrStatus.value_or(QString());
        const QColor fg = linkedin_status::color(code);
        // A known status gets its own colour at 13% behind the text in full colour. A blank one
        // gets a solid light grey, so the alpha is applied just when there is a code.
        QColor bg = code.trimmed().isEmpty() ? QColor(0xF1, 0xF5, 0xF9) : fg;
        if (!code.trimmed().isEmpty())
            bg.setAlphaF(0.13f);
        paintPill(painter, cell, linkedin_status::label(code), fg, bg);
    };
    status.onClick = open;
    list.append(status);

    Column follow{.key = u"followUp"_s, .label = u"Follow Up At"_s, .width = 90 + kLeadsGap, .kind = DtCellKind::Custom};
    follow.sortText = [](const Lead &) { return QString(); };
    follow.paint = [](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        // The pill counts down like the next-event cell, "—" without a time.
        paintPill(painter, cell, lt::countdown(lead.followUpAt, platform::Clock::currentDateTime()).value_or(u"—"_s),
                  QColor(0x47, 0x55, 0x69), QColor(0xF1, 0xF5, 0xF9));
    };
    follow.onClick = open;
    list.append(follow);

    Column comment{.key = u"commentStatus"_s, .label = u"Comment Status"_s, .width = 130 + kLeadsGap,
                   .kind = DtCellKind::Custom};
    comment.paint = [](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        // The label's text chooses the colours: green for "Posted", amber for "Pending" and grey
        // for anything else. The two words must stay the same as those commentLabel() returns.
        const QString label = lt::commentLabel(lead);
        if (label == u"Posted"_s)
            paintPill(painter, cell, label, QColor(0x15, 0x80, 0x3D), QColor(0xDC, 0xFC, 0xE7));
        else if (label == u"Pending"_s)
            paintPill(painter, cell, label, QColor(0xB4, 0x53, 0x09), QColor(0xFE, 0xF3, 0xC7));
        else
            paintPill(painter, cell, label, QColor(0x58, 0x58, 0x58), QColor(0xF1, 0xF5, 0xF9));
    };
    comment.onClick = open;
    list.append(comment);

    // A play mark in green while the lead's agent is paused, else a pause
    // mark in amber; then the delete button. The taps are read in
    // eventFilter.
    Column actions{.key = u"actions"_s, .label = u"Last Action"_s, .width = 80 + kLeadsGap + 12,
                   .kind = DtCellKind::Custom};
    actions.paint = [](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        paintLastActions(painter, cell, lead);
    };
    actions.onClick = open;
    // Noted before the append, as for the journey column. A click on a button is caught in
    // eventFilter, while one elsewhere in the cell opens the profile through onClick.
    m_lastActionColumn = int(list.size());
    list.append(actions);
    return list;
}
