/*
 * Reads worker status replies and runs the polling, countdown and skipping behind a lead's
 * monitor. start() makes a loud load; a readable reply sets summary and status, restarts the
 * countdown and makes sure the poll timer runs, and its ticks call fetchStatus again. Loads take a
 * ticket from m_loads, and a reply whose ticket finish() turns down is dropped. skipNext() posts
 * the skip and then loads the status again past the one-at-a-time check. close() stops both timers
 * and sets m_closed, which fetch and skipNext check on entry and after their awaits.
 */
#include "app/linkedin/linkedin_worker_monitor.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/timer.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A number loses its fraction (12.5 gives 12), but a text must be a whole number: "12" gives 12
// and "12.5" gives 0. Other types read as an empty text and give 0.
qint64 workerInt(const QJsonValue &value)
{
    if (value.isDouble())
        return qint64(value.toDouble());
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// A number becomes text without its fraction, so a task_id sent as 42 in one place and "42" in
// another still compares equal. Booleans, null, lists and objects give an empty text.
QString workerText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    return {};
}

std::optional<QDateTime> workerTime(const QJsonValue &value)
{
    const auto parsed = IsoDate::parse(workerText(value));
    if (!parsed)
        return std::nullopt;
    return parsed->local();
}

// For lead 42 and the tail "/skip-next" the path handed to ApiPath::aiService is
// "/api/sdr/leads/42/skip-next".
QString workerPath(qint64 leadId, QStringView tail)
{
    return ApiPath::aiService(u"/api/sdr/leads/"_s + QString::number(leadId) + tail.toString());
}

} // namespace

LeadWorkerTask LeadWorkerTask::fromJson(const QJsonObject &json)
{
    LeadWorkerTask t;
    t.taskName = workerText(json.value(u"task_name"));
    t.label = workerText(json.value(u"label"));
    t.firesAt = workerTime(json.value(u"eta_utc"));
    t.dispatchedAt = workerTime(json.value(u"dispatched_at"));
    t.workerState = workerText(json.value(u"celery_state"));
    t.secondsRemaining = workerInt(json.value(u"seconds_remaining"));
    return t;
}

LeadWorkerStatus LeadWorkerStatus::fromJson(const QJsonObject &json)
{
    LeadWorkerStatus s;
    // The default "Unknown" stays only while the key is missing; a null under the key replaces it
    // with an empty text.
    if (json.contains(u"ui_state"))
        s.uiState = workerText(json.value(u"ui_state"));
    s.statusMessage = workerText(json.value(u"status_message"));
    s.secondsRemaining = workerInt(json.value(u"seconds_remaining"));
    s.checkedAt = workerTime(json.value(u"checked_at"));
    if (json.value(u"next_task").isObject())
        s.nextTask = LeadWorkerTask::fromJson(json.value(u"next_task").toObject());
    // toArray() gives an empty list for a missing key, and entries that are not objects are passed
    // over.
    for (const QJsonValue &item : json.value(u"all_pending").toArray()) {
        if (item.isObject())
            s.upNext.append(LeadWorkerTask::fromJson(item.toObject()));
    }
    return s;
}

LeadWorkerQueuedTask LeadWorkerQueuedTask::fromJson(const QJsonObject &json)
{
    LeadWorkerQueuedTask t;
    t.taskId = workerText(json.value(u"task_id"));
    t.label = workerText(json.value(u"label"));
    t.taskName = workerText(json.value(u"task_name"));
    t.secondsRemaining = workerInt(json.value(u"seconds_remaining"));
    return t;
}

LeadWorkerSummary LeadWorkerSummary::fromJson(const QJsonObject &json)
{
    LeadWorkerSummary s;
    const QJsonValue nextValue = json.value(u"next_task");
    const QJsonObject next = nextValue.isObject() ? nextValue.toObject() : QJsonObject();
    // Stays empty without a next task or without its id; the filter on all_pending is then off.
    const QString nextId = next.contains(u"task_id") ? workerText(next.value(u"task_id")) : QString();
    if (json.contains(u"ui_state"))
        s.uiState = workerText(json.value(u"ui_state"));
    s.statusMessage = workerText(json.value(u"status_message"));
    // The choice goes by the key being there, not by its value: a null eta_utc inside next_task
    // gives no time even when the top level has one. The seconds below follow the same rule.
    s.firesAt = workerTime(next.contains(u"eta_utc") ? next.value(u"eta_utc") : json.value(u"eta_utc"));
    s.dispatchedAt = workerTime(next.value(u"dispatched_at"));
    s.secondsRemaining = workerInt(next.contains(u"seconds_remaining") ? next.value(u"seconds_remaining")
                                                                        : json.value(u"seconds_remaining"));
    s.label = workerText(next.value(u"label"));
    s.taskName = workerText(next.value(u"task_name"));
    if (next.contains(u"celery_state"))
        s.workerState = workerText(next.value(u"celery_state"));
    for (const QJsonValue &item : json.value(u"all_pending").toArray()) {
        if (!item.isObject())
            continue;
        LeadWorkerQueuedTask task = LeadWorkerQueuedTask::fromJson(item.toObject());
        // With next id "7", a pending "7" is left out and "8" stays, so the next task is not
        // listed twice.
        if (!nextId.isEmpty() && task.taskId == nextId)
            continue;
        s.alsoQueued.append(task);
    }
    return s;
}

