#pragma once

// The small-screen task form ("/add-new-task"): create without arguments,
// edit with {"task": Task}. Every value lives in the shared TaskController;
// "Save" goes through saveTask and leaves the page on success.

#include "app/core/load_result.h"
#include "app/tasks/task.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>

#include <optional>

class AppDatePickerField;
class CustomPickerField;
class QAbstractButton;
class QToolButton;
class QCheckBox;
class TaskChoiceField;
class QPlainTextEdit;
class TaskTagField;
class QLabel;
class QLineEdit;
class QPushButton;
class TaskController;

namespace add_task {
// The chip names of `ids` after a picker confirm: the name of the loaded
// record with that id, else the name the id had before, else "#id", so the
// names always stay parallel to the ids.
QList<QString> namesFor(const QList<qint64> &ids, const QList<QJsonObject> &records, const QString &kindKey,
                        const QList<qint64> &previousIds, const QList<QString> &previousNames);
// "weekly" → "Weekly": each word with its first letter upper case.
QString capitaliseWords(const QString &text);
// The picker's address for a kind ("contacts" …), page and search text.
QString pickerAddress(const QString &kindKey, int page, const QString &search);
}

// The list of the assignee sheet: the assignable users whose name (or
// e-mail) holds the search text; the signed-in user's row says "Myself".
class TaskAssigneeSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TaskAssigneeSheet(TaskController &ctrl, QWidget *parent = nullptr);
    QLineEdit *searchEdit() const { return m_search; }
    QList<QAbstractButton *> rows() const { return m_rows; }
    // The close button on the current assignee's row, or null.
    QToolButton *clearButton() const { return m_clear; }
    static QString entryName(const QJsonObject &user);

private:
    void rebuild();
    TaskController &m_ctrl;
    QLineEdit *m_search = nullptr;
    QWidget *m_list = nullptr;
    QList<QAbstractButton *> m_rows;
    QToolButton *m_clear = nullptr;
};

// Opens the assignee sheet over `anchor`: a row takes that user, the current
// assignee's close button clears the choice. With `fallBackToSelf`, once the
// sheet has closed in any way without an assignee set, the signed-in user is
// taken (the first user when that one is not listed).
QCoro::Task<void> pickTaskAssignee(QWidget *anchor, TaskController *controller, bool fallBackToSelf);

class AddTaskScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddTaskScreen(const QVariantMap &args, QWidget *parent = nullptr);

    bool isEditing() const { return m_editingId.has_value(); }
    QLineEdit *titleEdit() const { return m_title; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *titleError() const { return m_titleError; }
    TaskTagField *tagField() const { return m_tags; }
    AppDatePickerField *dueDateField() const { return m_dueDate; }
    QCheckBox *repeatBox() const { return m_repeat; }
    QWidget *repeatBlock() const { return m_repeatBlock; }
    TaskChoiceField *frequencyBox() const { return m_frequency; }
    TaskChoiceField *statusBox() const { return m_status; }
    TaskChoiceField *typeBox() const { return m_type; }
    TaskChoiceField *priorityBox() const { return m_priority; }
    TaskChoiceField *reminderBox() const { return m_reminder; }
    QLineEdit *timesEdit() const { return m_times; }
    AppDatePickerField *endsOnField() const { return m_endsOn; }
    CustomPickerField *assigneeField() const { return m_assignee; }
    QCoro::Task<void> save();
    // The assignee sheet: an entry sets the assignee, the current one's
    // close button clears it.
    QCoro::Task<void> pickAssignee();
    // The association button: its label, the blue pill with the count of
    // ids (hidden at none) and a down arrow; a tap opens the chooser.
    QPushButton *associationButton() const { return m_assocButton; }
    QLabel *associationLabel() const { return m_assocLabel; }
    QLabel *associationCount() const { return m_assocCount; }
    // The chooser: a bottom sheet of the five kinds; a row opens its picker.
    QCoro::Task<void> chooseAssociation();
    // Runs the kind's picker ("contacts" …).
    QCoro::Task<void> pickAssociations(QString kindKey);
    // A picker page of the kind: the cached first page without a request,
    // else the backend's records.
    QCoro::Task<ObjectsPage> loadPickerPage(QString kindKey, int page, QString search);
    void confirmAssociations(const QString &kindKey, const QList<qint64> &ids);

private:
    void refresh();
    void rebuildChips();
    void showScheduling();

    TaskController *m_ctrl = nullptr;
    std::optional<qint64> m_editingId;
    QLabel *m_heading = nullptr;
    QPushButton *m_save = nullptr;
    QWidget *m_saving = nullptr; // the app bar's spinner while a save runs
    QLineEdit *m_title = nullptr;
    QLabel *m_titleError = nullptr;
    TaskChoiceField *m_status = nullptr;
    TaskChoiceField *m_type = nullptr;
    TaskChoiceField *m_priority = nullptr;
    CustomPickerField *m_assignee = nullptr;
    TaskChoiceField *m_reminder = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    TaskTagField *m_tags = nullptr;
    AppDatePickerField *m_dueDate = nullptr;
    QCheckBox *m_repeat = nullptr;
    QWidget *m_repeatBlock = nullptr;
    TaskChoiceField *m_frequency = nullptr;
    QLineEdit *m_times = nullptr;
    AppDatePickerField *m_endsOn = nullptr;
    QWidget *m_chips = nullptr;
    QPushButton *m_assocButton = nullptr;
    QLabel *m_assocLabel = nullptr;
    QLabel *m_assocCount = nullptr;
};
