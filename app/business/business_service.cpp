/*
 * Builds the address and body for each business account request and hands it to ApiService,
 * returning the answer unjudged. Nothing is cached or retried here. Adding accounts to a saved
 * list goes to a list address instead of an account one.
 */
#include "app/business/business_service.h"

#include "app/core/api_path.h"

#include "platform/json/ordered_json.h"
#include "platform/url/query.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

QString BusinessService::listAddress(const BusinessQuery &query)
{
    platform::url::QueryBuilder builder(platform::url::Encoding::Form);
    // The pairs are added in the caller's order, and a name that appears twice is added twice.
    for (const auto &[key, value] : query)
        builder.add(key, value);
    return ApiPath::getBusiness() + builder.toString();
}

// The query is taken by value so that the coroutine owns its copy and does not depend on the
// caller's object.
QCoro::Task<ApiResponse> BusinessService::list(BusinessQuery query) const
{
    co_return co_await m_api.getRequest(listAddress(query), true);
}

QCoro::Task<ApiResponse> BusinessService::details(qint64 id) const
{
    co_return co_await m_api.getRequest(ApiPath::getAccountById(id), true);
}

QCoro::Task<ApiResponse> BusinessService::create(platform::OrderedJsonObject body) const
{
    co_return co_await m_api.postRequest(JsonBody(body), ApiPath::accountDetails(), true);
}

QCoro::Task<ApiResponse> BusinessService::update(qint64 id, edit_body::EditBody body) const
{
    co_return co_await m_api.putRecord(body, ApiPath::getAccountById(id));
}

QCoro::Task<ApiResponse> BusinessService::remove(qint64 id) const
{
    co_return co_await m_api.deleteRequest(ApiPath::getAccountById(id));
}

QCoro::Task<ApiResponse> BusinessService::addToList(QList<qint64> recordIds, qint64 listId) const
{
    QJsonArray ids;
    for (const qint64 id : recordIds)
        ids.append(id);
    // Names the model the ids belong to, the same one the saved-list query filters by.
    const platform::OrderedJsonObject body{{u"record_ids", ids}, {u"source_model_name", QString::fromLatin1(kSourceModel)}};
    co_return co_await m_api.postRequest(JsonBody(body), ApiPath::addPartnersToList(listId), true);
}
