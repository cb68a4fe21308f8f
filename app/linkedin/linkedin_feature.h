#pragma once

// The LinkedIn pages the desktop shell opens and the LinkedIn controllers
// the route bindings build.
void registerLinkedinFeature();
