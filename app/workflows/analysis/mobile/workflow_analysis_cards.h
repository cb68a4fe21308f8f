#pragma once

// The small-screen workflow views: the run trend chart, the hour heat map
// with its tap tips, the node card and the all-nodes row, and one lead run's
// card with its path sheet.

#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/workflows/analysis/workflow_analytics_model.h"

#include <QFrame>
#include <QPointer>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;

// "Run Trends" over the days: completed (as an outline area), failed, skipped.
QWidget *commonWorkflowRunTrendChart(const QString &title, const QString &subtitle, const QList<DailyRun> &days,
                                     int height);

// 24 hour cells coloured in five steps, the busiest hour and a tip per cell
// that fades in over 150 ms when the cell is tapped.
class WorkflowActivityHeatmap : public QFrame
{
    Q_OBJECT
public:
    explicit WorkflowActivityHeatmap(const QList<HourlyHeat> &heat, QWidget *parent = nullptr);
    // Shows other counts in the same cells and strip.
    void setHeat(const QList<HourlyHeat> &heat);
    // Closes the open tip and opens the one of `hour`.
    void onHourTap(int hour);
    int openHour() const { return m_openHour; }
    QLabel *tip() const { return m_tip; }
    QList<QWidget *> cells() const { return m_cells; }

private:
    // One hour's cell: its hour and its colour step.
    struct Hour {
        int hour = 0;
        int step = 0;
        bool operator==(const Hour &) const = default;
    };
    std::optional<KeyedRows<int, Hour>> m_hours;
    QLabel *m_peak = nullptr;
    QList<QWidget *> m_cells;
    QList<int> m_counts;
    QLabel *m_tip = nullptr;
    int m_openHour = -1;
};

struct WorkflowStatCell {
    QColor color;
    QString label;
    QString value;
};

// One node's card: icon tile, title, badge, the stat strip and, but for a
// delay node, its success rate and average duration.
QFrame *commonWorkflowDetailActionCard(const QString &title, const QString &nodeType, int total, int success, int errors,
                                       std::optional<double> avgMs, const QString &labelOverride = {},
                                       std::optional<QColor> colorOverride = std::nullopt,
                                       const QList<WorkflowStatCell> &cells = {});
// One row of the all-nodes list.
QFrame *commonAllNodeState(const QString &title, const QString &nodeType, int total, int failed, double successRate);

// One lead run: who fired it, its status, its start and duration, its first
// steps and the "Workflow Path" link, which runs `onPath`.
QFrame *commonWorkflowDetailsLeadCard(const WorkflowDetailsLeadModel &run, std::function<void()> onPath);

namespace workflow_path {
// The run's display name: the contact's name, the workflow's name, or "—".
QString displayName(const WorkflowDetailsLeadModel &run);
// "Passed" / "Failed" from the first condition step that decides; "".
QString conditionResult(const WorkflowDetailsLeadModel &run);
// "lead.contact" gives "Contact".
QString triggerModelLabel(const std::optional<QString> &model);
// The execution items of the sheet, each (label, value), empty values left out.
QList<QPair<QString, QString>> executionItems(const WorkflowDetailsLeadModel &run);
QList<QPair<QString, QString>> leadItems(const WorkflowDetailsLeadModel &run);
QColor cardStepColor(const StepLog &step);
// The icon of a step on the card and in the sheet, by its node type.
QString stepIcon(const StepLog &step);

// Where a step's tip stands on a screen `screenWidth` wide under a circle
// whose left edge is at `circleLeft` and which is `circleWidth` wide: the
// tip's width and left edge, and the arrow's left edge from the tip's.
struct TipPlace {
    int width = 0;
    int left = 0;
    int arrowLeft = 0;
};
TipPlace tipPlace(int screenWidth, int circleLeft, int circleWidth);
} // namespace workflow_path

// The "Workflow Path" sheet of one run: header, step track with a tip per
// step, execution and lead details, "View Lead" and "Close".
class WorkflowPathBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowPathBottomSheet(const WorkflowDetailsLeadModel &run, QWidget *parent = nullptr);
    ~WorkflowPathBottomSheet() override;
    static void show(QWidget *context, const WorkflowDetailsLeadModel &run);
    // A tap on step `index`: shows its tip, or, when that step's tip is the
    // one open, closes it.
    void showStep(int index);
    // Closes the open tip and clears the choice.
    void dismissStep();
    // The open tip (over the whole window, above the sheet), or null.
    QWidget *stepTip() const { return m_tip; }
    int selectedStep() const { return m_selected; }
    QScrollArea *stepTrack() const { return m_track; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    WorkflowDetailsLeadModel m_run;
    QList<QWidget *> m_steps;
    QScrollArea *m_track = nullptr;
    QPointer<QWidget> m_tip;
    int m_selected = -1;
};
