#pragma once

// Registers the integrations pages with the desktop shell and the routes,
// and gives the WhatsApp button its conversation flow.
void registerIntegrationScreensFeature();
