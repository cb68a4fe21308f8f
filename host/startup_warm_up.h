#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <vector>

namespace host {

// The folder of the bundled fonts as the program's data folder will give
// it, found before the application object exists (empty where that cannot
// be told).
QString bundledFontFolderBeforeTheApplication();

// Starts reading the system's font configuration (its rules and the font
// set its caches list) on a thread of its own, and adds the fonts of
// `fontFolder` to it; the future holds the families they brought. Needing no
// application object, it runs beside the loading of Qt's platform plug-in
// and the display connection, so the font list of `StartupWarmUp` finds the
// configuration read and the bundled fonts in it. Without fontconfig the
// future is ready at once and holds nothing.
std::shared_future<QStringList> readFontConfigurationAside(const QString &fontFolder);

// Start-up work that the first page needs and that can begin as soon as the
// application object exists, while the application library loads: reading
// the system's font list (once `fontConfiguration` is read), adding the
// bundled fonts of `fontFolder` where the configuration did not bring them,
// and asking the session message bus whether a credential store is on it.
// What it fills in is shared and cached for the run, so the first page then
// finds it ready. The destructor waits for what is still running.
class StartupWarmUp
{
public:
    StartupWarmUp(const QString &fontFolder, std::shared_future<QStringList> fontConfiguration);
    ~StartupWarmUp();

    // Waits until the bundled fonts are added (for the application, which
    // must not measure text before).
    std::function<void()> fontsAdded() const;

    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

private:
    std::vector<std::future<void>> m_running;
    std::shared_future<QStringList> m_fontConfiguration;
    std::shared_future<void> m_fonts;
};

} // namespace host
