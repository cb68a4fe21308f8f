// The bodies of the desktop analysis page's Dashboard and Lead tabs, and
// the coming-soon panel.

#include "app/workflows/analysis/desktop/workflow_analysis_tabs_parts.h"

#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QStackedWidget>

#include <optional>

using namespace Qt::StringLiterals;
using namespace workflow_texts;
using namespace workflow_tabs;

namespace {

// ---- Dashboard --------------------------------------------------------------

QWidget *workflowTabsStatCard(const QString &label, const QString &value, const QString &sub, const QColor &accent, int width)
{
    QFrame *card = wf_ui::card();
    // The name does two jobs. The style rule below selects on it, which keeps the accent edge off
    // the labels inside (a QLabel is a QFrame too), and StatRow finds the cards it resizes by it.
    // A new name has to go into all three places.
    card->setObjectName(u"workflowStatCard"_s);
    // The accent is the card's own left edge, 3 px wide, so it follows the
    // card's rounded corners (a 3 px box of its own could not be rounded).
    card->setStyleSheet(card->styleSheet()
                        + u"QFrame#workflowStatCard { border-left: 3px solid %1; }"_s.arg(wf_ui::hex(accent)));
    // Only a starting width; StatRow sets another when the row is resized.
    card->setFixedWidth(width);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(10, 0, 12, 0);
    row->setSpacing(10);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(2);
    QLabel *labelText = wf_ui::label(label, 11, 600, QColor(0xFF585858));
    labelText->setObjectName(u"statLabel"_s);
    QFont spaced = labelText->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    labelText->setFont(spaced);
    column->addWidget(labelText);
    QLabel *valueLabel = wf_ui::elided(value, 22, 700, kTabsDark);
    valueLabel->setObjectName(u"statValue"_s);
    column->addWidget(valueLabel);
    QLabel *subLabel = wf_ui::label(sub, 11, 400, kTabsGrey);
    subLabel->setObjectName(u"statSub"_s);
    column->addWidget(subLabel);
    row->addLayout(column, 1);
    return card;
}

QWidget *workflowTabsTrend(const WorkflowAnalyticsModel &record)
{
    QFrame *panel = wf_ui::card();
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(wf_ui::label(u"RUN TREND \u2014 LAST 30 DAYS"_s, 12, 700, QColor(0xFF2A2A2A)));
    // Without daily runs the panel ends here, with no legend. The text takes the same 220 px as
    // the chart would, so the panels below do not jump far once there are runs.
    if (record.dailyRuns.isEmpty()) {
        QWidget *empty = wf_ui::centredText(u"No trend data yet"_s);
        empty->setFixedHeight(220);
        layout->addWidget(empty);
        return panel;
    }
    // The first field of each series is the key its values are looked up by, so the three keys
    // must be the same in the days built below. The key "count" carries the completed runs, not
    // the total.
    const QList<wf_ui::TrendSeries> series{{u"count"_s, u"Completed"_s, QColor(0xFF16A34A)},
                                           {u"failed"_s, u"Failed"_s, QColor(0xFFEF4444)},
                                           {u"skipped"_s, u"Skipped"_s, QColor(0xFF9CA3AF)}};
    auto *legend = workflowTabsRow(14);
    // Each entry is its dot close beside its label; the entries stand 14 apart.
    for (const wf_ui::TrendSeries &s : series) {
        auto *entry = new QHBoxLayout;
        entry->setSpacing(6);
        entry->addWidget(wf_ui::dot(s.color, 8));
        entry->addWidget(wf_ui::label(s.label, 11, 500, QColor(0xFF585858)));
        legend->addLayout(entry);
    }
    legend->addStretch();
    layout->addLayout(legend);
    QList<wf_ui::TrendDay> days;
    for (const DailyRun &run : record.dailyRuns)
        days.append({run.date, {{u"count"_s, run.completed}, {u"failed"_s, run.failed}, {u"skipped"_s, run.skipped}}});
    auto *chart = new wf_ui::TrendChartView(wf_ui::sortedTrend(days), series, QColor(0xCB, 0xD5, 0xE1, 0x33));
    chart->setObjectName(u"workflowTrendChart"_s);
    chart->setFixedHeight(220);
    layout->addWidget(chart);
    return panel;
}

QWidget *workflowTabsHeat(const WorkflowAnalyticsModel &record)
{
    QFrame *panel = wf_ui::card();
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);
    auto *title = workflowTabsRow();
    title->addWidget(wf_ui::label(u"ACTIVITY BY HOUR"_s, 12, 700, QColor(0xFF2A2A2A)));
    title->addStretch();
    // Without a peak hour the title stands alone.
    if (const std::optional<HourlyHeat> peak = peakHour(record.hourlyHeatmap)) {
        QLabel *peakLabel = wf_ui::label(u"peak  "_s + twoDigits(peak->hour) + u":00  \u00B7  "_s + QString::number(peak->count)
                                             + u" runs"_s,
                                         11, 400, kTabsGrey);
        peakLabel->setObjectName(u"workflowPeakLabel"_s);
        title->addWidget(peakLabel);
    }
    layout->addLayout(title);
    // The loop below reads counts[0] to counts[23], and the maximum is read straight through an
    // iterator, so the list must hold 24 entries even when the record has no heat data.
    const QList<int> counts = countsPerHour(record.hourlyHeatmap);
    const int maximum = *std::max_element(counts.begin(), counts.end());
    auto *cellsBox = new QWidget;
    auto *cells = workflowTabsRow(6);
    cellsBox->setLayout(cells);
    // 24 squares of 30 px with 23 gaps of 6 px come to 858 px, more than a narrow window leaves,
    // which is why the row stands in a scroll area of its own.
    for (int hour = 0; hour < 24; ++hour) {
        auto *cell = new QVBoxLayout;
        cell->setSpacing(4);
        auto *square = new QLabel;
        square->setObjectName(u"heatCell"_s);
        square->setFixedSize(30, 30);
        // The shade is worked out against this workflow's busiest hour, not on a fixed scale: 10
        // runs are the darkest end where the maximum is 10, and a tenth of it where the maximum is
        // 100. With no runs the maximum passed is 0.
        square->setStyleSheet(u"background: %1; border-radius: 4px;"_s.arg(wf_ui::hex(desktopHeatColor(counts[hour], maximum))));
        square->setToolTip(twoDigits(hour) + u":00 \u2014 "_s + QString::number(counts[hour]) + u" runs"_s);
        cell->addWidget(square);
        QLabel *hourLabel = wf_ui::label(twoDigits(hour), 10, 600, kTabsGrey);
        hourLabel->setAlignment(Qt::AlignCenter);
        cell->addWidget(hourLabel);
        cells->addLayout(cell);
    }
    cells->addStretch();
    layout->addWidget(workflowTabsScroll(cellsBox, Qt::ScrollBarAsNeeded));
    auto *legend = workflowTabsRow(4);
    legend->addWidget(wf_ui::label(u"less"_s, 10, 400, kTabsGrey));
    for (int step = 0; step < 5; ++step) {
        auto *swatch = new QLabel;
        swatch->setFixedSize(14, 14);
        swatch->setStyleSheet(u"background: %1; border-radius: 3px;"_s.arg(wf_ui::hex(heatPalette(step))));
        legend->addWidget(swatch);
    }
    legend->addWidget(wf_ui::label(u"more"_s, 10, 400, kTabsGrey));
    legend->addStretch();
    layout->addLayout(legend);
    return panel;
}

