/*
 * Composes request addresses as plain strings; nothing is sent here, and no HTTP method is chosen.
 * Every named builder prepares a path with its query and hands it to backend() or aiService(),
 * which ask EnvSettings for their base and let join() put the two together. Fixed addresses are
 * literals, ids fill numbered markers, and optional query pairs are appended or gathered in a
 * list. Outside text passes through segment(), queryValue() or searchValue() before it enters a
 * path or query, while ready-made query fragments go in as given. No state is kept between calls,
 * so the builders can be called in any order.
 */
#include "app/core/api_path.h"

#include "app/core/env_settings.h"
#include "platform/url/query.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Plain concatenation with no look at the slash between the parts: a base ending in "/" followed
// by "/records/" gives "//records/". The result owns its text, so the view has to stay valid only
// during the call.
QString join(const std::optional<QString> &base, QStringView pathAndQuery)
{
    // An absent setting becomes an empty string rather than an error, so the result is then just
    // "/records/" or the like.
    QString address = base.value_or(QString());
    address += pathAndQuery;
    return address;
}

// Outside text standing in the path as one segment.
QString segment(const QString &text) { return platform::url::pathSegment(text); }

// Outside text standing in the query as one value.
QString queryValue(const QString &text) { return platform::url::percentEncode(text); }

// A search text, trimmed and encoded as a URI component (which also keeps
// ! * ' ( ) as they are).
QString searchValue(const QString &trimmed) { return platform::url::componentEncode(trimmed); }

} // namespace

// Callers below often pass a view of a temporary QString made by arg(). That works because the
// temporary lives until the full call expression ends, and join() has copied the characters by
// then.
QString ApiPath::backend(QStringView pathAndQuery) { return join(EnvSettings::baseUrl(), pathAndQuery); }

// Differs from backend() only in the setting it asks for. The two services have separate bases, so
// moving a builder from one function to the other sends its path to a different host even though
// the path stays the same.
QString ApiPath::aiService(QStringView pathAndQuery) { return join(EnvSettings::aiBaseUrl(), pathAndQuery); }

// Sign-in and the signed-in user
QString ApiPath::login() { return backend(u"/token/obtain/"); }
// This path and the next have no final slash, while their neighbours do. The slash is part of the
// address and nothing adds or removes one later, so keep each path exactly as the service expects
// it.
QString ApiPath::loginOtp() { return backend(u"/login_otp"); }
QString ApiPath::verifyLoginOtp() { return backend(u"/verify_login_otp"); }
QString ApiPath::verifyEmail() { return backend(u"/verify_email/"); }
QString ApiPath::otpVerify() { return backend(u"/otp_verify/"); }
QString ApiPath::signUp() { return backend(u"/business/sign_up/"); }
QString ApiPath::forgotPassword() { return backend(u"/forgot_password/"); }
QString ApiPath::resetOldPassword() { return backend(u"/reset_old_password/"); }
QString ApiPath::userSelfDetail() { return backend(u"/user/self_detail/"); }
QString ApiPath::userDeleteAccount() { return backend(u"/user/delete_account/"); }
// The query is already complete here; a caller adding another pair has to begin it with "&", not
// "?".
QString ApiPath::getWorkflowSidebar() { return backend(u"/user_preference/?page=workflow_sidebar"); }

// Business accounts
QString ApiPath::accountDetails() { return backend(u"/business/"); }
// arg() writes the integer in plain decimal without group separators, so 12345 gives
// "/business/12345/". The id is not checked: 0 or a negative number goes into the path as it is.
QString ApiPath::getAccountById(qint64 businessId) { return backend(u"/business/%1/"_s.arg(businessId)); }
QString ApiPath::getBusiness() { return backend(u"/business/?"); }
// Page and page size are fixed, so this address asks for the first 20 rows only; use getBusiness()
// to compose a query with other pages.
QString ApiPath::getBusinessName() { return backend(u"/business/?ordering=-createdAt&page=1&page_size=20"); }

// Page 2 with 50 rows gives "?page=2&page_size=50".
QString ApiPath::exportBusiness(int page, int pageSize)
{
    // Both numbers are turned into strings first because arg(page, pageSize) with two integers
    // would mean one value and its field width: "%1" would get a padded page and "%2" would stay
    // unfilled.
    return backend(u"/business/export/?page=%1&page_size=%2"_s.arg(QString::number(page), QString::number(pageSize)));
}

