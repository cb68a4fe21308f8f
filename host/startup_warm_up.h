#pragma once

#include <future>
#include <vector>

namespace host {

// Start-up work that the first page needs and that can begin as soon as the
// application object exists, while the application library loads: reading
// the system's font list and asking the session message bus whether a
// credential store is on it. What it fills in is shared and cached for the
// run, so the first page then finds it ready. The destructor waits for what
// is still running.
class StartupWarmUp
{
public:
    StartupWarmUp();
    ~StartupWarmUp();

    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

private:
    std::vector<std::future<void>> m_running;
};

} // namespace host
