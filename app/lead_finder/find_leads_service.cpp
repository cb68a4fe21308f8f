/*
 * Turns each lead finder operation into one request: the path comes from ApiPath, a body, where
 * there is one, is passed in or built here, and the class's own ApiService sends it. The methods
 * are plain functions that hand back the ApiService's task instead of awaiting it, so the caller
 * has to await the task and read status and content from the ApiResponse. Nothing is remembered
 * between calls; a run or schedule is named by the id given each time.
 */
#include "app/lead_finder/find_leads_service.h"

#include "app/core/api_path.h"

using namespace Qt::StringLiterals;
using platform::OrderedJsonObject;

QCoro::Task<ApiResponse> FindLeadsService::findLeads(OrderedJsonObject body) const
{
    return m_api.postRequest(JsonBody(body), ApiPath::findLeadsFind(), true);
}

QCoro::Task<ApiResponse> FindLeadsService::getRunStatus(qint64 runId) const
{
    return m_api.getRequest(ApiPath::findLeadsRunStatus(runId), true);
}

QCoro::Task<ApiResponse> FindLeadsService::getRuns(int page) const
{
    return m_api.getRequest(ApiPath::findLeadsRuns(page), true);
}

QCoro::Task<ApiResponse> FindLeadsService::getRunLeads(qint64 runId) const
{
    return m_api.getRequest(ApiPath::findLeadsRunLeads(runId), true);
}

QCoro::Task<ApiResponse> FindLeadsService::enrichRun(qint64 runId) const
{
    // The options are fixed here, so the caller chooses only the run. Inserting nullptr sends
    // "limit" as an explicit JSON null, which is not the same as leaving the key out.
    OrderedJsonObject body;
    body.insert(u"password", u""_s);
    body.insert(u"require_password", true);
    body.insert(u"enrich_type", u"email"_s);
    body.insert(u"limit", nullptr);
    return m_api.postRequest(JsonBody(body), ApiPath::findLeadsRunEnrich(runId), true);
}

QCoro::Task<ApiResponse> FindLeadsService::downloadRunPdf(qint64 runId) const
{
    return m_api.getRequest(ApiPath::findLeadsRunDownload(runId), true);
}

QCoro::Task<ApiResponse> FindLeadsService::startOutreach(QString outreachType, QString password, qint64 runId) const
{
    // The run is named by the path alone; the body holds just the type, the password and the fixed
    // "from_email" flag.
    OrderedJsonObject body;
    body.insert(u"outreach_type", outreachType);
    body.insert(u"password", password);
    body.insert(u"from_email", false);
    return m_api.postRequest(JsonBody(body), ApiPath::findLeadsRunOutreach(runId), true);
}

QCoro::Task<ApiResponse> FindLeadsService::getSchedules() const
{
    return m_api.getRequest(ApiPath::findLeadsSchedules(), true);
}

QCoro::Task<ApiResponse> FindLeadsService::createSchedule(OrderedJsonObject body) const
{
    return m_api.postRequest(JsonBody(body), ApiPath::findLeadsSchedules(), true);
}

QCoro::Task<ApiResponse> FindLeadsService::updateSchedule(qint64 scheduleId, edit_body::EditBody body) const
{
    return m_api.patchRecord(body, ApiPath::findLeadsSchedule(scheduleId));
}

// Shares its path with updateSchedule but sends a single "active" key through patchAction, so
// switching a schedule on or off needs no EditBody, while updateSchedule passes one to
// patchRecord.
QCoro::Task<ApiResponse> FindLeadsService::updateScheduleActive(qint64 scheduleId, bool active) const
{
    OrderedJsonObject body;
    body.insert(u"active", active);
    return m_api.patchAction(body, ApiPath::findLeadsSchedule(scheduleId));
}

QCoro::Task<ApiResponse> FindLeadsService::deleteSchedule(qint64 scheduleId) const
{
    return m_api.deleteRequest(ApiPath::findLeadsSchedule(scheduleId));
}

QCoro::Task<ApiResponse> FindLeadsService::getSettings() const
{
    return m_api.getRequest(ApiPath::findLeadsSettings(), true);
}

QCoro::Task<ApiResponse> FindLeadsService::updateSettings(edit_body::EditBody body) const
{
    return m_api.patchRecord(body, ApiPath::findLeadsSettings());
}

QCoro::Task<ApiResponse> FindLeadsService::getAnalytics(int rangeDays) const
{
    return m_api.getRequest(ApiPath::findLeadsAnalytics(rangeDays), true);
}

QCoro::Task<ApiResponse> FindLeadsService::getUserIcps() const
{
    return m_api.getRequest(ApiPath::userIcps(), true);
}

QCoro::Task<ApiResponse> FindLeadsService::addToContacts(platform::OrderedJsonArray people) const
{
    OrderedJsonObject body;
    body.insert(u"people", people);
    return m_api.postRequest(JsonBody(body), ApiPath::addToContacts(), true);
}

QCoro::Task<ApiResponse> FindLeadsService::getAllRecords() const
{
    // The query text is appended without a separator, so the path from getRecords() must already
    // end where a parameter can follow.
    return m_api.getRequest(ApiPath::getRecords() + u"all=true"_s, true);
}
