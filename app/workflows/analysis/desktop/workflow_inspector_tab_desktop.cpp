// The body of the desktop analysis page's Inspector tab.

#include "app/workflows/analysis/desktop/workflow_analysis_tabs_parts.h"

#include "app/ui_kit/widgets/scroll_hold.h"

using namespace Qt::StringLiterals;
using namespace workflow_texts;
using namespace workflow_tabs;

namespace {

// ---- Inspector --------------------------------------------------------------------

class WorkflowTabsInspector : public QWidget
{
public:
    // Sets up the body once; later changes reach it through the four watches, which share one
    // handler. If figures are already loaded, the first node becomes the selection; otherwise
    // m_selectedId stays empty and shownNode() falls back to the first node when they arrive.
    explicit WorkflowTabsInspector(WorkflowAnalysisController &ctrl) : m_ctrl(ctrl)
    {
        setObjectName(u"workflowInspectorBody"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Only entry 0 of analytics is read in this class, so the check for an empty list has to
        // come before at(0).
        if (!ctrl.analytics.isEmpty() && !ctrl.analytics.at(0).nodeStats.isEmpty())
            m_selectedId = ctrl.analytics.at(0).nodeStats.first().nodeId;
        // The builder calls build() anew on each run, so it sees the controller and the selection
        // as they are then. The selection above is set before the builder exists.
        m_live = new WorkflowTabsLive([this] { return build(); });
        layout->addWidget(m_live);
        // The sources feed different parts: analytics the list and most of the panel,
        // workflowDetail the Configuration tab, analyticsFailure and isLoading the choice between
        // list, failure and empty text.
        auto rebuild = [this] { later(); };
        ctrl.analytics.watch(this, rebuild);
        ctrl.workflowDetail.watch(this, rebuild);
        ctrl.analyticsFailure.watch(this, rebuild);
        ctrl.isLoading.watch(this, rebuild);
    }

private:
    // Queues refresh() for the event loop, so no widget is torn down while the handler of the
    // change is still running. With this as the context object, Qt drops the call if the widget is
    // destroyed first. Calls are not merged: a load that changes isLoading and then analytics
    // queues two refreshes, and both read the controller's state at the time they run.
    void later()
    {
        QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    }

    // Figures read again over a node list shown keep that list: it stands
    // while they load, then its rows are drawn again in it, holding the place
    // read, and the panel shows the node again. Any other change draws the
    // body again.
    void refresh()
    {
        // Read once, so that the tests below and the refilled list work from the same figures.
        const QList<NodeStat> all = stats();
        // The list is up but its record is gone while a load runs: the old rows stay. When
        // isLoading changes again, its watch queues another refresh, which settles the matter.
        if (m_nodes && all.isEmpty() && m_ctrl.isLoading())
            return;
        // m_nodes is null until build() has made a list, and again after build() ended in a
        // failure or empty text, so this path is taken just when there is a column to refill.
        // m_selectedId and m_subTab are left alone here, unlike in select().
        if (m_nodes && !all.isEmpty()) {
            fillNodes(all, shownNode());
            // The list is refilled first, then the panel. Both go by shownNode(), so the marked
            // row and the panel agree on the node.
            if (m_panel)
                m_panel->rebuild();
            return;
        }
        // Reached when no list is up yet, or when the load has ended without figures. build() then
        // chooses between list, failure and empty text.
        m_live->rebuild();
    }

    // Returned by value: QList shares its data, so the copy is cheap, and a caller's loop keeps
    // its own list even if the controller's record is replaced meanwhile.
    QList<NodeStat> stats() const
    {
        return m_ctrl.analytics.isEmpty() ? QList<NodeStat>() : m_ctrl.analytics.at(0).nodeStats;
    }

    // The node the panel shows: the selected one, else the first.
    NodeStat shownNode() const
    {
        // The fallback does not change m_selectedId. With "b" selected and a new read holding only
        // "a" and "c", "a" is shown; if a later read brings "b" back, "b" is shown again without a
        // click.
        const QList<NodeStat> all = stats();
        for (const NodeStat &stat : all)
            if (stat.nodeId == m_selectedId)
                return stat;
        // With no nodes at all the result is a default NodeStat, so callers need no null check.
        return all.isEmpty() ? NodeStat() : all.first();
    }

    // The body: the node list beside the panel of the node shown, or the
    // state that stands in for them.
    QWidget *build()
    {
        // The row pointers belong to the former body, so they are dropped before a new one is
        // made. m_nodes is reset by hand because the QPointer clears itself only once the old list
        // is really destroyed, and refresh() must not refill a list that a failure or empty text
        // has replaced.
        m_rows.clear();
        m_nodes = nullptr;
        const QList<NodeStat> all = stats();
        // The failure is asked for only when there is no record. A record still held keeps its
        // figures on screen even if a later load fails. A null answer leads on to the checks
        // below.
        if (QWidget *failure = m_ctrl.analytics.isEmpty() ? wf_ui::analyticsFailure(m_ctrl) : nullptr)
            return failure;
        if (all.isEmpty())
            return wf_ui::centredText(u"No node data available."_s);
        auto *box = new QWidget;
        auto *row = workflowTabsRow(0);
        box->setLayout(row);
        // nodeList() also sets m_nodes and fills m_rows, which refresh() and select() depend on
        // from here on.
        row->addWidget(nodeList(all, shownNode()));
        auto *divider = new QWidget;
        divider->setFixedWidth(1);
        divider->setStyleSheet(u"background: #E5E7EB;"_s);
        row->addWidget(divider);
        // The panel is a live region of its own, so a click or a new read can redraw it without
        // touching the list beside it. Its builder asks shownNode() on each run instead of holding
        // on to one node.
        m_panel = new WorkflowTabsLive([this] { return panel(shownNode()); });
        row->addWidget(m_panel, 1);
        return box;
    }

    // A node's name, blue while its row is the one shown.
    static void nodeNameLook(QLabel *name, bool selected)
    {
        wf_ui::textColourRule(name, selected ? QColor(0xFF2196F3) : kTabsDark);
    }

    // Both results are complete style sheets, because setStyleSheet() replaces the former sheet as
    // a whole. fillNodes() and select() both use them, so a row looks the same whether it was just
    // made or just restyled.
    static QString nodeRowStyle(bool selected)
    {
        return selected ? u"QPushButton { background: rgba(33,150,243,0.06); border: none; border-bottom: 1px solid #F1F5F9; text-align: left; }"_s
                        : u"QPushButton { background: transparent; border: none; border-bottom: 1px solid #F1F5F9; text-align: left; }"_s;
    }

    // A choice in the list marks its row and shows the node; the list stays.
    void select(const QString &id)
    {
        // Must be set before the panel is rebuilt below, as the panel's builder finds its node
        // through this id.
        m_selectedId = id;
        // A click opens the node on its first sub-tab, Errors. That also holds for a click on the
        // node already shown.
        m_subTab = 0;
        // The rows are restyled, not made again. The clicked button therefore outlives its own
        // clicked signal, and the list's scroll position is not disturbed.
        for (const NodeRow &row : std::as_const(m_rows)) {
            const bool selected = row.id == id;
            row.button->setStyleSheet(nodeRowStyle(selected));
            nodeNameLook(row.name, selected);
        }
        if (m_panel)
            m_panel->rebuild();
    }

    // Makes the list's widget and its column, then has fillNodes() fill it. The layout must be in
    // place first, since fillNodes() fetches it back from m_nodes.
    QScrollArea *nodeList(const QList<NodeStat> &stats, const NodeStat &shown)
    {
        m_nodes = new QWidget;
        auto *column = new QVBoxLayout(m_nodes);
        column->setContentsMargins(0, 0, 8, 0);
        column->setSpacing(0);
        fillNodes(stats, shown);
        QScrollArea *scroll = workflowTabsScroll(m_nodes);
        // The list keeps this width; the panel, added with stretch 1 in build(), takes the rest.
        scroll->setFixedWidth(280);
        return scroll;
    }

    // The list's caption and a row for each node, the shown one marked.
    void fillNodes(const QList<NodeStat> &stats, const NodeStat &shown)
    {
        // The cast relies on nodeList() having given m_nodes a QVBoxLayout; another layout type
        // there would break this line without a compile error.
        auto *column = static_cast<QVBoxLayout *>(m_nodes->layout());
        // Has to stand before the first addWidget() and last to the end of the function: nothing
        // else here removes the former rows, so without it a refill would add a second set below
        // the first.
        const ColumnRefill refill(column);
        // The entries point at the former buttons and labels, so they go together with those rows.
        // The loop below enters the new ones.
        m_rows.clear();
        column->addWidget(wf_ui::label(u"NODES"_s, 11, 700, kTabsGrey));
        for (const NodeStat &stat : stats) {
            auto *row = new QPushButton;
            row->setObjectName(u"inspectorNode"_s);
            row->setFlat(true);
            row->setMinimumHeight(52);
            // Compared with the node shown, not with m_selectedId, so that the first row is marked
            // when the selected node is missing from the new figures.
            const bool selected = stat.nodeId == shown.nodeId;
            row->setStyleSheet(nodeRowStyle(selected));
            auto *layout = workflowTabsRow(8);
            layout->setContentsMargins(6, 6, 6, 6);
            row->setLayout(layout);
            layout->addWidget(workflowTabsNodeIcon(stat.nodeType, stat.actionType));
            auto *names = new QVBoxLayout;
            QLabel *name = wf_ui::elided(stat.label.isEmpty() ? u"Node"_s : stat.label, 12, 600, kTabsDark);
            name->setObjectName(u"inspectorNodeName"_s);
            nodeNameLook(name, selected);
            names->addWidget(name);
            // select() reaches the button and the name label through this entry to restyle them.
            m_rows.append({stat.nodeId, row, name});
            names->addWidget(wf_ui::label(nodeTypeSpec(stat.nodeType, stat.actionType).label, 11, 400, kTabsGrey));
            layout->addLayout(names, 1);
            auto *figures = new QVBoxLayout;
            figures->addWidget(wf_ui::label(QString::number(stat.total), 12, 700, kTabsDark), 0, Qt::AlignRight);
            // A failure takes precedence over the rate: 10 runs with 2 failed read "2 fail", not a
            // percentage. With no failure and at least one run the success rate is given. With 0
            // runs and 0 failures the text stays empty and no label is added.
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
            // The click handler takes its own copy, because stat refers into a list that need not
            // exist any more when the row is clicked.
            const QString id = stat.nodeId;
            QObject::connect(row, &QPushButton::clicked, this, [this, id] { select(id); });
            column->addWidget(row);
        }
        // Takes up the spare height, so a short list stays at the top instead of spreading its
        // rows.
        column->addStretch();
    }

    // Builds the right-hand side for one node: the header band, the row of key figures, then the
    // three sub-tabs, which get the remaining height.
    QWidget *panel(const NodeStat &node)
    {
        auto *box = new QWidget;
        box->setObjectName(u"inspectorPanel"_s);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(16, 0, 0, 0);
        column->setSpacing(12);
        const NodeTypeSpec spec = nodeTypeSpec(node.nodeType, node.actionType);
        // The type pill, the short id and the name on a white band over a
        // thin line.
        auto *band = new QFrame;
        band->setObjectName(u"inspectorHeader"_s);
        band->setStyleSheet(u"QFrame#inspectorHeader { background: white; border: none; border-bottom: 1px solid #F1F5F9; }"_s);
        auto *bandColumn = new QVBoxLayout(band);
        bandColumn->setContentsMargins(0, 10, 0, 10);
        bandColumn->setSpacing(6);
        auto *head = workflowTabsRow(8);
        head->addWidget(wf_ui::pill(spec.label, spec.background, spec.foreground, 4, 11));
        QLabel *id = wf_ui::label(shortId(node.nodeId), 11, 400, kTabsGrey);
        id->setObjectName(u"inspectorNodeId"_s);
        head->addWidget(id);
        head->addStretch();
        bandColumn->addLayout(head);
        QLabel *title = wf_ui::label(node.label.isEmpty() ? u"Unnamed Node"_s : node.label, 16, 700, kTabsDark);
        title->setObjectName(u"inspectorTitle"_s);
        bandColumn->addWidget(title);
        column->addWidget(band);

        auto *kpis = workflowTabsRow(18);
        // Adds one figure over its caption to the kpis row. The label also makes the object name,
        // so "Success" gives "kpi_Success"; changing a caption changes the name its value can be
        // found by.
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
        // Held as a double so that the shares below are not whole-number divisions: 7 of 9 gives
        // 77.8, where integers would give 0.
        const double total = node.total;
        tileOf(u"Executions"_s, QString::number(node.total), kTabsDark);
        divider();
        // With no runs the share is set to 0.0 instead of dividing by zero.
        tileOf(u"Success"_s, QString::number(total < 1 ? 0.0 : node.success / total * 100, 'f', 1) + u'%', QColor(0xFF009056));
        divider();
        // The colour goes by the count, not by the rounded share: 1 failure in 5000 runs is 0.02
        // %, which reads "0.0%" but is still red.
        tileOf(u"Failure"_s, QString::number(total < 1 ? 0.0 : node.failed / total * 100, 'f', 1) + u'%',
               node.failed >= 1 ? QColor(0xFFDB0000) : kTabsDark);
        divider();
        tileOf(u"Skipped"_s, QString::number(node.skipped), kTabsDark);
        divider();
        tileOf(u"Avg Duration"_s, inspectorAvgText(node.avgMs), kTabsDark);
        kpis->addStretch();
        column->addLayout(kpis);
        // The page builder holds a copy of the node, since it can run after panel() has returned
        // and its argument is gone. New figures reach the sub-tabs because refresh() rebuilds the
        // whole panel, which makes a new switch with a new copy.
        column->addWidget(new WorkflowTabsSwitch({u"Errors"_s, u"Recent Runs"_s, u"Configuration"_s}, m_subTab,
                                                 [this, node](int tab) {
                                                     return tab == 0   ? errors(node)
                                                            : tab == 1 ? recentRuns(node)
                                                                       : configuration(node);
                                                 }),
                          1);
        return box;
    }

    // Lists the entries of the record's topFailedNodes that carry this node's id, in the record's
    // order. The node's own failed count is not consulted.
    QWidget *errors(const NodeStat &node)
    {
        QList<FailedNode> entries;
        const QList<FailedNode> failedNodes = m_ctrl.analytics.isEmpty() ? QList<FailedNode>() : m_ctrl.analytics.at(0).topFailedNodes;
        for (const FailedNode &failed : failedNodes)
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
            // Error texts can be long, so they wrap in the card instead of being cut.
            text->setWordWrap(true);
            row->addWidget(text, 1);
            // The plural depends on the count: 1 gives "1 failure", 3 gives "3 failures".
            QLabel *count = wf_ui::pill(QString::number(failed.failCount) + u" failure"_s + (failed.failCount == 1 ? QString() : u"s"_s),
                                        QColor(0xFFFFE4E6), QColor(0xFFDB0000), 8, 11);
            count->setObjectName(u"inspectorFailCount"_s);
            row->addWidget(count);
            column->addWidget(card);
        }
        column->addStretch();
        return workflowTabsScroll(content);
    }

