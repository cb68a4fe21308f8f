#include "tools/sample_backend/routes.h"

void registerAllRoutes(SampleServer &server, SampleData &data)
{
    // Order matters where a feature's seed data refers to an earlier one's
    // (the signed-in user first).
    registerAuthRoutes(server, data);
    registerLoginRoutes(server, data);
    registerRegistrationRoutes(server, data);
    registerAccountRoutes(server, data);
    registerNotificationRoutes(server, data);
    registerLeadsRoutes(server, data);
    registerHomeRoutes(server, data);
    registerContactsRoutes(server, data);
    registerCompaniesRoutes(server, data);
    // After the home routes: the contact call statuses and remarks are kept here.
    registerOptionListsRoutes(server, data);
    registerContactScreensRoutes(server, data);
    // After the contacts and leads: tasks link to them, and share the tag
    // and assignee paths with the contact screens.
    registerTasksRoutes(server, data);
    // After the leads and home routes: deals refer to their partners, contacts and companies.
    registerDealsRoutes(server, data);
    // After the deals and companies: the contact detail carries both.
    registerContactProfileRoutes(server, data);
    registerLinkedinRoutes(server, data);
    registerTemplatesRoutes(server, data);
    registerIntegrationsRoutes(server, data);
    registerMeetingsRoutes(server, data);
    registerImportRoutes(server, data);
    registerBrainRoutes(server, data);
    registerInvitationsRoutes(server, data);
    registerInvoicesRoutes(server, data);
    registerDashboardRoutes(server, data);
    // The analytics totals and leaderboard under the dashboard.
    registerDashboardExtrasRoutes(server, data);
    registerTeamsRoutes(server, data);
    registerCampaignsRoutes(server, data);
    registerWorkflowsRoutes(server, data);
    registerWorkflowAnalysisRoutes(server, data);
    registerEmailAgentRoutes(server, data);
    registerLeadFinderRoutes(server, data);
    registerBusinessRoutes(server, data);
    // After the leads and teams: partner users share "/partners/" with the
    // staff members and the saved lists with every record kind.
    registerPartnersRoutes(server, data);
    registerPelmoraRoutes(server, data);
}
