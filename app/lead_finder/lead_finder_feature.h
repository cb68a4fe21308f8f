#pragma once

// Wires the lead finder into the application: its controller for the
// "/find-leads" bindings and the small-screen lead finder page.
void registerLeadFinderFeature();
