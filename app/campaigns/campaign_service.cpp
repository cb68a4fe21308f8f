/*
 * Sends campaign requests by building an address with ApiPath and awaiting the shared API client;
 * the answer is returned as it came, so callers check the status themselves.
 */
#include "app/campaigns/campaign_service.h"

#include "app/core/api_path.h"

// Every address and body is a named local before it is awaited.

CampaignService::CampaignService()
    : RecordResourceService({&ApiPath::getCampaigns, &ApiPath::createCampaign, &ApiPath::getCampaignById})
{
}

// The body is taken by value, so it lives in the coroutine while the request is awaited.
QCoro::Task<ApiResponse> CampaignService::patch(qint64 id, edit_body::EditBody body) const
{
    const QString url = ApiPath::getCampaignById(id);
    co_return co_await api().patchRecord(body, url);
}

QCoro::Task<ApiResponse> CampaignService::recipients(qint64 id, Query query) const
{
    const QString url = withQuery(ApiPath::getCampaignRecipients(id), query);
    co_return co_await api().getRequest(url, true);
}

QCoro::Task<ApiResponse> CampaignService::recipientsSummary(qint64 id) const
{
    const QString url = ApiPath::getCampaignRecipientsSummary(id);
    co_return co_await api().getRequest(url, true);
}
