#pragma once

// The small-screen page of one workflow ("/workflow-analysis-details"): an
// app bar and five tabs, "Dashboard", "Lead", "Triggers", "Conditions" and
// "Actions", over the route's WorkflowAnalysisController.

#include "platform/rx/rx.h"

#include <QPointer>
#include <QWidget>

class AppTabBarCommonWidget;
class SwipeTabView;
class WorkflowAnalysisController;
namespace wf_ui {
class ScrolledRegion;
}

class WorkflowAnalysisDashboard : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowAnalysisDashboard(QWidget *parent = nullptr);
    void showTab(int index);
    SwipeTabView *tabs() const { return m_views; }

private:
    // The tab shown: the tab row and the swiped views follow it both ways.
    platform::Rx<int> m_tab{0};
    SwipeTabView *m_views;
    AppTabBarCommonWidget *m_tabRow = nullptr;
};

// The Actions tab's accordion: which collapsible section is open (−1: none).
class WorkflowActionsTab : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowActionsTab(WorkflowAnalysisController &ctrl, QWidget *parent = nullptr);
    int openIndex() const { return m_open; }
    void toggle(int index);

private:
    void rebuild();
    // The accordion, or the state shown in its place.
    QWidget *body();
    // Shows each collapsible section open or closed by the open index.
    void showOpen();

    // A collapsible section's cards and its two arrows.
    struct Fold {
        QPointer<QWidget> cards;
        QPointer<QWidget> arrowUp;
        QPointer<QWidget> arrowDown;
    };

    WorkflowAnalysisController &m_ctrl;
    int m_open = -1;
    wf_ui::ScrolledRegion *m_region = nullptr;
    QWidget *m_body = nullptr;
    QList<Fold> m_folds;
};