QWidget *workflowTabsFailing(const WorkflowAnalyticsModel &record)
{
    QFrame *panel = wf_ui::card();
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(workflowTabsSection(u"FAILING NODES"_s, record.topFailedNodes.size()));
    // The text stands in for the rows; the loop below then has nothing to add.
    if (record.topFailedNodes.isEmpty())
        layout->addWidget(wf_ui::label(u"No failing nodes \u2014 looking good!"_s, 12, 400, kTabsGrey));
    for (const FailedNode &node : record.topFailedNodes) {
        auto *row = new QFrame;
        row->setObjectName(u"failingNode"_s);
        // The selector names this frame, so its background and red edge are not drawn again on the
        // labels in it, which are frames as well.
        row->setStyleSheet(u"QFrame#failingNode { background: #FEF2F2; border-radius: 6px; border-left: 3px solid #EF4444; }"_s);
        auto *column = new QVBoxLayout(row);
        column->setContentsMargins(12, 10, 12, 10);
        auto *first = workflowTabsRow();
        first->addWidget(app_icon::view(u"mail"_s, 14, QColor(0xFFEF4444)));
        first->addWidget(wf_ui::label(node.label.isEmpty() ? u"Unknown node"_s : node.label, 13, 600, kTabsDark));
        if (!node.nodeType.isEmpty())
            first->addWidget(wf_ui::pill(u"\u2326 "_s + node.nodeType, QColor(0xFFEFF6FF), QColor(0xFF1D4ED8), 3, 10));
        first->addWidget(wf_ui::label(QString::number(node.failCount) + u" failures"_s, 11, 600, QColor(0xFFEF4444)));
        first->addStretch();
        column->addLayout(first);
        if (!node.lastError.isEmpty()) {
            QLabel *error = wf_ui::label(node.lastError, 11, 400, QColor(0xFFB91C1C));
            QFont mono(u"monospace"_s);
            mono.setPixelSize(11);
            error->setFont(mono);
            // The message can be selected, to copy it elsewhere, and it wraps, so a long one makes
            // the row taller instead of the panel wider.
            error->setTextInteractionFlags(Qt::TextSelectableByMouse);
            error->setWordWrap(true);
            error->setStyleSheet(u"QLabel { background: rgba(254,226,226,0.6); border-radius: 4px; padding: 8px; }"_s);
            column->addWidget(error);
        }
        layout->addWidget(row);
    }
    return panel;
}

