/*
 * Compares the addresses that the ApiPath builders return, character for character, with tables of
 * expected paths. A shared fixture points the two service settings at made-up hosts before a test
 * and puts the earlier values back afterwards, because the builders read those settings at call
 * time. The first table runs through two parameterised tests, one with the base set and one with
 * it absent; the second checks how outside text is percent-encoded. The plain tests at the end
 * cover parsing back, a setting changed between calls, and the two functions that join a caller's
 * own path.
 */
#include "app/core/api_path.h"
#include "app/core/env_settings.h"

#include <gtest/gtest.h>

#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The base has no trailing slash and the expected paths start with one, so plain concatenation
// gives exactly one slash between host and path. The top-level domain .test is reserved for
// testing, and these tests compare strings, so no server has to exist behind it.
const QString kBase = u"https://api.rivevad.test"_s;
// A different host from kBase, so a builder that joined its path to the wrong service gives a
// different string and fails its row. With equal hosts JoinsItsBaseWithThePath could not tell the
// two services apart.
const QString kAiBase = u"https://ai.rivevad.test"_s;

// Sets both service bases for one test and restores the previous ones.
class ApiPathTest : public ::testing::Test
{
protected:
    // Runs before each test body, including each row of the parameterised suites, since GoogleTest
    // makes a fresh fixture object for every one. A test may therefore change or clear a setting
    // without the next row seeing it.
    void SetUp() override
    {
        // Reading comes before writing: once the setters below have run, the earlier values are
        // gone, and saving them then would make TearDown leave the test hosts behind.
        m_saved = {EnvSettings::baseUrl(), EnvSettings::aiBaseUrl()};
        // EnvSettings is reached through static calls, so these values get to the builders without
        // being passed in, and they would outlive the fixture if TearDown did not take them back.
        EnvSettings::setBaseUrl(kBase);
        EnvSettings::setAiBaseUrl(kAiBase);
    }
    // GoogleTest calls this even when an assertion in the body has failed, so a failing row does
    // not leave its hosts, or an absent setting, to later tests in the same process.
    void TearDown() override
    {
        // Passes the saved optional straight on. std::nullopt stands for an absent setting, so a
        // setting that was missing before the test is missing again and does not turn into an
        // empty string.
        EnvSettings::setBaseUrl(m_saved.first);
        EnvSettings::setAiBaseUrl(m_saved.second);
    }

private:
    // The backend base is first and the AI base second. SetUp fills the pair in that order and
    // TearDown reads it in the same order. Both halves have the same type, so the compiler would
    // not notice a swap on one side, which would exchange the two hosts for whatever runs later.
    std::pair<std::optional<QString>, std::optional<QString>> m_saved;
};

// An unscoped enum, so the table rows can write Backend or Ai without a prefix. The golden tests
// compare with Ai and treat anything else as the backend, so a third service would need its own
// branch in both of them as well as a base in the fixture.
enum Service { Backend, Ai };

// One row of the golden table, used by two tests: the same expectedPath is checked once behind its
// base and once alone. Where a builder has optional parts, several rows differ in their arguments.
// For example, downloadLeads called with page 3 and false expects no page in the query, and with
// page 3 and true expects page=3.
struct Golden {
    // Becomes the last part of the test's name, so it must be unique in the table and consist of
    // letters, digits and underscores. Variants are therefore written as downloadLeads_plain and
    // downloadLeads_full. GoogleTest stops the program while registering the tests if a name is
    // invalid or appears twice.
    const char *name;
    // Names the setting the builder is expected to read, which the path does not make obvious:
    // /ai-sdr/agents/ belongs to the backend, while /api/sdr/agents/generate-text belongs to the
    // AI service.
    Service service;
    // A callable and not a finished string, because the table is filled during static
    // initialisation, before SetUp has set the bases. The call is made inside the test, so the
    // builder sees the settings in force at that moment, and the second golden test can clear one
    // first.
    std::function<QString()> build;
    // The view owns no characters. It points into the string literal of its row, which lives as
    // long as the program; a view of a temporary QString would dangle by the time the test ran.
    QStringView expectedPath; // what follows the base

    // GoogleTest finds this friend through the argument's type and uses it to print the parameter.
    // Without it the output would fall back to a dump of the struct's bytes, which does not tell
    // the reader which builder failed.
    friend void PrintTo(const Golden &golden, std::ostream *out) { *out << golden.name; }
};

