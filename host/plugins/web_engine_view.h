/*
 * Declares the plug-in that makes a new Qt WebEngine view per call; it holds no state, and the
 * caller owns each view.
 */
#pragma once
// Embedded web views through Qt WebEngine.

#include "platform/plugins/web_view_plugin.h"

namespace host {

class WebEngineViewPlugin final : public platform::WebViewPlugin
{
public:
    std::unique_ptr<platform::WebView> createWebView(const QUrl &initialUrl, const platform::WebViewSettings &settings,
                                                     platform::WebViewCallbacks callbacks, QWidget *parent) override;
};

} // namespace host
