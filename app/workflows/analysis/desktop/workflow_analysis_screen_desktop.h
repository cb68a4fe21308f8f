#pragma once

// One workflow's desktop page: the header (name, status pill, size, the
// status and "Save" buttons) above a card with six tabs, "Dashboard",
// "Lead", "Inspector", "Canvas", "Settings" and "Email". Everything comes
// from the registered WorkflowAnalysisController, which the page reloads
// for its workflow when it is first shown.

#include "app/workflows/analysis/workflow_analysis_controller.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

class WorkflowAnalysisScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("WorkflowAnalysisScreenDesktop");
    enum class Tab { dashboard, lead, inspector, canvas, settings, email };

    explicit WorkflowAnalysisScreenDesktop(QString workflowId, QWidget *parent = nullptr);

    QString workflowId() const { return m_workflowId; }
    Tab tab() const { return m_tab; }
    void selectTab(Tab tab);
    QWidget *body() const { return m_body; }
    WorkflowAnalysisController &controller() const { return *m_ctrl; }

    // Sub-tabs the page keeps while its tabs change.
    int settingsSubTab = 0;
    int emailSubTab = 0;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuildHeader();
    void rebuildTabs();
    void rebuildBody();

    QString m_workflowId;
    // The page reads the controller only while it is there.
    QPointer<WorkflowAnalysisController> m_ctrl;
    Tab m_tab = Tab::dashboard;
    bool m_started = false;
    QVBoxLayout *m_headerHost;
    QVBoxLayout *m_tabsHost;
    QVBoxLayout *m_bodyHost;
    QWidget *m_header = nullptr;
    QWidget *m_tabs = nullptr;
    QWidget *m_body = nullptr;
};

// The tab bodies, each rebuilding from the controller.
namespace workflow_desktop_tabs {
QWidget *dashboard(WorkflowAnalysisController &ctrl);
QWidget *lead(WorkflowAnalysisController &ctrl);
QWidget *inspector(WorkflowAnalysisController &ctrl);
QWidget *settings(WorkflowAnalysisController &ctrl, int &subTab);
QWidget *email(WorkflowAnalysisController &ctrl, int &subTab);
QWidget *comingSoon(const QString &feature);
// The seven stat cards' width for the row's available width.
int statCardWidth(int available);
} // namespace workflow_desktop_tabs
