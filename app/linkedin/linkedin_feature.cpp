/*
 * Makes the LinkedIn controllers and pages known to the dependency catalog, the desktop shell and
 * the routes. It registers types and factories and builds no page itself.
 */
#include "app/linkedin/linkedin_feature.h"

#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"
#include "app/linkedin/agent_setup_pages.h"
#include "app/linkedin/add_leads.h"
#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/linkedin_search.h"
#include "app/linkedin/ui/linkedin_add_lead_screen.h"
#include "app/linkedin/linkedin_leads_controller.h"
#include "app/linkedin/ui/linkedin_dashboard_tab.h"
#include "app/linkedin/ui/linkedin_stat_screen_desktop.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_pages.h"

using namespace Qt::StringLiterals;

void registerLinkedinFeature()
{
    DependencyCatalog::provide<LinkedinMainController>();
    // Provided under its own type, apart from the hub base class above, so a lookup of either type
    // has its own entry.
    DependencyCatalog::provide<LinkedinDashboardController>();
    DependencyCatalog::provide<LinkedinLeadsController>();
    // The string is the key the page is opened by, so both sides must spell it alike. The factory
    // ignores its arguments and returns a new page without a parent, which the caller has to take
    // over.
    ShellPages::registerPage(u"LinkedinStatScreenDesktop"_s,
                             [](const QVariantMap &) { return new LinkedinStatScreenDesktop; });
    ShellPages::registerPage(u"LinkedinHotLeadsScreenDesktop"_s,
                             [](const QVariantMap &) { return new LinkedinHotLeadsScreenDesktop; });
    // The set-up wizard and the small-screen configuration page.
    registerAgentSetupPages();
    // The small-screen pages on their routes.
    registerLinkedinMobilePages();
    // Adding leads: the form's controller and the search run's, for the routes' bindings.
    DependencyCatalog::provide<LinkedinAddLeadController>();
    DependencyCatalog::provide<LinkedinLeadsResultController>();
    registerLinkedinAddLeadPages();
}
