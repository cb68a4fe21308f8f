/*
 * Reads business accounts, their users and whole result pages from JSON, and writes accounts and
 * users back as JSON with a fixed key order. Small helpers absorb the variations in the input:
 * surrounding blanks, two spellings of a key, and flags sent as text. Business::fromJson() ties
 * these together and keeps the record it read beside the parsed fields. Page rows pass through the
 * same reader.
 */
#include "app/business/business_model.h"

#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

QString businessModelTrimmed(const QJsonObject &object, json::Keys keys)
{
    return json::string(object, keys).trimmed();
}

// The first of the keys whose text is not blank, trimmed.
QString businessModelFirstFilled(const QJsonObject &object, std::initializer_list<QStringView> keys)
{
    // A blank value counts as missing: with "user_type" holding only spaces and "userType" holding
    // "client", the result is "client".
    for (const QStringView key : keys) {
        const QString text = json::string(object, {key}).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

qint64 businessModelId(const QJsonObject &object, QStringView key)
{
    return json::integer64(object, {key}, 0);
}

// A flag given as a boolean or as the text "true" in any case.
bool businessModelFlag(const QJsonObject &object, QStringView key)
{
    // Numbers are not accepted here, so 1 reads as false, whereas businessStatusIsActive() takes
    // any non-zero number as true.
    const QJsonValue value = object.value(key);
    if (value.isBool())
        return value.toBool();
    if (value.isString())
        return value.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0;
    return false;
}

// Gives JSON null for a missing value, so the key is still written. A present but empty text stays
// an empty string.
QJsonValue businessModelOptional(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue();
}

} // namespace

bool businessStatusIsActive(const QJsonValue &status)
{
    if (status.isBool() && status.toBool())
        return true;
    if (status.isDouble() && status.toDouble() != 0.0)
        return true;
    // This comparison ignores case but does not trim. A text such as " Active " falls through to
    // the trimmed comparison at the end, which knows only the word "active".
    if (status.isString()) {
        const QString lower = status.toString().toLower();
        if (lower == u"true" || lower == u"1" || lower == u"active")
            return true;
    }
    const std::optional<QString> text = json::toText(status);
    return text && text->trimmed().toLower() == u"active";
}

BusinessUser BusinessUser::fromJson(const QJsonObject &json)
{
    BusinessUser user;
    user.id = businessModelId(json, u"id");
    user.email = businessModelTrimmed(json, {u"email"});
    user.firstName = businessModelTrimmed(json, {u"first_name"});
    user.lastName = businessModelTrimmed(json, {u"last_name"});
    user.name = businessModelTrimmed(json, {u"name"});
    user.userType = businessModelFirstFilled(json, {u"user_type", u"userType"});
    user.partnershipAgreement = businessModelFlag(json, u"partnership_agreement");
    user.ndaSigned = businessModelFlag(json, u"nda_signed");
    // The contact can arrive as text or as another JSON value. Text is taken exactly as it came,
    // anything else goes through toText(), and a value without a text form becomes an empty
    // string.
    const QJsonValue contact = json.value(u"contact");
    user.contact = contact.isString() ? contact.toString() : json::toText(contact).value_or(QString());
    user.customLastLogin = json::string(json, {u"custom_last_login"});
    return user;
}

platform::OrderedJsonObject BusinessUser::toJson() const
{
    return platform::OrderedJsonObject{
        {u"id", id},
        {u"email", email},
        {u"first_name", firstName},
        {u"last_name", lastName},
        {u"name", name},
        {u"user_type", userType},
        {u"partnership_agreement", partnershipAgreement},
        {u"nda_signed", ndaSigned},
        {u"contact", contact},
        {u"custom_last_login", customLastLogin},
    };
}

Business Business::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    Business business;
    business.id = businessModelId(json, u"id");
    business.user = BusinessUser::fromJson(json::object(json, {u"user"}));
    business.address = businessModelTrimmed(json, {u"address"});
    business.city = businessModelTrimmed(json, {u"city"});
    business.country = businessModelTrimmed(json, {u"country"});
    business.state = businessModelTrimmed(json, {u"state"});
    business.followUpStatus = json::string(json, {u"follow_up_status"});
    business.businessName = businessModelTrimmed(json, {u"business_name"});
    business.zipCode = json::optString(json, {u"zip_code"});
    // The raw value is kept because two fields come from it: the trimmed text and the flag.
    // Passing the raw value on lets a numeric 1 or a boolean true count as active.
    const QJsonValue status = json.value(u"status");
    business.status = json::toText(status).value_or(QString()).trimmed();
    business.isActive = businessStatusIsActive(status);
    business.emailOpenStatus = json::string(json, {u"email_open_status"});
    business.linkedinUrl = json::optString(json, {u"linkedin_url"});
    business.facebookUrl = json::optString(json, {u"facebook_url"});
    business.websiteUrl = json::optString(json, {u"website_url"});
    business.xTwitterUrl = json::optString(json, {u"x_twitter_url"});
    // Both spellings of the date keys are accepted, and the value stays text; no date is parsed
    // here.
    business.createdOn = businessModelFirstFilled(json, {u"created_on", u"createdOn"});
    business.updatedAt = businessModelFirstFilled(json, {u"updated_at", u"updatedAt"});
    business.assignedLeadsCount = json::integer64(json, {u"assigned_leads_count"}, 0);
    // Keeps the whole record, including keys that no field above reads.
    business.stored = answer;
    return business;
}

// Writes status and is_active as two independent values. isActive is worked out only when reading,
// so code that changes status has to set isActive as well if the two are to agree.
platform::OrderedJsonObject Business::toJson() const
{
    return platform::OrderedJsonObject{
        {u"id", id},
        {u"user", user.toJson()},
        {u"address", address},
        {u"city", city},
        {u"country", country},
        {u"state", state},
        {u"business_name", businessName},
        {u"zip_code", businessModelOptional(zipCode)},
        {u"status", status},
        {u"is_active", isActive},
        {u"linkedin_url", businessModelOptional(linkedinUrl)},
        {u"email_open_status", emailOpenStatus},
        {u"facebook_url", businessModelOptional(facebookUrl)},
        {u"website_url", businessModelOptional(websiteUrl)},
        {u"x_twitter_url", businessModelOptional(xTwitterUrl)},
        {u"created_on", createdOn},
        {u"updated_at", updatedAt},
        {u"assigned_leads_count", assignedLeadsCount},
    };
}

// A row of a page of the business list: a record the answer carried.
static Business businessOfAnswerRow(const QJsonObject &row)
{
    // json::list() is given a function that takes a plain object, while Business::fromJson() wants
    // a StoredRecord; this step joins the two.
    return Business::fromJson(StoredRecord::fromAnswer(row));
}

BusinessModel BusinessModel::fromJson(const QJsonObject &json)
{
    BusinessModel model;
    model.totalData = json::integer64(json, {u"totalData"}, 0);
    model.next = json::optString(json, {u"next"});
    model.results = json::list(json, {u"results"}, &businessOfAnswerRow);
    return model;
}

bool BusinessModel::hasMoreAfter(int pageSize) const
{
    // Either sign is enough. With the default size, 20 rows and no `next` give true, 5 rows with a
    // `next` give true, and 5 rows with a null or empty `next` give false.
    return results.size() == pageSize || (next && !next->isEmpty());
}
