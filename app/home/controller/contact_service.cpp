#include "app/home/controller/contact_service.h"

#include "app/core/api_path.h"
#include "app/core/env_settings.h"

#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace {

platform::OrderedJsonArray idArray(const QList<qint64> &ids)
{
    platform::OrderedJsonArray array;
    for (const qint64 id : ids)
        array.append(id);
    return array;
}

void logPayload(QStringView operation, const platform::OrderedJsonObject &body)
{
    platform::log::debugBody(operation.toString() + u" payload => "_s, body.toJson());
}

} // namespace

QCoro::Task<ApiResponse> ContactService::moveToLeads(QList<qint64> ids) const
{
    const platform::OrderedJsonObject body{{u"contact_ids", idArray(ids)}};
    logPayload(u"MoveToLeads", body);
    const QString address = ApiPath::moveToLeads();
    auto sending = m_api.postRequest(body, address, true);
    co_return co_await sending;
}

QCoro::Task<ApiResponse> ContactService::updateRemark(qint64 contactId, QString remark) const
{
    const platform::OrderedJsonObject body{{u"contact_id", contactId}, {u"remark", remark}};
    logPayload(u"UpdateRemark", body);
    const QString address = ApiPath::updateRemarks();
    auto sending = m_api.putRequest(body, address);
    co_return co_await sending;
}

QCoro::Task<ApiResponse> ContactService::updateCallStatus(std::optional<QString> callRemark,
                                                          std::optional<QString> callStatus, qint64 contactId) const
{
    platform::OrderedJsonObject body{{u"contact_id", contactId}};
    if (callStatus)
        body.insert(u"call_status", *callStatus);
    if (callRemark)
        body.insert(u"call_remark", *callRemark);
    logPayload(u"UpdateCallStatus", body);
    const QString address = ApiPath::updateCallStatus();
    auto sending = m_api.putRequest(body, address);
    co_return co_await sending;
}

QCoro::Task<ApiResponse> ContactService::bulkDelete(QList<qint64> ids) const
{
    const platform::OrderedJsonObject body{{u"id__in", idArray(ids)}};
    logPayload(u"BulkDeleteContacts", body);
    const QString address = ApiPath::bulkDeleteContacts();
    const std::optional<JsonBody> payload = JsonBody(body);
    auto sending = m_api.deleteRequest(address, payload);
    co_return co_await sending;
}

QString ContactService::searchAddress(const QString &query, int page)
{
    return EnvSettings::baseUrl().value_or(QString()) + u"/contacts/?ordering=-createdAt&minimal_data=true&search="_s
        + platform::url::formEncode(query) + u"&page="_s + QString::number(page) + u"&page_size="_s
        + QString::number(kSearchPageSize);
}

QCoro::Task<QList<ContactData>> ContactService::searchContacts(QString query, int page) const
{
    try {
        const QString address = searchAddress(query, page);
        auto sending = m_api.getRequest(address, true);
        const ApiResponse response = co_await sending;
        if (response.statusCode != 200)
            co_return QList<ContactData>();
        const std::optional<QJsonObject> body = platform::json::parseObject(response.body);
        if (!body)
            throw std::invalid_argument("the answer is not a JSON object");
        QList<ContactData> rows;
        const QJsonValue results = body->value(u"results"_s);
        if (!results.isNull() && !results.isUndefined() && !results.isArray())
            throw std::invalid_argument("results: expected an array");
        for (const QJsonValue &element : results.toArray()) {
            if (!element.isObject())
                throw std::invalid_argument("results: expected objects");
            rows.append(ContactData::fromJson(element.toObject()));
        }
        co_return rows;
    } catch (const std::exception &error) {
        platform::log::debug(u"searchContacts error => ", QString::fromUtf8(error.what()));
    }
    co_return QList<ContactData>();
}
