/*
 * Fills the task form from a loaded task, records which fields the user changes after that, and
 * turns the form into a create or update request. An edit starts from the stored record:
 * prefillFromTask keeps it, the watchers mark the keys touched since, and saveTask builds its body
 * from both. A new task has no stored record, so its body is written out from the fields. The
 * order inside a prefill matters: marking is off while the fields are filled and goes on only at
 * the end. Linked records and tags are held as ids and names and sent as ids.
 */
#include "app/tasks/task_controller.h"

#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"

#include <QJsonArray>
#include <QPointer>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

// Local time without an offset: midnight on 31 March 2025 is written as 2025-03-31T00:00:00.000.
const QString kIsoLocal = u"yyyy-MM-ddTHH:mm:ss.zzz"_s;

// Reads an ISO date-time with or without milliseconds and converts it to local time, so the day
// can shift: "2024-05-01T22:00:00Z" becomes midnight of 2 May on a machine at UTC+2. Text that
// neither format reads gives none.
std::optional<QDateTime> readIsoDateTime(const QString &text)
{
    QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!value.isValid())
        value = QDateTime::fromString(text, Qt::ISODate);
    if (!value.isValid())
        return std::nullopt;
    return value.toLocalTime();
}

// The linked records of a stored list in the form a save writes them: each
// object by its "id" (the server answers with objects and takes ids), an id
// as it is.
QJsonValue idsOfLinks(const QJsonValue &stored)
{
    // A value that is no list, such as null, passes through unchanged.
    if (!stored.isArray())
        return stored;
    // Objects and plain ids may be mixed: [{"id": 4, "name": "A"}, 9] becomes [4, 9].
    QJsonArray ids;
    for (const QJsonValue &entry : stored.toArray())
        ids.append(entry.isObject() ? entry.toObject().value(u"id"_s) : entry);
    return ids;
}

// The same for the associations block: each kind's list by ids, every other
// member as stored.
QJsonValue idsOfAssociations(const QJsonValue &stored)
{
    if (!stored.isObject())
        return stored;
    QJsonObject lists = stored.toObject();
    for (auto it = lists.begin(); it != lists.end(); ++it)
        it.value() = idsOfLinks(it.value());
    return lists;
}

// The fallback word gives a nameless record an entry too, which keeps the names list as long as
// the ids list beside it.
QString recordName(const QJsonObject &entry)
{
    return json::string(entry, {u"name", u"last_name"}, u"Unknown"_s);
}

} // namespace

// Pairs each kind with pointers to this controller's own lists, so the result must not outlive the
// controller. The order is part of the contract: prefillFromTask matches it by position with the
// task's stored lists, and saveTask with its own key list. A new or moved kind has to change in
// all three places.
QList<TaskController::AssociationKind> TaskController::associationKinds()
{
    return {
        {u"contacts"_s, u"Contacts"_s, u"contact"_s, &associatedContactIds, &associatedContactNames},
        {u"leads"_s, u"Leads"_s, u"lead"_s, &associatedLeadIds, &associatedLeadNames},
        {u"deals"_s, u"Deals"_s, u"deal"_s, &associatedDealIds, &associatedDealNames},
        {u"teams"_s, u"Teams"_s, u"team"_s, &associatedTeamIds, &associatedTeamNames},
        {u"partners"_s, u"Partners"_s, u"partner"_s, &associatedPartnerIds, &associatedPartnerNames},
    };
}