// Leads
QString ApiPath::getRecords() { return backend(u"/records/?"); }
QString ApiPath::createLead() { return backend(u"/records/"); }
QString ApiPath::getLeadById(qint64 leadId) { return backend(u"/records/%1/"_s.arg(leadId)); }
QString ApiPath::getIndustriesRecords() { return backend(u"/records/?ordering=-createdAt&distinct_field=industry"); }
// The lead id is a query value here, whereas getLeadById() puts it in the path.
QString ApiPath::getLeadLogs(qint64 leadId) { return backend(u"/records/get_lead_logs/?lead_id=%1"_s.arg(leadId)); }
QString ApiPath::addCustomLeadLog() { return backend(u"/records/custom_log/"); }
QString ApiPath::bulkAssignLeadsPartners() { return backend(u"/records/bulk_assign_partners/"); }
QString ApiPath::unassignPartnersFromLead() { return backend(u"/records/unassign_partners_from_lead/"); }
QString ApiPath::unassignPartnersFromContact() { return backend(u"/records/unassign_partners_from_contact/"); }
QString ApiPath::updateStage(qint64 leadId) { return backend(u"/records/%1/update_business_stage/"_s.arg(leadId)); }
QString ApiPath::leadsBulkUpload() { return backend(u"/records/bulk_upload/"); }

// For page 3, `pageWise` set, search "acme " and extra query "stage=2", the query is
// "from_source=leads&page=3&search=acme&stage=2".
QString ApiPath::downloadLeads(const QString &extraQuery, int page, bool pageWise, const QString &search)
{
    // The fixed first pair brings the "?", so each later part can start with "&" whichever of the
    // others are left out.
    QString address = u"/records/download/?from_source=leads"_s;
    // Without `pageWise` the `page` argument is ignored and no page goes into the address.
    if (pageWise)
        address += u"&page="_s + QString::number(page);
    // Trimming comes before the test, so a search of blanks alone adds no "search=" pair at all.
    if (const QString term = search.trimmed(); !term.isEmpty())
        address += u"&search="_s + searchValue(term);
    // The "&" is added here, so `extraQuery` is expected to start directly with a key; one that
    // begins with "&" would give "&&". It is not encoded again, since that would turn its own "="
    // and "&" into data.
    if (const QString extra = extraQuery.trimmed(); !extra.isEmpty())
        address += u'&' + extra;
    return backend(address);
}

QString ApiPath::getLeadCallRemark() { return backend(u"/leads/call_remark/"); }
QString ApiPath::getLeadStage() { return backend(u"/leads/lead_stage/"); }
// Hyphens here and underscores in "call_remark" are both part of the addresses; the spelling is
// not uniform across the endpoints and cannot be derived from the method names.
QString ApiPath::addToContacts() { return backend(u"/leads/add-to-contacts/"); }

// Contacts and master contacts
QString ApiPath::getContactData() { return backend(u"/contacts/?"); }
QString ApiPath::createContact() { return backend(u"/contacts/"); }
QString ApiPath::updateContact(qint64 contactId) { return backend(u"/contacts/%1/"_s.arg(contactId)); }

QString ApiPath::getContactLogs(qint64 contactId)
{
    return backend(u"/contacts/get_contact_logs/?contact_id=%1"_s.arg(contactId));
}

QString ApiPath::addCustomLog() { return backend(u"/contacts/custom_log/"); }
QString ApiPath::getContactsCallStatus() { return backend(u"/contacts/call_status/"); }
QString ApiPath::getContactsCallRemark() { return backend(u"/contacts/call_remark/"); }
QString ApiPath::updateCallStatus() { return backend(u"/contacts/update_call_status/"); }
QString ApiPath::updateRemarks() { return backend(u"/contacts/update_remarks/"); }
QString ApiPath::getContactSources() { return backend(u"/contacts/sources/"); }
// The path asks for the contact filter dropdowns in general, not for a resource of departments
// alone, so the method name is narrower than the address.
QString ApiPath::getDepartment() { return backend(u"/contacts/filter-dropdowns/"); }
QString ApiPath::bulkAssignPartners() { return backend(u"/contacts/bulk_assign_partners/"); }
QString ApiPath::assignCompanyToContacts() { return backend(u"/contacts/assign_company/"); }
QString ApiPath::bulkDeleteContacts() { return backend(u"/contacts/bulk_delete/"); }
QString ApiPath::moveToLeads() { return backend(u"/contacts/move_to_leads/"); }
QString ApiPath::bulkUpload() { return backend(u"/contacts/bulk_upload/"); }
QString ApiPath::contactUs() { return backend(u"/contacts/contact_us_data/"); }

// `filterQuery` is the first parameter but the last part of the address, after `searchPart`. Both
// are strings, so swapping them at a call still compiles and only changes the order of the pairs.
QString ApiPath::downloadContacts(const QString &filterQuery, bool pageWise, const QString &searchPart,
                                  const QString &section, int totalCount)
{
    QString address = u"/contacts/download/?file_format=excel"_s;
    // This pair marks a page download but carries no page number, and the function takes none.
    if (pageWise)
        address += u"&download_type=page"_s;
    // Section and count are sent in every case, even for an empty section or a count of 0.
    address += u"&section="_s + queryValue(section) + u"&total_count="_s + QString::number(totalCount);
    // No separator is put in front of the fragments. After "&total_count=40" a fragment "search=x"
    // without its leading "&" would run into the number as "40search=x".
    address += searchPart + filterQuery;
    return backend(address);
}

