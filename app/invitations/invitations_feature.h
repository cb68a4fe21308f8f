#pragma once

// Invitations: the controller, the desktop pages and the small-screen page.
void registerInvitationsFeature();
// The roles the invitation pages are for: partners, master admins and admins.
bool invitationsAllowed();
