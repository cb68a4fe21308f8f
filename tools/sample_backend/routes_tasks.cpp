// Tasks data: about sixty tasks over every status, type and priority, three
// assignees, task tags, due dates, repeat rules, HTML notes, linked records
// and subtasks; the task list with its filters, create, update, change and
// delete; the task tags and the assignable users.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUrlQuery>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

const QString kTasks = QStringLiteral("tasks");

// Turns the char tables below into QString. QStringLiteral takes only literals, so it cannot be
// used on a pointer picked from a table at run time.
QString s(const char *text) { return QString::fromUtf8(text); }

struct Person {
    int id;
    const char *name;
    const char *email;
};

// The signed-in sample user first, then two team members.
const Person kAssignees[] = {{1, "Sam Carter", "sam@rivevad.local"},
                             {201, "Julia Stone", "julia@rivevad.local"},
                             {202, "Ravi Kumar", "ravi@rivevad.local"}};

// One row of the fixed tag table. A task stores the whole tag object built from it, not just the
// id.
struct TagSeed {
    int id;
    const char *name;
    const char *color;
};

// Ids run from 1 to 6 without gaps, and seedTasks() relies on this when it computes n % 6 + 1. An
// id outside the table would put an empty object among a seeded task's tags.
const TagSeed kTags[] = {{1, "Urgent", "#EF4444"}, {2, "Follow-up", "#2196F3"}, {3, "Client", "#22C55E"},
                         {4, "Internal", "#F59E0B"}, {5, "Q4", "#8B5CF6"},       {6, "Billing", "#009688"}};

// An unknown id gives an empty object, which storedForm() tests for to drop tags that do not
// exist.
QJsonObject tagObject(int id)
{
    for (const TagSeed &tag : kTags)
        if (tag.id == id)
            return QJsonObject{{QStringLiteral("id"), tag.id},
                               {QStringLiteral("tag_name"), s(tag.name)},
                               {QStringLiteral("color"), s(tag.color)}};
    return {};
}

QJsonArray tagList()
{
    QJsonArray tags;
    for (const TagSeed &tag : kTags)
        tags.append(tagObject(tag.id));
    return tags;
}

// An id outside the table, 0 included, gives JSON null rather than an empty object.
QJsonValue assigneeDetail(int id)
{
    for (const Person &person : kAssignees)
        if (person.id == id)
            return QJsonObject{{QStringLiteral("id"), person.id},
                               {QStringLiteral("name"), s(person.name)},
                               {QStringLiteral("email"), s(person.email)}};
    return QJsonValue();
}

// Holds all the link kinds with empty lists, so that a task without links still carries every key.
// expandAssociations() and the seeding start from it and fill in what they have.
QJsonObject emptyAssociations()
{
    return QJsonObject{{QStringLiteral("lead.Contacts"), QJsonArray()},
                       {QStringLiteral("lead.DynamicDataRecord"), QJsonArray()},
                       {QStringLiteral("lead.DealsAndOpportunity"), QJsonArray()},
                       {QStringLiteral("teams"), QJsonArray()},
                       {QStringLiteral("lead.Partners"), QJsonArray()}};
}

// Linked records as the backend returns them: objects with id and name,
// looked up in the other features' collections where they exist.
QJsonObject expandAssociations(const SampleData &data, const QJsonObject &sent)
{
    // Pairs each link kind with the collection that supplies its names. Both "teams" and
    // "lead.Partners" are looked up in "partners". Keys the client sends beyond these five are
    // ignored.
    static const QList<std::pair<QString, QString>> sources{{QStringLiteral("lead.Contacts"), QStringLiteral("contacts")},
                                                            {QStringLiteral("lead.DynamicDataRecord"), QStringLiteral("records")},
                                                            {QStringLiteral("lead.DealsAndOpportunity"), QStringLiteral("deals")},
                                                            {QStringLiteral("teams"), QStringLiteral("partners")},
                                                            {QStringLiteral("lead.Partners"), QStringLiteral("partners")}};
    QJsonObject out = emptyAssociations();
    for (const auto &[key, collection] : sources) {
        QJsonArray entries;
        // A key that was not sent reads as an empty list, so the result replaces a task's links as
        // a whole instead of adding to them.
        for (const QJsonValue &value : sent.value(key).toArray()) {
            // Accepts a bare id or an object holding one: 7 and {"id": 7} give the same link.
            // Anything without a usable number reads as 0 and is skipped.
            const int id = value.isObject() ? value.toObject().value(QStringLiteral("id")).toInt() : value.toInt();
            if (id == 0)
                continue;
            const auto record = data.collections.value(collection).find(id);
            QString name = record ? record->value(QStringLiteral("name")).toString() : QString();
            // A link whose record is not found, or has no name, is kept and labelled by its id,
            // such as "#7".
            if (name.isEmpty())
                name = QStringLiteral("#%1").arg(id);
            entries.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
        }
        out.insert(key, entries);
    }
    return out;
}