// Every builder with sample arguments and the address it must give, path and
// query character for character. Integers 41 and 7, and plain text ids, are
// written as they are.
const Golden kGolden[] = {
    // Sign-in and the signed-in user
    {"login", Backend, [] { return ApiPath::login(); }, u"/token/obtain/"},
    {"loginOtp", Backend, [] { return ApiPath::loginOtp(); }, u"/login_otp"},
    {"verifyLoginOtp", Backend, [] { return ApiPath::verifyLoginOtp(); }, u"/verify_login_otp"},
    {"verifyEmail", Backend, [] { return ApiPath::verifyEmail(); }, u"/verify_email/"},
    {"otpVerify", Backend, [] { return ApiPath::otpVerify(); }, u"/otp_verify/"},
    {"signUp", Backend, [] { return ApiPath::signUp(); }, u"/business/sign_up/"},
    {"forgotPassword", Backend, [] { return ApiPath::forgotPassword(); }, u"/forgot_password/"},
    {"resetOldPassword", Backend, [] { return ApiPath::resetOldPassword(); }, u"/reset_old_password/"},
    {"userSelfDetail", Backend, [] { return ApiPath::userSelfDetail(); }, u"/user/self_detail/"},
    {"userDeleteAccount", Backend, [] { return ApiPath::userDeleteAccount(); }, u"/user/delete_account/"},
    {"getWorkflowSidebar", Backend, [] { return ApiPath::getWorkflowSidebar(); }, u"/user_preference/?page=workflow_sidebar"},
    // Business accounts
    {"accountDetails", Backend, [] { return ApiPath::accountDetails(); }, u"/business/"},
    {"getAccountById", Backend, [] { return ApiPath::getAccountById(41); }, u"/business/41/"},
    {"getBusiness", Backend, [] { return ApiPath::getBusiness(); }, u"/business/?"},
    {"getBusinessName", Backend, [] { return ApiPath::getBusinessName(); }, u"/business/?ordering=-createdAt&page=1&page_size=20"},
    {"exportBusiness", Backend, [] { return ApiPath::exportBusiness(41, 7); }, u"/business/export/?page=41&page_size=7"},
    // Leads
    {"getRecords", Backend, [] { return ApiPath::getRecords(); }, u"/records/?"},
    {"createLead", Backend, [] { return ApiPath::createLead(); }, u"/records/"},
    {"getLeadById", Backend, [] { return ApiPath::getLeadById(41); }, u"/records/41/"},
    {"getIndustriesRecords", Backend, [] { return ApiPath::getIndustriesRecords(); }, u"/records/?ordering=-createdAt&distinct_field=industry"},
    {"getLeadLogs", Backend, [] { return ApiPath::getLeadLogs(41); }, u"/records/get_lead_logs/?lead_id=41"},
    {"addCustomLeadLog", Backend, [] { return ApiPath::addCustomLeadLog(); }, u"/records/custom_log/"},
    {"bulkAssignLeadsPartners", Backend, [] { return ApiPath::bulkAssignLeadsPartners(); }, u"/records/bulk_assign_partners/"},
    {"unassignPartnersFromLead", Backend, [] { return ApiPath::unassignPartnersFromLead(); }, u"/records/unassign_partners_from_lead/"},
    {"unassignPartnersFromContact", Backend, [] { return ApiPath::unassignPartnersFromContact(); }, u"/records/unassign_partners_from_contact/"},
    {"updateStage", Backend, [] { return ApiPath::updateStage(41); }, u"/records/41/update_business_stage/"},
    {"leadsBulkUpload", Backend, [] { return ApiPath::leadsBulkUpload(); }, u"/records/bulk_upload/"},
    {"getLeadCallRemark", Backend, [] { return ApiPath::getLeadCallRemark(); }, u"/leads/call_remark/"},
    {"getLeadStage", Backend, [] { return ApiPath::getLeadStage(); }, u"/leads/lead_stage/"},
    {"addToContacts", Backend, [] { return ApiPath::addToContacts(); }, u"/leads/add-to-contacts/"},
    // Contacts and master contacts
    {"getContactData", Backend, [] { return ApiPath::getContactData(); }, u"/contacts/?"},
    {"createContact", Backend, [] { return ApiPath::createContact(); }, u"/contacts/"},
    {"updateContact", Backend, [] { return ApiPath::updateContact(41); }, u"/contacts/41/"},
    {"getContactLogs", Backend, [] { return ApiPath::getContactLogs(41); }, u"/contacts/get_contact_logs/?contact_id=41"},
    {"addCustomLog", Backend, [] { return ApiPath::addCustomLog(); }, u"/contacts/custom_log/"},
    {"getContactsCallStatus", Backend, [] { return ApiPath::getContactsCallStatus(); }, u"/contacts/call_status/"},
    {"getContactsCallRemark", Backend, [] { return ApiPath::getContactsCallRemark(); }, u"/contacts/call_remark/"},
    {"updateCallStatus", Backend, [] { return ApiPath::updateCallStatus(); }, u"/contacts/update_call_status/"},
    {"updateRemarks", Backend, [] { return ApiPath::updateRemarks(); }, u"/contacts/update_remarks/"},
    {"getContactSources", Backend, [] { return ApiPath::getContactSources(); }, u"/contacts/sources/"},
    {"getDepartment", Backend, [] { return ApiPath::getDepartment(); }, u"/contacts/filter-dropdowns/"},
    {"bulkAssignPartners", Backend, [] { return ApiPath::bulkAssignPartners(); }, u"/contacts/bulk_assign_partners/"},
    {"assignCompanyToContacts", Backend, [] { return ApiPath::assignCompanyToContacts(); }, u"/contacts/assign_company/"},
    {"bulkDeleteContacts", Backend, [] { return ApiPath::bulkDeleteContacts(); }, u"/contacts/bulk_delete/"},
    {"moveToLeads", Backend, [] { return ApiPath::moveToLeads(); }, u"/contacts/move_to_leads/"},
    {"bulkUpload", Backend, [] { return ApiPath::bulkUpload(); }, u"/contacts/bulk_upload/"},
    {"contactUs", Backend, [] { return ApiPath::contactUs(); }, u"/contacts/contact_us_data/"},
    {"getTagsAutocomplete", Backend, [] { return ApiPath::getTagsAutocomplete(); }, u"/tags/autocomplete/"},
    {"getMasterContacts", Backend, [] { return ApiPath::getMasterContacts(); }, u"/mastercontacts/"},
    {"getMasterContactById", Backend, [] { return ApiPath::getMasterContactById(41); }, u"/mastercontacts/41/"},
    // Companies and master companies
    {"getCompanyData", Backend, [] { return ApiPath::getCompanyData(); }, u"/companies/?"},
    {"createCompany", Backend, [] { return ApiPath::createCompany(); }, u"/companies/"},
    {"updateCompany", Backend, [] { return ApiPath::updateCompany(41); }, u"/companies/41/"},
    {"getCompanyIndustries", Backend, [] { return ApiPath::getCompanyIndustries(); }, u"/companies/?distinct_field=industry"},
    {"getCompanyLogs", Backend, [] { return ApiPath::getCompanyLogs(41); }, u"/companies/get_company_logs/?company_id=41"},
    {"addCustomCompanyLog", Backend, [] { return ApiPath::addCustomCompanyLog(); }, u"/companies/custom_log/"},
    {"companiesBulkUpload", Backend, [] { return ApiPath::companiesBulkUpload(); }, u"/companies/bulk_upload/"},
    {"getMasterCompanies", Backend, [] { return ApiPath::getMasterCompanies(); }, u"/mastercompanies/"},
    {"getMasterCompanyById", Backend, [] { return ApiPath::getMasterCompanyById(41); }, u"/mastercompanies/41/"},
    // Deals
    {"getDeals", Backend, [] { return ApiPath::getDeals(); }, u"/deals/"},
    {"updateDeal", Backend, [] { return ApiPath::updateDeal(41); }, u"/deals/41/"},
    {"getDealPipeline", Backend, [] { return ApiPath::getDealPipeline(); }, u"/deals/pipeline/"},
    {"getDealStage", Backend, [] { return ApiPath::getDealStage(); }, u"/deals/deal_stage/"},
    {"getDealType", Backend, [] { return ApiPath::getDealType(); }, u"/deals/type/"},
    {"getDealPriority", Backend, [] { return ApiPath::getDealPriority(); }, u"/deals/priority/"},
    {"getDealReferralSource", Backend, [] { return ApiPath::getDealReferralSource(); }, u"/deals/referral_source/"},
    {"getDealLogs", Backend, [] { return ApiPath::getDealLogs(41); }, u"/deals/get_deal_logs/?deal_id=41"},
    {"addCustomDealLog", Backend, [] { return ApiPath::addCustomDealLog(); }, u"/deals/custom_log/"},
    {"bulkAssignDealsPartners", Backend, [] { return ApiPath::bulkAssignDealsPartners(); }, u"/deals/bulk_assign/"},
    // Saved lists
    {"getContactLists", Backend, [] { return ApiPath::getContactLists(); }, u"/lists/?"},
    {"createList", Backend, [] { return ApiPath::createList(); }, u"/lists/"},
    {"getContactListById", Backend, [] { return ApiPath::getContactListById(41); }, u"/lists/41/"},
    {"getLeadListById", Backend, [] { return ApiPath::getLeadListById(41); }, u"/lists/41/"},
    {"getDealListById", Backend, [] { return ApiPath::getDealListById(41); }, u"/lists/41/"},
    {"getCompanyListById", Backend, [] { return ApiPath::getCompanyListById(41); }, u"/lists/41/"},
    {"getPartnerListById", Backend, [] { return ApiPath::getPartnerListById(41); }, u"/lists/41/"},
    {"getBusinessListById", Backend, [] { return ApiPath::getBusinessListById(41); }, u"/lists/41/"},
    {"addPartnersToList", Backend, [] { return ApiPath::addPartnersToList(41); }, u"/lists/41/add_records/"},
    // Partners, teams, roles and permissions
    {"createTeam", Backend, [] { return ApiPath::createTeam(); }, u"/partners/"},
    {"getTeamById", Backend, [] { return ApiPath::getTeamById(41); }, u"/partners/41/"},
    {"getPartners", Backend, [] { return ApiPath::getPartners(); }, u"/partners/?user_group=Partner"},
    {"getTeams", Backend, [] { return ApiPath::getTeams(); }, u"/partners/?user_group_exclude=Partner&from_source=teams"},
    {"getDealOwnersRecords", Backend, [] { return ApiPath::getDealOwnersRecords(); }, u"/partners/?ordering=-createdAt&all=true"},
    {"getAssigneeName", Backend, [] { return ApiPath::getAssigneeName(); }, u"/partners/get-all-partners/?user_group=Sales,Sub-Admin&all=true"},
    {"getContactAssignees", Backend, [] { return ApiPath::getContactAssignees(); }, u"/partners/get-all-partners/?user_group_exclude=Partner&all=true"},
    {"movePartnersToTeams", Backend, [] { return ApiPath::movePartnersToTeams(); }, u"/partners/move_to_teams/"},
    {"moveTeamsToPartners", Backend, [] { return ApiPath::moveTeamsToPartners(); }, u"/partners/move_to_partners/"},
    {"bulkAssignTeamsBusiness", Backend, [] { return ApiPath::bulkAssignTeamsBusiness(); }, u"/partners/bulk_assign_business/"},
    {"getRoles", Backend, [] { return ApiPath::getRoles(); }, u"/group/?ordering=-createdAt&all=false"},
    {"createRole", Backend, [] { return ApiPath::createRole(); }, u"/group/"},
    {"getRoleById", Backend, [] { return ApiPath::getRoleById(41); }, u"/group/41/"},
    {"getAllPermissions", Backend, [] { return ApiPath::getAllPermissions(); }, u"/permission/?all=true"},
    // Tasks
    {"getTasks", Backend, [] { return ApiPath::getTasks(); }, u"/tasks/"},
    {"updateTask", Backend, [] { return ApiPath::updateTask(41); }, u"/tasks/41/"},
    {"getTaskType", Backend, [] { return ApiPath::getTaskType(); }, u"/tasks/task_type/"},
    {"getTaskStatus", Backend, [] { return ApiPath::getTaskStatus(); }, u"/tasks/status/"},
    {"getTaskPriority", Backend, [] { return ApiPath::getTaskPriority(); }, u"/tasks/priority/"},
    // Meetings and scheduling
    {"createMeeting", Backend, [] { return ApiPath::createMeeting(); }, u"/meetings/"},
    {"deleteBulkMeetings", Backend, [] { return ApiPath::deleteBulkMeetings(); }, u"/meetings/bulk_delete/"},
    {"getEvent", Backend, [] { return ApiPath::getEvent(); }, u"/event-types/"},
    {"updateMeetingTypes", Backend, [] { return ApiPath::updateMeetingTypes(41); }, u"/event-types/41/"},
    {"deleteEventMeeting", Backend, [] { return ApiPath::deleteEventMeeting(); }, u"/event-types"},
    {"selectAvailableMeeting", Backend, [] { return ApiPath::selectAvailableMeeting(); }, u"/working-hours/"},
    {"updateAvailableMeeting", Backend, [] { return ApiPath::updateAvailableMeeting(41); }, u"/working-hours/41/"},
    {"getMeetingsSlot", Backend, [] { return ApiPath::getMeetingsSlot(); }, u"/google/calendar/slots/?"},
    // Message templates and campaigns
    {"getTemplates", Backend, [] { return ApiPath::getTemplates(); }, u"/templates/?"},
    {"createTemplate", Backend, [] { return ApiPath::createTemplate(); }, u"/templates/"},
    {"getTemplateById", Backend, [] { return ApiPath::getTemplateById(41); }, u"/templates/41/"},
    {"whatsappTemplates", Backend, [] { return ApiPath::whatsappTemplates(); }, u"/templates/?template_type=WHATSAPP"},
    {"getCampaigns", Backend, [] { return ApiPath::getCampaigns(); }, u"/campaigns/?"},
    {"createCampaign", Backend, [] { return ApiPath::createCampaign(); }, u"/campaigns/"},
    {"getCampaignById", Backend, [] { return ApiPath::getCampaignById(41); }, u"/campaigns/41/"},
    {"getCampaignRecipients", Backend, [] { return ApiPath::getCampaignRecipients(41); }, u"/campaigns/41/recipients/?"},
    {"getCampaignRecipientsSummary", Backend, [] { return ApiPath::getCampaignRecipientsSummary(41); }, u"/campaigns/41/recipients_summary/"},
    // Invitations
    {"getInvites", Backend, [] { return ApiPath::getInvites(); }, u"/invitation/?ordering=-invited_date&"},
    {"sendInvites", Backend, [] { return ApiPath::sendInvites(); }, u"/invitation/"},
    {"bulkDeleteInvites", Backend, [] { return ApiPath::bulkDeleteInvites(); }, u"/invitation/bulk_delete/"},
    {"exportInvitations", Backend, [] { return ApiPath::exportInvitations(); }, u"/invitation/export/"},
    // Notifications
    {"getNotifications", Backend, [] { return ApiPath::getNotifications(41); }, u"/notification/?is_read=false&user=41&created_by=41"},
    {"markNotificationRead", Backend, [] { return ApiPath::markNotificationRead(41); }, u"/notification/41/"},
    {"clearAllNotifications", Backend, [] { return ApiPath::clearAllNotifications(); }, u"/notification/mark-all-clear/"},
    {"getNewConnectionNotifications", Backend, [] { return ApiPath::getNewConnectionNotifications(); }, u"/ai-sdr/notifications/?type=new_relation"},
    // Integrations and the unsubscribe list
    {"gmailStatus", Backend, [] { return ApiPath::gmailStatus(); }, u"/gmail/status/"},
    {"gmailLogin", Backend, [] { return ApiPath::gmailLogin(); }, u"/google/login/"},
    {"gmailDisconnect", Backend, [] { return ApiPath::gmailDisconnect(); }, u"/gmail/disconnect/"},
    {"whatsappStatus", Backend, [] { return ApiPath::whatsappStatus(); }, u"/whatsapp/status/"},
    {"whatsappDisconnect", Backend, [] { return ApiPath::whatsappDisconnect(); }, u"/whatsapp/disconnect/"},
    {"whatsappMessages", Backend, [] { return ApiPath::whatsappMessages(41); }, u"/whatsapp/messages/41/"},
    {"whatsappSend", Backend, [] { return ApiPath::whatsappSend(); }, u"/whatsapp/send/"},
    {"metaAdsStatus", Backend, [] { return ApiPath::metaAdsStatus(); }, u"/meta-ads/status/"},
    {"metaAdsAccount", Backend, [] { return ApiPath::metaAdsAccount(); }, u"/meta-ads/account/"},
    {"getMetaAdsAnalytics", Backend, [] { return ApiPath::getMetaAdsAnalytics(); }, u"/meta-ads/analytics/"},
    {"metaAdsDisconnect", Backend, [] { return ApiPath::metaAdsDisconnect(); }, u"/meta-ads/disconnect/"},
    {"unsubscribeList", Backend, [] { return ApiPath::unsubscribeList(); }, u"/unsubscribe-list/"},
    // Spreadsheet imports
    {"googleSheetConfigs", Backend, [] { return ApiPath::googleSheetConfigs(); }, u"/google-sheet-configs/"},
    {"deleteGoogleSheetConfig", Backend, [] { return ApiPath::deleteGoogleSheetConfig(41); }, u"/google-sheet-configs/41/"},
    {"syncGoogleSheetConfig", Backend, [] { return ApiPath::syncGoogleSheetConfig(41); }, u"/google-sheet-configs/41/sync/"},
    {"getSheetTabs", Backend, [] { return ApiPath::getSheetTabs(u"1AbC-xyz_09"_s); }, u"/google/sheets/1AbC-xyz_09"},
    {"getSheetData", Backend, [] { return ApiPath::getSheetData(u"1AbC-xyz_09"_s, u"Sheet1"_s); }, u"/google/sheet-data/1AbC-xyz_09/Sheet1/"},
    // Dashboard and academy
    {"getAcademyVideos", Backend, [] { return ApiPath::getAcademyVideos(); }, u"/academy_videos/"},
    // Invoices and reference data
    {"invoiceList", Backend, [] { return ApiPath::invoiceList(); }, u"/invoices/"},
    {"invoiceStats", Backend, [] { return ApiPath::invoiceStats(); }, u"/invoices/stats/"},
    {"invoiceDelete", Backend, [] { return ApiPath::invoiceDelete(u"INV-0042"_s); }, u"/invoices/INV-0042/"},
    {"invoiceDownloadPdf", Backend, [] { return ApiPath::invoiceDownloadPdf(u"INV-0042"_s); }, u"/invoices/INV-0042/download-pdf/"},
    {"generateInvoiceId", Backend, [] { return ApiPath::generateInvoiceId(); }, u"/invoices/generate-invoice-id/"},
    {"getProducts", Backend, [] { return ApiPath::getProducts(); }, u"/products/"},
    {"getCurrencies", Backend, [] { return ApiPath::getCurrencies(); }, u"/currency/?all=true"},
    {"fetchCountryUrl", Backend, [] { return ApiPath::fetchCountryUrl(); }, u"/country/?all=true"},
    // LinkedIn agents on the backend
    {"getLinkedinAgents", Backend, [] { return ApiPath::getLinkedinAgents(); }, u"/ai-sdr/agents/"},
    {"getLinkedinAgentDetail", Backend, [] { return ApiPath::getLinkedinAgentDetail(41); }, u"/ai-sdr/agents/41/"},
    {"getLinkedinStat", Backend, [] { return ApiPath::getLinkedinStat(); }, u"/ai-sdr/dashboard/stats/"},
    {"getLinkedinLeads", Backend, [] { return ApiPath::getLinkedinLeads(); }, u"/ai-sdr/leads/"},
    {"getLeadPlanLeads", Backend, [] { return ApiPath::getLeadPlanLeads(41, 7); }, u"/ai-sdr/leads/?agent=41&sdr_status=connected,chitchat_active,replied&page=7&page_size=20"},
    {"getLinkedinLeadsByJob", Backend, [] { return ApiPath::getLinkedinLeadsByJob(41, 7); }, u"/ai-sdr/leads/?agent=41&page_size=200&ordering=-updated_at&source_job=7"},
    {"getLinkedinSearchJobs", Backend, [] { return ApiPath::getLinkedinSearchJobs(); }, u"/ai-sdr/jobs/"},
    {"getLinkedinJobProgress", Backend, [] { return ApiPath::getLinkedinJobProgress(41); }, u"/ai-sdr/jobs/41/progress/"},
    // Ideal customer profiles
    {"userIcps", Backend, [] { return ApiPath::userIcps(); }, u"/leads/user-icps/"},
    {"userIcpById", Backend, [] { return ApiPath::userIcpById(41); }, u"/leads/user-icps/41/"},
    {"userIcpsGenerate", Backend, [] { return ApiPath::userIcpsGenerate(); }, u"/leads/user-icps/generate/"},
    {"userIcpsQuestionnaire", Backend, [] { return ApiPath::userIcpsQuestionnaire(); }, u"/leads/user-icps/questionnaire/"},
    {"userIcpsQuestionnaireGenerate", Backend, [] { return ApiPath::userIcpsQuestionnaireGenerate(); }, u"/leads/user-icps/generate-from-questionnaire/"},
    // Lead finder
    {"findLeadsFind", Backend, [] { return ApiPath::findLeadsFind(); }, u"/find-leads/find/"},
    {"findLeadsRuns", Backend, [] { return ApiPath::findLeadsRuns(41); }, u"/find-leads/runs/?page=41"},
    {"findLeadsRunStatus", Backend, [] { return ApiPath::findLeadsRunStatus(41); }, u"/find-leads/runs/41/status/"},
    {"findLeadsRunLeads", Backend, [] { return ApiPath::findLeadsRunLeads(41); }, u"/find-leads/runs/41/leads/"},
    {"findLeadsRunEnrich", Backend, [] { return ApiPath::findLeadsRunEnrich(41); }, u"/find-leads/runs/41/enrich/"},
    {"findLeadsRunOutreach", Backend, [] { return ApiPath::findLeadsRunOutreach(41); }, u"/find-leads/runs/41/outreach/"},
    {"findLeadsRunDownload", Backend, [] { return ApiPath::findLeadsRunDownload(41); }, u"/find-leads/runs/41/download/"},
    {"findLeadsAnalytics", Backend, [] { return ApiPath::findLeadsAnalytics(41); }, u"/find-leads/analytics/?range=41"},
    {"findLeadsSchedules", Backend, [] { return ApiPath::findLeadsSchedules(); }, u"/find-leads/schedules/"},
    {"findLeadsSchedule", Backend, [] { return ApiPath::findLeadsSchedule(41); }, u"/find-leads/schedules/41/"},
    {"findLeadsSettings", Backend, [] { return ApiPath::findLeadsSettings(); }, u"/find-leads/settings/"},
    // Workflows
    {"getWorkflowList", Backend, [] { return ApiPath::getWorkflowList(); }, u"/workflows/"},
    {"getWorkflowDetail", Backend, [] { return ApiPath::getWorkflowDetail(u"wf_3f9a"_s); }, u"/workflows/wf_3f9a/"},
    {"pauseWorkflow", Backend, [] { return ApiPath::pauseWorkflow(u"wf_3f9a"_s); }, u"/workflows/wf_3f9a/pause/"},
    {"activateWorkflow", Backend, [] { return ApiPath::activateWorkflow(u"wf_3f9a"_s); }, u"/workflows/wf_3f9a/activate/"},
    {"duplicateWorkflow", Backend, [] { return ApiPath::duplicateWorkflow(u"wf_3f9a"_s); }, u"/workflows/wf_3f9a/duplicate/"},
    {"getWorkflowRuns", Backend, [] { return ApiPath::getWorkflowRuns(u"wf_3f9a"_s); }, u"/workflows/wf_3f9a/runs/?page=1&page_size=20"},
    {"getWorkflowAnalytics", Backend, [] { return ApiPath::getWorkflowAnalytics(u"wf_3f9a"_s); }, u"/workflows/wf_3f9a/analytics/?page=1&page_size=20"},
    {"getWorkflowEmailLogs", Backend, [] { return ApiPath::getWorkflowEmailLogs(u"wf_3f9a"_s, 41, 7); }, u"/workflow/email-logs/?page_size=7&page=41&workflow_id=wf_3f9a"},
    {"getWorkflowChatList", Backend, [] { return ApiPath::getWorkflowChatList(); }, u"/workflow-chats/"},
    {"getWorkflowChatDetail", Backend, [] { return ApiPath::getWorkflowChatDetail(u"c0ffee-12"_s); }, u"/workflow-chats/c0ffee-12/"},
    {"sendWorkflowChatMessage", Backend, [] { return ApiPath::sendWorkflowChatMessage(u"c0ffee-12"_s); }, u"/workflow-chats/c0ffee-12/send/"},
    // Pelmora outreach
    {"pelmoraV2Config", Backend, [] { return ApiPath::pelmoraV2Config(); }, u"/outreach/config/"},
    {"pelmoraV2UpdateConfig", Backend, [] { return ApiPath::pelmoraV2UpdateConfig(41); }, u"/outreach/config/41/"},
    {"pelmoraV2Senders", Backend, [] { return ApiPath::pelmoraV2Senders(); }, u"/outreach/senders/"},
    {"pelmoraV2UpdateSender", Backend, [] { return ApiPath::pelmoraV2UpdateSender(41); }, u"/outreach/senders/41/"},
    {"pelmoraV2AvailableGmail", Backend, [] { return ApiPath::pelmoraV2AvailableGmail(); }, u"/outreach/senders/available-gmail/"},
    {"pelmoraV2Warmup", Backend, [] { return ApiPath::pelmoraV2Warmup(); }, u"/outreach/warmup/"},
    {"pelmoraV2Templates", Backend, [] { return ApiPath::pelmoraV2Templates(); }, u"/templates/?template_type=OUTREACH"},
    {"pelmoraV2GenerateTemplate", Backend, [] { return ApiPath::pelmoraV2GenerateTemplate(); }, u"/email-ai-templates/generate/"},
    {"pelmoraV2AiPreview", Backend, [] { return ApiPath::pelmoraV2AiPreview(); }, u"/outreach/templates/ai-preview/"},
    {"pelmoraV2Emails", Backend, [] { return ApiPath::pelmoraV2Emails(); }, u"/outreach/emails/?page_size=500"},
    {"pelmoraV2Draft", Backend, [] { return ApiPath::pelmoraV2Draft(); }, u"/outreach/emails/draft/"},
    {"pelmoraV2ImportContacts", Backend, [] { return ApiPath::pelmoraV2ImportContacts(); }, u"/outreach/emails/import-contacts/"},
    {"pelmoraV2Peoples", Backend, [] { return ApiPath::pelmoraV2Peoples(); }, u"/outreach/discovered-peoples/?page_size=500"},
    {"pelmoraV2Companies", Backend, [] { return ApiPath::pelmoraV2Companies(); }, u"/outreach/discovered-companies/?page_size=200"},
    {"pelmoraV2RunLogs", Backend, [] { return ApiPath::pelmoraV2RunLogs(u"run_77"_s, u"email_sent"_s); }, u"/outreach/logs/?run_id=run_77&event=email_sent&page_size=100"},
    {"pelmoraV2ActivitySummary", Backend, [] { return ApiPath::pelmoraV2ActivitySummary(); }, u"/outreach/logs/summary/"},
    {"pelmoraV2ActivityRuns", Backend, [] { return ApiPath::pelmoraV2ActivityRuns(); }, u"/outreach/logs/runs/"},
    {"pelmoraV2ActivityTimeline", Backend, [] { return ApiPath::pelmoraV2ActivityTimeline(); }, u"/outreach/activity/?page=1&page_size=20"},
    // E-mail outreach agent
    {"getOutreachSettings", Backend, [] { return ApiPath::getOutreachSettings(); }, u"/hiring-outreach-settings/"},
    {"patchOutreachSettings", Backend, [] { return ApiPath::patchOutreachSettings(41); }, u"/hiring-outreach-settings/41/"},
    {"postOutreachRunNow", Backend, [] { return ApiPath::postOutreachRunNow(41); }, u"/hiring-outreach-settings/41/run_now/"},
    {"getOutreachIntegrationsStatus", Backend, [] { return ApiPath::getOutreachIntegrationsStatus(); }, u"/hiring-outreach-settings/integrations_status/"},
    {"getEmailSchedulerStatus", Backend, [] { return ApiPath::getEmailSchedulerStatus(); }, u"/hiring-outreach-results/automation/scheduler/status/"},
    {"getEmailSchedulerConfig", Backend, [] { return ApiPath::getEmailSchedulerConfig(); }, u"/hiring-outreach-results/automation/scheduler/config/"},
    {"getEmailCombinedLeads", Backend, [] { return ApiPath::getEmailCombinedLeads(); }, u"/hiring-outreach-results/combined_leads/"},
    {"getEmailCombinedContacts", Backend, [] { return ApiPath::getEmailCombinedContacts(); }, u"/hiring-outreach-results/combined_contacts/"},
    {"getEmailFunnelStats", Backend, [] { return ApiPath::getEmailFunnelStats(); }, u"/hiring-outreach-results/funnel_stats/"},
    {"getEmailAiTemplates", Backend, [] { return ApiPath::getEmailAiTemplates(); }, u"/email-ai-templates/"},
    {"updateEmailAiTemplate", Backend, [] { return ApiPath::updateEmailAiTemplate(41); }, u"/email-ai-templates/41/"},
    // LinkedIn leads and agents
    {"getLinkedinLeadChatHistory", Ai, [] { return ApiPath::getLinkedinLeadChatHistory(41); }, u"/api/sdr/chat/leads/41/history?limit=20"},
    {"sendLinkedinLeadChatMessage", Ai, [] { return ApiPath::sendLinkedinLeadChatMessage(41); }, u"/api/sdr/chat/leads/41/send"},
    {"getLeadWorkerStatus", Ai, [] { return ApiPath::getLeadWorkerStatus(41); }, u"/api/sdr/leads/41/worker-status"},
    {"skipLeadNextAction", Ai, [] { return ApiPath::skipLeadNextAction(41); }, u"/api/sdr/leads/41/skip-next"},
    {"regenerateLeadPlan", Ai, [] { return ApiPath::regenerateLeadPlan(41); }, u"/api/sdr/leads/41/regenerate-plan"},
    {"triggerLeadPipeline", Ai, [] { return ApiPath::triggerLeadPipeline(); }, u"/api/sdr/leads/trigger-pipeline/"},
    {"importLinkedinCSV", Ai, [] { return ApiPath::importLinkedinCSV(); }, u"/api/sdr/leads/import-csv/"},
    {"triggerLinkedinJob", Ai, [] { return ApiPath::triggerLinkedinJob(); }, u"/api/sdr/jobs/trigger/"},
    {"getSdrAgentsGenerateText", Ai, [] { return ApiPath::getSdrAgentsGenerateText(); }, u"/api/sdr/agents/generate-text"},
    {"syncSdrAgentProfile", Ai, [] { return ApiPath::syncSdrAgentProfile(41); }, u"/api/sdr/agents/41/sync-profile"},
    {"getSdrStagePrompts", Ai, [] { return ApiPath::getSdrStagePrompts(); }, u"/api/sdr/stage-prompts"},
    {"getSdrStagePromptsPreview", Ai, [] { return ApiPath::getSdrStagePromptsPreview(); }, u"/api/sdr/stage-prompts/preview"},
    // LinkedIn connection
    {"getLinkedinStatus", Ai, [] { return ApiPath::getLinkedinStatus(); }, u"/api/linkedin/status/"},
    {"getLinkedinDisconnect", Ai, [] { return ApiPath::getLinkedinDisconnect(); }, u"/api/linkedin/disconnect/"},
    {"getLinkedinMobileRegister", Ai, [] { return ApiPath::getLinkedinMobileRegister(); }, u"/api/mobile/linkedin/register/"},
    {"getLinkedinMobileConnect", Ai, [] { return ApiPath::getLinkedinMobileConnect(); }, u"/api/mobile/linkedin/connect/"},
    // Knowledge base, enrichment and onboarding chat
    {"getRagUpload", Ai, [] { return ApiPath::getRagUpload(); }, u"/api/rag/upload"},
    {"getRagCrawlUrl", Ai, [] { return ApiPath::getRagCrawlUrl(41); }, u"/api/rag/agents/41/crawl-url"},
    {"enrichContactSync", Ai, [] { return ApiPath::enrichContactSync(); }, u"/api/profile/enrich-contact-sync"},
    {"getOnboardingKickoff", Ai, [] { return ApiPath::getOnboardingKickoff(); }, u"/onboarding/kickoff"},
    {"getOnboardingChat", Ai, [] { return ApiPath::getOnboardingChat(); }, u"/onboarding/chat"},
    {"getOnboardingFinalize", Ai, [] { return ApiPath::getOnboardingFinalize(); }, u"/onboarding/finalize"},
    // Builders that assemble their query from their arguments
    {"downloadLeads_plain", Backend, [] { return ApiPath::downloadLeads(QString(), 3, false, QString()); },
     u"/records/download/?from_source=leads"},
    {"downloadLeads_full", Backend,
     [] { return ApiPath::downloadLeads(u" status=new&owner=4 "_s, 3, true, u"  acme  "_s); },
     u"/records/download/?from_source=leads&page=3&search=acme&status=new&owner=4"},
    {"downloadContacts_plain", Backend, [] { return ApiPath::downloadContacts(QString(), false, QString(), u"all"_s, 0); },
     u"/contacts/download/?file_format=excel&section=all&total_count=0"},
    {"downloadContacts_full", Backend,
     [] { return ApiPath::downloadContacts(u"&city=Pune"_s, true, u"&search=acme"_s, u"my"_s, 120); },
     u"/contacts/download/?file_format=excel&download_type=page&section=my&total_count=120&search=acme&city=Pune"},
    {"dashboardAnalytics_noDates", Backend, [] { return ApiPath::dashboardAnalytics(); }, u"/dashboard-analytics/"},
    {"dashboardAnalytics_endOnly", Backend, [] { return ApiPath::dashboardAnalytics(std::nullopt, u"2024-05-31"_s); },
     u"/dashboard-analytics/?endDate=2024-05-31"},
    {"dashboardAnalytics_both", Backend,
     [] { return ApiPath::dashboardAnalytics(u"2024-05-01"_s, u"2024-05-31"_s); },
     u"/dashboard-analytics/?startDate=2024-05-01&endDate=2024-05-31"},
    {"dashboardEntityAnalytics_full", Backend,
     [] { return ApiPath::dashboardEntityAnalytics(u"2024-05-01"_s, u"2024-05-31"_s, 2, 10, u" acme "_s, u"-revenue"_s); },
     u"/dashboard-analytics/entity-analytics/?startDate=2024-05-01&endDate=2024-05-31&page=2&page_size=10&search=acme&sort_by=-revenue"},
    {"dashboardEntityAnalytics_blankSearch", Backend,
     [] { return ApiPath::dashboardEntityAnalytics(std::nullopt, std::nullopt, 1, 20, u"   "_s, u"name"_s); },
     u"/dashboard-analytics/entity-analytics/?page=1&page_size=20&sort_by=name"},
    {"pelmoraV2Logs_all", Backend, [] { return ApiPath::pelmoraV2Logs(u"all"_s, 50); },
     u"/outreach/logs/?page=1&page_size=50"},
    {"pelmoraV2Logs_empty", Backend, [] { return ApiPath::pelmoraV2Logs(QString(), 50); },
     u"/outreach/logs/?page=1&page_size=50"},
    {"pelmoraV2Logs_level", Backend, [] { return ApiPath::pelmoraV2Logs(u"error"_s, 50); },
     u"/outreach/logs/?page=1&page_size=50&level=error"},
};

