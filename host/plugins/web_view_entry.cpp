// The web view library's one exported symbol (see lazy_web_view.h).
#include "host/plugins/lazy_web_view.h"
#include "host/plugins/web_engine_view.h"

extern "C" __attribute__((visibility("default"))) platform::WebViewPlugin *rivevad_web_view_plugin()
{
    return new host::WebEngineViewPlugin;
}
