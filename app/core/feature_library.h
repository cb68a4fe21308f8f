#pragma once
// The features beyond sign-in live in a library of their own (data/features.so)
// that the start-up does not wait for: the application entry sets how it is
// loaded, and it is loaded once, after the first frame or as soon as
// something needs it sooner (a signed-in start, a route the table lacks).
// With no loader set (tests, a build with the features inside the
// application library) there is nothing to load.

#include <QString>

#include <functional>

namespace FeatureLibrary {

// Loads the library and registers its features; false with the reason.
using Loader = std::function<bool(QString *failure)>;

void setLoader(Loader loader);
// Whether a loader is set and has not run yet.
bool pending();
// Runs the loader if it has not run; then the loaded listeners, in the order
// they were added. True when the features are in (or there was nothing to
// load); false when loading failed, which is logged once.
bool ensureLoaded();
// Runs `listener` after the features are registered (each time a loader runs).
void addLoadedListener(std::function<void()> listener);
// Forgets the loader and the listeners (tests).
void reset();

} // namespace FeatureLibrary
