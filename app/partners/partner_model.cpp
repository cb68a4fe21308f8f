/*
 * Turns the JSON of partner answers into plain structs, and writes rows and status counts back as
 * ordered JSON. The helpers are of two kinds: lenient ones that pass over missing, null or blank
 * values, and strict ones that throw std::invalid_argument on a wrong kind. A list answer enters
 * through PartnersModel::fromJson, which hands its rows to Partner::fromJson; a profile enters
 * through PartnerDetails::fromJson, which reads the login user with PartnerUser::fromJson. Partner
 * and PartnerDetails check nested kinds before reading fields, since a lenient lookup takes a
 * wrong kind for an absent value. No state is kept between calls.
 */
#include "app/partners/partner_model.h"

#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonValue>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

// The value under a key, or under "parent.key" of a nested object. A nested
// object that is absent or null leaves its keys missing.
QJsonValue partnerModelValue(const QJsonObject &object, QStringView key)
{
    // Splits at the first dot, so a path reaches one level deep: "user.name" has its dot at 4,
    // giving the parent "user" and the child "name". In "a.b.c" the child key would be "b.c",
    // looked up literally.
    const qsizetype dot = key.indexOf(u'.');
    if (dot < 0)
        return object.value(key);
    const QJsonValue parent = object.value(key.left(dot));
    // A parent of another kind, such as a text, also counts as missing here. Callers that must
    // tell the two apart run partnerModelRequireObject first.
    if (!parent.isObject())
        return QJsonValue(QJsonValue::Undefined);
    return parent.toObject().value(key.mid(dot + 1));
}

bool partnerModelMissing(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

// The first candidate whose text form, trimmed, is not empty.
QString partnerModelFirstText(const QJsonObject &object, std::initializer_list<QStringView> keys)
{
    // The order of the keys is their priority. A blank text does not end the walk: with
    // {"user_name": "  ", "name": "Ann"} the first key trims to nothing and the result is "Ann".
    for (QStringView key : keys) {
        const QJsonValue value = partnerModelValue(object, key);
        if (partnerModelMissing(value))
            continue;
        if (const auto text = json::toText(value)) {
            const QString trimmed = text->trimmed();
            if (!trimmed.isEmpty())
                return trimmed;
        }
    }
    return {};
}

// A JSON integer as it is, any other value's text form parsed; none for a
// missing or null value or a text that is no integer.
std::optional<qint64> partnerModelInteger(const QJsonValue &value)
{
    if (partnerModelMissing(value))
        return std::nullopt;
    return json::toInteger(value);
}

// Lets an object, a null or an absent key through and throws on anything else. The key's length is
// passed to std::string because a Latin-1 view need not end in a null character.
void partnerModelRequireObject(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!partnerModelMissing(value) && !value.isObject())
        throw std::invalid_argument("partner: \"" + std::string(key.data(), size_t(key.size()))
                                    + "\" is not an object");
}

void partnerModelRequireObjectList(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (partnerModelMissing(value))
        return;
    // An empty list passes. One entry that is not an object turns ok false for good, as the &&
    // keeps an earlier failure.
    bool ok = value.isArray();
    if (ok) {
        for (const QJsonValue &entry : value.toArray())
            ok = ok && entry.isObject();
    }
    if (!ok)
        throw std::invalid_argument("partner: \"" + std::string(key.data(), size_t(key.size()))
                                    + "\" is not a list of objects");
}

// Unlike partnerPickBool, this accepts no words or numbers: a text "true" throws here, while an
// absent or null flag reads as false.
bool partnerModelStrictBool(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (partnerModelMissing(value))
        return false;
    if (!value.isBool())
        throw std::invalid_argument("partner: \"" + std::string(key.data(), size_t(key.size()))
                                    + "\" is not a boolean");
    return value.toBool();
}

// Reads one exact key with no fallback and no trimming, so blanks around a value survive, unlike
// in partnerModelFirstText.
QString partnerModelText(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (partnerModelMissing(value))
        return {};
    return json::toText(value).value_or(QString());
}

// An empty optional becomes a default-built value rather than being skipped, so the key still
// appears in the written object.
platform::OrderedJsonValue partnerModelOptional(const std::optional<qint64> &value)
{
    return value ? platform::OrderedJsonValue(*value) : platform::OrderedJsonValue();
}

} // namespace

