// The features library's one exported symbol: registers its features into
// the tables of the application library it is loaded beside.
#include "app/register_features.h"

#include "platform/app_entry.h"

extern "C" __attribute__((visibility("default"))) void rivevad_register_features(const platform::AppLaunch *launch)
{
    if (launch)
        registerFeatures(*launch);
}
