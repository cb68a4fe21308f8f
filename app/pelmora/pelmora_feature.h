#pragma once

// Registers the outreach workspace: its controllers for the route bindings
// ("/pelmorav2" and "/import-csv") and the workspace's page.
void registerPelmoraFeature();