namespace lead_worker {

namespace {
// Hours and minutes from an hour, seconds under a minute, else minutes and
// seconds (padded to two digits or not).
QString countdownText(qint64 seconds, bool padSeconds)
{
    // Zero and negative values both read "0s", so an overdue task shows no minus sign.
    if (seconds < 1)
        return u"0s"_s;
    // Seconds are dropped from an hour up: 3725 gives "1h 2m".
    if (seconds >= 3600)
        return QString::number(seconds / 3600) + u"h "_s + QString::number((seconds % 3600) / 60) + u"m"_s;
    if (seconds < 60)
        return QString::number(seconds) + u"s"_s;
    // 65 seconds give "1m 05s" padded and "1m 5s" unpadded.
    const QString within = QString::number(seconds % 60);
    return QString::number(seconds / 60) + u"m "_s + (padSeconds ? within.rightJustified(2, u'0') : within) + u"s"_s;
}
} // namespace

QString formatCountdown(qint64 seconds)
{
    return countdownText(seconds, true);
}

QString formatUpNextTime(qint64 seconds)
{
    // Rounds to the nearest minute, then holds it within 1 to 59: 20 seconds round to 0 and show
    // "in 1 min", 3590 round to 60 and show "in 59 min". "in 60 min" can't appear just before the
    // text changes to "in 1h".
    if (seconds < 3600)
        return u"in "_s + QString::number(std::clamp<qint64>(std::llround(seconds / 60.0), 1, 59)) + u" min"_s;
    // Whole minutes, rounded down: 5400 gives "in 1h 30m", while 3630 leaves 0 minutes and gives
    // "in 1h".
    const qint64 hours = seconds / 3600, minutes = (seconds % 3600) / 60;
    if (minutes == 0)
        return u"in "_s + QString::number(hours) + u"h"_s;
    return u"in "_s + QString::number(hours) + u"h "_s + QString::number(minutes) + u"m"_s;
}

QString formatTime(const std::optional<QDateTime> &at)
{
    if (!at)
        return u"—"_s;
    return IsoDate::format(*at, u"hh : mm : ss a");
}

QString formatRingCountdown(qint64 seconds)
{
    return countdownText(seconds, false);
}

QString formatClock(const QDateTime &at)
{
    return at.toLocalTime().toString(u"HH:mm:ss"_s);
}

double ringProgress(qint64 total, qint64 remaining)
{
    // Keeps the division below from having a zero or negative total.
    if (total < 1)
        return 0.0;
    // 45 of 60 seconds left give 0.25. The clamp matters when remaining is above total, which
    // would give a negative share.
    return std::clamp(1.0 - double(remaining) / double(total), 0.0, 1.0);
}

QColor statusColor(const QString &uiState)
{
    // Lowercased first, so "Running" and "RUNNING" get the same colour. States not named below,
    // "Unknown" and "idle" among them, end in the blue at the bottom.
    const QString state = uiState.toLower();
    if (state == u"running"_s)
        return QColor(0x22, 0xC5, 0x5E);
    if (state == u"failed"_s)
        return QColor(0xDB, 0x00, 0x00);
    if (state == u"completed"_s)
        return QColor(0x00, 0x90, 0x56);
    if (state == u"paused"_s)
        return QColor(0x67, 0x74, 0x89);
    return QColor(0x21, 0x96, 0xF3);
}

} // namespace lead_worker

LeadWorkerMonitorController::LeadWorkerMonitorController(LinkedinLeadModel lead, QObject *parent,
                                                         LeadWorkerMonitorKind kind)
    : QObject(parent), m_lead(std::move(lead)), m_kind(kind)
{
}

LeadWorkerMonitorController::~LeadWorkerMonitorController() = default;

void LeadWorkerMonitorController::start()
{
    // Not awaited: a QCoro task starts running when called and goes on after its handle is
    // dropped.
    [[maybe_unused]] auto first = fetchStatus(true);
}

void LeadWorkerMonitorController::close()
{
    // Nothing in this class clears the flag, so a closed controller stays closed. It also keeps a
    // reply that lands later from starting the timers again.
    m_closed = true;
    // Both timers are null until a readable reply has come in.
    if (m_poll)
        m_poll->stop();
    if (m_countdown)
        m_countdown->stop();
}

bool LeadWorkerMonitorController::hasTimers() const
{
    return (m_poll && m_poll->isActive()) || (m_countdown && m_countdown->isActive());
}

bool LeadWorkerMonitorController::isPolling() const
{
    return m_poll && m_poll->isActive();
}

bool LeadWorkerMonitorController::isCountingDown() const
{
    return m_countdown && m_countdown->isActive();
}

QCoro::Task<void> LeadWorkerMonitorController::fetchStatus(bool showLoader)
{
    return fetch(showLoader, false);
}

