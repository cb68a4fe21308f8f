/*
 * Turns the backend's answers about one lead into a full lead record and its activity log, and
 * writes the lead back out as ordered JSON. The field readers pull keys from a shared strict
 * reader, which remembers a failure instead of throwing at once, and the fromJson entry points
 * turn that failure into an exception after the reading. Log bodies enter through one function
 * that picks the object or the bare-list path by the JSON type of the body.
 */
#include "app/leads/lead_details.h"

#include "app/leads/lead_json.h"
#include "platform/json/strict_reader.h"
#include "platform/json/strict_record.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <limits>
#include <stdexcept>

using platform::OrderedJsonObject;
using platform::OrderedJsonValue;
using platform::json::StrictReader;

namespace {

// Absent text becomes null, while a present but empty text stays an empty text, so the two remain
// distinct in the output. For optional texts overload resolution prefers this function to the
// template below.
OrderedJsonValue leadDetailsOrNull(const std::optional<QString> &text)
{
    return text ? OrderedJsonValue(*text) : OrderedJsonValue();
}

template <class T>
OrderedJsonValue leadDetailsOrNull(const std::optional<T> &value)
{
    return value ? OrderedJsonValue(*value) : OrderedJsonValue();
}

// Has to run after the last read from a reader: until then a failed field only leaves its default
// in the half-filled result, which must not be handed out.
void throwUnlessOk(const StrictReader &reader)
{
    platform::json::throwIfFailed(reader);
}

// Braced initialisation evaluates left to right, so `id` is read before `name`. Failures stay in
// the reader for the caller to raise.
PerformedBy readPerformer(StrictReader &reader)
{
    return PerformedBy{reader.integer64({u"id"}), reader.textForm({u"name"})};
}

} // namespace

// Does not check for failure itself, so a caller using it directly must do so before using the
// result. Where two keys are listed, either name is accepted for the field.
LeadDetails LeadDetails::read(AnswerReader &reader)
{
    LeadDetails d;
    d.id = reader.integer64({u"id"});
    d.name = reader.textForm({u"name"});
    d.lastName = reader.optTextForm({u"last_name"});
    d.email = reader.textForm({u"email"});
    d.emailStatus = reader.optTextForm({u"email_status"});
    d.secondaryEmail = reader.textForm({u"secondary_email"});
    d.tertiaryEmail = reader.textForm({u"tertiary_email"});
    d.title = reader.textForm({u"title"});
    d.seniority = reader.textForm({u"seniority"});
    d.department = reader.textForm({u"departments", u"department"});
    d.mobilePhone = reader.textForm({u"mobile_phone"});
    d.corporatePhone = reader.textForm({u"corporate_phone"});
    d.country = reader.textForm({u"country"});
    d.state = reader.textForm({u"state"});
    d.city = reader.textForm({u"city"});
    d.company = reader.textForm({u"company"});
    d.industry = reader.textForm({u"industry"});
    d.employees = reader.textForm({u"employees"});
    d.companyPhone = reader.textForm({u"company_phone"});
    d.companyCountry = reader.textForm({u"company_country"});
    d.companyState = reader.textForm({u"company_state"});
    d.companyCity = reader.textForm({u"company_city"});
    d.companyAddress = reader.textForm({u"company_address"});
    d.personLinkedinUrl = reader.textForm({u"person_linkedin_url"});
    d.companyLinkedinUrl = reader.textForm({u"company_linkedin_url"});
    d.facebookUrl = reader.textForm({u"facebook_url"});
    d.twitterUrl = reader.textForm({u"twitter_url", u"x_url"});
    d.website = reader.textForm({u"website"});
    d.technologies = reader.textForm({u"technologies"});
    d.stage = reader.textForm({u"stage", u"lead_stage"});
    d.lists = reader.textForm({u"lists"});
    d.keywords = reader.textForm({u"keywords"});
    d.seoDescription = reader.textForm({u"seo_description"});
    d.annualRevenue = reader.textForm({u"annual_revenue"});
    d.totalFunding = reader.textForm({u"total_funding"});
    d.latestFunding = reader.textForm({u"latest_funding"});
    d.latestFundingAmount = reader.textForm({u"latest_funding_amount"});
    d.retailLocations = reader.textForm({u"number_of_retail_locations", u"retail_locations"});
    d.createdOn = reader.textForm({u"created_on", u"createdAt"});
    d.updatedAt = reader.textForm({u"updated_at", u"updatedAt"});
    d.deleted = reader.optBoolean({u"deleted"});
    d.deletedOn = reader.textForm({u"deleted_on"});
    d.partnerAssignments = reader.array({u"partner_assignments"});
    // The count is taken from the source object rather than through a typed read, so an unusable
    // value leaves the field empty instead of making the lead unreadable. The range test comes
    // before the narrowing cast: 3000000000 is above the int maximum of 2147483647, so it gives no
    // count rather than a wrapped one.
    if (const auto count = lead_json::tolerantInteger(reader.source().value(u"partners_count"));
        count && *count >= std::numeric_limits<int>::min() && *count <= std::numeric_limits<int>::max())
        d.partnersCount = int(*count);
    d.source = reader.textForm({u"source"});
    d.verified = reader.optBoolean({u"verified"});
    d.isPremium = reader.optBoolean({u"is_premium"});
    d.openToWork = reader.optBoolean({u"open_to_work"});
    d.associatedCompanyInfo = reader.object({u"associated_company_info"});
    d.associatedContactInfo = reader.object({u"associated_contact_info"});
    // Stays empty when there is no business record, which toJson() writes as null instead of as a
    // record of defaults.
    d.businessInfo = reader.nested({u"business_info"}, &BusinessInfo::read);
    // Keeps the answer's own record beside the typed fields, so keys that have no field here are
    // not lost to a later edit.
    d.stored = reader.record();
    return d;
}