QString ApiPath::getTagsAutocomplete() { return backend(u"/tags/autocomplete/"); }
QString ApiPath::getMasterContacts() { return backend(u"/mastercontacts/"); }
QString ApiPath::getMasterContactById(qint64 contactId) { return backend(u"/mastercontacts/%1/"_s.arg(contactId)); }

// Companies and master companies
QString ApiPath::getCompanyData() { return backend(u"/companies/?"); }
QString ApiPath::createCompany() { return backend(u"/companies/"); }
QString ApiPath::updateCompany(qint64 companyId) { return backend(u"/companies/%1/"_s.arg(companyId)); }
QString ApiPath::getCompanyIndustries() { return backend(u"/companies/?distinct_field=industry"); }

QString ApiPath::getCompanyLogs(qint64 companyId)
{
    return backend(u"/companies/get_company_logs/?company_id=%1"_s.arg(companyId));
}

QString ApiPath::addCustomCompanyLog() { return backend(u"/companies/custom_log/"); }
QString ApiPath::companiesBulkUpload() { return backend(u"/companies/bulk_upload/"); }
QString ApiPath::getMasterCompanies() { return backend(u"/mastercompanies/"); }
QString ApiPath::getMasterCompanyById(qint64 companyId) { return backend(u"/mastercompanies/%1/"_s.arg(companyId)); }

// Deals
QString ApiPath::getDeals() { return backend(u"/deals/"); }
QString ApiPath::updateDeal(qint64 dealId) { return backend(u"/deals/%1/"_s.arg(dealId)); }
QString ApiPath::getDealPipeline() { return backend(u"/deals/pipeline/"); }
QString ApiPath::getDealStage() { return backend(u"/deals/deal_stage/"); }
QString ApiPath::getDealType() { return backend(u"/deals/type/"); }
QString ApiPath::getDealPriority() { return backend(u"/deals/priority/"); }
QString ApiPath::getDealReferralSource() { return backend(u"/deals/referral_source/"); }
QString ApiPath::getDealLogs(qint64 dealId) { return backend(u"/deals/get_deal_logs/?deal_id=%1"_s.arg(dealId)); }
QString ApiPath::addCustomDealLog() { return backend(u"/deals/custom_log/"); }
// The path ends in "bulk_assign", unlike "bulk_assign_partners" for leads and contacts, so it
// cannot be copied from those builders.
QString ApiPath::bulkAssignDealsPartners() { return backend(u"/deals/bulk_assign/"); }

// Saved lists
QString ApiPath::getContactLists() { return backend(u"/lists/?"); }
QString ApiPath::createList() { return backend(u"/lists/"); }
// The five list getters defined inline in the header (lead, deal, company, partner, business)
// forward here, so a change to this path changes all of them.
QString ApiPath::getContactListById(qint64 listId) { return backend(u"/lists/%1/"_s.arg(listId)); }
// The path says "add_records": it names records in general, although the method name speaks of
// partners.
QString ApiPath::addPartnersToList(qint64 listId) { return backend(u"/lists/%1/add_records/"_s.arg(listId)); }

// Partners, teams, roles and permissions
QString ApiPath::createTeam() { return backend(u"/partners/"); }
// Team members and partners share the "/partners/" resource, so an id from either list goes into
// this same path.
QString ApiPath::getTeamById(qint64 userId) { return backend(u"/partners/%1/"_s.arg(userId)); }
// This filter and the one in getTeams() are opposites on the same group name: one asks for
// "Partner", the other excludes it. Change the name in both, and in getContactAssignees(), or the
// lists no longer complement each other.
QString ApiPath::getPartners() { return backend(u"/partners/?user_group=Partner"); }
QString ApiPath::getTeams() { return backend(u"/partners/?user_group_exclude=Partner&from_source=teams"); }
QString ApiPath::getDealOwnersRecords() { return backend(u"/partners/?ordering=-createdAt&all=true"); }

QString ApiPath::getAssigneeName()
{
    // The comma separates two group names within a single "user_group" value. It stands in the
    // literal unencoded, because this fixed text does not pass through queryValue().
    return backend(u"/partners/get-all-partners/?user_group=Sales,Sub-Admin&all=true");
}

QString ApiPath::getContactAssignees()
{
    return backend(u"/partners/get-all-partners/?user_group_exclude=Partner&all=true");
}

QString ApiPath::movePartnersToTeams() { return backend(u"/partners/move_to_teams/"); }
QString ApiPath::moveTeamsToPartners() { return backend(u"/partners/move_to_partners/"); }
QString ApiPath::bulkAssignTeamsBusiness() { return backend(u"/partners/bulk_assign_business/"); }
QString ApiPath::getRoles() { return backend(u"/group/?ordering=-createdAt&all=false"); }
QString ApiPath::createRole() { return backend(u"/group/"); }
QString ApiPath::getRoleById(qint64 roleId) { return backend(u"/group/%1/"_s.arg(roleId)); }
QString ApiPath::getAllPermissions() { return backend(u"/permission/?all=true"); }

