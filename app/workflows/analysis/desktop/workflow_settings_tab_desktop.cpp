// The body of the desktop analysis page's Settings tab: triggers, actions
// and progress over the analytics' node figures.

#include "app/workflows/analysis/desktop/workflow_analysis_tabs_parts.h"

using namespace Qt::StringLiterals;
using namespace workflow_texts;
using namespace workflow_tabs;

namespace {

// ---- Settings -------------------------------------------------------------------

// The count in bold above its caption, on a grey fill or, highlighted, a blue one.
QWidget *workflowTabsPeriodPill(int count, const QString &caption, bool highlighted)
{
    auto *pill = new QFrame;
    pill->setObjectName(u"periodPill"_s);
    pill->setStyleSheet(u"QFrame#periodPill { background: %1; border-radius: 6px; }"_s.arg(highlighted ? u"#EFF6FF"_s : u"#F3F4F6"_s));
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(pill);
    column->setContentsMargins(10, 5, 10, 5);
    column->setSpacing(0);
    QLabel *number = wf_ui::label(QString::number(count), 13, 700, highlighted ? QColor(0xFF2196F3) : QColor(0xFF585858));
    number->setObjectName(u"periodCount"_s);
    column->addWidget(number);
    column->addWidget(wf_ui::label(caption, 10, 400, kTabsGrey));
    return pill;
}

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
        periods->addWidget(workflowTabsPeriodPill(t.fires7d, u"last 7 days"_s, false));
        periods->addWidget(workflowTabsPeriodPill(t.fires30d, u"last 30 days"_s, true));
        periods->addStretch();
        left->addLayout(periods);
        row->addLayout(left, 1);
        // The total with its caption right under it, in the card's middle.
        auto *right = new QVBoxLayout;
        right->setSpacing(0);
        right->addStretch(1);
        QLabel *total = wf_ui::label(QString::number(t.totalFires), 26, 700, kTabsDark);
        total->setAlignment(Qt::AlignRight);
        total->setObjectName(u"triggerTotalFires"_s);
        right->addWidget(total);
        right->addWidget(wf_ui::label(u"total fires"_s, 11, 400, kTabsGrey), 0, Qt::AlignRight);
        right->addStretch(1);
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
        // The four pills wrap onto a second row when the card is narrow.
        auto *pills = new FlowLayout(nullptr, 10, 6);
        const QList<std::tuple<int, QString, QRgb>> counts{{stat.failed, u"failed"_s, 0xFFEF4444},
                                                           {stat.skipped, u"skipped"_s, 0xFF9CA3AF},
                                                           {stat.delayed, u"delayed"_s, 0xFFF59E0B},
                                                           {stat.running, u"running"_s, 0xFF6366F1}};
        for (const auto &[count, label, color] : counts) {
            auto *pill = new QWidget;
            pill->setObjectName(u"nodePill"_s);
            auto *pillRow = workflowTabsRow(4);
            pill->setLayout(pillRow);
            pillRow->addWidget(wf_ui::dot(QColor::fromRgba(color), 8));
            pillRow->addWidget(wf_ui::label(QString::number(count), 12, 700, QColor::fromRgba(color)));
            pillRow->addWidget(wf_ui::label(label, 12, 400, kTabsGrey));
            pills->addWidget(pill);
        }
        layout->addLayout(pills);
        column->addWidget(card);
    }
    column->addStretch();
    return workflowTabsScroll(content);
}

} // namespace

namespace workflow_desktop_tabs {

QWidget *settings(WorkflowAnalysisController &ctrl, int &subTab)
{
    auto *body = new WorkflowTabsSwitch({u"Triggers"_s, u"Conditions"_s, u"Actions"_s, u"Progress"_s}, subTab,
                                        [&ctrl](int tab) -> QWidget * {
                                            // A failed load says so in each sub-tab, not "no data".
                                            if (QWidget *failure = ctrl.analytics.isEmpty() ? wf_ui::analyticsFailure(ctrl) : nullptr)
                                                return failure;
                                            const WorkflowAnalyticsModel record =
                                                ctrl.analytics.isEmpty() ? WorkflowAnalyticsModel() : ctrl.analytics.at(0);
                                            switch (tab) {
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
    body->setObjectName(u"workflowSettingsBody"_s);
    ctrl.analytics.watch(body, [body] { body->refresh(); });
    ctrl.analyticsFailure.watch(body, [body] { body->refresh(); });
    return body;
}

} // namespace workflow_desktop_tabs
