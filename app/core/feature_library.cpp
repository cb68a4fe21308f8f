/*
 * Runs a loader at most once for each time it is set, remembers the outcome and then tells the
 * listeners. All functions share one static state, and it takes no lock.
 */
#include "app/core/feature_library.h"

#include "platform/log/logger.h"
#include "platform/log/startup_trace.h"

#include <QList>

#include <utility>

namespace {

struct FeatureLibraryState
{
    FeatureLibrary::Loader loader;
    bool ran = false;
    bool ok = true;
    QList<std::function<void()>> listeners;
};

FeatureLibraryState &featureLibraryState()
{
    static FeatureLibraryState state;
    return state;
}

} // namespace

namespace FeatureLibrary {

// Clearing `ran` lets the next ensureLoaded() run the new loader. Listeners already added stay and
// will be called again.
void setLoader(Loader loader)
{
    FeatureLibraryState &state = featureLibraryState();
    state.loader = std::move(loader);
    state.ran = false;
    state.ok = true;
}

bool pending()
{
    const FeatureLibraryState &state = featureLibraryState();
    return state.loader && !state.ran;
}

bool ensureLoaded()
{
    FeatureLibraryState &state = featureLibraryState();
    // Later calls get the remembered result, so a failed load is neither retried nor logged again.
    // Without a loader, `ok` still has its initial true.
    if (!state.loader || state.ran)
        return state.ok;
    // Marked first: a listener or a feature's registration may ask again.
    state.ran = true;
    QString failure;
    state.ok = state.loader(&failure);
    if (!state.ok) {
        platform::log::error(u"FEATURES => ", failure);
        return false;
    }
    platform::startupMark("features-loaded");
    // Iterates over a copy because a listener may add another, which would change the list during
    // the loop. The added one waits for the next loader run.
    const QList<std::function<void()>> listeners = state.listeners;
    for (const auto &listener : listeners)
        listener();
    return true;
}

void addLoadedListener(std::function<void()> listener)
{
    if (listener)
        featureLibraryState().listeners.append(std::move(listener));
}

void reset()
{
    featureLibraryState() = FeatureLibraryState();
}

} // namespace FeatureLibrary
