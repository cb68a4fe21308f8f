/*
 * Reads the Gmail status of one shared IntegrationController, created on first use, and reduces it
 * to none, connected or not connected. Reading, refreshing and watching use the same two helpers,
 * so they agree on that mapping.
 */
#include "app/meetings/meeting_calendar_status.h"

#include "app/integrations/integration_controller.h"

#include "platform/locator/locator.h"

#include <QPointer>

namespace {

IntegrationController &meetingCalendarIntegrations()
{
    return platform::Locator::instance().findOrPut<IntegrationController>(
        [] { return std::make_unique<IntegrationController>(); });
}

std::optional<bool> meetingCalendarConnected(const std::optional<GmailStatus> &status)
{
    if (!status)
        return std::nullopt;
    return status->connected;
}

} // namespace

void MeetingCalendarStatus::ensureRegistered() { meetingCalendarIntegrations(); }

std::optional<bool> MeetingCalendarStatus::current()
{
    return meetingCalendarConnected(meetingCalendarIntegrations().gmailStatus());
}

QCoro::Task<std::optional<bool>> MeetingCalendarStatus::refresh()
{
    // The controller may be destroyed while the request runs; the guarded pointer is then null and
    // the answer is none, as with no status.
    const QPointer<IntegrationController> integrations(&meetingCalendarIntegrations());
    co_await integrations->fetchStatus();
    if (!integrations)
        co_return std::nullopt;
    co_return meetingCalendarConnected(integrations->gmailStatus());
}

void MeetingCalendarStatus::watch(QObject *owner, std::function<void(std::optional<bool>)> onChange)
{
    meetingCalendarIntegrations().gmailStatus.watch(
        owner, [onChange](const std::optional<GmailStatus> &status) { onChange(meetingCalendarConnected(status)); });
}