// The user who created or last changed a seeded task: one of the partner
// users the creator and editor pickers list, else a team member.
QJsonValue taskEditorOf(const QList<QJsonObject> &partners, int n)
{
    // Without partner users the ids rotate through the three assignees. The early return also
    // keeps the remainder below from dividing by zero.
    if (partners.isEmpty())
        return kAssignees[n % 3].id;
    // The id wanted is that of the nested user, which differs from the id of the partner record
    // around it.
    return partners.at(n % partners.size()).value(QStringLiteral("user")).toObject().value(QStringLiteral("id"));
}

// Builds the sample tasks from n by remainders, with no randomness, so the same input collections
// give the same tasks. Contacts, records and partners must be filled before this runs; from empty
// ones the tasks get no links, and their editors come from the assignee table.
void seedTasks(SampleData &data)
{
    SampleCollection &tasks = data.collections[kTasks];
    // Tasks already present are left alone, so a second call adds no duplicates.
    if (!tasks.records.isEmpty())
        return;
    static const char *titles[] = {"Call back about renewal",   "Send pricing proposal",   "Prepare quarterly review",
                                   "Follow up on demo",         "Update CRM contact notes", "Book onboarding session",
                                   "Draft partnership email",   "Check invoice status",     "Plan product webinar",
                                   "Review contract terms",     "WhatsApp meeting reminder", "Collect customer feedback"};
    // "to-do" and "in_progress" are listed twice to make them twice as common. The first three
    // entries must stay distinct and usable for subtasks, which pick from those alone.
    static const char *statuses[] = {"to-do", "in_progress", "completed", "to-do", "in_progress", "blocked"};
    static const char *types[] = {"to-do", "call", "email", "whatsapp"};
    static const char *priorities[] = {"high", "medium", "low"};
    static const char *reminders[] = {"none", "30_min_before", "1_hour_before", "1_day_before", "on_time"};
    static const char *frequencies[] = {"daily", "weekly", "monthly"};
    // A fixed start in UTC keeps the dates the same from run to run and in any time zone.
    const QDateTime base(QDate(2026, 12, 1), QTime(9, 30), Qt::UTC);
    // value() gives an empty list for a collection that does not exist, which the isEmpty() tests
    // below then handle.
    const QList<QJsonObject> contacts = data.collections.value(QStringLiteral("contacts")).records;
    const QList<QJsonObject> leads = data.collections.value(QStringLiteral("records")).records;
    const QList<QJsonObject> partners = data.collections.value(QStringLiteral("partners")).records;

    for (int n = 0; n < 48; ++n) {
        // Every seventh task (n = 6, 13, 20 and so on) has no assignee. The 0 stands for that here
        // and becomes JSON null in the task.
        const int assignee = n % 7 == 6 ? 0 : kAssignees[n % 3].id;
        QJsonArray tags;
        // Two tasks in three get a first tag and one in five gets a second. The two ids are two
        // steps apart in a cycle of six, so they cannot be equal: n = 0 gets tags 1 and 3, n = 5
        // only tag 2.
        if (n % 3 != 2)
            tags.append(tagObject(n % 6 + 1));
        if (n % 5 == 0)
            tags.append(tagObject((n + 2) % 6 + 1));
        QJsonObject associations = emptyAssociations();
        auto link = [&associations](const QString &key, const QJsonObject &record) {
            associations.insert(key, QJsonArray{QJsonObject{{QStringLiteral("id"), record.value(QStringLiteral("id"))},
                                                            {QStringLiteral("name"), record.value(QStringLiteral("name"))}}});
        };
        // The remainders do not overlap, since n % 8 == 3 implies n % 4 == 3, so a task has at
        // most one linked record. The isEmpty() tests also guard the remainder by size().
        if (n % 4 == 1 && !contacts.isEmpty())
            link(QStringLiteral("lead.Contacts"), contacts.at(n % contacts.size()));
        else if (n % 4 == 2 && !leads.isEmpty())
            link(QStringLiteral("lead.DynamicDataRecord"), leads.at(n % leads.size()));
        else if (n % 8 == 3 && !partners.isEmpty())
            link(QStringLiteral("lead.Partners"), partners.at(n % partners.size()));
        const bool repeats = n % 6 == 4;
        // Titles repeat every 12 tasks with a round number, so n = 12 is "Call back about renewal
        // (2)". Due dates start ten days before the base and move on a day per task: n = 0 is due
        // on 2026-11-21 at 09:30, n = 10 on 2026-12-01 at 11:30, and n = 8, 17, 26 and so on have
        // none. Creation dates rise with n from 2026-10-02, so insertion order is also age order,
        // which the task list relies on when it reverses the rows.
        QJsonObject task{
            {QStringLiteral("title"), s(titles[n % 12]) + (n >= 12 ? QStringLiteral(" (%1)").arg(n / 12 + 1) : QString())},
            {QStringLiteral("task_type"), s(types[n % 4])},
            {QStringLiteral("priority"), s(priorities[(n / 2) % 3])},
            {QStringLiteral("status"), s(statuses[n % 6])},
            {QStringLiteral("assigned_to"), assignee ? QJsonValue(assignee) : QJsonValue()},
            {QStringLiteral("assigned_to_detail"), assignee ? assigneeDetail(assignee) : QJsonValue()},
            {QStringLiteral("due_date"), n % 9 == 8 ? QJsonValue()
                                                    : QJsonValue(base.addDays(n - 10).addSecs(3600 * (n % 8))
                                                                     .toString(Qt::ISODate))},
            {QStringLiteral("reminder"), s(reminders[n % 5])},
            {QStringLiteral("notes"),
             n % 4 == 0 ? QStringLiteral("Agenda for %1:\n- Recap last call\n- Next steps & owners")
                              .arg(s(titles[n % 12]))
                        : (n % 4 == 1 ? QStringLiteral("Remember to attach the latest deck.") : QString())},
            {QStringLiteral("tags"), tags},
            {QStringLiteral("associate_with"), associations},
            {QStringLiteral("repeat"),
             QJsonObject{{QStringLiteral("is_repeat"), repeats},
                         {QStringLiteral("repeat_frequency"), repeats ? s(frequencies[n % 3]) : QString()},
                         {QStringLiteral("no_of_times"), repeats ? 4 : 0},
                         {QStringLiteral("ends_on"), repeats ? QStringLiteral("2027-03-31") : QString()}}},
            {QStringLiteral("created_on"), base.addDays(-60 + n).toString(Qt::ISODate)},
            {QStringLiteral("created_by"), taskEditorOf(partners, n)},
            {QStringLiteral("updated_by"), taskEditorOf(partners, n + 1)},
            {QStringLiteral("parent"), QJsonValue()},
        };
        // The stored copy is kept because it carries the id that the subtasks need as their
        // parent; the local task has none.
        const QJsonObject stored = tasks.insert(task);
        // Every fourth task has subtasks of its own.
        if (n % 4 == 3) {
            // Gives one to three subtasks: n = 3, 7 and 11 have one, two and three. Over the 48
            // tasks this adds 24 more records.
            for (int k = 0; k < 1 + n % 3; ++k) {
                // Starts as a copy, so assignee, due date, priority, links and repeat rule come
                // from the parent; the lines below replace what must differ.
                QJsonObject sub = task;
                sub.remove(QStringLiteral("id"));
                // The offset of 5 to 7 keeps a subtask from repeating its parent's title: n = 3
                // and k = 0 pick entry 8, giving "Step 1: plan product webinar".
                sub.insert(QStringLiteral("title"), QStringLiteral("Step %1: %2").arg(k + 1).arg(s(titles[(n + k + 5) % 12]).toLower()));
                sub.insert(QStringLiteral("status"), s(statuses[(n + k) % 3]));
                sub.insert(QStringLiteral("notes"), QString());
                sub.insert(QStringLiteral("tags"), QJsonArray());
                sub.insert(QStringLiteral("parent"), stored.value(QStringLiteral("id")));
                tasks.insert(sub);
            }
        }
    }
}