QCoro::Task<void> LeadWorkerMonitorController::fetch(bool showLoader, bool evenWhileFetching)
{
    // A quiet load while another is out waits for the next tick.
    if (m_closed || (m_loads.isRunning() && !showLoader && !evenWhileFetching))
        co_return;
    // The controller can be deleted while the request is out. A QPointer turns null then, which a
    // plain this would not show.
    QPointer<LeadWorkerMonitorController> alive(this);
    const NewestLoad::Ticket ticket = m_loads.begin();
    // A loud load shows the loader and clears an old failure; a quiet one leaves the screen as it
    // is until its answer is in.
    if (showLoader) {
        loading.set(true);
        failed.set(false);
    }
    auto request = ApiService().getRequest(workerPath(m_lead.id, u"/worker-status"_s), true);
    const ApiResponse response = co_await request;
    // The order counts: alive must be tested first, because m_closed and m_loads are members of an
    // object that may be gone.
    if (!alive || m_closed || !m_loads.finish(ticket))
        co_return;
    // A body that does not parse gives a null document, which is not an object. all_pending may be
    // missing, but a null or another type under that key makes the whole reply unreadable.
    const QJsonDocument body = QJsonDocument::fromJson(response.body);
    const bool readable = response.statusCode == 200 && body.isObject()
                          && (!body.object().contains(u"all_pending") || body.object().value(u"all_pending").isArray());
    // A quiet load that fails changes nothing, so the last good status stays and a running poll
    // tries again. If the first loud load fails there is no poll timer yet, and another load has
    // to be asked for.
    if (!readable) {
        if (showLoader) {
            loading.set(false);
            failed.set(true);
        }
        co_return;
    }
    const LeadWorkerStatus read = LeadWorkerStatus::fromJson(body.object());
    const LeadWorkerSummary flat = LeadWorkerSummary::fromJson(body.object());
    summary.set(flat);
    status.set(read);
    loading.set(false);
    failed.set(false);
    // The two readings can differ. With a next_task lacking seconds_remaining and 90 at the top
    // level, the dialog counts from 90 and the sheet from 0.
    if (m_kind == LeadWorkerMonitorKind::dialog)
        startCountdown(flat.secondsRemaining);
    else
        startCountdown(read.nextTask ? read.nextTask->secondsRemaining : read.secondsRemaining);
    if (!m_poll) {
        m_poll = new platform::Timer(this);
        m_poll->setInterval(kPollMs);
        connect(m_poll, &platform::Timer::timeout, this, [this] { [[maybe_unused]] auto tick = fetchStatus(false); });
    }
    // An active poll is left alone, so a refresh in between doesn't put off the next tick.
    if (!m_poll->isActive())
        m_poll->start();
}

void LeadWorkerMonitorController::startCountdown(qint64 seconds)
{
    if (!m_countdown) {
        m_countdown = new platform::Timer(this);
        m_countdown->setInterval(1000);
        connect(m_countdown, &platform::Timer::timeout, this, [this] {
            // The tick that takes the value from 1 to 0 leaves the timer running; the one after
            // finds 0 and stops it, so remaining does not go below 0.
            if (remaining() < 1) {
                m_countdown->stop();
                return;
            }
            remaining.set(remaining() - 1);
        });
    }
    // Stopped even when it won't be started again: a new value of 0, or one above the dialog's
    // limit, must not be counted down by the old timer.
    m_countdown->stop();
    remaining.set(std::max<qint64>(0, seconds));
    // In the dialog 3600 seconds tick and 3601 stand still; the sheet ticks for both.
    const bool ticks = m_kind == LeadWorkerMonitorKind::sheet || seconds <= kDialogTickLimit;
    if (seconds > 0 && ticks)
        m_countdown->start();
}

QCoro::Task<void> LeadWorkerMonitorController::skipNext()
{
    // While one skip is out a second press does nothing; otherwise two quick presses could skip
    // two actions.
    if (m_closed || skipping())
        co_return;
    QPointer<LeadWorkerMonitorController> alive(this);
    skipping.set(true);
    auto request = ApiService().postRequest(QJsonObject(), workerPath(m_lead.id, u"/skip-next"_s), true);
    const ApiResponse response = co_await request;
    if (!alive || m_closed)
        co_return;
    const bool skipped = response.statusCode == 200 || response.statusCode == 201 || response.statusCode == 202;
    if (skipped && m_kind == LeadWorkerMonitorKind::dialog) {
        // The dialog tells no success: the refreshed status shows it.
        co_await fetch(false, true);
        // fetch awaited as well, so the controller may have been deleted or closed since the last
        // check.
        if (!alive || m_closed)
            co_return;
    } else if (skipped) {
        customSnackBar(u"Next action skipped"_s, ToastType::success);
        [[maybe_unused]] auto refreshing = refreshNow();
    } else if (response.isTransportError()) {
        // A skip that did not happen says so, in the dialog too.
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
    } else {
        customSnackBar(u"Failed to skip next action"_s, ToastType::failed);
    }
    // The dialog gets here after its refresh has ended, so it can't skip again before that; the
    // sheet gets here while its refresh may still be out.
    skipping.set(false);
}
