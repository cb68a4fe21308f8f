// The bodies of the desktop analysis page's tabs: Dashboard, Lead,
// Inspector, Settings, Email and the coming-soon panel.

#include "app/workflows/analysis/desktop/workflow_analysis_screen_desktop.h"

#include "app/core/edit_body.h"

#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/workflows/analysis/workflow_analysis_texts.h"
#include "app/workflows/analysis/workflow_analysis_widgets.h"
#include "app/workflows/desktop/workflow_list_parts.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace workflow_texts;

namespace {

const QColor kTabsGrey(0xFF677489);
const QColor kTabsDark(0xFF1B1B1B);
const QString kTabsDash = u"\u2014"_s;

using WorkflowTabsLive = wf_ui::LiveRegion;

QScrollArea *workflowTabsScroll(QWidget *content, Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAlwaysOff)
{
    return wf_ui::scroll(content, horizontal);
}

QHBoxLayout *workflowTabsRow(int spacing = 8)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

QLabel *workflowTabsSection(const QString &title, qsizetype count)
{
    return wf_ui::label(title + u" ("_s + QString::number(count) + u')', 12, 700, QColor(0xFF2A2A2A));
}

// ---- Dashboard --------------------------------------------------------------

QWidget *workflowTabsStatCard(const QString &label, const QString &value, const QString &sub, const QColor &accent, int width)
{
    QFrame *card = wf_ui::card();
    card->setObjectName(u"workflowStatCard"_s);
    card->setFixedWidth(width);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(10);
    auto *bar = new QWidget;
    bar->setFixedWidth(3);
    bar->setStyleSheet(u"background: %1; border-top-left-radius: 6px; border-bottom-left-radius: 6px;"_s.arg(wf_ui::hex(accent)));
    row->addWidget(bar);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(2);
    column->addWidget(wf_ui::label(label, 11, 600, QColor(0xFF585858)));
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
    if (record.dailyRuns.isEmpty()) {
        QWidget *empty = wf_ui::centredText(u"No trend data yet"_s);
        empty->setFixedHeight(220);
        layout->addWidget(empty);
        return panel;
    }
    const QList<wf_ui::TrendSeries> series{{u"count"_s, u"Completed"_s, QColor(0xFF16A34A)},
                                           {u"failed"_s, u"Failed"_s, QColor(0xFFEF4444)},
                                           {u"skipped"_s, u"Skipped"_s, QColor(0xFF9CA3AF)}};
    auto *legend = workflowTabsRow(14);
    for (const wf_ui::TrendSeries &s : series) {
        legend->addWidget(app_icon::view(u"dot"_s, 8, s.color));
        legend->addWidget(wf_ui::label(s.label, 11, 500, QColor(0xFF585858)));
    }
    legend->addStretch();
    layout->addLayout(legend);
    QList<wf_ui::TrendDay> days;
    for (const DailyRun &run : record.dailyRuns)
        days.append({run.date, {{u"count"_s, run.completed}, {u"failed"_s, run.failed}, {u"skipped"_s, run.skipped}}});
    auto *chart = new wf_ui::TrendChartView(wf_ui::sortedTrend(days), series, false, QColor(0x33, 0xCB, 0xD5, 0x33));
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
    if (const std::optional<HourlyHeat> peak = peakHour(record.hourlyHeatmap)) {
        QLabel *peakLabel = wf_ui::label(u"peak  "_s + twoDigits(peak->hour) + u":00  \u00B7  "_s + QString::number(peak->count)
                                             + u" runs"_s,
                                         11, 400, kTabsGrey);
        peakLabel->setObjectName(u"workflowPeakLabel"_s);
        title->addWidget(peakLabel);
    }
    layout->addLayout(title);
    const QList<int> counts = countsPerHour(record.hourlyHeatmap);
    const int maximum = *std::max_element(counts.begin(), counts.end());
    auto *cellsBox = new QWidget;
    auto *cells = workflowTabsRow(6);
    cellsBox->setLayout(cells);
    for (int hour = 0; hour < 24; ++hour) {
        auto *cell = new QVBoxLayout;
        cell->setSpacing(4);
        auto *square = new QLabel;
        square->setObjectName(u"heatCell"_s);
        square->setFixedSize(30, 30);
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
    if (record.topFailedNodes.isEmpty())
        layout->addWidget(wf_ui::label(u"No failing nodes \u2014 looking good!"_s, 12, 400, kTabsGrey));
    for (const FailedNode &node : record.topFailedNodes) {
        auto *row = new QFrame;
        row->setObjectName(u"failingNode"_s);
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
            const int cardWidth = workflow_desktop_tabs::statCardWidth(width());
            for (QWidget *card : findChildren<QWidget *>(u"workflowStatCard"_s, Qt::FindDirectChildrenOnly))
                if (card->width() != cardWidth)
                    card->setFixedWidth(cardWidth);
        }
    };
    auto *stats = new StatRow;
    stats->setObjectName(u"workflowStatRow"_s);
    auto *flow = new FlowLayout(stats, 12, 12);
    const int width = workflow_desktop_tabs::statCardWidth(1100);
    struct Card {
        QString label, value, sub;
        QRgb accent;
    };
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
    column->addStretch();
    return workflowTabsScroll(content);
}

// ---- Lead runs --------------------------------------------------------------

const QList<QPair<LeadFilter, QString>> kLeadFilters{{LeadFilter::all, u"All"_s},
                                                     {LeadFilter::passed, u"\u2713 Passed"_s},
                                                     {LeadFilter::condFailed, u"\u2717 Cond. Failed"_s},
                                                     {LeadFilter::runFailed, u"Run Failed"_s},
                                                     {LeadFilter::skipped, u"Skipped"_s}};
const QList<QPair<QString, int>> kLeadColumns{
    {u"#"_s, 32},        {u"ID"_s, 90},      {u"NAME"_s, 160},   {u"EMAIL"_s, 180},      {u"PHONE"_s, 110},
    {u"COMPANY"_s, 130}, {u"WORKFLOW PATH"_s, 180}, {u"TYPE"_s, 130}, {u"EVENT"_s, 80}, {u"CONDITIONS"_s, 90},
    {u"STATUS"_s, 110},  {u"STARTED"_s, 130}, {u"DURATION"_s, 100}, {u"ACTION"_s, 90}};

QString workflowTabsOr(const std::optional<QString> &text)
{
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
    layout->addWidget(content, 1, Qt::AlignLeft | Qt::AlignVCenter);
    return box;
}

QWidget *workflowTabsPath(const WorkflowDetailsLeadModel &run)
{
    const QList<StepLog> steps = run.stepLogs.value_or(QList<StepLog>());
    if (steps.isEmpty())
        return wf_ui::label(kTabsDash, 12, 400, kTabsGrey);
    auto *box = new QWidget;
    box->setObjectName(u"workflowPath"_s);
    auto *row = workflowTabsRow(0);
    box->setLayout(row);
    for (qsizetype i = 0; i < std::min<qsizetype>(3, steps.size()); ++i) {
        if (i > 0) {
            auto *connector = new QWidget;
            connector->setFixedSize(4, 1);
            connector->setStyleSheet(u"background: #CBD5E1;"_s);
            row->addWidget(connector);
        }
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
    auto *bar = new QWidget;
    bar->setFixedWidth(3);
    bar->setStyleSheet(u"background: %1;"_s.arg(wf_ui::hex(runStatusColor(run.status))));
    layout->addWidget(bar);
    layout->addSpacing(9);
    const std::optional<TriggerContactInfo> &contact = run.triggerContactInfo;
    const QString id = u'#' + (run.triggerId ? *run.triggerId : run.id.value_or(QString()));
    const QColor statusColor = runStatusColor(run.status);
    QColor tint = statusColor;
    tint.setAlphaF(0.12);
    const bool completed = run.status.value_or(QString()).toLower() == u"completed";
    auto *open = new QPushButton(u"Open"_s);
    app_icon::setIcon(open, u"visit_icon"_s, 14, completed ? QColor(0xFFE2E8F0) : QColor(0xFF2196F3));
    open->setEnabled(!completed);
    open->setStyleSheet(completed ? u"QPushButton { color: #E2E8F0; border: 1px solid #E5E7EB; border-radius: 4px; padding: 3px 8px; background: white; }"_s
                                  : u"QPushButton { color: #2196F3; border: 1px solid #2196F3; border-radius: 4px; padding: 3px 8px; background: white; }"_s);
    const QString model = run.triggerModel.value_or(QString());
    QList<QWidget *> cells{
        wf_ui::label(QString::number(position), 12, 600, kTabsGrey),
        wf_ui::elided(id, 12, 400, kTabsDark),
        workflowTabsPerson(contact ? workflowTabsOr(contact->name) : kTabsDash),
        wf_ui::elided(contact ? workflowTabsOr(contact->email) : kTabsDash, 12, 400, QColor(0xFF2196F3)),
        wf_ui::elided(contact ? workflowTabsOr(contact->phone) : kTabsDash, 12, 400, kTabsDark),
        wf_ui::label(kTabsDash, 12, 400, kTabsGrey),
        workflowTabsPath(run),
        model.isEmpty() ? static_cast<QWidget *>(wf_ui::label(kTabsDash, 12, 400, kTabsGrey))
                        : wf_ui::pill(model, QColor(0xFFFDF4FF), QColor(0xFF9333EA), 3, 11),
        wf_ui::elided(workflowTabsOr(run.triggerEvent), 12, 400, kTabsDark),
        wf_ui::label(kTabsDash, 12, 400, kTabsGrey),
        wf_ui::pill(runStatusChip(run.status), tint, statusColor, 3, 11),
        wf_ui::elided(runStarted(run.startedAt), 12, 400, kTabsDark),
        wf_ui::label(runDuration(run.durationSec), 12, 400, kTabsDark),
        open,
    };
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

class WorkflowTabsLeadBody : public QWidget
{
public:
    explicit WorkflowTabsLeadBody(WorkflowAnalysisController &ctrl) : m_ctrl(ctrl)
    {
        setObjectName(u"workflowLeadBody"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        m_bar = new WorkflowTabsLive([this] { return filterBar(); });
        layout->addWidget(m_bar);
        m_list = new WorkflowTabsLive([this] { return list(); });
        layout->addWidget(m_list, 1);
        auto refresh = [this] {
            m_bar->rebuild();
            m_list->rebuild();
        };
        ctrl.leadRuns.watch(this, refresh);
        ctrl.isLeadRunsLoading.watch(this, refresh);
        ctrl.leadRunsFailure.watch(this, refresh);
    }

private:
    QWidget *filterBar()
    {
        auto *bar = new QWidget;
        auto *row = workflowTabsRow(8);
        bar->setLayout(row);
        for (const auto &[filter, label] : kLeadFilters) {
            auto *pill = new QPushButton(platform::mnemonicSafe(label));
            pill->setObjectName(u"leadFilter"_s);
            pill->setCheckable(true);
            pill->setChecked(filter == m_filter);
            pill->setCursor(Qt::PointingHandCursor);
            pill->setStyleSheet(filter == m_filter
                                    ? u"QPushButton { background: #111827; color: white; border-radius: 4px; padding: 6px 12px; font-size: 12px; font-weight: 600; border: none; }"_s
                                    : u"QPushButton { background: white; color: #585858; border: 1px solid #D1D5DB; border-radius: 4px; padding: 6px 12px; font-size: 12px; font-weight: 600; }"_s);
            QObject::connect(pill, &QPushButton::clicked, this, [this, filter = filter] {
                if (filter == m_filter)
                    return;
                m_filter = filter;
                QMetaObject::invokeMethod(this, [this] {
                    m_bar->rebuild();
                    m_list->rebuild();
                }, Qt::QueuedConnection);
            });
            row->addWidget(pill);
        }
        row->addStretch();
        QLabel *count = wf_ui::label(QString::number(m_ctrl.leadRuns.size()) + u" records"_s, 12, 400, kTabsGrey);
        count->setObjectName(u"leadCount"_s);
        // No count is a fact while the runs failed to load.
        count->setVisible(!m_ctrl.leadRunsFailure());
        row->addWidget(count);
        row->addSpacing(10);
        auto *refresh = new QPushButton(u"Refresh"_s);
        app_icon::setIcon(refresh, u"refresh"_s, 14, QColor(0xFF2196F3));
        refresh->setObjectName(u"leadRefresh"_s);
        refresh->setMinimumHeight(32);
        refresh->setStyleSheet(u"QPushButton { color: #2196F3; border: 1px solid #2196F3; border-radius: 4px; padding: 0 12px; font-size: 12px; font-weight: 600; background: white; }"_s);
        QObject::connect(refresh, &QPushButton::clicked, this, [this] {
            const QString id = m_ctrl.currentWorkflowId();
            if (!id.isEmpty())
                [[maybe_unused]] auto loading = m_ctrl.fetchLeadRuns(id);
        });
        row->addWidget(refresh);
        return bar;
    }

    QWidget *list()
    {
        if (m_ctrl.isLeadRunsLoading() && m_ctrl.leadRuns.isEmpty()) {
            return wf_ui::spinnerBox();
        }
        if (QWidget *failure = wf_ui::leadRunsFailure(m_ctrl))
            return failure;
        QList<WorkflowDetailsLeadModel> shown;
        for (const WorkflowDetailsLeadModel &run : m_ctrl.leadRuns)
            if (leadPasses(m_filter, run.status))
                shown.append(run);
        if (shown.isEmpty())
            return wf_ui::centredText(u"No runs match the current filter."_s);
        QFrame *table = wf_ui::card();
        table->setObjectName(u"leadRunsTable"_s);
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
            headerRow->addWidget(workflowTabsCell(wf_ui::elided(kLeadColumns[i].first, 11, 700, kTabsGrey), kLeadColumns[i].second));
        }
        headerRow->addStretch();
        column->addWidget(header);
        auto *rows = new QWidget;
        auto *rowsLayout = new QVBoxLayout(rows);
        rowsLayout->setContentsMargins(0, 0, 0, 0);
        rowsLayout->setSpacing(0);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (i > 0) {
                rowsLayout->addWidget(wf_ui::hLine(QColor(u"#F0F2F5"_s)));
            }
            rowsLayout->addWidget(workflowTabsLeadRow(shown[i], int(i + 1)));
        }
        rowsLayout->addStretch();
        column->addWidget(workflowTabsScroll(rows), 1);
        return workflowTabsScroll(table, Qt::ScrollBarAsNeeded);
    }

    WorkflowAnalysisController &m_ctrl;
    LeadFilter m_filter = LeadFilter::all;
    WorkflowTabsLive *m_bar;
    WorkflowTabsLive *m_list;
};

// ---- Node type views ----------------------------------------------------------

QWidget *workflowTabsNodeIcon(const QString &nodeType, const QString &actionType)
{
    const NodeTypeSpec spec = nodeTypeSpec(nodeType, actionType);
    return wf_ui::tile(spec.icon, spec.background, spec.foreground, 32, 16, 6);
}

QWidget *workflowTabsNodeBadge(const QString &nodeType, const QString &actionType)
{
    const NodeTypeSpec spec = nodeTypeSpec(nodeType, actionType);
    auto *badge = new QFrame;
    badge->setObjectName(u"nodeTypeBadge"_s);
    badge->setStyleSheet(u"QFrame#nodeTypeBadge { background: %1; border-radius: 3px; }"_s.arg(wf_ui::hex(spec.background)));
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(badge);
    row->setContentsMargins(6, 2, 7, 2);
    row->setSpacing(4);
    row->addWidget(app_icon::view(spec.icon, 10, spec.foreground, badge));
    QLabel *text = wf_ui::label(spec.label, 10, 600, spec.foreground, badge);
    text->setObjectName(u"nodeTypeLabel"_s);
    row->addWidget(text);
    return badge;
}

QString workflowTabsDisplayName(const NodeStat &stat)
{
    return stat.label.isEmpty() ? stat.nodeType : stat.label;
}

QColor workflowTabsRateColor(int rate)
{
    return rate < 50 ? QColor(0xFFEF4444) : QColor(0xFF22C55E);
}

// ---- Settings -------------------------------------------------------------------

QWidget *workflowTabsTriggers(const QList<TriggerStat> &triggers)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(10);
    column->addWidget(workflowTabsSection(u"TRIGGER ACTIVITY"_s, triggers.size()));
    if (triggers.isEmpty())
        column->addWidget(wf_ui::centredText(u"No triggers in this workflow."_s));
    for (const TriggerStat &t : triggers) {
        QFrame *card = wf_ui::card();
        card->setObjectName(u"triggerCard"_s);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(14, 12, 14, 12);
        auto *left = new QVBoxLayout;
        left->setSpacing(6);
        left->addWidget(wf_ui::label(t.label.isEmpty() ? u"Trigger"_s : t.label, 14, 600, kTabsDark));
        auto *badges = workflowTabsRow(6);
        if (!t.triggerModel.isEmpty())
            badges->addWidget(wf_ui::pill(t.triggerModel, QColor(0xFFFDF4FF), QColor(0xFF9333EA), 3, 10));
        if (!t.triggerEvent.isEmpty())
            badges->addWidget(wf_ui::pill(t.triggerEvent, QColor(0xFFEFF6FF), QColor(0xFF1D4ED8), 3, 10));
        badges->addStretch();
        left->addLayout(badges);
        auto *periods = workflowTabsRow(8);
        periods->addWidget(wf_ui::pill(QString::number(t.fires7d) + u"\nlast 7 days"_s, QColor(0xFFF3F4F6), QColor(0xFF585858), 6, 11));
        periods->addWidget(wf_ui::pill(QString::number(t.fires30d) + u"\nlast 30 days"_s, QColor(0xFFEFF6FF), QColor(0xFF2196F3), 6, 11));
        periods->addStretch();
        left->addLayout(periods);
        row->addLayout(left, 1);
        auto *right = new QVBoxLayout;
        QLabel *total = wf_ui::label(QString::number(t.totalFires), 26, 700, kTabsDark);
        total->setAlignment(Qt::AlignRight);
        right->addWidget(total);
        right->addWidget(wf_ui::label(u"total fires"_s, 11, 400, kTabsGrey), 0, Qt::AlignRight);
        row->addLayout(right);
        column->addWidget(card);
    }
    column->addStretch();
    return workflowTabsScroll(content);
}

QWidget *workflowTabsBigStat(int value, const QString &caption, const QColor &color)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(wf_ui::label(QString::number(value), 20, 700, color));
    column->addWidget(wf_ui::label(caption, 11, 400, kTabsGrey));
    return box;
}

