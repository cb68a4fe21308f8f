/*
 * Runs the list side of tasks: single and bulk deletes, inline edits, row labels and the inline
 * composers. An inline edit goes from a TaskPick or EditBody through taskService, then
 * finishInline folds the changed keys and the answer into the in-memory list with applyChanges and
 * applyTaskUpdateLocally, without a reload. Deletes and quickUpdateTask reload through
 * refreshTasks instead, the latter unless told to skip it. The coroutines share errorMessage and
 * the flags isDeleting and isUpdatingInline. After a request they check a QPointer before touching
 * members, because the controller may be destroyed while the answer is pending.
 */
#include "app/tasks/task_controller.h"

#include "app/core/api_path.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/json/json_read.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace json = platform::json;

// ---- Deletes and selection ------------------------------------------------------

QCoro::Task<bool> TaskController::deleteTask(qint64 id)
{
    isDeleting.set(true);
    errorMessage.set(QString());
    const QPointer<TaskController> self(this);
    auto removing = taskService.remove(id);
    const ApiResponse response = co_await removing;
    if (!self)
        co_return false;
    // A 204 carries no body, so success is read from the status code alone.
    const bool deleted = response.statusCode == 200 || response.statusCode == 204;
    if (!deleted)
        errorMessage.set(response.isTransportError() ? response.transportError : u"Operation failed"_s);
    if (deleted) {
        // isDeleting stays true until the reload has ended, so the flag covers both the delete and
        // the fresh list.
        auto reload = refreshTasks();
        co_await reload;
        // Still true when the controller went away during the reload: the delete itself had
        // already succeeded.
        if (!self)
            co_return true;
    }
    isDeleting.set(false);
    co_return deleted;
}

// Takes one deleted task out of the list, the selection and the total without a request. Only
// top-level entries are matched; subtasks nested inside a task are not searched.
void TaskController::dropDeletedTask(qint64 id)
{
    tasks.removeIf([id](const Task &task) { return task.id == id; });
    selectedTaskIds.removeIf([id](qint64 selected) { return selected == id; });
    // Clamped at zero, so a total that is already 0 does not become -1.
    totalTasks.set(std::max(0, totalTasks() - 1));
}

// Deletes the selected tasks one after another. With 3, 5 and 8 selected and a 500 for 5, tasks 3
// and 8 leave the list, 5 stays selected, and the result is false with no reload. An empty
// selection returns false without a request or a message.
QCoro::Task<bool> TaskController::deleteSelectedTasks()
{
    if (selectedTaskIds.isEmpty())
        co_return false;
    isDeleting.set(true);
    errorMessage.set(QString());
    const QPointer<TaskController> self(this);
    // A copy of the ids, because dropDeletedTask removes from selectedTaskIds while this loop is
    // running; looping over the live list would break the iteration.
    const QList<qint64> ids = selectedTaskIds();
    bool failed = false;
    for (const qint64 id : ids) {
        auto removing = taskService.remove(id);
        const ApiResponse response = co_await removing;
        if (!self)
            co_return false;
        if (response.isTransportError()) {
            // No answer at all: stop here, the rest stays selected.
            errorMessage.set(response.transportError);
            isDeleting.set(false);
            co_return false;
        }
        if (response.statusCode == 200 || response.statusCode == 204)
            dropDeletedTask(id); // gone from the list and the selection at once
        else
            failed = true;
    }
    if (failed) {
        errorMessage.set(u"Some tasks could not be deleted"_s);
        isDeleting.set(false);
        co_return false;
    }
    // Reached only when no delete failed, so ending the selection here loses nothing that could be
    // retried.
    clearTaskSelection();
    auto reload = refreshTasks();
    co_await reload;
    if (self)
        isDeleting.set(false);
    co_return true;
}

void TaskController::toggleSelectionMode()
{
    isSelectionMode.set(!isSelectionMode());
    // Reads the flag just flipped above: leaving selection mode empties the selection, entering it
    // does not.
    if (!isSelectionMode())
        selectedTaskIds.clear();
}

void TaskController::toggleTaskSelection(qint64 id) { toggleSelected(selectedTaskIds, id); }

void TaskController::clearTaskSelection() { endSelection(selectedTaskIds, isSelectionMode); }

