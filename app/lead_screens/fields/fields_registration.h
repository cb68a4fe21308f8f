#pragma once

// Installs the field-group editors: the desktop drawers and the small-screen
// sheets, one of each per LeadFieldGroup, in LeadEditors::current().
void registerFieldsLeadScreens();