QWidget *workflowTabsDashboardBody(WorkflowAnalysisController &ctrl)
{
    // The failure is asked for only when there are no analytics, so a failed reload leaves the
    // earlier figures on the page. A null answer means there is no failure to show, and the plain
    // "no data" text follows.
    if (QWidget *failure = ctrl.analytics.isEmpty() ? wf_ui::analyticsFailure(ctrl) : nullptr)
        return failure;
    if (ctrl.analytics.isEmpty())
        return wf_ui::centredText(u"No analytics data available."_s);
    const WorkflowAnalyticsModel &record = ctrl.analytics.at(0);
    const TopStats &s = record.topStats;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    // The cards share the row's width (within 140..240) and wrap.
    struct StatRow : QWidget {
        void resizeEvent(QResizeEvent *event) override
        {
            QWidget::resizeEvent(event);
            // Works from the row's new width, so the cards follow the window without the dashboard
            // being rebuilt.
            const int cardWidth = workflow_desktop_tabs::statCardWidth(width());
            // The cards stand directly in the row, so the search goes one level deep. The width is
            // set only where it differs, because each setFixedWidth makes the layout work again,
            // even during a slow drag of the window's edge.
            for (QWidget *card : findChildren<QWidget *>(u"workflowStatCard"_s, Qt::FindDirectChildrenOnly))
                if (card->width() != cardWidth)
                    card->setFixedWidth(cardWidth);
        }
    };
    auto *stats = new StatRow;
    stats->setObjectName(u"workflowStatRow"_s);
    auto *flow = new FlowLayout(stats, 12, 12);
    // The row has no real width yet, so the cards start from an assumed 1100 px, which gives 146
    // each; the first resize corrects it.
    const int width = workflow_desktop_tabs::statCardWidth(1100);
    struct Card {
        QString label, value, sub;
        QRgb accent;
    };
    // successRate is printed as it comes, with one decimal, so it has to be a percentage already:
    // 93.46 reads "93.5% rate", while a fraction of 0.93 would read "0.9% rate". Seven cards stand
    // here, the number statCardWidth divides by, so adding one means changing that sum too.
    const QList<Card> cards{
        {u"Total Runs"_s, grouped(s.totalRuns), u"all time"_s, 0xFF7C3AED},
        {u"Completed"_s, grouped(s.completedRuns), QString::number(s.successRate, 'f', 1) + u"% rate"_s, 0xFF16A34A},
        {u"Failed"_s, grouped(s.failedRuns), failedShare(s.failedRuns, s.totalRuns), 0xFFEF4444},
        {u"Skipped"_s, grouped(s.skippedRuns), kTabsDash, 0xFF8B5CF6},
        {u"Avg Duration"_s, hoursMinutes(s.avgDurationSec), u"per run"_s, 0xFF6366F1},
        {u"Invitations"_s, grouped(s.totalInvitations), u"sent"_s, 0xFFEC4899},
        {u"Nodes"_s, QString::number(record.nodeCount), u"in workflow"_s, 0xFFF59E0B},
    };
    for (const Card &card : cards)
        flow->addWidget(workflowTabsStatCard(card.label, card.value, card.sub, QColor::fromRgba(card.accent), width));
    column->addWidget(stats);
    column->addWidget(workflowTabsTrend(record));
    column->addWidget(workflowTabsHeat(record));
    column->addWidget(workflowTabsFailing(record));
    // Takes up spare height, so the panels keep their own heights at the top of a tall window.
    column->addStretch();
    return content;
}

