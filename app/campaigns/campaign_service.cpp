#include "app/campaigns/campaign_service.h"

#include "app/core/api_path.h"
#include "platform/url/query.h"

// Every address and body is a named local before it is awaited.

QString CampaignService::withQuery(const QString &base, const Query &query)
{
    platform::url::QueryBuilder builder;
    for (const auto &[key, value] : query)
        builder.add(key, value);
    return base + builder.toString();
}

QCoro::Task<ApiResponse> CampaignService::list(Query query) const
{
    const QString url = withQuery(ApiPath::getCampaigns(), query);
    co_return co_await m_api.getRequest(url, true);
}

QCoro::Task<ApiResponse> CampaignService::details(qint64 id) const
{
    const QString url = ApiPath::getCampaignById(id);
    co_return co_await m_api.getRequest(url, true);
}

QCoro::Task<ApiResponse> CampaignService::create(platform::OrderedJsonObject body) const
{
    const QString url = ApiPath::createCampaign();
    co_return co_await m_api.postRequest(body, url, true);
}

QCoro::Task<ApiResponse> CampaignService::update(qint64 id, platform::OrderedJsonObject body) const
{
    const QString url = ApiPath::getCampaignById(id);
    co_return co_await m_api.putRequest(body, url);
}

QCoro::Task<ApiResponse> CampaignService::patch(qint64 id, platform::OrderedJsonObject body) const
{
    const QString url = ApiPath::getCampaignById(id);
    co_return co_await m_api.patchRequest(body, url);
}

QCoro::Task<ApiResponse> CampaignService::remove(qint64 id) const
{
    const QString url = ApiPath::getCampaignById(id);
    co_return co_await m_api.deleteRequest(url);
}

QCoro::Task<ApiResponse> CampaignService::recipients(qint64 id, Query query) const
{
    const QString url = withQuery(ApiPath::getCampaignRecipients(id), query);
    co_return co_await m_api.getRequest(url, true);
}

QCoro::Task<ApiResponse> CampaignService::recipientsSummary(qint64 id) const
{
    const QString url = ApiPath::getCampaignRecipientsSummary(id);
    co_return co_await m_api.getRequest(url, true);
}
