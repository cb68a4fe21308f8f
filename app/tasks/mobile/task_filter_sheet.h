#pragma once

// The small-screen task list's filter form, shown in a bottom sheet. It
// edits the shared TaskController's filter inputs and keeps nothing itself.

#include <QColor>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TaskController;

namespace task_filter {
// The "Assigned To" picker's reading of a team-member record.
QString memberLabel(const QJsonObject &record);
qint64 memberId(const QJsonObject &record);
QColor tagColor(int n);
}

class TaskFilterSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TaskFilterSheet(QWidget *parent = nullptr);

    QLineEdit *titleEdit() const { return m_title; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *clearButton() const { return m_clear; }
    QCoro::Task<void> apply();
    QCoro::Task<void> clearAll();
    QCoro::Task<void> showAssignToDialog();
    // A page of team members for the picker. Page 1 without search serves
    // the controller's assignable users when loaded; the answers are kept in
    // `seen` and never replace the controller's list.
    QCoro::Task<QList<QJsonObject>> loadMembers(int page, QString search, QList<QJsonObject> *seen);

private:
    void refresh();

    TaskController *m_ctrl = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_notes = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_assignee = nullptr;
};
