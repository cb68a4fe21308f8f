#pragma once

// Teams, roles and access: the member and role controllers.
void registerTeamsFeature();