// Adds a parameter to the shared fixture without repeating it: ApiPathTest supplies SetUp and
// TearDown, and WithParamInterface supplies GetParam(). ApiPathTest itself stays free of a
// parameter, so the TEST_F cases further down can use it directly.
class ApiPathGoldenTest : public ApiPathTest, public ::testing::WithParamInterface<Golden>
{
};

TEST_P(ApiPathGoldenTest, JoinsItsBaseWithThePath)
{
    const Golden &golden = GetParam();
    // Both operands are const QString lvalues, so the reference binds to one of the two constants;
    // no copy is made and there is no temporary whose lifetime matters.
    const QString &base = golden.service == Ai ? kAiBase : kBase;
    EXPECT_EQ(golden.build(), base + golden.expectedPath.toString());
}

// With its setting absent a builder gives the path alone: a relative address
// that cannot be sent. The other service's setting stays irrelevant.
TEST_P(ApiPathGoldenTest, AbsentSettingLeavesTheRelativePath)
{
    const Golden &golden = GetParam();
    // Clears just the setting this row's builder should read and leaves the other at its test
    // host. A builder that read the wrong setting would still find a host and return a full
    // address, so the checks below also catch a mixed-up service.
    if (golden.service == Ai)
        EnvSettings::setAiBaseUrl(std::nullopt);
    else
        EnvSettings::setBaseUrl(std::nullopt);
    // The builder has to run after the setting is cleared; called any earlier it would return the
    // address with the host.
    const QString address = golden.build();
    // An absent base has to add nothing at all, no placeholder and no second slash: for login the
    // result is exactly "/token/obtain/". Query strings stay complete too, since the expected path
    // is the same one as in the test above.
    EXPECT_EQ(address, golden.expectedPath);
    // A QUrl is relative when it has no scheme. "/token/obtain/" has none, whereas the same path
    // behind kBase starts with https and would fail here.
    EXPECT_TRUE(QUrl(address).isRelative());
}

