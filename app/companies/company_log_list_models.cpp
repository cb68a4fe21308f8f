/*
 * Turns the JSON of company activity logs and saved company lists into plain structs. Two styles
 * of reading are mixed: StrictReader notes values of the wrong kind and throwUnless turns that
 * into an exception, while firstText and companyListInteger accept what they find and fall back to
 * none, empty text or 0. The response readers check the outer object and then build each row
 * through the row type's own fromJson, so an exception from one row ends the whole read.
 */
#include "app/companies/company_log_list_models.h"

#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"

#include <QJsonArray>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;
using platform::json::StrictReader;

namespace company_log_list_detail {

// Returns the text of the first key that is present and not null, and looks no further. An empty
// text counts as found: with list_name "" and name "North" the result is "". A value with no text
// form also gives "", so nullopt means that each key was absent or null.
std::optional<QString> firstText(const QJsonObject &object, std::initializer_list<QStringView> keys)
{
    for (QStringView key : keys) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            continue;
        return json::toText(value).value_or(QString());
    }
    return std::nullopt;
}

// Same search as firstText, but the value keeps its JSON kind, so that a number can still be read
// as an integer. With nothing found it returns a null value, which companyListInteger reads as 0.
QJsonValue firstValue(const QJsonObject &object, std::initializer_list<QStringView> keys)
{
    for (QStringView key : keys) {
        const QJsonValue value = object.value(key);
        if (!value.isUndefined() && !value.isNull())
            return value;
    }
    return {};
}

// A StrictReader records a failure instead of throwing, so a reader has to pass through here
// before its values are relied on.
void throwUnless(const StrictReader &reader)
{
    if (!reader.ok())
        throw std::invalid_argument(reader.error().toStdString());
}

} // namespace company_log_list_detail

using namespace company_log_list_detail;

// Tries the number first and the text second: 42 and "42" both give 42, while null, a missing key
// and "abc" give 0. A caller therefore can't tell a real 0 from an unreadable value.
qint64 companyListInteger(const QJsonValue &value)
{
    if (const auto integer = json::integerValue(value))
        return *integer;
    if (value.isUndefined() || value.isNull())
        return 0;
    return json::parseInteger(json::toText(value).value_or(QString())).value_or(0);
}

// ---- log ----------------------------------------------------------------------

CompanyLog CompanyLog::fromJson(const QJsonObject &o)
{
    StrictReader r(o);
    CompanyLog log;
    log.action = firstText(o, {u"action"}).value_or(QString());
    // Checks the kind of object_id without keeping it; the struct has no field for it. The same
    // goes for company_id further down.
    r.expect({u"object_id"}, StrictReader::Kind::Integer);
    log.timestamp = firstText(o, {u"timestamp"}).value_or(QString());
    log.extraInfo = r.object({u"extra_info"}).value_or(QJsonObject());
    if (const auto by = r.object({u"performed_by"})) {
        // The nested object gets its own reader, whose label puts performed_by into its errors.
        StrictReader actor(*by, u"performed_by"_s);
        log.performedBy.id = actor.integer64({u"id"});
        log.performedBy.name = firstText(*by, {u"name"}).value_or(QString());
        // Carries the inner failure over to the outer reader; without this the throwUnless at the
        // end would miss a bad actor id.
        if (!actor.ok())
            r.fail(actor.error());
    }
    r.expect({u"company_id"}, StrictReader::Kind::Integer);
    log.companyName = firstText(o, {u"company_name"}).value_or(QString());
    throwUnless(r);
    return log;
}

CompanyLogsResponse CompanyLogsResponse::fromJson(const QJsonObject &o)
{
    StrictReader r(o);
    r.expect({u"company_id"}, StrictReader::Kind::Integer);
    r.expect({u"total_logs"}, StrictReader::Kind::Integer);
    const QJsonArray logs = r.array({u"logs"});
    // Checked before the loop, so a wrong outer value is reported before any log entry is parsed.
    throwUnless(r);
    CompanyLogsResponse response;
    for (const QJsonValue &entry : logs) {
        // One entry that is not an object rejects the whole response; entries are not skipped.
        if (!entry.isObject())
            throw std::invalid_argument("logs: expected objects");
        response.logs.append(CompanyLog::fromJson(entry.toObject()));
    }
    return response;
}

// ---- saved lists ------------------------------------------------------------------

