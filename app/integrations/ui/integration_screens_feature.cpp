#include "app/integrations/ui/integration_screens_feature.h"

#include "app/home/shell/shell_pages.h"
#include "app/integrations/ui/integration_screen_desktop.h"
#include "app/core/route_bindings.h"
#include "app/integrations/whatsapp/whatsapp_controller.h"
#include "app/integrations/whatsapp/whatsapp_entry_controller.h"

using namespace Qt::StringLiterals;

void registerIntegrationScreensFeature()
{
    ShellPages::registerPage(u"IntegrationScreenDesktop"_s,
                             [](const QVariantMap &) { return new IntegrationScreenDesktop; });
    // The record pages' WhatsApp button reaches the conversation flow.
    WhatsAppEntryController::install();
    // One conversation per open chat, built from the route's arguments.
    DependencyCatalog::provide<WhatsAppController>(
        [](const QVariantMap &args) { return std::make_unique<WhatsAppController>(args); });
}