// ---- Lead runs --------------------------------------------------------------

const QList<QPair<LeadFilter, QString>> kLeadFilters{{LeadFilter::all, u"All"_s},
                                                     {LeadFilter::passed, u"\u2713 Passed"_s},
                                                     {LeadFilter::condFailed, u"\u2717 Cond. Failed"_s},
                                                     {LeadFilter::runFailed, u"Run Failed"_s},
                                                     {LeadFilter::skipped, u"Skipped"_s}};
// Each column's heading and width, left to right. workflowTabsLeadRow lists its cells in the same
// order and takes the width by index, and the table's fixed width is the sum of these and the
// gaps. A column added, dropped or moved has to change in all three places.
const QList<QPair<QString, int>> kLeadColumns{
    {u"#"_s, 32},        {u"ID"_s, 90},      {u"NAME"_s, 160},   {u"EMAIL"_s, 180},      {u"PHONE"_s, 110},
    {u"COMPANY"_s, 130}, {u"WORKFLOW PATH"_s, 180}, {u"TYPE"_s, 130}, {u"EVENT"_s, 80}, {u"CONDITIONS"_s, 90},
    {u"STATUS"_s, 110},  {u"STARTED"_s, 130}, {u"DURATION"_s, 100}, {u"ACTION"_s, 90}};

QString workflowTabsOr(const std::optional<QString> &text)
{
    // Missing, empty and blank text all end as the dash, and other text loses its outer spaces: "
    // lead " shows as "lead".
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? kTabsDash : trimmed;
}

// The NAME cell: a small person icon and the name, cut to the cell.
QWidget *workflowTabsPerson(const QString &name)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(app_icon::view(u"person"_s, 14, kTabsGrey, box));
    QLabel *shown = wf_ui::elided(name, 12, 600, kTabsDark, box);
    shown->setObjectName(u"leadName"_s);
    // The name asks for its width, so that the cell sizes the row to it and
    // cuts it only when the column is too narrow; it would get none otherwise.
    shown->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(shown, 1);
    return box;
}

QWidget *workflowTabsCell(QWidget *content, int width)
{
    auto *box = new QWidget;
    box->setFixedWidth(width);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // With an alignment the content gets the size it asks for, up to the cell's width, instead of
    // being stretched. Pills therefore stay as wide as their text, and a widget that asks for no
    // width would get none.
    layout->addWidget(content, 1, Qt::AlignLeft | Qt::AlignVCenter);
    return box;
}

QWidget *workflowTabsPath(const WorkflowDetailsLeadModel &run)
{
    // A run without logs and one with an empty list look the same: a dash.
    const QList<StepLog> steps = run.stepLogs.value_or(QList<StepLog>());
    if (steps.isEmpty())
        return wf_ui::label(kTabsDash, 12, 400, kTabsGrey);
    auto *box = new QWidget;
    box->setObjectName(u"workflowPath"_s);
    auto *row = workflowTabsRow(0);
    box->setLayout(row);
    // At most three steps get a chip, and the rest are only counted below: five steps show three
    // chips and "+2", three steps show no count. A short line joins each chip to the one before
    // it, so the first has none.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, steps.size()); ++i) {
        if (i > 0) {
            auto *connector = new QWidget;
            connector->setFixedSize(4, 1);
            connector->setStyleSheet(u"background: #CBD5E1;"_s);
            row->addWidget(connector);
        }
        // Lower case makes "Email" and "email" pick the same icon. A step without a type ends at
        // the dot, as does a type not named here.
        const QString type = steps[i].nodeType.value_or(QString()).toLower();
        const QString icon = type == u"email" ? u"mail"_s
                             : (type == u"wait" || type == u"delay") ? u"clock"_s
                             : type == u"trigger"                    ? u"thunder"_s
                                                                     : u"dot"_s;
        auto *chip = new QVBoxLayout;
        chip->setSpacing(2);
        QWidget *circle = wf_ui::tile(icon, stepColor(steps[i]), Qt::white, 22, 12, 11);
        circle->setObjectName(u"pathChip"_s);
        chip->addWidget(circle, 0, Qt::AlignHCenter);
        QLabel *shortLabel = wf_ui::label(stepShortLabel(steps[i]), 9, 500, kTabsGrey);
        shortLabel->setObjectName(u"pathLabel"_s);
        chip->addWidget(shortLabel, 0, Qt::AlignHCenter);
        row->addLayout(chip);
    }
    if (steps.size() > 3) {
        row->addSpacing(4);
        QLabel *more = wf_ui::label(u'+' + QString::number(steps.size() - 3), 10, 500, kTabsGrey);
        more->setObjectName(u"pathMore"_s);
        row->addWidget(more);
    }
    return box;
}

