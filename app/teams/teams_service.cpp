/*
 * Turns member and role operations into single HTTP requests and returns the ApiResponse as it
 * came. The list calls build their address with teamsQueryAddress, while the writes send a body.
 * The methods are coroutines that take their arguments by value, so the arguments live in the
 * coroutine frame while a request is pending, even when the caller's own objects are gone.
 */
#include "app/teams/teams_service.h"

#include "app/core/api_path.h"
#include "app/core/list_requests.h"

#include "platform/url/query.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

QString teamsQueryAddress(const QString &base, const TeamQuery &query)
{
    platform::url::QueryBuilder builder(platform::url::Encoding::Component);
    for (const auto &[key, value] : query)
        builder.add(key, value);
    // base has to contain its "?" already, because the join is an "&". With base "/x/?a=1" and the
    // pair page, 2 the result is "/x/?a=1&page=2"; with no pairs it is base unchanged, without a
    // trailing "&".
    if (builder.isEmpty())
        return base;
    return base + u'&' + builder.toString();
}

QCoro::Task<ApiResponse> TeamsService::list(TeamQuery query) const
{
    const QString address = teamsQueryAddress(ApiPath::getTeams(), query);
    co_return co_await m_api.getRequest(address, true);
}

QCoro::Task<ApiResponse> TeamsService::moveToPartners(QList<qint64> ids) const
{
    QJsonObject body;
    body.insert(u"partner_ids"_s, jsonIdArray(ids));
    const JsonBody json(body);
    const QString address = ApiPath::moveTeamsToPartners();
    co_return co_await m_api.postRequest(json, address, true);
}

QCoro::Task<ApiResponse> TeamsService::bulkAssignBusiness(QList<qint64> businessIds, QList<qint64> memberIds) const
{
    QJsonObject body;
    // Both parameters are lists of qint64, so a call with the two swapped still compiles. Members
    // 1 and 2 with business 7 go out as partner_ids 1, 2 and business_ids 7.
    body.insert(u"partner_ids"_s, jsonIdArray(memberIds));
    body.insert(u"business_ids"_s, jsonIdArray(businessIds));
    const JsonBody json(body);
    const QString address = ApiPath::bulkAssignTeamsBusiness();
    co_return co_await m_api.putAction(json, address);
}

QCoro::Task<ApiResponse> RolesService::list(TeamQuery query) const
{
    const QString address = teamsQueryAddress(ApiPath::getRoles(), query);
    co_return co_await m_api.getRequest(address, true);
}

QCoro::Task<ApiResponse> RolesService::getAllPermissions() const
{
    const QString address = ApiPath::getAllPermissions();
    co_return co_await m_api.getRequest(address, true);
}

QCoro::Task<ApiResponse> RolesService::details(qint64 id) const
{
    const QString address = ApiPath::getRoleById(id);
    co_return co_await m_api.getRequest(address, true);
}

QCoro::Task<ApiResponse> RolesService::create(QJsonObject body) const
{
    const JsonBody json(body);
    const QString address = ApiPath::createRole();
    co_return co_await m_api.postRequest(json, address, true);
}

QCoro::Task<ApiResponse> RolesService::update(qint64 id, edit_body::EditBody body) const
{
    const QString address = ApiPath::getRoleById(id);
    co_return co_await m_api.putRecord(body, address);
}

QCoro::Task<ApiResponse> RolesService::remove(qint64 id) const
{
    // Reading, updating and removing a role share this address; the HTTP verb alone tells them
    // apart.
    const QString address = ApiPath::getRoleById(id);
    co_return co_await m_api.deleteRequest(address);
}