// Runs both golden tests once per row, under names such as
// AllBuilders/ApiPathGoldenTest.JoinsItsBaseWithThePath/login. ValuesIn copies the array, and the
// lambda uses the row's name as the suffix in place of a running index. A new row in kGolden is
// therefore picked up by both tests with nothing else to change.
INSTANTIATE_TEST_SUITE_P(AllBuilders, ApiPathGoldenTest, ::testing::ValuesIn(kGolden),
                         [](const auto &info) { return std::string(info.param.name); });

// Outside text lands in one path segment or one query value, whatever it holds.
struct Encoded {
    // Ends up as the suffix of the test name, under the same rules as in Golden. Here it tells
    // which value is under test more than which builder: workflowId and workflowIdOfPause put
    // outside text into two different paths.
    const char *name;
    // Deferred for the same reason as in Golden: the row is created before the fixture has set a
    // base.
    std::function<QString()> build;
    // Written in its encoded form. There is no service column beside it, because every row of the
    // table calls a backend builder and the test joins kBase. A row for an AI builder would need
    // such a column.
    QStringView expectedPath;

    // Plays the same part as in Golden and is needed again because the overload is chosen by the
    // parameter's type.
    friend void PrintTo(const Encoded &encoded, std::ostream *out) { *out << encoded.name; }
};

