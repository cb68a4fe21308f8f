#pragma once

// The small dialogs with which a board row changes one field of its task:
// notes, tags and assignee. Each saves through the controller's inline
// change and closes itself when that succeeded; a failure keeps it open.

#include "app/tasks/task.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TaskController;

// The frame the three share: bold title with a close icon, the body, the
// actions at the right.
class TaskRowDialog : public DialogContent
{
    Q_OBJECT
public:
    TaskRowDialog(TaskController &controller, Task task, QWidget *parent = nullptr);
    QLabel *titleLabel() const { return m_title; }
    QPushButton *primaryButton() const { return m_primary; }

protected:
    void setBody(QWidget *body);
    // The primary button's label; an empty label hides it and shows "Edit".
    void setActions(const QString &primaryLabel, bool withEdit);
    void setSaving(bool saving);
    virtual QCoro::Task<bool> save() = 0;
    virtual void enterEdit() {}
    virtual bool canSave() const { return true; }
    void refreshPrimary();

    TaskController &m_controller;
    Task m_task;

private:
    QCoro::Task<void> runSave();
    QLabel *m_title = nullptr;
    QVBoxLayout *m_bodySlot = nullptr;
    QPushButton *m_primary = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_edit = nullptr;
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
    QStringList selectedNames() const { return m_selected; }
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
    QStringList m_selected;
    bool m_editing = false;
};

class EditAssigneeDialog : public TaskRowDialog
{
    Q_OBJECT
public:
    EditAssigneeDialog(TaskController &controller, Task task, QWidget *parent = nullptr);
    QComboBox *picker() const { return m_picker; }

protected:
    QCoro::Task<bool> save() override;
    bool canSave() const override;

private:
    QComboBox *m_picker = nullptr;
    QList<QJsonObject> m_entries;
};

// Opens one of the dialogs over `anchor` and completes when it closes.
QCoro::Task<void> showTaskRowDialog(QWidget *anchor, TaskRowDialog *dialog);
