// How the board groups tasks and shows their values.

#include "app/tasks/board/task_board_groups.h"
#include "app/tasks/task_controller.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace task_board;

namespace {

// The id is put in after parsing, so it wins over one in the text. Passing "{}" gives a task with
// nothing but an id, which the tests use for missing values.
Task task(qint64 id, const char *json)
{
    QJsonObject object = QJsonDocument::fromJson(json).object();
    object.insert(u"id"_s, id);
    return Task::fromJson(StoredRecord::fromAnswer(object));
}

DropdownOptionModel option(const QString &value, const QString &label)
{
    DropdownOptionModel o;
    o.value = value;
    o.label = label;
    o.colorHex = u"#112233"_s;
    return o;
}

// Writes a group as label=count, for example "Open=0", so that a single comparison covers the
// order, the labels and the sizes.
QStringList labelsOf(const QList<TaskGroup> &groups)
{
    QStringList out;
    for (const TaskGroup &g : groups)
        out << g.label + u'=' + QString::number(g.tasks.size());
    return out;
}

} // namespace

TEST(TaskBoardGroups, StatusAlwaysShowsFourGroupsWithDoneUnderOther)
{
    EXPECT_EQ(labelsOf(buildGroups(kGroupStatus, {}, {}, {}, {})),
              (QStringList{u"To Do=0"_s, u"In Progress=0"_s, u"Completed=0"_s, u"Other=0"_s}));
    // The one option renames the first group to "Open"; the others keep their built-in labels.
    // "done" is not taken for "completed": it joins "blocked" in Other, which makes 2, and stays
    // first there because the order of the tasks is kept.
    const QList<Task> tasks{task(1, R"({"status": "done"})"), task(2, R"({"status": "completed"})"),
                            task(3, R"({"status": "blocked"})")};
    const auto groups = buildGroups(kGroupStatus, tasks, {option(u"to-do"_s, u"Open"_s)}, {}, {});
    EXPECT_EQ(labelsOf(groups), (QStringList{u"Open=0"_s, u"In Progress=0"_s, u"Completed=1"_s, u"Other=2"_s}));
    EXPECT_EQ(groups.at(3).tasks.at(0).id, 1);
}

TEST(TaskBoardGroups, PriorityFollowsOptionOrderThenLeftOvers)
{
    // The tasks come in the reverse of the wanted order. "medium" has an option but no task and
    // gets no group, unlike the status groups that stay when empty. "urgent_now" has no option, so
    // it follows the known ones under a label made from its value.
    const QList<Task> tasks{task(1, R"({"priority": "urgent_now"})"), task(2, R"({"priority": "low"})"),
                            task(3, R"({"priority": "high"})")};
    const auto groups = buildGroups(kGroupPriority, tasks, {}, {},
                                    {option(u"high"_s, u"High"_s), option(u"medium"_s, u"Medium"_s),
                                     option(u"low"_s, u"Low"_s)});
    EXPECT_EQ(labelsOf(groups), (QStringList{u"High=1"_s, u"Low=1"_s, u"Urgent Now=1"_s}));
    EXPECT_EQ(buildGroups(kGroupType, {task(4, "{}")}, {}, {}, {}).at(0).key, u"__empty__"_s);
}

TEST(TaskBoardGroups, AssigneesSortCaseBlindWithUnassignedLast)
{
    // Comparing by character code would put "User 7" before "bob", as capitals sort first;
    // ignoring case gives Alice, bob, User 7. "Unassigned" would come before "User 7" by letter,
    // so its last place is a rule of its own. Task 4 has an assignee id without details and is
    // labelled by the number.
    const QList<Task> tasks{task(1, "{}"), task(2, R"({"assigned_to": 5, "assigned_to_detail": {"id": 5, "name": "bob"}})"),
                            task(3, R"({"assigned_to": 6, "assigned_to_detail": {"id": 6, "name": "Alice"}})"),
                            task(4, R"({"assigned_to": 7})")};
    EXPECT_EQ(labelsOf(buildGroups(kGroupAssignee, tasks, {}, {}, {})),
              (QStringList{u"Alice=1"_s, u"bob=1"_s, u"User 7=1"_s, u"Unassigned=1"_s}));
}

TEST(TaskBoardCells, TextsOfTheRowCells)
{
    EXPECT_EQ(humanise(u"in_progress"_s), u"In Progress"_s);
    EXPECT_EQ(humanise(QString()), u"Unknown"_s);
    const std::pair<const char *, const char *> reminders[] = {
        {"30_MINUTES", "30 Minutes Before"}, {"5_min_before", "5 Minutes Before"},
        {"1_day_before", "1 Day Before"},    {"2_days", "2 days"}, {"", "No Reminder"}};
    for (const auto &[in, out] : reminders)
        EXPECT_EQ(reminderLabel(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    // Notes are stored HTML or plain text: a typed note reads whole, what
    // looks like a tag included; a note saved as HTML previews its words.
    EXPECT_EQ(notesPreview(u"Call <after 5pm>"_s), u"Call <after 5pm>"_s);
    EXPECT_FALSE(notesAreLong(u"Call <after 5pm>"_s));
    EXPECT_EQ(notesPreview(u"a & b"_s), u"a & b"_s);
    EXPECT_EQ(notesPreview(u"<p>Hi</p>"_s), u"Hi"_s);
    EXPECT_TRUE(notesAreLong(u"<p>Hi</p>"_s)); // its look is in the popup only
    // Forty characters is the limit, counted inclusively: 40 read whole and do not count as long,
    // while a 41st is dropped and replaced by the ellipsis.
    const QString forty(40, u'x');
    EXPECT_EQ(notesPreview(forty), forty);
    EXPECT_FALSE(notesAreLong(forty));
    EXPECT_EQ(notesPreview(forty + u'y'), forty + u"…"_s);

    // In HTML each entity is decoded once: a typed "&lt;" (stored "&amp;lt;")
    // reads "&lt;", not "<".
    const std::pair<QString, QString> decoded[] = {{u"<p>5 &amp;lt; 6</p>"_s, u"5 &lt; 6"_s},
                                                   {u"<p>R&amp;D &lt;x&gt;&nbsp;y</p>"_s, u"R&D <x> y"_s},
                                                   {u"<b>&amp;amp;</b>"_s, u"&amp;"_s}};
    for (const auto &[stored, shown] : decoded)
        EXPECT_EQ(notesPreview(stored), shown) << stored.toStdString();

    EXPECT_EQ(tagForeground(QJsonObject{{u"color"_s, u"#FF0000"_s}}), QColor(255, 0, 0));
    // "red" is a name QColor knows, yet the tag falls back to the default colour: a stored colour
    // has to be written as a hex value.
    EXPECT_EQ(tagForeground(QJsonObject{{u"color"_s, u"red"_s}}).rgba(), 0xFF6366F1);
    EXPECT_EQ(priorityColor({}, u"High"_s).rgba(), 0xFFEF4444);
    EXPECT_EQ(dueText(std::nullopt).date, u"—"_s);
    EXPECT_EQ(dueText(u"not a date"_s).date, u"not a date"_s);
    const DueText due = dueText(u"2025-03-04T15:30:00Z"_s);
    // The expected day is worked out in local time, because 15:30 UTC on 4 March is already 5
    // March in zones nine hours ahead.
    EXPECT_EQ(due.date, QDateTime(QDate(2025, 3, 4), QTime(15, 30), Qt::UTC).toLocalTime().toString(u"dd-MMM-yyyy"_s));
}