    // Gives the pill's colours and writes its wording through text, which must not be null. Case
    // is ignored when matching, so "COMPLETED" reads "Success" in green. A status not known here
    // keeps its own spelling on a grey pill, and an empty one becomes a dash.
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

    // Shows one row for a run that has a step of this node. Steps are matched by their label, as
    // exact text, and the first match in a run is the one used, so a run never fills two rows.
    QWidget *recentRuns(const NodeStat &node)
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setSpacing(0);
        // Counts the rows really added, because the record can hold runs of which none went
        // through this node.
        int shown = 0;
        // This local list also keeps the step pointer below valid, as it points into a run's
        // steps.
        const QList<RecentRun> runs = m_ctrl.analytics.isEmpty() ? QList<RecentRun>() : m_ctrl.analytics.at(0).recentRuns;
        for (const RecentRun &run : runs) {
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
            // The first text that is not empty wins: the step's error, then the run's trigger
            // event, then the run's error, then a dash. A run with both a trigger event and an
            // error of its own therefore shows the event, unless the step itself has an error.
            QString detail = step->error.value_or(QString());
            if (detail.isEmpty())
                detail = run.triggerEvent;
            if (detail.isEmpty())
                detail = run.error;
            layout->addWidget(wf_ui::elided(detail.isEmpty() ? kTabsDash : detail, 12, 400, kTabsGrey), 1);
            // A run without a start time simply has no date label. The locale is fixed to English,
            // so the month reads the same on any system, as in "Mar 5, 14:07".
            if (run.startedAt)
                layout->addWidget(wf_ui::label(QLocale(QLocale::English).toString(*run.startedAt, u"MMM d, HH:mm"_s), 11, 400, kTabsGrey));
            // Filled in by runBadge() on the next line, so that call has to be finished before the
            // pill is made from it.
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

    // Draws on two sources: the Identity section comes from the node's figures, the other sections
    // and the description from the node of the same id in the workflow's detail. Without a detail,
    // or without that id in it, Identity stands alone.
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
        // Adds one titled card to the column. The caption has a fixed width, so the values line up
        // from row to row, and an empty value shows as a dash instead of leaving a gap.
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
        // These three rows are there even when a value is empty; the description is added only
        // when it has text.
        QList<QPair<QString, QString>> identity{{u"Node Type"_s, node.nodeType}, {u"ID"_s, node.nodeId}, {u"Label"_s, node.label}};
        if (graphNode && !graphNode->description.value_or(QString()).isEmpty())
            identity.append({u"Description"_s, *graphNode->description});
        section(u"Identity"_s, identity);
        if (graphNode) {
            const QString event = graphNode->triggerEvent.value_or(QString());
            const QString model = graphNode->triggerModel.value_or(QString());
            // Either value is enough for the section, and a missing one gets no row: an event
            // without a model gives a card with the one row "Event".
            if (!event.isEmpty() || !model.isEmpty()) {
                QList<QPair<QString, QString>> rows;
                if (!event.isEmpty())
                    rows.append({u"Event"_s, event});
                if (!model.isEmpty())
                    rows.append({u"Model"_s, model});
                section(u"Trigger"_s, rows);
            }
            // The test for text also guards the dereference, since value_or() turns a missing
            // action type into an empty string.
            if (!graphNode->actionType.value_or(QString()).isEmpty())
                section(u"Action"_s, {{u"Action Type"_s, *graphNode->actionType}});
            // Asks whether an amount is set, not whether it is above zero, so a delay of 0 still
            // gets its section. The unit is left out when empty, while the type row is added
            // regardless.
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

    // Ties a node's id to the widgets of its row. The pointers do not own anything; they hold
    // until the next fillNodes() or build().
    struct NodeRow {
        QString id;
        QPushButton *button;
        QLabel *name;
    };

    // Held by reference and read on each refresh, so the controller must outlive this widget.
    WorkflowAnalysisController &m_ctrl;
    WorkflowTabsLive *m_live;
    // The node list's rows, kept across the figures read again.
    QPointer<QWidget> m_nodes;
    // A full rebuild of the body can destroy the panel, hence a QPointer: it turns null by itself,
    // and select() and refresh() test it before use.
    QPointer<WorkflowTabsLive> m_panel;
    QList<NodeRow> m_rows;
    QString m_selectedId;
    // Index of the open sub-tab, in the order given to the switch: 0 Errors, 1 Recent Runs, 2
    // Configuration.
    int m_subTab = 0;
};

} // namespace

namespace workflow_desktop_tabs {

// The widget comes back without a parent, so the caller has to place it in a layout or parent that
// will own it.
QWidget *inspector(WorkflowAnalysisController &ctrl)
{
    return new WorkflowTabsInspector(ctrl);
}

} // namespace workflow_desktop_tabs
