#pragma once
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QVariantAnimation;

// The one animation behind every sweep on screen: a phase from 0 to 1, one
// pass every 1.5 s, repeating. It runs only while some view is attached, so
// skeletons that are hidden or scrolled away cost nothing; the first view to
// attach after a pause starts a new pass.
class ShimmerClock : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 1500;

    // The clock of the application (created on first use, owned by qApp).
    static ShimmerClock &instance();

    // `onTick` is called with the phase on every frame until `client` is
    // detached or destroyed. Attaching twice keeps one entry.
    void attach(QObject *client, std::function<void(qreal phase)> onTick);
    void detach(QObject *client);
    bool isAttached(const QObject *client) const;

    int clientCount() const;
    bool isRunning() const;
    qreal phase() const;

private:
    explicit ShimmerClock(QObject *parent);
    void tick(qreal phase);
    void prune();

    struct Client {
        QPointer<QObject> object;
        std::function<void(qreal)> onTick;
    };
    std::vector<Client> m_clients;
    QVariantAnimation *m_animation;
};
