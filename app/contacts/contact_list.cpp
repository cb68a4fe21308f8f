/*
 * Reads the saved-list answers of the backend into plain records and fetches them over HTTP. A
 * service call awaits a GET, turns a status other than 200 into an exception, parses the body and
 * hands it to the fromJson() of the answer type, which calls those of the nested records. Reading
 * is lenient about single values and strict about structure: an unreadable number becomes 0 and a
 * missing text stays empty, but a wrongly shaped array or nested object throws and fails the whole
 * answer. Errors are logged here and passed on to the caller.
 */
#include "app/contacts/contact_list.h"

#include "app/core/api_path.h"
#include "platform/json/json_read.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

// Takes several keys because the same value can arrive under different names, such as "updated_at"
// and "updatedAt".
std::optional<QString> contactListText(const QJsonObject &o, json::Keys keys)
{
    return json::toText(json::find(o, keys));
}

QJsonArray objectArray(const QJsonObject &o, QStringView key)
{
    const QJsonValue value = o.value(key);
    // An absent or null array counts as an empty one; only a value of another type is an error.
    if (value.isNull() || value.isUndefined())
        return {};
    if (!value.isArray())
        throw std::invalid_argument(u"%1: expected an array"_s.arg(key).toStdString());
    const QJsonArray array = value.toArray();
    // Checking each element here lets callers use toObject() freely. Without it a stray number
    // would turn into a record full of defaults. For [{}, 5] under "results" the error reads
    // "results[1]: expected an object".
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject())
            throw std::invalid_argument(u"%1[%2]: expected an object"_s.arg(key, QString::number(i)).toStdString());
    }
    return array;
}

// Keeps "not sent" apart from "sent in the wrong shape": the first gives nullopt, the second
// throws.
std::optional<QJsonObject> optObject(const QJsonObject &o, QStringView key)
{
    const QJsonValue value = o.value(key);
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (!value.isObject())
        throw std::invalid_argument(u"%1: expected an object"_s.arg(key).toStdString());
    return value.toObject();
}

QJsonObject bodyObject(const ApiResponse &response)
{
    auto object = json::parseObject(response.body);
    if (!object)
        throw std::invalid_argument("the answer is not a JSON object");
    return *std::move(object);
}

} // namespace

// A result of 0 can be a real zero or an unreadable value; callers cannot tell which.
qint64 contact_lists::toInt(const QJsonValue &value)
{
    if (const auto integer = json::integerValue(value))
        return *integer;
    // Whole numbers have already returned, so 7.9 ends here as 0 and is not cut to 7. Only
    // strings, arrays and objects go further.
    if (value.isDouble() || value.isBool() || value.isNull() || value.isUndefined())
        return 0;
    // The string "42" reads as 42, and "n/a" as 0.
    const auto form = json::toText(value);
    return form ? json::parseInteger(*form).value_or(0) : 0;
}

using contact_lists::toInt;

ContactList ContactList::fromJson(const QJsonObject &o)
{
    ContactList list;
    list.id = toInt(o.value(u"id"));
    // The name is a plain string, so a missing one becomes empty, while the optional fields below
    // keep "missing" as nullopt.
    list.listName = contactListText(o, {u"list_name", u"name"}).value_or(QString());
    list.description = contactListText(o, {u"list_description", u"description"});
    list.recordCount = toInt(json::find(o, {u"record_count", u"recordCount"}));
    list.createdOn = contactListText(o, {u"created_on", u"created_at", u"createdAt"});
    list.updatedAt = contactListText(o, {u"updated_at", u"updatedAt"});
    // A non-empty created_by_name wins. Otherwise the name is taken from a created_by object, and
    // is empty if that object has none. When created_by is something else, such as a bare id,
    // createdBy stays unset.
    const auto byName = contactListText(o, {u"created_by_name"});
    if (byName && !byName->isEmpty())
        list.createdBy = byName;
    else if (const QJsonValue creator = o.value(u"created_by"); creator.isObject())
        list.createdBy = contactListText(creator.toObject(), {u"name", u"full_name"}).value_or(QString());
    return list;
}

ContactListResponse ContactListResponse::fromJson(const QJsonObject &o)
{
    ContactListResponse response;
    // Taken as sent and not checked against the number of results, which may be just one page of
    // them.
    response.count = toInt(o.value(u"count"));
    for (const QJsonValue &element : objectArray(o, u"results"))
        response.results.append(ContactList::fromJson(element.toObject()));
    return response;
}

ContactRecordData ContactRecordData::fromJson(const QJsonObject &o)
{
    // Values are matched to fields by position, in the order the struct declares them. Nearly all
    // have the same type, so reordering either side would still compile and put texts in the wrong
    // fields.
    return {toInt(o.value(u"id")),      contactListText(o, {u"type"}),  contactListText(o, {u"str"}),
            contactListText(o, {u"name"}),         contactListText(o, {u"email"}), contactListText(o, {u"phone"}),
            contactListText(o, {u"title"}),        contactListText(o, {u"call_status"}), contactListText(o, {u"call_remark"})};
}