QWidget *workflowTabsActionCard(const NodeStat &stat)
{
    QFrame *card = wf_ui::card();
    card->setObjectName(u"actionNodeCard"_s);
    card->setFixedWidth(300);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    auto *top = workflowTabsRow(10);
    top->addWidget(workflowTabsNodeIcon(stat.nodeType, stat.actionType));
    auto *names = new QVBoxLayout;
    names->addWidget(wf_ui::elided(workflowTabsDisplayName(stat), 13, 700, kTabsDark));
    names->addWidget(workflowTabsNodeBadge(stat.nodeType, stat.actionType), 0, Qt::AlignLeft);
    top->addLayout(names, 1);
    column->addLayout(top);
    auto *big = workflowTabsRow(16);
    big->addWidget(workflowTabsBigStat(stat.total, u"total"_s, QColor(0xFF1B1B1B)));
    big->addWidget(workflowTabsBigStat(stat.success, u"ok"_s, QColor(0xFF22C55E)));
    big->addWidget(workflowTabsBigStat(stat.failed, u"err"_s, QColor(0xFFEF4444)));
    big->addStretch();
    column->addLayout(big);
    const int rate = ratePercent(stat.success, stat.total);
    auto *rateRow = workflowTabsRow(4);
    rateRow->addWidget(wf_ui::label(u"success rate"_s, 11, 400, kTabsGrey));
    QLabel *rateLabel = wf_ui::label(QString::number(rate) + u'%', 11, 700, workflowTabsRateColor(rate));
    rateLabel->setObjectName(u"actionRate"_s);
    rateRow->addWidget(rateLabel);
    rateRow->addStretch();
    column->addLayout(rateRow);
    QLabel *avg = wf_ui::label(u"avg "_s + avgMsText(stat.avgMs), 11, 400, kTabsGrey);
    avg->setObjectName(u"actionAvg"_s);
    column->addWidget(avg);
    return card;
}

