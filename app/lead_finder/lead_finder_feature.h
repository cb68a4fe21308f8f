#pragma once

// Wires the lead finder into the application: its controller for the
// "/find-leads" bindings.
void registerLeadFinderFeature();
