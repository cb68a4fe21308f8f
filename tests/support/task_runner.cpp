/*
 * Waits through QTest::qWaitFor, so events keep running until the condition holds.
 */
#include "tests/support/task_runner.h"

#include <QTest>

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    return QTest::qWaitFor(condition, int(timeout.count()));
}
