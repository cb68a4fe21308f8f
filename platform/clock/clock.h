#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

#include <QAbstractAnimation>

namespace platform {

class Timer;
class ManualClock;

// The time source behind every timer, poll, debounce, countdown and animation
// of the application. By default it is the machine's clock and Qt's event
// loop; a test installs a ManualClock and moves time forward itself, so no
// test depends on how fast the machine is.
class Clock
{
public:
    // Milliseconds since an arbitrary start; never goes backwards.
    static qint64 nowMs();
    // The wall-clock time (local), as the manual clock sees it in tests.
    static QDateTime currentDateTime();
    static QDateTime currentDateTimeUtc();

    // Starts `animation`. Under a manual clock the animation is held paused
    // and advanced by ManualClock::advance (it still emits valueChanged and
    // finished as it would when running).
    static void startAnimation(QAbstractAnimation *animation);
    // The same with a deletion policy (DeleteWhenStopped: the animation
    // deletes itself once it has finished or is stopped).
    static void startAnimation(QAbstractAnimation *animation, QAbstractAnimation::DeletionPolicy policy);

    // How many animations of a set length (not endless loops) started
    // through startAnimation are still playing, on either clock: zero once
    // every slide and fade has come to rest.
    static int runningAnimations();

    // The installed manual clock, or null when the machine's clock runs.
    static ManualClock *manual();
};

// A clock that stands still until told to move. Constructing one installs it
// (timers and animations started afterwards follow it); destroying it puts the
// machine's clock back. One at a time.
class ManualClock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC));
    ~ManualClock();
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    qint64 nowMs() const { return m_nowMs; }
    QDateTime currentDateTime() const { return m_start.addMSecs(m_nowMs); }
    void setCurrentDateTime(const QDateTime &at);

    // Moves time forward by `ms`, firing every timer that falls due on the way
    // in order of its deadline (a timer started by a timeout handler fires too
    // when its deadline lies inside the step) and advancing held animations.
    void advance(qint64 ms);

    // How many timers are waiting.
    int pendingTimers() const;
    // How many animations started through Clock::startAnimation still play.
    int runningAnimations() const;

private:
    friend class Timer;
    friend class Clock;
    void schedule(Timer *timer, qint64 deadline);
    void cancel(Timer *timer);
    void hold(QAbstractAnimation *animation, QAbstractAnimation::DeletionPolicy policy);
    void advanceAnimations(qint64 to);

    struct Entry {
        QPointer<Timer> timer;
        qint64 deadline;
        quint64 order;
    };
    struct Held {
        QPointer<QAbstractAnimation> animation;
        qint64 lastAt; // the clock time the animation was last moved to
    };
    QDateTime m_start;
    qint64 m_nowMs = 0;
    quint64 m_order = 0;
    std::vector<Entry> m_entries;
    std::vector<Held> m_animations;
};

} // namespace platform
