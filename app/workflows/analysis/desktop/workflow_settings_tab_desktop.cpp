// The body of the desktop analysis page's Settings tab: triggers, actions
// and progress over the analytics' node figures.

#include "app/workflows/analysis/desktop/workflow_analysis_tabs_parts.h"

#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/scroll_hold.h"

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
    // The rule names the object, so the fill and the rounded corners stay on the frame and are not
    // passed on to the two labels inside.
    pill->setStyleSheet(u"QFrame#periodPill { background: %1; border-radius: 6px; }"_s.arg(highlighted ? u"#EFF6FF"_s : u"#F3F4F6"_s));
    // Maximum keeps the pill from growing beyond its content, so spare width goes to the stretch
    // at the end of its row.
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

// Builds one card per trigger, in the record's order. The result has no scroll area of its own;
// the region in settings() that asks for it provides one.
QWidget *workflowTabsTriggers(const QList<TriggerStat> &triggers)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(10);
    column->addWidget(workflowTabsSection(u"TRIGGER ACTIVITY"_s, triggers.size()));
    // The section title above still stands, with a count of 0, and the loop below then adds
    // nothing.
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
        // Model and event are separate badges, and one that is empty is left out, so no blank pill
        // is drawn.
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
        // This stretch and its equal below the caption share the spare height evenly, which
        // centres the pair.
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
    return content;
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

