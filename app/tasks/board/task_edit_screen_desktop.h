#pragma once

// The desktop page on which one task is created or edited in full. It keeps
// no form of its own: every field edits the shared TaskController form and
// "Save" goes through saveTask.

#include "app/core/paged_loads.h"
#include "app/tasks/task.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TaskController;
namespace platform {
class Timer;
}

class TaskEditScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit TaskEditScreenDesktop(std::optional<Task> task, QWidget *parent = nullptr);
    ~TaskEditScreenDesktop() override;

    QLineEdit *titleEdit() const { return m_title; }
    QPushButton *saveButton() const { return m_save; }
    QLineEdit *tagInput() const { return m_tagInput; }
    QLineEdit *associationSearch() const { return m_assocSearch; }
    QComboBox *associationKind() const { return m_assocKind; }
    QToolButton *statusBox() const { return m_status; }
    QToolButton *assigneeBox() const { return m_assignee; }

    QCoro::Task<void> save();
    // Once the assignable users are loaded, "Select Assignee" over them; its
    // "Save" makes the chosen user the form's assignee.
    QCoro::Task<void> pickAssignee();
    // A name becomes a chip only when it names a loaded task tag.
    void addTag(const QString &text);
    // The search address of the kind shown for `query` (page 1, 20 a page).
    QString associationAddress(const QString &kindKey, const QString &query) const;
    QCoro::Task<void> runAssociationSearch(QString text);
    void pickAssociation(const QJsonObject &entry);
    static QString displayName(const QString &kindKey, const QJsonObject &entry);

private:
    void refresh();
    void rebuildTagChips();
    void rebuildAssocChips();
    void close();
    QToolButton *optionBox(const QString &field);

    TaskController *m_ctrl = nullptr;
    std::optional<Task> m_task;
    QLineEdit *m_title = nullptr;
    QPushButton *m_save = nullptr;
    QToolButton *m_status = nullptr;
    QToolButton *m_priority = nullptr;
    QToolButton *m_type = nullptr;
    QToolButton *m_assignee = nullptr;
    QToolButton *m_dueDate = nullptr;
    QToolButton *m_dueTime = nullptr;
    QComboBox *m_reminder = nullptr;
    QCheckBox *m_repeat = nullptr;
    QComboBox *m_assocKind = nullptr;
    QLineEdit *m_assocSearch = nullptr;
    QWidget *m_assocChips = nullptr;
    QWidget *m_tagChips = nullptr;
    QLineEdit *m_tagInput = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    platform::Timer *m_searchDebounce = nullptr;
    NewestLoad m_searches;
};
