#pragma once
// Start-up milestones for the start-up bench: with RIVEVAD_STARTUP_TRACE set,
// `platform::startupMark("label")` writes one line "rivevad-startup <label>
// <ms>" to standard error, <ms> being the monotonic clock in milliseconds
// (the clock the bench starts its stopwatch on). Labels only, never data.
// Off, it costs one cached environment check.

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

inline void startupMark(const char *label)
{
    static const bool enabled = std::getenv("RIVEVAD_STARTUP_TRACE") != nullptr;
    if (!enabled)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "rivevad-startup %s %.3f\n", label, double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
}

} // namespace platform
