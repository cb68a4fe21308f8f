#pragma once

#include <QString>

#include <functional>
#include <future>
#include <vector>

namespace host {

// Starts reading the system's font configuration (its rules and the font
// set its caches list) on a thread of its own. Needing no application
// object, it runs beside the loading of Qt's platform plug-in and the
// display connection; the font list of `StartupWarmUp` waits for it rather
// than reading the configuration a second time. Without fontconfig the
// future is ready at once.
std::shared_future<void> readFontConfigurationAside();

// Start-up work that the first page needs and that can begin as soon as the
// application object exists, while the application library loads: reading
// the system's font list (once `fontConfiguration` is read) and adding the
// bundled fonts of `fontFolder` after it, and asking the session message bus
// whether a credential store is on it. What it fills in is shared and cached
// for the run, so the first page then finds it ready. The destructor waits
// for what is still running.
class StartupWarmUp
{
public:
    StartupWarmUp(const QString &fontFolder, std::shared_future<void> fontConfiguration);
    ~StartupWarmUp();

    // Waits until the bundled fonts are added (for the application, which
    // must not measure text before).
    std::function<void()> fontsAdded() const;

    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

private:
    std::vector<std::future<void>> m_running;
    std::shared_future<void> m_fontConfiguration;
    std::shared_future<void> m_fonts;
};

} // namespace host
