/*
 * Draws the activity page of the workspace and the two sheets that open from it. The tab reads its
 * data from one controller obtained through the locator: the search field and the view switch
 * write to that controller, and its observables lead back to rebuildList and rebuildChips, which
 * draw from its filtered lists and its summary. Tapping a run card opens a sheet with its own copy
 * of the run, which requests the log lines event by event and redraws once the answers are in. The
 * filter sheet holds the chosen level until Apply writes it to the controller, and the tab's
 * watches then bring the list up to date.
 */
#include "app/pelmora/ui/pelmora_activity_tab.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include "app/lists/controls/tab_switcher.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/table/dt_load_error.h"
#include "app/pelmora/controllers/pelmora_v2_activity_controller.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/forms/page_frame.h"

#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Shared by the run card and the run sheet, which differ in the gap: one space gives "Sent 3", the
// sheet puts two spaces before the number. The background is the event's own colour at alpha 31 of
// 255, about 12 percent. A key outside the event table still gets a pill, in grey and labelled
// with the key itself.
QLabel *pelmoraActivityEventPill(const QString &key, qint64 count, const QString &gap, QWidget *parent)
{
    const PelmoraEventMeta meta = pelmora_activity::metaFor(key);
    QColor tint = meta.color;
    tint.setAlpha(31);
    return pelmora_ui::pill(meta.label + gap + QString::number(count), meta.color, tint, parent);
}

QWidget *pelmoraActivityBolt(QWidget *parent)
{
    return app_icon::tile(u"thunder"_s, 18, QColor(0x8B, 0x5C, 0xF6), QColor(0xED, 0xE9, 0xFE), 34, 8, parent);
}

// A row that wraps onto more lines as the card's width needs; nothing when
// there is nothing to show.
void pelmoraActivityWrap(QVBoxLayout *into, const QList<QWidget *> &items, QWidget *owner, const QString &name)
{
    // An empty box would still count as an item of the column, and the column's spacing would
    // leave a gap for it.
    if (items.isEmpty())
        return;
    auto *box = new QWidget(owner);
    box->setObjectName(name);
    auto *flow = new FlowLayout(box, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QWidget *item : items)
        flow->addWidget(item);
    into->addWidget(box);
}

// Leaves the sweep's start and end markers out of the run card's pills and out of the log
// requests. A run whose byEvent holds only these two shows no pill row, and its sheet asks for no
// logs. The totals chips do not use this test and list both.
bool pelmoraActivityShownEvent(const QString &key) { return key != u"sweep_start" && key != u"sweep_done"; }

