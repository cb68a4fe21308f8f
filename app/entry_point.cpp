// The application library's one exported symbol.
#include "app/core/application.h"
#include "app/register_features.h"

#include "platform/app_entry.h"

extern "C" __attribute__((visibility("default"))) int rivevad_app_main(platform::AppLaunch *launch)
{
    if (!launch || !launch->window || !launch->plugins)
        return 1;
    // The features fill the core's tables before the start-up reads them.
    registerFeatures(*launch);
    return Application::start(*launch);
}