// Tasks
QString ApiPath::getTasks() { return backend(u"/tasks/"); }
QString ApiPath::updateTask(qint64 taskId) { return backend(u"/tasks/%1/"_s.arg(taskId)); }
QString ApiPath::getTaskType() { return backend(u"/tasks/task_type/"); }
QString ApiPath::getTaskStatus() { return backend(u"/tasks/status/"); }
QString ApiPath::getTaskPriority() { return backend(u"/tasks/priority/"); }

// Meetings and scheduling
QString ApiPath::createMeeting() { return backend(u"/meetings/"); }
QString ApiPath::deleteBulkMeetings() { return backend(u"/meetings/bulk_delete/"); }
QString ApiPath::getEvent() { return backend(u"/event-types/"); }
QString ApiPath::updateMeetingTypes(qint64 eventTypeId) { return backend(u"/event-types/%1/"_s.arg(eventTypeId)); }
// With "/5/" appended by the caller this becomes "/event-types/5/", the same address that
// updateMeetingTypes(5) builds. Adding a final slash here would double it in those calls.
QString ApiPath::deleteEventMeeting() { return backend(u"/event-types"); }
QString ApiPath::selectAvailableMeeting() { return backend(u"/working-hours/"); }

QString ApiPath::updateAvailableMeeting(qint64 workingHoursId)
{
    return backend(u"/working-hours/%1/"_s.arg(workingHoursId));
}

QString ApiPath::getMeetingsSlot() { return backend(u"/google/calendar/slots/?"); }

// Message templates and campaigns
QString ApiPath::getTemplates() { return backend(u"/templates/?"); }
QString ApiPath::createTemplate() { return backend(u"/templates/"); }
QString ApiPath::getTemplateById(qint64 templateId) { return backend(u"/templates/%1/"_s.arg(templateId)); }
// Shares the "/templates/" resource with getTemplates() and pelmoraV2Templates(); only the
// "template_type" value tells them apart.
QString ApiPath::whatsappTemplates() { return backend(u"/templates/?template_type=WHATSAPP"); }
QString ApiPath::getCampaigns() { return backend(u"/campaigns/?"); }
QString ApiPath::createCampaign() { return backend(u"/campaigns/"); }
QString ApiPath::getCampaignById(qint64 campaignId) { return backend(u"/campaigns/%1/"_s.arg(campaignId)); }

QString ApiPath::getCampaignRecipients(qint64 campaignId)
{
    // The "?" follows the filled-in path, so campaign 9 gives "/campaigns/9/recipients/?" and the
    // caller's first pair needs no "&" before it.
    return backend(u"/campaigns/%1/recipients/?"_s.arg(campaignId));
}

QString ApiPath::getCampaignRecipientsSummary(qint64 campaignId)
{
    return backend(u"/campaigns/%1/recipients_summary/"_s.arg(campaignId));
}

// Invitations
QString ApiPath::getInvites() { return backend(u"/invitation/?ordering=-invited_date&"); }
QString ApiPath::sendInvites() { return backend(u"/invitation/"); }
QString ApiPath::bulkDeleteInvites() { return backend(u"/invitation/bulk_delete/"); }
QString ApiPath::exportInvitations() { return backend(u"/invitation/export/"); }

// Notifications
QString ApiPath::getNotifications(qint64 userId)
{
    // The marker "%1" appears twice and one arg() call replaces both, so user 7 gives
    // "user=7&created_by=7". A second arg() would find no marker left.
    return backend(u"/notification/?is_read=false&user=%1&created_by=%1"_s.arg(userId));
}

QString ApiPath::markNotificationRead(qint64 notificationId)
{
    return backend(u"/notification/%1/"_s.arg(notificationId));
}

QString ApiPath::clearAllNotifications() { return backend(u"/notification/mark-all-clear/"); }
// These notifications come from the "/ai-sdr/" resource, not from "/notification/" as in the three
// builders above.
QString ApiPath::getNewConnectionNotifications() { return backend(u"/ai-sdr/notifications/?type=new_relation"); }

