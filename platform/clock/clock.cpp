/*
 * Supplies the time and starts animations, from the machine's clock or, while a ManualClock
 * exists, from that object. Under manual time, timers sit in a list of deadlines, animations are
 * started and at once paused, and both wait for advance. It walks from deadline to deadline and
 * brings the animations up to each moment before the timer fires. The clock in force is a single
 * global pointer, set and cleared by ManualClock's constructor and destructor.
 */
#include "platform/clock/clock.h"

#include "platform/clock/timer.h"

#include <QAbstractAnimation>
#include <QElapsedTimer>

#include <algorithm>

namespace platform {

namespace {
ManualClock *g_manual = nullptr;

// Finite animations started through the clock, for runningAnimations().
std::vector<QPointer<QAbstractAnimation>> &started()
{
    static std::vector<QPointer<QAbstractAnimation>> list;
    return list;
}

void prune(std::vector<QPointer<QAbstractAnimation>> &list)
{
    // Paused animations stay, which keeps those held by a ManualClock in the count.
    std::erase_if(list, [](const QPointer<QAbstractAnimation> &a) {
        return a.isNull() || a->state() == QAbstractAnimation::Stopped;
    });
}

QElapsedTimer &machineClock()
{
    // Starts on first use, so readings count from the first call; only differences between them
    // carry meaning.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

qint64 Clock::nowMs()
{
    return g_manual ? g_manual->nowMs() : machineClock().elapsed();
}

QDateTime Clock::currentDateTime()
{
    return g_manual ? g_manual->currentDateTime().toLocalTime() : QDateTime::currentDateTime();
}

QDateTime Clock::currentDateTimeUtc()
{
    return g_manual ? g_manual->currentDateTime().toUTC() : QDateTime::currentDateTimeUtc();
}

ManualClock *Clock::manual()
{
    return g_manual;
}

void Clock::startAnimation(QAbstractAnimation *animation)
{
    startAnimation(animation, QAbstractAnimation::KeepWhenStopped);
}

void Clock::startAnimation(QAbstractAnimation *animation, QAbstractAnimation::DeletionPolicy policy)
{
    if (!animation)
        return;
    // A negative total means endless or unknown length; such animations are started but not
    // listed, so runningAnimations can reach zero while they play.
    if (animation->totalDuration() >= 0) {
        auto &list = started();
        prune(list);
        if (std::find(list.begin(), list.end(), animation) == list.end())
            list.emplace_back(animation);
    }
    if (g_manual)
        g_manual->hold(animation, policy);
    else
        animation->start(policy);
}

int Clock::runningAnimations()
{
    auto &list = started();
    prune(list);
    return int(list.size());
}

ManualClock::ManualClock(QDateTime start) : m_start(std::move(start))
{
    Q_ASSERT(!g_manual);
    g_manual = this;
}

ManualClock::~ManualClock()
{
    // Animations still playing go on with the machine's clock; timers stop
    // (a pending callback may belong to what the test has torn down).
    const auto held = m_animations;
    // Emptied first, so handlers run by resume find no held animations.
    m_animations.clear();
    for (const auto &h : held) {
        if (h.animation && h.animation->state() == QAbstractAnimation::Paused)
            h.animation->resume();
    }
    for (auto &e : m_entries) {
        if (e.timer) {
            e.timer->m_manual = nullptr;
            e.timer->m_active = false;
        }
    }
    if (g_manual == this)
        g_manual = nullptr;
}

void ManualClock::setCurrentDateTime(const QDateTime &at)
{
    // After 500 ms of manual time, setting 12:00:00.000 stores a start of 11:59:59.500; elapsed
    // time and deadlines stay as they were.
    m_start = at.addMSecs(-m_nowMs);
}

int ManualClock::pendingTimers() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return !e.timer.isNull(); }));
}

void ManualClock::schedule(Timer *timer, qint64 deadline)
{
    // A timer has at most one entry: scheduling again replaces its deadline and puts it behind
    // others due at the same moment.
    cancel(timer);
    m_entries.push_back({timer, deadline, m_order++});
}

void ManualClock::cancel(Timer *timer)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [timer](const Entry &e) { return e.timer.isNull() || e.timer == timer; }),
                    m_entries.end());
}

void ManualClock::hold(QAbstractAnimation *animation, QAbstractAnimation::DeletionPolicy policy)
{
    m_animations.erase(std::remove_if(m_animations.begin(), m_animations.end(),
                                      [animation](const Held &h) { return h.animation.isNull() || h.animation == animation; }),
                       m_animations.end());
    // A handler run by start may delete the animation, so this guard is checked before it is
    // touched again.
    QPointer<QAbstractAnimation> alive(animation);
    animation->start(policy);
    if (!alive || animation->state() != QAbstractAnimation::Running)
        return; // over at once (no duration), or stopped by a handler
    // Paused is the mark of a held animation; one resumed or stopped elsewhere is dropped at the
    // next advance.
    animation->pause();
    m_animations.push_back({animation, m_nowMs});
}

void ManualClock::advanceAnimations(qint64 to)
{
    // A copy: a value or finished handler may start or stop animations.
    const auto held = m_animations;
    for (const auto &h : held) {
        QAbstractAnimation *a = h.animation;
        if (!a || a->state() != QAbstractAnimation::Paused)
            continue;
        // Step from where the animation stands, in its current direction: an
        // animation reversed half-way plays back from there, as it would
        // when running.
        const qint64 step = to - h.lastAt;
        // Happens when a timer falls exactly on the target: advance then calls this twice for the
        // same moment.
        if (step <= 0)
            continue;
        const bool forward = a->direction() == QAbstractAnimation::Forward;
        // With a total of 300 and 200 reached, 150 ms forward gives 350, cut to 300; 50 ms
        // backward gives 150. Endless animations have only the lower limit.
        qint64 t = a->currentTime() + (forward ? step : -step);
        const int total = a->totalDuration();
        t = std::max<qint64>(0, total >= 0 ? std::min<qint64>(t, total) : t);
        a->setCurrentTime(int(t));
    }
    // Includes animations that handlers started during this pass; they count from here.
    for (auto &h : m_animations)
        h.lastAt = to;
    m_animations.erase(std::remove_if(m_animations.begin(), m_animations.end(),
                                      [](const Held &h) {
                                          return h.animation.isNull() || h.animation->state() != QAbstractAnimation::Paused;
                                      }),
                       m_animations.end());
}

int ManualClock::runningAnimations() const
{
    return int(std::count_if(m_animations.begin(), m_animations.end(), [](const Held &h) {
        return h.animation && h.animation->state() == QAbstractAnimation::Paused;
    }));
}

void ManualClock::advance(qint64 ms)
{
    // A negative step counts as zero, which still fires timers already due.
    const qint64 target = m_nowMs + std::max<qint64>(0, ms);
    for (;;) {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.timer.isNull(); }),
                        m_entries.end());
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
            // At 100, advance(50) with timers at 150 and 120 fires the one for 120 first, then the
            // one for 150; one at 151 stays. Equal deadlines go in the order of scheduling.
            return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
        });
        if (next == m_entries.end() || next->deadline > target)
            break;
        Timer *timer = next->timer;
        // A deadline already past must not turn time back.
        m_nowMs = std::max(m_nowMs, next->deadline);
        // Removed before firing, so the callback can schedule the timer again; a new deadline
        // within the target still fires in this call.
        m_entries.erase(next);
        advanceAnimations(m_nowMs);
        timer->fire();
    }
    m_nowMs = target;
    advanceAnimations(target);
}

} // namespace platform
