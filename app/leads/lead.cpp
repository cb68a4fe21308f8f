#include "app/leads/lead.h"

#include "app/leads/lead_json.h"
#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"
#include "platform/json/strict_record.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::OrderedJsonArray;
using platform::OrderedJsonObject;
using platform::OrderedJsonValue;
using platform::json::StrictReader;

namespace {

OrderedJsonValue orNull(const std::optional<QString> &text)
{
    return text ? OrderedJsonValue(*text) : OrderedJsonValue();
}

bool isPresent(const QJsonValue &value)
{
    return !value.isNull() && !value.isUndefined();
}

// The names of a `partners` or `partner_assignments` list: an object gives
// its user's name, else its own name, user name or full name; anything else
// its text. Names are trimmed and empty ones left out.
QStringList extractNames(const QJsonValue &value, QStringView key, StrictReader &reader)
{
    QStringList names;
    if (!value.isArray())
        return names;
    const QJsonArray elements = value.toArray();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const QJsonValue element = elements.at(i);
        QString name;
        if (element.isObject()) {
            const QJsonObject entry = element.toObject();
            const QJsonValue user = entry.value(u"user");
            QJsonValue found;
            if (user.isObject())
                found = user.toObject().value(u"name");
            else if (isPresent(user)) {
                reader.fail(u"%1[%2].user: expected an object"_s.arg(key, QString::number(i)));
                return {};
            }
            if (!isPresent(found))
                found = platform::json::find(entry, {u"name", u"user_name", u"full_name"});
            if (!isPresent(found))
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
    if (!ids.contains(id))
        ids.append(id);
}

// Whole numbers from a number, a numeric text or a list of such; anything
// that does not read is passed over.
void gatherContactIds(const QJsonValue &value, QList<qint64> &ids)
{
    if (value.isArray()) {
        for (const QJsonValue element : value.toArray()) {
            if (const auto id = lead_json::tolerantInteger(element))
                addId(ids, *id);
        }
    } else if (const auto id = lead_json::tolerantInteger(value)) {
        addId(ids, *id);
    }
}

// Lead pages hold hundreds of rows, so values are read in place, without
// copying each one out of the document first. A value of the wrong type goes
// through the strict reader, which records the failure.
using KeyList = std::initializer_list<QStringView>;

// The first present, non-null value, or none.
std::optional<QJsonValueConstRef> findValue(const QJsonObject &json, KeyList keys)
{
    for (QStringView key : keys) {
        const auto it = json.constFind(key);
        if (it != json.constEnd() && !(*it).isNull() && !(*it).isUndefined())
            return *it;
    }
    return std::nullopt;
}

QString text(StrictReader &reader, KeyList keys)
{
    const auto value = findValue(reader.source(), keys);
    if (!value)
        return {};
    return value->isString() ? value->toString() : reader.text(keys);
}

std::optional<QString> optTextForm(StrictReader &reader, KeyList keys)
{
    const auto value = findValue(reader.source(), keys);
    if (!value)
        return std::nullopt;
    if (value->isString())
        return value->toString();
    return lead_json::textForm(QJsonValue(*value));
}

QString textForm(StrictReader &reader, KeyList keys)
{
    return optTextForm(reader, keys).value_or(QString());
}

qint64 integer64(StrictReader &reader, KeyList keys)
{
    constexpr qint64 kNotInteger = std::numeric_limits<qint64>::min();
    const auto value = findValue(reader.source(), keys);
    if (!value)
        return 0;
    if (value->isDouble()) {
        if (const qint64 number = value->toInteger(kNotInteger); number != kNotInteger)
            return number;
    }
    return reader.integer64(keys);
}

bool boolean(StrictReader &reader, KeyList keys)
{
    const auto value = findValue(reader.source(), keys);
    if (!value)
        return false;
    return value->isBool() ? value->toBool() : reader.boolean(keys);
}

// The key's text form in the lead itself or, only where it is absent or null
// there, in its business info. An empty text at the root is a value.
std::optional<QString> rootOrBusinessInfo(const QJsonObject &lead, const std::optional<QJsonObject> &info,
                                          QStringView key)
{
    const auto text = [](const QJsonValueConstRef &value) {
        return value.isString() ? std::optional<QString>(value.toString()) : lead_json::textForm(QJsonValue(value));
    };
    if (const auto value = findValue(lead, {key}))
        return text(*value);
    if (info) {
        if (const auto value = findValue(*info, {key}))
            return text(*value);
    }
    return std::nullopt;
}

// A nested record read without building its path up front: the path only
// goes into the message of a failure, which becomes the outer reader's.
template <class T>
std::optional<T> readNested(const QJsonObject &object, const std::function<QString()> &path, StrictReader &outer,
                            T (*read)(StrictReader &))
{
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
    info.id = lead_json::tolerantInteger(reader.source().value(u"id")).value_or(0);
    info.leadStage = textForm(reader, {u"lead_stage"});
    info.assignedAt = textForm(reader, {u"assigned_at"});
    info.callRemark = optTextForm(reader, {u"call_remark"});
    info.addressShared = boolean(reader, {u"address_shared"});
    info.aadharShared = boolean(reader, {u"aadhar_shared"});
    info.panShared = boolean(reader, {u"pan_shared"});
    info.ogtCompleted = boolean(reader, {u"ogt_completed"});
    info.documentationCompleted = boolean(reader, {u"documentation_completed"});
    info.noShow = boolean(reader, {u"no_show"});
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
    assignment.id = integer64(reader, {u"id"});
    assignment.partnerId = integer64(reader, {u"partner_id"});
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
    const QJsonObject &json = reader.source();
    Lead lead;
    lead.id = integer64(reader, {u"id"});
    lead.name = text(reader, {u"name"});
    lead.lastName = text(reader, {u"last_name"});
    lead.email = text(reader, {u"email"});
    lead.corporatePhone = text(reader, {u"corporate_phone"});
    lead.company = text(reader, {u"company"});
    lead.seniority = text(reader, {u"seniority"});
    lead.industry = text(reader, {u"industry"});
    lead.annualRevenue = text(reader, {u"annual_revenue"});
    lead.createdOn = text(reader, {u"created_on"});
    lead.updatedOn = optTextForm(reader, {u"updated_on", u"updatedAt", u"modified_at", u"modifiedAt"});
    lead.city = text(reader, {u"city"});
    lead.state = text(reader, {u"state"});
    lead.country = text(reader, {u"country"});
    lead.partnersCount = reader.integer({u"partners_count"});

    // Read first: several fields fall back to it.
    std::optional<QJsonObject> info;
    if (const QJsonValue value = json.value(u"business_info"); value.isObject()) {
        info = value.toObject();
        lead.businessInfo =
            readNested<BusinessInfo>(*info, [] { return u"business_info"_s; }, reader, &BusinessInfo::read);
    } else if (isPresent(value)) {
        reader.fail(u"business_info: expected an object"_s);
    }

    lead.partnerNames = extractNames(json.value(u"partners"), u"partners", reader);
    if (lead.partnerNames.isEmpty())
        lead.partnerNames = extractNames(json.value(u"partner_assignments"), u"partner_assignments", reader);

    std::optional<QString> stage = rootOrBusinessInfo(json, info, u"lead_stage");
    if (!stage)
        stage = lead_json::textForm(json.value(u"stage"));
    lead.leadStage = stage.value_or(QString());

    std::optional<QString> status = rootOrBusinessInfo(json, info, u"assigned_status");
    if (!status)
        status = rootOrBusinessInfo(json, info, u"status");
    if (status && !status->isEmpty())
        lead.assignedStatus = status;

    lead.personLinkedinUrl = text(reader, {u"person_linkedin_url", u"linkedin"});
    lead.facebookUrl = text(reader, {u"facebook_url"});
    lead.twitterUrl = text(reader, {u"twitter_url", u"x_url"});
    lead.website = text(reader, {u"website"});
    lead.secondaryEmail = text(reader, {u"secondary_email"});

    const QJsonValue company = json.value(u"associated_company");
    lead.associatedCompany = isPresent(company) ? lead_json::textForm(company).value_or(QString())
                                                : text(reader, {u"company_name"});
    const QJsonValue contact = json.value(u"associated_contact");
    lead.associatedContact = isPresent(contact) ? lead_json::textForm(contact).value_or(QString())
                                                : text(reader, {u"contact_name"});

    gatherContactIds(json.value(u"associated_contact_ids"), lead.associatedContactIds);
    gatherContactIds(contact, lead.associatedContactIds);

    for (const QJsonValue name : reader.array({u"associated_contact_names"})) {
        if (auto text = lead_json::textForm(name))
            lead.associatedContactNames.append(*text);
    }

    lead.remarks = rootOrBusinessInfo(json, info, u"remarks").value_or(QString());
    if (const QJsonValue value = json.value(u"partner_assignments"); value.isArray()) {
        const QJsonArray elements = value.toArray();
        lead.partnerAssignments.reserve(elements.size());
        for (qsizetype i = 0; i < elements.size(); ++i) {
            const QJsonValue element = elements.at(i);
            const auto path = [i] { return u"partner_assignments[%1]"_s.arg(i); };
            if (!element.isObject()) {
                reader.fail(path() + u": expected an object"_s);
                break;
            }
            auto assignment = readNested<PartnerAssignment>(element.toObject(), path, reader, &PartnerAssignment::read);
            if (!assignment)
                break;
            lead.partnerAssignments.append(std::move(*assignment));
        }
        if (!reader.ok())
            lead.partnerAssignments.clear();
    } else if (isPresent(value)) {
        reader.fail(u"partner_assignments: expected an array"_s);
    }
    lead.profilePicture =
        optTextForm(reader, {u"profile_picture", u"profile_picture_url", u"photo", u"image"});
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
    for (const PartnerAssignment &assignment : partnerAssignments)
        assignments.append(assignment.toJson());
    QJsonArray contactIds;
    for (qint64 contactId : associatedContactIds)
        contactIds.append(contactId);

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
    Lead copy = *this;
    if (changes.leadStage)
        copy.leadStage = *changes.leadStage;
    if (changes.remark)
        copy.remarks = *changes.remark;
    if (changes.partnerAssignments)
        copy.partnerAssignments = *changes.partnerAssignments;
    if (changes.businessInfo)
        copy.businessInfo = changes.businessInfo;
    return copy;
}

// ---- LeadsModel -----------------------------------------------------------

LeadsModel LeadsModel::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    StrictReader reader(json);
    LeadsModel page;
    const auto totalData = reader.optInteger({u"totalData"});
    const auto count = reader.optInteger({u"count"});
    page.next = reader.optText({u"next"});
    page.previous = reader.optText({u"previous"});
    platform::json::throwIfFailed(reader);
    if (!totalData)
        throw std::invalid_argument("totalData: required");
    if (!count)
        throw std::invalid_argument("count: required");
    const QJsonValue results = json.value(u"results");
    if (!results.isArray())
        throw std::invalid_argument("results: expected an array");
    page.totalData = *totalData;
    page.count = *count;

    const QJsonArray rows = results.toArray();
    page.results.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonValue row = rows.at(i);
        if (!row.isObject())
            throw std::invalid_argument(u"results[%1]: expected an object"_s.arg(i).toStdString());
        AnswerReader rowReader(StoredRecord::fromAnswer(row.toObject()));
        Lead lead = Lead::read(rowReader);
        if (!rowReader.ok())
            throw std::invalid_argument((u"results[%1]."_s.arg(i) + rowReader.error()).toStdString());
        page.results.append(std::move(lead));
    }
    return page;
}

LeadsModel LeadsModel::fromBody(const QByteArray &body)
{
    return fromJson(StoredRecord::fromAnswer(platform::json::bodyObjectOrThrow(body)));
}

OrderedJsonObject LeadsModel::toJson() const
{
    OrderedJsonArray rows;
    for (const Lead &lead : results)
        rows.append(lead.toJson());
    return OrderedJsonObject{
        {u"totalData", totalData},
        {u"count", count},
        {u"next", orNull(next)},
        {u"previous", orNull(previous)},
        {u"results", rows},
    };
}