QWidget *workflowTabsNodeTable(const QList<NodeStat> &stats)
{
    QFrame *table = wf_ui::card();
    table->setObjectName(u"allNodeStatsTable"_s);
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto addRow = [&](const QList<QWidget *> &cells, bool header) {
        auto *row = new QWidget;
        if (header)
            row->setStyleSheet(u"background: #F8F9FA;"_s);
        auto *layout = workflowTabsRow(10);
        layout->setContentsMargins(12, 8, 12, 8);
        row->setLayout(layout);
        static const int stretch[] = {4, 2, 0, 0, 0, 0, 0, 3};
        static const int fixed[] = {0, 0, 66, 66, 66, 66, 72, 0};
        for (int i = 0; i < 8; ++i) {
            if (fixed[i])
                cells[i]->setFixedWidth(fixed[i]);
            layout->addWidget(cells[i], stretch[i]);
        }
        column->addWidget(row);
    };
    QList<QWidget *> header;
    for (const QString &title : {u"NODE"_s, u"TYPE"_s, u"TOTAL"_s, u"OK"_s, u"FAIL"_s, u"SKIP"_s, u"AVG"_s, u"RATE"_s})
        header.append(wf_ui::label(title, 11, 700, kTabsGrey));
    addRow(header, true);
    for (const NodeStat &stat : stats) {
        column->addWidget(wf_ui::hLine(QColor(u"#F0F2F5"_s)));
        auto *name = new QWidget;
        auto *nameRow = workflowTabsRow(8);
        name->setLayout(nameRow);
        nameRow->addWidget(workflowTabsNodeIcon(stat.nodeType, stat.actionType));
        nameRow->addWidget(wf_ui::elided(workflowTabsDisplayName(stat), 12, 600, kTabsDark), 1);
        auto *type = new QWidget;
        auto *typeRow = workflowTabsRow();
        type->setLayout(typeRow);
        typeRow->addWidget(workflowTabsNodeBadge(stat.nodeType, stat.actionType));
        typeRow->addStretch();
        const int rate = ratePercent(stat.success, stat.total);
        auto *rateBox = new QWidget;
        auto *rateRow = workflowTabsRow(6);
        rateBox->setLayout(rateRow);
        rateRow->addWidget(new wf_ui::Bar(rate / 100.0, QColor(0xFFE2E8F0), workflowTabsRateColor(rate)), 1);
        QLabel *rateText = wf_ui::label(QString::number(rate) + u'%', 11, 700, workflowTabsRateColor(rate));
        rateText->setFixedWidth(36);
        rateText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rateRow->addWidget(rateText);
        addRow({name, type, wf_ui::label(QString::number(stat.total), 12, 400, QColor(0xFF2A2A2A)),
                wf_ui::label(QString::number(stat.success), 12, 400, QColor(0xFF22C55E)),
                wf_ui::label(QString::number(stat.failed), 12, 400, stat.failed >= 1 ? QColor(0xFFEF4444) : kTabsGrey),
                wf_ui::label(QString::number(stat.skipped), 12, 400, kTabsGrey),
                wf_ui::label(avgMsText(stat.avgMs), 12, 400, kTabsGrey), rateBox},
               false);
    }
    return table;
}

