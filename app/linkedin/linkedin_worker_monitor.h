#pragma once

// A lead's AI worker as the AI service reports it: its state, the task that
// fires next with a one-second countdown, the queued tasks, and skipping the
// next task. The status reloads every 10 seconds once a load succeeded.
// Timers run on the platform clock and stop on close; one status request is
// out at a time and an older answer never replaces a newer one.

#include "app/linkedin/linkedin_lead_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <optional>

namespace platform {
class Timer;
}

struct LeadWorkerTask
{
    QString taskName;
    QString label;
    std::optional<QDateTime> firesAt;
    std::optional<QDateTime> dispatchedAt;
    QString workerState;
    qint64 secondsRemaining = 0;
    static LeadWorkerTask fromJson(const QJsonObject &json);
};

struct LeadWorkerStatus
{
    QString uiState = QStringLiteral("Unknown");
    QString statusMessage;
    qint64 secondsRemaining = 0;
    std::optional<QDateTime> checkedAt;
    std::optional<LeadWorkerTask> nextTask;
    QList<LeadWorkerTask> upNext;
    bool isIdle() const { return uiState.compare(QStringLiteral("idle"), Qt::CaseInsensitive) == 0; }
    static LeadWorkerStatus fromJson(const QJsonObject &json);
};

namespace lead_worker {
// "0s", "45s", "2m 05s", "1h 2m".
QString formatCountdown(qint64 seconds);
// "in 1 min", "in 1h 30m", "in 2h".
QString formatUpNextTime(qint64 seconds);
// "09 : 05 : 00 AM".
QString formatTime(const std::optional<QDateTime> &at);
QColor statusColor(const QString &uiState);
} // namespace lead_worker

class LeadWorkerMonitorController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 10'000;

    explicit LeadWorkerMonitorController(LinkedinLeadModel lead, QObject *parent = nullptr);
    ~LeadWorkerMonitorController() override;

    const LinkedinLeadModel &lead() const { return m_lead; }
    platform::Rx<std::optional<LeadWorkerStatus>> status;
    platform::Rx<bool> loading{true};
    platform::Rx<bool> failed{false};
    platform::Rx<bool> skipping{false};
    platform::Rx<qint64> remaining{0};

    // The first, loud load.
    void start();
    void close();
    bool hasTimers() const;
    bool isPolling() const;

    QCoro::Task<void> fetchStatus(bool showLoader = false);
    QCoro::Task<void> skipNext();

private:
    void startCountdown(qint64 seconds);

    LinkedinLeadModel m_lead;
    platform::Timer *m_poll = nullptr;
    platform::Timer *m_countdown = nullptr;
    quint64 m_generation = 0;
    bool m_fetching = false;
    bool m_closed = false;
};