QWidget *workflowTabsLeadRow(const WorkflowDetailsLeadModel &run, int position)
{
    auto *row = new QWidget;
    row->setObjectName(u"leadRunRow"_s);
    row->setFixedHeight(56);
    auto *layout = workflowTabsRow(0);
    row->setLayout(layout);
    // A bar of 3 px in the status colour and 9 px of space make 12, the same as the header's left
    // spacing, so cells and headings line up.
    auto *bar = new QWidget;
    bar->setFixedWidth(3);
    bar->setStyleSheet(u"background: %1;"_s.arg(wf_ui::hex(runStatusColor(run.status))));
    layout->addWidget(bar);
    layout->addSpacing(9);
    const std::optional<TriggerContactInfo> &contact = run.triggerContactInfo;
    // The trigger's id is shown where there is one, otherwise the run's own id; with neither, only
    // the "#" is left.
    const QString id = u'#' + (run.triggerId ? *run.triggerId : run.id.value_or(QString()));
    const QColor statusColor = runStatusColor(run.status);
    QColor tint = statusColor;
    // The status chip uses one colour twice, full for its text and at 12% for its fill.
    tint.setAlphaF(0.12);
    // A completed run gets a greyed "Open" button that takes no clicks. The comparison is in lower
    // case, and a run without a status counts as not completed.
    const bool completed = run.status.value_or(QString()).toLower() == u"completed";
    auto *open = new QPushButton(u"Open"_s);
    app_icon::setIcon(open, u"visit_icon"_s, 14, completed ? QColor(0xFFE2E8F0) : QColor(0xFF2196F3));
    open->setEnabled(!completed);
    open->setStyleSheet(completed ? u"QPushButton { color: #E2E8F0; border: 1px solid #E5E7EB; border-radius: 4px; padding: 3px 8px; background: white; }"_s
                                  : u"QPushButton { color: #2196F3; border: 1px solid #2196F3; border-radius: 4px; padding: 3px 8px; background: white; }"_s);
    const QString model = run.triggerModel.value_or(QString());
    // One widget for each entry of kLeadColumns, in the same order. They have no parent yet; each
    // gets one when it is put into its cell below.
    QList<QWidget *> cells{
        wf_ui::label(QString::number(position), 12, 600, kTabsGrey),
        wf_ui::elided(id, 12, 400, kTabsDark),
        workflowTabsPerson(contact ? workflowTabsOr(contact->name) : kTabsDash),
        wf_ui::elided(contact ? workflowTabsOr(contact->email) : kTabsDash, 12, 400, QColor(0xFF2196F3)),
        wf_ui::elided(contact ? workflowTabsOr(contact->phone) : kTabsDash, 12, 400, kTabsDark),
        wf_ui::label(kTabsDash, 12, 400, kTabsGrey),
        workflowTabsPath(run),
        model.isEmpty() ? static_cast<QWidget *>(wf_ui::label(kTabsDash, 12, 400, kTabsGrey))
                        : wf_ui::elidedPill(model, QColor(0xFFFDF4FF), QColor(0xFF9333EA), 3, 11),
        wf_ui::elided(workflowTabsOr(run.triggerEvent), 12, 400, kTabsDark),
        wf_ui::label(kTabsDash, 12, 400, kTabsGrey),
        wf_ui::pill(runStatusChip(run.status), tint, statusColor, 3, 11),
        wf_ui::elided(runStarted(run.startedAt), 12, 400, kTabsDark),
        wf_ui::label(runDuration(run.durationSec), 12, 400, kTabsDark),
        open,
    };
    // The indexes are places in the list above: 7 is TYPE, 10 is STATUS and 1 is ID. They have to
    // move with the cells, or the names land on the wrong widgets.
    cells[7]->setObjectName(u"leadTypeBadge"_s);
    cells[10]->setObjectName(u"leadStatusChip"_s);
    cells[1]->setObjectName(u"leadId"_s);
    open->setObjectName(u"leadOpen"_s);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            layout->addSpacing(14);
        layout->addWidget(workflowTabsCell(cells[i], kLeadColumns[i].second));
    }
    layout->addSpacing(16);
    layout->addStretch();
    return row;
}