QWidget *workflowTabsActions(const QList<NodeStat> &actions, const QList<NodeStat> &all)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(12);
    column->addWidget(workflowTabsSection(u"ACTION NODES"_s, actions.size()));
    if (actions.isEmpty()) {
        column->addWidget(wf_ui::centredText(u"No action nodes in this workflow."_s));
    } else {
        auto *strip = new QWidget;
        auto *row = workflowTabsRow(12);
        strip->setLayout(row);
        for (const NodeStat &stat : actions)
            row->addWidget(workflowTabsActionCard(stat));
        row->addStretch();
        QScrollArea *scroll = workflowTabsScroll(strip, Qt::ScrollBarAsNeeded);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setMinimumHeight(strip->sizeHint().height() + 16);
        column->addWidget(scroll);
    }
    column->addWidget(workflowTabsSection(u"ALL NODE STATS"_s, all.size()));
    column->addWidget(all.isEmpty() ? wf_ui::centredText(u"No node stats available."_s) : workflowTabsNodeTable(all));
    column->addStretch();
    return workflowTabsScroll(content);
}

QWidget *workflowTabsProgress(const QList<NodeStat> &stats)
{
    if (stats.isEmpty())
        return wf_ui::centredText(u"No node progress data yet."_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(10);
    for (const NodeStat &stat : stats) {
        QFrame *card = wf_ui::card();
        card->setObjectName(u"nodeProgressRow"_s);
        auto *layout = new QVBoxLayout(card);
        layout->setContentsMargins(14, 12, 14, 12);
        auto *top = workflowTabsRow();
        top->addWidget(wf_ui::label(workflowTabsDisplayName(stat), 13, 700, kTabsDark));
        top->addStretch();
        QLabel *share = wf_ui::label(QString::number(stat.success) + u'/' + QString::number(stat.total) + u" success"_s, 12, 400, kTabsGrey);
        share->setObjectName(u"progressShare"_s);
        top->addWidget(share);
        layout->addLayout(top);
        layout->addWidget(new wf_ui::Bar(double(stat.success) / double(std::max(1, stat.total)), QColor(0xFFFEE2E2), QColor(0xFF16A34A)));
        auto *pills = workflowTabsRow(10);
        const QList<std::tuple<int, QString, QRgb>> counts{{stat.failed, u"failed"_s, 0xFFEF4444},
                                                           {stat.skipped, u"skipped"_s, 0xFF9CA3AF},
                                                           {stat.delayed, u"delayed"_s, 0xFFF59E0B},
                                                           {stat.running, u"running"_s, 0xFF6366F1}};
        for (const auto &[count, label, color] : counts) {
            pills->addWidget(app_icon::view(u"dot"_s, 8, QColor::fromRgba(color)));
            pills->addWidget(wf_ui::label(QString::number(count), 12, 700, QColor::fromRgba(color)));
            pills->addWidget(wf_ui::label(label, 12, 400, kTabsGrey));
        }
        pills->addStretch();
        layout->addLayout(pills);
        column->addWidget(card);
    }
    column->addStretch();
    return workflowTabsScroll(content);
}

QWidget *workflowTabsSubTabs(const QStringList &labels, int selected, std::function<void(int)> onSelect, int spacing = 8)
{
    auto *bar = new QWidget;
    auto *row = workflowTabsRow(spacing);
    bar->setLayout(row);
    for (int i = 0; i < labels.size(); ++i) {
        auto *tab = new DtSubTab(labels[i], i == selected, [onSelect, i] { onSelect(i); });
        tab->setObjectName(u"subTab"_s);
        row->addWidget(tab);
    }
    row->addStretch();
    return bar;
}

// ---- Inspector --------------------------------------------------------------------

class WorkflowTabsInspector : public QWidget
{
public:
    explicit WorkflowTabsInspector(WorkflowAnalysisController &ctrl) : m_ctrl(ctrl)
    {
        setObjectName(u"workflowInspectorBody"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (!ctrl.analytics.isEmpty() && !ctrl.analytics.at(0).nodeStats.isEmpty())
            m_selectedId = ctrl.analytics.at(0).nodeStats.first().nodeId;
        m_live = new WorkflowTabsLive([this] { return build(); });
        layout->addWidget(m_live);
        auto rebuild = [this] { later(); };
        ctrl.analytics.watch(this, rebuild);
        ctrl.workflowDetail.watch(this, rebuild);
    }

private:
    void later()
    {
        QMetaObject::invokeMethod(this, [this] { m_live->rebuild(); }, Qt::QueuedConnection);
    }

    QWidget *build()
    {
        const QList<NodeStat> stats = m_ctrl.analytics.isEmpty() ? QList<NodeStat>() : m_ctrl.analytics.at(0).nodeStats;
        if (stats.isEmpty())
            return wf_ui::centredText(u"No node data available."_s);
        // After a reload the node of the same id is selected again.
        const NodeStat *shown = &stats.first();
        for (const NodeStat &stat : stats)
            if (stat.nodeId == m_selectedId) {
                shown = &stat;
                break;
            }
        auto *box = new QWidget;
        auto *row = workflowTabsRow(0);
        box->setLayout(row);
        row->addWidget(nodeList(stats, *shown));
        auto *divider = new QWidget;
        divider->setFixedWidth(1);
        divider->setStyleSheet(u"background: #E5E7EB;"_s);
        row->addWidget(divider);
        row->addWidget(panel(*shown), 1);
        return box;
    }

    QWidget *nodeList(const QList<NodeStat> &stats, const NodeStat &shown)
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 8, 0);
        column->setSpacing(0);
        column->addWidget(wf_ui::label(u"NODES"_s, 11, 700, kTabsGrey));
        for (const NodeStat &stat : stats) {
            auto *row = new QPushButton;
            row->setObjectName(u"inspectorNode"_s);
            row->setFlat(true);
            row->setMinimumHeight(52);
            const bool selected = stat.nodeId == shown.nodeId;
            row->setStyleSheet(selected ? u"QPushButton { background: rgba(33,150,243,0.06); border: none; border-bottom: 1px solid #F1F5F9; text-align: left; }"_s
                                        : u"QPushButton { background: transparent; border: none; border-bottom: 1px solid #F1F5F9; text-align: left; }"_s);
            auto *layout = workflowTabsRow(8);
            layout->setContentsMargins(6, 6, 6, 6);
            row->setLayout(layout);
            layout->addWidget(workflowTabsNodeIcon(stat.nodeType, stat.actionType));
            auto *names = new QVBoxLayout;
            QLabel *name = wf_ui::elided(stat.label.isEmpty() ? u"Node"_s : stat.label, 12, 600,
                                         selected ? QColor(0xFF2196F3) : kTabsDark);
            name->setObjectName(u"inspectorNodeName"_s);
            names->addWidget(name);
            names->addWidget(wf_ui::label(nodeTypeSpec(stat.nodeType, stat.actionType).label, 11, 400, kTabsGrey));
            layout->addLayout(names, 1);
            auto *figures = new QVBoxLayout;
            figures->addWidget(wf_ui::label(QString::number(stat.total), 12, 700, kTabsDark), 0, Qt::AlignRight);
            QString rateText;
            QColor rateColor;
            if (stat.failed > 0) {
                rateText = QString::number(stat.failed) + u" fail"_s;
                rateColor = QColor(0xFFDB0000);
            } else if (stat.total >= 1) {
                rateText = QString::number(ratePercent(stat.success, stat.total)) + u"% ok"_s;
                rateColor = QColor(0xFF009056);
            }
            if (!rateText.isEmpty()) {
                QLabel *rate = wf_ui::label(rateText, 10, 500, rateColor);
                rate->setObjectName(u"inspectorNodeRate"_s);
                figures->addWidget(rate, 0, Qt::AlignRight);
            }
            layout->addLayout(figures);
            const QString id = stat.nodeId;
            QObject::connect(row, &QPushButton::clicked, this, [this, id] {
                m_selectedId = id;
                m_subTab = 0;
                later();
            });
            column->addWidget(row);
        }
        column->addStretch();
        QScrollArea *scroll = workflowTabsScroll(content);
        scroll->setFixedWidth(280);
        return scroll;
    }

    QWidget *panel(const NodeStat &node)
    {
        auto *box = new QWidget;
        box->setObjectName(u"inspectorPanel"_s);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(16, 0, 0, 0);
        column->setSpacing(12);
        const NodeTypeSpec spec = nodeTypeSpec(node.nodeType, node.actionType);
        auto *head = workflowTabsRow(8);
        head->addWidget(wf_ui::pill(spec.label, spec.background, spec.foreground, 4, 11));
        QLabel *id = wf_ui::label(shortId(node.nodeId), 11, 400, kTabsGrey);
        id->setObjectName(u"inspectorNodeId"_s);
        head->addWidget(id);
        head->addStretch();
        column->addLayout(head);
        QLabel *title = wf_ui::label(node.label.isEmpty() ? u"Unnamed Node"_s : node.label, 16, 700, kTabsDark);
        title->setObjectName(u"inspectorTitle"_s);
        column->addWidget(title);

        auto *kpis = workflowTabsRow(18);
        auto tileOf = [&](const QString &label, const QString &value, const QColor &color) {
            auto *t = new QVBoxLayout;
            QLabel *v = wf_ui::label(value, 18, 700, color);
            v->setObjectName(u"kpi_"_s + label);
            t->addWidget(v);
            t->addWidget(wf_ui::label(label, 11, 400, kTabsGrey));
            kpis->addLayout(t);
        };
        auto divider = [&] {
            auto *line = new QWidget;
            line->setFixedSize(1, 36);
            line->setStyleSheet(u"background: #E5E7EB;"_s);
            kpis->addWidget(line);
        };
        const double total = node.total;
        tileOf(u"Executions"_s, QString::number(node.total), kTabsDark);
        divider();
        tileOf(u"Success"_s, QString::number(total < 1 ? 0.0 : node.success / total * 100, 'f', 1) + u'%', QColor(0xFF009056));
        divider();
        tileOf(u"Failure"_s, QString::number(total < 1 ? 0.0 : node.failed / total * 100, 'f', 1) + u'%',
               node.failed >= 1 ? QColor(0xFFDB0000) : kTabsDark);
        divider();
        tileOf(u"Skipped"_s, QString::number(node.skipped), kTabsDark);
        divider();
        tileOf(u"Avg Duration"_s, inspectorAvgText(node.avgMs), kTabsDark);
        kpis->addStretch();
        column->addLayout(kpis);
        column->addWidget(workflowTabsSubTabs({u"Errors"_s, u"Recent Runs"_s, u"Configuration"_s}, m_subTab, [this](int i) {
            m_subTab = i;
            later();
        }));
        QWidget *content = m_subTab == 0 ? errors(node) : m_subTab == 1 ? recentRuns(node) : configuration(node);
        column->addWidget(content, 1);
        return box;
    }

    QWidget *errors(const NodeStat &node)
    {
        QList<FailedNode> entries;
        for (const FailedNode &failed : m_ctrl.analytics.at(0).topFailedNodes)
            if (failed.nodeId == node.nodeId)
                entries.append(failed);
        if (entries.isEmpty()) {
            auto *box = new QWidget;
            auto *column = new QVBoxLayout(box);
            column->addStretch();
            column->addWidget(app_icon::view(u"circle_check"_s, 28, QColor(0xFF009056)), 0, Qt::AlignCenter);
            column->addWidget(wf_ui::label(u"No errors for this node"_s, 13, 400, kTabsGrey), 0, Qt::AlignCenter);
            column->addStretch();
            return box;
        }
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setSpacing(10);
        for (const FailedNode &failed : entries) {
            QFrame *card = wf_ui::card(QColor(0xFFFFE4E6));
            card->setObjectName(u"inspectorError"_s);
            auto *row = new QHBoxLayout(card);
            row->setContentsMargins(12, 10, 12, 10);
            row->addWidget(app_icon::view(u"alert_circle"_s, 16, QColor(0xFFDB0000)));
            QLabel *text = wf_ui::label(failed.lastError.isEmpty() ? u"Unknown error"_s : failed.lastError, 12, 400, kTabsDark);
            text->setWordWrap(true);
            row->addWidget(text, 1);
            QLabel *count = wf_ui::pill(QString::number(failed.failCount) + u" failure"_s + (failed.failCount == 1 ? QString() : u"s"_s),
                                        QColor(0xFFFFE4E6), QColor(0xFFDB0000), 8, 11);
            count->setObjectName(u"inspectorFailCount"_s);
            row->addWidget(count);
            column->addWidget(card);
        }
        column->addStretch();
        return workflowTabsScroll(content);
    }

    static PillColors runBadge(const QString &status, QString *text)
    {
        const QString s = status.toLower();
        if (s == u"success" || s == u"completed") {
            *text = u"Success"_s;
            return {QColor(0xFFDCFCE7), QColor(0xFF009056)};
        }
        if (s == u"failed" || s == u"error") {
            *text = u"Failed"_s;
            return {QColor(0xFFFFE4E6), QColor(0xFFDB0000)};
        }
        if (s == u"running") {
            *text = u"Running"_s;
            return {QColor(0xFFDBEAFE), QColor(0xFF2563EB)};
        }
        *text = s == u"skipped" ? u"Skipped"_s : (status.isEmpty() ? kTabsDash : status);
        return {QColor(0xFFF1F5F9), QColor(0xFF677489)};
    }

    QWidget *recentRuns(const NodeStat &node)
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setSpacing(0);
        int shown = 0;
        for (const RecentRun &run : m_ctrl.analytics.at(0).recentRuns) {
            const RunStep *step = nullptr;
            for (const RunStep &s : run.steps)
                if (s.nodeLabel == node.label) {
                    step = &s;
                    break;
                }
            if (!step)
                continue;
            ++shown;
            auto *row = new QWidget;
            row->setObjectName(u"inspectorRun"_s);
            row->setStyleSheet(u"background: white; border-bottom: 1px solid #F1F5F9;"_s);
            auto *layout = workflowTabsRow(10);
            layout->setContentsMargins(8, 8, 8, 8);
            row->setLayout(layout);
            layout->addWidget(wf_ui::label(shortId(run.id), 12, 600, kTabsDark));
            QString detail = step->error.value_or(QString());
            if (detail.isEmpty())
                detail = run.triggerEvent;
            if (detail.isEmpty())
                detail = run.error;
            layout->addWidget(wf_ui::elided(detail.isEmpty() ? kTabsDash : detail, 12, 400, kTabsGrey), 1);
            if (run.startedAt)
                layout->addWidget(wf_ui::label(QLocale(QLocale::English).toString(*run.startedAt, u"MMM d, HH:mm"_s), 11, 400, kTabsGrey));
            QString text;
            const PillColors colors = runBadge(step->status, &text);
            layout->addWidget(wf_ui::pill(text, colors.fill, colors.text, 4, 11));
            column->addWidget(row);
        }
        if (shown == 0)
            return wf_ui::centredText(u"No recent runs for this node"_s);
        column->addStretch();
        return workflowTabsScroll(content);
    }

    QWidget *configuration(const NodeStat &node)
    {
        const WorkflowNode *graphNode = nullptr;
        if (m_ctrl.workflowDetail())
            for (const WorkflowNode &n : m_ctrl.workflowDetail()->nodes)
                if (n.id == node.nodeId) {
                    graphNode = &n;
                    break;
                }
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setSpacing(10);
        auto section = [&](const QString &title, const QList<QPair<QString, QString>> &rows) {
            QFrame *card = wf_ui::card();
            card->setObjectName(u"cfgSection"_s);
            auto *layout = new QVBoxLayout(card);
            layout->setContentsMargins(12, 10, 12, 10);
            layout->addWidget(wf_ui::label(title.toUpper(), 11, 700, kTabsGrey));
            layout->addWidget(wf_ui::hLine(QColor(u"#F1F5F9"_s)));
            for (const auto &[label, value] : rows) {
                auto *row = workflowTabsRow(0);
                QLabel *l = wf_ui::label(label, 12, 400, kTabsGrey);
                l->setFixedWidth(120);
                row->addWidget(l);
                row->addWidget(wf_ui::label(value.isEmpty() ? kTabsDash : value, 12, 600, kTabsDark), 1);
                layout->addLayout(row);
            }
            column->addWidget(card);
        };
        QList<QPair<QString, QString>> identity{{u"Node Type"_s, node.nodeType}, {u"ID"_s, node.nodeId}, {u"Label"_s, node.label}};
        if (graphNode && !graphNode->description.value_or(QString()).isEmpty())
            identity.append({u"Description"_s, *graphNode->description});
        section(u"Identity"_s, identity);
        if (graphNode) {
            const QString event = graphNode->triggerEvent.value_or(QString());
            const QString model = graphNode->triggerModel.value_or(QString());
            if (!event.isEmpty() || !model.isEmpty()) {
                QList<QPair<QString, QString>> rows;
                if (!event.isEmpty())
                    rows.append({u"Event"_s, event});
                if (!model.isEmpty())
                    rows.append({u"Model"_s, model});
                section(u"Trigger"_s, rows);
            }
            if (!graphNode->actionType.value_or(QString()).isEmpty())
                section(u"Action"_s, {{u"Action Type"_s, *graphNode->actionType}});
            if (graphNode->delayAmount) {
                QList<QPair<QString, QString>> rows{{u"Amount"_s, QString::number(*graphNode->delayAmount)}};
                if (!graphNode->delayUnit.value_or(QString()).isEmpty())
                    rows.append({u"Unit"_s, *graphNode->delayUnit});
                rows.append({u"Type"_s, graphNode->delayType});
                section(u"Delay"_s, rows);
            }
            section(u"Canvas Position"_s, {{u"X"_s, QString::number(graphNode->posX, 'f', 1)},
                                           {u"Y"_s, QString::number(graphNode->posY, 'f', 1)}});
        }
        column->addStretch();
        return workflowTabsScroll(content);
    }

    WorkflowAnalysisController &m_ctrl;
    WorkflowTabsLive *m_live;
    QString m_selectedId;
    int m_subTab = 0;
};

