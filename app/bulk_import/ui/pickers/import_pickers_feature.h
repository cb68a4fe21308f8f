#pragma once

// The outreach pickers' routes ("/add-from-leads", "/add-contact-list") and
// the controllers their bindings register, built with the opener's callback.
void registerImportPickers();
