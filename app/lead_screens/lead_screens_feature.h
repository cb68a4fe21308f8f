#pragma once

// Registers the lead screens: the desktop pages with the shell, the
// small-screen routes with the route table, and the field-group editors.
void registerLeadScreensFeature();