// Integrations and the unsubscribe list
QString ApiPath::gmailStatus() { return backend(u"/gmail/status/"); }
// Sign-in goes through "/google/", while status and disconnect are under "/gmail/".
QString ApiPath::gmailLogin() { return backend(u"/google/login/"); }
QString ApiPath::gmailDisconnect() { return backend(u"/gmail/disconnect/"); }
QString ApiPath::whatsappStatus() { return backend(u"/whatsapp/status/"); }
QString ApiPath::whatsappDisconnect() { return backend(u"/whatsapp/disconnect/"); }
QString ApiPath::whatsappMessages(qint64 contactId) { return backend(u"/whatsapp/messages/%1/"_s.arg(contactId)); }
QString ApiPath::whatsappSend() { return backend(u"/whatsapp/send/"); }
QString ApiPath::metaAdsStatus() { return backend(u"/meta-ads/status/"); }
QString ApiPath::metaAdsAccount() { return backend(u"/meta-ads/account/"); }
QString ApiPath::getMetaAdsAnalytics() { return backend(u"/meta-ads/analytics/"); }
QString ApiPath::metaAdsDisconnect() { return backend(u"/meta-ads/disconnect/"); }
QString ApiPath::unsubscribeList() { return backend(u"/unsubscribe-list/"); }

// Spreadsheet imports
QString ApiPath::googleSheetConfigs() { return backend(u"/google-sheet-configs/"); }

QString ApiPath::deleteGoogleSheetConfig(qint64 configId)
{
    return backend(u"/google-sheet-configs/%1/"_s.arg(configId));
}

QString ApiPath::syncGoogleSheetConfig(qint64 configId)
{
    return backend(u"/google-sheet-configs/%1/sync/"_s.arg(configId));
}

// The sheet id is outside text, hence segment(). Unlike getSheetData(), this path has no final
// slash.
QString ApiPath::getSheetTabs(const QString &sheetId) { return backend(u"/google/sheets/%1"_s.arg(segment(sheetId))); }

QString ApiPath::getSheetData(const QString &sheetId, const QString &tabName)
{
    // Both texts are filled in by one arg() call, which does not search the inserted text for
    // markers. Encoded text contains percent signs: a sheet id "a/b" becomes "a%2Fb", and a
    // second, chained arg() would take its "%2" for the tab name's marker and corrupt the address.
    return backend(u"/google/sheet-data/%1/%2/"_s.arg(segment(sheetId), segment(tabName)));
}

// Dashboard and academy
QString ApiPath::dashboardAnalytics(const std::optional<QString> &startDate, const std::optional<QString> &endDate)
{
    // Collecting the pairs first and joining them later keeps "&" strictly between pairs,
    // whichever dates are present.
    QStringList pairs;
    // The test is whether a date was given, not whether it has text: an optional holding an empty
    // string still adds "startDate=".
    if (startDate)
        pairs << u"startDate="_s + queryValue(*startDate);
    if (endDate)
        pairs << u"endDate="_s + queryValue(*endDate);
    QString address = u"/dashboard-analytics/"_s;
    // With only an end date of "2024-05-31" the address ends in
    // "/dashboard-analytics/?endDate=2024-05-31"; with no date it stops at the slash.
    if (!pairs.isEmpty())
        address += u'?' + pairs.join(u'&');
    return backend(address);
}

QString ApiPath::dashboardEntityAnalytics(const std::optional<QString> &startDate,
                                          const std::optional<QString> &endDate, int page, int pageSize,
                                          const QString &search, const QString &sortBy)
{
    QStringList pairs;
    if (startDate)
        pairs << u"startDate="_s + queryValue(*startDate);
    if (endDate)
        pairs << u"endDate="_s + queryValue(*endDate);
    // These two pairs are added in every case, so the list is never empty and the "?" below needs
    // no condition, unlike in dashboardAnalytics().
    pairs << u"page="_s + QString::number(page) << u"page_size="_s + QString::number(pageSize);
    if (const QString term = search.trimmed(); !term.isEmpty())
        pairs << u"search="_s + searchValue(term);
    // The sort key is sent even when empty, whereas a blank search is left out.
    pairs << u"sort_by="_s + queryValue(sortBy);
    return backend(u"/dashboard-analytics/entity-analytics/?"_s + pairs.join(u'&'));
}

QString ApiPath::getAcademyVideos() { return backend(u"/academy_videos/"); }

// Invoices and reference data
QString ApiPath::invoiceList() { return backend(u"/invoices/"); }
QString ApiPath::invoiceStats() { return backend(u"/invoices/stats/"); }
QString ApiPath::invoiceDelete(const QString &invoiceId) { return backend(u"/invoices/%1/"_s.arg(segment(invoiceId))); }

QString ApiPath::invoiceDownloadPdf(const QString &invoiceId)
{
    return backend(u"/invoices/%1/download-pdf/"_s.arg(segment(invoiceId)));
}

QString ApiPath::generateInvoiceId() { return backend(u"/invoices/generate-invoice-id/"); }
QString ApiPath::getProducts() { return backend(u"/products/"); }
QString ApiPath::getCurrencies() { return backend(u"/currency/?all=true"); }
// Returns the address like its neighbours; despite its name it fetches nothing.
QString ApiPath::fetchCountryUrl() { return backend(u"/country/?all=true"); }

