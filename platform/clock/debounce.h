#pragma once

#include "platform/clock/timer.h"

#include <chrono>
#include <functional>

namespace platform {

// Makes `timer` a debounce: single-shot after `interval`, running `fire`
// each time it runs out. Every start() in the meantime pushes it back.
void makeDebounce(Timer &timer, std::chrono::milliseconds interval, std::function<void()> fire);
inline void makeDebounce(Timer &timer, int intervalMs, std::function<void()> fire)
{
    makeDebounce(timer, std::chrono::milliseconds(intervalMs), std::move(fire));
}

} // namespace platform