void TaskController::prefillFromTask(const Task &task)
{
    // A prefill starts from a clean form, so nothing of an earlier task
    // (its tags, its due date) stays behind.
    clearTaskForm();
    // Kept whole, because an update is built on this record; it has to come after clearTaskForm,
    // which resets it.
    m_editStored = task.stored;
    titleController.set(task.title);
    // Notes are plain text, shown as stored.
    notesController.set(task.notes);
    selectedTaskType.set(task.taskType);
    selectedPriority.set(task.priority);
    selectedStatus.set(task.status);
    selectedReminder.set(task.reminder);
    assigneeId.set(task.assignedTo);
    if (task.assignedToDetail) {
        assigneeName.set(task.assignedToDetail->name);
        assigneeDisplayName.set(task.assignedToDetail->name);
    }
    if (task.dueDate && !task.dueDate->isEmpty())
        selectedDueDate.set(readIsoDateTime(*task.dueDate));
    isRepeat.set(task.repeat.isRepeat);
    if (task.repeat.isRepeat) {
        repeatFrequency.set(task.repeat.repeatFrequency);
        repeatTimesController.set(QString::number(task.repeat.noOfTimes));
        if (!task.repeat.endsOn.isEmpty()) {
            // The end is a day, not a moment. A readable date-time gives its local date; otherwise
            // the first ten characters are tried as a plain date, so an unreadable time part does
            // not lose the day. If both fail, the end stays unset.
            if (const auto ends = readIsoDateTime(task.repeat.endsOn))
                repeatEndsOn.set(ends->date());
            else if (const QDate date = QDate::fromString(task.repeat.endsOn.left(10), Qt::ISODate); date.isValid())
                repeatEndsOn.set(date);
        }
        assigneeTouched.set(true);
    }
    const QList<const QJsonArray *> lists = task.associateWith.lists();
    const QList<AssociationKind> kinds = associationKinds();
    // Relies on both lists having the same kinds in the same order.
    for (qsizetype k = 0; k < kinds.size(); ++k) {
        QList<qint64> ids;
        QList<QString> names;
        for (const QJsonValue &value : *lists.at(k)) {
            if (!value.isObject())
                continue;
            const QJsonObject entry = value.toObject();
            // An entry without a whole-number id is skipped before either list grows, so ids and
            // names stay parallel: index i in one belongs to index i in the other.
            const auto id = json::integerValue(entry.value(u"id"_s));
            if (!id)
                continue;
            ids.append(*id);
            names.append(recordName(entry));
        }
        kinds.at(k).ids->assignAll(ids);
        kinds.at(k).names->assignAll(names);
    }
    QList<QString> tagNames;
    for (const QJsonObject &tag : task.tags) {
        const QString name = json::string(tag, {u"tag_name", u"name", u"label"});
        if (!name.isEmpty() && !tagNames.contains(name))
            tagNames.append(name);
    }
    selectedTags.assignAll(tagNames);
    // The task's own tags are known even when the tag list lacks them, so a
    // save sends them back.
    m_prefillTags = task.tags;
    // From here on a change of a field is the user's.
    m_edited.clear();
    // Both sets are emptied before marking is switched on, otherwise marks from an earlier edit
    // would count as changes to this task.
    m_repeatEdited.clear();
    m_markEdits = true;
}

// Does nothing while marking is off, as during a prefill and in a cleared form.
void TaskController::markEdit(const QString &key)
{
    if (m_markEdits)
        m_edited.mark(key);
}

// Hooks the form's fields to the edited-key sets. The watchers stay attached and look at
// m_markEdits each time they run, so filling or clearing the form by code leaves no marks.
void TaskController::watchFormEdits()
{
    // Keys are copied into the watcher because it runs long after this call has returned. A field
    // of the repeat block marks two levels: "repeat" in the task and its own key in the block.
    const auto marks = [this](auto &field, QStringList keys, QString repeatKey = QString()) {
        field.watch(this, [this, keys, repeatKey] {
            if (!m_markEdits)
                return;
            for (const QString &key : keys)
                m_edited.mark(key);
            if (!repeatKey.isEmpty())
                m_repeatEdited.mark(repeatKey);
        });
    };
    marks(titleController, {u"title"_s});
    marks(notesController, {u"notes"_s});
    marks(selectedTaskType, {u"task_type"_s});
    marks(selectedPriority, {u"priority"_s});
    marks(selectedStatus, {u"status"_s});
    marks(selectedReminder, {u"reminder"_s});
    // The assignee is sent twice, as an id and as a detail object, so a new id marks both;
    // otherwise the stored detail would go back with the former person.
    marks(assigneeId, {u"assigned_to"_s, u"assigned_to_detail"_s});
    marks(assigneeDisplayName, {u"assigned_to_detail"_s});
    marks(selectedDueDate, {u"due_date"_s});
    marks(selectedTags, {u"tags"_s});
    // Turning repeat on sets the whole block as shown.
    isRepeat.watch(this, [this](bool on) {
        if (!m_markEdits)
            return;
        m_edited.mark(u"repeat"_s);
        m_repeatEdited.mark(u"is_repeat"_s);
        // Switching on marks the other three keys even if the user never touched them, so the
        // values on screen are the ones sent. Switching off marks only is_repeat.
        if (on)
            for (const QString &key : {u"repeat_frequency"_s, u"no_of_times"_s, u"ends_on"_s})
                m_repeatEdited.mark(key);
    });
    marks(repeatFrequency, {u"repeat"_s}, u"repeat_frequency"_s);
    marks(repeatTimesController, {u"repeat"_s}, u"no_of_times"_s);
    marks(repeatEndsOn, {u"repeat"_s}, u"ends_on"_s);
    // Only the ids are watched, since a save sends no names for these records.
    for (const AssociationKind &kind : associationKinds())
        marks(*kind.ids, {u"associate_with"_s});
}