// nullopt means "keep", so this can set a field to an empty string but cannot unset it. Both
// arguments have the same type and the remark comes first: copyWith(std::nullopt, "Busy") changes
// the status.
ContactRecordData ContactRecordData::copyWith(std::optional<QString> newCallRemark, std::optional<QString> newCallStatus) const
{
    ContactRecordData copy = *this;
    if (newCallRemark)
        copy.callRemark = std::move(newCallRemark);
    if (newCallStatus)
        copy.callStatus = std::move(newCallStatus);
    return copy;
}

ContactListRecord ContactListRecord::fromJson(const QJsonObject &o)
{
    ContactListRecord record;
    record.id = toInt(o.value(u"id"));
    record.list = toInt(o.value(u"list"));
    record.contentType = toInt(o.value(u"content_type"));
    // Stays unset when the object is missing; an object without a readable id gives 0 instead.
    if (const auto display = optObject(o, u"content_type_display"))
        record.contentTypeDisplayId = toInt(display->value(u"id"));
    record.objectId = toInt(o.value(u"object_id"));
    if (const auto data = optObject(o, u"record_data"))
        record.recordData = ContactRecordData::fromJson(*data);
    record.notes = contactListText(o, {u"notes"});
    record.addedAt = contactListText(o, {u"added_at"});
    return record;
}

ContactListRecord ContactListRecord::copyWith(std::optional<ContactRecordData> newRecordData) const
{
    ContactListRecord copy = *this;
    if (newRecordData)
        copy.recordData = std::move(newRecordData);
    return copy;
}

ContactListDetail ContactListDetail::fromJson(const QJsonObject &o)
{
    ContactListDetail detail;
    detail.id = toInt(o.value(u"id"));
    detail.listName = contactListText(o, {u"list_name"}).value_or(QString());
    detail.listDescription = contactListText(o, {u"list_description"});
    // Called for its check alone: a value of another type here makes the whole detail unreadable,
    // while a missing one is accepted.
    optObject(o, u"source_model_display"); // checked, not kept
    for (const QJsonValue &element : objectArray(o, u"list_records"))
        detail.listRecords.append(ContactListRecord::fromJson(element.toObject()));
    return detail;
}

// For page 2 and the search "a&b" the path is followed by "page=2&page_size=20&search=a%26b", then
// the ordering and the source model.
QString ContactListService::listsUrl(int page, const QString &search)
{
    // "page=" is joined straight to the path, so the path has to end in "?" or "&" already.
    QString url = ApiPath::getContactLists() + u"page=%1&page_size=%2"_s.arg(QString::number(page),
                                                                             QString::number(kPageSize));
    if (!search.isEmpty())
        url += u"&search="_s + platform::url::componentEncode(search);
    return url + u"&ordering=-created_on&source_model="_s + platform::url::componentEncode(kSourceModel);
}

QCoro::Task<ContactListResponse> ContactListService::fetchContactLists(int page, QString search) const
{
    try {
        const ApiResponse response = co_await m_api.getRequest(listsUrl(page, search), true);
        if (response.statusCode != 200) {
            // A transport failure is described by its own text, an HTTP one by its status number.
            const QString reason = response.isTransportError() ? response.transportError
                                                               : QString::number(response.statusCode);
            throw std::runtime_error(u"Failed to load contact lists: %1"_s.arg(reason).toStdString());
        }
        // Parsing stays inside the try so that an unreadable body is logged like a failed request.
        co_return ContactListResponse::fromJson(bodyObject(response));
    } catch (const std::exception &error) {
        platform::log::debug(u"Error in fetchContactLists: ", QString::fromUtf8(error.what()));
        // A bare throw keeps the exception's type, so callers can still tell std::runtime_error
        // from std::invalid_argument.
        throw;
    }
}

QCoro::Task<ContactListDetail> ContactListService::fetchContactListById(qint64 id) const
{
    try {
        const ApiResponse response = co_await m_api.getRequest(ApiPath::getContactListById(id), true);
        if (response.statusCode != 200) {
            const QString reason = response.isTransportError() ? response.transportError
                                                               : QString::number(response.statusCode);
            throw std::runtime_error(u"Failed to load contact list: %1"_s.arg(reason).toStdString());
        }
        // One malformed record in the list throws here, so a caller gets the complete detail or
        // none of it.
        co_return ContactListDetail::fromJson(bodyObject(response));
    } catch (const std::exception &error) {
        platform::log::debug(u"Error in fetchContactListById: ", QString::fromUtf8(error.what()));
        throw;
    }
}
