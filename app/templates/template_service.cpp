#include "app/templates/template_service.h"

#include "app/core/api_path.h"
#include "platform/url/query.h"

QString TemplateService::listUrl(const Query &query)
{
    platform::url::QueryBuilder builder;
    for (const auto &[key, value] : query)
        builder.add(key, value);
    // getTemplates() ends with "?".
    return ApiPath::getTemplates() + builder.toString();
}

QCoro::Task<ApiResponse> TemplateService::list(Query query) const
{
    co_return co_await m_api.getRequest(listUrl(query), true);
}

QCoro::Task<ApiResponse> TemplateService::details(qint64 id) const
{
    co_return co_await m_api.getRequest(ApiPath::getTemplateById(id), true);
}

QCoro::Task<ApiResponse> TemplateService::create(platform::OrderedJsonObject body) const
{
    co_return co_await m_api.postRequest(body, ApiPath::createTemplate(), true);
}

QCoro::Task<ApiResponse> TemplateService::update(qint64 id, platform::OrderedJsonObject body) const
{
    co_return co_await m_api.putRequest(body, ApiPath::getTemplateById(id));
}

QCoro::Task<ApiResponse> TemplateService::remove(qint64 id) const
{
    co_return co_await m_api.deleteRequest(ApiPath::getTemplateById(id));
}