// A parent that is null, absent or 0 reads as 0, so seeded tasks with a null parent and posted
// ones without the key both count as top level.
bool isTopLevel(const QJsonObject &task)
{
    return task.value(QStringLiteral("parent")).toInt() == 0;
}

// Subtasks are ordinary records that point to their parent, gathered here by a scan of the whole
// collection for each answer. Only one level is filled in: a subtask's own children are not added
// to it.
QJsonObject withSubtasks(const SampleData &data, const QJsonObject &task)
{
    QJsonArray subtasks;
    const int id = task.value(QStringLiteral("id")).toInt();
    for (const QJsonObject &other : data.collections.value(kTasks).records)
        if (other.value(QStringLiteral("parent")).toInt() == id)
            subtasks.append(other);
    QJsonObject out = task;
    out.insert(QStringLiteral("subtasks"), subtasks);
    return out;
}

// An empty term matches everything, which is how a filter that was not sent is switched off.
bool containsText(const QJsonObject &task, const QString &key, const QString &term)
{
    return term.isEmpty() || task.value(key).toString().contains(term, Qt::CaseInsensitive);
}

// A task must pass every filter that was sent; the first one that fails ends the check.
bool matchesFilters(const QJsonObject &task, const RecordedRequest &request)
{
    auto value = [&request](const char *key) { return request.formValue(s(key)).trimmed(); };
    // "search" is satisfied by a hit in either the title or the notes, while the separate "title"
    // and "notes" filters below must each hit their own field.
    if (!containsText(task, QStringLiteral("title"), value("search")) && !containsText(task, QStringLiteral("notes"), value("search")))
        return false;
    if (!containsText(task, QStringLiteral("title"), value("title")) || !containsText(task, QStringLiteral("notes"), value("notes")))
        return false;
    for (const char *key : {"status", "priority", "task_type", "reminder"}) {
        const QString wanted = value(key);
        if (!wanted.isEmpty() && task.value(s(key)).toString().compare(wanted, Qt::CaseInsensitive) != 0)
            return false;
    }
    for (const char *key : {"created_by", "updated_by"})
        if (const QString id = value(key); !id.isEmpty() && task.value(s(key)).toInt() != id.toInt())
            return false;
    // A null assignee reads as 0, so assigned_to__id=0 finds the unassigned tasks.
    if (const QString id = value("assigned_to__id"); !id.isEmpty() && task.value(QStringLiteral("assigned_to")).toInt() != id.toInt())
        return false;
    // The first ten characters are the day as yyyy-MM-dd, a form in which text order is date
    // order, so the filters must use it too. Both bounds are inclusive: a task due
    // 2026-12-01T09:30:00Z passes due_before=2026-12-01. A task without a due date fails as soon
    // as either bound is set.
    const QString due = task.value(QStringLiteral("due_date")).toString().left(10);
    if (const QString after = value("due_after"); !after.isEmpty() && (due.isEmpty() || due < after))
        return false;
    if (const QString before = value("due_before"); !before.isEmpty() && (due.isEmpty() || due > before))
        return false;
    // This is the day in UTC, since both the seeding and the POST handler write UTC times.
    const QString created = task.value(QStringLiteral("created_on")).toString().left(10);
    if (const QString after = value("created_date_after"); !after.isEmpty() && created < after)
        return false;
    if (const QString before = value("created_date_before"); !before.isEmpty() && created > before)
        return false;
    // Any value other than the exact text "true" asks for tasks that do not repeat. A task without
    // a repeat object counts as not repeating.
    if (const QString repeat = value("is_repeat"); !repeat.isEmpty()
        && task.value(QStringLiteral("repeat")).toObject().value(QStringLiteral("is_repeat")).toBool() != (repeat == u"true"))
        return false;
    // The key may occur several times, so all its values are read from the query. The task must
    // carry every tag named: tags=1&tags=3 keeps those with both.
    const QStringList tagIds = request.query.allQueryItemValues(QStringLiteral("tags"));
    for (const QString &tagId : tagIds) {
        bool has = false;
        for (const QJsonValue &tag : task.value(QStringLiteral("tags")).toArray())
            has = has || tag.toObject().value(QStringLiteral("id")).toInt() == tagId.toInt();
        if (!has)
            return false;
    }
    return true;
}

