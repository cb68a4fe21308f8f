#pragma once

// The one-line quick-add row of the small-screen task list: a title field
// and small buttons for the assignee, the due date, the priority and the
// type; from the third character a check saves the task and a close icon
// empties the title. The title and the picks are the TaskController's form.

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QToolButton;
class TaskController;

class InlineTaskQuickAdd : public QWidget
{
    Q_OBJECT
public:
    // The fixed choices, stored as listed (the save lower-cases them).
    static inline const QStringList kPriorities{QStringLiteral("none"), QStringLiteral("Low"),
                                                QStringLiteral("Medium"), QStringLiteral("High")};
    static inline const QStringList kTaskTypes{QStringLiteral("to-do"), QStringLiteral("Email"),
                                               QStringLiteral("WhatsApp"), QStringLiteral("Call")};
    // How many days ahead a due date may be picked.
    static constexpr int kDueDaysAhead = 365;

    explicit InlineTaskQuickAdd(TaskController &controller, QWidget *parent = nullptr);

    QLineEdit *titleEdit() const { return m_title; }
    QToolButton *assigneeButton() const { return m_assignee; }
    QToolButton *dueDateButton() const { return m_due; }
    QToolButton *priorityButton() const { return m_priority; }
    QToolButton *typeButton() const { return m_type; }
    QToolButton *confirmButton() const { return m_confirm; }
    QToolButton *closeButton() const { return m_close; }

    QCoro::Task<void> save();
    void close();
    QCoro::Task<void> pickAssignee();
    QCoro::Task<void> pickDueDate();
    QCoro::Task<void> pickPriority();
    QCoro::Task<void> pickType();

private:
    void showActions();
    // A pick among fixed values, shown title-cased, stored as listed in the
    // form's `field`; closing the sheet changes nothing.
    QCoro::Task<void> pickFixed(QStringList values, QString title, platform::RxString TaskController::*field);

    QPointer<TaskController> m_ctrl;
    QLineEdit *m_title = nullptr;
    QToolButton *m_assignee = nullptr;
    QToolButton *m_due = nullptr;
    QToolButton *m_priority = nullptr;
    QToolButton *m_type = nullptr;
    QToolButton *m_confirm = nullptr;
    QToolButton *m_close = nullptr;
};
