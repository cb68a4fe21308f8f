#pragma once

#include <QString>

#include <optional>

// The addresses of the two remote services: the backend REST API at
// `EnvSettings::baseUrl()` and the AI service at `EnvSettings::aiBaseUrl()`.
// Each builder reads its setting when it is called and returns the base
// immediately followed by its path and query, ready to send. Nothing is
// inserted between the two, so a base is expected without a trailing slash.
//
// What goes into an address:
//  - Integers (record ids, pages, page sizes, counts, ranges) in decimal.
//  - Outside text in the path (workflow, chat and invoice ids, sheet ids, tab
//    names) is percent-encoded as one path segment, so a "/", "?" or "#" in
//    it cannot reach another segment or the query.
//  - Outside text in the query (dates, search texts, sort keys, sections, log
//    levels, event names, run ids, workflow ids) is percent-encoded as one
//    query value, so an "&", "=", "+" or "#" in it cannot add or cut a pair.
//  Both encodings leave letters, digits, "-", ".", "_" and "~" as they are:
//  plain ids, dates such as "2024-05-01" and keys such as "-created_at" give
//  the address they would give unencoded. The search texts of
//  dashboardEntityAnalytics and downloadLeads are trimmed and encoded as a
//  URI component, which keeps "!", "*", "'", "(" and ")" too.
//  - Query fragments that our own code builds (the extra query of
//    downloadLeads, the search part and filter query of downloadContacts) go
//    in as the fragments they are; their builders encode their values.
//
// An absent setting gives the path and query alone: a relative address
// without scheme or host, which fails when sent, so the caller takes its
// usual failure path.
//
// Open queries: getRecords, getContactData, getCompanyData, getContactLists,
// getTemplates, getCampaigns, getBusiness, getMeetingsSlot and
// getCampaignRecipients end in "?", getInvites in "&"; callers append
// "key=value" pairs joined by "&". deleteEventMeeting has no final slash;
// callers append "/", the id and "/".
class ApiPath
{
public:
    ApiPath() = delete;

    // The base of each service joined with a path and query of the caller's,
    // for the few addresses features compose themselves.
    static QString backend(QStringView pathAndQuery);
    static QString aiService(QStringView pathAndQuery);

    // ---- Backend (BASE_URL) ----
    // Sign-in and the signed-in user
    static QString login();
    static QString loginOtp();
    static QString verifyLoginOtp();
    static QString verifyEmail();
    static QString otpVerify();
    static QString signUp();
    static QString forgotPassword();
    static QString resetOldPassword();
    static QString userSelfDetail();
    static QString userDeleteAccount();
    static QString getWorkflowSidebar();

    // Business accounts
    static QString accountDetails();
    static QString getAccountById(qint64 businessId);
    static QString getBusiness();
    static QString getBusinessName();
    static QString exportBusiness(int page, int pageSize);

    // Leads
    static QString getRecords();
    static QString createLead();
    static QString getLeadById(qint64 leadId);
    static QString getIndustriesRecords();
    static QString getLeadLogs(qint64 leadId);
    static QString addCustomLeadLog();
    static QString bulkAssignLeadsPartners();
    static QString unassignPartnersFromLead();
    static QString unassignPartnersFromContact();
    static QString updateStage(qint64 leadId);
    static QString leadsBulkUpload();
    // "/records/download/?from_source=leads", then "&page=" and the page when
    // `pageWise`, "&search=" and the trimmed, encoded search when not blank,
    // and "&" with the trimmed `extraQuery` (the list's own filter pairs) when
    // not blank.
    static QString downloadLeads(const QString &extraQuery, int page, bool pageWise, const QString &search);
    static QString getLeadCallRemark();
    static QString getLeadStage();
    static QString addToContacts();

    // Contacts and master contacts
    static QString getContactData();
    static QString createContact();
    static QString updateContact(qint64 contactId);
    static QString getContactLogs(qint64 contactId);
    static QString addCustomLog();
    static QString getContactsCallStatus();
    static QString getContactsCallRemark();
    static QString updateCallStatus();
    static QString updateRemarks();
    static QString getContactSources();
    static QString getDepartment();
    static QString bulkAssignPartners();
    static QString assignCompanyToContacts();
    static QString bulkDeleteContacts();
    static QString moveToLeads();
    static QString bulkUpload();
    static QString contactUs();
    // "/contacts/download/?file_format=excel", "&download_type=page" when
    // `pageWise`, "&section=" and the section, "&total_count=" and the count,
    // then `searchPart` and `filterQuery` as the caller built them (each empty
    // or beginning with "&").
    static QString downloadContacts(const QString &filterQuery, bool pageWise, const QString &searchPart,
                                    const QString &section, int totalCount);
    static QString getTagsAutocomplete();
    static QString getMasterContacts();
    static QString getMasterContactById(qint64 contactId);