CompanyList CompanyList::fromJson(const QJsonObject &o)
{
    CompanyList list;
    // Reads tolerantly and has no throw of its own. Several fields accept two or three key
    // spellings, and the first spelling that is present and not null wins.
    list.id = companyListInteger(o.value(u"id"));
    list.name = firstText(o, {u"list_name", u"name"}).value_or(QString());
    list.description = firstText(o, {u"list_description", u"description"});
    list.recordCount = companyListInteger(firstValue(o, {u"record_count", u"recordCount"}));
    list.createdOn = firstText(o, {u"created_on", u"created_at", u"createdAt"});
    list.updatedAt = firstText(o, {u"updated_at", u"updatedAt"});
    // An empty created_by_name is passed over in favour of the created_by object. If that object
    // has no name, the field becomes an empty text; if created_by is a bare id such as 7, the
    // field stays none.
    if (const auto name = firstText(o, {u"created_by_name"}); name && !name->isEmpty()) {
        list.createdByName = name;
    } else if (const QJsonValue by = o.value(u"created_by"); by.isObject()) {
        list.createdByName = firstText(by.toObject(), {u"name", u"full_name"}).value_or(QString());
    }
    return list;
}

CompanyListResponse CompanyListResponse::fromJson(const QJsonObject &o)
{
    CompanyListResponse response;
    response.count = companyListInteger(o.value(u"count"));
    response.next = firstText(o, {u"next"});
    const QJsonValue results = o.value(u"results");
    // An answer without results is valid: count and next are kept and the list is empty. Any other
    // kind than an array throws.
    if (results.isUndefined() || results.isNull())
        return response;
    if (!results.isArray())
        throw std::invalid_argument("results: expected a list");
    for (const QJsonValue &item : results.toArray()) {
        if (!item.isObject())
            throw std::invalid_argument("results: expected objects");
        response.results.append(CompanyList::fromJson(item.toObject()));
    }
    return response;
}

CompanyRecordData CompanyRecordData::fromJson(const QJsonObject &o)
{
    CompanyRecordData data;
    // Read without a StrictReader, so a field of an unexpected kind becomes text instead of
    // failing the record.
    data.id = companyListInteger(o.value(u"id"));
    data.str = firstText(o, {u"str"});
    data.companyName = firstText(o, {u"company_name", u"name"});
    data.website = firstText(o, {u"website"});
    data.contactPerson = firstText(o, {u"contact_person"});
    data.email = firstText(o, {u"company_email", u"email"});
    return data;
}

CompanyListRecord CompanyListRecord::fromJson(const QJsonObject &o)
{
    StrictReader r(o);
    CompanyListRecord record;
    record.id = companyListInteger(o.value(u"id"));
    record.objectId = companyListInteger(o.value(u"object_id"));
    // recordData stays none when the record carries no such object, which differs from an object
    // whose fields are empty.
    if (const auto data = r.object({u"record_data"}))
        record.recordData = CompanyRecordData::fromJson(*data);
    record.addedAt = firstText(o, {u"added_at"});
    // Kind check alone; the object is not stored.
    r.expect({u"content_type_display"}, StrictReader::Kind::Object);
    throwUnless(r);
    return record;
}

CompanyListDetail CompanyListDetail::fromJson(const QJsonObject &o)
{
    StrictReader r(o);
    CompanyListDetail detail;
    detail.id = companyListInteger(o.value(u"id"));
    detail.business = companyListInteger(o.value(u"business"));
    detail.listName = firstText(o, {u"list_name"}).value_or(QString());
    detail.listDescription = firstText(o, {u"list_description"});
    detail.sourceModel = companyListInteger(o.value(u"source_model"));
    // None when there is no display object, but 0 when the object is there without a usable id.
    if (const auto display = r.object({u"source_model_display"}))
        detail.sourceModelDisplayId = companyListInteger(display->value(u"id"));
    detail.createdBy = companyListInteger(o.value(u"created_by"));
    detail.createdByName = firstText(o, {u"created_by_name"});
    detail.createdOn = firstText(o, {u"created_on"});
    detail.updatedAt = firstText(o, {u"updated_at"});
    const QJsonArray records = r.array({u"list_records"});
    // Covers the strictly read fields above, including list_records itself, before its rows are
    // converted.
    throwUnless(r);
    for (const QJsonValue &item : records) {
        if (!item.isObject())
            throw std::invalid_argument("list_records: expected objects");
        detail.listRecords.append(CompanyListRecord::fromJson(item.toObject()));
    }
    return detail;
}
