#include "app/invitations/invitations_feature.h"

#include "app/core/route_bindings.h"
#include "app/invitations/invites_controller.h"

void registerInvitationsFeature()
{
    DependencyCatalog::provide<InvitesController>();
}
