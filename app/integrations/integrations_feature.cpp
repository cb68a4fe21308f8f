#include "app/integrations/integrations_feature.h"

#include "app/core/auth_controller.h"
#include "app/core/route_bindings.h"
#include "app/integrations/integration_controller.h"

#include "platform/locator/locator.h"

void registerIntegrationsFeature()
{
    DependencyCatalog::provide<IntegrationController>();
    // The next account never sees the last one's connections.
    AuthController::addSignOutHook([] { platform::Locator::instance().remove<IntegrationController>(); });
}