    // Companies and master companies
    static QString getCompanyData();
    static QString createCompany();
    static QString updateCompany(qint64 companyId);
    static QString getCompanyIndustries();
    static QString getCompanyLogs(qint64 companyId);
    static QString addCustomCompanyLog();
    static QString companiesBulkUpload();
    static QString getMasterCompanies();
    static QString getMasterCompanyById(qint64 companyId);

    // Deals
    static QString getDeals();
    static QString updateDeal(qint64 dealId);
    static QString getDealPipeline();
    static QString getDealStage();
    static QString getDealType();
    static QString getDealPriority();
    static QString getDealReferralSource();
    static QString getDealLogs(qint64 dealId);
    static QString addCustomDealLog();
    static QString bulkAssignDealsPartners();

    // Saved lists
    static QString getContactLists();
    static QString createList();
    static QString getContactListById(qint64 listId);
    // One saved-list resource serves every record kind: the same address.
    static QString getLeadListById(qint64 listId) { return getContactListById(listId); }
    static QString getDealListById(qint64 listId) { return getContactListById(listId); }
    static QString getCompanyListById(qint64 listId) { return getContactListById(listId); }
    static QString getPartnerListById(qint64 listId) { return getContactListById(listId); }
    static QString getBusinessListById(qint64 listId) { return getContactListById(listId); }
    static QString addPartnersToList(qint64 listId);

    // Partners, teams, roles and permissions
    static QString createTeam();
    static QString getTeamById(qint64 userId);
    static QString getPartners();
    static QString getTeams();
    static QString getDealOwnersRecords();
    static QString getAssigneeName();
    static QString getContactAssignees();
    static QString movePartnersToTeams();
    static QString moveTeamsToPartners();
    static QString bulkAssignTeamsBusiness();
    static QString getRoles();
    static QString createRole();
    static QString getRoleById(qint64 roleId);
    static QString getAllPermissions();

    // Tasks
    static QString getTasks();
    static QString updateTask(qint64 taskId);
    static QString getTaskType();
    static QString getTaskStatus();
    static QString getTaskPriority();

    // Meetings and scheduling
    static QString createMeeting();
    static QString deleteBulkMeetings();
    static QString getEvent();
    static QString updateMeetingTypes(qint64 eventTypeId);
    static QString deleteEventMeeting();
    static QString selectAvailableMeeting();
    static QString updateAvailableMeeting(qint64 workingHoursId);
    static QString getMeetingsSlot();

    // Message templates and campaigns
    static QString getTemplates();
    static QString createTemplate();
    static QString getTemplateById(qint64 templateId);
    static QString whatsappTemplates();
    static QString getCampaigns();
    static QString createCampaign();
    static QString getCampaignById(qint64 campaignId);
    static QString getCampaignRecipients(qint64 campaignId);
    static QString getCampaignRecipientsSummary(qint64 campaignId);

    // Invitations
    static QString getInvites();
    static QString sendInvites();
    static QString bulkDeleteInvites();
    static QString exportInvitations();

    // Notifications
    static QString getNotifications(qint64 userId);
    static QString markNotificationRead(qint64 notificationId);
    static QString clearAllNotifications();
    static QString getNewConnectionNotifications();

    // Integrations and the unsubscribe list
    static QString gmailStatus();
    static QString gmailLogin();
    static QString gmailDisconnect();
    static QString whatsappStatus();
    static QString whatsappDisconnect();
    static QString whatsappMessages(qint64 contactId);
    static QString whatsappSend();
    static QString metaAdsStatus();
    static QString metaAdsAccount();
    static QString getMetaAdsAnalytics();
    static QString metaAdsDisconnect();
    static QString unsubscribeList();

    // Spreadsheet imports
    static QString googleSheetConfigs();
    static QString deleteGoogleSheetConfig(qint64 configId);
    static QString syncGoogleSheetConfig(qint64 configId);
    static QString getSheetTabs(const QString &sheetId);
    static QString getSheetData(const QString &sheetId, const QString &tabName);

    // Dashboard and academy
    // "/dashboard-analytics/", with "?" and "startDate=…&endDate=…" for the
    // dates given (no "?" when neither is).
    static QString dashboardAnalytics(const std::optional<QString> &startDate = std::nullopt,
                                      const std::optional<QString> &endDate = std::nullopt);
    // "/dashboard-analytics/entity-analytics/?" and, joined by "&": startDate and
    // endDate when given, page, page_size, search when the trimmed search is
    // not blank, and sort_by always.
    static QString dashboardEntityAnalytics(const std::optional<QString> &startDate,
                                            const std::optional<QString> &endDate, int page, int pageSize,
                                            const QString &search, const QString &sortBy);
    static QString getAcademyVideos();

    // Invoices and reference data
    static QString invoiceList();
    static QString invoiceStats();
    static QString invoiceDelete(const QString &invoiceId);
    static QString invoiceDownloadPdf(const QString &invoiceId);
    static QString generateInvoiceId();
    static QString getProducts();
    static QString getCurrencies();
    static QString fetchCountryUrl();