// Returns the form to the state of a new task. Marking goes off first, so the resets below are not
// taken for user changes, and it stays off until the next prefill.
void TaskController::clearTaskForm()
{
    m_markEdits = false;
    m_editStored = StoredRecord();
    titleController.set(QString());
    notesController.set(QString());
    tagSearchController.set(QString());
    m_prefillTags.clear();
    repeatTimesController.set(u"1"_s);
    // Defaults follow the loaded option lists, whose first entry wins; the fixed words serve only
    // while a list is empty.
    selectedTaskType.set(taskTypeOptions.isEmpty() ? u"to-do"_s : taskTypeOptions.at(0).value);
    selectedPriority.set(taskPriorityOptions.isEmpty() ? u"medium"_s : taskPriorityOptions.at(0).value);
    selectedStatus.set(taskStatusOptions.isEmpty() ? u"to-do"_s : taskStatusOptions.at(0).value);
    selectedReminder.set(u"none"_s);
    assigneeId.set(std::nullopt);
    assigneeName.set(std::nullopt);
    assigneeDisplayName.set(std::nullopt);
    assigneeTouched.set(false);
    selectedDueDate.set(std::nullopt);
    repeatEndsOn.set(std::nullopt);
    isRepeat.set(false);
    repeatFrequency.set(u"daily"_s);
    selectedTags.clear();
    newTagText.set(QString());
    showTagSuggestions.set(false);
    for (const AssociationKind &kind : associationKinds()) {
        kind.ids->clear();
        kind.names->clear();
    }
}

// Empties the tag inputs of both the form and the filter drawer along with the form's chosen tags.
// The tags chosen for the filter are left alone.
void TaskController::clearTag()
{
    tagSearchController.set(QString());
    filterTagSearchController.set(QString());
    newTagText.set(QString());
    selectedTags.clear();
    showTagSuggestions.set(false);
}

// Looks names up by exact spelling, case included, and returns each id once in the order of the
// names. With A known as 3 and B unknown, the names A, B, A give just 3.
QList<qint64> TaskController::tagIdsFor(const QList<QString> &names) const
{
    QMap<QString, qint64> byName;
    // Later lists overwrite earlier ones, so for a name found in several, the loaded tag lists win
    // over the tags of the prefilled task.
    for (const QList<QJsonObject> *list : {&m_prefillTags, &allTaskTags.values(), &filteredTaskTags.values()})
        for (const QJsonObject &tag : *list)
            if (const auto id = json::integerValue(tag.value(u"id"_s)))
                byName.insert(json::string(tag, {u"tag_name"}), *id);
    QList<qint64> ids;
    int missing = 0;
    for (const QString &name : names) {
        const auto found = byName.constFind(name);
        if (found == byName.cend()) {
            // An unknown name is left out of the result and only counted for the log; the caller
            // is not told.
            ++missing;
            continue;
        }
        if (!ids.contains(*found))
            ids.append(*found);
    }
    if (missing > 0)
        platform::log::debug(u"Tag ID not found: ", QString::number(missing));
    return ids;
}

QList<qint64> TaskController::getSelectedTagIds() const { return tagIdsFor(selectedTags()); }

// Joins the kinds that have at least one id, for example "Contact, Deals"; with no links it falls
// back to the general caption.
QString TaskController::associatedButtonLabel() const
{
    QStringList words;
    if (!associatedContactIds.isEmpty())
        words << u"Contact"_s;
    if (!associatedLeadIds.isEmpty())
        words << u"Leads"_s;
    if (!associatedDealIds.isEmpty())
        words << u"Deals"_s;
    if (!associatedTeamIds.isEmpty())
        words << u"Teams"_s;
    if (!associatedPartnerIds.isEmpty())
        words << u"Partners"_s;
    return words.isEmpty() ? u"Associated With"_s : words.join(u", "_s);
}

// A kind that matches none of the five types empties all of them.
void TaskController::clearOtherAssociations(const QString &kind)
{
    for (const AssociationKind &entry : associationKinds()) {
        if (entry.type == kind)
            continue;
        entry.ids->clear();
        entry.names->clear();
    }
}

