/*
 * Supplies JSON in the shape the task endpoints answer with, and a base class that puts it on the
 * backend. A test starts with an empty task list; loadedController() then sets an answer with rows
 * and runs one fetch to its end. Builders and fixture work together through the "/tasks/" answer,
 * which has to be set before the fetch.
 */
#pragma once

// The task tests' fixture: the data layer with a signed-in user, and task
// rows and list pages to answer with.

#include "tests/app/core/data_layer_fixture.h"

#include "app/tasks/task_controller.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

inline QJsonObject taskRow(qint64 id, const QString &status = QStringLiteral("to-do"), QJsonArray subtasks = {})
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("title"), QStringLiteral("Task %1").arg(id)},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("priority"), QStringLiteral("medium")},
                       {QStringLiteral("task_type"), QStringLiteral("call")},
                       {QStringLiteral("subtasks"), subtasks}};
}

inline QJsonObject tasksPage(const QJsonArray &rows, const QJsonValue &next = QJsonValue())
{
    // The count is that of the given rows, and next is written as null unless a value is passed,
    // which marks the last page.
    return QJsonObject{{QStringLiteral("count"), rows.size()},
                       {QStringLiteral("next"), next},
                       {QStringLiteral("results"), rows}};
}

inline QJsonObject statusOption(const QString &value, const QString &label, int order)
{
    // The id follows from the order: order 0 gets id 1.
    return QJsonObject{{QStringLiteral("id"), order + 1}, {QStringLiteral("value"), value},
                       {QStringLiteral("label"), label},  {QStringLiteral("order"), order},
                       {QStringLiteral("color"), QStringLiteral("#2196F3")}, {QStringLiteral("is_hidden"), false}};
}

class TasksTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        backend.answer("GET", QStringLiteral("/tasks/"), loopback::Answer::json(tasksPage({})));
    }

    void TearDown() override
    {
        // Registered controllers are dropped while the backend is still up, and the short wait
        // runs their deferred deletions before the base takes the data layer down.
        platform::Locator::instance().reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    // A controller with `rows` loaded, not registered (no start-up loads).
    std::unique_ptr<TaskController> loadedController(const QJsonArray &rows)
    {
        backend.answer("GET", QStringLiteral("/tasks/"), loopback::Answer::json(tasksPage(rows)));
        auto controller = std::make_unique<TaskController>();
        runTask(controller->fetchTasks());
        // Forgets the fetch made here, so a test's request counts start at zero.
        backend.clearRequests();
        return controller;
    }
};
