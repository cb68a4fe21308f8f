// The application library's one exported symbol.
#include "app/core/application.h"
#include "app/core/first_frame_gate.h"
#include "app/register_features.h"

#include "platform/app_entry.h"
#include "platform/log/startup_trace.h"
#include "platform/plugins/lazy_module.h"

#include <QMainWindow>

extern "C" __attribute__((visibility("default"))) int rivevad_app_main(platform::AppLaunch *launch)
{
    if (!launch || !launch->window || !launch->plugins)
        return 1;
    // The features fill the core's tables before the start-up reads them.
    platform::startupMark("app-entry");
    platform::LazyModule::setDirectory(launch->dataDir);
    registerFeatures(*launch);
    platform::startupMark("features-registered");
    // The host shows the window once this returns; what the start-up begins
    // that does not shape the first frame waits for it.
    FirstFrameGate::holdUntilShown(launch->window);
    return Application::start(*launch);
}
