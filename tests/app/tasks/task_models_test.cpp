// The task record's readers and writers and the status vocabulary.

#include "app/tasks/task.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QJsonObject parse(const char *text) { return QJsonDocument::fromJson(text).object(); }

} // namespace

TEST(TaskRecord, ReadsDefaultsForAbsentKeys)
{
    const Task task = Task::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 3})")));
    EXPECT_EQ(task.reminder, u"none"_s);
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
    ASSERT_EQ(task.subtasks.size(), 1);
    ASSERT_EQ(task.subtasks.at(0).subtasks.size(), 1);
    EXPECT_EQ(task.subtasks.at(0).subtasks.at(0).id, 3);

    EXPECT_THROW(Task::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 1, "tags": [5]})"))), std::invalid_argument);
    EXPECT_THROW(TaskModel::fromJson(StoredRecord::fromAnswer(parse(R"({"results": [{"id": "1"}]})"))), std::invalid_argument);
    EXPECT_THROW(TaskModel::fromJson(StoredRecord::fromAnswer(parse(R"({"results": [{"id": 1, "subtasks": [4]}]})"))), std::invalid_argument);
}

TEST(TaskRecord, WritesNoSubtasksAndANullAssignee)
{
    const Task task = Task::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 1, "title": "A", "subtasks": [{"id": 2}]})")));
    const QJsonObject json = task.toJson();
    EXPECT_FALSE(json.contains(u"subtasks"_s));
    EXPECT_TRUE(json.value(u"assigned_to_detail"_s).isNull());
    EXPECT_EQ(Task::fromJson(StoredRecord::fromAnswer(json)).title, u"A"_s);
}

TEST(TaskRecord, CopyWithNeverClearsAField)
{
    Task task = Task::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 1, "status": "to-do", "notes": "n", "assigned_to": 4})")));
    const Task copy = task.copyWith({.assignedTo = std::optional<qint64>(), .status = u"completed"_s});
    EXPECT_EQ(copy.status, u"completed"_s);
    EXPECT_EQ(copy.notes, u"n"_s);
    EXPECT_EQ(copy.assignedTo, 4);
}

TEST(TaskStatus, NormalisesOtherWordsThroughTheAliases)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Pending", "in_progress"}, {"In Progress", "in_progress"}, {"To Do", "to-do"}, {"todo", "to-do"},
        {"Blocked", "to-do"},       {" completed ", "completed"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(normaliseTaskStatus(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}
