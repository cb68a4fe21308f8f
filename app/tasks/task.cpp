/*
 * Turns the backend's task JSON into plain values and back. Each fromJson that reads a record goes
 * through a wrapper, readWhole or readAnswer, which supplies the reader and runs the matching read
 * function; nested parts and subtasks are read by passing their own read functions on. toJson goes
 * the other way. The functions at the end bring status and choice texts into one lower-case form.
 */
#include "app/tasks/task.h"

#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"

#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::json::JsonView;
using platform::json::StrictReader;

namespace {

// The reader keeps its error instead of throwing, so read runs to its end and only then is the
// outcome checked; a record with a failed key is not returned.
template <class T, class F>
T readWhole(const JsonView &json, F &&read)
{
    StrictReader reader(json);
    T record = read(reader);
    if (!reader.ok())
        throw std::invalid_argument(reader.error().toStdString());
    return record;
}


// An absent text is written as JSON null and an empty one as an empty text, so the two stay apart.
QJsonValue optionalText(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

// The fallbacks repeat the struct's initialisers, so a repeat object without these keys equals a
// default Repeat; a change to one needs the same change to the other.
Repeat Repeat::read(StrictReader &reader)
{
    Repeat repeat;
    repeat.isRepeat = reader.boolean({u"is_repeat"}, false);
    repeat.repeatFrequency = reader.text({u"repeat_frequency"}, u"daily"_s);
    repeat.noOfTimes = reader.integer({u"no_of_times"}, 0);
    repeat.endsOn = reader.text({u"ends_on"});
    return repeat;
}

Repeat Repeat::fromJson(const QJsonObject &json) { return readWhole<Repeat>(json, &Repeat::read); }

QJsonObject Repeat::toJson() const
{
    return QJsonObject{{u"is_repeat"_s, isRepeat},
                       {u"repeat_frequency"_s, repeatFrequency},
                       {u"no_of_times"_s, noOfTimes},
                       {u"ends_on"_s, endsOn}};
}

AssignedToDetail AssignedToDetail::read(StrictReader &reader)
{
    AssignedToDetail detail;
    detail.id = reader.integer64({u"id"}, 0);
    detail.name = reader.text({u"name"});
    return detail;
}

AssignedToDetail AssignedToDetail::fromJson(const QJsonObject &json)
{
    return readWhole<AssignedToDetail>(json, &AssignedToDetail::read);
}

QJsonObject AssignedToDetail::toJson() const { return QJsonObject{{u"id"_s, id}, {u"name"_s, name}}; }

AssociateWith AssociateWith::read(StrictReader &reader)
{
    AssociateWith with;
    with.contacts = reader.array({kContacts});
    with.leads = reader.array({kLeads});
    with.deals = reader.array({kDeals});
    with.teams = reader.array({kTeams});
    with.partners = reader.array({kPartners});
    return with;
}

AssociateWith AssociateWith::fromJson(const QJsonObject &json)
{
    return readWhole<AssociateWith>(json, &AssociateWith::read);
}

QJsonObject AssociateWith::toJson() const
{
    return QJsonObject{{kContacts, contacts}, {kLeads, leads}, {kDeals, deals}, {kTeams, teams}, {kPartners, partners}};
}

qsizetype AssociateWith::totalEntries() const
{
    return contacts.size() + leads.size() + deals.size() + teams.size() + partners.size();
}

// The kinds are tried in turn: 7, an object with id 7 and the text "7" all give 7. Another kind,
// such as a list, gives none; no reader is involved, so an unusable parent does not fail the task.
std::optional<qint64> Task::parentId(const JsonView &value)
{
    if (const auto id = value.integer())
        return id;
    if (value.isObject())
        return value.member(u"id").integer();
    if (value.isString())
        return platform::json::parseInteger(value.toString());
    return std::nullopt;
}

Task Task::read(AnswerReader &reader)
{
    Task task;
    task.id = reader.integer64({u"id"}, 0);
    task.taskType = reader.text({u"task_type"});
    task.priority = reader.text({u"priority"});
    task.title = reader.text({u"title"});
    task.associateWith = reader.nested({u"associate_with"}, &AssociateWith::read).value_or(AssociateWith{});
    task.assignedTo = reader.optInteger64({u"assigned_to"});
    task.assignedToDetail = reader.nested({u"assigned_to_detail"}, &AssignedToDetail::read);
    task.status = reader.text({u"status"});
    task.dueDate = reader.optText({u"due_date"});
    task.repeat = reader.nested({u"repeat"}, &Repeat::read).value_or(Repeat{});
    task.createdOn = reader.text({u"created_on"});
    task.reminder = reader.text({u"reminder"}, u"none"_s);
    task.notes = reader.text({u"notes"});
    task.tags = reader.objectList({u"tags"}, [](StrictReader &tag) { return tag.source(); });
    const JsonView parent = reader.find({u"parent", u"parentId", u"parent_id"});
    task.parent = parent.isUndefined() ? std::nullopt : parentId(parent);
    // Reads each subtask with this same function, so a subtask has its own subtasks and its own
    // stored record.
    task.subtasks = reader.recordList({u"subtasks"}, &Task::read);
    task.stored = reader.record();
    return task;
}

Task Task::fromJson(const StoredRecord &answer) { return readAnswer<Task>(answer, &Task::read); }

// Unset values are written as null, not left out, and the parent goes under the one key "parent"
// whichever spelling it was read from. The stored record is not part of the result.
QJsonObject Task::toJson() const
{
    QJsonArray tagArray;
    for (const QJsonObject &tag : tags)
        tagArray.append(tag);
    QJsonObject json;
    json.insert(u"id"_s, id);
    json.insert(u"task_type"_s, taskType);
    json.insert(u"priority"_s, priority);
    json.insert(u"title"_s, title);
    json.insert(u"associate_with"_s, associateWith.toJson());
    json.insert(u"assigned_to"_s, assignedTo ? QJsonValue(*assignedTo) : QJsonValue(QJsonValue::Null));
    json.insert(u"assigned_to_detail"_s,
                assignedToDetail ? QJsonValue(assignedToDetail->toJson()) : QJsonValue(QJsonValue::Null));
    json.insert(u"status"_s, status);
    json.insert(u"due_date"_s, optionalText(dueDate));
    json.insert(u"repeat"_s, repeat.toJson());
    json.insert(u"created_on"_s, createdOn);
    json.insert(u"reminder"_s, reminder);
    json.insert(u"notes"_s, notes);
    json.insert(u"tags"_s, tagArray);
    json.insert(u"parent"_s, parent ? QJsonValue(*parent) : QJsonValue(QJsonValue::Null));
    return json;
}

Task Task::copyWith(const Changes &changes) const
{
    // The stored record is copied unchanged, so after a change it still holds the values of the
    // answer.
    Task copy = *this;
    // The outer optional says whether a change was given, the inner one is the id. Given but empty
    // counts as no change, so an assignee of 5 stays 5. The detail is replaced on its own, so a
    // caller that changes the id must give the matching detail too.
    if (changes.assignedTo && *changes.assignedTo)
        copy.assignedTo = *changes.assignedTo;
    if (changes.assignedToDetail)
        copy.assignedToDetail = changes.assignedToDetail;
    if (changes.notes)
        copy.notes = *changes.notes;
    if (changes.priority)
        copy.priority = *changes.priority;
    if (changes.status)
        copy.status = *changes.status;
    if (changes.subtasks)
        copy.subtasks = *changes.subtasks;
    if (changes.tags)
        copy.tags = *changes.tags;
    return copy;
}

TaskModel TaskModel::fromJson(const StoredRecord &answer)
{
    return readAnswer<TaskModel>(answer, [](AnswerReader &reader) {
        TaskModel model;
        model.totalData = reader.integer({u"totalData"}, 0);
        model.count = reader.integer({u"count"}, 0);
        model.next = reader.optText({u"next"});
        model.previous = reader.optText({u"previous"});
        model.results = reader.recordList({u"results"}, &Task::read);
        return model;
    });
}

TaskModel TaskModel::fromBody(const QByteArray &body)
{
    return fromJson(bodyRecordOrThrow(body));
}

QJsonObject TaskModel::toJson() const
{
    QJsonArray list;
    for (const Task &task : results)
        list.append(task.toJson());
    return QJsonObject{{u"totalData"_s, totalData},
                       {u"count"_s, count},
                       {u"next"_s, optionalText(next)},
                       {u"previous"_s, optionalText(previous)},
                       {u"results"_s, list}};
}

// "In Progress" becomes "in_progress". Blanks are replaced one by one, so two in a row give two
// underscores, and the ends are not trimmed.
QString taskValueForm(const QString &value) { return value.toLower().replace(u' ', u'_'); }

QString normaliseTaskStatus(const QString &status)
{
    // Trimmed before the blanks are replaced; otherwise " Completed " would become "_completed_",
    // match nothing below and end as "to-do".
    const QString form = taskValueForm(status.trimmed());
    if (form == u"to_do" || form == u"to-do" || form == u"todo")
        return u"to-do"_s;
    if (form == u"in_progress" || form == u"pending")
        return u"in_progress"_s;
    if (form == u"completed")
        return u"completed"_s;
    return u"to-do"_s;
}
