#pragma once

#include <QString>

#include <functional>
#include <future>
#include <vector>

namespace host {

// Start-up work that the first page needs and that can begin as soon as the
// application object exists, while the application library loads: reading
// the system's font list and adding the bundled fonts of `fontFolder` after
// it, and asking the session message bus whether a credential store is on it.
// What it fills in is shared and cached for the run, so the first page then
// finds it ready. The destructor waits for what is still running.
class StartupWarmUp
{
public:
    explicit StartupWarmUp(const QString &fontFolder);
    ~StartupWarmUp();

    // Waits until the bundled fonts are added (for the application, which
    // must not measure text before).
    std::function<void()> fontsAdded() const;

    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

private:
    std::vector<std::future<void>> m_running;
    std::shared_future<void> m_fonts;
};

} // namespace host
