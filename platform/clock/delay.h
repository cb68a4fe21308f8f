#pragma once
#include <QObject>
#include <qcorotask.h>

namespace platform {

// Resumes after `ms` on the platform clock (a poll's pause, a splash wait).
// Under a ManualClock the pause ends inside ManualClock::advance and the
// coroutine resumes on the next turn of the event loop.
QCoro::Task<> delay(int ms);

} // namespace platform
