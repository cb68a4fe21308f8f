#include "platform/clock/clock.h"

#include "platform/clock/timer.h"

#include <QAbstractAnimation>
#include <QElapsedTimer>

#include <algorithm>

namespace platform {

namespace {
ManualClock *g_manual = nullptr;

QElapsedTimer &machineClock()
{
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
    if (!animation)
        return;
    if (g_manual)
        g_manual->hold(animation);
    else
        animation->start();
}

ManualClock::ManualClock(QDateTime start) : m_start(std::move(start))
{
    Q_ASSERT(!g_manual);
    g_manual = this;
}

ManualClock::~ManualClock()
{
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
    m_start = at.addMSecs(-m_nowMs);
}

int ManualClock::pendingTimers() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return !e.timer.isNull(); }));
}

void ManualClock::schedule(Timer *timer, qint64 deadline)
{
    cancel(timer);
    m_entries.push_back({timer, deadline, m_order++});
}

void ManualClock::cancel(Timer *timer)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [timer](const Entry &e) { return e.timer.isNull() || e.timer == timer; }),
                    m_entries.end());
}

void ManualClock::hold(QAbstractAnimation *animation)
{
    m_animations.erase(std::remove_if(m_animations.begin(), m_animations.end(),
                                      [animation](const Held &h) { return h.animation.isNull() || h.animation == animation; }),
                       m_animations.end());
    animation->start();
    animation->pause();
    m_animations.push_back({animation, m_nowMs, animation->currentTime()});
}

void ManualClock::advanceAnimations(qint64 to)
{
    // A copy: a finished handler may start or stop animations.
    const auto held = m_animations;
    for (const auto &h : held) {
        QAbstractAnimation *a = h.animation;
        if (!a || a->state() != QAbstractAnimation::Paused)
            continue;
        qint64 t = h.offset + (to - h.startedAt);
        const int total = a->totalDuration();
        if (total >= 0)
            t = std::min<qint64>(t, total);
        a->setCurrentTime(int(t));
    }
    m_animations.erase(std::remove_if(m_animations.begin(), m_animations.end(),
                                      [](const Held &h) {
                                          return h.animation.isNull() || h.animation->state() != QAbstractAnimation::Paused;
                                      }),
                       m_animations.end());
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_nowMs + std::max<qint64>(0, ms);
    for (;;) {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.timer.isNull(); }),
                        m_entries.end());
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
            return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
        });
        if (next == m_entries.end() || next->deadline > target)
            break;
        Timer *timer = next->timer;
        m_nowMs = std::max(m_nowMs, next->deadline);
        m_entries.erase(next);
        advanceAnimations(m_nowMs);
        timer->fire();
    }
    m_nowMs = target;
    advanceAnimations(target);
}

} // namespace platform