// One row of the table: the run at its position under the filter.
struct WorkflowTabsShownRun {
    WorkflowDetailsLeadModel run;
    int position = 0;
    // Equality takes in the position as well. A run that moves from row 3 to row 2 is a different
    // value though nothing in the run changed, as it must be, since the row's number and its top
    // line are made from the position.
    bool operator==(const WorkflowTabsShownRun &) const = default;
};

// The lead runs: the filter pills over the table. Both are made once; a
// reload or a filter updates them in place, rows by their run, so the table
// keeps both its scroll positions.
class WorkflowTabsLeadBody : public QWidget
{
public:
    explicit WorkflowTabsLeadBody(WorkflowAnalysisController &ctrl) : m_ctrl(ctrl)
    {
        setObjectName(u"workflowLeadBody"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(filterBar());
        // Shows one page at a time: the spinner, the "no match" text or the table. These three are
        // made here and stay; a failure page is added by follow() when needed and taken out again.
        m_states = new QStackedWidget;
        m_loading = wf_ui::spinnerBox();
        m_states->addWidget(m_loading);
        m_none = wf_ui::centredText(u"No runs match the current filter."_s);
        m_states->addWidget(m_none);
        m_table = table();
        m_states->addWidget(m_table);
        layout->addWidget(m_states, 1);
        // The watchers queue the update instead of running it, since one load can change several
        // of these values in a row.
        auto refresh = [this] { queueFollow(); };
        ctrl.leadRuns.watch(this, refresh);
        ctrl.isLeadRunsLoading.watch(this, refresh);
        ctrl.leadRunsFailure.watch(this, refresh);
        // Has to come last: follow() writes to m_count, m_rows and m_states, and m_rows is an
        // empty optional until table() has run.
        follow();
    }

private:
    void queueFollow()
    {
        // While a pass is waiting, further changes add no other one. If the loading flag and the
        // runs change in the same turn of the event loop, the first posts a call, the second
        // returns here, and follow() runs once with both in place.
        if (m_queued)
            return;
        m_queued = true;
        QMetaObject::invokeMethod(this, [this] {
            // Cleared before follow() runs, so a change that arrives during the pass queues a new
            // one instead of being lost. With this widget as the context, Qt drops the waiting
            // call if the widget is deleted first.
            m_queued = false;
            follow();
        }, Qt::QueuedConnection);
    }

    QWidget *filterBar()
    {
        auto *bar = new QWidget;
        auto *row = workflowTabsRow(8);
        bar->setLayout(row);
        for (const auto &[filter, label] : kLeadFilters) {
            auto *pill = new QPushButton(platform::mnemonicSafe(label));
            pill->setObjectName(u"leadFilter"_s);
            pill->setCheckable(true);
            pill->setCursor(Qt::PointingHandCursor);
            // Each pill's lambda holds its own copy of the filter, which it needs long after the
            // loop has ended.
            QObject::connect(pill, &QPushButton::clicked, this, [this, filter = filter] {
                // A checkable button switches itself on a click, so a click on the active pill
                // would leave it unchecked. Setting the pills again restores it, and the rows need
                // no work.
                if (filter == m_filter) {
                    showFilters();
                    return;
                }
                m_filter = filter;
                // Called directly, not queued: the choice is a single change, and the rows follow
                // it at once.
                follow();
            });
            m_pills.append({filter, pill});
            row->addWidget(pill);
        }
        showFilters();
        row->addStretch();
        m_count = wf_ui::label(QString(), 12, 400, kTabsGrey);
        m_count->setObjectName(u"leadCount"_s);
        row->addWidget(m_count);
        row->addSpacing(10);
        auto *refresh = new QPushButton(u"Refresh"_s);
        app_icon::setIcon(refresh, u"refresh"_s, 14, QColor(0xFF2196F3));
        refresh->setObjectName(u"leadRefresh"_s);
        refresh->setMinimumHeight(32);
        refresh->setStyleSheet(u"QPushButton { color: #2196F3; border: 1px solid #2196F3; border-radius: 4px; padding: 0 12px; font-size: 12px; font-weight: 600; background: white; }"_s);
        QObject::connect(refresh, &QPushButton::clicked, this, [this] {
            // Nothing is read while the controller has no workflow. The result of the fetch is not
            // used here; the new runs arrive through the watched values.
            const QString id = m_ctrl.currentWorkflowId();
            if (!id.isEmpty())
                [[maybe_unused]] auto loading = m_ctrl.fetchLeadRuns(id);
        });
        row->addWidget(refresh);
        return bar;
    }

    void showFilters()
    {
        for (const auto &[filter, pill] : std::as_const(m_pills)) {
            // The look is chosen from the filter here and not by a :checked rule in the style, so
            // the check mark and the style have to be set together for each pill.
            pill->setChecked(filter == m_filter);
            pill->setStyleSheet(filter == m_filter
                                    ? u"QPushButton { background: #111827; color: white; border-radius: 4px; padding: 6px 12px; font-size: 12px; font-weight: 600; border: none; }"_s
                                    : u"QPushButton { background: white; color: #585858; border: 1px solid #D1D5DB; border-radius: 4px; padding: 6px 12px; font-size: 12px; font-weight: 600; }"_s);
        }
    }

    QWidget *table()
    {
        QFrame *table = wf_ui::card();
        table->setObjectName(u"leadRunsTable"_s);
        // The sum of the table's parts: the 14 columns take 1612, the 13 gaps of 14 take 182, the
        // left side 12 and the right side 16, which makes 1822. A changed column width has to be
        // carried over here.
        table->setFixedWidth(1822);
        auto *column = new QVBoxLayout(table);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *header = new QWidget;
        header->setFixedHeight(38);
        header->setStyleSheet(u"background: #F8FAFC;"_s);
        auto *headerRow = workflowTabsRow(0);
        header->setLayout(headerRow);
        headerRow->addSpacing(12);
        for (qsizetype i = 0; i < kLeadColumns.size(); ++i) {
            if (i > 0)
                headerRow->addSpacing(14);
            // Headings go through the same cell function, widths and gaps as the rows, which keeps
            // both in line.
            headerRow->addWidget(workflowTabsCell(workflowTabsHeading(kLeadColumns[i].first, 700, 0.5), kLeadColumns[i].second));
        }
        headerRow->addStretch();
        column->addWidget(header);
        auto *rows = new QWidget;
        auto *rowsLayout = new QVBoxLayout(rows);
        rowsLayout->setContentsMargins(0, 0, 0, 0);
        rowsLayout->setSpacing(0);
        rowsLayout->addStretch();
        // Made here and not with the class, because it needs the layout of the rows. The first
        // function gives a run's key, its id, and the second builds the box for a run, with its
        // line and its row.
        m_rows.emplace(
            rowsLayout, [](const WorkflowTabsShownRun &shown) { return shown.run.id.value_or(QString()); },
            [](const WorkflowTabsShownRun &shown) {
                auto *box = new QWidget;
                box->setObjectName(u"leadRunBox"_s);
                auto *boxColumn = new QVBoxLayout(box);
                boxColumn->setContentsMargins(0, 0, 0, 0);
                boxColumn->setSpacing(0);
                // A line above every row but the first.
                if (shown.position > 1)
                    boxColumn->addWidget(wf_ui::hLine(QColor(u"#F0F2F5"_s)));
                boxColumn->addWidget(workflowTabsLeadRow(shown.run, shown.position));
                return box;
            });
        // The rows scroll in an area of their own below the header, so the headings stay in sight.
        // The outer area below holds the whole card, so sideways the headings move together with
        // the columns.
        m_rowsScroll = workflowTabsScroll(rows);
        m_rowsScroll->setObjectName(u"leadRunsRows"_s);
        column->addWidget(m_rowsScroll, 1);
        QScrollArea *outer = workflowTabsScroll(table, Qt::ScrollBarAsNeeded);
        outer->setObjectName(u"leadRunsScroll"_s);
        // The outer scroll area is what the caller stores in m_table and shows in the stack, not
        // the card itself.
        return outer;
    }

    void follow()
    {
        showFilters();
        // Counts all the loaded runs, not the ones the filter lets through: with 40 loaded and 3
        // shown it still reads "40 records".
        m_count->setText(QString::number(m_ctrl.leadRuns.size()) + u" records"_s);
        // No count is a fact while the runs failed to load.
        m_count->setVisible(!m_ctrl.leadRunsFailure());
        // Positions count the shown rows, not the loaded ones. If the first and third of three
        // runs pass the filter, they get 1 and 2. Counting from 1 also matters to the row builder,
        // which leaves out the line above position 1.
        QList<WorkflowTabsShownRun> shown;
        for (const WorkflowDetailsLeadModel &run : m_ctrl.leadRuns)
            if (leadPasses(m_filter, run.status))
                shown.append({run, int(shown.size() + 1)});
        // The rows are brought up to date whichever page is shown next, so the table is ready when
        // its turn comes.
        m_rows->update(shown);
        if (m_failure) {
            // The failure page is made anew on each pass that needs one. Taking it out of the
            // stack does not delete it, so that is asked for separately, and the pointer is
            // cleared because the spinner's branch below does not set it.
            m_states->removeWidget(m_failure);
            m_failure->deleteLater();
            m_failure = nullptr;
        }
        // The order decides what wins. The spinner shows only while nothing is loaded, so a reload
        // keeps the table in place. Next comes a failure, whose page is created in the condition
        // itself and leaves m_failure null when there is none. Then comes a filter that nothing
        // passes, and last the table.
        if (m_ctrl.isLeadRunsLoading() && m_ctrl.leadRuns.isEmpty()) {
            m_states->setCurrentWidget(m_loading);
        } else if ((m_failure = wf_ui::leadRunsFailure(m_ctrl))) {
            m_states->addWidget(m_failure);
            m_states->setCurrentWidget(m_failure);
        } else if (shown.isEmpty()) {
            m_states->setCurrentWidget(m_none);
        } else {
            m_states->setCurrentWidget(m_table);
        }
    }

    // A plain reference, read on each pass and by the "Refresh" button, so the controller has to
    // live at least as long as this widget.
    WorkflowAnalysisController &m_ctrl;
    LeadFilter m_filter = LeadFilter::all;
    // The buttons belong to the filter bar, which is part of this widget; the list only points to
    // them, for showFilters().
    QList<QPair<LeadFilter, QPushButton *>> m_pills;
    QLabel *m_count = nullptr;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_none = nullptr;
    QWidget *m_table = nullptr;
    QWidget *m_failure = nullptr;
    QScrollArea *m_rowsScroll = nullptr;
    std::optional<KeyedRows<QString, WorkflowTabsShownRun>> m_rows;
    bool m_queued = false;
};

} // namespace

