#pragma once

// The dashboard: its controller and the desktop dashboard page.
void registerDashboardFeature();