bool partnerPickBool(const QJsonObject &json, std::initializer_list<QStringView> keys)
{
    for (QStringView key : keys) {
        const QJsonValue value = partnerModelValue(json, key);
        if (partnerModelMissing(value))
            continue;
        // A real boolean ends the walk even when it is false: {"nda_signed": false, "ndaSigned":
        // true} gives false. An unknown word does not: {"nda_signed": "maybe", "ndaSigned": true}
        // goes on to the second key and gives true.
        if (value.isBool())
            return value.toBool();
        const auto text = json::toText(value);
        if (!text)
            continue;
        const QString word = text->trimmed().toLower();
        if (word == u"true" || word == u"1" || word == u"yes")
            return true;
        if (word == u"false" || word == u"0" || word == u"no")
            return false;
    }
    return false;
}

PartnerStatusCounts PartnerStatusCounts::fromJson(const QJsonObject &json)
{
    PartnerStatusCounts counts;
    counts.inProgress = partnerModelInteger(json.value(u"IN_PROGRESS"));
    counts.notStarted = partnerModelInteger(json.value(u"NOT_STARTED"));
    return counts;
}

platform::OrderedJsonObject PartnerStatusCounts::toJson() const
{
    return platform::OrderedJsonObject{{u"IN_PROGRESS", partnerModelOptional(inProgress)},
                                       {u"NOT_STARTED", partnerModelOptional(notStarted)}};
}

Partner Partner::fromJson(const QJsonObject &json)
{
    // These checks have to precede the dotted lookups below. Without them a "user" that is a text
    // would silently leave the fields taken from it empty instead of failing the row.
    partnerModelRequireObject(json, "user"_L1);
    partnerModelRequireObject(json, "business"_L1);
    partnerModelRequireObject(json, "publisher"_L1);
    partnerModelRequireObject(json, "status_counts"_L1);

    Partner partner;
    partner.id = partnerModelInteger(json.value(u"id")).value_or(0);
    const QJsonValue userId = json.value(u"user_id");
    // The presence of "user_id" decides, not whether it can be read: a "user_id" that is no
    // integer leaves the id unset and does not fall back to "user.id".
    partner.userId = partnerModelMissing(userId) ? partnerModelInteger(partnerModelValue(json, u"user.id"))
                                                 : partnerModelInteger(userId);
    // In the lists below an earlier key wins whenever it holds text, so reordering them changes
    // what users see. Most put the flat keys before the nested ones; contact starts with
    // "user.contact".
    partner.name = partnerModelFirstText(json, {u"user_name", u"name", u"user.name", u"user.full_name"});
    partner.email = partnerModelFirstText(json, {u"user_email", u"email", u"user.email"});
    partner.businessName = partnerModelFirstText(json, {u"business_name", u"business.business_name", u"company_name"});
    partner.country = partnerModelFirstText(json, {u"country", u"user.country", u"business.company_country"});
    partner.contact = partnerModelFirstText(json, {u"user.contact", u"contact", u"phone", u"mobile_phone",
                                                   u"corporate_phone", u"user.mobile", u"user.phone",
                                                   u"business.company_phone"});
    partner.userType = partnerModelFirstText(json, {u"user_type", u"userType", u"user.user_type", u"user.role", u"role"});
    partner.createdOn = partnerModelFirstText(json, {u"createdOn", u"created_on", u"createdAt", u"created_at"});
    partner.type = partnerModelFirstText(json, {u"type"});
    partner.leadsCount = partnerModelInteger(json.value(u"leads_count"));
    // After the check above this is an object, null or absent. An empty object still sets
    // statusCounts, with both counts unset, which compares unequal to a row without the key.
    if (const QJsonValue counts = json.value(u"status_counts"); counts.isObject())
        partner.statusCounts = StatusCounts::fromJson(counts.toObject());
    partner.ndaSigned = partnerPickBool(json, {u"nda_signed", u"user.nda_signed", u"ndaSigned"});
    partner.partnershipAgreement = partnerPickBool(
        json, {u"partnership_agreement", u"user.partnership_agreement", u"partnershipAgreement"});
    partner.website = partnerModelFirstText(json, {u"publisher.website_url"});
    return partner;
}

