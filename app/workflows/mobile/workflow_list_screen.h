#pragma once

// The small-screen page of "/workflow-list": the workflows as cards with a
// three-dot menu (pause or resume, duplicate, delete), pull to refresh, more
// at the end of the list, and a search field that narrows the loaded
// workflows by name.

#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/workflows/list/workflow_list_model.h"

#include <QFrame>
#include <QWidget>

#include <functional>
#include <optional>

class AppSmartRefresh;
class DtLoadErrorPanel;
class FloatingHeader;
class QVBoxLayout;
class WorkflowListController;

// One workflow: name, description and status, last run and runs, the steps
// chip, the creator and the menu. A tap outside the menu opens it.
class WorkflowListCard : public QFrame
{
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> open, pauseOrResume, duplicate, remove;
    };
    WorkflowListCard(const WorkflowListModel &workflow, Actions actions, QWidget *parent = nullptr);
    // "Resume" for a paused workflow (any case), "Pause" otherwise.
    static QString pauseLabel(const QString &status);
    // The first character in upper case, the rest as sent.
    static QString statusText(const QString &status);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Actions m_actions;
};

class WorkflowListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowListScreen(QWidget *parent = nullptr);

private:
    // Shows the load's state and updates the cards by workflow.
    void refresh();
    QWidget *card(const WorkflowListModel &workflow);

    WorkflowListController &m_ctrl;
    AppSmartRefresh *m_smart = nullptr;
    QVBoxLayout *m_list = nullptr;
    FloatingHeader *m_searchHeader = nullptr;
    QWidget *m_shimmer = nullptr;
    DtLoadErrorPanel *m_failure = nullptr;
    QWidget *m_empty = nullptr;
    QVBoxLayout *m_cardsColumn = nullptr;
    QWidget *m_templates = nullptr;
    std::optional<KeyedRows<QString, WorkflowListModel>> m_cards;
};
