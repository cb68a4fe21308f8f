// The application library's one exported symbol.
#include "app/core/application.h"
#include "app/core/feature_library.h"
#include "app/core/first_frame_gate.h"
#include "app/register_features.h"

#include "platform/app_entry.h"
#include "platform/log/startup_trace.h"
#include "platform/plugins/lazy_module.h"
#include "platform/text/plain_labels.h"

#include <QCoreApplication>

#include <QMainWindow>

extern "C" __attribute__((visibility("default"))) int rivevad_app_main(platform::AppLaunch *launch)
{
    if (!launch || !launch->window || !launch->plugins)
        return 1;
    // The core's features fill its tables before the start-up reads them.
    platform::startupMark("app-entry");
    platform::LazyModule::setDirectory(launch->dataDir);
    // Names, notes and messages from the server or the user draw as typed.
    platform::installPlainLabelDefault(QCoreApplication::instance());
    registerCoreFeatures(*launch);
#ifdef RIVEVAD_FEATURES_IN_APP
    registerFeatures(*launch);
#else
    // The other features come from their own library, beside this one.
    FeatureLibrary::setLoader([launch = *launch](QString *failure) {
        using Entry = void (*)(const platform::AppLaunch *);
        const auto entry = platform::LazyModule::resolve<Entry>(kFeaturesLibraryName, kFeaturesEntrySymbol, failure);
        if (!entry)
            return false;
        entry(&launch);
        return true;
    });
#endif
    platform::startupMark("features-registered");
    // The host shows the window once this returns; what the start-up begins
    // that does not shape the first frame waits for it.
    FirstFrameGate::holdUntilShown(launch->window);
    return Application::start(*launch);
}
