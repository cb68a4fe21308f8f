#pragma once

// Whether the user's Google calendar is connected, as the integrations
// controller's Gmail status tells it: none until a status has been read.

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QObject;

namespace MeetingCalendarStatus {
// Makes sure the integrations controller is registered.
void ensureRegistered();
// The status now: none without one, else whether it is connected.
std::optional<bool> current();
// Asks the backend again and answers the status then.
QCoro::Task<std::optional<bool>> refresh();
// Calls `onChange` with each new status while `owner` lives.
void watch(QObject *owner, std::function<void(std::optional<bool>)> onChange);
} // namespace MeetingCalendarStatus