    // LinkedIn agents on the backend
    static QString getLinkedinAgents();
    static QString getLinkedinAgentDetail(qint64 agentId);
    static QString getLinkedinStat();
    static QString getLinkedinLeads();
    static QString getLeadPlanLeads(qint64 agentId, int page);
    static QString getLinkedinLeadsByJob(qint64 agentId, qint64 jobId);
    static QString getLinkedinSearchJobs();
    static QString getLinkedinJobProgress(qint64 jobId);

    // Ideal customer profiles
    static QString userIcps();
    static QString userIcpById(qint64 profileId);
    static QString userIcpsGenerate();
    static QString userIcpsQuestionnaire();
    static QString userIcpsQuestionnaireGenerate();

    // Lead finder
    static QString findLeadsFind();
    static QString findLeadsRuns(int page);
    static QString findLeadsRunStatus(qint64 runId);
    static QString findLeadsRunLeads(qint64 runId);
    static QString findLeadsRunEnrich(qint64 runId);
    static QString findLeadsRunOutreach(qint64 runId);
    static QString findLeadsRunDownload(qint64 runId);
    static QString findLeadsAnalytics(int range);
    static QString findLeadsSchedules();
    static QString findLeadsSchedule(qint64 scheduleId);
    static QString findLeadsSettings();

    // Workflows
    static QString getWorkflowList();
    static QString getWorkflowDetail(const QString &workflowId);
    static QString pauseWorkflow(const QString &workflowId);
    static QString activateWorkflow(const QString &workflowId);
    static QString duplicateWorkflow(const QString &workflowId);
    static QString getWorkflowRuns(const QString &workflowId);
    static QString getWorkflowAnalytics(const QString &workflowId);
    static QString getWorkflowEmailLogs(const QString &workflowId, int page, int pageSize);
    static QString getWorkflowChatList();
    static QString getWorkflowChatDetail(const QString &chatId);
    static QString sendWorkflowChatMessage(const QString &chatId);

    // Pelmora outreach
    static QString pelmoraV2Config();
    static QString pelmoraV2UpdateConfig(qint64 configId);
    static QString pelmoraV2Senders();
    static QString pelmoraV2UpdateSender(qint64 senderId);
    static QString pelmoraV2AvailableGmail();
    static QString pelmoraV2Warmup();
    static QString pelmoraV2Templates();
    static QString pelmoraV2GenerateTemplate();
    static QString pelmoraV2AiPreview();
    static QString pelmoraV2Emails();
    static QString pelmoraV2Draft();
    static QString pelmoraV2ImportContacts();
    static QString pelmoraV2Peoples();
    static QString pelmoraV2Companies();
    // "/outreach/logs/?page=1&page_size=…", then "&level=" and the level unless
    // it is empty or "all".
    static QString pelmoraV2Logs(const QString &level, int pageSize);
    static QString pelmoraV2RunLogs(const QString &runId, const QString &event);
    static QString pelmoraV2ActivitySummary();
    static QString pelmoraV2ActivityRuns();
    static QString pelmoraV2ActivityTimeline();

    // E-mail outreach agent
    static QString getOutreachSettings();
    static QString patchOutreachSettings(qint64 settingsId);
    static QString postOutreachRunNow(qint64 settingsId);
    static QString getOutreachIntegrationsStatus();
    static QString getEmailSchedulerStatus();
    static QString getEmailSchedulerConfig();
    static QString getEmailCombinedLeads();
    static QString getEmailCombinedContacts();
    static QString getEmailFunnelStats();
    static QString getEmailAiTemplates();
    static QString updateEmailAiTemplate(qint64 templateId);

    // ---- AI service (AI_BASE_URL) ----
    // LinkedIn leads and agents
    static QString getLinkedinLeadChatHistory(qint64 leadId);
    static QString sendLinkedinLeadChatMessage(qint64 leadId);
    static QString getLeadWorkerStatus(qint64 leadId);
    static QString skipLeadNextAction(qint64 leadId);
    static QString regenerateLeadPlan(qint64 leadId);
    static QString triggerLeadPipeline();
    static QString importLinkedinCSV();
    static QString triggerLinkedinJob();
    static QString getSdrAgentsGenerateText();
    static QString syncSdrAgentProfile(qint64 agentId);
    static QString getSdrStagePrompts();
    static QString getSdrStagePromptsPreview();

    // LinkedIn connection
    static QString getLinkedinStatus();
    static QString getLinkedinDisconnect();
    static QString getLinkedinMobileRegister();
    static QString getLinkedinMobileConnect();

    // Knowledge base, enrichment and onboarding chat
    static QString getRagUpload();
    static QString getRagCrawlUrl(qint64 agentId);
    static QString enrichContactSync();
    static QString getOnboardingKickoff();
    static QString getOnboardingChat();
    static QString getOnboardingFinalize();
};
