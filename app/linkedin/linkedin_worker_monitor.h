#pragma once

// A lead's AI worker as the AI service reports it: its state, the task that
// fires next with a one-second countdown, the queued tasks, and skipping the
// next task. The status reloads every 10 seconds once a load succeeded.
// Timers run on the platform clock and stop on close; one status request is
// out at a time and an older answer never replaces a newer one.

#include "app/core/paged_loads.h"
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
    friend bool operator==(const LeadWorkerTask &, const LeadWorkerTask &) = default;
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
    friend bool operator==(const LeadWorkerStatus &, const LeadWorkerStatus &) = default;
};

// A queued task as the desktop monitor lists it.
struct LeadWorkerQueuedTask
{
    QString taskId;
    QString label;
    QString taskName;
    qint64 secondsRemaining = 0;
    static LeadWorkerQueuedTask fromJson(const QJsonObject &json);
    friend bool operator==(const LeadWorkerQueuedTask &, const LeadWorkerQueuedTask &) = default;
};

// The desktop monitor's flat reading of a status: the next task's fields
// (falling back to the top level for its time and seconds) and the tasks
// queued after it, without the next task itself.
struct LeadWorkerSummary
{
    QString uiState = QStringLiteral("Unknown");
    QString statusMessage;
    QString label;
    QString taskName;
    QString workerState = QStringLiteral("PENDING");
    std::optional<QDateTime> firesAt;
    std::optional<QDateTime> dispatchedAt;
    qint64 secondsRemaining = 0;
    QList<LeadWorkerQueuedTask> alsoQueued;
    // Whether something is scheduled; the monitor chooses between its
    // next-task card and its idle view by this, not by the state.
    bool hasNextTask() const { return !taskName.isEmpty() || firesAt.has_value(); }
    static LeadWorkerSummary fromJson(const QJsonObject &json);
    friend bool operator==(const LeadWorkerSummary &, const LeadWorkerSummary &) = default;
};

namespace lead_worker {
// "0s", "45s", "2m 05s", "1h 2m".
QString formatCountdown(qint64 seconds);
// "in 1 min", "in 1h 30m", "in 2h".
QString formatUpNextTime(qint64 seconds);
// "09 : 05 : 00 AM".
QString formatTime(const std::optional<QDateTime> &at);
QColor statusColor(const QString &uiState);
// The desktop monitor's countdown: "0s", "45s", "1m 30s", "2m 5s", "2h 0m".
QString formatRingCountdown(qint64 seconds);
// "14:05:09".
QString formatClock(const QDateTime &at);
// The filled part of the countdown ring: 1 - remaining / total within
// 0 … 1, empty without a total.
double ringProgress(qint64 total, qint64 remaining);
} // namespace lead_worker

// The small-screen sheet and the desktop dialog follow the same poll and
// countdown; they differ in a few rules.
enum class LeadWorkerMonitorKind {
    // Counts down from any length; a skip tells its outcome and refreshes
    // without waiting.
    sheet,
    // Counts down only from an hour or less (longer times stand until the
    // next poll); a skip that worked waits for its refresh and tells nothing; one refused says so.
    dialog,
};

class LeadWorkerMonitorController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 10'000;

    // Above this many seconds the dialog's countdown does not tick.
    static constexpr qint64 kDialogTickLimit = 3600;

    explicit LeadWorkerMonitorController(LinkedinLeadModel lead, QObject *parent = nullptr,
                                         LeadWorkerMonitorKind kind = LeadWorkerMonitorKind::sheet);
    ~LeadWorkerMonitorController() override;

    const LinkedinLeadModel &lead() const { return m_lead; }
    platform::Rx<std::optional<LeadWorkerStatus>> status;
    // The same reply in the dialog's reading; set together with status.
    platform::Rx<std::optional<LeadWorkerSummary>> summary;
    platform::Rx<bool> loading{true};
    platform::Rx<bool> failed{false};
    platform::Rx<bool> skipping{false};
    platform::Rx<qint64> remaining{0};

    // The first, loud load.
    void start();
    void close();
    bool hasTimers() const;
    bool isPolling() const;
    bool isCountingDown() const;

    QCoro::Task<void> fetchStatus(bool showLoader = false);
    // A quiet load that goes out even while a poll is out (the newest
    // answer wins): what the user asked for (Refresh, a skip) shows at once.
    QCoro::Task<void> refreshNow() { return fetch(false, true); }
    QCoro::Task<void> skipNext();

private:
    void startCountdown(qint64 seconds);
    QCoro::Task<void> fetch(bool showLoader, bool evenWhileFetching);

    LinkedinLeadModel m_lead;
    LeadWorkerMonitorKind m_kind;
    platform::Timer *m_poll = nullptr;
    platform::Timer *m_countdown = nullptr;
    NewestLoad m_loads;
    bool m_closed = false;
};
