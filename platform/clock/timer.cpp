/*
 * Runs timeouts on either a QTimer or the installed ManualClock, and builds a one-off callback and
 * an awaitable pause on top. start() picks the source anew each time, after stop() has let go of
 * the previous one. A manual clock reaches the timer through fire(); otherwise a QTimer made on
 * first use relays its timeout.
 */
#include "platform/clock/timer.h"

#include "platform/clock/clock.h"
#include "platform/clock/delay.h"

#include <QPointer>
#include <QTimer>
#include <qcorosignal.h>

#include <memory>

namespace platform {

Timer::Timer(QObject *parent) : QObject(parent) {}

Timer::~Timer()
{
    if (m_manual)
        m_manual->cancel(this);
}

void Timer::setInterval(int ms)
{
    m_interval = std::max(0, ms);
}

int Timer::remainingTime() const
{
    if (!m_active)
        return -1;
    if (m_manual)
        return int(std::max<qint64>(0, m_deadline - m_manual->nowMs()));
    return m_qtimer ? m_qtimer->remainingTime() : -1;
}

void Timer::start(int ms)
{
    setInterval(ms);
    start();
}

void Timer::start()
{
    stop();
    m_active = true;
    if (ManualClock *manual = Clock::manual()) {
        m_manual = manual;
        m_deadline = manual->nowMs() + m_interval;
        manual->schedule(this, m_deadline);
        return;
    }
    if (!m_qtimer) {
        m_qtimer = new QTimer(this);
        connect(m_qtimer, &QTimer::timeout, this, [this] {
            if (m_singleShot)
                m_active = false;
            emit timeout();
        });
    }
    m_qtimer->setSingleShot(m_singleShot);
    m_qtimer->start(m_interval);
}

void Timer::stop()
{
    if (m_manual) {
        m_manual->cancel(this);
        m_manual = nullptr;
    }
    if (m_qtimer)
        m_qtimer->stop();
    m_active = false;
}

void Timer::fire()
{
    // Called by the manual clock once the deadline is reached.
    if (m_singleShot) {
        // State is settled before the signal goes out, so a handler that calls start() or stop()
        // has the last word.
        m_active = false;
        m_manual = nullptr;
    } else if (m_manual) {
        // At least 1 ms ahead: with interval 0 at time 500 the next deadline is 501, so time can
        // move past it.
        m_deadline = m_manual->nowMs() + std::max(1, m_interval);
        m_manual->schedule(this, m_deadline);
    }
    emit timeout();
}

void Timer::singleShot(int ms, QObject *context, std::function<void()> fn)
{
    auto *timer = new Timer(context);
    timer->setSingleShot(true);
    QPointer<QObject> guard = context;
    // A null guard can mean that no context was given or that it is gone; this tells the two
    // apart, and only the second suppresses fn.
    const bool hasContext = context != nullptr;
    QObject::connect(timer, &Timer::timeout, timer, [timer, guard, hasContext, fn = std::move(fn)] {
        if (!hasContext || guard)
            fn();
        timer->deleteLater();
    });
    timer->start(ms);
}

QCoro::Task<> delay(int ms)
{
    std::unique_ptr<Timer, void (*)(Timer *)> timer(new Timer, [](Timer *t) { t->deleteLater(); });
    timer->setSingleShot(true);
    timer->start(ms);
    co_await qCoro(timer.get(), &Timer::timeout);
}

} // namespace platform