QList<Task> TaskController::topLevelTasks() const
{
    const QList<Task> &all = tasks();
    // Mostly every task is one: the list itself, shared, not a copy of each.
    if (std::all_of(all.cbegin(), all.cend(), [](const Task &task) { return task.isTopLevel(); }))
        return all;
    // Mixed list: the top-level tasks are copied out in their original order.
    QList<Task> out;
    for (const Task &task : all)
        if (task.isTopLevel())
            out.append(task);
    return out;
}

// Fetches one page of 20 partners. A failure is only logged here and errorMessage is left alone;
// the caller has to check ok() on the returned page.
QCoro::Task<ObjectsPage> TaskController::fetchPartners(int page, QString search)
{
    // Parameters are appended with an ampersand, so the path from getPartners must already hold a
    // question mark.
    QString address = ApiPath::getPartners() + u"&all=false&page_size=20&page="_s + QString::number(page);
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    auto request = ApiService().getRequest(address, true);
    const ApiResponse response = co_await request;
    ObjectsPage partners = resultObjectsPage(response);
    if (!partners.ok())
        platform::log::debug(u"Error fetching partners: ", partners.failure());
    co_return partners;
}

// ---- Inline changes ----------------------------------------------------------------

std::optional<Task> TaskController::findTask(qint64 id) const
{
    // Looks at a task and then at its direct subtasks, one level deep. The result is a copy, so
    // changing it does not change the list; applyTaskUpdateLocally does that.
    for (const Task &task : tasks()) {
        if (task.id == id)
            return task;
        for (const Task &sub : task.subtasks)
            if (sub.id == id)
                return sub;
    }
    return std::nullopt;
}

// Gives one map per id, in the order of the ids. An id in neither list still gets a map, with an
// empty tag_name, which applyChanges uses as the sign to look for the name in the task itself.
QList<QJsonObject> TaskController::tagMapsFromIds(const QList<qint64> &ids) const
{
    QList<QJsonObject> maps;
    for (const qint64 id : ids) {
        std::optional<QJsonObject> found;
        // allTaskTags is searched first, so its entry wins when both lists hold the same id.
        for (const auto *list : {&allTaskTags, &filteredTaskTags}) {
            for (const QJsonObject &tag : list->values())
                if (json::integerValue(tag.value(u"id"_s)) == id) {
                    found = tag;
                    break;
                }
            if (found)
                break;
        }
        maps.append(found.value_or(QJsonObject{{u"id"_s, id}, {u"tag_name"_s, QString()}}));
    }
    return maps;
}

// Builds the task as it should look after a successful change, leaving the one passed in
// untouched. A key that is missing or has another JSON type sets nothing in c, so a null
// assigned_to does not count as a change here.
Task TaskController::applyChanges(const Task &task, const QJsonObject &changes, const ApiResponse &answer) const
{
    Task::Changes c;
    if (changes.value(u"status"_s).isString())
        c.status = changes.value(u"status"_s).toString();
    if (changes.value(u"priority"_s).isString())
        c.priority = changes.value(u"priority"_s).toString();
    if (const auto id = json::integerValue(changes.value(u"assigned_to"_s)))
        c.assignedTo = std::optional<qint64>(*id);
    if (const QJsonValue detail = changes.value(u"assigned_to_detail"_s); detail.isObject())
        c.assignedToDetail = AssignedToDetail{json::integer64(detail.toObject(), {u"id"}),
                                              json::string(detail.toObject(), {u"name"})};
    if (changes.value(u"notes"_s).isString())
        c.notes = changes.value(u"notes"_s).toString();
    // An empty array is a change too: it sets an empty tag list, while a missing key leaves c.tags
    // unset.
    if (const QJsonValue tags = changes.value(u"tags"_s); tags.isArray()) {
        QList<qint64> ids;
        for (const QJsonValue &value : tags.toArray())
            if (const auto id = json::integerValue(value))
                ids.append(*id);
        QList<QJsonObject> maps = tagMapsFromIds(ids);
        // Tags the task carried and the lists did not load keep their names.
        for (QJsonObject &map : maps) {
            if (!json::string(map, {u"tag_name"}).isEmpty())
                continue;
            for (const QJsonObject &own : task.tags)
                if (json::integerValue(own.value(u"id"_s)) == json::integerValue(map.value(u"id"_s)))
                    map = own;
        }
        c.tags = maps;
    }
    Task changed = task.copyWith(c);
    // The stored record has to move along with the visible fields: updateTaskNotes builds its body
    // from it and would otherwise start from values older than this change.
    changed.stored = task.stored.updatedBy(changes, answer);
    return changed;
}

