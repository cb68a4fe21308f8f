/*
 * Maps the deal operations onto ApiService calls: each method picks a path from ApiPath, builds a
 * small JSON body where one is needed, and returns the ApiService task without awaiting it. The
 * class holds nothing but its ApiService, so the methods do not depend on each other or on an
 * order of calls. Judging the status and parsing the body are left to the caller.
 */
#include "app/deals/deal_service.h"

#include "app/core/api_path.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using platform::OrderedJsonArray;
using platform::OrderedJsonObject;

QCoro::Task<ApiResponse> DealService::getPipelines() const
{
    return m_api.getRequest(ApiPath::getDealPipeline(), true);
}

QCoro::Task<ApiResponse> DealService::getDealTypes() const
{
    return m_api.getRequest(ApiPath::getDealType(), true);
}

QCoro::Task<ApiResponse> DealService::getReferralSources() const
{
    return m_api.getRequest(ApiPath::getDealReferralSource(), true);
}

QCoro::Task<ApiResponse> DealService::getDealStages() const
{
    return m_api.getRequest(ApiPath::getDealStage(), true);
}

QCoro::Task<ApiResponse> DealService::getPriorities() const
{
    return m_api.getRequest(ApiPath::getDealPriority(), true);
}

QCoro::Task<ApiResponse> DealService::getDealById(qint64 dealId) const
{
    // Reading, editing, patching and deleting one deal share the updateDeal path; the HTTP verb
    // alone tells them apart.
    return m_api.getRequest(ApiPath::updateDeal(dealId), true);
}

QCoro::Task<ApiResponse> DealService::getDealLogs(qint64 dealId) const
{
    return m_api.getRequest(ApiPath::getDealLogs(dealId), true);
}

QCoro::Task<ApiResponse> DealService::createDeal(OrderedJsonObject body) const
{
    return m_api.postRequest(body, ApiPath::getDeals(), true);
}

QCoro::Task<ApiResponse> DealService::updateDeal(qint64 dealId, edit_body::EditBody body) const
{
    return m_api.putRecord(body, ApiPath::updateDeal(dealId));
}

QCoro::Task<ApiResponse> DealService::changeDealChoice(qint64 dealId, DealField choice, QString value) const
{
    // Whatever is not `stage` is sent as a priority, so a new DealField needs its own key here.
    // For deal 7, stage and "won" the body is {"deal_stage": "won"}.
    const QString key = choice == DealField::stage ? QStringLiteral("deal_stage") : QStringLiteral("priority");
    return m_api.putAction(OrderedJsonObject{{key, value}}, ApiPath::updateDeal(dealId));
}

QCoro::Task<ApiResponse> DealService::deleteDeal(qint64 dealId) const
{
    return m_api.deleteRequest(ApiPath::updateDeal(dealId));
}

QCoro::Task<ApiResponse> DealService::assignContact(qint64 contactId, qint64 dealId) const
{
    // Both ids are qint64, so the compiler does not notice swapped arguments: the contact goes
    // into the body, the deal into the path.
    return m_api.patchAction(OrderedJsonObject{{u"contact_id", contactId}}, ApiPath::updateDeal(dealId));
}

QCoro::Task<ApiResponse> DealService::assignCompany(qint64 companyId, qint64 dealId) const
{
    return m_api.patchAction(OrderedJsonObject{{u"company_id", companyId}}, ApiPath::updateDeal(dealId));
}

QCoro::Task<ApiResponse> DealService::addCustomLog(qint64 dealId, QString message) const
{
    return m_api.postRequest(OrderedJsonObject{{u"deal_id", dealId}, {u"message", message}},
                             ApiPath::addCustomDealLog(), true);
}

QCoro::Task<ApiResponse> DealService::bulkAssignPartners(QList<qint64> dealIds, QList<qint64> partnerIds) const
{
    // The two lists have different shapes: deals 4 and 9 with partner 2 give {"deal_ids": [{"id":
    // 4}, {"id": 9}], "partners_id": [2]}. Empty lists and repeated ids are sent as they come.
    QJsonArray deals;
    for (qint64 id : dealIds)
        deals.append(QJsonObject{{u"id"_s, id}});
    QJsonArray partners;
    for (qint64 id : partnerIds)
        partners.append(id);
    return m_api.putAction(OrderedJsonObject{{u"deal_ids", deals}, {u"partners_id", partners}},
                           ApiPath::bulkAssignDealsPartners());
}
