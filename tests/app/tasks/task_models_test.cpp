// The task record's readers and writers and the status vocabulary.

#include "app/tasks/task.h"
#include "platform/json/strict_record.h"
#include "tests/support/json_fuzz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Malformed text, or text whose top level is not an object, gives an empty object here instead of
// an error. A slip in a literal therefore shows up as default values in the record, as if the test
// had passed "{}".
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(text).object(); }

} // namespace

TEST(TaskRecord, ReadsDefaultsForAbsentKeys)
{
    const Task task = Task::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 3})")));
    EXPECT_EQ(task.reminder, u"none"_s);
    // An absent repeat still reads as a complete Repeat value, so its four members are compared in
    // one go. This differs from the two optionals below, which stay empty.
    EXPECT_EQ(task.repeat, (Repeat{false, u"daily"_s, 0, QString()}));
    EXPECT_TRUE(task.subtasks.isEmpty());
    EXPECT_FALSE(task.parent.has_value());
    EXPECT_FALSE(task.assignedToDetail.has_value());

    const TaskModel model = TaskModel::fromJson(StoredRecord::fromAnswer(parse("{}")));
    EXPECT_EQ(model.count, 0);
    EXPECT_EQ(model.totalData, 0);
    EXPECT_TRUE(model.results.isEmpty());
}

TEST(TaskRecord, ParentComesFromTheFirstPresentKey)
{
    // A null counts as absent, so a null parent with parentId 9 gives 9. The id may be a number,
    // an object holding one, or digits in text: 7, {"id": 7} and "7" give the same parent. A
    // present value without a usable id, such as "abc" or an object with just a name, gives no
    // parent and does not throw.
    const struct {
        const char *json;
        std::optional<qint64> parent;
    } cases[] = {
        {R"({"parent": 7})", 7},
        {R"({"parentId": {"id": 7}})", 7},
        {R"({"parent_id": "7"})", 7},
        {R"({"parent": "abc"})", std::nullopt},
        {R"({"parent": null, "parentId": 9})", 9},
        {R"({"parent": {"name": "x"}})", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Task::fromJson(StoredRecord::fromAnswer(parse(c.json))).parent, c.parent) << c.json;
}

TEST(TaskRecord, SubtasksNestAndWrongKindsFailTheAnswer)
{
    const Task task = Task::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 1, "subtasks": [{"id": 2, "subtasks": [{"id": 3}]}]})")));
    // The size checks are ASSERTs because at(0) on an empty list would abort the whole run instead
    // of failing this one test.
    ASSERT_EQ(task.subtasks.size(), 1);
    ASSERT_EQ(task.subtasks.at(0).subtasks.size(), 1);
    EXPECT_EQ(task.subtasks.at(0).subtasks.at(0).id, 3);

    // One wrong element fails the whole answer, at whatever depth these rows put it: a number
    // among the tags, a text id in a result, a number among a result's subtasks. The id is
    // stricter than the parent keys, which do take digits in text.
    EXPECT_THROW(Task::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 1, "tags": [5]})"))), std::invalid_argument);
    EXPECT_THROW(TaskModel::fromJson(StoredRecord::fromAnswer(parse(R"({"results": [{"id": "1"}]})"))), std::invalid_argument);
    EXPECT_THROW(TaskModel::fromJson(StoredRecord::fromAnswer(parse(R"({"results": [{"id": 1, "subtasks": [4]}]})"))), std::invalid_argument);
}

TEST(TaskRecord, WritesNoSubtasksAndANullAssignee)
{
    const Task task = Task::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 1, "title": "A", "subtasks": [{"id": 2}]})")));
    const QJsonObject json = task.toJson();
    EXPECT_FALSE(json.contains(u"subtasks"_s));
    // value() gives Undefined for a missing key, and isNull() is false for that. The check
    // therefore proves that the key is written with an explicit null, not left out.
    EXPECT_TRUE(json.value(u"assigned_to_detail"_s).isNull());
    EXPECT_EQ(Task::fromJson(StoredRecord::fromAnswer(json)).title, u"A"_s);
}

TEST(TaskRecord, CopyWithNeverClearsAField)
{
    Task task = Task::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 1, "status": "to-do", "notes": "n", "assigned_to": 4})")));
    // An empty optional in the changes means "keep the old value", so assignee 4 survives and
    // copyWith cannot be used to unassign a task. Designated initialisers have to follow the order
    // in which the members are declared.
    const Task copy = task.copyWith({.assignedTo = std::optional<qint64>(), .status = u"completed"_s});
    EXPECT_EQ(copy.status, u"completed"_s);
    EXPECT_EQ(copy.notes, u"n"_s);
    EXPECT_EQ(copy.assignedTo, 4);
}

