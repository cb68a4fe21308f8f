/*
 * Checks timers, animations and awaited delays against a clock that moves by hand, and then
 * against the machine's own. A ManualClock takes over the static Clock functions while it exists,
 * so a test creates it first and then moves time with advance(), which runs whatever falls due on
 * the way. The machine clock tests need no manual clock installed and wait on the event loop
 * instead.
 */
#include "platform/clock/clock.h"
#include "platform/clock/delay.h"
#include "platform/clock/timer.h"

#include "tests/support/task_runner.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <memory>

using platform::Clock;
using platform::ManualClock;
using platform::Timer;

namespace {
// An animation of `ms` from `from` to `to` (endless with loops = -1).
void shape(QVariantAnimation &animation, double from, double to, int ms, int loops = 1)
{
    animation.setStartValue(from);
    animation.setEndValue(to);
    animation.setDuration(ms);
    animation.setLoopCount(loops);
}
} // namespace

TEST(ManualClock, FiresTimersInDeadlineOrderOnlyWhenTimeReachesThem)
{
    ManualClock clock;
    QStringList fired;
    Timer late, early, repeating;
    late.setSingleShot(true);
    early.setSingleShot(true);
    // Each entry records the time seen inside the callback, which must be the timer's own deadline
    // and not the end of the step.
    QObject::connect(&late, &Timer::timeout, [&] { fired << QStringLiteral("late@%1").arg(clock.nowMs()); });
    QObject::connect(&early, &Timer::timeout, [&] { fired << QStringLiteral("early@%1").arg(clock.nowMs()); });
    QObject::connect(&repeating, &Timer::timeout, [&] { fired << QStringLiteral("tick@%1").arg(clock.nowMs()); });
    late.start(900);
    early.start(250);
    repeating.start(400);

    // Stops one millisecond short of the earliest deadline, 250.
    clock.advance(249);
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_EQ(early.remainingTime(), 1);
    // Goes from 249 to 1000 in one step and crosses four deadlines: 250, 400, 800 and 900. The
    // repeating timer is next due at 1200, so it stays active.
    clock.advance(751);
    EXPECT_EQ(fired, QStringList({"early@250", "tick@400", "tick@800", "late@900"}));
    EXPECT_FALSE(early.isActive());
    EXPECT_TRUE(repeating.isActive());
    EXPECT_EQ(Clock::nowMs(), 1000);
}

