#include "app/meetings/meeting_calendar_status.h"

// Until the integrations controller is part of the build there is no Gmail
// status: scheduling offers the connect sheet.

void MeetingCalendarStatus::ensureRegistered() {}

std::optional<bool> MeetingCalendarStatus::current() { return std::nullopt; }

QCoro::Task<std::optional<bool>> MeetingCalendarStatus::refresh() { co_return std::nullopt; }

void MeetingCalendarStatus::watch(QObject *, std::function<void(std::optional<bool>)>) {}
