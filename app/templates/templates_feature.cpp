/*
 * Connects the template pages and controllers to the application's registries. Pages are
 * registered as factories, so the access check runs each time a page is built, not at
 * registration. A refused user gets a notice page in place of the requested one.
 */
#include "app/templates/templates_feature.h"

#include "app/auth/access/access_controller.h"
#include "app/core/app_pages.h"
#include "app/core/auth_controller.h"
#include "app/core/route_bindings.h"
#include "app/core/splash_screen.h"
#include "app/home/shell/shell_pages.h"
#include "app/templates/desktop/templates_screen_desktop.h"
#include "app/templates/mobile/template_editor_screens.h"
#include "app/templates/mobile/template_list_screens.h"
#include "app/templates/template_controller.h"
#include "app/templates/whatsapp_template.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The template pages are for the roles the sidebar shows them to.
bool templatesAllowed()
{
    return AccessController::ensureRegistered().canViewDashboard();
}

// The page has no parent yet, so whoever receives the pointer has to place or delete it; the label
// and layout belong to the page.
QWidget *templatesRefusedPage()
{
    auto *page = new QWidget;
    page->setObjectName(u"templatesRefused"_s);
    auto *column = new QVBoxLayout(page);
    auto *label = new QLabel(u"Templates are available to administrators only."_s, page);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(u"color:#677489;font-size:14px;"_s);
    column->addWidget(label);
    return page;
}

// For pages built without arguments. `Page` is constructed only after the check passes, so a
// refused user triggers none of its work.
template <class Page>
QWidget *guardedPage()
{
    if (!templatesAllowed())
        return templatesRefusedPage();
    return new Page;
}

} // namespace

void registerTemplatesFeature()
{
    DependencyCatalog::provide<TemplateController>();
    SplashScreen::setPrewarmHook(QStringLiteral("WhatsAppTemplateController"), [] { WhatsAppTemplateController::prewarm(); });
    // The next account never sees the last business's templates.
    AuthController::addSignOutHook([] {
        // tryFind avoids creating a controller at sign-out merely to empty it.
        if (auto *controller = platform::Locator::instance().tryFind<WhatsAppTemplateController>())
            controller->clear();
    });

    ShellPages::registerPage(u"TemplatesScreenDesktop"_s,
                             [](const QVariantMap &) { return guardedPage<TemplatesScreenDesktop>(); });
    AppPages::registerPage(u"/templates"_s, [](const QVariantMap &) { return guardedPage<TemplatesScreen>(); });
    // This page needs its arguments, so it repeats the check instead of using guardedPage. The
    // explicit return type is required because the two returns have different pointer types.
    AppPages::registerPage(u"/template-preview"_s, [](const QVariantMap &args) -> QWidget * {
        if (!templatesAllowed())
            return templatesRefusedPage();
        return new TemplatePreviewScreen(args);
    });
    AppPages::registerPage(u"/add-email-template"_s,
                           [](const QVariantMap &) { return guardedPage<AddEmailTemplateScreen>(); });
    AppPages::registerPage(u"/add-whatsapp-template"_s,
                           [](const QVariantMap &) { return guardedPage<AddWhatsappTemplateScreen>(); });
}
