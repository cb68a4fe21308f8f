/*
 * Sets a timer to fire once per start and connects the callback, so repeated calls add callbacks.
 */
#include "platform/clock/debounce.h"

namespace platform {

void makeDebounce(Timer &timer, std::chrono::milliseconds interval, std::function<void()> fire)
{
    timer.setSingleShot(true);
    timer.setInterval(interval);
    QObject::connect(&timer, &Timer::timeout, &timer, std::move(fire));
}

} // namespace platform
