#pragma once

// The small dialogs with which a board row changes one field of its task:
// notes, tags and assignee. Each saves through the controller's inline
// change and closes itself when that succeeded; a failure keeps it open.
// Beside them the editor's "Select Assignee", which only picks.

#include "app/tasks/task.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TaskController;

// The frame of the task dialogs: bold title with a close icon, the body,
// the actions at the right.
class TaskDialogFrame : public DialogContent
{
    Q_OBJECT
public:
    explicit TaskDialogFrame(QWidget *parent = nullptr);
    QLabel *titleLabel() const { return m_title; }
    QPushButton *primaryButton() const { return m_primary; }

protected:
    void setBody(QWidget *body);
    // The primary button's label; with `withEdit` it is hidden and "Edit" shows.
    void setActions(const QString &primaryLabel, bool withEdit);
    void refreshPrimary();
    virtual bool primaryEnabled() const { return true; }
    virtual void onPrimary() = 0;
    virtual void enterEdit() {}

private:
    QLabel *m_title = nullptr;
    QVBoxLayout *m_bodySlot = nullptr;
    QPushButton *m_primary = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_edit = nullptr;
};

// A row's dialog: saves its one field of the task and closes when that
// succeeded.
class TaskRowDialog : public TaskDialogFrame
{
    Q_OBJECT
public:
    TaskRowDialog(TaskController &controller, Task task, QWidget *parent = nullptr);

protected:
    void setSaving(bool saving);
    virtual QCoro::Task<bool> save() = 0;
    virtual bool canSave() const { return true; }
    bool primaryEnabled() const override { return !m_saving && canSave(); }
    void onPrimary() override;

    TaskController &m_controller;
    Task m_task;

private:
    QCoro::Task<void> runSave();
    bool m_saving = false;
};

class EditNotesDialog : public TaskRowDialog
{
    Q_OBJECT
public:
    EditNotesDialog(TaskController &controller, Task task, QWidget *parent = nullptr);
    QPlainTextEdit *editor() const { return m_editor; }

protected:
    QCoro::Task<bool> save() override;
    void enterEdit() override;

private:
    QPlainTextEdit *m_editor = nullptr;
};

class EditTagsDialog : public TaskRowDialog
{
    Q_OBJECT
public:
    EditTagsDialog(TaskController &controller, Task task, QWidget *parent = nullptr);
    QLineEdit *input() const { return m_input; }
    QStringList selectedNames() const;
    // Tags to offer: known tags (the loaded ones and the task's own) not yet
    // selected and matching the typed text.
    QList<QJsonObject> suggestions() const;
    void addByName(const QString &text);
    void addKnown(const QJsonObject &tag);
    void removeName(const QString &name);

protected:
    QCoro::Task<bool> save() override;
    void enterEdit() override;

private:
    QList<QJsonObject> knownTags() const;
    void rebuildChips();

    QLineEdit *m_input = nullptr;
    QWidget *m_chips = nullptr;
    QWidget *m_suggestions = nullptr;
    QScrollArea *m_suggestionScroll = nullptr;
    QHash<QString, QWidget *> m_chipByName; // by lower-cased name
    QHash<QString, QWidget *> m_pillByName;
    // The chosen tags by their ids: the task's own stay as they were, named
    // or not, until the user removes them.
    struct ChosenTag {
        QString name;
        std::optional<qint64> id;
    };
    bool isChosen(const QString &name) const;
    QList<ChosenTag> m_chosen;
    bool m_editing = false;
};

// The searchable drop-down over the controller's assignable users, each
// shown by `task_board::assigneeLabel`; it follows the list as it changes.
using AssigneeDropdown = SearchableDropdownField<QJsonObject>;
AssigneeDropdown *assigneeDropdown(TaskController &controller, QWidget *parent = nullptr);

class EditAssigneeDialog : public TaskRowDialog
{
    Q_OBJECT
public:
    EditAssigneeDialog(TaskController &controller, Task task, QWidget *parent = nullptr);
    AssigneeDropdown *picker() const { return m_picker; }

protected:
    QCoro::Task<bool> save() override;
    bool canSave() const override;

private:
    AssigneeDropdown *m_picker = nullptr;
};

// "Select Assignee": picks one of the assignable users and ends with it
// (a QJsonObject) on "Save"; the close icon, "Cancel" or a click outside
// end it with nothing. The current assignee starts selected when the list
// holds it.
class AssigneeSelectDialog : public TaskDialogFrame
{
    Q_OBJECT
public:
    AssigneeSelectDialog(TaskController &controller, std::optional<qint64> currentId, QWidget *parent = nullptr);
    AssigneeDropdown *picker() const { return m_picker; }

protected:
    bool primaryEnabled() const override;
    void onPrimary() override;

private:
    AssigneeDropdown *m_picker = nullptr;
};

// Opens one of the dialogs over `anchor` and completes when it closes.
QCoro::Task<void> showTaskRowDialog(QWidget *anchor, TaskRowDialog *dialog);