// Builds the card for one action node. WorkflowTabsActionsPage hands this function to its keyed
// rows as the way to make a card, so what it shows has to come from the NodeStat alone.
QWidget *workflowTabsActionCard(const NodeStat &stat)
{
    QFrame *card = wf_ui::card();
    card->setObjectName(u"actionNodeCard"_s);
    // With a fixed width, many cards make the strip wider than the page, and it scrolls sideways
    // instead of squeezing them.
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
    // A single whole percentage serves for both the text and its colour, so the two cannot
    // disagree.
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

// Builds the table from separate rows, not a grid. The columns line up because the header and the
// data rows go through the same addRow() and get the same widths.
QWidget *workflowTabsNodeTable(const QList<NodeStat> &stats)
{
    QFrame *table = wf_ui::card();
    table->setObjectName(u"allNodeStatsTable"_s);
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Expects exactly eight cells in the order of the titles below. The loop indexes them without
    // a check, so a shorter list would be read past its end.
    auto addRow = [&](const QList<QWidget *> &cells, bool header) {
        auto *row = new QWidget;
        if (header)
            row->setStyleSheet(u"background: #F8F9FA;"_s);
        auto *layout = workflowTabsRow(10);
        layout->setContentsMargins(12, 8, 12, 8);
        row->setLayout(layout);
        // The two arrays go together column by column: where fixed is 0 the column shares the
        // spare width by its stretch, otherwise it keeps its width. The five number columns take 4
        // × 66 + 72 = 336 pixels. If 450 pixels are then left, NODE, TYPE and RATE get about 200,
        // 100 and 150, in the ratio 4:2:3. A new column needs an entry in both arrays and a higher
        // loop bound.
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
    // The order of the titles must match the order of the cells passed to addRow() for each node.
    for (const QString &title : {u"NODE"_s, u"TYPE"_s, u"TOTAL"_s, u"OK"_s, u"FAIL"_s, u"SKIP"_s, u"AVG"_s, u"RATE"_s})
        header.append(wf_ui::label(title, 11, 700, kTabsGrey));
    addRow(header, true);
    for (const NodeStat &stat : stats) {
        // Drawn before each data row, so there is a line under the header and none after the last
        // row.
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
        // The whole percentage feeds the bar's length, the bar's colour and the text. The bar
        // takes a share, so 75 becomes 0.75.
        const int rate = ratePercent(stat.success, stat.total);
        auto *rateBox = new QWidget;
        auto *rateRow = workflowTabsRow(6);
        rateBox->setLayout(rateRow);
        rateRow->addWidget(new wf_ui::Bar(rate / 100.0, QColor(0xFFE2E8F0), workflowTabsRateColor(rate)), 1);
        QLabel *rateText = wf_ui::label(QString::number(rate) + u'%', 11, 700, workflowTabsRateColor(rate));
        // A fixed width for the text makes the bars in all rows equally long, whether the figure
        // reads "7%" or "100%".
        rateText->setFixedWidth(36);
        rateText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rateRow->addWidget(rateText);
        // The failed count turns red from 1 upwards and is grey at 0, so that a clean column does
        // not draw the eye.
        addRow({name, type, wf_ui::label(QString::number(stat.total), 12, 400, QColor(0xFF2A2A2A)),
                wf_ui::label(QString::number(stat.success), 12, 400, QColor(0xFF22C55E)),
                wf_ui::label(QString::number(stat.failed), 12, 400, stat.failed >= 1 ? QColor(0xFFEF4444) : kTabsGrey),
                wf_ui::label(QString::number(stat.skipped), 12, 400, kTabsGrey),
                wf_ui::label(avgMsText(stat.avgMs), 12, 400, kTabsGrey), rateBox},
               false);
    }
    return table;
}

// What stands over the action cards' strip (its title, or the line that
// there are none) and under it (the table of all nodes).
void workflowTabsActions(QVBoxLayout *over, QVBoxLayout *under, const QList<NodeStat> &actions, const QList<NodeStat> &all)
{
    // Adds to both columns without emptying them; refill() has its guards on them before it calls
    // this.
    over->addWidget(workflowTabsSection(u"ACTION NODES"_s, actions.size()));
    if (actions.isEmpty())
        over->addWidget(wf_ui::centredText(u"No action nodes in this workflow."_s));
    under->addWidget(workflowTabsSection(u"ALL NODE STATS"_s, all.size()));
    under->addWidget(all.isEmpty() ? wf_ui::centredText(u"No node stats available."_s) : workflowTabsNodeTable(all));
}

// The Actions sub-tab: the action nodes' cards in a strip that scrolls
// sideways over the table of all nodes. The strip is made once and keeps
// its cards by node, so a read again keeps both the page's place and the
// strip's; what stands around it is refilled.
class WorkflowTabsActionsPage : public QWidget
{
public:
    // Lays out the page once, from top to bottom: the state (spinner or failure), the head, the
    // card strip, and the tail with the table. Later changes go through refill(), which changes
    // the contents of these places but not the places themselves.
    explicit WorkflowTabsActionsPage(WorkflowAnalysisController &ctrl) : m_ctrl(ctrl)
    {
        setObjectName(u"workflowActionsPage"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_content = new QWidget;
        auto *column = new QVBoxLayout(m_content);
        column->setSpacing(12);
        m_state = new QVBoxLayout;
        m_state->setContentsMargins(0, 0, 0, 0);
        // The stretch gives a spinner or a failure text the spare height of the page.
        column->addLayout(m_state, 1);
        m_head = new QVBoxLayout;
        m_head->setContentsMargins(0, 0, 0, 0);
        m_head->setSpacing(12);
        column->addLayout(m_head);
        auto *strip = new QWidget;
        auto *row = workflowTabsRow(12);
        strip->setLayout(row);
        row->addStretch();
        // The first function gives a card its key: the node's id, or its label when the id is
        // empty. A node without an id that is renamed therefore counts as another node. The object
        // is made here, not in the member list, because it needs the row it is to manage.
        m_cards.emplace(
            row, [](const NodeStat &stat) { return stat.nodeId.isEmpty() ? stat.label : stat.nodeId; },
            [](const NodeStat &stat) { return workflowTabsActionCard(stat); });
        m_strip = workflowTabsScroll(strip, Qt::ScrollBarAsNeeded);
        m_strip->setObjectName(u"actionNodeStrip"_s);
        // The strip scrolls sideways only. Its height must therefore fit the cards, which refill()
        // sees to.
        m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->addWidget(m_strip);
        m_tail = new QVBoxLayout;
        m_tail->setContentsMargins(0, 0, 0, 0);
        m_tail->setSpacing(12);
        column->addLayout(m_tail);
        column->addStretch();
        layout->addWidget(workflowTabsScroll(m_content));
        // Comes last, since it uses the three columns, the strip and m_cards, all of which must
        // exist by then.
        refill();
    }

    // Brings the page to one of three states: a spinner while a first load runs, the failure, or
    // the figures. It runs once from the constructor and then from settings() on each watched
    // change.
    void refill()
    {
        // Loading alone is not enough. While a record is still held, its figures stay on screen
        // and no spinner replaces them.
        const bool waiting = m_ctrl.isLoading() && m_ctrl.analytics.isEmpty();
        const WorkflowAnalyticsModel record = m_ctrl.analytics.isEmpty() ? WorkflowAnalyticsModel() : m_ctrl.analytics.at(0);
        // A failed load says so in place of the figures, not "no data".
        QWidget *failure = m_ctrl.analytics.isEmpty() ? wf_ui::analyticsFailure(m_ctrl) : nullptr;
        // This is also true when there is no record, no load and no failure. The empty model then
        // leads to the texts that say there are no nodes.
        const bool figures = !waiting && !failure;
        // While the figures load, the place waits for them.
        const ColumnRefill::Fill fill = waiting ? ColumnRefill::Placeholder : ColumnRefill::Rows;
        {
            // The block ends this guard before those for the head and the tail are made. When
            // there are figures nothing is added, so a former spinner or failure text is gone.
            const ColumnRefill state(m_state, fill);
            if (waiting)
                m_state->addWidget(wf_ui::spinnerBox());
            else if (failure)
                m_state->addWidget(failure);
        }
        // Both guards are made before the early return below, so the former title and table are
        // also cleared while waiting or after a failure. On the normal path they must last until
        // workflowTabsActions() has added the new contents.
        const ColumnRefill head(m_head, fill);
        const ColumnRefill tail(m_tail, fill);
        if (!figures) {
            // The strip is hidden, not emptied. m_cards keeps its cards, so the next update() can
            // match them by key.
            m_strip->hide();
            return;
        }
        const QList<NodeStat> &actions = record.actionNodeStats;
        // Must come before the height is worked out below, as that is measured on the cards of the
        // new figures.
        m_cards->update(actions);
        m_strip->setVisible(!actions.isEmpty());
        // Without a vertical scroll bar, cards taller than the strip would be cut off, so the
        // minimum follows the content: a size hint of 150 gives 166. An empty strip is hidden and
        // needs no height.
        if (!actions.isEmpty())
            m_strip->setMinimumHeight(m_strip->widget()->sizeHint().height() + 16);
        workflowTabsActions(m_head, m_tail, actions, record.nodeStats);
    }

private:
    // Held by reference and read on each refill, so the controller must outlive the page.
    WorkflowAnalysisController &m_ctrl;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_state = nullptr;
    QVBoxLayout *m_head = nullptr;
    QScrollArea *m_strip = nullptr;
    QVBoxLayout *m_tail = nullptr;
    // Optional only so that it can be made in the constructor's body, once the strip's row exists.
    // It is set from then on, and refill() uses it without a test.
    std::optional<KeyedRows<QString, NodeStat>> m_cards;
};

// Builds one card per node with its share of successes as text and as a bar, and its other counts
// as pills. Like the triggers list it leaves scrolling to the region that shows it.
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
        // The divisor is at least 1, so a node that has not run gives 0 / 1, an empty bar, instead
        // of a division by zero. 3 of 4 gives 0.75. The casts keep the division from being done in
        // whole numbers.
        layout->addWidget(new wf_ui::Bar(double(stat.success) / double(std::max(1, stat.total)), QColor(0xFFFEE2E2), QColor(0xFF16A34A)));
        // The four pills wrap onto a second row when the card is narrow.
        auto *pills = new FlowLayout(nullptr, 10, 6);
        // The colours are stored as plain QRgb values and turned into a QColor below, once for the
        // dot and once for the number.
        const QList<std::tuple<int, QString, QRgb>> counts{{stat.failed, u"failed"_s, 0xFFEF4444},
                                                           {stat.skipped, u"skipped"_s, 0xFF9CA3AF},
                                                           {stat.delayed, u"delayed"_s, 0xFFF59E0B},
                                                           {stat.running, u"running"_s, 0xFF6366F1}};
        // Counts of 0 get their pill too, so the cards have the same four pills in the same order
        // and can be compared at a glance.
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
    return content;
}

} // namespace

namespace workflow_desktop_tabs {

// Builds the four sub-tabs and ties them to the controller. The functions made here keep a
// reference to ctrl and run long after this call, so the controller must outlive the returned
// widget.
QWidget *settings(WorkflowAnalysisController &ctrl, int &subTab)
{
    // Each sub-tab's scroll area is made once; a read of the analytics
    // refills what it shows, through a spinner while the figures load.
    const auto waiting = [&ctrl] { return ctrl.isLoading() && ctrl.analytics.isEmpty(); };
    auto *body = new WorkflowTabsSwitch({u"Triggers"_s, u"Conditions"_s, u"Actions"_s, u"Progress"_s}, subTab,
                                        [&ctrl, waiting](int tab) -> QWidget * {
                                            // Actions has a page class of its own because its card
                                            // strip has to survive a new read. The other tabs are
                                            // drawn again as a whole inside a ScrolledRegion.
                                            if (tab == 2)
                                                return new WorkflowTabsActionsPage(ctrl);
                                            // tab and waiting are captured by value, as the region
                                            // calls this function again on each rebuild. waiting
                                            // is also passed as the second argument, so the region
                                            // itself can ask whether figures are still to come.
                                            return new wf_ui::ScrolledRegion([&ctrl, waiting, tab]() -> QWidget * {
                                                if (waiting())
                                                    return wf_ui::spinnerBox();
                                                // A failed load says so in each sub-tab, not "no data".
                                                if (QWidget *failure = ctrl.analytics.isEmpty() ? wf_ui::analyticsFailure(ctrl) : nullptr)
                                                    return failure;
                                                // Without a record this point is reached only when
                                                // nothing is loading and no failure was given. The
                                                // empty model then makes the tabs show their texts
                                                // for no data.
                                                const WorkflowAnalyticsModel record =
                                                    ctrl.analytics.isEmpty() ? WorkflowAnalyticsModel() : ctrl.analytics.at(0);
                                                // Tab 2 was dealt with above, so the default case
                                                // stands for tab 3, Progress.
                                                switch (tab) {
                                                case 0:
                                                    return workflowTabsTriggers(record.triggerStats);
                                                case 1:
                                                    // Conditions uses nothing from the record, yet it
                                                    // too shows the spinner or the failure first,
                                                    // because those checks come before the switch.
                                                    return comingSoon(u"Conditions"_s);
                                                default:
                                                    return workflowTabsProgress(record.nodeStats);
                                                }
                                            }, waiting);
                                        });
    body->setObjectName(u"workflowSettingsBody"_s);
    // Goes through all four pages, not just the open one, so a tab opened later does not show old
    // figures. The bound must follow the number of titles given to the switch.
    const auto refill = [body] {
        for (int tab = 0; tab < 4; ++tab) {
            // WorkflowTabsActionsPage has no Q_OBJECT macro, which qobject_cast requires, hence
            // the dynamic_cast. A null page gives null in both casts and is skipped.
            if (auto *actions = dynamic_cast<WorkflowTabsActionsPage *>(body->page(tab)))
                actions->refill();
            else if (auto *region = qobject_cast<wf_ui::ScrolledRegion *>(body->page(tab)))
                region->rebuild();
        }
    };
    // Three watches are needed because the choice between spinner, failure and figures depends on
    // all three values. A load that changes several of them refills the pages several times, which
    // is one reason the refills keep the scroll areas.
    ctrl.isLoading.watch(body, refill);
    ctrl.analytics.watch(body, refill);
    ctrl.analyticsFailure.watch(body, refill);
    return body;
}

} // namespace workflow_desktop_tabs
