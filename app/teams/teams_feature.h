#pragma once

// Teams, roles and access: the member and role controllers and the teams
// pages.
void registerTeamsFeature();
// The sidebar's gate of every teams page: master admins, admins and
// sub-admins.
bool teamsAllowed();
