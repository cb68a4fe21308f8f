#pragma once
// Wires the features into the core's mechanisms (route pages, binding
// providers, splash prewarm hooks, start-up seams) in the order the core
// expects.
//
// registerCoreFeatures: the UI kit, sign-in and the lists, which live in the
// application library with the core; called by its entry before the
// start-up. registerFeatures: every other feature, in the features library;
// called once, through FeatureLibrary, after the first frame or when a
// signed-in start or a route needs them sooner.

namespace platform {
struct AppLaunch;
}

void registerCoreFeatures(const platform::AppLaunch &launch);
void registerFeatures(const platform::AppLaunch &launch);

// The features library's one exported symbol:
//   extern "C" void rivevad_register_features(const platform::AppLaunch *);
inline constexpr const char *kFeaturesEntrySymbol = "rivevad_register_features";
inline constexpr const char16_t kFeaturesLibraryName[] = u"features";
