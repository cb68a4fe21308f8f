/*
 * Runs the supplied update check on request or from a repeating timer. Both ways go through
 * checkForUpdates(), which needs a feed address and a check; what the check finds goes through
 * report() to the event callback. A requested check throws its failure to the caller, while a
 * scheduled one turns it into an Error event, as nobody awaits it.
 */
#include "host/plugins/desktop_auto_update.h"

#include "platform/plugins/plugin_error.h"

#include <QPointer>

#include <chrono>
#include <exception>
#include <limits>

namespace host {

DesktopAutoUpdate::DesktopAutoUpdate(UpdateCheck check)
    : m_check(std::move(check))
{
    QObject::connect(&m_schedule, &QTimer::timeout, &m_schedule, [this] {
        [[maybe_unused]] auto running = runScheduledCheck();
    });
}

void DesktopAutoUpdate::setUpdateCheck(UpdateCheck check)
{
    m_check = std::move(check);
}

QCoro::Task<void> DesktopAutoUpdate::setFeedUrl(QUrl feedUrl)
{
    // Validation comes before the assignment, so a rejected address leaves the earlier one in use.
    const QString scheme = feedUrl.scheme().toLower();
    if (!feedUrl.isValid() || feedUrl.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw platform::PluginError(QStringLiteral("Not an update feed address: %1").arg(feedUrl.toDisplayString()));
    m_feedUrl = std::move(feedUrl);
    co_return;
}

QUrl DesktopAutoUpdate::feedUrl() const
{
    return m_feedUrl;
}

QCoro::Task<void> DesktopAutoUpdate::setScheduledCheckInterval(int seconds)
{
    if (seconds < 0)
        throw platform::PluginError(QStringLiteral("Not a check interval: %1 seconds").arg(seconds));
    m_intervalSeconds = seconds;
    // Zero means off here; a QTimer started with 0 would fire on each turn of the event loop.
    if (seconds == 0) {
        m_schedule.stop();
        co_return;
    }
    // QTimer counts in int milliseconds.
    constexpr qint64 maxMilliseconds = std::numeric_limits<int>::max();
    // Multiplied in 64 bits, then capped: 2,147,484 seconds would be 2,147,484,000 ms, above the
    // int limit of 2,147,483,647. Starting a running timer restarts its wait.
    m_schedule.start(std::chrono::milliseconds(std::min(qint64(seconds) * 1000, maxMilliseconds)));
    co_return;
}

QCoro::Task<void> DesktopAutoUpdate::checkForUpdates(bool inBackground)
{
    if (m_feedUrl.isEmpty())
        throw platform::PluginError("No update feed address is set");
    if (!m_check)
        throw platform::PluginError("This build has no update check");
    // The copy keeps the running check alive if setUpdateCheck() replaces the member while this
    // coroutine is suspended.
    const UpdateCheck check = m_check;
    const auto sink = [this](const platform::UpdaterEvent &event) { report(event); };
    co_await check(m_feedUrl, inBackground, sink);
}

void DesktopAutoUpdate::setEventCallback(std::function<void(const platform::UpdaterEvent &)> callback)
{
    m_eventCallback = std::move(callback);
}

void DesktopAutoUpdate::report(const platform::UpdaterEvent &event) const
{
    if (m_eventCallback)
        m_eventCallback(event);
}

QCoro::Task<void> DesktopAutoUpdate::runScheduledCheck()
{
    // The timer lives in this object, so it cannot outlive it; the guard
    // covers a check that finishes after the updater is gone.
    QPointer<QTimer> alive(&m_schedule);
    std::optional<std::string> failure;
    try {
        co_await checkForUpdates(true);
    } catch (const std::exception &error) {
        // The text is copied because the exception is gone once the handler ends.
        failure = error.what();
    }
    if (alive && failure)
        report({platform::UpdaterEvent::Kind::Error, QString::fromStdString(*failure)});
}

} // namespace host
