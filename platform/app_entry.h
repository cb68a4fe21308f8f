#pragma once
// The one contract between the host program and the application library.
//
// The host resolves `kAppEntrySymbol` in data/app.so and calls it once with
// the launch context. The application fills the window, keeps the plug-in
// registry for the whole run and returns 0, or non-zero when it could not
// start.

#include <QStringList>

#include <functional>

class QMainWindow;

namespace platform {
class PluginRegistry;

struct AppLaunch {
  QStringList arguments;            // command line without the program name, from UTF-8
  QMainWindow *window = nullptr;    // the top-level window to fill; owned by the host
  PluginRegistry *plugins = nullptr;// plug-ins registered by the host; outlives the app
  QString dataDir;                  // the "data" folder beside the program
  // Set when the host adds the bundled fonts (kBundledFontsFolder) itself
  // while the library loads: waits until they are in. Unset, the
  // application adds them.
  std::function<void()> awaitBundledFonts;
};

// The bundled fonts, in the data folder.
inline constexpr const char *kBundledFontsFolder = "assets/fonts";

using AppEntryFunction = int (*)(AppLaunch *launch);
inline constexpr const char *kAppEntrySymbol = "rivevad_app_main";
} // namespace platform
