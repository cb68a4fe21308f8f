/*
 * Checks runTask and waitUntil with small coroutines, most of which sleep on a timer before they
 * return, throw or set a flag. A sleeping one can finish only while an event loop runs, so its
 * result shows that the call spun one. Other cases cover a task that outlasts its time limit and a
 * condition that never holds.
 */
#include "tests/support/task_runner.h"

#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QCoro::Task<int> valueLater(int value)
{
    co_await QCoro::sleepFor(20ms);
    co_return value;
}

QCoro::Task<std::unique_ptr<int>> moveOnlyLater()
{
    co_await QCoro::sleepFor(1ms);
    co_return std::make_unique<int>(5);
}

QCoro::Task<void> setLater(bool *flag)
{
    co_await QCoro::sleepFor(10ms);
    *flag = true;
}

QCoro::Task<int> failLater()
{
    co_await QCoro::sleepFor(1ms);
    throw std::runtime_error("backend unreachable");
}

QCoro::Task<int> immediately()
{
    co_return 3;
}

bool g_lateTaskFinished = false;

QCoro::Task<void> finishLate()
{
    co_await QCoro::sleepFor(150ms);
    g_lateTaskFinished = true;
}

TEST(TaskRunnerTest, GivesTheResultOfAFinishedTask)
{
    EXPECT_EQ(runTask(valueLater(42)), 42);
    // This task is done before runTask would start its loop, so the loop has to be skipped: a
    // quit() that comes before exec() is lost, and only the deadline would end the wait.
    EXPECT_EQ(runTask(immediately()), 3);
    EXPECT_EQ(*runTask(moveOnlyLater()), 5);

    bool set = false;
    runTask(setLater(&set));
    EXPECT_TRUE(set);
}

TEST(TaskRunnerTest, RethrowsTheTasksException)
{
    EXPECT_THROW(runTask(failLater()), std::runtime_error);
}

TEST(TaskRunnerTest, TimeoutFailsTheTestAndThrows)
{
    // Takes in the failure runTask reports, so it doesn't count against this test.
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                runTask(finishLate(), 50ms);
            } catch (const TaskTimeout &) {
            }
        },
        "did not finish within 50 ms");
    // The abandoned task may still finish later without harm.
    EXPECT_TRUE(waitUntil([] { return g_lateTaskFinished; }));
}

TEST(TaskRunnerTest, WaitUntilSpinsTheEventLoop)
{
    bool fired = false;
    QTimer::singleShot(20ms, [&fired] { fired = true; });
    EXPECT_TRUE(waitUntil([&fired] { return fired; }));
    EXPECT_FALSE(waitUntil([] { return false; }, 30ms));
}

} // namespace
