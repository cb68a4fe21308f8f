#pragma once
#include <QObject>
#include <qcorotask.h>

namespace platform {

// Resumes after `ms` on the platform clock (a poll's pause, a splash wait).
// Under a ManualClock it resumes inside ManualClock::advance.
QCoro::Task<> delay(int ms);

} // namespace platform
