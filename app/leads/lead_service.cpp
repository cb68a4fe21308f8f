/*
 * Turns each lead operation into one ApiService call, building a small JSON body where the
 * operation needs one. The bodies of custom logs, stage and flag updates and the assignments are
 * logged before they are sent; those of createLead() and updateLead() are not. No method looks at
 * the answer, so a failed status reaches the caller in the same way as a success.
 */
#include "app/leads/lead_service.h"

#include "app/core/api_path.h"
#include "app/core/list_requests.h"
#include "platform/log/logger.h"

#include <QJsonArray>

using platform::OrderedJsonObject;

namespace {

void logPayload(QStringView prefix, const OrderedJsonObject &body)
{
    platform::log::debugJson(prefix, body.toJsonObject());
}

} // namespace

QCoro::Task<ApiResponse> LeadService::getLeadStages() const
{
    return m_api.getRequest(ApiPath::getLeadStage(), true);
}

QCoro::Task<ApiResponse> LeadService::getCallRemarks() const
{
    return m_api.getRequest(ApiPath::getLeadCallRemark(), true);
}

QCoro::Task<ApiResponse> LeadService::getLeadById(qint64 leadId) const
{
    return m_api.getRequest(ApiPath::getLeadById(leadId), true);
}

QCoro::Task<ApiResponse> LeadService::createLead(OrderedJsonObject body) const
{
    return m_api.postRequest(body, ApiPath::createLead(), true);
}

QCoro::Task<ApiResponse> LeadService::updateLead(qint64 leadId, edit_body::EditBody body) const
{
    // As a coroutine this method holds `body` in its own frame until the PUT is answered; the
    // other methods pass on the task of ApiService directly.
    co_return co_await m_api.putRecord(body, ApiPath::getLeadById(leadId));
}

QCoro::Task<ApiResponse> LeadService::deleteLead(qint64 leadId) const
{
    return m_api.deleteRequest(ApiPath::getLeadById(leadId));
}

QCoro::Task<ApiResponse> LeadService::getLeadLogs(qint64 leadId) const
{
    return m_api.getRequest(ApiPath::getLeadLogs(leadId), true);
}

QCoro::Task<ApiResponse> LeadService::addCustomLog(qint64 leadId, QString message) const
{
    const OrderedJsonObject body{{u"lead_id", leadId}, {u"message", message}};
    logPayload(u"AddCustomLeadLog payload => ", body);
    return m_api.postRequest(body, ApiPath::addCustomLeadLog(), true);
}

QCoro::Task<ApiResponse> LeadService::updateBusinessStage(qint64 leadId, LeadStageChange change) const
{
    const OrderedJsonObject body = LeadStages::stageUpdateBody(leadId, change);
    logPayload(u"updateBusinessStage payload => ", body);
    return m_api.postAction(body, ApiPath::updateStage(leadId));
}

QCoro::Task<ApiResponse> LeadService::setBusinessFlag(qint64 leadId, QString flag, bool value) const
{
    // Goes to the same address as updateBusinessStage(), but names the lead under `lead_id` where
    // that one uses `id`. The flag's name becomes the key: lead 5 with flag "x" switched on sends
    // lead_id 5 and x true.
    OrderedJsonObject body{{u"lead_id", leadId}};
    body.insert(flag, value);
    logPayload(u"setBusinessFlag payload => ", body);
    return m_api.postAction(body, ApiPath::updateStage(leadId));
}

QCoro::Task<ApiResponse> LeadService::bulkAssignPartners(QList<qint64> leadIds, QList<qint64> partnerIds) const
{
    const OrderedJsonObject body{{u"lead_ids", jsonIdArray(leadIds)}, {u"partners_id", jsonIdArray(partnerIds)}};
    logPayload(u"BulkAssignPartners payload => ", body);
    return m_api.putAction(body, ApiPath::bulkAssignLeadsPartners());
}

QCoro::Task<ApiResponse> LeadService::assignCompany(qint64 companyId, qint64 leadId) const
{
    const OrderedJsonObject body{{u"associated_company", companyId}};
    logPayload(u"AssignCompany payload => ", body);
    // The create path serves as the base of the lead's own address. Nothing here puts a separator
    // before the id, so that path has to end in a slash: lead 7 adds `7/` to it.
    return m_api.patchAction(body, ApiPath::createLead() + QString::number(leadId) + u'/');
}

QCoro::Task<ApiResponse> LeadService::assignContact(qint64 contactId, qint64 leadId) const
{
    const OrderedJsonObject body{{u"contact_id", contactId}};
    logPayload(u"AssignContact payload => ", body);
    return m_api.patchAction(body, ApiPath::createLead() + QString::number(leadId) + u'/');
}