// Replaces the task with this id by the result of transform, which is called at most once and
// before this method returns. Top-level tasks are searched first, then subtasks. The work is done
// on a copy of the list that is assigned back whole, and tasksRevision goes up by one only when a
// match was found.
void TaskController::applyTaskUpdateLocally(qint64 id, const std::function<Task(const Task &)> &transform)
{
    QList<Task> list = tasks();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id) {
            list[i] = transform(list.at(i));
            tasks.assignAll(std::move(list));
            tasksRevision.set(tasksRevision() + 1);
            return;
        }
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QList<Task> &subs = list.at(i).subtasks;
        for (qsizetype j = 0; j < subs.size(); ++j) {
            if (subs.at(j).id != id)
                continue;
            // A subtask lives inside its parent, so the parent is rebuilt around the changed
            // subtask list.
            QList<Task> changed = subs;
            changed[j] = transform(subs.at(j));
            list[i] = list.at(i).copyWith({.subtasks = changed});
            tasks.assignAll(std::move(list));
            tasksRevision.set(tasksRevision() + 1);
            return;
        }
    }
    platform::log::debug(u"applyLocal: ", u"not found (subtask lookup failed)");
}

QCoro::Task<bool> TaskController::updateTaskInline(qint64 id, TaskPick pick, QString successText)
{
    // Only the changed keys go out, so nothing else of the task is rewritten.
    isUpdatingInline.set(true);
    errorMessage.set(QString());
    const QPointer<TaskController> self(this);
    // Taken before the pick is moved into the request, since finishInline needs the same keys
    // afterwards.
    const QJsonObject changes = pick.changes();
    auto patching = taskService.updateDropdown(id, std::move(pick));
    const ApiResponse response = co_await patching;
    if (!self)
        co_return false;
    auto finishing = finishInline(id, response, changes, successText);
    co_return co_await finishing;
}

// Common end of the inline edits: updates the list or reports the error, shows a toast and lowers
// isUpdatingInline. Callers raise that flag and check that the controller still exists before
// coming here.
QCoro::Task<bool> TaskController::finishInline(qint64 id, ApiResponse response, QJsonObject changes,
                                               QString successText)
{
    bool done = false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        // Capturing by reference is fine because applyTaskUpdateLocally runs the lambda before it
        // returns and does not keep it.
        applyTaskUpdateLocally(id, [this, &changes, &response](const Task &task) {
            return applyChanges(task, changes, response);
        });
        customSnackBar(successText, ToastType::success);
        done = true;
    } else if (response.isTransportError()) {
        errorMessage.set(response.transportError);
        // The toast stays general for a transport error, while errorMessage holds the detail; for
        // an answered error both show the same text.
        customSnackBar(u"Failed to update task"_s, ToastType::failed);
    } else {
        errorMessage.set(errorTextOf(response));
        customSnackBar(errorMessage(), ToastType::failed);
    }
    isUpdatingInline.set(false);
    co_return done;
}

QCoro::Task<bool> TaskController::updateTaskAssignee(qint64 id, qint64 userId, QString name,
                                                     std::optional<QString> email)
{
    auto update = updateTaskInline(id, TaskPick::assignee(userId, name, email), u"Assignee updated"_s);
    co_return co_await update;
}

QCoro::Task<bool> TaskController::updateTaskTags(qint64 id, QList<qint64> tagIds)
{
    auto update = updateTaskInline(id, TaskPick::tags(tagIds), u"Tags updated"_s);
    co_return co_await update;
}