// ---- Email ----------------------------------------------------------------------

class WorkflowTabsEmailLogs : public QWidget
{
public:
    explicit WorkflowTabsEmailLogs(WorkflowAnalysisController &ctrl) : m_ctrl(ctrl)
    {
        setObjectName(u"workflowEmailLogs"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_table = new WorkflowTabsLive([this] { return table(); });
        layout->addWidget(m_table, 1);
        m_footer = new DtTableFooter(ctrl.emailLogsTotal, ctrl.emailLogsPageSize(), m_page,
                                     [this](int size) { [[maybe_unused]] auto t = onPageSize(size); },
                                     [this](int page) { [[maybe_unused]] auto t = goToPage(page); });
        m_footer->setObjectName(u"emailLogsFooter"_s);
        layout->addWidget(m_footer);
        auto rebuild = [this] { m_table->rebuild(); };
        ctrl.emailLogs.watch(this, rebuild);
        ctrl.isEmailLogsLoading.watch(this, rebuild);
        ctrl.emailLogsFailure.watch(this, rebuild);
        if (!ctrl.currentWorkflowId().isEmpty())
            [[maybe_unused]] auto loading = ctrl.fetchEmailLogs(ctrl.currentWorkflowId(), 1, ctrl.emailLogsPageSize());
    }

    int page() const { return m_page; }

    QCoro::Task<void> goToPage(int page)
    {
        if (m_busy)
            co_return;
        m_busy = true;
        m_page = page;
        m_footer->setCurrentPage(page);
        m_table->rebuild();
        const QPointer<QWidget> self(this);
        co_await m_ctrl.fetchEmailLogs(m_ctrl.currentWorkflowId(), page, m_ctrl.emailLogsPageSize());
        if (!self)
            co_return;
        m_busy = false;
        m_table->rebuild();
    }

    QCoro::Task<void> onPageSize(int size)
    {
        if (size == m_ctrl.emailLogsPageSize() || m_busy)
            co_return;
        const int page = emailPageAfterSizeChange(m_page, m_ctrl.emailLogsPageSize(), size, m_ctrl.emailLogsTotal());
        m_busy = true;
        m_page = page;
        m_ctrl.emailLogsPageSize.set(size);
        m_footer->setPageSize(size);
        m_footer->setCurrentPage(page);
        m_table->rebuild();
        const QPointer<QWidget> self(this);
        co_await m_ctrl.fetchEmailLogs(m_ctrl.currentWorkflowId(), page, size);
        if (!self)
            co_return;
        m_busy = false;
        m_table->rebuild();
    }

private:
    QWidget *table()
    {
        if ((m_ctrl.isEmailLogsLoading() && m_ctrl.emailLogs.isEmpty()) || m_busy) {
            return wf_ui::spinnerBox();
        }
        if (const std::optional<QString> failure = m_ctrl.emailLogsFailure()) {
            auto *panel = new DtSectionFailure(u"email logs"_s, [this] { [[maybe_unused]] auto again = goToPage(m_page); });
            panel->setObjectName(u"emailLogsFailure"_s);
            panel->setReason(*failure);
            return panel;
        }
        if (m_ctrl.emailLogs.isEmpty())
            return wf_ui::centredText(u"No email logs found."_s);
        QFrame *card = wf_ui::card(QColor(0xFFE5E7EB), 8);
        card->setObjectName(u"emailLogsTable"_s);
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto addRow = [](QVBoxLayout *into, const QList<QWidget *> &cells, bool header) {
            auto *row = new QWidget;
            row->setObjectName(header ? u"emailLogsHeader"_s : u"emailLogRow"_s);
            if (header)
                row->setStyleSheet(u"background: #F8F9FA;"_s);
            auto *layout = workflowTabsRow(10);
            layout->setContentsMargins(14, 10, 14, 10);
            row->setLayout(layout);
            static const int stretch[] = {2, 2, 3, 0, 0, 0, 0};
            static const int fixed[] = {0, 0, 0, 88, 140, 140, 110};
            for (int i = 0; i < 7; ++i) {
                if (fixed[i])
                    cells[i]->setFixedWidth(fixed[i]);
                layout->addWidget(cells[i], stretch[i]);
            }
            into->addWidget(row);
        };
        QList<QWidget *> header;
        for (const QString &title : {u"NODE"_s, u"TO EMAIL"_s, u"SUBJECT"_s, u"STATUS"_s, u"SCHEDULED AT"_s, u"SENT AT"_s, u"OPENED"_s})
            header.append(wf_ui::label(title, 11, 600, kTabsGrey));
        addRow(column, header, true);
        auto *rows = new QWidget;
        auto *rowsLayout = new QVBoxLayout(rows);
        rowsLayout->setContentsMargins(0, 0, 0, 0);
        rowsLayout->setSpacing(0);
        auto fmt = [](const std::optional<QDateTime> &when) {
            return when ? QLocale(QLocale::English).toString(when->toLocalTime(), u"MMM d, HH:mm"_s) : kTabsDash;
        };
        auto orDash = [](const QString &text) { return text.isEmpty() ? kTabsDash : text; };
        for (const WorkflowEmailLogModel &log : m_ctrl.emailLogs) {
            const PillColors colors = emailStatusColors(log.status);
            auto *statusBox = new QWidget;
            auto *statusRow = workflowTabsRow();
            statusBox->setLayout(statusRow);
            QLabel *status = wf_ui::pill(orDash(log.status), colors.fill, colors.text, 4, 11);
            status->setObjectName(u"emailStatus"_s);
            statusRow->addWidget(status);
            statusRow->addStretch();
            QWidget *opened = log.isOpened ? wf_ui::iconText(u"mail_opened"_s, u"Opened"_s, 12, 600, QColor(0xFF22C55E), 14, 4)
                                           : wf_ui::pill(u"Not Opened"_s, QColor(0xFFF1F5F9), kTabsGrey, 4, 11);
            auto *openedBox = new QWidget;
            auto *openedRow = workflowTabsRow();
            openedBox->setLayout(openedRow);
            openedRow->addWidget(opened);
            openedRow->addStretch();
            addRow(rowsLayout,
                   {wf_ui::elided(orDash(log.nodeDescription), 13, 500, kTabsDark),
                    wf_ui::elided(orDash(log.toEmail), 13, 400, QColor(0xFF585858)),
                    wf_ui::elided(orDash(log.subject), 13, 400, QColor(0xFF585858)), statusBox,
                    wf_ui::label(fmt(log.scheduledAt), 12, 400, kTabsGrey), wf_ui::label(fmt(log.sentAt), 12, 400, kTabsGrey),
                    openedBox},
                   false);
            rowsLayout->addWidget(wf_ui::hLine(QColor(u"#F0F2F5"_s)));
        }
        rowsLayout->addStretch();
        column->addWidget(workflowTabsScroll(rows), 1);
        return card;
    }

    WorkflowAnalysisController &m_ctrl;
    WorkflowTabsLive *m_table;
    DtTableFooter *m_footer;
    int m_page = 1;
    bool m_busy = false;
};

class WorkflowTabsEmailSettings : public QWidget
{
public:
    explicit WorkflowTabsEmailSettings(WorkflowAnalysisController &ctrl) : m_ctrl(ctrl)
    {
        setObjectName(u"workflowEmailSettings"_s);
        auto field = [](const QString &hint) {
            auto *edit = new QLineEdit;
            edit->setPlaceholderText(hint);
            edit->setMinimumHeight(34);
            edit->setStyleSheet(u"QLineEdit { background: white; border: 1px solid #E5E7EB; border-radius: 6px; padding: 0 8px; }"
                                " QLineEdit:focus { border-color: #2196F3; }"_s);
            return edit;
        };
        m_start = field(u"e.g. 08:00"_s);
        m_end = field(u"e.g. 18:00"_s);
        m_zone = field(u"e.g. UTC"_s);
        m_min = field(u"e.g. 2"_s);
        m_max = field(u"e.g. 10"_s);
        m_min->setInputMethodHints(Qt::ImhDigitsOnly);
        m_max->setInputMethodHints(Qt::ImhDigitsOnly);
        m_start->setObjectName(u"startTime"_s);
        m_end->setObjectName(u"endTime"_s);
        m_zone->setObjectName(u"timezone"_s);
        m_min->setObjectName(u"delayMin"_s);
        m_max->setObjectName(u"delayMax"_s);
        // The form is filled once, from the detail loaded when it opens.
        if (const std::optional<WorkflowDetailModel> &detail = ctrl.workflowDetail()) {
            m_active = detail->sendWindowActive.value_or(false);
            m_start->setText(detail->sendWindowStart.value_or(QString()));
            m_end->setText(detail->sendWindowEnd.value_or(QString()));
            m_zone->setText(detail->sendWindowTimezone.value_or(QString()));
            m_min->setText(detail->randomDelayMin ? QString::number(*detail->randomDelayMin) : QString());
            m_max->setText(detail->randomDelayMax ? QString::number(*detail->randomDelayMax) : QString());
        }
        auto *content = new QWidget;
        content->setMaximumWidth(640);
        auto *column = new QVBoxLayout(content);
        column->setSpacing(14);
        column->addWidget(wf_ui::label(u"Global Email Settings"_s, 16, 700, kTabsDark));
        QLabel *intro = new QLabel(u"These settings apply to <b>all email nodes</b> in this workflow. Individual nodes can override them in their own config."_s);
        intro->setTextFormat(Qt::RichText);
        intro->setWordWrap(true);
        column->addWidget(intro);

        m_activeBox = new QFrame;
        m_activeBox->setObjectName(u"activeBox"_s);
        auto *activeRow = new QHBoxLayout(m_activeBox);
        auto *activeText = new QVBoxLayout;
        activeText->addWidget(wf_ui::label(u"Send Window Active"_s, 13, 600, kTabsDark));
        activeText->addWidget(wf_ui::label(u"Only send emails within the configured time window"_s, 11, 400, kTabsGrey));
        activeRow->addLayout(activeText, 1);
        // The drawn switch of the workflow list.
        m_switch = new QPushButton;
        m_switch->setObjectName(u"sendWindowSwitch"_s);
        m_switch->setCheckable(true);
        m_switch->setChecked(m_active);
        m_switch->setFlat(true);
        m_switch->setCursor(Qt::PointingHandCursor);
        m_switch->setFixedSize(40, 24);
        m_switch->setStyleSheet(u"QPushButton { border: none; background: transparent; }"_s);
        auto *knob = new WorkflowMiniSwitch(m_active, m_switch);
        knob->setObjectName(u"sendWindowKnob"_s);
        knob->setOnColor(QColor(0xFF22C55E));
        knob->setAttribute(Qt::WA_TransparentForMouseEvents);
        knob->setGeometry(5, 4, 30, 16);
        QObject::connect(m_switch, &QPushButton::toggled, this, [this, knob](bool on) {
            m_active = on;
            knob->setOn(on);
            refreshLook();
        });
        activeRow->addWidget(m_switch);
        column->addWidget(m_activeBox);

        auto labelled = [](const QString &text, QLineEdit *edit, const QColor &color) {
            auto *box = new QVBoxLayout;
            box->setSpacing(4);
            box->addWidget(wf_ui::label(text, 12, 600, color));
            box->addWidget(edit);
            return box;
        };
        QFrame *window = wf_ui::card(QColor(0xFFFDBA74), 8, QColor(0xFFFFEDD5));
        auto *windowLayout = new QVBoxLayout(window);
        windowLayout->addWidget(wf_ui::iconText(u"clock"_s, u"Send Window"_s, 13, 700, QColor(0xFFC2410C)));
        auto *times = workflowTabsRow(12);
        times->addLayout(labelled(u"Start Time"_s, m_start, QColor(0xFF585858)));
        times->addLayout(labelled(u"End Time"_s, m_end, QColor(0xFF585858)));
        windowLayout->addLayout(times);
        windowLayout->addLayout(labelled(u"Timezone"_s, m_zone, QColor(0xFF585858)));
        QLabel *windowNote = wf_ui::label(u"Emails triggered outside this window will be queued and sent when the next window opens."_s, 11, 400, QColor(0xFFC2410C));
        windowNote->setWordWrap(true);
        windowLayout->addWidget(windowNote);
        column->addWidget(window);

        QFrame *delay = wf_ui::card(QColor(0xFFBFDBFE), 8, QColor(0xFFEFF6FF));
        auto *delayLayout = new QVBoxLayout(delay);
        delayLayout->addWidget(wf_ui::iconText(u"timer"_s, u"Random Delay Between Emails"_s, 13, 700, QColor(0xFF2563EB)));
        auto *delays = workflowTabsRow(12);
        delays->addLayout(labelled(u"Min (minutes)"_s, m_min, QColor(0xFF2563EB)));
        delays->addLayout(labelled(u"Max (minutes)"_s, m_max, QColor(0xFF2563EB)));
        delayLayout->addLayout(delays);
        QLabel *delayNote = wf_ui::label(u"A random delay between min and max minutes is added before each email send to avoid spam detection."_s, 11, 400, QColor(0xFF2563EB));
        delayNote->setWordWrap(true);
        delayNote->setStyleSheet(u"QLabel { background: #EEF2FF; border-radius: 4px; padding: 6px; }"_s);
        delayLayout->addWidget(delayNote);
        column->addWidget(delay);

        QFrame *preview = wf_ui::card(QColor(0x15, 0x80, 0x3D, 64), 8, QColor(0xFFDCFCE7));
        auto *previewLayout = new QVBoxLayout(preview);
        previewLayout->addWidget(wf_ui::iconText(u"calender"_s, u"Schedule Preview"_s, 13, 700, QColor(0xFF15803D)));
        m_window = wf_ui::label(QString(), 12, 400, QColor(0xFF15803D));
        m_window->setTextFormat(Qt::RichText);
        m_window->setObjectName(u"previewWindow"_s);
        previewLayout->addWidget(m_window);
        m_delay = wf_ui::label(QString(), 12, 400, QColor(0xFF15803D));
        m_delay->setObjectName(u"previewDelay"_s);
        previewLayout->addWidget(m_delay);
        column->addWidget(preview);

        auto *save = new PrimaryButton(u"Save Email Settings"_s);
        save->setObjectName(u"saveEmailSettings"_s);
        save->setColor(QColor(0xFF2196F3));
        save->setTextColor(Qt::white);
        save->setFixedButtonHeight(42);
        save->bindLoading(ctrl.isSavingEmailSettings);
        save->setAction([this] { [[maybe_unused]] auto saving = saveNow(); });
        column->addWidget(save);
        column->addStretch();
        for (QLineEdit *edit : {m_start, m_end, m_zone, m_min, m_max})
            QObject::connect(edit, &QLineEdit::textChanged, this, [this] { refreshLook(); });
        // Filled from the loaded workflow above: from here a change is the user's.
        edit_body::markOnChange(m_switch, &QPushButton::toggled, m_edited, u"send_window_active"_s);
        edit_body::markOnChange(m_start, &QLineEdit::textChanged, m_edited, u"send_window_start"_s);
        edit_body::markOnChange(m_end, &QLineEdit::textChanged, m_edited, u"send_window_end"_s);
        edit_body::markOnChange(m_zone, &QLineEdit::textChanged, m_edited, u"send_window_timezone"_s);
        edit_body::markOnChange(m_min, &QLineEdit::textChanged, m_edited, u"random_delay_min"_s);
        edit_body::markOnChange(m_max, &QLineEdit::textChanged, m_edited, u"random_delay_max"_s);

        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *holder = new QWidget;
        auto *holderLayout = new QHBoxLayout(holder);
        holderLayout->addWidget(content);
        holderLayout->addStretch();
        outer->addWidget(workflowTabsScroll(holder));
        refreshLook();
    }

private:
    QCoro::Task<void> saveNow()
    {
        auto whole = [](QLineEdit *edit) -> std::optional<int> {
            bool ok = false;
            const int value = edit->text().trimmed().toInt(&ok);
            return ok ? std::optional<int>(value) : std::nullopt;
        };
        co_await m_ctrl.saveEmailSettings(m_active, m_start->text().trimmed(), m_end->text().trimmed(),
                                          m_zone->text().trimmed(), whole(m_min), whole(m_max), m_edited);
    }

