#include "app/register_features.h"

#include "app/brain/brain_feature.h"
#include "app/bulk_import/bulk_import_feature.h"
#include "app/business/business_feature.h"
#include "app/campaigns/campaigns_feature.h"
#include "app/companies/companies_feature.h"
#include "app/contact_screens/contact_screens_feature.h"
#include "app/dashboard/dashboard_feature.h"
#include "app/deals/deals_feature.h"
#include "app/email_agent/email_agent_feature.h"
#include "app/home/controller/register_home_controller.h"
#include "app/home/shell/home_shell_feature.h"
#include "app/integrations/integrations_feature.h"
#include "app/integrations/ui/integration_screens_feature.h"
#include "app/invitations/invitations_feature.h"
#include "app/invoices/invoices_feature.h"
#include "app/lead_finder/lead_finder_feature.h"
#include "app/lead_screens/lead_screens_feature.h"
#include "app/leads/leads_feature.h"
#include "app/linkedin/linkedin_feature.h"
#include "app/meetings/meetings_feature.h"
#include "app/partners/partners_feature.h"
#include "app/pelmora/pelmora_feature.h"
#include "app/tasks/tasks_feature.h"
#include "app/teams/teams_feature.h"
#include "app/templates/templates_feature.h"
#include "app/workflows/workflows_feature.h"

void registerFeatures(const platform::AppLaunch &)
{
    // Each after the features it builds on; sign-in and the lists, which the
    // core registered, come first.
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
