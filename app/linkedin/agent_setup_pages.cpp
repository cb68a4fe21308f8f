/*
 * Ties two routes to their screens and to the controllers that go with them. Each page
 * registration pairs a screen factory with a binding that leaves a lazy controller factory in the
 * locator, while the catalog entries made first state how each controller type is built.
 */
#include "app/linkedin/agent_setup_pages.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/linkedin/agent_config_mobile_controller.h"
#include "app/linkedin/agent_setup_controller.h"
#include "app/linkedin/ui/setup/agent_configuration_screen.h"
#include "app/linkedin/ui/setup/agent_screen.h"

#include "platform/locator/locator.h"

using namespace Qt::StringLiterals;

void registerAgentSetupPages()
{
    DependencyCatalog::provide<AgentController>();
    DependencyCatalog::provide<AgentConfigurationController>(
        [](const QVariantMap &args) { return std::make_unique<AgentConfigurationController>(args); });
    // Both controllers are made at the page's first lookup and go with the
    // route.
    AppPages::registerPage(
        u"/agent-setup"_s, [](const QVariantMap &) { return new AgentScreen; },
        [](const QVariantMap &) {
            platform::Locator::instance().lazyPut<AgentController>([] { return std::make_unique<AgentController>(); });
        });
    AppPages::registerPage(
        u"/linkedin-agent-configuration"_s, [](const QVariantMap &) { return new AgentConfigurationScreen; },
        [](const QVariantMap &args) {
            // The factory captures args by value because it may run after the binding has
            // returned, when the reference it was given need no longer be valid.
            platform::Locator::instance().lazyPut<AgentConfigurationController>(
                [args] { return std::make_unique<AgentConfigurationController>(args); });
        });
}
