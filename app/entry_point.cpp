// The application library's one exported symbol.
#include "platform/app_entry.h"
#include "app/core/application.h"

extern "C" __attribute__((visibility("default"))) int rivevad_app_main(platform::AppLaunch *launch)
{
    if (!launch || !launch->window)
        return 1;
    return Application::start(*launch);
}
