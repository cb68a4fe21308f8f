#pragma once

// The binding of "/email-stat" and "/email-settings": registers
// EmailMainController and then OutreachSettingsController, each started at
// once; an instance already registered stays in use, so the settings page
// opened from the main screen shares its controllers.
struct EmailMainBinding {
    static void dependencies();
};

// Makes the agent's controllers available and registers its pages.
void registerEmailAgentFeature();
