/*
 * Each method pairs one endpoint path with one call on m_api and hands back the ApiResponse
 * unchanged. Reads, gmailLogin among them, use getRequest, while the disconnects use postRequest.
 * The methods are coroutines working on a member, so the service has to stay alive until a
 * returned task has finished.
 */
#include "app/integrations/integration_service.h"

#include "app/core/api_path.h"

#include <QJsonObject>

QCoro::Task<ApiResponse> IntegrationService::gmailStatus() const
{
    co_return co_await m_api.getRequest(ApiPath::gmailStatus(), true);
}

QCoro::Task<ApiResponse> IntegrationService::gmailLogin() const
{
    co_return co_await m_api.getRequest(ApiPath::gmailLogin(), true);
}

QCoro::Task<ApiResponse> IntegrationService::gmailDisconnect() const
{
    // The operation has no parameters, so the body is an empty JSON object.
    co_return co_await m_api.postRequest(QJsonObject(), ApiPath::gmailDisconnect(), true);
}

QCoro::Task<ApiResponse> IntegrationService::whatsappStatus() const
{
    co_return co_await m_api.getRequest(ApiPath::whatsappStatus(), true);
}

QCoro::Task<ApiResponse> IntegrationService::whatsappDisconnect() const
{
    co_return co_await m_api.postRequest(QJsonObject(), ApiPath::whatsappDisconnect(), true);
}

QCoro::Task<ApiResponse> IntegrationService::metaAdsStatus() const
{
    co_return co_await m_api.getRequest(ApiPath::metaAdsStatus(), true);
}

QCoro::Task<ApiResponse> IntegrationService::metaAdsAccount() const
{
    co_return co_await m_api.getRequest(ApiPath::metaAdsAccount(), true);
}

QCoro::Task<ApiResponse> IntegrationService::metaAdsDisconnect() const
{
    co_return co_await m_api.postRequest(QJsonObject(), ApiPath::metaAdsDisconnect(), true);
}
