/*
 * Reads lead answers in JSON into Lead records and pages of them, and writes them back as ordered
 * JSON. A page goes from fromBody() to LeadsModel::fromJson(), which gives each row its own reader
 * for Lead::read(); that in turn reads the business info and partner assignments through child
 * readers. The read functions do not throw on bad data themselves: they note the failure on their
 * reader and carry on, so a record counts only once its reader's ok() has been checked.
 * LeadsModel::fromJson() makes that check per row and turns a failure into an exception that names
 * the row.
 */
#include "app/leads/lead.h"

#include "app/leads/lead_json.h"
#include "platform/json/json_read.h"
#include "platform/json/json_text.h"
#include "platform/json/strict_reader.h"
#include "platform/json/strict_record.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::OrderedJsonArray;
using platform::OrderedJsonObject;
using platform::OrderedJsonValue;
using platform::json::JsonView;
using platform::json::StrictReader;

namespace {

OrderedJsonValue orNull(const std::optional<QString> &text)
{
    // An unset optional is still written, as an empty JSON value, so its key stays in the output.
    return text ? OrderedJsonValue(*text) : OrderedJsonValue();
}

// The names of a `partners` or `partner_assignments` list: an object gives
// its user's name, else its own name, user name or full name; anything else
// its text. Names are trimmed and empty ones left out.
QStringList extractNames(const JsonView &value, QStringView key, StrictReader &reader)
{
    QStringList names;
    // Counted at the top of the loop because `continue` below can skip the rest; the index in a
    // message is thus the element's true position, unnamed elements included.
    qsizetype i = -1;
    for (const JsonView element : value) {
        ++i;
        QString name;
        if (element.isObject()) {
            const JsonView user = element.member(u"user");
            JsonView found;
            // Left as it is when there is no user, and then counts as not present, which leads to
            // the element's own keys below. A user object without a name takes the same way.
            if (user.isObject())
                found = user.member(u"name");
            else if (user.isPresent()) {
                // A user that is present but no object makes the whole list fail; names gathered
                // so far are dropped.
                reader.fail(u"%1[%2].user: expected an object"_s.arg(key, QString::number(i)));
                return {};
            }
            if (!found.isPresent())
                found = element.find({u"name", u"user_name", u"full_name"});
            if (!found.isPresent())
                continue;
            name = lead_json::textForm(found).value_or(QString()).trimmed();
        } else {
            name = lead_json::textForm(element).value_or(QString()).trimmed();
        }
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

void addId(QList<qint64> &ids, qint64 id)
{
    // Keeps the order of first appearance. The search is linear, which suits the short lists of
    // one lead.
    if (!ids.contains(id))
        ids.append(id);
}

// Whole numbers from a number, a numeric text or a list of such; anything
// that does not read is passed over.
void gatherContactIds(const JsonView &value, QList<qint64> &ids)
{
    // Adds to what `ids` already holds, so several sources can be merged by calling this in turn:
    // [5, "7"] followed by 5 leaves 5 and 7.
    if (value.isArray()) {
        for (const JsonView element : value) {
            if (const auto id = lead_json::tolerantInteger(element))
                addId(ids, *id);
        }
    } else if (const auto id = lead_json::tolerantInteger(value)) {
        addId(ids, *id);
    }
}

// The first present value's text form (objects and arrays as compact JSON).
std::optional<QString> optTextForm(const StrictReader &reader, platform::json::Keys keys)
{
    return lead_json::textForm(reader.find(keys));
}

QString textForm(const StrictReader &reader, platform::json::Keys keys)
{
    return optTextForm(reader, keys).value_or(QString());
}

// The key's text form in the lead itself or, only where it is absent or null
// there, in its business info. An empty text at the root is a value.
std::optional<QString> rootOrBusinessInfo(const StrictReader &lead, const JsonView &info, QStringView key)
{
    // `info` may be a default view when the lead has no business info; the lookup below then finds
    // nothing and the result is unset.
    if (const JsonView value = lead.member(key); value.isPresent())
        return lead_json::textForm(value);
    return lead_json::textForm(info.member(key));
}

// A nested record read without building its path up front: the path only
// goes into the message of a failure, which becomes the outer reader's.
template <class T>
std::optional<T> readNested(const JsonView &object, const std::function<QString()> &path, StrictReader &outer,
                            T (*read)(StrictReader &))
{
    // The child collects its own failure, so its message starts at the nested record. The path is
    // put in front only then: a child error E in the third assignment reaches the outer reader as
    // "partner_assignments[2].E".
    StrictReader child(object);
    T record = read(child);
    if (!child.ok()) {
        outer.fail(path() + u'.' + child.error());
        return std::nullopt;
    }
    return record;
}

} // namespace

// ---- BusinessInfo ---------------------------------------------------------

BusinessInfo BusinessInfo::read(StrictReader &reader)
{
    BusinessInfo info;
    // Read tolerantly and without telling the reader: a missing or unreadable id becomes 0 and
    // does not fail the record, unlike the ids of a partner assignment, which go through the
    // reader.
    info.id = lead_json::tolerantInteger(reader.member(u"id")).value_or(0);
    info.leadStage = textForm(reader, {u"lead_stage"});
    info.assignedAt = textForm(reader, {u"assigned_at"});
    // Kept optional, like `remarks` below, so that an absent remark stays distinct from an empty
    // one.
    info.callRemark = optTextForm(reader, {u"call_remark"});
    info.addressShared = reader.boolean({u"address_shared"});
    info.aadharShared = reader.boolean({u"aadhar_shared"});
    info.panShared = reader.boolean({u"pan_shared"});
    info.ogtCompleted = reader.boolean({u"ogt_completed"});
    info.documentationCompleted = reader.boolean({u"documentation_completed"});
    info.noShow = reader.boolean({u"no_show"});
    info.remarks = optTextForm(reader, {u"remarks"});
    return info;
}

BusinessInfo BusinessInfo::fromJson(const QJsonObject &json)
{
    return platform::json::readOrThrow(json, &BusinessInfo::read);
}

OrderedJsonObject BusinessInfo::toJson() const
{
    return OrderedJsonObject{
        {u"id", id},
        {u"lead_stage", leadStage},
        {u"assigned_at", assignedAt},
        {u"call_remark", orNull(callRemark)},
        {u"address_shared", addressShared},
        {u"aadhar_shared", aadharShared},
        {u"pan_shared", panShared},
        {u"ogt_completed", ogtCompleted},
        {u"documentation_completed", documentationCompleted},
        {u"no_show", noShow},
        {u"remarks", orNull(remarks)},
    };
}

BusinessInfo BusinessInfo::copyWith(std::optional<QString> newLeadStage, std::optional<QString> newCallRemark) const
{
    BusinessInfo copy = *this;
    // An unset argument means "keep". An empty text is a value and does overwrite, but a call
    // remark cannot be put back to unset this way.
    if (newLeadStage)
        copy.leadStage = std::move(*newLeadStage);
    if (newCallRemark)
        copy.callRemark = std::move(newCallRemark);
    return copy;
}

// ---- PartnerAssignment ----------------------------------------------------

PartnerAssignment PartnerAssignment::read(StrictReader &reader)
{
    PartnerAssignment assignment;
    assignment.id = reader.integer64({u"id"});
    assignment.partnerId = reader.integer64({u"partner_id"});
    assignment.businessName = optTextForm(reader, {u"business_name"});
    assignment.userName = optTextForm(reader, {u"user_name"});
    assignment.status = textForm(reader, {u"status"});
    assignment.leadStage = textForm(reader, {u"lead_stage"});
    assignment.remarks = optTextForm(reader, {u"remarks"});
    return assignment;
}

PartnerAssignment PartnerAssignment::fromJson(const QJsonObject &json)
{
    return platform::json::readOrThrow(json, &PartnerAssignment::read);
}

OrderedJsonObject PartnerAssignment::toJson() const
{
    return OrderedJsonObject{
        {u"id", id},
        {u"partner_id", partnerId},
        {u"business_name", orNull(businessName)},
        {u"user_name", orNull(userName)},
        {u"status", status},
        {u"lead_stage", leadStage},
        {u"remarks", orNull(remarks)},
    };
}

// ---- Lead -----------------------------------------------------------------

Lead Lead::read(AnswerReader &reader)
{
    Lead lead;
    lead.id = reader.integer64({u"id"});
    lead.name = reader.text({u"name"});
    lead.lastName = reader.text({u"last_name"});
    lead.email = reader.text({u"email"});
    lead.corporatePhone = reader.text({u"corporate_phone"});
    lead.company = reader.text({u"company"});
    lead.seniority = reader.text({u"seniority"});
    lead.industry = reader.text({u"industry"});
    lead.annualRevenue = reader.text({u"annual_revenue"});
    lead.createdOn = reader.text({u"created_on"});
    lead.updatedOn = optTextForm(reader, {u"updated_on", u"updatedAt", u"modified_at", u"modifiedAt"});
    lead.city = reader.text({u"city"});
    lead.state = reader.text({u"state"});
    lead.country = reader.text({u"country"});
    lead.partnersCount = reader.integer({u"partners_count"});

    // Read first: several fields fall back to it.
    JsonView info;
    // `info` is set even if reading the nested record fails; the fallbacks below use the raw view,
    // not lead.businessInfo. A null business_info takes neither branch and is no failure.
    if (const JsonView value = reader.member(u"business_info"); value.isObject()) {
        info = value;
        lead.businessInfo =
            readNested<BusinessInfo>(info, [] { return u"business_info"_s; }, reader, &BusinessInfo::read);
    } else if (value.isPresent()) {
        reader.fail(u"business_info: expected an object"_s);
    }

    lead.partnerNames = extractNames(reader.member(u"partners"), u"partners", reader);
    // The same list is read again further down as full records; here it only supplies names when
    // `partners` gave none.
    if (lead.partnerNames.isEmpty())
        lead.partnerNames = extractNames(reader.member(u"partner_assignments"), u"partner_assignments", reader);

    // The order is root, business info, then the older-style fallback key `stage`. With a null
    // root lead_stage, "NEW" in the business info and "OLD" in `stage`, the result is "NEW"; an
    // empty text at the root ends the search at once.
    std::optional<QString> stage = rootOrBusinessInfo(reader, info, u"lead_stage");
    if (!stage)
        stage = lead_json::textForm(reader.member(u"stage"));
    lead.leadStage = stage.value_or(QString());

    std::optional<QString> status = rootOrBusinessInfo(reader, info, u"assigned_status");
    // Reached only when assigned_status is absent or null in both places, so a business info
    // assigned_status wins over a root `status`.
    if (!status)
        status = rootOrBusinessInfo(reader, info, u"status");
    // An empty text ends the search above but is not stored, so after reading assignedStatus is
    // either unset or non-empty.
    if (status && !status->isEmpty())
        lead.assignedStatus = status;

    lead.personLinkedinUrl = reader.text({u"person_linkedin_url", u"linkedin"});
    lead.facebookUrl = reader.text({u"facebook_url"});
    lead.twitterUrl = reader.text({u"twitter_url", u"x_url"});
    lead.website = reader.text({u"website"});
    lead.secondaryEmail = reader.text({u"secondary_email"});

    // The other key is asked only when this one is absent or null. A present value is used in its
    // text form, even when that is empty.
    const JsonView company = reader.member(u"associated_company");
    lead.associatedCompany = company.isPresent() ? lead_json::textForm(company).value_or(QString())
                                                 : reader.text({u"company_name"});
    const JsonView contact = reader.member(u"associated_contact");
    lead.associatedContact = contact.isPresent() ? lead_json::textForm(contact).value_or(QString())
                                                 : reader.text({u"contact_name"});

    gatherContactIds(reader.member(u"associated_contact_ids"), lead.associatedContactIds);
    // The contact field may itself hold an id: "12" adds 12, while a plain name adds nothing. Ids
    // from the explicit list come first and duplicates are left out.
    gatherContactIds(contact, lead.associatedContactIds);

    for (const JsonView name : reader.valueOf({u"associated_contact_names"}, StrictReader::Kind::Array)) {
        // Entries without a text form are skipped, and the ids above are deduplicated, so names
        // and ids must not be paired by index.
        if (auto text = lead_json::textForm(name))
            lead.associatedContactNames.append(*text);
    }

    lead.remarks = rootOrBusinessInfo(reader, info, u"remarks").value_or(QString());
    if (const JsonView value = reader.member(u"partner_assignments"); value.isArray()) {
        lead.partnerAssignments.reserve(value.size());
        qsizetype i = 0;
        for (const JsonView element : value) {
            // The lambda copies `i` as it is now, which is why it is made anew for each element.
            const auto path = [i] { return u"partner_assignments[%1]"_s.arg(i); };
            if (!element.isObject()) {
                reader.fail(path() + u": expected an object"_s);
                break;
            }
            auto assignment = readNested<PartnerAssignment>(element, path, reader, &PartnerAssignment::read);
            if (!assignment)
                break;
            lead.partnerAssignments.append(std::move(*assignment));
            ++i;
        }
        // Also true for a failure noted earlier in this function. A failed lead therefore never
        // carries a partial list of assignments.
        if (!reader.ok())
            lead.partnerAssignments.clear();
    } else if (value.isPresent()) {
        reader.fail(u"partner_assignments: expected an array"_s);
    }
    lead.profilePicture =
        optTextForm(reader, {u"profile_picture", u"profile_picture_url", u"photo", u"image"});
    // Keeps the record the lead was read from next to the parsed fields; toJson() does not write
    // it.
    lead.stored = reader.record();
    return lead;
}

Lead Lead::fromJson(const StoredRecord &answer)
{
    return readAnswer<Lead>(answer, &Lead::read);
}

OrderedJsonObject Lead::toJson() const
{
    OrderedJsonArray assignments;
    // Each assignment writes its own object, so a new field needs adding in
    // PartnerAssignment::toJson() as well as in its read().
    for (const PartnerAssignment &assignment : partnerAssignments)
        assignments.append(assignment.toJson());
    QJsonArray contactIds;
    for (qint64 contactId : associatedContactIds)
        contactIds.append(contactId);

    // Each value goes out under one key whichever alias it came from: a link read from x_url is
    // written as twitter_url, a modified_at as updated_on.
    return OrderedJsonObject{
        {u"id", id},
        {u"name", name},
        {u"last_name", lastName},
        {u"email", email},
        {u"corporate_phone", corporatePhone},
        {u"company", company},
        {u"seniority", seniority},
        {u"industry", industry},
        {u"annual_revenue", annualRevenue},
        {u"created_on", createdOn},
        {u"updated_on", orNull(updatedOn)},
        {u"city", city},
        {u"state", state},
        {u"country", country},
        {u"partners_count", partnersCount},
        {u"partner_names", QJsonArray::fromStringList(partnerNames)},
        {u"lead_stage", leadStage},
        {u"assigned_status", orNull(assignedStatus)},
        {u"person_linkedin_url", personLinkedinUrl},
        {u"facebook_url", facebookUrl},
        {u"twitter_url", twitterUrl},
        {u"website", website},
        {u"secondary_email", secondaryEmail},
        {u"associated_company", associatedCompany},
        {u"associated_contact", associatedContact},
        {u"associated_contact_ids", contactIds},
        {u"associated_contact_names", QJsonArray::fromStringList(associatedContactNames)},
        {u"remarks", remarks},
        {u"partner_assignments", assignments},
        {u"business_info", businessInfo ? OrderedJsonValue(businessInfo->toJson()) : OrderedJsonValue()},
        {u"profile_picture", orNull(profilePicture)},
    };
}

Lead Lead::copyWith(const Changes &changes) const
{
    // Starts from a full copy, so whatever `changes` leaves unset is kept, including `stored`,
    // which still holds the record as it was read.
    Lead copy = *this;
    // Touches only the lead's own stage. The stage inside the business info changes only if the
    // caller passes a new businessInfo too.
    if (changes.leadStage)
        copy.leadStage = *changes.leadStage;
    if (changes.remark)
        copy.remarks = *changes.remark;
    // Replaces the whole list; partnerNames and partnersCount are not worked out again from it.
    if (changes.partnerAssignments)
        copy.partnerAssignments = *changes.partnerAssignments;
    if (changes.businessInfo)
        copy.businessInfo = changes.businessInfo;
    return copy;
}

// ---- LeadsModel -----------------------------------------------------------

LeadsModel LeadsModel::fromJson(const StoredRecord &answer)
{
    AnswerReader reader(answer);
    LeadsModel page;
    const auto totalData = reader.optInteger({u"totalData"});
    const auto count = reader.optInteger({u"count"});
    page.next = reader.optText({u"next"});
    page.previous = reader.optText({u"previous"});
    // Has to come before the two "required" checks, so that a value the reader rejected is
    // reported with the reader's message and not as missing.
    platform::json::throwIfFailed(reader);
    if (!totalData)
        throw std::invalid_argument("totalData: required");
    if (!count)
        throw std::invalid_argument("count: required");
    // A missing list ends in the same exception as one of the wrong type; an empty array is a
    // valid page without rows.
    const JsonView results = reader.member(u"results");
    if (!results.isArray())
        throw std::invalid_argument("results: expected an array");
    // Both numbers are taken as sent and are not compared with the rows that follow.
    page.totalData = *totalData;
    page.count = *count;

    page.results.reserve(results.size());
    qsizetype i = 0;
    for (const JsonView row : results) {
        if (!row.isObject())
            throw std::invalid_argument(u"results[%1]: expected an object"_s.arg(i).toStdString());
        // A reader per row keeps failures apart, so the message can name the row at fault.
        AnswerReader rowReader = reader.rowReader(row);
        Lead lead = Lead::read(rowReader);
        // One bad row rejects the whole page; the caller never gets a shortened list. A nested
        // failure E reads as "results[3].partner_assignments[1].E".
        if (!rowReader.ok())
            throw std::invalid_argument((u"results[%1]."_s.arg(i) + rowReader.error()).toStdString());
        page.results.append(std::move(lead));
        ++i;
    }
    return page;
}

LeadsModel LeadsModel::fromBody(const QByteArray &body)
{
    return fromJson(bodyRecordOrThrow(body));
}

OrderedJsonObject LeadsModel::toJson() const
{
    OrderedJsonArray rows;
    for (const Lead &lead : results)
        rows.append(lead.toJson());
    // Without a neighbouring page `next` and `previous` are still written, through orNull(), so
    // the page's set of keys is constant.
    return OrderedJsonObject{
        {u"totalData", totalData},
        {u"count", count},
        {u"next", orNull(next)},
        {u"previous", orNull(previous)},
        {u"results", rows},
    };
}