namespace workflow_desktop_tabs {

int statCardWidth(int available)
{
    // Seven cards share what six gaps of 12 px leave: 1100 gives (1100 - 72) / 7 = 146, rounded
    // down, so the seven still fit in one line. Below 1052 px the cards stay at 140 and wrap; from
    // 1752 px on they stay at 240 and leave space at the end.
    return std::clamp((available - 6 * 12) / 7, 140, 240);
}

QWidget *comingSoon(const QString &feature)
{
    auto *box = new QWidget;
    box->setObjectName(u"workflowComingSoon"_s);
    auto *column = new QVBoxLayout(box);
    // With the same stretch at the end, this keeps the icon and its text in the middle of the
    // panel's height.
    column->addStretch();
    column->addWidget(app_icon::view(u"wrench"_s, 36, QColor(0xFFE2E8F0)), 0, Qt::AlignCenter);
    QLabel *text = wf_ui::label(feature + u" \u2014 coming soon"_s, 13, 400, kTabsGrey);
    text->setObjectName(u"comingSoonText"_s);
    column->addWidget(text, 0, Qt::AlignCenter);
    column->addStretch();
    return box;
}

QWidget *dashboard(WorkflowAnalysisController &ctrl)
{
    // One scroll area, made once: a read of the analytics refills it, its
    // placeholder standing in while they load, and the place waits for them.
    const auto waiting = [&ctrl] { return ctrl.isLoading() && ctrl.analytics.isEmpty(); };
    // The region calls these functions again on later rebuilds, after dashboard() has returned, so
    // waiting is captured by copy and only the controller by reference. The same test goes to the
    // builder and to the region, so both agree on when the placeholder is up.
    auto *region = new wf_ui::ScrolledRegion([&ctrl, waiting]() -> QWidget * {
        if (waiting())
            return new WorkflowAnalysisDashboardSkeleton;
        return workflowTabsDashboardBody(ctrl);
    }, waiting);
    region->setObjectName(u"workflowDashboardBody"_s);
    const auto refill = [region] { region->rebuild(); };
    // All three values can change what the builder answers: the first two decide on the
    // placeholder, the analytics fill the panels, and the failure takes their place when there are
    // none.
    ctrl.isLoading.watch(region, refill);
    ctrl.analytics.watch(region, refill);
    ctrl.analyticsFailure.watch(region, refill);
    return region;
}

QWidget *lead(WorkflowAnalysisController &ctrl)
{
    // Not wrapped in a scrolled region as the dashboard is: the table brings its own two scroll
    // areas, and the filter bar stays in place above them.
    return new WorkflowTabsLeadBody(ctrl);
}

} // namespace workflow_desktop_tabs
