#pragma once

// Invitations: the controller, the desktop page and the small-screen page.
void registerInvitationsFeature();