// Covers characters that would change the structure of an address. In a path segment "/" becomes
// %2F, "?" becomes %3F and "#" becomes %23, so "abc/../x?y#z" stays one segment and its ".." is no
// step up. A space is %20 in paths and queries alike, not "+". Letters outside ASCII go out as
// UTF-8 bytes: the "ü" of "Zürich" is C3 BC and becomes %C3%BC. Search text loses its outer blanks
// first, so the leading tab is gone, while the apostrophe in "O'Brien" stays as it is.
const Encoded kEncoded[] = {
    {"sheetTabName", [] { return ApiPath::getSheetData(u"1AbC-xyz_09"_s, u"Q1 & Q2/notes"_s); },
     u"/google/sheet-data/1AbC-xyz_09/Q1%20%26%20Q2%2Fnotes/"},
    {"sheetId", [] { return ApiPath::getSheetTabs(u"abc/../x?y#z"_s); }, u"/google/sheets/abc%2F..%2Fx%3Fy%23z"},
    {"workflowId", [] { return ApiPath::getWorkflowDetail(u"7?delete=1"_s); }, u"/workflows/7%3Fdelete%3D1/"},
    {"workflowIdOfPause", [] { return ApiPath::pauseWorkflow(u"a/b"_s); }, u"/workflows/a%2Fb/pause/"},
    {"chatId", [] { return ApiPath::sendWorkflowChatMessage(u"c 1#x"_s); }, u"/workflow-chats/c%201%23x/send/"},
    {"invoiceId", [] { return ApiPath::invoiceDownloadPdf(u"INV/2024/7"_s); },
     u"/invoices/INV%2F2024%2F7/download-pdf/"},
    {"workflowIdInQuery", [] { return ApiPath::getWorkflowEmailLogs(u"w&page=9"_s, 1, 20); },
     u"/workflow/email-logs/?page_size=20&page=1&workflow_id=w%26page%3D9"},
    {"runIdAndEvent", [] { return ApiPath::pelmoraV2RunLogs(u"r&1"_s, u"a=b c"_s); },
     u"/outreach/logs/?run_id=r%261&event=a%3Db%20c&page_size=100"},
    {"level", [] { return ApiPath::pelmoraV2Logs(u"warn&page_size=1"_s, 20); },
     u"/outreach/logs/?page=1&page_size=20&level=warn%26page_size%3D1"},
    {"dates", [] { return ApiPath::dashboardAnalytics(u"2024-05-01&x=1"_s, u"2024 05 31"_s); },
     u"/dashboard-analytics/?startDate=2024-05-01%26x%3D1&endDate=2024%2005%2031"},
    {"entitySearchAndSortKey",
     [] { return ApiPath::dashboardEntityAnalytics(std::nullopt, std::nullopt, 1, 20, u" O'Brien & sons "_s, u"name&page=9"_s); },
     u"/dashboard-analytics/entity-analytics/?page=1&page_size=20&search=O'Brien%20%26%20sons&sort_by=name%26page%3D9"},
    {"leadSearch", [] { return ApiPath::downloadLeads(QString(), 1, false, u"\tZürich #1+2 "_s); },
     u"/records/download/?from_source=leads&search=Z%C3%BCrich%20%231%2B2"},
    {"contactSection", [] { return ApiPath::downloadContacts(QString(), false, QString(), u"my&x=1"_s, 5); },
     u"/contacts/download/?file_format=excel&section=my%26x%3D1&total_count=5"},
};

