#include "app/templates/templates_feature.h"

#include "app/core/auth_controller.h"
#include "app/core/route_bindings.h"
#include "app/core/splash_screen.h"
#include "app/templates/template_controller.h"
#include "app/templates/whatsapp_template.h"

#include "platform/locator/locator.h"

void registerTemplatesFeature()
{
    DependencyCatalog::provide<TemplateController>();
    SplashScreen::setPrewarmHook(QStringLiteral("WhatsAppTemplateController"), [] { WhatsAppTemplateController::prewarm(); });
    // The next account never sees the last business's templates.
    AuthController::addSignOutHook([] {
        if (auto *controller = platform::Locator::instance().tryFind<WhatsAppTemplateController>())
            controller->clear();
    });
}