QCoro::Task<bool> TaskController::updateTaskNotes(qint64 id, QString notes)
{
    // The notes the user wrote, over the task as stored.
    const std::optional<Task> task = findTask(id);
    if (!task) {
        // No record to save over: the notes would go out as if every other
        // field were absent.
        errorMessage.set(u"The task is not loaded; reload and try again."_s);
        customSnackBar(errorMessage(), ToastType::failed);
        co_return false;
    }
    // The body starts from the stored record and names notes as the edited key; sentKeys later
    // tells finishInline what to apply locally.
    edit_body::EditBody body(task->stored, {u"notes"_s});
    body.put(u"notes"_s, notes);
    isUpdatingInline.set(true);
    errorMessage.set(QString());
    const QPointer<TaskController> self(this);
    auto patching = taskService.patch(id, body);
    const ApiResponse response = co_await patching;
    if (!self)
        co_return false;
    auto finishing = finishInline(id, response, body.sentKeys(), u"Notes updated"_s);
    co_return co_await finishing;
}

// Sends a status or a priority and by default reloads the list. With skipRefresh the list is not
// touched here, and applyQuickFieldLocally can make the change visible.
QCoro::Task<bool> TaskController::quickUpdateTask(qint64 id, std::optional<QString> status,
                                                  std::optional<QString> priority, bool skipRefresh)
{
    if (!status && !priority) {
        errorMessage.set(u"Nothing to update"_s);
        co_return false;
    }
    isUpdatingInline.set(true);
    errorMessage.set(QString());
    // One field per request: when both are given, priority is sent and status is not.
    TaskPick pick = priority ? TaskPick::priority(taskValueForm(*priority)) : TaskPick::status(taskValueForm(*status));
    const QPointer<TaskController> self(this);
    auto patching = taskService.updateDropdown(id, std::move(pick));
    const ApiResponse response = co_await patching;
    if (!self)
        co_return false;
    const bool done = response.statusCode == 200 || response.statusCode == 201;
    if (!done)
        errorMessage.set(response.isTransportError() ? response.transportError : errorTextOf(response));
    if (done && !skipRefresh) {
        auto reload = refreshTasks();
        co_await reload;
        if (!self)
            co_return true;
    }
    isUpdatingInline.set(false);
    co_return done;
}

void TaskController::applyQuickFieldLocally(qint64 id, std::optional<QString> status, std::optional<QString> priority)
{
    // The stored record takes what quickUpdateTask sent, so that an edit
    // opened next keeps the pick.
    QJsonObject sent;
    // Same precedence as in quickUpdateTask, so the record takes the field that was sent.
    if (priority)
        sent = TaskPick::priority(taskValueForm(*priority)).changes();
    else if (status)
        sent = TaskPick::status(taskValueForm(*status)).changes();
    applyTaskUpdateLocally(id, [&](const Task &task) {
        Task changed = task.copyWith({.priority = priority, .status = status});
        // There is no server answer at hand here, so an empty response is passed and the sent keys
        // are what the record gets.
        changed.stored = task.stored.updatedBy(sent, ApiResponse{});
        return changed;
    });
}

// ---- Labels ----------------------------------------------------------------------

QString TaskController::getRepeatText(const Task &task)
{
    if (!task.repeat.isRepeat)
        return u"No Repeat"_s;
    // A repeating task with no frequency, 3 times and no end date reads "Daily (3 times)".
    QString text = task.repeat.repeatFrequency.isEmpty() ? u"Daily"_s : StringCasing(task.repeat.repeatFrequency);
    text += u" ("_s + QString::number(task.repeat.noOfTimes) + u" times)"_s;
    if (!task.repeat.endsOn.isEmpty())
        text += u" until "_s + formatDate(task.repeat.endsOn);
    return text;
}

QString TaskController::getReminderText(const QString &code)
{
    static const QMap<QString, QString> labels{{u"none"_s, u"No Reminder"_s},
                                               {u"30m"_s, u"30 Minutes Before"_s},
                                               {u"1h"_s, u"1 Hour Before"_s},
                                               {u"1d"_s, u"1 Day Before"_s},
                                               {u"1w"_s, u"1 Week Before"_s}};
    // The lookup ignores case, so "1H" gives "1 Hour Before"; an unknown code such as "2h" is
    // returned as it came.
    return labels.value(code.toLower(), code);
}

QString TaskController::formatLabel(const QString &value)
{
    if (value.isEmpty())
        return u"-"_s;
    // Works on a copy: "in_progress" becomes "in progress" before the casing is applied.
    return StringCasing(QString(value).replace(u'_', u' '));
}

