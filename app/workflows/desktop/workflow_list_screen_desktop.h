#pragma once

// The desktop page "Workflows": the user's workflows grouped Active, Paused
// and Draft, as a card grid or a table, each with its status switch,
// duplicate and delete; "New Workflow" leads to the template gallery and a
// click on a workflow opens its analysis page.

#include "app/workflows/list/workflow_list_model.h"

#include <QWidget>

class DtViewToggle;
class QScrollArea;
class QVBoxLayout;
class WorkflowListController;

class WorkflowListScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("WorkflowListScreenDesktop");

    explicit WorkflowListScreenDesktop(QWidget *parent = nullptr);
    bool isListView() const { return m_isListView; }
    // Shows the table (true) or the card grid; the List / Grid switch follows.
    void setListView(bool list);

private:
    void rebuild();
    void fillGroups();
    QWidget *buildCard(const WorkflowListModel &workflow);
    QWidget *buildTable(const QList<WorkflowListModel> &items);
    QWidget *buildRow(const WorkflowListModel &workflow);
    QWidget *buildTemplates();
    QWidget *buildActions(const WorkflowListModel &workflow, bool withToggle);
    void openTemplates();

    WorkflowListController &m_ctrl;
    bool m_isListView = false;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_templates = nullptr;
    DtViewToggle *m_toggle = nullptr;
};
