#pragma once

// Makes the deal service and controllers available to the bindings, fills
// the home shell's deal hooks and reloads the deal option lists after the
// customisation saves one.
void registerDealsFeature();
