#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class SampleServer;
struct SampleData;
struct SampleUser;
namespace loopback {
struct Answer;
struct RecordedRequest;
}

// Each feature seeds its sample data and adds its routes in a file of its own
// (routes_<feature>.cpp); registerAllRoutes calls them in order.
void registerAuthRoutes(SampleServer &server, SampleData &data);
void registerLoginRoutes(SampleServer &server, SampleData &data);
void registerRegistrationRoutes(SampleServer &server, SampleData &data);
void registerAccountRoutes(SampleServer &server, SampleData &data);
void registerNotificationRoutes(SampleServer &server, SampleData &data);
void registerLeadsRoutes(SampleServer &server, SampleData &data);
void registerHomeRoutes(SampleServer &server, SampleData &data);
void registerContactsRoutes(SampleServer &server, SampleData &data);
void registerCompaniesRoutes(SampleServer &server, SampleData &data);
void registerOptionListsRoutes(SampleServer &server, SampleData &data);
void registerTasksRoutes(SampleServer &server, SampleData &data);
void registerContactScreensRoutes(SampleServer &server, SampleData &data);
// Shared by the contact and task routes that answer one path.
loopback::Answer contactTagsAnswer(const loopback::RecordedRequest &request);
loopback::Answer contactAssigneesAnswer();
loopback::Answer taskTagsAnswer();
void registerDealsRoutes(SampleServer &server, SampleData &data);
void registerContactProfileRoutes(SampleServer &server, SampleData &data);
void registerLinkedinRoutes(SampleServer &server, SampleData &data);
void registerTemplatesRoutes(SampleServer &server, SampleData &data);
void registerIntegrationsRoutes(SampleServer &server, SampleData &data);
void registerMeetingsRoutes(SampleServer &server, SampleData &data);
void registerImportRoutes(SampleServer &server, SampleData &data);
void registerBrainRoutes(SampleServer &server, SampleData &data);
void registerInvitationsRoutes(SampleServer &server, SampleData &data);
void registerInvoicesRoutes(SampleServer &server, SampleData &data);
void registerDashboardRoutes(SampleServer &server, SampleData &data);
void registerDashboardExtrasRoutes(SampleServer &server, SampleData &data);
void registerTeamsRoutes(SampleServer &server, SampleData &data);
// The staff members' page of "/partners/" (from_source=teams).
loopback::Answer teamMembersAnswer(SampleData &data, const loopback::RecordedRequest &request);
// A staff member created from a POST of "/partners/".
loopback::Answer teamMemberCreatedAnswer(SampleData &data, const loopback::RecordedRequest &request);
void registerCampaignsRoutes(SampleServer &server, SampleData &data);
void registerWorkflowsRoutes(SampleServer &server, SampleData &data);
void registerWorkflowAnalysisRoutes(SampleServer &server, SampleData &data);
void registerEmailAgentRoutes(SampleServer &server, SampleData &data);
void registerLeadFinderRoutes(SampleServer &server, SampleData &data);
void registerBusinessRoutes(SampleServer &server, SampleData &data);
// The signed-in user's own business account (made on first use), and the
// account page's camel-case body applied to a stored account.
QJsonObject sampleOwnBusiness(SampleData &data, const SampleUser &user);
std::optional<QString> applySampleAccountBody(QJsonObject &record, const QJsonObject &body);
// A business account as a saved list's entry carries it; none when unknown.
std::optional<QJsonObject> sampleBusinessListRecord(const SampleData &data, int id);
void registerPartnersRoutes(SampleServer &server, SampleData &data);
void registerPelmoraRoutes(SampleServer &server, SampleData &data);
// A partner as a saved list's entry carries it; none when unknown.
std::optional<QJsonObject> samplePartnerListRecord(const SampleData &data, int id);

// Seeds `data` and registers every route on `server`. Both must outlive the
// server's use: the routes refer to them.
void registerAllRoutes(SampleServer &server, SampleData &data);
