#pragma once
#include <QObject>

#include <chrono>
#include <functional>

class QTimer;

namespace platform {

class ManualClock;

// A timer that follows platform::Clock: Qt's timer with the machine's clock,
// the test's ManualClock when one is installed (chosen on start()). Same
// shape as QTimer for the parts the application uses.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    void setInterval(int ms);
    void setInterval(std::chrono::milliseconds interval) { setInterval(int(interval.count())); }
    int interval() const { return m_interval; }
    void setSingleShot(bool single) { m_singleShot = single; }
    bool isSingleShot() const { return m_singleShot; }
    bool isActive() const { return m_active; }
    // Milliseconds until the next timeout, -1 when inactive.
    int remainingTime() const;

    // Starts (or restarts) the timer with its interval, or with `ms`.
    void start();
    void start(int ms);
    void start(std::chrono::milliseconds interval) { start(int(interval.count())); }
    void stop();

    // Calls `fn` once after `ms`, unless `context` is destroyed first.
    static void singleShot(int ms, QObject *context, std::function<void()> fn);

signals:
    void timeout();

private:
    friend class ManualClock;
    void fire();

    QTimer *m_qtimer = nullptr;
    ManualClock *m_manual = nullptr;
    qint64 m_deadline = 0;
    int m_interval = 0;
    bool m_singleShot = false;
    bool m_active = false;
};

} // namespace platform