// LinkedIn agents on the backend
QString ApiPath::getLinkedinAgents() { return backend(u"/ai-sdr/agents/"); }
QString ApiPath::getLinkedinAgentDetail(qint64 agentId) { return backend(u"/ai-sdr/agents/%1/"_s.arg(agentId)); }
QString ApiPath::getLinkedinStat() { return backend(u"/ai-sdr/dashboard/stats/"); }
QString ApiPath::getLinkedinLeads() { return backend(u"/ai-sdr/leads/"); }

QString ApiPath::getLeadPlanLeads(qint64 agentId, int page)
{
    // The three status values are one comma-separated filter fixed in the literal, as is the page
    // size of 20; only agent and page vary. Agent 4, page 2 gives "agent=4", the statuses, then
    // "page=2".
    return backend(u"/ai-sdr/leads/?agent=%1&sdr_status=connected,chitchat_active,replied&page=%2&page_size=20"_s.arg(
        QString::number(agentId), QString::number(page)));
}

QString ApiPath::getLinkedinLeadsByJob(qint64 agentId, qint64 jobId)
{
    // No page is sent, only a size of 200, so a caller that needs further rows has to add "&page="
    // itself. The ids become strings first because a second integer given to arg() would be taken
    // as a field width.
    return backend(u"/ai-sdr/leads/?agent=%1&page_size=200&ordering=-updated_at&source_job=%2"_s.arg(
        QString::number(agentId), QString::number(jobId)));
}

QString ApiPath::getLinkedinSearchJobs() { return backend(u"/ai-sdr/jobs/"); }
QString ApiPath::getLinkedinJobProgress(qint64 jobId) { return backend(u"/ai-sdr/jobs/%1/progress/"_s.arg(jobId)); }

// Ideal customer profiles
QString ApiPath::userIcps() { return backend(u"/leads/user-icps/"); }
QString ApiPath::userIcpById(qint64 profileId) { return backend(u"/leads/user-icps/%1/"_s.arg(profileId)); }
QString ApiPath::userIcpsGenerate() { return backend(u"/leads/user-icps/generate/"); }
QString ApiPath::userIcpsQuestionnaire() { return backend(u"/leads/user-icps/questionnaire/"); }
QString ApiPath::userIcpsQuestionnaireGenerate() { return backend(u"/leads/user-icps/generate-from-questionnaire/"); }

// Lead finder
QString ApiPath::findLeadsFind() { return backend(u"/find-leads/find/"); }
QString ApiPath::findLeadsRuns(int page) { return backend(u"/find-leads/runs/?page=%1"_s.arg(page)); }
QString ApiPath::findLeadsRunStatus(qint64 runId) { return backend(u"/find-leads/runs/%1/status/"_s.arg(runId)); }
QString ApiPath::findLeadsRunLeads(qint64 runId) { return backend(u"/find-leads/runs/%1/leads/"_s.arg(runId)); }
QString ApiPath::findLeadsRunEnrich(qint64 runId) { return backend(u"/find-leads/runs/%1/enrich/"_s.arg(runId)); }
QString ApiPath::findLeadsRunOutreach(qint64 runId) { return backend(u"/find-leads/runs/%1/outreach/"_s.arg(runId)); }
QString ApiPath::findLeadsRunDownload(qint64 runId) { return backend(u"/find-leads/runs/%1/download/"_s.arg(runId)); }
// The range goes in as a bare number without a check or a unit; which values are meaningful is up
// to the service.
QString ApiPath::findLeadsAnalytics(int range) { return backend(u"/find-leads/analytics/?range=%1"_s.arg(range)); }
QString ApiPath::findLeadsSchedules() { return backend(u"/find-leads/schedules/"); }

QString ApiPath::findLeadsSchedule(qint64 scheduleId)
{
    return backend(u"/find-leads/schedules/%1/"_s.arg(scheduleId));
}

QString ApiPath::findLeadsSettings() { return backend(u"/find-leads/settings/"); }

// Workflows
QString ApiPath::getWorkflowList() { return backend(u"/workflows/"); }

QString ApiPath::getWorkflowDetail(const QString &workflowId)
{
    // Workflow ids are strings, not integers, so unlike the numeric ids above they have to pass
    // through segment() in each of the workflow builders that put one in the path.
    return backend(u"/workflows/%1/"_s.arg(segment(workflowId)));
}

QString ApiPath::pauseWorkflow(const QString &workflowId)
{
    return backend(u"/workflows/%1/pause/"_s.arg(segment(workflowId)));
}

QString ApiPath::activateWorkflow(const QString &workflowId)
{
    return backend(u"/workflows/%1/activate/"_s.arg(segment(workflowId)));
}

QString ApiPath::duplicateWorkflow(const QString &workflowId)
{
    return backend(u"/workflows/%1/duplicate/"_s.arg(segment(workflowId)));
}

