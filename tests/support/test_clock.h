#pragma once
// Time in tests. TestClock is a manual clock for widget and controller
// tests: time moves only when the test says so, and each step also lets what
// it set off run (repaints, queued calls, deferred deletes). settleAnimations
// waits until the slides and fades have come to rest, whichever clock runs.

#include "platform/clock/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>

#include <algorithm>
#include <chrono>

class TestClock : public platform::ManualClock
{
public:
    using platform::ManualClock::ManualClock;

    // Moves time on by `ms`, then runs the events that are waiting.
    void step(qint64 ms)
    {
        flush();
        advance(ms);
        flush();
    }

    // Runs the events that are waiting without moving time.
    static void flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// Until no animation of a set length started through platform::Clock plays
// any more, and what their ends set off (hiding, deleting) is done. Under a
// manual clock it moves time on in frames; otherwise it waits, for at most
// `timeout` of the machine's time. False when something still plays then.
inline bool settleAnimations(std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    using platform::Clock;
    // What an ending sets off (the next layer's opening, a fade of what is
    // shown under it) may start more: settle until a flush starts nothing.
    QElapsedTimer machine;
    machine.start();
    qint64 manualMs = 0;
    while (machine.elapsed() < timeout.count() && manualMs < timeout.count()) {
        if (platform::ManualClock *manual = Clock::manual()) {
            for (; Clock::runningAnimations() > 0 && manualMs < timeout.count(); manualMs += 16) {
                manual->advance(16);
                TestClock::flush();
            }
        } else {
            (void)QTest::qWaitFor([] { return Clock::runningAnimations() == 0; },
                            int(std::max<qint64>(1, timeout.count() - machine.elapsed())));
        }
        TestClock::flush();
        if (Clock::runningAnimations() == 0)
            return true;
    }
    return false;
}
