#pragma once

// The one controller of every task screen: the task list with its status
// tab, search and filters, the option lists, the task tags and the
// assignable users, the task form with its save, deletes and selection,
// inline changes of single fields, and the inline composers.
//
// Text inputs are RxString holders that the screens bind to. Every list
// request goes out with the newest search and filters; an answer that a
// newer request has overtaken is dropped.

#include "app/core/dropdown_option_model.h"
#include "app/core/edit_body.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/applied_values.h"
#include "app/tasks/task.h"
#include "app/tasks/task_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QMap>

#include <functional>
#include <optional>

namespace platform {
class Timer;
}

class TaskController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 1000;
    static constexpr int kSearchDebounceMs = 1000;

    TaskController();
    ~TaskController() override;

    TaskService taskService;

    // ---- Option lists, tags, assignable users -------------------------
    platform::RxBool assigneeTouched{false};
    platform::RxList<DropdownOptionModel> taskTypeOptions;
    platform::RxBool isLoadingTaskTypes{false};
    platform::RxList<DropdownOptionModel> taskPriorityOptions;
    platform::RxBool isLoadingPriorities{false};
    platform::RxList<DropdownOptionModel> taskStatusOptions;
    platform::RxBool isLoadingStatuses{false};
    platform::RxString tagSearchController;
    platform::RxList<QJsonObject> allTaskTags;
    platform::RxList<QJsonObject> filteredTaskTags;
    platform::RxString newTagText;
    platform::RxBool showTagSuggestions{false};
    // The task form's tag names.
    platform::RxList<QString> selectedTags;

    // ---- Filter inputs ---------------------------------------------------
    platform::RxString filterTitleController;
    platform::RxString filterNotesController;
    platform::RxString filterTagSearchController;
    platform::RxBool isApplyingFilters{false};
    platform::RxString filterStatus;
    platform::Rx<std::optional<QString>> filterAssigneeName;
    platform::Rx<std::optional<qint64>> filterAssigneeId;
    platform::Rx<std::optional<QDate>> filterDueBefore;
    platform::Rx<std::optional<QDate>> filterDueAfter;
    platform::RxString filterReminder;
    platform::Rx<std::optional<bool>> filterIsRepeat;
    platform::RxString filterPriority;
    platform::RxString filterTaskType;
    platform::Rx<std::optional<QDate>> filterCreatedFrom;
    platform::Rx<std::optional<QDate>> filterCreatedTo;
    platform::RxBool filterChanged{false};
    platform::RxBool hasFilterValue{false};
    platform::RxList<QJsonObject> filterUpdatedBy;
    platform::RxList<QJsonObject> filterCreatedBy;
    // The tag filter's own names, apart from the form's.
    platform::RxList<QString> filterSelectedTags;
    platform::RxList<AppliedFilter> appliedFilters;
    platform::RxBool isInlineTaskAddRow{false};
    platform::RxString composerTitleController;

    // ---- The list --------------------------------------------------------
    platform::RxList<Task> tasks;
    platform::RxInt totalTasks{0};
    platform::Rx<QMap<QString, int>> statusCounts;
    platform::RxBool isLoading{false};
    platform::RxBool isLoadingMore{false};
    platform::RxBool hasMore{true};
    platform::RxString errorMessage;
    // Why the last list load failed (possibly an empty text); none when it
    // did not. The task pages show it in the list's place.
    platform::Rx<std::optional<QString>> loadError;
    int currentPage() const { return m_loads.page(); }
    platform::RxString searchQuery;
    platform::RxString searchController;
    platform::RxBool isSelectionMode{false};
    platform::RxList<qint64> selectedTaskIds;
    platform::RxBool isDeleting{false};

    // ---- The task form ---------------------------------------------------
    platform::RxString titleController;
    platform::RxString notesController;
    platform::RxString repeatTimesController{QStringLiteral("1")};
    platform::RxString selectedStatusTab{QStringLiteral("all")};
    platform::RxString selectedTaskType{QStringLiteral("to-do")};
    platform::RxString selectedPriority{QStringLiteral("medium")};
    platform::RxString selectedStatus{QStringLiteral("to-do")};
    platform::RxString selectedReminder{QStringLiteral("none")};
    platform::Rx<std::optional<qint64>> assigneeId;
    platform::Rx<std::optional<QString>> assigneeName;
    platform::Rx<std::optional<QString>> assigneeDisplayName;
    platform::Rx<std::optional<QDateTime>> selectedDueDate;
    platform::Rx<std::optional<QString>> openComposerKey;
    platform::RxDouble nameColumnWidth{260.0};
    platform::RxBool isRepeat{false};
    platform::RxString repeatFrequency{QStringLiteral("daily")};
    platform::Rx<std::optional<QDate>> repeatEndsOn;
    platform::RxList<qint64> associatedContactIds, associatedLeadIds, associatedDealIds, associatedTeamIds,
        associatedPartnerIds;
    platform::RxList<QString> associatedContactNames, associatedLeadNames, associatedDealNames,
        associatedTeamNames, associatedPartnerNames;
    platform::RxList<QJsonObject> assignableUsers;
    platform::RxBool assignableUsersLoaded{false};
    platform::RxBool isCreating{false};
    platform::RxBool isUpdating{false};
    platform::RxBool isUpdatingInline{false};
    // The applied filter's query (without search and page); none while no
    // filter applies.
    const std::optional<QString> &filterQuery() const { return m_filterQuery; }
    platform::RxInt tasksRevision{0};

    // ---- Loading ---------------------------------------------------------
    // First page (replacing the list) or the next page. Never throws.
    QCoro::Task<void> fetchTasks(bool loadMore = false);
    QCoro::Task<void> fetchTaskTypes();
    QCoro::Task<void> fetchPriorities();
    QCoro::Task<void> fetchTaskStatuses();
    QCoro::Task<void> fetchAllTaskTags();
    QCoro::Task<void> loadAssignableUsersOnce();
    // Creates the task tag `name` on the backend (POST "/tags/bulk-create/")
    // and adds it to the loaded tags: the tag, or why it was not made.
    QCoro::Task<LoadResult<QJsonObject>> createTaskTag(QString name);
    // The name of the task tag called `name` (any case, blanks trimmed): a
    // loaded one, else one created now, so that a save sends its id rather
    // than dropping the name; or why it could not be made.
    QCoro::Task<LoadResult<QString>> ensureTaskTag(QString name);
    // Clears the filter form and reloads the first page.
    QCoro::Task<void> refreshTasks();
    // The address of a list request for `page` with the current inputs.
    QString taskListAddress(int page) const;

    void searchTaskTags(const QString &text);
    void onFilterChanged();
    bool hasAnyFilterValue();
    void clearFilterForm();

    // ---- Filters -----------------------------------------------------------
    // Apply: takes the filter inputs, builds the chips and the query from
    // them and loads the first page.
    QCoro::Task<void> applyTaskFilters();
    // Drops the chip's filter (and empties its input) and reloads with the
    // other filters as applied; an edit left in the drawer is not taken.
    QCoro::Task<void> removeAppliedFilter(QString key);
    void onSearchChanged(const QString &text);
    void selectFilterAssignee(std::optional<qint64> id, std::optional<QString> name);

    // ---- The form ------------------------------------------------------------
    void prefillFromTask(const Task &task);
    void clearTaskForm();
    // Creates (no editingId) or updates the task; true when the backend
    // took it. Refuses while another save runs.
    QCoro::Task<bool> saveTask(std::optional<qint64> editingId = std::nullopt,
                               std::optional<qint64> parentId = std::nullopt);
    bool isSaving() const { return isCreating() || isUpdating(); }
    void clearTag();
    // The ids of `names` among the loaded tags (the form's names by default).
    QList<qint64> getSelectedTagIds() const;
    QList<qint64> tagIdsFor(const QList<QString> &names) const;
    QString associatedButtonLabel() const;
    // Keeps "contact", "lead", "deal", "team" or "partner" and empties the rest.
    void clearOtherAssociations(const QString &kind);
    struct AssociationKind {
        QString key;      // "contacts" …
        QString label;    // "Contacts" …
        QString type;     // "contact" …
        platform::RxList<qint64> *ids;
        platform::RxList<QString> *names;
    };
    QList<AssociationKind> associationKinds();

    // ---- Deletes and selection -------------------------------------------------
    QCoro::Task<bool> deleteTask(qint64 id);
    QCoro::Task<bool> deleteSelectedTasks();
    void toggleSelectionMode();
    void toggleTaskSelection(qint64 id);
    void clearTaskSelection();
    QList<Task> topLevelTasks() const;
    QCoro::Task<ObjectsPage> fetchPartners(int page, QString search);

    // ---- Inline changes -----------------------------------------------------------
    // PATCH of `changes` alone; after a 2xx the loaded task (or the subtask
    // inside its parent) takes the changes and tasksRevision rises.
    // (an action: what the user picked, an assignee, tag ids, a status)
    QCoro::Task<bool> updateTaskInline(qint64 id, TaskPick pick, QString successText);
    QCoro::Task<bool> updateTaskAssignee(qint64 id, qint64 userId, QString name, std::optional<QString> email);
    QCoro::Task<bool> updateTaskTags(qint64 id, QList<qint64> tagIds);
    QCoro::Task<bool> updateTaskNotes(qint64 id, QString notes);
    QCoro::Task<bool> quickUpdateTask(qint64 id, std::optional<QString> status, std::optional<QString> priority,
                                      bool skipRefresh = false);
    void applyQuickFieldLocally(qint64 id, std::optional<QString> status, std::optional<QString> priority);
    // The loaded task or subtask with `id`.
    std::optional<Task> findTask(qint64 id) const;

    // ---- Labels ------------------------------------------------------------------
    static QString getRepeatText(const Task &task);
    static QString getReminderText(const QString &code);
    static QString formatLabel(const QString &value);
    static QString taskTypeIcon(const QString &type);
    // The colour the list card draws that icon in (blue for call and e-mail,
    // green for WhatsApp, orange for the rest).
    static QColor taskTypeColor(const QString &type);

    // ---- Composers ----------------------------------------------------------------
    void openTaskComposer(const QString &groupKey);
    void closeTaskComposer();
    static QString subtaskComposerKey(qint64 taskId);
    bool isSubtaskComposerOpen(qint64 taskId) const;
    void toggleSubtaskComposer(qint64 taskId);
    void openSubtaskComposer(qint64 taskId);
    void selectAssignee(const QJsonObject &entry);
    void setInlineTaskAddRowTrue() { isInlineTaskAddRow.set(true); }
    void setInlineTaskAddRowFalse() { isInlineTaskAddRow.set(false); }
    QCoro::Task<void> saveInlineTaskOnly(std::optional<qint64> parentId = std::nullopt);

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<void> fetchOptions(QString address, platform::RxBool &busy,
                                   platform::RxList<DropdownOptionModel> &list, QString logPrefix);
    QString errorTextOf(const ApiResponse &response) const;
    void applyTaskUpdateLocally(qint64 id, const std::function<Task(const Task &)> &transform);
    Task applyChanges(const Task &task, const QJsonObject &changes, const ApiResponse &answer) const;
    QCoro::Task<bool> finishInline(qint64 id, ApiResponse response, QJsonObject changes, QString successText);
    QList<QJsonObject> tagMapsFromIds(const QList<qint64> &ids) const;
    void dropDeletedTask(qint64 id);
    void bindAppliedFilters();
    // The chips and the query of the filters as applied, then page 1.
    QCoro::Task<void> loadAppliedFilters();

    // The filters as their chips say, taken from the inputs at Apply.
    struct AppliedTaskFilter {
        QString title;
        QString notes;
        QString status;
        QString priority;
        QString taskType;
        QString reminder;
        std::optional<qint64> assigneeId;
        std::optional<QString> assigneeName;
        QList<QString> tags;
        std::optional<QDate> dueAfter;
        std::optional<QDate> dueBefore;
        std::optional<QDate> createdFrom;
        std::optional<QDate> createdTo;
        std::optional<bool> isRepeat;
        QList<QJsonObject> createdBy;
        QList<QJsonObject> updatedBy;
    };
    AppliedValues<AppliedTaskFilter> m_applied;

    PagedLoads m_loads;
    NewestLoad m_filterApplies;
    platform::Timer *m_searchDebounce = nullptr;
    std::optional<QString> m_filterQuery;
    QString m_filterTitle; // the title of the applied filter
    // The stored and plain forms of the notes a prefill loaded: unchanged
    // plain text goes back as the stored HTML.
    QList<QJsonObject> m_prefillTags;
    // The task the form edits as stored (empty for a new task) and the keys
    // the user changed since it was filled in; the repeat block's own keys
    // apart. Marked from the form's fields once a prefill is done.
    void watchFormEdits();
    void markEdit(const QString &key);
    StoredRecord m_editStored;
    edit_body::EditedKeys m_edited;
    edit_body::EditedKeys m_repeatEdited;
    bool m_markEdits = false;
    NewestLoad m_tagsLoad;
    NewestLoad m_assigneesLoad;
};
