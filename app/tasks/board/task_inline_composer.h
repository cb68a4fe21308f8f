#pragma once

// The one-line composer of the task board: a title field, chips for the
// assignee, due date, priority, status and type, "Save" and "Cancel". It
// edits the controller's shared form and saves through it; a subtask
// composer carries its parent's id. The board makes it once when it opens
// and keeps it while the rows under and around it change, so a title being
// typed, its caret and the picked chips stay.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class AnchoredPopup;
class DropdownPanel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TaskController;

class TaskInlineComposer : public QWidget
{
    Q_OBJECT
public:
    TaskInlineComposer(TaskController &controller, std::optional<qint64> parentId, QWidget *parent = nullptr);

    QLineEdit *titleEdit() const { return m_title; }
    QPushButton *saveButton() const { return m_save; }
    QToolButton *assigneeChip() const { return m_assignee; }
    QToolButton *dueChip() const { return m_due; }
    const QList<QToolButton *> &optionChips() const { return m_optionChips; }
    // The title field takes the keyboard focus (the board calls it once,
    // when the composer first shows).
    void focusTitle();
    void save();
    // The assignee popup under the chip: a "Search…" field over the
    // assignable users as they are now, narrowed on every keystroke; a
    // tapped user becomes the form's assignee.
    void pickAssignee();
    // The open assignee popup's panel, or null.
    DropdownPanel *assigneePopup() const;
    // The due-date picker, titled "Due date"; a picked day becomes the
    // form's due date, a dismissed picker leaves it.
    QCoro::Task<void> pickDueDate();

private:
    void refresh();
    QToolButton *optionChip(const QString &name, const QString &field);

    TaskController &m_controller;
    std::optional<qint64> m_parentId;
    QLineEdit *m_title = nullptr;
    QToolButton *m_assignee = nullptr;
    QToolButton *m_due = nullptr;
    QList<QToolButton *> m_optionChips;
    QStringList m_picked;
    QPushButton *m_save = nullptr;
    QPointer<AnchoredPopup> m_assigneePopup;
};
