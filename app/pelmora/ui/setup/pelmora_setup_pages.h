#pragma once

// Puts the setup tabs (senders, templates, settings, spam protection) and the
// lead e-mail page into the outreach workspace's registration points.
void registerPelmoraSetupPages();