// Separate from ApiPathGoldenTest because a parameterised fixture has one parameter type, here
// Encoded. It gets the same hosts and the same restoring from ApiPathTest.
class ApiPathEncodingTest : public ApiPathTest, public ::testing::WithParamInterface<Encoded>
{
};

// Fails when outside text gets into the structure of the address. For workflowIdInQuery,
// "w&page=9" has to come out as workflow_id=w%26page%3D9; left raw, it would add a second page
// pair beside the page=1 that the builder wrote.
TEST_P(ApiPathEncodingTest, KeepsOutsideTextInItsPlace)
{
    // The expected side is plain concatenation with no encoding step, so the test does not lean on
    // the encoding it checks. A row must therefore spell out its escapes by hand.
    EXPECT_EQ(GetParam().build(), kBase + GetParam().expectedPath.toString());
}

// Without an instantiation the TEST_P body above would have no rows to run with. The prefix
// OutsideText keeps these rows apart from AllBuilders in test output and in a filter.
INSTANTIATE_TEST_SUITE_P(OutsideText, ApiPathEncodingTest, ::testing::ValuesIn(kEncoded),
                         [](const auto &info) { return std::string(info.param.name); });

// Parsed as a URL, an encoded value reads back as the text given, and adds no
// pair of its own.
TEST_F(ApiPathTest, EncodedQueryValuesReadBackUnchanged)
{
    // Parses the address with Qt's own reader, a check that does not depend on the expected
    // strings in the table. Going through QUrl first takes the query part off the address; a
    // QUrlQuery built from the whole string would take the scheme and path into the first key.
    const QUrlQuery query(QUrl(ApiPath::pelmoraV2RunLogs(u"r&1"_s, u"a=b c"_s)));
    // The three pairs are run_id, event and page_size=100. A raw "&" in "r&1" would split off "1"
    // as a fourth.
    EXPECT_EQ(query.queryItems().size(), 3);
    // FullyDecoded is needed for the comparison: the default form keeps %26 encoded, since "&" is
    // the pair separator, and would return "r%261".
    EXPECT_EQ(query.queryItemValue(u"run_id"_s, QUrl::FullyDecoded), u"r&1");
    // The "=" travels as %3D and the space as %20. QUrlQuery reads "+" as a plain plus sign, so a
    // space written that way would not read back equal.
    EXPECT_EQ(query.queryItemValue(u"event"_s, QUrl::FullyDecoded), u"a=b c");

    // The same question for a path: the tab name holds a space, an "&" and a "/", and the slash is
    // the one that could add a segment.
    const QUrl sheet(ApiPath::getSheetData(u"id"_s, u"Q1 & Q2/notes"_s));
    // FullyEncoded keeps %2F as it is, so the split finds the tab name as a single piece. A raw
    // slash, or the decoded path, would give seven pieces. The leading and trailing slashes
    // account for the two empty ones.
    EXPECT_EQ(sheet.path(QUrl::FullyEncoded).split(u'/').size(), 6); // "", google, sheet-data, id, tab, ""
}

