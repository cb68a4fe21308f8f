#pragma once

// The thin client of the backend's deal resource. Each operation sends one
// request with the bearer header set and gives the answer back as it came,
// whatever its status; a request without an HTTP answer comes back with
// status 0.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The choices a deal list's menus pick: each is one key of the deal.
enum class DealField { stage, priority };

class DealService
{
public:
    QCoro::Task<ApiResponse> getPipelines() const;
    QCoro::Task<ApiResponse> getDealTypes() const;
    QCoro::Task<ApiResponse> getReferralSources() const;
    QCoro::Task<ApiResponse> getDealStages() const;
    QCoro::Task<ApiResponse> getPriorities() const;
    QCoro::Task<ApiResponse> getDealById(qint64 dealId) const;
    QCoro::Task<ApiResponse> getDealLogs(qint64 dealId) const;
    QCoro::Task<ApiResponse> createDeal(platform::OrderedJsonObject body) const;
    // PUT of an edit of the deal: the deal as stored with what the user changed.
    QCoro::Task<ApiResponse> updateDeal(qint64 dealId, edit_body::EditBody body) const;
    // PUT of one choice picked from a menu of the deal list ({deal_stage} or
    // {priority} with the option's value): it carries no stored value.
    QCoro::Task<ApiResponse> changeDealChoice(qint64 dealId, DealField choice, QString value) const;
    QCoro::Task<ApiResponse> deleteDeal(qint64 dealId) const;
    // PATCH of the deal with {contact_id}: the contact first, the deal second.
    QCoro::Task<ApiResponse> assignContact(qint64 contactId, qint64 dealId) const;
    // PATCH of the deal with {company_id}.
    QCoro::Task<ApiResponse> assignCompany(qint64 companyId, qint64 dealId) const;
    // POST {deal_id, message}.
    QCoro::Task<ApiResponse> addCustomLog(qint64 dealId, QString message) const;
    // PUT {deal_ids: [{id}…], partners_id: […]} in the caller's order.
    QCoro::Task<ApiResponse> bulkAssignPartners(QList<qint64> dealIds, QList<qint64> partnerIds) const;

private:
    ApiService m_api;
};