// The task list read from its text (as the task controller reads it) gives
// what Qt's parse of it gives: the same tasks, subtasks, tags, links and
// stored records, or the same message.
TEST(TaskRecord, TheTextReadsAsItsParseReads)
{
    using json_fuzz::Field;
    using json_fuzz::Kind;
    // Nested shapes are passed by address, so these vectors must outlive the readBothWays call
    // that walks them.
    const std::vector<Field> linked{{"id", Kind::Any}, {"name", Kind::Any}};
    const std::vector<Field> with{{"lead.Contacts", Kind::Objects, &linked}, {"lead.DynamicDataRecord", Kind::Objects, &linked},
                                  {"lead.DealsAndOpportunity", Kind::Objects, &linked}, {"teams", Kind::Objects, &linked},
                                  {"lead.Partners", Kind::Objects, &linked}};
    const std::vector<Field> detail{{"id", Kind::Integer}, {"name", Kind::Text}};
    const std::vector<Field> repeat{{"is_repeat", Kind::Boolean}, {"repeat_frequency", Kind::Text},
                                    {"no_of_times", Kind::Integer}, {"ends_on", Kind::Text}};
    const std::vector<Field> tag{{"id", Kind::Any}, {"tag_name", Kind::Any}, {"color", Kind::Any}};
    std::vector<Field> task{{"id", Kind::Integer},          {"assigned_to", Kind::Integer},
                            {"associate_with", Kind::Object, &with}, {"assigned_to_detail", Kind::Object, &detail},
                            {"repeat", Kind::Object, &repeat}, {"tags", Kind::Objects, &tag},
                            {"parent", Kind::Any},          {"parentId", Kind::Any},
                            {"parent_id", Kind::Any}};
    for (const char *key : {"task_type", "priority", "title", "status", "due_date", "created_on", "reminder", "notes"})
        task.push_back({key, Kind::Text});
    // The shape points at itself, which lets subtasks hold tasks of the same shape. The address is
    // that of the vector object, so it stays valid when push_back moves the elements to new
    // storage.
    task.push_back({"subtasks", Kind::Objects, &task});
    const std::vector<Field> page{{"totalData", Kind::Integer, nullptr, 2}, {"count", Kind::Integer, nullptr, 2},
                                  {"next", Kind::Text}, {"previous", Kind::Text},
                                  {"results", Kind::Objects, &task, 2}};

    int tasks = 0;
    // The first reader parses the text to a QJsonObject and builds the model from it; the second
    // builds the model straight from the text.
    const int read = json_fuzz::readBothWays(
        page, 2000, [](const QByteArray &text) { return TaskModel::fromJson(StoredRecord::fromAnswer(platform::json::bodyObjectOrThrow(text))); },
        [](const QByteArray &text) { return TaskModel::fromBody(text); },
        [&tasks](const TaskModel &a, const TaskModel &b) {
            EXPECT_EQ(b.toJson(), a.toJson());
            // This must stop the comparison on a mismatch, because the loop below indexes both
            // lists by the size of one. The ASSERT leaves just this lambda, so the test itself
            // goes on.
            ASSERT_EQ(b.results, a.results);
            for (qsizetype t = 0; t < a.results.size(); ++t) {
                EXPECT_EQ(b.results[t].stored.json(), a.results[t].stored.json());
                for (qsizetype s = 0; s < a.results[t].subtasks.size(); ++s)
                    EXPECT_EQ(b.results[t].subtasks[s].stored.json(), a.results[t].subtasks[s].stored.json());
            }
            tasks += int(a.results.size());
        });
    // Without these floors the test could pass having compared next to nothing. The task count
    // grows only at the end of a comparison that got past the ASSERT.
    EXPECT_GT(read, 600);
    EXPECT_GT(tasks, 1200);
}

TEST(TaskStatus, NormalisesOtherWordsThroughTheAliases)
{
    // Letter case and outer spaces do not matter, and a word such as "Blocked" falls back to
    // "to-do". The resulting spellings mix separators, "in_progress" with an underscore and
    // "to-do" with a hyphen, so code that compares statuses must use them exactly.
    const std::pair<const char *, const char *> cases[] = {
        {"Pending", "in_progress"}, {"In Progress", "in_progress"}, {"To Do", "to-do"}, {"todo", "to-do"},
        {"Blocked", "to-do"},       {" completed ", "completed"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(normaliseTaskStatus(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}