    void refreshLook()
    {
        m_activeBox->setStyleSheet(m_active ? u"QFrame#activeBox { background: #DCFCE7; border: 1px solid rgba(21,128,61,0.25); border-radius: 8px; }"_s
                                            : u"QFrame#activeBox { background: #F8FAFC; border: 1px solid #E5E7EB; border-radius: 8px; }"_s);
        const QString window = scheduleWindow(m_start->text(), m_end->text(), m_zone->text());
        // The window itself in bold, from escaped parts.
        m_window->setText(u"Window: <b>%1</b>"_s.arg((window.isEmpty() ? u"Not configured"_s : window).toHtmlEscaped()));
        m_delay->setText(delayPreview(m_min->text(), m_max->text()));
    }

    WorkflowAnalysisController &m_ctrl;
    bool m_active = false;
    QLineEdit *m_start, *m_end, *m_zone, *m_min, *m_max;
    // The settings the user changed since the tab opened.
    edit_body::EditedKeys m_edited;
    QFrame *m_activeBox;
    QPushButton *m_switch;
    QLabel *m_window;
    QLabel *m_delay;
};

} // namespace

namespace workflow_desktop_tabs {

int statCardWidth(int available)
{
    return std::clamp((available - 6 * 12) / 7, 140, 240);
}

QWidget *comingSoon(const QString &feature)
{
    auto *box = new QWidget;
    box->setObjectName(u"workflowComingSoon"_s);
    auto *column = new QVBoxLayout(box);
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
    auto *live = new WorkflowTabsLive([&ctrl] { return workflowTabsDashboardBody(ctrl); });
    live->setObjectName(u"workflowDashboardBody"_s);
    ctrl.analytics.watch(live, [live] { live->rebuild(); });
    ctrl.analyticsFailure.watch(live, [live] { live->rebuild(); });
    return live;
}

QWidget *lead(WorkflowAnalysisController &ctrl)
{
    return new WorkflowTabsLeadBody(ctrl);
}

QWidget *inspector(WorkflowAnalysisController &ctrl)
{
    return new WorkflowTabsInspector(ctrl);
}

QWidget *settings(WorkflowAnalysisController &ctrl, int &subTab)
{
    auto *box = new QWidget;
    box->setObjectName(u"workflowSettingsBody"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto live = std::make_shared<WorkflowTabsLive *>(nullptr);
    auto *tabsHost = new WorkflowTabsLive([&subTab, live] {
        return workflowTabsSubTabs({u"Triggers"_s, u"Conditions"_s, u"Actions"_s, u"Progress"_s}, subTab, [&subTab, live](int i) {
            subTab = i;
            if (WorkflowTabsLive *body = *live)
                QMetaObject::invokeMethod(body, [body] { body->rebuild(); }, Qt::QueuedConnection);
        });
    });
    column->addWidget(tabsHost);
    *live = new WorkflowTabsLive([&ctrl, &subTab, tabsHost]() -> QWidget * {
        QMetaObject::invokeMethod(tabsHost, [tabsHost] { tabsHost->rebuild(); }, Qt::QueuedConnection);
        const bool has = !ctrl.analytics.isEmpty();
        const WorkflowAnalyticsModel record = has ? ctrl.analytics.at(0) : WorkflowAnalyticsModel();
        switch (subTab) {
        case 0:
            return workflowTabsTriggers(record.triggerStats);
        case 1:
            return comingSoon(u"Conditions"_s);
        case 2:
            return workflowTabsActions(record.actionNodeStats, record.nodeStats);
        default:
            return workflowTabsProgress(record.nodeStats);
        }
    });
    WorkflowTabsLive *body = *live;
    column->addWidget(body, 1);
    ctrl.analytics.watch(body, [body] { body->rebuild(); });
    return box;
}

QWidget *email(WorkflowAnalysisController &ctrl, int &subTab)
{
    auto *box = new QWidget;
    box->setObjectName(u"workflowEmailBody"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto live = std::make_shared<WorkflowTabsLive *>(nullptr);
    auto *tabsHost = new WorkflowTabsLive([&subTab, live] {
        return workflowTabsSubTabs({u"Email Logs"_s, u"Email Settings"_s}, subTab, [&subTab, live](int i) {
            subTab = i;
            if (WorkflowTabsLive *body = *live)
                QMetaObject::invokeMethod(body, [body] { body->rebuild(); }, Qt::QueuedConnection);
        }, 20);
    });
    column->addWidget(tabsHost);
    *live = new WorkflowTabsLive([&ctrl, &subTab, tabsHost]() -> QWidget * {
        QMetaObject::invokeMethod(tabsHost, [tabsHost] { tabsHost->rebuild(); }, Qt::QueuedConnection);
        if (subTab == 0)
            return new WorkflowTabsEmailLogs(ctrl);
        return new WorkflowTabsEmailSettings(ctrl);
    });
    column->addWidget(*live, 1);
    return box;
}

} // namespace workflow_desktop_tabs