// The stored form of a task sent by the client: tag ids become tag
// objects, the assignee and the linked records are spelled out.
QJsonObject storedForm(const SampleData &data, QJsonObject task, const QJsonObject &sent)
{
    // Lays the sent fields over the given task, which is a copy, so fields that were not sent keep
    // their values. The steps below then rewrite the raw values this loop has put in and must come
    // after it.
    for (auto it = sent.begin(); it != sent.end(); ++it)
        task.insert(it.key(), it.value());
    if (sent.contains(QStringLiteral("tags"))) {
        QJsonArray tags;
        // Tags are expected as plain numeric ids. Anything else reads as 0, matches no tag and is
        // dropped, as is an unknown id.
        for (const QJsonValue &id : sent.value(QStringLiteral("tags")).toArray())
            if (const QJsonObject tag = tagObject(id.toInt()); !tag.isEmpty())
                tags.append(tag);
        task.insert(QStringLiteral("tags"), tags);
    }
    // The detail must change together with the id, or the task would show its former assignee.
    // Sending null or 0 clears both the person and the detail.
    if (sent.contains(QStringLiteral("assigned_to"))) {
        const int assignee = sent.value(QStringLiteral("assigned_to")).toInt();
        task.insert(QStringLiteral("assigned_to_detail"), assignee ? assigneeDetail(assignee) : QJsonValue());
    }
    if (sent.contains(QStringLiteral("associate_with")))
        task.insert(QStringLiteral("associate_with"), expandAssociations(data, sent.value(QStringLiteral("associate_with")).toObject()));
    // Subtasks are worked out on reading by withSubtasks(), so a list that a client sends back is
    // not stored.
    task.remove(QStringLiteral("subtasks"));
    task.remove(QStringLiteral("time_estimate"));
    return task;
}

