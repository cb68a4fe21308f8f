/*
 * Drives the callbacks of all attached clients from one looping animation. Attaching the first
 * client starts it, and prune stops it once no living client is left. Clients are held by
 * QPointer, so one destroyed without detaching is skipped and later dropped.
 */
#include "app/ui_kit/skeletons/shimmer_clock.h"

#include "platform/clock/clock.h"

#include <QCoreApplication>
#include <QVariantAnimation>

#include <algorithm>

ShimmerClock &ShimmerClock::instance()
{
    // The application owns the clock and deletes it; the QPointer then turns null, and a later
    // call makes a new one.
    static QPointer<ShimmerClock> clock;
    if (!clock)
        clock = new ShimmerClock(QCoreApplication::instance());
    return *clock;
}

ShimmerClock::ShimmerClock(QObject *parent)
    : QObject(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kPeriodMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { tick(value.toReal()); });
}

void ShimmerClock::attach(QObject *client, std::function<void(qreal)> onTick)
{
    // Dropping dead clients first may stop the animation, so that the check below starts it again
    // from phase 0.
    prune();
    auto found = std::find_if(m_clients.begin(), m_clients.end(),
                              [client](const Client &c) { return c.object == client; });
    if (found != m_clients.end())
        found->onTick = std::move(onTick);
    else
        m_clients.push_back({client, std::move(onTick)});
    if (m_animation->state() == QAbstractAnimation::Stopped)
        platform::Clock::startAnimation(m_animation);
}

void ShimmerClock::detach(QObject *client)
{
    std::erase_if(m_clients, [client](const Client &c) { return c.object == client; });
    prune();
}

bool ShimmerClock::isAttached(const QObject *client) const
{
    // Without the first test a null `client` would match an entry whose object is gone.
    return std::any_of(m_clients.begin(), m_clients.end(),
                       [client](const Client &c) { return c.object && c.object == client; });
}

int ShimmerClock::clientCount() const
{
    return int(std::count_if(m_clients.begin(), m_clients.end(), [](const Client &c) { return !c.object.isNull(); }));
}

bool ShimmerClock::isRunning() const
{
    // A manual clock holds a playing animation paused between its steps.
    return m_animation->state() != QAbstractAnimation::Stopped;
}

qreal ShimmerClock::phase() const
{
    // A stopped animation keeps its last value, so 0 is returned explicitly.
    return isRunning() ? m_animation->currentValue().toReal() : 0.0;
}

void ShimmerClock::prune()
{
    std::erase_if(m_clients, [](const Client &c) { return c.object.isNull(); });
    if (m_clients.empty())
        m_animation->stop();
}

void ShimmerClock::tick(qreal phase)
{
    // A client may detach itself (or others) from its callback.
    const std::vector<Client> clients = m_clients;
    // Checking again skips clients detached earlier in this pass; those attached during it wait
    // for the next frame.
    for (const Client &client : clients)
        if (client.object && isAttached(client.object))
            client.onTick(phase);
    prune();
}
