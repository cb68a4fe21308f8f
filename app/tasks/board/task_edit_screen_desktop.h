#pragma once

// The desktop page on which one task is created or edited in full. It keeps
// no form of its own: every field edits the shared TaskController form and
// "Save" goes through saveTask.

#include "app/core/paged_loads.h"
#include "app/tasks/task.h"
#include "app/ui_kit/widgets/anchored_popup.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class FlowLayout;
class LoadingSpinner;
class QScrollArea;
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
    QToolButton *associationKind() const { return m_assocKindButton; }
    const QString &associationKindKey() const { return m_assocKey; }
    // Shows the kind `key` ("contacts" …) in the ASSOCIATED WITH field.
    void setAssociationKind(const QString &key);
    // The small spinner shown at the search box's end while a search runs.
    LoadingSpinner *associationSpinner() const { return m_assocSpinner; }
    // The results panel of the last association search while it is open.
    QWidget *associationResults() const;
    QToolButton *statusBox() const { return m_status; }
    QToolButton *assigneeBox() const { return m_assignee; }
    QToolButton *priorityBox() const { return m_priority; }
    QToolButton *typeBox() const { return m_type; }
    QToolButton *dueDateBox() const { return m_dueDate; }
    QToolButton *dueTimeBox() const { return m_dueTime; }
    // The option menu a box has open (null when none).
    AnchoredPopup *optionMenu() const { return m_optionMenu; }

    QCoro::Task<void> save();
    // Once the assignable users are loaded, "Select Assignee" over them; its
    // "Save" makes the chosen user the form's assignee.
    QCoro::Task<void> pickAssignee();
    // A name of a loaded task tag becomes its chip; another name is made a
    // task tag first (a failure says why and keeps the text).
    QCoro::Task<void> addTag(QString text);
    // The tag panel under the TAGS field: the filtered task tags, each on a
    // palette square with a tag icon, "No tags", and `Create "X"`.
    void showTagPanel();
    QWidget *tagPanel() const;
    // The search address of the kind shown for `query` (page 1, 20 a page).
    QString associationAddress(const QString &kindKey, const QString &query) const;
    QCoro::Task<void> runAssociationSearch(QString text);
    void pickAssociation(const QJsonObject &entry);
    static QString displayName(const QString &kindKey, const QJsonObject &entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void fillTagPanel();
    void rebuildTagChips();
    void rebuildAssocChips();
    void openAssociationKindMenu();
    void showAssociationSearching(bool searching);
    void showAssociationResults(const std::optional<QString> &failure, const QList<QJsonObject> &results,
                                const QString &text);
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
    QToolButton *m_assocKindButton = nullptr;
    QString m_assocKey;
    QLineEdit *m_assocSearch = nullptr;
    QWidget *m_assocSearchIcon = nullptr;
    LoadingSpinner *m_assocSpinner = nullptr;
    QWidget *m_assocChips = nullptr;
    QWidget *m_tagsBox = nullptr;
    FlowLayout *m_tagFlow = nullptr;
    QLineEdit *m_tagInput = nullptr;
    QWidget *m_assocField = nullptr;
    QPointer<AnchoredPopup> m_assocPanel; // the open results of the last search
    QPointer<AnchoredPopup> m_tagPanel;
    QWidget *m_tagPanelRows = nullptr;
    QScrollArea *m_tagPanelScroll = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    platform::Timer *m_searchDebounce = nullptr;
    NewestLoad m_searches;
    QPointer<AnchoredPopup> m_optionMenu;
};
