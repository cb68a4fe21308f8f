#pragma once
// Wires the features into the core's mechanisms (route pages, binding
// providers, splash prewarm hooks, start-up seams) in the order the core
// expects. Called once by the entry point, before the start-up.

namespace platform {
struct AppLaunch;
}

void registerFeatures(const platform::AppLaunch &launch);