TEST(ManualClock, RestartStopAndDestructionBehaveAsADebounce)
{
    ManualClock clock;
    int fired = 0;
    Timer debounce;
    debounce.setSingleShot(true);
    debounce.setInterval(350);
    QObject::connect(&debounce, &Timer::timeout, [&] { ++fired; });

    debounce.start();
    clock.advance(300);
    // Restarting at 300 moves the deadline from 350 to 300 + 350 = 650. The next step ends at 600,
    // still too early, and the 50 after it reach 650 exactly.
    debounce.start(); // a new key press
    clock.advance(300);
    EXPECT_EQ(fired, 0) << "the restart pushed the deadline to 650";
    clock.advance(50);
    EXPECT_EQ(fired, 1);

    debounce.start();
    debounce.stop();
    clock.advance(1000);
    EXPECT_EQ(fired, 1) << "a stopped timer never fires";

    auto gone = std::make_unique<Timer>();
    QObject::connect(gone.get(), &Timer::timeout, [&] { ++fired; });
    gone->start(10);
    // Destroyed with its deadline still ahead: the clock must drop the entry, or the next step
    // would reach a timer that no longer exists.
    gone.reset();
    clock.advance(100);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(ManualClock, ATimerStartedInsideAStepFiresWhenItsDeadlineLiesInIt)
{
    ManualClock clock;
    QList<qint64> at;
    Timer chain;
    chain.setSingleShot(true);
    // Restarts itself twice from its own callback. The single step to 1000 must pick up each new
    // deadline, giving 100, 200 and 300 and not three calls at 1000.
    QObject::connect(&chain, &Timer::timeout, [&] {
        at << clock.nowMs();
        if (at.size() < 3)
            chain.start(100);
    });
    chain.start(100);
    clock.advance(1000);
    EXPECT_EQ(at, QList<qint64>({100, 200, 300}));
}

TEST(ManualClock, SingleShotHelperSkipsADestroyedContext)
{
    ManualClock clock;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    Timer::singleShot(100, context.get(), [&] { ++calls; });
    QObject keeper;
    // Adds 10 where the other adds 1, so the sum tells which callback ran: 10 for this one alone,
    // 11 for both.
    Timer::singleShot(100, &keeper, [&] { calls += 10; });
    context.reset();
    clock.advance(100);
    EXPECT_EQ(calls, 10);
}

TEST(ManualClock, DrivesAnimationsThroughTheirValuesToFinished)
{
    ManualClock clock;
    QVariantAnimation slide;
    shape(slide, 1000.0, 0.0, 1000);
    QSignalSpy finished(&slide, &QAbstractAnimation::finished);

    Clock::startAnimation(&slide);
    clock.advance(250);
    // A quarter of the 1000 ms has passed, so the value has gone a quarter of the way from 1000 to
    // 0.
    EXPECT_DOUBLE_EQ(slide.currentValue().toDouble(), 750.0);
    EXPECT_EQ(finished.count(), 0);
    // Ends at 1050, past the duration: the value must stop at its end value and finished must come
    // once.
    clock.advance(800);
    EXPECT_DOUBLE_EQ(slide.currentValue().toDouble(), 0.0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(slide.state(), QAbstractAnimation::Stopped);
}

TEST(ManualClock, AnAnimationReversedHalfWayPlaysBackFromWhereItStands)
{
    ManualClock clock;
    QVariantAnimation slide;
    shape(slide, 0.0, 100.0, 400);
    QSignalSpy finished(&slide, &QAbstractAnimation::finished);

    Clock::startAnimation(&slide);
    clock.advance(300);
    EXPECT_DOUBLE_EQ(slide.currentValue().toDouble(), 75.0);
    slide.setDirection(QAbstractAnimation::Backward);
    // 300 of 400 ms gave 75; 100 ms backward leaves the animation at 200 of 400 ms, which is 50.
    clock.advance(100);
    EXPECT_DOUBLE_EQ(slide.currentValue().toDouble(), 50.0) << "a quarter back, not on to the end";
    EXPECT_EQ(clock.runningAnimations(), 1);
    clock.advance(500);
    EXPECT_DOUBLE_EQ(slide.currentValue().toDouble(), 0.0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(clock.runningAnimations(), 0);

    QVariantAnimation instant; // no duration: over as it starts
    shape(instant, 0.0, 1.0, 0);
    QSignalSpy instantDone(&instant, &QAbstractAnimation::finished);
    // Finishes inside this call, with no advance(), so the spy has to be connected beforehand.
    Clock::startAnimation(&instant);
    EXPECT_EQ(instantDone.count(), 1);
    EXPECT_EQ(clock.runningAnimations(), 0);
}

TEST(ManualClock, DelayResumesOnlyWhenTimeMovesAndDateTimeFollows)
{
    ManualClock clock(QDateTime(QDate(2025, 3, 5), QTime(9, 7), Qt::UTC));
    bool resumed = false;
    // The flag goes in as a parameter: a coroutine lambda's captures die with
    // the temporary closure, its parameters live in the coroutine frame.
    auto task = [](bool &done) -> QCoro::Task<> {
        co_await platform::delay(2000);
        done = true;
    }(resumed);
    clock.advance(1999);
    // Turns the event loop before the check, so that a resumption queued too early would show up
    // here.
    QCoreApplication::processEvents();
    EXPECT_FALSE(resumed);
    clock.advance(1);
    QCoreApplication::processEvents(); // the coroutine resumes on the next turn of the event loop
    EXPECT_TRUE(resumed);
    EXPECT_EQ(Clock::currentDateTimeUtc(), QDateTime(QDate(2025, 3, 5), QTime(9, 7, 2), Qt::UTC));
}

TEST(MachineClock, TimersRunOnTheEventLoopWhenNoManualClockIsInstalled)
{
    // A manual clock left installed would hold time still, and the wait below could not succeed.
    ASSERT_EQ(Clock::manual(), nullptr);
    bool fired = false;
    Timer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &Timer::timeout, [&] { fired = true; });
    timer.start(1);
    EXPECT_TRUE(waitUntil([&] { return fired; }));
    const qint64 a = Clock::nowMs();
    EXPECT_GE(Clock::nowMs(), a);
}

TEST(MachineClock, CountsTheAnimationsStillPlayingButNotEndlessLoops)
{
    ASSERT_EQ(Clock::manual(), nullptr);
    QVariantAnimation fade, spinner;
    shape(fade, 0.0, 1.0, 30);
    // Loops without end, so counting it would keep runningAnimations() above 0 and the wait below
    // would never be met.
    shape(spinner, 0.0, 360.0, 30, -1);
    Clock::startAnimation(&spinner);
    Clock::startAnimation(&fade);
    EXPECT_EQ(Clock::runningAnimations(), 1);
    EXPECT_TRUE(waitUntil([] { return Clock::runningAnimations() == 0; }));
    EXPECT_EQ(fade.state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(spinner.state(), QAbstractAnimation::Running);
}
