#pragma once

// The small-screen task list's filter form, shown in a bottom sheet. It
// edits the shared TaskController's filter inputs and keeps nothing itself.

#include "app/core/load_result.h"

#include <QColor>
#include <QDate>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>

class QPlainTextEdit;
class TaskChoiceField;
class QLabel;
class TaskTagField;
class QLineEdit;
class QPushButton;
class TaskController;

namespace task_filter {
// The "Assigned To" picker's reading of a team-member record.
QString memberLabel(const QJsonObject &record);
qint64 memberId(const QJsonObject &record);
QColor tagColor(int n);
// A creator as the "Created By" field shows it: the user's name, "• " and
// the e-mail, the business name in parentheses.
QString creatorText(const QJsonObject &record);
QString updaterText(const QJsonObject &record);
// The label of a reminder value; any other value has none.
QString reminderLabel(const QString &value);

enum class DateBox { DueStart, DueEnd, CreatedStart, CreatedEnd };
struct DateWindow {
    QDate first;
    QDate initial;
    QDate last;
};
// Where a date box opens: due dates up to a year ahead (an end up to a year
// after its start), creation dates up to today. An end box opens only once
// its start is set.
std::optional<DateWindow> dateWindow(DateBox box, std::optional<QDate> start, std::optional<QDate> end, QDate today);
}

class TaskFilterSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TaskFilterSheet(QWidget *parent = nullptr);

    QLineEdit *titleEdit() const { return m_title; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *clearButton() const { return m_clear; }
    QPlainTextEdit *notesEdit() const { return m_notes; }
    TaskTagField *tagField() const { return m_tags; }
    QPushButton *dateButton(task_filter::DateBox box) const { return m_dates.value(int(box)); }
    TaskChoiceField *reminderBox() const { return m_reminder; }
    TaskChoiceField *repeatBox() const { return m_repeat; }
    QPushButton *createdByButton() const { return m_createdBy; }
    QPushButton *updatedByButton() const { return m_updatedBy; }
    QPushButton *assigneeChip() const { return m_assigneeChip; }
    // Opens the date picker of a box within its window, or says that the
    // start comes first.
    QCoro::Task<void> pickDate(task_filter::DateBox box);
    // "Created By" (true) or "Updated By": one partner user.
    QCoro::Task<void> pickUser(bool created);
    QCoro::Task<void> apply();
    QCoro::Task<void> clearAll();
    QCoro::Task<void> showAssignToDialog();
    // A page of team members for the picker. Page 1 without search serves
    // the controller's assignable users when loaded; the answers are kept in
    // `seen` and never replace the controller's list.
    QCoro::Task<ObjectsPage> loadMembers(int page, QString search, QList<QJsonObject> *seen);

private:
    void refresh();

    TaskController *m_ctrl = nullptr;
    QLineEdit *m_title = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_assignee = nullptr;
    QPushButton *m_assigneeChip = nullptr;
    TaskTagField *m_tags = nullptr;
    QList<QPushButton *> m_dates;
    TaskChoiceField *m_reminder = nullptr;
    TaskChoiceField *m_repeat = nullptr;
    QPushButton *m_createdBy = nullptr;
    QPushButton *m_updatedBy = nullptr;
};