// Not the inverse of fromJson: "user_id" is read but "userId" is written, and likewise
// "business_name" and "businessName". The two agreement flags keep their underscore names.
platform::OrderedJsonObject Partner::toJson() const
{
    return platform::OrderedJsonObject{
        {u"id", id},
        {u"userId", partnerModelOptional(userId)},
        {u"name", name},
        {u"email", email},
        {u"businessName", businessName},
        {u"country", country},
        {u"contact", contact},
        {u"userType", userType},
        {u"createdOn", createdOn},
        {u"type", type},
        {u"leadsCount", partnerModelOptional(leadsCount)},
        {u"statusCounts", statusCounts ? platform::OrderedJsonValue(statusCounts->toJson()) : platform::OrderedJsonValue()},
        {u"nda_signed", ndaSigned},
        {u"partnership_agreement", partnershipAgreement},
    };
}

QString Partner::pickerLabel() const
{
    return businessName.isEmpty() ? name : name + u" ("_s + businessName + u')';
}

PartnersModel PartnersModel::fromJson(const QJsonObject &json)
{
    PartnersModel model;
    model.totalData = partnerModelInteger(json.value(u"totalData")).value_or(0);
    // A null or absent "next" leaves the optional empty; hasNext() also takes an empty text as no
    // next page.
    if (const QJsonValue next = json.value(u"next"); !partnerModelMissing(next))
        model.next = json::toText(next);
    const QJsonValue results = json.value(u"results");
    if (partnerModelMissing(results))
        return model;
    // Checked before any row is converted, since toObject() on another kind yields an empty
    // object, which would become a partner with id 0. One bad entry therefore fails the whole
    // page.
    partnerModelRequireObjectList(json, "results"_L1);
    for (const QJsonValue &row : results.toArray())
        model.results.append(Partner::fromJson(row.toObject()));
    return model;
}

// Takes each field from a single key, and the two flags must be real booleans when present.
// Missing texts become empty and a missing id becomes 0.
PartnerUser PartnerUser::fromJson(const QJsonObject &json)
{
    PartnerUser user;
    user.id = partnerModelInteger(json.value(u"id")).value_or(0);
    user.email = partnerModelText(json, u"email");
    user.firstName = partnerModelText(json, u"first_name");
    user.lastName = partnerModelText(json, u"last_name");
    user.name = partnerModelText(json, u"name");
    user.userType = partnerModelText(json, u"user_type");
    user.partnershipAgreement = partnerModelStrictBool(json, "partnership_agreement"_L1);
    user.ndaSigned = partnerModelStrictBool(json, "nda_signed"_L1);
    user.contact = partnerModelText(json, u"contact");
    user.customLastLogin = partnerModelText(json, u"custom_last_login");
    return user;
}

PartnerDetails PartnerDetails::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    partnerModelRequireObject(json, "user"_L1);
    partnerModelRequireObject(json, "deal_status_counts"_L1);
    partnerModelRequireObject(json, "publisher"_L1);
    partnerModelRequireObjectList(json, "contacts"_L1);
    partnerModelRequireObjectList(json, "companies"_L1);

    PartnerDetails details;
    details.id = partnerModelInteger(json.value(u"id")).value_or(0);
    // An absent or null "user" arrives here as an empty object and gives a user with id 0 and
    // empty texts, not an error.
    details.user = PartnerUser::fromJson(json.value(u"user").toObject());
    details.address = partnerModelText(json, u"address");
    details.city = partnerModelText(json, u"city");
    details.country = partnerModelText(json, u"country");
    details.state = partnerModelText(json, u"state");
    details.businessName = partnerModelText(json, u"business_name");
    details.zipCode = partnerModelText(json, u"zip_code");
    details.type = partnerModelText(json, u"type");
    details.createdOn = partnerModelText(json, u"created_on");
    details.updatedAt = partnerModelText(json, u"updated_at");
    details.leadsCount = partnerModelInteger(json.value(u"leads_count"));
    if (const QJsonValue counts = json.value(u"status_counts"); counts.isObject())
        details.statusCounts = counts.toObject();
    details.ndaConfirmed = partnerModelStrictBool(json, "nda_confirmed"_L1);
    // Keeps the whole received record beside the parsed fields, so keys that have no field here
    // are not lost to later users of the profile.
    details.stored = answer;
    return details;
}

// With {"id": 7, "partner_id": 3} the result is 3, and with {"id": 7} it is 7. With {"id": 7,
// "partner_id": null} it is 0, because contains() is true for a null value and 7 is then the
// assignment's own id.
qint64 assignmentPartnerId(const QJsonObject &assignment)
{
    // The row's own "id" is the assignment's wherever "partner_id" stands
    // beside it.
    const QStringView key = assignment.contains(u"partner_id") ? QStringView(u"partner_id") : QStringView(u"id");
    return json::toLooseInteger(assignment.value(key)).value_or(0);
}