QString ApiPath::getWorkflowRuns(const QString &workflowId)
{
    // Fixed to the first page of 20 runs, as getWorkflowAnalytics() is for its rows;
    // getWorkflowEmailLogs() is the workflow builder that takes a page.
    return backend(u"/workflows/%1/runs/?page=1&page_size=20"_s.arg(segment(workflowId)));
}

QString ApiPath::getWorkflowAnalytics(const QString &workflowId)
{
    return backend(u"/workflows/%1/analytics/?page=1&page_size=20"_s.arg(segment(workflowId)));
}

QString ApiPath::getWorkflowEmailLogs(const QString &workflowId, int page, int pageSize)
{
    // Marker numbers follow the argument order, not their place in the text: "wf1", page 2 and
    // size 50 give "page_size=50&page=2&workflow_id=wf1". The id stands in the query here, hence
    // queryValue() instead of segment(). Filling all three in one call keeps percent signs in the
    // encoded id from being read as markers.
    return backend(u"/workflow/email-logs/?page_size=%3&page=%2&workflow_id=%1"_s.arg(
        queryValue(workflowId), QString::number(page), QString::number(pageSize)));
}

QString ApiPath::getWorkflowChatList() { return backend(u"/workflow-chats/"); }

QString ApiPath::getWorkflowChatDetail(const QString &chatId)
{
    return backend(u"/workflow-chats/%1/"_s.arg(segment(chatId)));
}

QString ApiPath::sendWorkflowChatMessage(const QString &chatId)
{
    return backend(u"/workflow-chats/%1/send/"_s.arg(segment(chatId)));
}

// Pelmora outreach
QString ApiPath::pelmoraV2Config() { return backend(u"/outreach/config/"); }
QString ApiPath::pelmoraV2UpdateConfig(qint64 configId) { return backend(u"/outreach/config/%1/"_s.arg(configId)); }
QString ApiPath::pelmoraV2Senders() { return backend(u"/outreach/senders/"); }
QString ApiPath::pelmoraV2UpdateSender(qint64 senderId) { return backend(u"/outreach/senders/%1/"_s.arg(senderId)); }
QString ApiPath::pelmoraV2AvailableGmail() { return backend(u"/outreach/senders/available-gmail/"); }
QString ApiPath::pelmoraV2Warmup() { return backend(u"/outreach/warmup/"); }
QString ApiPath::pelmoraV2Templates() { return backend(u"/templates/?template_type=OUTREACH"); }
// The generator belongs to the "/email-ai-templates/" resource that getEmailAiTemplates() also
// uses, not to "/outreach/".
QString ApiPath::pelmoraV2GenerateTemplate() { return backend(u"/email-ai-templates/generate/"); }
QString ApiPath::pelmoraV2AiPreview() { return backend(u"/outreach/templates/ai-preview/"); }
// One request asks for up to 500 rows and names no page; pelmoraV2Peoples() does the same, while
// pelmoraV2Companies() asks for 200.
QString ApiPath::pelmoraV2Emails() { return backend(u"/outreach/emails/?page_size=500"); }
QString ApiPath::pelmoraV2Draft() { return backend(u"/outreach/emails/draft/"); }
QString ApiPath::pelmoraV2ImportContacts() { return backend(u"/outreach/emails/import-contacts/"); }
QString ApiPath::pelmoraV2Peoples() { return backend(u"/outreach/discovered-peoples/?page_size=500"); }
QString ApiPath::pelmoraV2Companies() { return backend(u"/outreach/discovered-companies/?page_size=200"); }

QString ApiPath::pelmoraV2Logs(const QString &level, int pageSize)
{
    QString address = u"/outreach/logs/?page=1&page_size="_s + QString::number(pageSize);
    // The comparison is case-sensitive: "all" adds no filter, but "All" would be sent as
    // "level=All". The "&" is right without a test because page and page size already stand in
    // front.
    if (!level.isEmpty() && level != u"all")
        address += u"&level="_s + queryValue(level);
    return backend(address);
}

QString ApiPath::pelmoraV2RunLogs(const QString &runId, const QString &event)
{
    // Both filters are sent even when empty, unlike the level in pelmoraV2Logs(). They are filled
    // in one call, so an encoded "%2F" in the run id is not mistaken for the marker of the event.
    return backend(u"/outreach/logs/?run_id=%1&event=%2&page_size=100"_s.arg(queryValue(runId), queryValue(event)));
}

QString ApiPath::pelmoraV2ActivitySummary() { return backend(u"/outreach/logs/summary/"); }
QString ApiPath::pelmoraV2ActivityRuns() { return backend(u"/outreach/logs/runs/"); }
QString ApiPath::pelmoraV2ActivityTimeline() { return backend(u"/outreach/activity/?page=1&page_size=20"); }

// E-mail outreach agent
QString ApiPath::getOutreachSettings() { return backend(u"/hiring-outreach-settings/"); }

