#include "app/teams/teams_feature.h"

#include "app/core/route_bindings.h"
#include "app/teams/roles_controller.h"
#include "app/teams/teams_controller.h"

void registerTeamsFeature()
{
    DependencyCatalog::provide<TeamsController>();
    DependencyCatalog::provide<RolesController>();
}
