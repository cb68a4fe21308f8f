/*
 * Turns backend JSON about team members into plain records, and writes list rows back out as JSON.
 * The two helpers at the top absorb the variation in the answers: one takes the first usable text
 * among several keys, the other reads counts that come as numbers or as text. TeamsModel reads its
 * rows through Team, and Team and TeamDetails read their nested parts through StatusCounts and
 * TeamUser. Missing or unreadable fields become 0, empty text, false or an empty optional, so a
 * caller gets a record rather than an error.
 */
#include "app/teams/team_model.h"

#include "platform/json/json_read.h"

using namespace Qt::StringLiterals;
namespace pj = platform::json;

namespace {

// The first candidate whose text form, trimmed, is not empty.
QString teamModelFirstText(std::initializer_list<std::pair<const QJsonObject *, QStringView>> candidates)
{
    // The order of the candidates is their priority. A key holding null or only blanks does not
    // end the search: with user_name "  " and name "Ann" the result is "Ann".
    for (const auto &[object, key] : candidates) {
        const QJsonValue value = object->value(key);
        if (value.isUndefined() || value.isNull())
            continue;
        const QString text = pj::toText(value).value_or(QString()).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// A JSON integer, or a whole number written as text; anything else is 0.
int teamModelInteger(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return 0;
    if (const auto whole = pj::integerValue(value))
        return int(*whole);
    // A number that gets here is not whole, so 2.5 gives 0 and never reaches the text parse below,
    // which is meant for values such as "12".
    if (value.isDouble())
        return 0;
    const auto parsed = pj::parseInteger(pj::toText(value).value_or(QString()));
    return parsed ? int(*parsed) : 0;
}

} // namespace

StatusCounts StatusCounts::fromJson(const QJsonObject &json)
{
    // The values fill the struct by position, so their order must follow the declaration of
    // StatusCounts; swapping two fields there would swap two counts here without an error. An
    // empty object gives three zeros.
    return {teamModelInteger(json.value(u"WILLING_TO_MEET")), teamModelInteger(json.value(u"NOT_STARTED")),
            teamModelInteger(json.value(u"IN_PROGRESS"))};
}

QJsonObject StatusCounts::toJson() const
{
    // Uses the keys fromJson reads, so the counts survive a round trip.
    return {{u"WILLING_TO_MEET"_s, willingToMeet}, {u"NOT_STARTED"_s, notStarted}, {u"IN_PROGRESS"_s, inProgress}};
}

Team Team::fromJson(const QJsonObject &json)
{
    // toObject() gives an empty object when the key is missing or holds something else, so the
    // lookups below need no check of their own.
    const QJsonObject user = json.value(u"user").toObject();
    const QJsonObject business = json.value(u"business").toObject();
    Team team;
    team.id = pj::toInteger(json.value(u"id")).value_or(0);
    // A user_id that is there and not null wins over the nested user's id: user_id 7 with user.id
    // 9 gives 7. With neither, userId keeps its default.
    if (const QJsonValue direct = json.value(u"user_id"); !direct.isUndefined() && !direct.isNull())
        team.userId = pj::toInteger(direct);
    else if (const QJsonValue nested = user.value(u"id"); !nested.isUndefined() && !nested.isNull())
        team.userId = pj::toInteger(nested);
    team.name = teamModelFirstText({{&json, u"user_name"}, {&json, u"name"}, {&user, u"name"}, {&user, u"full_name"}});
    team.email = teamModelFirstText({{&json, u"user_email"}, {&json, u"email"}, {&user, u"email"}});
    team.businessName = teamModelFirstText(
        {{&json, u"business_name"}, {&business, u"business_name"}, {&json, u"company_name"}});
    team.country = teamModelFirstText({{&json, u"country"}, {&user, u"country"}, {&business, u"company_country"}});
    team.contact = teamModelFirstText({{&json, u"contact"},
                                       {&json, u"phone"},
                                       {&json, u"mobile_phone"},
                                       {&json, u"corporate_phone"},
                                       {&user, u"mobile"},
                                       {&user, u"phone"},
                                       {&business, u"company_phone"}});
    team.userType = teamModelFirstText(
        {{&json, u"user_type"}, {&json, u"userType"}, {&user, u"user_type"}, {&user, u"role"}, {&json, u"role"}});
    team.createdOn = teamModelFirstText(
        {{&json, u"createdOn"}, {&json, u"created_on"}, {&json, u"createdAt"}, {&json, u"created_at"}});
    team.leadsCount = teamModelInteger(json.value(u"leads_count"));
    team.dealsCount = teamModelInteger(json.value(u"deals_count"));
    team.statusCounts = StatusCounts::fromJson(json.value(u"status_counts").toObject());
    return team;
}

// An unset userId is written as JSON null rather than left out, so the key is there for every row.
QJsonObject Team::toJson() const
{
    return {{u"id"_s, id},
            {u"userId"_s, userId ? QJsonValue(*userId) : QJsonValue()},
            {u"name"_s, name},
            {u"email"_s, email},
            {u"businessName"_s, businessName},
            {u"country"_s, country},
            {u"contact"_s, contact},
            {u"userType"_s, userType},
            {u"createdOn"_s, createdOn},
            {u"leads_count"_s, leadsCount},
            {u"deals_count"_s, dealsCount},
            {u"status_counts"_s, statusCounts.toJson()}};
}

TeamsModel TeamsModel::fromJson(const QJsonObject &json)
{
    TeamsModel model;
    model.totalData = teamModelInteger(json.value(u"totalData"));
    // Stays optional: TeamsController::fetchTeams treats a missing and an empty link alike when it
    // decides whether more pages follow.
    model.next = pj::optString(json, {u"next"});
    model.results = pj::list(json, {u"results"}, &Team::fromJson);
    return model;
}

TeamUser TeamUser::fromJson(const QJsonObject &json)
{
    TeamUser user;
    user.id = pj::toInteger(json.value(u"id")).value_or(0);
    user.email = pj::string(json, {u"email"});
    user.firstName = pj::string(json, {u"first_name"});
    user.lastName = pj::string(json, {u"last_name"});
    user.name = pj::string(json, {u"name"});
    user.userType = pj::string(json, {u"user_type"});
    user.contact = pj::string(json, {u"contact"});
    user.customLastLogin = pj::string(json, {u"custom_last_login"});
    // toBool accepts nothing but a JSON boolean: the text "true" or the number 1 reads as false,
    // here and for the other flags.
    user.partnershipAgreement = json.value(u"partnership_agreement").toBool(false);
    user.ndaSigned = json.value(u"nda_signed").toBool(false);
    return user;
}

TeamDetails TeamDetails::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    TeamDetails details;
    // The details keep the whole answer next to the fields read from it, so keys not read below
    // remain available through stored.
    details.stored = answer;
    details.id = pj::toInteger(json.value(u"id")).value_or(0);
    details.user = TeamUser::fromJson(json.value(u"user").toObject());
    details.address = pj::string(json, {u"address"});
    details.city = pj::string(json, {u"city"});
    details.country = pj::string(json, {u"country"});
    details.state = pj::string(json, {u"state"});
    details.businessName = pj::string(json, {u"business_name"});
    details.zipCode = pj::string(json, {u"zip_code"});
    details.createdOn = pj::string(json, {u"created_on"});
    details.updatedAt = pj::string(json, {u"updated_at"});
    // Unlike the list row, where a missing count becomes 0, the details keep "not given" apart
    // from zero.
    details.leadsCount = pj::optInteger(json, {u"leads_count"});
    // An empty object is still set; anything that is not an object leaves statusCounts without a
    // value.
    if (const QJsonValue counts = json.value(u"status_counts"); counts.isObject())
        details.statusCounts = counts.toObject();
    details.ndaConfirmed = json.value(u"nda_confirmed").toBool(false);
    details.group = pj::optInteger64(json, {u"group"});
    return details;
}

// TeamsController writes these ids with QString::number, so they read back as the same number
// here.
qint64 teamBusinessPickId(const TeamBusinessPick &pick)
{
    return pj::parseInteger(pick.id).value_or(0);
}
