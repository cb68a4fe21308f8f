#include "app/register_features.h"

#include "app/auth/account/register_account.h"
#include "app/auth/login/register_login.h"
#include "app/auth/registration/register_registration.h"
#include "app/brain/brain_feature.h"
#include "app/invoices/invoices_feature.h"
#include "app/workflows/workflows_feature.h"
#include "app/email_agent/email_agent_feature.h"
#include "app/bulk_import/bulk_import_feature.h"
#include "app/core/my_app.h"
#include "app/dashboard/dashboard_feature.h"
#include "app/companies/companies_feature.h"
#include "app/contact_screens/contact_screens_feature.h"
#include "app/core/route_bindings.h"
#include "app/core/startup_work.h"
#include "app/deals/deals_feature.h"
#include "app/home/controller/register_home_controller.h"
#include "app/home/shell/home_shell_feature.h"
#include "app/integrations/integrations_feature.h"
#include "app/integrations/ui/integration_screens_feature.h"
#include "app/invitations/invitations_feature.h"
#include "app/teams/teams_feature.h"
#include "app/lead_screens/lead_screens_feature.h"
#include "app/leads/leads_feature.h"
#include "app/tasks/tasks_feature.h"
#include "app/linkedin/linkedin_feature.h"
#include "app/meetings/meetings_feature.h"
#include "app/lists/controls/lists_sheets_feature.h"
#include "app/templates/templates_feature.h"
#include "app/campaigns/campaigns_feature.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/user_message_toasts.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/ui_kit_settings.h"
#include "app/lead_finder/lead_finder_feature.h"
#include "app/business/business_feature.h"
#include "app/partners/partners_feature.h"
#include "app/pelmora/pelmora_feature.h"

#include "platform/app_entry.h"

#include <QDir>
#include <QMainWindow>
#include <QSizeF>

using namespace Qt::StringLiterals;

namespace {

// The UI kit: the packaged assets and fonts, the screen-size scaling, the
// toasts of the core's messages and the country controller.
void registerUiKit(const platform::AppLaunch &launch)
{
    UiKitSettings::current().assetsDir = QDir(launch.dataDir).filePath(u"assets"_s);
    // Reading the fonts takes a while and needs no window: it runs beside the
    // credential store read and ends before the first page is built.
    // A host that began adding them while this library loaded is waited for.
    if (launch.awaitBundledFonts)
        StartupWork::runAside(launch.awaitBundledFonts);
    else
        StartupWork::runAside([fonts = UiKitSettings::current().assetPath(u"fonts"_s)] { BaseFonts::registerBundledFonts(fonts); });
    MyApp::addWindowSizeListener(
        [](const QSize &size) { ScreenScale::setCurrent(ScreenScale::forWindow(QSizeF(size))); });
    installUserMessageToasts(launch.window);
    DependencyCatalog::provide<CountryController>();
}

} // namespace

void registerFeatures(const platform::AppLaunch &launch)
{
    // The UI kit first: its fonts are in place before the theme reads them.
    // The others follow, each after the features it builds on.
    registerUiKit(launch);
    // Sign-in and accounts: the account and the signed-in user's role.
    registerAccountFeature();
    // Sign-in and accounts: onboarding, password and one-time-code sign-in.
    registerLoginFeature();
    // Sign-in and accounts: the sign-up wizard and the password reset path.
    registerRegistrationFeature();
    // Lists: option-list customization, the sheets and "/success".
    registerListsSheetsFeature();
    // Home: the desktop shell, the "/home" page and the notification drawer.
    registerHomeShellFeature();
    // Home: HomeController, notifications, "/web-view" and the updater.
    registerHomeControllerFeature();
    // Leads: the lead controllers of the "/home" binding.
    registerLeadsFeature();
    // Lead screens: the lead pages, the lead profile and its editors.
    registerLeadScreensFeature();
    // Tasks: the task controller, the task board and the task pages.
    registerTasksFeature();
    // Dashboard: the dashboard's data, shared with the team performance pages.
    registerDashboardFeature();
    // The contact lists, the contact forms and master contacts.
    registerContactScreensFeature();
    // Deals: the deal controllers, the deal pages and the deal profile.
    registerDealsFeature();
    // LinkedIn agents and leads: the desktop LinkedIn page and its controllers.
    registerLinkedinFeature();
    // Message templates: the template controller, screens and pickers.
    registerTemplatesFeature();
    // Outside connections: the Gmail, WhatsApp and Meta Ads status.
    registerIntegrationsFeature();
    // Meetings: the meeting controller, the meeting pages and the scheduler.
    registerMeetingsFeature();
    // Companies: the company controllers and the company pages.
    registerCompaniesFeature();
    // Bulk import: the import controller and the desktop import pages.
    registerBulkImportFeature();
    // Business brain: the brain controller and the brain pages.
    registerBrainFeature();
    // Invitations: sending, listing, resending and exporting invitations.
    registerInvitationsFeature();
    // Invoices: the invoice controllers and the invoice pages.
    registerInvoicesFeature();
    // Teams: the member and role controllers.
    registerTeamsFeature();
    // Integrations: the desktop integrations page and the WhatsApp entry.
    registerIntegrationScreensFeature();
    // Campaigns: the campaign controllers and the campaign pages.
    registerCampaignsFeature();
    // Workflows: the workflow list, its controller and the workflow pages.
    registerWorkflowsFeature();
    // E-mail outreach agent: its controllers and the binding of its pages.
    registerEmailAgentFeature();
    // Lead finder: the lead-finder controller for the "/find-leads" routes.
    registerLeadFinderFeature();
    // Business accounts: the business controller and the business pages.
    registerBusinessFeature();
    // Partners: the partner controllers and the partner pages.
    registerPartnersFeature();
    // Outreach pipeline: its controllers and the "/pelmorav2" workspace.
    registerPelmoraFeature();
}