// The name mentions PATCH, but only the address is built; the caller picks the HTTP method when
// sending.
QString ApiPath::patchOutreachSettings(qint64 settingsId)
{
    return backend(u"/hiring-outreach-settings/%1/"_s.arg(settingsId));
}

QString ApiPath::postOutreachRunNow(qint64 settingsId)
{
    return backend(u"/hiring-outreach-settings/%1/run_now/"_s.arg(settingsId));
}

// "integrations_status" takes the place in the path where patchOutreachSettings() has an id, so
// this address needs no settings id.
QString ApiPath::getOutreachIntegrationsStatus() { return backend(u"/hiring-outreach-settings/integrations_status/"); }
QString ApiPath::getEmailSchedulerStatus() { return backend(u"/hiring-outreach-results/automation/scheduler/status/"); }
QString ApiPath::getEmailSchedulerConfig() { return backend(u"/hiring-outreach-results/automation/scheduler/config/"); }
QString ApiPath::getEmailCombinedLeads() { return backend(u"/hiring-outreach-results/combined_leads/"); }
QString ApiPath::getEmailCombinedContacts() { return backend(u"/hiring-outreach-results/combined_contacts/"); }
QString ApiPath::getEmailFunnelStats() { return backend(u"/hiring-outreach-results/funnel_stats/"); }
QString ApiPath::getEmailAiTemplates() { return backend(u"/email-ai-templates/"); }

QString ApiPath::updateEmailAiTemplate(qint64 templateId)
{
    return backend(u"/email-ai-templates/%1/"_s.arg(templateId));
}

// LinkedIn leads and agents
QString ApiPath::getLinkedinLeadChatHistory(qint64 leadId)
{
    // The history is limited to 20 entries by the literal; the caller has no parameter for more.
    return aiService(u"/api/sdr/chat/leads/%1/history?limit=20"_s.arg(leadId));
}

QString ApiPath::sendLinkedinLeadChatMessage(qint64 leadId)
{
    return aiService(u"/api/sdr/chat/leads/%1/send"_s.arg(leadId));
}

QString ApiPath::getLeadWorkerStatus(qint64 leadId)
{
    return aiService(u"/api/sdr/leads/%1/worker-status"_s.arg(leadId));
}

QString ApiPath::skipLeadNextAction(qint64 leadId) { return aiService(u"/api/sdr/leads/%1/skip-next"_s.arg(leadId)); }

QString ApiPath::regenerateLeadPlan(qint64 leadId)
{
    return aiService(u"/api/sdr/leads/%1/regenerate-plan"_s.arg(leadId));
}

// Final slashes differ within the AI service: this path and the next two have one, the lead and
// agent paths around them do not. Keep each as it is.
QString ApiPath::triggerLeadPipeline() { return aiService(u"/api/sdr/leads/trigger-pipeline/"); }
QString ApiPath::importLinkedinCSV() { return aiService(u"/api/sdr/leads/import-csv/"); }
QString ApiPath::triggerLinkedinJob() { return aiService(u"/api/sdr/jobs/trigger/"); }
QString ApiPath::getSdrAgentsGenerateText() { return aiService(u"/api/sdr/agents/generate-text"); }

QString ApiPath::syncSdrAgentProfile(qint64 agentId)
{
    return aiService(u"/api/sdr/agents/%1/sync-profile"_s.arg(agentId));
}

QString ApiPath::getSdrStagePrompts() { return aiService(u"/api/sdr/stage-prompts"); }
QString ApiPath::getSdrStagePromptsPreview() { return aiService(u"/api/sdr/stage-prompts/preview"); }

// LinkedIn connection
QString ApiPath::getLinkedinStatus() { return aiService(u"/api/linkedin/status/"); }
QString ApiPath::getLinkedinDisconnect() { return aiService(u"/api/linkedin/disconnect/"); }
QString ApiPath::getLinkedinMobileRegister() { return aiService(u"/api/mobile/linkedin/register/"); }
QString ApiPath::getLinkedinMobileConnect() { return aiService(u"/api/mobile/linkedin/connect/"); }

// Knowledge base, enrichment and onboarding chat
QString ApiPath::getRagUpload() { return aiService(u"/api/rag/upload"); }
QString ApiPath::getRagCrawlUrl(qint64 agentId) { return aiService(u"/api/rag/agents/%1/crawl-url"_s.arg(agentId)); }
QString ApiPath::enrichContactSync() { return aiService(u"/api/profile/enrich-contact-sync"); }
// The three onboarding paths start at "/onboarding/" without the "/api" prefix of the other AI
// service paths, so that prefix cannot be moved into the base setting or into aiService().
QString ApiPath::getOnboardingKickoff() { return aiService(u"/onboarding/kickoff"); }
QString ApiPath::getOnboardingChat() { return aiService(u"/onboarding/chat"); }
QString ApiPath::getOnboardingFinalize() { return aiService(u"/onboarding/finalize"); }
