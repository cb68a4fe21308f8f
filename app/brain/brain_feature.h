#pragma once

// The brain pages the desktop shell and the routes open, and the brain
// controller the route binding builds.
void registerBrainFeature();
