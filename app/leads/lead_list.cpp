/*
 * Builds saved lists, their pages and their entries from JSON. Scalars are looked up straight in
 * the reader's source object, past its own checks, so an odd number becomes 0 and a missing text
 * becomes none or "". Nested objects and lists go through the reader, which notes a wrong shape
 * for later. The read functions therefore do not test for failure themselves: it surfaces once, at
 * the outermost fromJson, through readOrThrow or throwIfFailed.
 */
#include "app/leads/lead_list.h"

#include "app/leads/lead_json.h"
#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"
#include "platform/json/strict_record.h"

#include <stdexcept>

using platform::json::Keys;
using platform::json::StrictReader;

namespace {

qint64 tolerantInteger(const StrictReader &reader, Keys keys)
{
    // A missing key, a null and an unreadable text all end as 0, so callers cannot tell them from
    // a stored 0.
    return lead_json::tolerantInteger(platform::json::find(reader.source(), keys)).value_or(0);
}

std::optional<QString> leadListText(const StrictReader &reader, Keys keys)
{
    return lead_json::textForm(platform::json::find(reader.source(), keys));
}

std::optional<QString> readCreatedBy(const QJsonObject &json)
{
    // With an empty name here and `created_by` {"name": "Ann"} the result is "Ann"; with an empty
    // name and `created_by` 7 it is none.
    if (auto name = lead_json::textForm(json.value(u"created_by_name")); name && !name->isEmpty())
        return name;
    const QJsonValue creator = json.value(u"created_by");
    if (!creator.isObject())
        return std::nullopt;
    return lead_json::textForm(platform::json::find(creator.toObject(), {u"name", u"full_name"}))
        .value_or(QString());
}

} // namespace

LeadList LeadList::read(StrictReader &reader)
{
    LeadList list;
    list.id = tolerantInteger(reader, {u"id"});
    list.name = leadListText(reader, {u"list_name", u"name"}).value_or(QString());
    list.description = leadListText(reader, {u"list_description", u"description"});
    list.recordCount = tolerantInteger(reader, {u"record_count", u"recordCount"});
    list.createdOn = leadListText(reader, {u"created_on", u"created_at", u"createdAt"});
    list.updatedAt = leadListText(reader, {u"updated_at", u"updatedAt"});
    list.creatorName = readCreatedBy(reader.source());
    return list;
}

LeadList LeadList::fromJson(const QJsonObject &json)
{
    return platform::json::readOrThrow(json, &LeadList::read);
}

LeadListResponse LeadListResponse::fromJson(const QJsonObject &json)
{
    StrictReader reader(json);
    LeadListResponse response;
    response.count = tolerantInteger(reader, {u"count"});
    response.next = leadListText(reader, {u"next"});
    response.results = reader.objectList({u"results"}, &LeadList::read);
    // Has to follow the last read: without it a `results` that is not a list would go unreported.
    platform::json::throwIfFailed(reader);
    return response;
}

LeadListResponse LeadListResponse::fromBody(const QByteArray &body)
{
    return fromJson(platform::json::bodyObjectOrThrow(body));
}

SourceModelDisplay SourceModelDisplay::read(StrictReader &reader)
{
    return SourceModelDisplay{tolerantInteger(reader, {u"id"})};
}

SourceModelDisplay SourceModelDisplay::fromJson(const QJsonObject &json)
{
    return platform::json::readOrThrow(json, &SourceModelDisplay::read);
}

// Takes nothing from the reader; it gives `nested` a function to call while the shape of the value
// is checked.
ContentTypeDisplay ContentTypeDisplay::read(StrictReader &)
{
    return {};
}

ContentTypeDisplay ContentTypeDisplay::fromJson(const QJsonObject &)
{
    return {};
}

RecordData RecordData::read(StrictReader &reader)
{
    RecordData data;
    data.id = tolerantInteger(reader, {u"id"});
    data.str = leadListText(reader, {u"str"});
    data.name = leadListText(reader, {u"name"});
    data.lastName = leadListText(reader, {u"last_name"});
    data.email = leadListText(reader, {u"email"});
    data.phone = leadListText(reader, {u"phone", u"corporate_phone"});
    data.companyName = leadListText(reader, {u"company_name"});
    return data;
}

RecordData RecordData::fromJson(const QJsonObject &json)
{
    return platform::json::readOrThrow(json, &RecordData::read);
}

ListRecord ListRecord::read(StrictReader &reader)
{
    ListRecord record;
    record.id = tolerantInteger(reader, {u"id"});
    record.objectId = tolerantInteger(reader, {u"object_id"});
    // When this is none the entry still stays among the records, but savedListRecordsMatching
    // leaves it out of a non-blank search.
    record.recordData = reader.nested({u"record_data"}, &RecordData::read);
    record.addedAt = leadListText(reader, {u"added_at"});
    // Not kept, but its shape is checked like the rest of the entry.
    reader.nested({u"content_type_display"}, &ContentTypeDisplay::read);
    return record;
}

ListRecord ListRecord::fromJson(const QJsonObject &json)
{
    return platform::json::readOrThrow(json, &ListRecord::read);
}

LeadListDetail LeadListDetail::fromJson(const QJsonObject &json)
{
    StrictReader reader(json);
    LeadListDetail detail;
    detail.id = tolerantInteger(reader, {u"id"});
    detail.business = tolerantInteger(reader, {u"business"});
    // Unlike LeadList::read, which also accepts `name`, the detail reads just this key, and a
    // missing one gives "".
    detail.listName = leadListText(reader, {u"list_name"}).value_or(QString());
    detail.listDescription = leadListText(reader, {u"list_description"});
    detail.sourceModel = tolerantInteger(reader, {u"source_model"});
    detail.sourceModelDisplay = reader.nested({u"source_model_display"}, &SourceModelDisplay::read);
    // Read as a bare user id: an object here has a JSON text that does not parse as a number, so
    // it ends as 0 and a name inside it is not used.
    detail.createdBy = tolerantInteger(reader, {u"created_by"});
    detail.createdByName = leadListText(reader, {u"created_by_name"});
    detail.createdOn = leadListText(reader, {u"created_on"});
    detail.updatedAt = leadListText(reader, {u"updated_at"});
    detail.listRecords = reader.objectList({u"list_records"}, &ListRecord::read);
    platform::json::throwIfFailed(reader);
    return detail;
}

LeadListDetail LeadListDetail::withRecords(QList<ListRecord> records) const
{
    // The copy is cheap, as QList and QString share their data until written; this object keeps
    // its own entries.
    LeadListDetail copy = *this;
    copy.listRecords = std::move(records);
    return copy;
}
