#include "app/partners/partners_feature.h"

#include "app/auth/access/access_controller.h"
#include "app/core/route_bindings.h"
#include "app/partners/partner_list_controllers.h"
#include "app/partners/partners_controller.h"

using namespace Qt::StringLiterals;

bool partnersAllowed()
{
    return AccessController::ensureRegistered().canManagePartners();
}

void registerPartnersFeature()
{
    DependencyCatalog::provide<PartnersController>();
    DependencyCatalog::provide<PartnerListController>();
}
