#pragma once

// Registers the campaign controllers and pages.
void registerCampaignsFeature();