// Picks the text shown for a refused save. An empty or unparsable body with status 500 gives
// "Server error: 500", and so does a message that is not a string, such as a list of errors. An
// object with neither key gives "Operation failed".
QString TaskController::errorTextOf(const ApiResponse &response) const
{
    const QString fallback = u"Server error: "_s + QString::number(response.statusCode);
    if (response.body.isEmpty())
        return fallback;
    const auto body = json::parseObject(response.body);
    if (!body)
        return fallback;
    const QJsonValue chosen = json::find(*body, {u"message", u"detail"});
    if (chosen.isUndefined())
        return u"Operation failed"_s;
    return chosen.isString() ? chosen.toString() : fallback;
}

// Sends the form and, once saved, reloads the list and clears the form. The busy flag is set
// before the first co_await, so a second call on the same thread already finds it. On failure the
// inputs stay as typed and errorMessage holds the reason. parentId matters only when creating.
QCoro::Task<bool> TaskController::saveTask(std::optional<qint64> editingId, std::optional<qint64> parentId)
{
    // One save at a time: a second press while one runs sends nothing.
    if (isSaving())
        co_return false;
    (editingId ? isUpdating : isCreating).set(true);
    errorMessage.set(QString());

    const auto status = [this] {
        const QString chosen = selectedStatus();
        if (chosen.trimmed().isEmpty()) {
            // A blank status takes the first status option.
            if (chosen.isEmpty())
                return QString();
            return taskStatusOptions.isEmpty() ? normaliseTaskStatus(chosen) : taskStatusOptions.at(0).value;
        }
        const bool isOption = std::any_of(taskStatusOptions.begin(), taskStatusOptions.end(),
                                          [&chosen](const DropdownOptionModel &o) { return o.value == chosen; });
        // An option of the status list goes as it is; other words through
        // the aliases.
        return isOption ? chosen : normaliseTaskStatus(chosen);
    };
    // These helpers read the fields when called, so both branches below share one way of writing
    // each value.
    const auto notes = [this] { return notesController().trimmed(); };
    const auto assignedTo = [this] {
        return assigneeId() ? platform::OrderedJsonValue(*assigneeId()) : platform::OrderedJsonValue(nullptr);
    };
    const auto tagIds = [this] {
        QJsonArray ids;
        for (const qint64 id : getSelectedTagIds())
            ids.append(id);
        return ids;
    };
    const auto assignedDetail = [this] {
        if (!assigneeId())
            return platform::OrderedJsonValue(nullptr);
        platform::OrderedJsonObject detail;
        detail.insert(u"id", *assigneeId());
        detail.insert(u"name", assigneeDisplayName().value_or(QString()));
        return platform::OrderedJsonValue(detail);
    };
    const auto dueDate = [this] {
        return selectedDueDate() ? platform::OrderedJsonValue(selectedDueDate()->toString(kIsoLocal))
                                 : platform::OrderedJsonValue(nullptr);
    };
    // Blank or non-numeric text counts as 1, while " 3 " gives 3. No range is checked: 0 goes out
    // as 0.
    const auto repeatTimes = [this] {
        bool isNumber = false;
        const int times = repeatTimesController().trimmed().toInt(&isNumber);
        return isNumber ? times : 1;
    };
    const auto repeatEnds = [this] {
        return repeatEndsOn() ? platform::OrderedJsonValue(QDateTime(*repeatEndsOn(), QTime(0, 0)).toString(kIsoLocal))
                              : platform::OrderedJsonValue(nullptr);
    };
    const auto associations = [this] {
        platform::OrderedJsonObject lists;
        const QStringList keys{AssociateWith::kContacts, AssociateWith::kLeads, AssociateWith::kDeals,
                               AssociateWith::kTeams, AssociateWith::kPartners};
        const QList<AssociationKind> kinds = associationKinds();
        for (qsizetype k = 0; k < kinds.size(); ++k) {
            QJsonArray ids;
            for (const qint64 id : kinds.at(k).ids->values())
                ids.append(id);
            lists.insert(keys.at(k), ids);
        }
        return lists;
    };

    // The controller can be destroyed while a request is under way; after each co_await this
    // pointer is checked before any member is touched.
    const QPointer<TaskController> self(this);
    ApiResponse response;
    std::optional<edit_body::EditBody> edit;
    if (editingId) {
        // An edit sends the task as stored with what the user changed: a
        // status the option lists do not know, a type written in capitals
        // and a repeat block the task never had all go back as they came.
        edit.emplace(m_editStored, m_edited);
        edit->put(u"title"_s, titleController().trimmed())
            .putWith(u"task_type"_s, [&] { return taskValueForm(selectedTaskType()); })
            .putWith(u"priority"_s, [&] { return taskValueForm(selectedPriority()); })
            .putWith(u"status"_s, status)
            .putWith(u"notes"_s, notes)
            .putWith(u"reminder"_s, [&] { return taskValueForm(selectedReminder()); })
            .putWith(u"assigned_to"_s, assignedTo)
            .putWith(u"tags"_s, tagIds)
            .putWith(u"assigned_to_detail"_s, assignedDetail)
            .putWith(u"due_date"_s, dueDate)
            .putWith(u"repeat"_s, [&] {
                // The repeat block is an edit of its own, built on the stored block with its own
                // marks, so changing the end date does not rewrite the frequency.
                edit_body::EditBody repeat = edit->nested(u"repeat"_s, m_repeatEdited);
                repeat.put(u"is_repeat"_s, isRepeat())
                    .putWith(u"repeat_frequency"_s, [&] { return isRepeat() ? taskValueForm(repeatFrequency()) : QString(); })
                    .putWith(u"no_of_times"_s, repeatTimes)
                    .putWith(u"ends_on"_s, repeatEnds)
                    .keepRest();
                return repeat.body();
            })
            .putWith(u"associate_with"_s, associations);
        // The server takes the linked tags and records by id: untouched, they
        // go back as the ids of the stored ones.
        for (const auto &[key, ids] : {std::pair{u"tags"_s, &idsOfLinks}, std::pair{u"associate_with"_s, &idsOfAssociations}})
            if (!edit->changed(key) && edit->storedHas(key))
                edit->set(key, ids(edit->stored(key)));
        // Comes last, after the linked lists have been put in as ids, to fill in what the steps
        // above left out.
        edit->keepRest();
        platform::log::debug(u"saveTask: ", u"%1 keys"_s.arg(edit->body().size()));
        auto sending = taskService.update(*editingId, *edit);
        response = co_await sending;
    } else {
        platform::OrderedJsonObject body;
        body.insert(u"title", titleController().trimmed());
        body.insert(u"task_type", taskValueForm(selectedTaskType()));
        body.insert(u"priority", taskValueForm(selectedPriority()));
        body.insert(u"status", status());
        body.insert(u"notes", notes());
        body.insert(u"reminder", taskValueForm(selectedReminder()));
        body.insert(u"assigned_to", assignedTo());
        // A new task without chosen tags has no "tags" key at all, whereas an edit that removes
        // the last tag sends an empty list.
        if (!selectedTags.isEmpty())
            body.insert(u"tags", tagIds());
        body.insert(u"assigned_to_detail", assignedDetail());
        body.insert(u"due_date", dueDate());
        if (parentId)
            body.insert(u"parent", *parentId);
        platform::OrderedJsonObject repeat;
        repeat.insert(u"is_repeat", isRepeat());
        repeat.insert(u"repeat_frequency", isRepeat() ? taskValueForm(repeatFrequency()) : QString());
        repeat.insert(u"no_of_times", repeatTimes());
        repeat.insert(u"ends_on", repeatEnds());
        body.insert(u"repeat", repeat);
        body.insert(u"associate_with", associations());
        platform::log::debug(u"saveTask: ", u"%1 keys"_s.arg(body.size()));
        auto sending = taskService.create(body);
        response = co_await sending;
    }
    if (!self)
        co_return false;
    // Only 200 and 201 count as saved; another 2xx status is reported as a failure.
    const bool saved = response.statusCode == 200 || response.statusCode == 201;
    if (!saved)
        errorMessage.set(response.isTransportError() ? response.transportError : errorTextOf(response));
    // Done before the reload suspends this coroutine, because the form still holds the task during
    // that wait.
    if (saved && edit)
        m_editStored = m_editStored.updatedBy(edit->sentKeys(), response);
    if (saved) {
        auto reload = refreshTasks();
        co_await reload;
        // The backend already has the task, so the answer is true even though the controller is
        // gone.
        if (!self)
            co_return true;
        clearTaskForm();
        clearTag();
        customSnackBar(editingId ? u"Task Updated Successfully"_s : u"Task Created Successfully"_s,
                       ToastType::success);
    }
    // Released only after the reload, so isSaving() refuses another save until the list has been
    // refreshed. Just one flag was set, and clearing both covers either case.
    isCreating.set(false);
    isUpdating.set(false);
    co_return saved;
}
