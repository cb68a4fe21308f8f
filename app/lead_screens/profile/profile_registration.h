#pragma once

// Registers the desktop lead profile with the shell under
// LeadPageIds::leadProfile (argument "leadId").
void registerProfileLeadScreens();