QString TaskController::taskTypeIcon(const QString &type)
{
    const QString key = type.toLower().replace(u'_', u'-');
    if (key == u"call")
        return u"assets/svg/phone-line.svg"_s;
    if (key == u"email")
        return u"assets/svg/mail-line.svg"_s;
    if (key == u"whatsapp")
        return u"assets/svg/whatsapp-line.svg"_s;
    return u"assets/svg/survey-line.svg"_s;
}

QColor TaskController::taskTypeColor(const QString &type)
{
    // The colour follows the icon's file name, so an unknown type gets the survey colour, and call
    // and email share the last one. Renaming an icon file means changing the checks below too.
    const QString icon = taskTypeIcon(type);
    if (icon.endsWith(u"whatsapp-line.svg"))
        return QColor::fromRgba(0xFF009056);
    if (icon.endsWith(u"survey-line.svg"))
        return QColor::fromRgba(0xFFFF6F00);
    return QColor::fromRgba(0xFF2196F3);
}

// ---- Composers -----------------------------------------------------------------------

void TaskController::openTaskComposer(const QString &groupKey)
{
    composerTitleController.set(QString());
    clearTaskForm();
    // Preselects the status whose value equals the group key. This comes after clearTaskForm so
    // that the clearing cannot undo it. A key that matches no status still opens the composer,
    // without a preselection.
    for (const DropdownOptionModel &option : taskStatusOptions())
        if (option.value == groupKey) {
            selectedStatus.set(option.value);
            break;
        }
    openComposerKey.set(groupKey);
}

void TaskController::closeTaskComposer()
{
    composerTitleController.set(QString());
    clearTaskForm();
    openComposerKey.set(std::nullopt);
}

// Subtask composers share openComposerKey with the group composers, so one composer is open at a
// time. The prefix keeps task 42, "sub:42", apart from a group whose key is "42".
QString TaskController::subtaskComposerKey(qint64 taskId) { return u"sub:"_s + QString::number(taskId); }

bool TaskController::isSubtaskComposerOpen(qint64 taskId) const
{
    return openComposerKey() == subtaskComposerKey(taskId);
}

void TaskController::toggleSubtaskComposer(qint64 taskId)
{
    if (isSubtaskComposerOpen(taskId))
        openComposerKey.set(std::nullopt);
    else
        openSubtaskComposer(taskId);
}

void TaskController::openSubtaskComposer(qint64 taskId)
{
    composerTitleController.set(QString());
    clearTaskForm();
    openComposerKey.set(subtaskComposerKey(taskId));
}

void TaskController::selectAssignee(const QJsonObject &entry)
{
    assigneeId.set(json::integerValue(entry.value(u"id"_s)));
    const QJsonValue name = entry.value(u"name"_s);
    assigneeName.set(name.isString() ? std::optional<QString>(name.toString()) : std::nullopt);
    assigneeDisplayName.set(assigneeName());
    // Records that an assignee was chosen, even if the entry had no usable id, which keeps
    // saveInlineTaskOnly from putting in its default.
    assigneeTouched.set(true);
}

// Saves the composer's title as a new task, under parentId if given. A blank title ends quietly,
// with the composer left open.
QCoro::Task<void> TaskController::saveInlineTaskOnly(std::optional<qint64> parentId)
{
    platform::log::debug(u"saveInlineTaskOnly → parentId=", parentId ? QString::number(*parentId) : u"null"_s);
    if (composerTitleController().trimmed().isEmpty())
        co_return;
    // saveTask takes no title argument, so the typed title is handed over through titleController
    // first.
    titleController.set(composerTitleController());
    // The first assignable user is the default, used only when nobody was chosen and no id is set.
    if (!assigneeTouched() && !assigneeId() && !assignableUsers.isEmpty())
        selectAssignee(assignableUsers.at(0));
    const QPointer<TaskController> self(this);
    auto saving = saveTask(std::nullopt, parentId);
    const bool saved = co_await saving;
    // After a failed save the typed title and the open composer are kept, so the user can try
    // again.
    if (!self || !saved)
        co_return;
    composerTitleController.set(QString());
    clearTaskForm();
    openComposerKey.set(std::nullopt);
}
