#pragma once

// Wires the connection status controller into the application.
void registerIntegrationsFeature();
