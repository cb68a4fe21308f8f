/*
 * Checks when FirstFrameGate runs the work given to it: at once when nothing holds it, otherwise
 * after the held window is shown, in the order given. The gate's state is static and shared
 * between tests, so each test begins with reset().
 */
#include "app/core/first_frame_gate.h"
#include "tests/support/task_runner.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

TEST(FirstFrameGate, WithoutAHoldWorkRunsAtOnce)
{
    FirstFrameGate::reset();
    QObject context;
    int runs = 0;
    FirstFrameGate::afterFirstFrame(&context, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(FirstFrameGate, HeldWorkRunsOnceTheWindowIsShownAndWorkOfAGoneContextIsDropped)
{
    FirstFrameGate::reset();
    QWidget window;
    window.resize(200, 100);
    FirstFrameGate::holdUntilShown(&window);
    ASSERT_TRUE(FirstFrameGate::holding());

    QObject kept;
    auto gone = std::make_unique<QObject>();
    QStringList runs;
    FirstFrameGate::afterFirstFrame(&kept, [&] { runs.append(QStringLiteral("first")); });
    FirstFrameGate::afterFirstFrame(gone.get(), [&] { runs.append(QStringLiteral("gone")); });
    FirstFrameGate::afterFirstFrame(&kept, [&] { runs.append(QStringLiteral("second")); });
    // The context dies while its work is still queued, so that work must be dropped without
    // upsetting the order of the rest.
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(runs.isEmpty()) << "nothing runs before the first frame";

    window.show();
    // Showing the window is not enough by itself; the first frame needs events to be processed,
    // hence the wait.
    ASSERT_TRUE(waitUntil([&] { return runs.size() == 2; }, 5s));
    EXPECT_EQ(runs, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_FALSE(FirstFrameGate::holding());

    FirstFrameGate::afterFirstFrame(&kept, [&] { runs.append(QStringLiteral("later")); });
    // There is no wait here: with the hold over, the work has already run inside the call.
    EXPECT_EQ(runs.last(), QStringLiteral("later"));
}
