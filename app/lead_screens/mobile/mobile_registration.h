#pragma once

// Registers the small-screen lead detail as the page of "/lead-detail".
void registerMobileLeadScreens();