// Reads the task back from the collection, so the answer shows what was stored, with its subtasks,
// and not what the client sent.
Answer taskAnswer(const SampleData &data, int id, int status = 200)
{
    const auto task = data.collections.value(kTasks).find(id);
    return task ? Answer::json(withSubtasks(data, *task), status) : Answer::detail(404, QStringLiteral("Not found."));
}

} // namespace

// Stands outside the unnamed namespace so that other source files can link to it.
loopback::Answer taskTagsAnswer()
{
    return Answer::json(tagList());
}

// Seeds before any route exists, so the first request already finds the tasks. The handlers keep
// data by reference, and it must outlive them.
void registerTasksRoutes(SampleServer &server, SampleData &data)
{
    seedTasks(data);

    server.handleSignedIn("GET", QStringLiteral("/tasks/"), [&data](const RecordedRequest &request, int) {
        QList<QJsonObject> rows;
        // The filters look at top-level tasks alone. A matching task brings all its subtasks, and
        // a subtask that would match does not bring in its parent.
        for (const QJsonObject &task : data.collections.value(kTasks).records)
            if (isTopLevel(task) && matchesFilters(task, request))
                rows.append(withSubtasks(data, task));
        // Newest first, as "-createdAt" asks.
        std::reverse(rows.begin(), rows.end());
        // Paging comes last, so that pages are cut from the filtered and reversed rows.
        return pagedAnswer(request, rows);
    });

    server.handleSignedIn("POST", QStringLiteral("/tasks/"), [&data](const RecordedRequest &request, int) {
        if (!request.json.isObject())
            return Answer::detail(400, QStringLiteral("Invalid body."));
        const QJsonObject sent = request.json.toObject();
        if (sent.value(QStringLiteral("title")).toString().trimmed().isEmpty())
            return Answer::json(QJsonObject{{QStringLiteral("title"), QJsonArray{QStringLiteral("This field may not be blank.")}}}, 400);
        // The starting object supplies empty links and tags, so a task posted without them still
        // has both keys in the form the readers expect.
        QJsonObject task = storedForm(data, QJsonObject{{QStringLiteral("associate_with"), emptyAssociations()},
                                                        {QStringLiteral("tags"), QJsonArray()}},
                                      sent);
        // Set after the client's fields are laid in, so the server's time replaces any created_on
        // that was sent.
        task.insert(QStringLiteral("created_on"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        const QJsonObject stored = data.collections[kTasks].insert(task);
        return taskAnswer(data, stored.value(QStringLiteral("id")).toInt(), 201);
    });

    // Serves both PUT and PATCH, so PUT also merges: fields left out of the body stay as they
    // were. An unknown id is answered with 404 before the body is looked at.
    auto change = [&data](const RecordedRequest &request, int) {
        SampleCollection &tasks = data.collections[kTasks];
        const int id = request.captures.value(0).toInt();
        const auto task = tasks.find(id);
        if (!task)
            return Answer::detail(404, QStringLiteral("Not found."));
        if (!request.json.isObject())
            return Answer::detail(400, QStringLiteral("Invalid body."));
        tasks.replace(id, storedForm(data, *task, request.json.toObject()));
        return taskAnswer(data, id);
    };
    server.handleSignedIn("PUT", QStringLiteral("/tasks/*/"), change);
    server.handleSignedIn("PATCH", QStringLiteral("/tasks/*/"), change);

    server.handleSignedIn("DELETE", QStringLiteral("/tasks/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &tasks = data.collections[kTasks];
        const int id = request.captures.value(0).toInt();
        if (!tasks.remove(id))
            return Answer::detail(404, QStringLiteral("Not found."));
        // Child ids are collected first and removed afterwards, because removing records inside
        // the loop would change the list it is walking. Without this step the subtasks would stay
        // behind, pointing to a parent that is gone.
        QList<int> children;
        for (const QJsonObject &task : tasks.records)
            if (task.value(QStringLiteral("parent")).toInt() == id)
                children.append(task.value(QStringLiteral("id")).toInt());
        for (const int child : children)
            tasks.remove(child);
        return Answer::noContent();
    });

    server.handleSignedIn("GET", QStringLiteral("/tags/autocomplete/"), [](const RecordedRequest &request, int) {
        // Task tags and contact tags share this path; a request that does not ask for "task" gets
        // the contact ones.
        if (request.formValue(QStringLiteral("tag_type")) != u"task")
            return contactTagsAnswer(request);
        return Answer::json(tagList());
    });

    server.handleSignedIn("GET", QStringLiteral("/partners/get-all-partners/"), [](const RecordedRequest &request, int) {
        // The contact filters ask for everyone but partners; the task
        // pickers for the sales users and sub-admins.
        if (!request.formValue(QStringLiteral("user_group_exclude")).isEmpty())
            return contactAssigneesAnswer();
        // Wraps each assignee in a partner record with an id of its own: user 201 sits in record
        // 1101. The id that belongs in a task's assigned_to is the one inside "user".
        QList<QJsonObject> users;
        for (const Person &person : kAssignees)
            users.append(QJsonObject{{QStringLiteral("id"), 900 + person.id},
                                     {QStringLiteral("business_name"), QStringLiteral("Rivevad Sample")},
                                     {QStringLiteral("user"), assigneeDetail(person.id)}});
        return pagedAnswer(request, users);
    });
}
