/*
 * Provides the campaign controllers to the dependency catalog and registers the campaign pages in
 * two registries: the desktop screens under their class names in the shell, the other screens
 * under slash-led routes. What is registered is a factory, and the role check sits inside it, so
 * access is judged each time a page is built and not once at registration. A role that is refused
 * gets a notice page instead of the screen.
 */
#include "app/campaigns/campaigns_feature.h"

#include "app/auth/access/access_controller.h"
#include "app/campaigns/add_edit_campaign_controller.h"
#include "app/campaigns/campaign_controller.h"
#include "app/campaigns/campaign_detail_controller.h"
#include "app/campaigns/desktop/add_campaign_screen_desktop.h"
#include "app/campaigns/desktop/campaign_profile_screen_desktop.h"
#include "app/campaigns/desktop/campaign_setup_screen_desktop.h"
#include "app/campaigns/desktop/campaigns_screen_desktop.h"
#include "app/campaigns/mobile/add_edit_campaign_screen.h"
#include "app/campaigns/mobile/campaign_screens.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The campaign pages are for the roles the sidebar shows them to.
bool campaignsAllowed()
{
    // Access follows the dashboard's permission, so a change to that rule moves the campaign pages
    // with it.
    return AccessController::ensureRegistered().canViewDashboard();
}

QWidget *campaignsRefusedPage()
{
    auto *page = new QWidget;
    page->setObjectName(u"campaignsRefused"_s);
    auto *column = new QVBoxLayout(page);
    auto *label = new QLabel(u"Campaigns are available to administrators only."_s, page);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(u"color:#677489;font-size:14px;"_s);
    column->addWidget(label);
    return page;
}

} // namespace

void registerCampaignsFeature()
{
    DependencyCatalog::provide<CampaignController>();
    DependencyCatalog::provide<AddEditCampaignController>();
    DependencyCatalog::provide<CampaignDetailController>();

    ShellPages::registerPage(u"CampaignsScreenDesktop"_s, [](const QVariantMap &) -> QWidget * {
        if (!campaignsAllowed())
            return campaignsRefusedPage();
        return new CampaignsScreenDesktop;
    });
    ShellPages::registerPage(u"AddCampaignScreenDesktop"_s, [](const QVariantMap &) -> QWidget * {
        if (!campaignsAllowed())
            return campaignsRefusedPage();
        return new AddCampaignScreenDesktop;
    });
    ShellPages::registerPage(u"CampaignProfileScreenDesktop"_s, [](const QVariantMap &args) -> QWidget * {
        if (!campaignsAllowed())
            return campaignsRefusedPage();
        // An id that idArgument cannot give becomes 0, and the profile is still built with it. A
        // refused role returns earlier, so its id is not read.
        return new CampaignProfileScreenDesktop(campaigns::idArgument(args.value(u"id"_s)).value_or(0));
    });

    AppPages::registerPage(u"/campaigns"_s, [](const QVariantMap &) -> QWidget * {
        if (!campaignsAllowed())
            return campaignsRefusedPage();
        return new CampaignScreen;
    });
    AppPages::registerPage(u"/add-edit-campaign"_s, [](const QVariantMap &) -> QWidget * {
        if (!campaignsAllowed())
            return campaignsRefusedPage();
        // The screen works on the controller held in the locator: a first visit creates it, and a
        // later one finds the same instance as long as it is still registered there.
        auto &controller = platform::Locator::instance().findOrPut<AddEditCampaignController>(
            [] { return std::make_unique<AddEditCampaignController>(); });
        return new AddEditCampaignScreen(controller);
    });
    AppPages::registerPage(u"/campaign-detail"_s, [](const QVariantMap &) -> QWidget * {
        if (!campaignsAllowed())
            return campaignsRefusedPage();
        return new CampaignDetailScreen;
    });
}
