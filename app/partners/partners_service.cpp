/*
 * Builds the addresses and JSON bodies of the partner requests and returns the answers as they
 * come. Each call is a coroutine whose parameters, body and address are held in its own frame, so
 * they last until the answer is there, whatever the caller does meanwhile.
 */
#include "app/partners/partners_service.h"

#include "app/core/api_path.h"
#include "app/core/list_requests.h"

#include "platform/json/ordered_json.h"
#include "platform/url/query.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

QString partnersListAddress(const PartnerQuery &query)
{
    // The group filter comes first as a default. A query of page=2 gives
    // user_group=Partner&page=2, while a user_group in the query replaces the value and keeps the
    // first place. A key given twice ends up once, with the later value.
    PartnerQuery pairs{{u"user_group"_s, u"Partner"_s}};
    for (const auto &[key, value] : query) {
        auto found = std::find_if(pairs.begin(), pairs.end(), [&key](const auto &pair) { return pair.first == key; });
        if (found != pairs.end())
            found->second = value;
        else
            pairs.emplaceBack(key, value);
    }
    platform::url::QueryBuilder builder(platform::url::Encoding::Form);
    for (const auto &[key, value] : pairs)
        builder.add(key, value);
    return ApiPath::createTeam() + u'?' + builder.toString();
}

QCoro::Task<ApiResponse> PartnersService::list(PartnerQuery query) const
{
    const QString address = partnersListAddress(query);
    co_return co_await m_api.getRequest(address, true);
}

// The ids go out together with the source model name, which tells the server what kind of record
// they stand for.
QCoro::Task<ApiResponse> PartnersService::addToList(qint64 listId, QList<qint64> partnerIds) const
{
    const platform::OrderedJsonObject body{{u"record_ids", jsonIdArray(partnerIds)},
                                           {u"source_model_name", kSourceModel.toString()}};
    const JsonBody json(body);
    const QString address = ApiPath::addPartnersToList(listId);
    co_return co_await m_api.postRequest(json, address, true);
}

QCoro::Task<ApiResponse> PartnersService::moveToTeams(QList<qint64> partnerIds) const
{
    const platform::OrderedJsonObject body{{u"partner_ids", jsonIdArray(partnerIds)}};
    const JsonBody json(body);
    const QString address = ApiPath::movePartnersToTeams();
    co_return co_await m_api.postRequest(json, address, true);
}

// Both lists have the same type, so swapped arguments would still compile: businesses come first
// here, although the body names the partners first.
QCoro::Task<ApiResponse> PartnersService::bulkAssignBusiness(QList<qint64> businessIds, QList<qint64> partnerIds) const
{
    const platform::OrderedJsonObject body{{u"partner_ids", jsonIdArray(partnerIds)},
                                           {u"business_ids", jsonIdArray(businessIds)}};
    const JsonBody json(body);
    const QString address = ApiPath::bulkAssignTeamsBusiness();
    co_return co_await m_api.putAction(json, address);
}
