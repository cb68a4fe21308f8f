/*
 * Turns the server's JSON for a contact, its company, deals, history and activity log into plain
 * structs. Most scalars pass through the local helpers, which take whatever form the value has,
 * while containers, booleans and some ids pass through a StrictReader that collects failures. The
 * readers that are handed a StrictReader leave its failures for their caller to check. The contact
 * and log-response readers fill the whole struct and call throwIfFailed last, so their caller gets
 * a complete value or an exception.
 */
#include "app/contacts/contact_details.h"

#include "app/contacts/call_notes.h"
#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"
#include "platform/json/strict_record.h"

#include <QJsonDocument>

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::json::Keys;
using platform::json::StrictReader;
namespace json = platform::json;

namespace {

// The text form of any present value; containers as compact JSON, since
// the readers turn any value into text.
std::optional<QString> textOf(const QJsonValue &value)
{
    // Containers are caught before toText so that they keep their content as one line of JSON:
    // departments sent as ["Sales","HR"] becomes exactly that text.
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return json::toText(value);
}

// Keeps "no value" apart from empty text, for the fields declared optional.
std::optional<QString> optText(const QJsonObject &object, Keys keys)
{
    return textOf(json::find(object, keys));
}

// Flattens a missing value to an empty string, so callers cannot tell the two apart; meant for
// fields declared as plain QString.
QString text(const QJsonObject &object, Keys keys)
{
    return optText(object, keys).value_or(QString());
}

// An integer as it is; anything else's text form parsed as a whole number.
std::optional<qint64> tolerantInteger(const QJsonValue &value)
{
    // A missing or null member yields no number rather than 0; callers that need a plain id choose
    // 0 themselves.
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (const auto integer = json::integerValue(value))
        return integer;
    // Reached by values such as the text "42", which is parsed to 42.
    const auto form = textOf(value);
    return form ? json::parseInteger(*form) : std::nullopt;
}

// Counts: a real number is truncated toward zero.
std::optional<qint64> looseInteger(const QJsonValue &value)
{
    // Only a JSON number with a fraction or out of integer range enters here: 12.7 becomes 12 and
    // -3.9 becomes -3.
    if (value.isDouble() && !json::integerValue(value)) {
        const double number = value.toDouble();
        // Casting a double that does not fit qint64 is undefined behaviour, so infinities and NaN
        // are turned away first. The limit sits just under 2^63, about 9.22e18.
        if (!std::isfinite(number) || std::abs(number) >= 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(std::trunc(number));
    }
    // Counts sent as text are not truncated; they follow the whole-number rule of tolerantInteger.
    return tolerantInteger(value);
}

} // namespace

// The id is read strictly and the name loosely. A bad id is noted in the shared reader, so the
// result counts only once the caller has checked that reader.
UserInfo UserInfo::read(StrictReader &reader)
{
    UserInfo user;
    user.id = reader.integer64({u"id"});
    user.name = text(reader.source(), {u"name"});
    return user;
}

// Reads straight from the source object and asks nothing of the strict reader, so an odd member
// inside one deal does not make the whole contact fail. An id that is missing or unreadable
// becomes 0.
AssociatedDeal AssociatedDeal::read(StrictReader &reader)
{
    const QJsonObject &o = reader.source();
    AssociatedDeal deal;
    deal.id = tolerantInteger(o.value(u"id")).value_or(0);
    deal.dealName = text(o, {u"deal_name"});
    deal.dealStage = text(o, {u"deal_stage"});
    deal.pipeline = text(o, {u"pipeline"});
    deal.dealAmount = json::toNumber(o.value(u"deal_amount"));
    return deal;
}

// Makes no strict checks, and an unreadable id becomes 0. The answer is kept beside the parsed
// fields, so members not read here remain available from it.
AssociatedCompanyInfo AssociatedCompanyInfo::fromJson(const StoredRecord &answer)
{
    const QJsonObject &o = answer.json();
    AssociatedCompanyInfo c;
    c.id = tolerantInteger(o.value(u"id")).value_or(0);
    c.companyName = text(o, {u"company_name"});
    c.companyEmail = text(o, {u"company_email"});
    c.companyPhone = text(o, {u"company_phone"});
    c.industry = text(o, {u"industry"});
    c.companyCity = text(o, {u"company_city"});
    c.companyState = text(o, {u"company_state"});
    c.companyCountry = text(o, {u"company_country"});
    c.website = text(o, {u"website"});
    c.employees = text(o, {u"employees"});
    c.annualRevenue = text(o, {u"annual_revenue"});
    c.headquarters = optText(o, {u"headquarters"});
    c.description = optText(o, {u"description"});
    c.linkedinUrl = optText(o, {u"linkedin_url"});
    c.founded = optText(o, {u"founded"});
    c.companyType = optText(o, {u"company_type"});
    c.contactPerson = optText(o, {u"contact_person"});
    c.stored = answer;
    return c;
}

// The values are matched to the struct's fields by position. All six have the same type, so a
// changed order here or in the struct still compiles but puts text in the wrong field.
ContactExperience ContactExperience::fromJson(const QJsonObject &o)
{
    return {optText(o, {u"company_name", u"company"}), optText(o, {u"position", u"title"}),
            optText(o, {u"location"}), optText(o, {u"company_picture_url"}),
            optText(o, {u"start_date", u"start"}), optText(o, {u"end_date", u"end"})};
}

// Filled by position like ContactExperience, so the order must follow the struct. Where several
// keys are listed, they are alternative names for the same value.
ContactEducation ContactEducation::fromJson(const QJsonObject &o)
{
    return {optText(o, {u"school", u"institution", u"school_name"}), optText(o, {u"degree"}),
            optText(o, {u"field_of_study", u"field"}),
            optText(o, {u"school_picture_url", u"school_logo_url", u"logo_url"}),
            optText(o, {u"start_date", u"start"}), optText(o, {u"end_date", u"end"})};
}

ContactDetails ContactDetails::fromJson(const StoredRecord &answer)
{
    const QJsonObject &o = answer.json();
    StrictReader r(o);
    ContactDetails d;
    d.id = r.integer64({u"id"});
    d.name = text(o, {u"name"});
    d.lastName = optText(o, {u"last_name"});
    d.title = optText(o, {u"title"});
    d.email = optText(o, {u"email"});
    // Unlike the contact's own id, this one may come as text or be absent without failing the
    // record.
    d.businessId = tolerantInteger(o.value(u"business_id"));
    d.corporatePhone = optText(o, {u"corporate_phone"});
    d.seniority = optText(o, {u"seniority"});
    d.departments = optText(o, {u"departments"});
    d.country = optText(o, {u"country"});
    d.createdOn = text(o, {u"created_on"});
    d.updatedAt = text(o, {u"updated_at"});
    d.source = text(o, {u"source"});
    d.mobilePhone = optText(o, {u"mobile_phone"});
    d.partnerAssignments = r.array({u"partner_assignments"});
    d.partnersCount = tolerantInteger(o.value(u"partners_count"));
    d.verified = r.optBoolean({u"verified"});
    d.isPremium = r.optBoolean({u"is_premium"});
    d.openToWork = r.optBoolean({u"open_to_work"});
    const auto company = r.object({u"associated_company_info"});
    d.websiteUrl = optText(o, {u"website_url"});
    // The company's website is used only when the contact has no website_url at all.
    if (!d.websiteUrl && company)
        d.websiteUrl = optText(*company, {u"website"});
    // The company is parsed from a child of the stored answer rather than from the plain object,
    // so that it carries its own stored record.
    if (company)
        d.associatedCompanyInfo = AssociatedCompanyInfo::fromJson(answer.child(u"associated_company_info"_s));
    d.associatedDeals = r.objectList({u"associated_deals"}, &AssociatedDeal::read);
    // Checked by hand instead of through the strict reader: a value that is not an object leaves
    // the field unset and does not fail the contact.
    if (const QJsonValue started = o.value(u"is_conversation_started"); started.isObject())
        d.isConversationStarted = IsConversationStarted::fromJson(started.toObject());
    d.createdBy = r.nested({u"created_by"}, &UserInfo::read);
    d.updatedBy = r.nested({u"updated_by"}, &UserInfo::read);
    d.businessName = text(o, {u"business_name"});
    d.keywords = text(o, {u"keywords"});
    d.city = text(o, {u"city"});
    d.state = text(o, {u"state"});
    d.otherPhone = text(o, {u"other_phone"});
    d.personLinkedinUrl = text(o, {u"person_linkedin_url"});
    d.facebookUrl = text(o, {u"facebook_url"});
    d.profilePicture = text(o, {u"profile_picture"});
    d.twitterUrl = text(o, {u"twitter_url"});
    d.secondaryEmail = text(o, {u"secondary_email"});
    d.callStatus = text(o, {u"call_status"});
    d.callRemark = text(o, {u"call_remark"});
    d.remark = text(o, {u"remarks"});
    d.lastContacted = text(o, {u"last_contacted"});
    d.leadFeedback = text(o, {u"lead_feedback"});
    d.interestedCareer = text(o, {u"interested_career"});
    d.timeToStart = text(o, {u"time_to_start"});
    d.age = text(o, {u"age"});
    d.highestQualification = text(o, {u"highest_qualification"});
    d.headline = optText(o, {u"headline"});
    d.location = optText(o, {u"location"});
    d.summary = optText(o, {u"summary"});
    d.followerCount = looseInteger(o.value(u"follower_count"));
    d.connectionsCount = looseInteger(o.value(u"connections_count"));
    d.recentPostCount = looseInteger(o.value(u"recent_post_count"));
    // Entries that are not objects are skipped, but the lists must be arrays.
    d.experience = json::list(r.array({u"experience"}), &ContactExperience::fromJson);
    d.education = json::list(r.array({u"education"}), &ContactEducation::fromJson);
    // Has to follow the last use of the reader; placed earlier, it would miss a failure noted
    // afterwards, such as an education member that is not an array.
    platform::json::throwIfFailed(r);
    d.stored = answer;
    return d;
}

// Leaves this record unchanged and returns the one that withCallNotes makes from it.
ContactDetails ContactDetails::copyWith(std::optional<QString> newCallStatus,
                                        std::optional<QString> newCallRemark,
                                        std::optional<QString> newRemark) const
{
    return withCallNotes(*this, std::move(newCallStatus), std::move(newCallRemark), std::move(newRemark));
}

QString ContactDetails::fullName() const
{
    // Trimming removes the space left when there is no last name: "Ana" alone gives "Ana ", then
    // "Ana". Passing both parts in one arg call keeps a "%2" inside the name from being replaced.
    return u"%1 %2"_s.arg(name, lastName.value_or(QString())).trimmed();
}

namespace {

PerformedBy readContactPerformer(StrictReader &reader)
{
    PerformedBy by;
    by.id = reader.integer64({u"id"});
    by.name = text(reader.source(), {u"name"});
    // The result is dropped on purpose: the call is there for the type check alone.
    reader.array({u"groups"});
    return by;
}

} // namespace

ContactLog ContactLog::read(StrictReader &r)
{
    const QJsonObject &o = r.source();
    ContactLog log;
    log.action = text(o, {u"action"});
    log.timestamp = text(o, {u"timestamp"});
    log.extraInfo = r.object({u"extra_info"}).value_or(QJsonObject());
    // An entry without a performer gets a default PerformedBy, so the field can be used without a
    // test.
    log.performedBy = r.nested({u"performed_by"}, &readContactPerformer).value_or(PerformedBy());
    log.contactName = text(o, {u"contact_name"});
    // These two ids are checked for type but not stored, as ContactLog has no field for them.
    r.expect({u"object_id"}, StrictReader::Kind::Integer);
    r.expect({u"contact_id"}, StrictReader::Kind::Integer);
    return log;
}

// For a single entry read on its own; it supplies the failure check that read leaves to its
// caller.
ContactLog ContactLog::fromJson(const QJsonObject &json)
{
    return platform::json::readOrThrow(json, &ContactLog::read);
}

ContactLogsResponse ContactLogsResponse::fromJson(const QJsonObject &json)
{
    StrictReader r(json);
    ContactLogsResponse response;
    r.expect({u"contact_id"}, StrictReader::Kind::Integer);
    r.expect({u"total_logs"}, StrictReader::Kind::Integer);
    // The entries share this reader's outcome, so it is checked only after they have been read.
    response.logs = r.objectList({u"logs"}, &ContactLog::read);
    platform::json::throwIfFailed(r);
    return response;
}
