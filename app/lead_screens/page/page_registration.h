#pragma once

// Registers the desktop Leads page with the shell under LeadPageIds::leads.
void registerPageLeadScreens();
