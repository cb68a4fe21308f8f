#pragma once
// The in-app web view, whose engine lives in a library of its own: the
// engine is heavy (it maps and starts a browser), and most runs never show a
// page, so it is loaded when the first view is asked for, not at start-up.

#include "platform/plugins/web_view_plugin.h"

#include <QString>

#include <memory>

namespace host {

// The library's one exported function: a new engine, owned by the caller.
inline constexpr const char *kWebViewEntrySymbol = "rivevad_web_view_plugin";
using WebViewEntryFunction = platform::WebViewPlugin *(*)();

// "web_view.so" (or .dll), beside the application library.
QString webViewLibraryName();

class LazyWebViewPlugin final : public platform::WebViewPlugin
{
public:
    explicit LazyWebViewPlugin(QString libraryPath);
    ~LazyWebViewPlugin() override;

    // Loads the engine on the first call; throws platform::PluginError when
    // its library cannot be loaded or has no entry point (and asks again on
    // the next call).
    std::unique_ptr<platform::WebView> createWebView(const QUrl &initialUrl, const platform::WebViewSettings &settings,
                                                     platform::WebViewCallbacks callbacks, QWidget *parent) override;

    bool isLoaded() const { return m_engine != nullptr; }

private:
    platform::WebViewPlugin &engine();

    QString m_libraryPath; // loaded as the lazy modules are: once, never unloaded (views may outlive this plug-in)
    std::unique_ptr<platform::WebViewPlugin> m_engine;
};

} // namespace host