QWidget *pelmoraActivityRunCard(const ActivityRun &run, std::function<void()> onTap, QWidget *parent)
{
    auto *card = new PelmoraTapCard(u"pelmoraRunCard"_s, std::move(onTap), parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->addWidget(pelmoraActivityBolt(card));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(pelmora_ui::label(u"Pipeline run"_s, u"font-weight:700;color:#1F2937;"_s, card));
    auto *range = pelmora_ui::label(pelmora_activity::formatRange(run.firstTime, run.lastTime),
                                    u"color:#64748B;font-size:12px;"_s, card);
    range->setObjectName(u"pelmoraRunRange"_s);
    titles->addWidget(range);
    head->addLayout(titles, 1);
    column->addLayout(head);
    QList<QWidget *> pills;
    // The pills follow the order of byEvent, not that of the event table.
    for (const auto &[key, count] : run.byEvent)
        if (pelmoraActivityShownEvent(key))
            pills.append(pelmoraActivityEventPill(key, count, u" "_s, card));
    pelmoraActivityWrap(column, pills, card, u"pelmoraRunPills"_s);
    auto *foot = new QHBoxLayout;
    // This is the run's own figure and not a sum of the pills above, which leave some events out,
    // so the two need not agree.
    foot->addWidget(pelmora_ui::label(u"%1 total"_s.arg(run.total), u"color:#64748B;font-size:12px;"_s, card));
    foot->addStretch(1);
    if (run.errors > 0)
        foot->addWidget(pelmora_ui::pill(pelmora_activity::errorCount(run.errors), QColor(u"#EF4444"_s),
                                         QColor(u"#FFEBEE"_s), card));
    column->addLayout(foot);
    return card;
}

// The card gets an empty callback, so unlike a run card it opens nothing when tapped.
QWidget *pelmoraActivityTimelineCard(const ActivityTimelineEntry &entry, QWidget *parent)
{
    auto *card = new PelmoraTapCard(u"pelmoraTimelineCard"_s, {}, parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    auto *head = new QHBoxLayout;
    // The kind decides label and colour together: "send" is green, and another kind is blue with
    // its first letter raised, so "draft" reads "Draft".
    const bool send = entry.kind == u"send";
    const QColor color = send ? QColor(u"#10B981"_s) : QColor(u"#3B82F6"_s);
    QColor tint = color;
    tint.setAlpha(31);
    head->addWidget(pelmora_ui::pill(send ? u"Send"_s : pelmora_activity::capitalize(entry.kind), color, tint, card));
    head->addStretch(1);
    head->addWidget(pelmora_ui::label(pelmora_activity::formatTime(entry.time), u"color:#64748B;font-size:12px;"_s, card));
    column->addLayout(head);
    column->addWidget(pelmora_ui::label(entry.note, u"font-weight:700;color:#1F2937;"_s, card));
    column->addWidget(pelmora_ui::label(pelmora_activity::formatDate(entry.time), u"color:#64748B;font-size:12px;"_s, card));
    QList<QWidget *> stats;
    const QString grey = u"color:#64748B;font-size:12px;"_s;
    struct Count {
        int count;
        QString text;
        QString icon;
    };
    // The order here is the order on the card, and counts of zero are skipped. With 4 companies, 0
    // contacts and 2 sent, the card reads "4 companies" and "2 sent".
    const Count counts[] = {{entry.companies, u"%1 companies"_s, u"building"_s},
                            {entry.contacts, u"%1 contacts"_s, u"group"_s},
                            {entry.drafted, u"%1 drafted"_s, u"drafts"_s},
                            {entry.scheduled, u"%1 scheduled"_s, u"clock"_s},
                            {entry.sent, u"%1 sent"_s, u"send_icon"_s}};
    for (const Count &c : counts)
        if (c.count > 0) {
            auto *item = pelmora_ui::label(c.text.arg(c.count), grey, card);
            item->setObjectName(u"pelmoraStatItem"_s);
            stats.append(icon_text::row(c.icon, 14, QColor(0x64, 0x74, 0x8B), item, 4, card));
        }
    // Errors stand outside the table because they are drawn in red and need a singular form, while
    // the loop above uses grey and a fixed text.
    if (entry.errors > 0) {
        auto *item = pelmora_ui::label(pelmora_activity::errorCount(entry.errors),
                                       u"color:#EF4444;font-size:12px;"_s, card);
        item->setObjectName(u"pelmoraStatItem"_s);
        stats.append(icon_text::row(u"alert_circle"_s, 14, QColor(0xEF, 0x44, 0x44), item, 4, card));
    }
    pelmoraActivityWrap(column, stats, card, u"pelmoraTimelineStats"_s);
    return card;
}

} // namespace

// ---- Formats -------------------------------------------------------------------------

const QList<std::pair<QString, PelmoraEventMeta>> &pelmora_activity::eventTable()
{
    // Built once, on the first call, so the returned reference stays good for callers to keep. The
    // list order is also the order of the totals chips, and the keys must match the event keys in
    // runs and summaries letter for letter.
    static const QList<std::pair<QString, PelmoraEventMeta>> table{
        {u"schedule"_s, {u"Scheduled"_s, QColor(u"#3B82F6"_s)}},   {u"draft"_s, {u"Drafted"_s, QColor(u"#F59E0B"_s)}},
        {u"send"_s, {u"Sent"_s, QColor(u"#10B981"_s)}},            {u"sweep_start"_s, {u"Started"_s, QColor(u"#8B5CF6"_s)}},
        {u"discover"_s, {u"Discovered"_s, QColor(u"#6366F1"_s)}},  {u"sweep_done"_s, {u"Finished"_s, QColor(u"#0D9488"_s)}},
        {u"people_found"_s, {u"People found"_s, QColor(u"#0891B2"_s)}},
        {u"enrich"_s, {u"Enriched"_s, QColor(u"#F97316"_s)}},
    };
    return table;
}

// Searches the table from the start and returns a copy. The comparison is case-sensitive: "send"
// gives "Sent" in green, while "Send" is not found and comes back as "Send" in grey.
PelmoraEventMeta pelmora_activity::metaFor(const QString &key)
{
    for (const auto &[name, meta] : eventTable())
        if (name == key)
            return meta;
    return {key, QColor(u"#677489"_s)};
}

QColor pelmora_activity::levelColor(const QString &level)
{
    // Lowercasing first makes "ERROR" and "error" both red. The blue at the end serves "info" and
    // also an empty or unknown level.
    const QString lower = level.toLower();
    if (lower == u"success")
        return QColor(u"#10B981"_s);
    if (lower == u"warning")
        return QColor(u"#F59E0B"_s);
    if (lower == u"error")
        return QColor(u"#EF4444"_s);
    return QColor(u"#3B82F6"_s);
}

QString pelmora_activity::formatDate(const QDateTime &time)
{
    // The day is taken after the change to local time, so it can differ from the stored one: 23:30
    // UTC on 5 March shows as 6 March where the clock is one hour ahead.
    const QDate day = time.toLocalTime().date();
    return u"%1 %2 %3"_s.arg(QString::number(day.day()), pelmoraMonthAbbreviation(day.month()),
                             QString::number(day.year()));
}

QString pelmora_activity::formatTime(const QDateTime &time) { return time.toLocalTime().toString(u"HH:mm"_s); }

QString pelmora_activity::formatRange(const QDateTime &first, const QDateTime &last)
{
    return formatDate(first) + u" \u00B7 "_s + formatTime(first) + u" \u2013 "_s + formatTime(last);
}

// Only exactly 1 takes the singular. The calls in this file are made for counts above zero, so "0
// errors" does not appear on a card.
QString pelmora_activity::errorCount(int n) { return n == 1 ? u"1 error"_s : u"%1 errors"_s.arg(n); }

// Raises the first character and leaves the rest as it is, so "peopleFound" becomes "PeopleFound".
// Empty text is returned unchanged.
QString pelmora_activity::capitalize(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// ---- Run sheet ----------------------------------------------------------------------

PelmoraRunDetailSheet::PelmoraRunDetailSheet(ActivityRun run, QWidget *parent) : QWidget(parent), m_run(std::move(run))
{
    setObjectName(u"pelmoraRunDetailSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->addWidget(pelmoraActivityBolt(this));
    auto *titles = new QVBoxLayout;
    titles->addWidget(pelmora_ui::label(u"Pipeline run"_s, u"font-weight:700;color:#1F2937;"_s, this));
    auto *id = pelmora_ui::label(m_run.runId, u"color:#64748B;font-size:12px;"_s, this);
    id->setObjectName(u"pelmoraRunId"_s);
    titles->addWidget(id);
    head->addLayout(titles, 1);
    column->addLayout(head);
    column->addWidget(pelmora_ui::label(pelmora_activity::formatRange(m_run.firstTime, m_run.lastTime),
                                        u"color:#64748B;font-size:12px;"_s, this));
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color:#E5E7EB;"_s);
    column->addWidget(divider);
    // The scrolled widget that holds the log rows. The layout is made on it directly, because
    // rebuild finds the parent for new rows through m_body->parentWidget().
    auto *inner = new QWidget;
    m_body = new QVBoxLayout(inner);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(10);
    column->addWidget(verticalScroll(inner, this), 1);
    // Both calls need m_body, so they come last. rebuild runs first, while m_loading is still
    // true, and puts up the spinner. If the run has no event to show, fetchLogs has nothing to
    // await and finishes within this constructor, replacing the spinner at once.
    rebuild();
    [[maybe_unused]] auto loading = fetchLogs();
}

QCoro::Task<void> PelmoraRunDetailSheet::fetchLogs()
{
    // The sheet can be closed and deleted while requests are out. This pointer lives in the
    // coroutine's own frame, so it can still be asked about the sheet afterwards.
    const QPointer<PelmoraRunDetailSheet> self(this);
    QStringList keys;
    for (const auto &entry : m_run.byEvent)
        if (pelmoraActivityShownEvent(entry.first))
            keys.append(entry.first);
    // Every event's request starts at once; then all are awaited.
    std::vector<QCoro::Task<QList<ActivityLogEntry>>> requests;
    // One string serves the whole set of requests. As soon as one of them leaves text in it, the
    // sheet shows the error panel, even if lines for other events did arrive.
    const auto failure = std::make_shared<QString>();
    for (const QString &key : std::as_const(keys))
        requests.push_back(m_service.getRunLogs(m_run.runId, key, failure));
    // Request i was made from key i, so awaiting by index pairs each list with its event and keeps
    // the order of byEvent, whichever answer comes back first.
    QList<std::pair<QString, QList<ActivityLogEntry>>> results;
    for (size_t i = 0; i < requests.size(); ++i)
        results.append({keys[qsizetype(i)], co_await std::move(requests[i])});
    // No member may be touched between the last await and this check.
    if (!self)
        co_return;
    // The three fields must be set before rebuild, which reads them to choose what to draw. A
    // fresh failure string is made for each fetch, so a retry that succeeds also clears the
    // earlier error here.
    m_logsByEvent = std::move(results);
    m_loadError = *failure;
    m_loading = false;
    rebuild();
}

void PelmoraRunDetailSheet::rebuild()
{
    // A load's spinner holds the place until the run's rows are back.
    const ColumnRefill refill(m_body, m_loading ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    QWidget *inner = m_body->parentWidget();
    // Loading is tested before the error on purpose. During a retry m_loadError still holds the
    // old text until the new answers are in, and testing it first would keep the error panel up
    // instead of the spinner.
    if (m_loading) {
        auto *spinner = new LoadingSpinner(inner);
        spinner->setDiameter(24);
        m_body->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (!m_loadError.isEmpty()) {
        const QPointer<PelmoraRunDetailSheet> self(this);
        auto *error = new DtLoadErrorPanel(u"this run's log"_s, [self] {
            if (!self)
                return;
            // Has to be set before rebuild, so that the spinner takes the panel's place while the
            // new requests run. fetchLogs sets it back to false.
            self->m_loading = true;
            self->rebuild();
            [[maybe_unused]] auto loading = self->fetchLogs();
        }, inner);
        error->setObjectName(u"pelmoraRunLogsError"_s);
        error->setReason(m_loadError);
        m_body->addWidget(error);
        return;
    }
    // The groups come in the order the keys were requested. An event that returned no lines gets
    // no group, and if none has lines the body holds only the stretch below.
    for (const auto &[key, lines] : m_logsByEvent) {
        if (lines.isEmpty())
            continue;
        auto *group = new QWidget(inner);
        group->setObjectName(u"pelmoraEventGroup"_s);
        auto *rows = new QVBoxLayout(group);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(4);
        auto *pillRow = new QHBoxLayout;
        // Counts the lines actually fetched, not the figure in byEvent, so this pill can show
        // another number than the one on the run card.
        pillRow->addWidget(pelmoraActivityEventPill(key, lines.size(), u"  "_s, group));
        pillRow->addStretch(1);
        rows->addLayout(pillRow);
        for (const ActivityLogEntry &line : lines) {
            auto *row = new QHBoxLayout;
            // Aligned to the top so that the dot stays beside the first line when a long message
            // wraps.
            row->addWidget(app_icon::view(u"dot"_s, 10, pelmora_activity::levelColor(line.level), group), 0, Qt::AlignTop);
            auto *message = pelmora_ui::label(line.message, u"color:#1F2937;font-size:13px;"_s, group);
            message->setWordWrap(true);
            row->addWidget(message, 1);
            // The name can be unset or empty, and either way the row goes without it. The unset
            // case has to be tested first, because the second test dereferences it.
            if (line.contactName && !line.contactName->isEmpty())
                row->addWidget(pelmora_ui::label(*line.contactName, u"color:#94A3B8;font-size:12px;"_s, group));
            rows->addLayout(row);
        }
        m_body->addWidget(group);
    }
    // Takes up the spare height, so that a few short groups stay at the top instead of spreading
    // over the sheet.
    m_body->addStretch(1);
}

// ---- Filter sheet -------------------------------------------------------------------

PelmoraActivityFilterSheet::PelmoraActivityFilterSheet(PelmoraV2ActivityController *controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller), m_level(controller->levelFilter())
{
    // m_level was copied from the controller, so the sheet opens with the level now in force
    // marked. The controller is held by plain pointer and has to outlive the sheet, since both
    // rebuild and apply use it.
    setObjectName(u"pelmoraActivityFilterSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(10);
    column->addWidget(pelmora_ui::label(u"Filters"_s, u"font-size:17px;font-weight:700;color:#1F2937;"_s, this));
    column->addWidget(pelmora_ui::label(u"Log level"_s, u"font-size:13px;font-weight:600;color:#475569;"_s, this));
    // The level chips wrap onto more lines as the width needs.
    auto *chips = new QWidget(this);
    chips->setObjectName(u"pelmoraActivityLevelChips"_s);
    m_chips = new FlowLayout(chips, 8, 8);
    m_chips->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chips);
    column->addStretch(1);
    auto *applyButton = new QPushButton(u"Apply"_s, this);
    applyButton->setObjectName(u"pelmoraActivityApply"_s);
    applyButton->setStyleSheet(u"QPushButton{background:#2196F3;color:#FFFFFF;border:none;border-radius:10px;padding:12px;"
                               "font-weight:600;}"_s);
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
    column->addWidget(applyButton);
    rebuild();
}

void PelmoraActivityFilterSheet::choose(const QString &level)
{
    // The value is not checked against the known levels: one outside the list leaves no chip
    // marked, yet apply would still write it.
    m_level = level;
    rebuild();
}

void PelmoraActivityFilterSheet::apply()
{
    m_ctrl->levelFilter.set(m_level);
    pelmora_ui::closeSheet(this);
}

void PelmoraActivityFilterSheet::rebuild()
{
    // Must be taken while the old chips are still in the box, so before the clearing. The new
    // chips receive it together with their level value as key.
    const PelmoraChipLooks before(m_chips->parentWidget());
    // A chip's own tap leads here through choose, so the old chips must not be destroyed on the
    // spot while that callback is still running.
    clearLayoutLater(m_chips);
    const std::optional<ActivitySummary> &summary = m_ctrl->summary();
    const QList<std::pair<QString, QString>> levels{{u"all"_s, u"All"_s},         {u"info"_s, u"Info"_s},
                                                    {u"success"_s, u"Success"_s}, {u"warning"_s, u"Warning"_s},
                                                    {u"error"_s, u"Error"_s}};
    for (const auto &[value, label] : levels) {
        // The numbers come from the summary, not from the list as filtered now. With a total of 12
        // and 2 errors the chips read "All 12" and "Error 2"; before a summary has arrived each of
        // them reads 0.
        const qint64 count = !summary ? 0 : value == u"all" ? summary->total : pelmoraCountOf(summary->byLevel, value);
        // The list of levels is local and gone by the time a chip is tapped, so the callback needs
        // a copy of its own.
        const QString chosen = value;
        m_chips->addWidget(new PelmoraFilterChip(u"%1 %2"_s.arg(label, QString::number(count)), m_level == value,
                                                 [this, chosen] { choose(chosen); }, m_chips->parentWidget(), &before, value));
    }
}

// ---- Tab -----------------------------------------------------------------------------

PelmoraV2ActivityTab::PelmoraV2ActivityTab(QWidget *parent)
    : QWidget(parent)
    , m_ctrl(&platform::Locator::instance().findOrPut<PelmoraV2ActivityController>(
          [] { return std::make_unique<PelmoraV2ActivityController>(); }))
{
    // m_ctrl points to the controller kept in the locator. The tab does not own it and must not
    // delete it.
    setObjectName(u"pelmoraActivityTab"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(10);
    TabSwitcher::Params view;
    view.labels = {u"By run"_s, u"Timeline"_s};
    // The switch works on viewMode through its labels, so these texts are also the stored values.
    // rebuildList compares viewMode with "By run", and a change to that label has to be made there
    // too.
    view.label = &m_ctrl->viewMode;
    view.stretch = true;
    // The view switch stands on a white strip of its own.
    auto *viewStrip = new QWidget(this);
    viewStrip->setObjectName(u"pelmoraActivityViewStrip"_s);
    viewStrip->setAttribute(Qt::WA_StyledBackground);
    // The selector names the strip itself, so the white background is not handed on to the switch
    // inside it.
    viewStrip->setStyleSheet(u"QWidget#pelmoraActivityViewStrip{background:#FFFFFF;}"_s);
    auto *stripRow = new QVBoxLayout(viewStrip);
    stripRow->setContentsMargins(8, 8, 8, 8);
    stripRow->addWidget(new TabSwitcher(view, viewStrip));
    column->addWidget(viewStrip);
    const QPointer<PelmoraV2ActivityTab> self(this);
    column->addWidget(new InlineSearchBar(
        m_ctrl->searchController, [this](const QString &text) { m_ctrl->onSearchChanged(text); }, u"Search\u2026"_s,
        [self] {
            if (self)
                [[maybe_unused]] auto sheet = pelmora_ui::showSheet(new PelmoraActivityFilterSheet(self->m_ctrl), self, 0.45);
        },
        true, u"assets/svg/filter.svg"_s, 8, this));

    const pelmora_ui::ChipStrip strip = pelmora_ui::chipStrip(u"pelmoraActivityChips"_s, 40, 6, this);
    m_chipStrip = strip.inner;
    m_chipRow = strip.row;
    column->addWidget(strip.scroll);
    // Only the inner widget is kept as a member, so the outer scroll widget is remembered on it as
    // a property. rebuildChips reads it back under the same name to show or hide the whole strip.
    m_chipStrip->setProperty("pelmoraScroll", QVariant::fromValue<QObject *>(strip.scroll));

    const QPointer<PelmoraV2ActivityController> ctrl(m_ctrl);
    m_list = new PelmoraListArea(
        u"pelmoraActivity"_s, {.guard = ctrl.data(), .refresh = [ctrl] { return ctrl->fetchAll(); }}, false, this);
    column->addWidget(m_list, 1);

    // The queue leads changes in seven observables to one callback. A further controller value
    // that rebuildList comes to read must be added to this watch, or the list will not follow it.
    // The summary is watched apart because on this page only the chips depend on it.
    auto *queue = new PelmoraRebuildQueue(this, m_ctrl, [this] { rebuildList(); });
    queue->watch(m_ctrl->viewMode, m_ctrl->levelFilter, m_ctrl->searchQuery, m_ctrl->isLoading, m_ctrl->runs,
                 m_ctrl->timeline, m_ctrl->loadError);
    m_ctrl->summary.watch(this, [this] { rebuildChips(); });
    // The first drawing, from whatever the controller already holds. It needs m_chipRow and
    // m_list, so it comes after both have been made.
    rebuildChips();
    rebuildList();
}

void PelmoraV2ActivityTab::openRun(const ActivityRun &run)
{
    // A new sheet is made for each opening and takes the run by value, so later changes to the
    // controller's list do not alter an open sheet.
    [[maybe_unused]] auto shown = pelmora_ui::showDraggableSheet(new PelmoraRunDetailSheet(run), this, {0.65, 0.4, 0.95});
}

void PelmoraV2ActivityTab::rebuildChips()
{
    // Cleared before the test for a summary, so that old totals do not stay behind when the
    // summary goes away.
    clearLayoutLater(m_chipRow);
    const std::optional<ActivitySummary> &summary = m_ctrl->summary();
    // Without a summary the strip is hidden, not just left empty, so it takes no height in the
    // column. The cast gives null if the property is not set, and visibility is then left alone.
    if (auto *scroll = qobject_cast<QWidget *>(m_chipStrip->property("pelmoraScroll").value<QObject *>()))
        scroll->setVisible(summary.has_value());
    if (!summary)
        return;
    // Goes through the event table and not through the summary, so the chips keep a fixed set and
    // order, and an event known only to the summary gets none.
    for (const auto &[key, meta] : pelmora_activity::eventTable()) {
        QColor tint = meta.color;
        tint.setAlpha(26);
        // The places are filled by number, not by position in the text: %1 is the colour although
        // it stands after %2, the label, and %3 is the count. The label is escaped because the
        // text is shown as rich text.
        auto *text = pelmora_ui::label(
            u"<span style='color:#64748B'>%2</span> <b style='color:%1'>%3</b>"_s
                .arg(meta.color.name(), meta.label.toHtmlEscaped(),
                     QString::number(pelmoraCountOf(summary->byEvent, key))),
            u"background:transparent;font-size:12px;"_s, m_chipStrip);
        text->setTextFormat(Qt::RichText);
        text->setObjectName(u"pelmoraStatChipText"_s);
        QWidget *chip = icon_text::row(u"dot"_s, 8, meta.color, text, 5, m_chipStrip);
        chip->setObjectName(u"pelmoraStatChip"_s);
        chip->setStyleSheet(u"#pelmoraStatChip{background:%1;border-radius:12px;}"_s.arg(pelmora_ui::tint(tint, tint.alpha())));
        chip->layout()->setContentsMargins(10, 3, 10, 3);
        keepPillRound(chip, 12);
        m_chipRow->addWidget(chip);
    }
    m_chipRow->addStretch(1);
}

void PelmoraV2ActivityTab::rebuildList()
{
    QVBoxLayout *rows = m_list->rows();
    QWidget *inner = m_list->rowsParent();
    // Made on the first call and kept, as the row sets hold the cards between rebuilds. Both are
    // made together, so testing m_runs is enough for m_entries as well. The run id and the entry
    // id are the keys and have to tell rows apart.
    if (!m_runs) {
        m_runs.emplace(rows, [](const ActivityRun &run) { return run.runId; },
                       [this, inner](const ActivityRun &run) -> QWidget * {
                           const QPointer<PelmoraV2ActivityTab> self(this);
                           // The run is copied into the callback, because the reference is only
                           // lent for building the card. The tap then opens the run as it was when
                           // the card was made.
                           return pelmoraActivityRunCard(run, [self, run] {
                               if (self)
                                   self->openRun(run);
                           }, inner);
                       });
        m_entries.emplace(rows, [](const ActivityTimelineEntry &entry) { return entry.id; },
                          [inner](const ActivityTimelineEntry &entry) -> QWidget * {
                              return pelmoraActivityTimelineCard(entry, inner);
                          });
    }
    const bool byRun = m_ctrl->viewMode() == u"By run";
    // The error waits until loading has ended, so a reload does not keep showing the old failure.
    // This return comes before the updates below, so both row sets keep what they had.
    if (!m_ctrl->isLoading() && !m_ctrl->loadError().isEmpty()) {
        const QPointer<PelmoraV2ActivityController> ctrl(m_ctrl);
        m_list->showError(u"activity"_s, m_ctrl->loadError(), [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto reload = ctrl->fetchAll();
        });
        return;
    }
    if (byRun) {
        const QList<ActivityRun> runs = m_ctrl->filteredRuns();
        rows->setSpacing(8);
        // Both row sets write into the same layout, so the one not in view is emptied first;
        // otherwise run cards and timeline cards would stand together. The spacing is set on each
        // pass for the same reason, 8 for runs and 4 for the timeline.
        m_entries->update({});
        m_runs->update(runs);
        if (runs.isEmpty()) {
            // The spinner is for an empty list only: during a reload, rows already there stay in
            // view. The empty text also appears when the search or the level filter matches
            // nothing.
            m_ctrl->isLoading() ? m_list->showSpinner() : m_list->showEmpty(u"No runs found"_s);
            return;
        }
    } else {
        const QList<ActivityTimelineEntry> entries = m_ctrl->filteredTimeline();
        rows->setSpacing(4);
        m_runs->update({});
        m_entries->update(entries);
        if (entries.isEmpty()) {
            m_ctrl->isLoading() ? m_list->showSpinner() : m_list->showEmpty(u"No activity found"_s);
            return;
        }
    }
    // Reached only when the chosen view has at least one row, as the error and empty cases have
    // returned by now.
    m_list->showRows(false);
}
