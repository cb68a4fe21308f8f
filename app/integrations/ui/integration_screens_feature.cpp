/*
 * Fills the page tables and the dependency catalogue so that the integration pages can be opened
 * by name in the desktop shell or by route elsewhere. Registration only stores builders; a page,
 * its role check and its controller come into being when a builder runs. The unsubscribe and
 * customization pages exist in both tables, and each of their builders checks the role before
 * making the real page. A refused user gets a label in place of the page, so the caller still
 * receives a widget.
 */
#include "app/integrations/ui/integration_screens_feature.h"

#include "app/home/shell/shell_pages.h"
#include "app/integrations/ui/integration_screen.h"
#include "app/integrations/ui/integration_screen_desktop.h"
#include "app/auth/access/access_controller.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/integrations/customization/customization_controller.h"
#include "app/integrations/customization/customization_screen.h"
#include "app/integrations/customization/customization_screen_desktop.h"
#include "app/integrations/meta_ads/meta_ads_controller.h"
#include "app/integrations/meta_ads/meta_ads_main_screen.h"
#include "app/integrations/unsubscribe/unsubscribe_list_controller.h"
#include "app/integrations/unsubscribe/unsubscribe_list_page.h"
#include "app/integrations/unsubscribe/unsubscribe_list_screen_desktop.h"
#include "app/integrations/whatsapp/whatsapp_chat_screen.h"
#include "platform/locator/locator.h"
#include "app/integrations/whatsapp/whatsapp_controller.h"
#include "app/integrations/whatsapp/whatsapp_entry_controller.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The unsubscribe list is the Master Admin's alone.
QWidget *unsubscribeListPage()
{
    // The role is read each time the page is built, not at registration, so a change of user
    // between two openings is honoured. Any role other than Master Admin gets the label, and the
    // real screen is never constructed for it.
    if (AccessController::ensureRegistered().role() != UserRole::masterAdmin) {
        auto *refused = new QLabel(u"The unsubscribe list is available to Master Admins only."_s);
        refused->setObjectName(u"unsubscribeListRefused"_s);
        refused->setAlignment(Qt::AlignCenter);
        refused->setStyleSheet(u"color:#677489;font-size:14px;"_s);
        return refused;
    }
    // Made without a parent, like the label above, so whoever asked for the page has to take
    // ownership of it.
    return new UnsubscribeListScreenDesktop;
}

// The option lists are customised by Master Admins and Admins.
bool mayCustomize()
{
    // Both the shell page and the "/customization" route ask this one function, so a change of the
    // permitted roles here reaches both.
    const UserRole role = AccessController::ensureRegistered().role();
    return role == UserRole::masterAdmin || role == UserRole::admin;
}

QWidget *customizationPage()
{
    if (!mayCustomize()) {
        auto *refused = new QLabel(u"Customization is available to Master Admins and Admins only."_s);
        refused->setObjectName(u"customizationRefused"_s);
        refused->setAlignment(Qt::AlignCenter);
        refused->setStyleSheet(u"color:#677489;font-size:14px;"_s);
        return refused;
    }
    // Reached only after the role check, so no customization screen is constructed for a refused
    // role.
    return new CustomizationScreenDesktop;
}

} // namespace

void registerIntegrationScreensFeature()
{
    // Shell pages are keyed by a class-like name and routes by a path; the two tables are filled
    // separately, so renaming a page in one leaves the other as it was.
    ShellPages::registerPage(u"IntegrationScreenDesktop"_s,
                             [](const QVariantMap &) { return new IntegrationScreenDesktop; });
    AppPages::registerPage(u"/integration"_s, [](const QVariantMap &) { return new IntegrationScreen; });
    // The record pages' WhatsApp button reaches the conversation flow.
    WhatsAppEntryController::install();
    // One conversation per open chat, built from the route's arguments.
    DependencyCatalog::provide<WhatsAppController>(
        [](const QVariantMap &args) { return std::make_unique<WhatsAppController>(args); });
    DependencyCatalog::provide<CustomizationController>();
    ShellPages::registerPage(u"CustomizationScreenDesktop"_s, [](const QVariantMap &) { return customizationPage(); });
    // The unsubscribe list of its route's binding.
    DependencyCatalog::provide<UnsubscribeListController>();
    ShellPages::registerPage(u"UnsubscribeListScreenDesktop"_s,
                             [](const QVariantMap &) { return unsubscribeListPage(); });
    // The return type is spelled out because the two branches return different pointer types,
    // which a lambda cannot deduce by itself.
    AppPages::registerPage(u"/unsubscribe-list"_s, [](const QVariantMap &) -> QWidget * {
        if (AccessController::ensureRegistered().role() != UserRole::masterAdmin)
            return new QLabel(u"The unsubscribe list is available to Master Admins only."_s);
        // The page works on a controller held by the locator and takes it by reference, so the
        // controller must outlive the page.
        auto &list = platform::Locator::instance().findOrPut<UnsubscribeListController>(
            [] { return std::make_unique<UnsubscribeListController>(); });
        return new UnsubscribeListPage(list);
    });
    // The arguments are copied into the inner lambda, so the conversation is built from the same
    // values the route was opened with.
    AppPages::registerPage(u"/whatsapp-chat"_s, [](const QVariantMap &args) {
        auto &chat = platform::Locator::instance().findOrPut<WhatsAppController>(
            [args] { return std::make_unique<WhatsAppController>(args); });
        return new WhatsAppChatScreen(chat);
    });
    // Reached by its name only; its controller lives as long as the route.
    DependencyCatalog::provide<MetaAdsController>();
    AppPages::registerPage(
        u"/meta-ads"_s, [](const QVariantMap &) { return new MetaAdsMainScreen; },
        [](const QVariantMap &) { MetaAdsBinding::dependencies(); });
    // The page builder decides by role, while the binding beside it runs its steps without asking
    // for the role.
    AppPages::registerPage(
        u"/customization"_s,
        [](const QVariantMap &) -> QWidget * {
            if (!mayCustomize())
                return new QLabel(u"Customization is available to Master Admins and Admins only."_s);
            return new CustomizationScreen;
        },
        [](const QVariantMap &args) { runBindingSteps({lazyUnlessRegistered(u"CustomizationController"_s)}, args, u"CustomizationBinding"_s); });
}
