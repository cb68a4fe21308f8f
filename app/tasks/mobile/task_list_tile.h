#pragma once

// One task's card in the small-screen task list: the task-type icon on its
// coloured disc (a check mark while picking), the title with the time since
// the due date or the completed check, the assignee, and the status and
// priority chips that change the task in place.

#include "app/lists/controls/card_press.h"
#include "app/tasks/task.h"

#include <QWidget>

class PriorityDropdown;
class QLabel;
class TaskController;

class TaskListTile : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;
    static constexpr int kChipMenuHeight = 250;

    TaskListTile(TaskController &controller, const Task &task, QWidget *parent = nullptr);

    qint64 taskId() const { return m_task.id; }
    const Task &task() const { return m_task; }
    // Follows the list's picking and whether this card is picked, in place.
    void setSelection(bool selecting, bool selected);
    // Whether a card of `a` reads as one of `b` (what the card shows is equal).
    static bool drawsSame(const Task &a, const Task &b);
    bool isSelected() const { return m_selected; }
    QString titleText() const;
    // The time since the due date as the card reads it; empty when the card
    // shows the completed check or the task has no due date.
    QString dueText() const;
    bool showsCompletedCheck() const { return m_completed; }
    QString assigneeText() const;
    PriorityDropdown *statusChip() const { return m_status; }
    PriorityDropdown *priorityChip() const { return m_priority; }
    // The colour of the type disc (the selection check's blue while picking).
    QColor discColor() const { return m_discColor; }

signals:
    void tapped();
    void longPressed();
    void statusChosen(const QString &value);
    void priorityChosen(const QString &value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Task m_task;
    bool m_selecting = false;
    bool m_selected = false;
    bool m_styled = false;
    bool m_completed = false;
    QWidget *m_disc = nullptr;
    QColor m_discColor;
    QLabel *m_title = nullptr;
    QLabel *m_due = nullptr;
    QLabel *m_assignee = nullptr;
    PriorityDropdown *m_status = nullptr;
    PriorityDropdown *m_priority = nullptr;
    CardPress m_press;
};