// The base is looked up per call and not kept from the first one. A value cached by login() would
// pass the first check and fail the second.
TEST_F(ApiPathTest, ReadsItsSettingWhenCalled)
{
    // This call has to come before the change: it is the one that would fill a cache, and it shows
    // what the later result differs from.
    EXPECT_EQ(ApiPath::login(), kBase + u"/token/obtain/"_s);
    // Replaces the setting in the middle of the test. The port belongs to the base and has to
    // survive the join. TearDown puts back what was there before SetUp, so nothing has to be
    // undone here.
    EnvSettings::setBaseUrl(u"http://127.0.0.1:8080"_s);
    EXPECT_EQ(ApiPath::login(), u"http://127.0.0.1:8080/token/obtain/");
    // The AI base was left alone, so changing one service's setting must not move the other's
    // addresses.
    EXPECT_EQ(ApiPath::getOnboardingChat(), kAiBase + u"/onboarding/chat"_s);
}

// The few addresses that features compose themselves join the same bases.
TEST_F(ApiPathTest, JoinsCallerPathsWithEitherBase)
{
    // The path brings its own leading slash, in the same form as the expected paths in the tables,
    // and comes back unchanged behind the backend base, final slash included.
    EXPECT_EQ(ApiPath::backend(u"/token/refresh/"), kBase + u"/token/refresh/"_s);
    // Both settings are present at this point with different hosts, so the host in the result
    // tells which of them aiService() read.
    EXPECT_EQ(ApiPath::aiService(u"/api/mobile/linkedin/status/"), kAiBase + u"/api/mobile/linkedin/status/"_s);
    // Stands after the backend check above on purpose: moved up, it would leave backend() without
    // the base that check expects.
    EnvSettings::setBaseUrl(std::nullopt);
    // The same rule as for the builders: without a base the caller gets its own path back as a
    // relative address, and not an empty string.
    EXPECT_EQ(ApiPath::backend(u"/token/refresh/"), u"/token/refresh/");
}

} // namespace
