#pragma once

// The thin service of the backend's lead resource ("/records/", the two lead
// option lists under "/leads/"). Each operation sends exactly one request
// with the bearer header set and gives the answer back as it came, whatever
// its status; judging the status and reading the body is the caller's work.
// A request that gets no HTTP answer comes back with status 0 (see
// ApiResponse).

#include "app/core/api_service.h"
#include "app/core/edit_body.h"
#include "app/leads/lead_stages.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class LeadService
{
public:
    QCoro::Task<ApiResponse> getLeadStages() const;
    QCoro::Task<ApiResponse> getCallRemarks() const;
    QCoro::Task<ApiResponse> getLeadById(qint64 leadId) const;
    QCoro::Task<ApiResponse> createLead(platform::OrderedJsonObject body) const;
    // PUT of an edit of the lead: the lead as stored with what the user changed.
    QCoro::Task<ApiResponse> updateLead(qint64 leadId, edit_body::EditBody body) const;
    // DELETE without a body.
    QCoro::Task<ApiResponse> deleteLead(qint64 leadId) const;
    QCoro::Task<ApiResponse> getLeadLogs(qint64 leadId) const;
    // {lead_id, message}
    QCoro::Task<ApiResponse> addCustomLog(qint64 leadId, QString message) const;
    // POST {id, stage, call_remark} of a stage or call remark picked in a menu
    // (each only when picked).
    QCoro::Task<ApiResponse> updateBusinessStage(qint64 leadId, LeadStageChange change) const;
    // POST {lead_id, <flag>: value} of a profile checklist switch.
    QCoro::Task<ApiResponse> setBusinessFlag(qint64 leadId, QString flag, bool value) const;
    // The three below are actions: they send the ids to link, no stored value.
    // PUT {lead_ids, partners_id}; both keys are sent, also for empty lists.
    QCoro::Task<ApiResponse> bulkAssignPartners(QList<qint64> leadIds, QList<qint64> partnerIds) const;
    // PATCH of the lead with {associated_company}: the id to link first, the lead second.
    QCoro::Task<ApiResponse> assignCompany(qint64 companyId, qint64 leadId) const;
    // PATCH of the lead with {contact_id}.
    QCoro::Task<ApiResponse> assignContact(qint64 contactId, qint64 leadId) const;

private:
    ApiService m_api;
};