LeadDetails LeadDetails::fromJson(const StoredRecord &answer)
{
    return readAnswer<LeadDetails>(answer, &LeadDetails::read);
}

// Built from the typed fields alone; `stored` is not consulted. The order of this list is the
// order of the output. Department and retail locations go out as `department` and
// `retail_locations`, names that read() also accepts.
OrderedJsonObject LeadDetails::toJson() const
{
    return OrderedJsonObject{
        {u"id", id},
        {u"name", name},
        {u"last_name", leadDetailsOrNull(lastName)},
        {u"email", email},
        {u"email_status", leadDetailsOrNull(emailStatus)},
        {u"secondary_email", secondaryEmail},
        {u"tertiary_email", tertiaryEmail},
        {u"title", title},
        {u"seniority", seniority},
        {u"department", department},
        {u"mobile_phone", mobilePhone},
        {u"corporate_phone", corporatePhone},
        {u"country", country},
        {u"state", state},
        {u"city", city},
        {u"company", company},
        {u"industry", industry},
        {u"employees", employees},
        {u"company_phone", companyPhone},
        {u"company_country", companyCountry},
        {u"company_state", companyState},
        {u"company_city", companyCity},
        {u"company_address", companyAddress},
        {u"person_linkedin_url", personLinkedinUrl},
        {u"company_linkedin_url", companyLinkedinUrl},
        {u"facebook_url", facebookUrl},
        {u"twitter_url", twitterUrl},
        {u"website", website},
        {u"technologies", technologies},
        {u"stage", stage},
        {u"lists", lists},
        {u"keywords", keywords},
        {u"seo_description", seoDescription},
        {u"annual_revenue", annualRevenue},
        {u"total_funding", totalFunding},
        {u"latest_funding", latestFunding},
        {u"latest_funding_amount", latestFundingAmount},
        {u"retail_locations", retailLocations},
        {u"created_on", createdOn},
        {u"updated_at", updatedAt},
        {u"deleted", leadDetailsOrNull(deleted)},
        {u"deleted_on", deletedOn},
        {u"partner_assignments", partnerAssignments},
        {u"partners_count", leadDetailsOrNull(partnersCount)},
        {u"source", source},
        {u"associated_company_info", leadDetailsOrNull(associatedCompanyInfo)},
        {u"associated_contact_info", leadDetailsOrNull(associatedContactInfo)},
        {u"business_info", businessInfo ? OrderedJsonValue(businessInfo->toJson()) : OrderedJsonValue()},
    };
}

LeadLog LeadLog::read(StrictReader &reader)
{
    LeadLog log;
    log.action = reader.textForm({u"action"});
    log.timestamp = reader.textForm({u"timestamp"});
    // A missing `extra_info` or `performed_by` gives an empty object or a default performer, so
    // users of a log entry need no presence check.
    log.extraInfo = reader.object({u"extra_info"}).value_or(QJsonObject());
    log.performedBy = reader.nested({u"performed_by"}, &readPerformer).value_or(PerformedBy());
    log.leadId = reader.integer64({u"lead_id"});
    log.leadName = reader.textForm({u"lead_name"});
    log.leadEmail = reader.optTextForm({u"lead_email"});
    return log;
}

LeadLog LeadLog::fromJson(const QJsonObject &json)
{
    StrictReader reader(json);
    LeadLog log = read(reader);
    throwUnlessOk(reader);
    return log;
}

LeadLogsResponse LeadLogsResponse::fromJson(const QJsonObject &json)
{
    StrictReader reader(json);
    // Both values are checked for their type but not stored, so a text in `total_logs` fails the
    // whole answer even when the logs themselves are readable.
    reader.expect({u"lead_id"}, StrictReader::Kind::Integer);
    reader.expect({u"total_logs"}, StrictReader::Kind::Integer);
    LeadLogsResponse response;
    response.logs = reader.objectList({u"logs"}, &LeadLog::read);
    throwUnlessOk(reader);
    return response;
}

LeadLogsResponse LeadLogsResponse::fromList(const QJsonArray &list)
{
    LeadLogsResponse response;
    for (const QJsonValue element : list) {
        // Only non-objects are passed over: in a list of 7 and one log object, the 7 is dropped
        // and one entry results. An object that cannot be read still throws, and the entries
        // gathered before it are lost.
        if (element.isObject())
            response.logs.append(LeadLog::fromJson(element.toObject()));
    }
    return response;
}

LeadLogsResponse LeadLogsResponse::fromBody(const QByteArray &body)
{
    QJsonParseError error;
    // Wrapped in a list so that a bare scalar body is JSON too.
    const QJsonDocument document = QJsonDocument::fromJson("[" + body + "]", &error);
    // The size test catches what the wrapping would let through: an empty body becomes an empty
    // list, and a body of `1,2` becomes a valid list of two.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        throw std::invalid_argument("the answer is not JSON");
    const QJsonValue value = document.array().first();
    if (value.isArray())
        return fromList(value.toArray());
    if (value.isObject())
        return fromJson(value.toObject());
    // Reached by scalars and null: a body of `null` is valid JSON and gives no entries.
    return {};
}
