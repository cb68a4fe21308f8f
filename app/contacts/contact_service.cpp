/*
 * Builds the address and JSON body of requests about contacts and passes them to the API layer.
 * Operations that send a body log it first, then return the API's task directly, so a bad status
 * reaches the caller as a plain ApiResponse. The search works differently: it awaits its answer,
 * reads it into rows and reports a bad status or unreadable body through a LoadResult. It also
 * chooses its own host from the settings, while the other operations take their address from
 * ApiPath.
 */
#include "app/contacts/contact_service.h"

#include "app/core/api_path.h"
#include "app/core/list_requests.h"
#include "app/core/env_settings.h"
#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::OrderedJsonObject;

namespace {

void logPayload(QStringView prefix, const OrderedJsonObject &body)
{
    // The body as sent, in its key order; the logger masks credentials.
    platform::log::debugBody(prefix, body.toJson());
}

} // namespace

// An empty setting counts as unset. Without that test, clearing it would give a search address
// that starts at "/api" with no host.
std::optional<QString> ContactService::searchHost()
{
    const auto own = EnvSettings::contactSearchUrl();
    if (own && !own->isEmpty())
        return own;
    return EnvSettings::baseUrl();
}

void ContactService::setSearchHost(std::optional<QString> host)
{
    EnvSettings::setContactSearchUrl(std::move(host));
}

QString ContactService::searchUrl(const QString &query, int page)
{
    // This arg() overload fills all four markers in one pass. Chained calls would read an encoded
    // query again: "a&b" becomes "a%26b", and "%26" would then count as a place marker.
    return u"%1/api/v1/contacts/?ordering=-createdAt&minimal_data=true&search=%2&page=%3&page_size=%4"_s.arg(
        searchHost().value_or(QString()), platform::url::formEncode(query), QString::number(page),
        QString::number(kSearchPageSize));
}

QCoro::Task<ApiResponse> ContactService::getContactById(qint64 id) const
{
    // Same path as updateContact(); only the HTTP verb tells reading from writing.
    return m_api.getRequest(ApiPath::updateContact(id), true);
}

QCoro::Task<ApiResponse> ContactService::createContact(OrderedJsonObject body) const
{
    logPayload(u"CreateContact payload => ", body);
    return m_api.postRequest(body, ApiPath::createContact(), true);
}

QCoro::Task<ApiResponse> ContactService::updateContact(qint64 id, edit_body::EditBody body) const
{
    logPayload(u"UpdateContact[%1] payload => "_s.arg(id), body.body());
    return m_api.putRecord(body, ApiPath::updateContact(id));
}

QCoro::Task<ApiResponse> ContactService::getContactLogs(qint64 id) const
{
    return m_api.getRequest(ApiPath::getContactLogs(id), true);
}

QCoro::Task<ApiResponse> ContactService::addCustomLog(qint64 contactId, QString message, CustomLogFields extra) const
{
    OrderedJsonObject body{{u"contact_id", contactId}, {u"message", message}};
    // Inserted after the two fixed members, so the body keeps the order the caller gave.
    for (const auto &[key, value] : extra)
        body.insert(key, value);
    logPayload(u"AddCustomLog payload => ", body);
    return m_api.postRequest(body, ApiPath::addCustomLog(), true);
}

QCoro::Task<ApiResponse> ContactService::bulkDelete(QList<qint64> ids) const
{
    // Ids 4 and 7 give {"id__in": [4, 7]}. An empty list is not stopped here; MyContactsController
    // returns before the call when nothing is selected.
    const OrderedJsonObject body{{u"id__in", jsonIdArray(ids)}};
    logPayload(u"BulkDeleteContacts payload => ", body);
    return m_api.deleteRequest(ApiPath::bulkDeleteContacts(), JsonBody(body));
}

QCoro::Task<ApiResponse> ContactService::moveToLeads(QList<qint64> ids) const
{
    const OrderedJsonObject body{{u"contact_ids", jsonIdArray(ids)}};
    logPayload(u"MoveToLeads payload => ", body);
    return m_api.postRequest(body, ApiPath::moveToLeads(), true);
}

QCoro::Task<ApiResponse> ContactService::bulkAssignPartners(QList<qint64> contactIds, QList<qint64> partnerIds) const
{
    // One request covers all pairs: contacts 4 and 5 with partner 9 give {"contact_ids": [4, 5],
    // "partners_id": [9]}.
    const OrderedJsonObject body{{u"contact_ids", jsonIdArray(contactIds)}, {u"partners_id", jsonIdArray(partnerIds)}};
    logPayload(u"BulkAssignPartners payload => ", body);
    return m_api.putAction(body, ApiPath::bulkAssignPartners());
}

// Takes the company first, while linkCompany() takes the contact first. Both are qint64, so
// swapped arguments compile. assignCompany(3, 7) sends contact_ids [7] and companies_id [3].
QCoro::Task<ApiResponse> ContactService::assignCompany(qint64 companyId, qint64 contactId) const
{
    const OrderedJsonObject body{{u"contact_ids", jsonIdArray({contactId})}, {u"companies_id", jsonIdArray({companyId})}};
    logPayload(u"AssignCompany payload => ", body);
    return m_api.putAction(body, ApiPath::assignCompanyToContacts());
}

QCoro::Task<ApiResponse> ContactService::linkCompany(qint64 contactId, qint64 companyId) const
{
    const OrderedJsonObject body{{u"business_id", companyId}};
    // Logs under the same prefix as updateContact(), though this body holds a single member.
    logPayload(u"UpdateContact[%1] payload => "_s.arg(contactId), body);
    return m_api.putAction(body, ApiPath::updateContact(contactId));
}

QCoro::Task<ApiResponse> ContactService::updateRemark(qint64 contactId, QString remark) const
{
    const OrderedJsonObject body{{u"contact_id", contactId}, {u"remark", remark}};
    logPayload(u"UpdateRemark payload => ", body);
    return m_api.putAction(body, ApiPath::updateRemarks());
}

// An absent value leaves its key out, while an empty string is sent as "". Contact 7 with the
// status "Busy" and no remark gives {"contact_id": 7, "call_status": "Busy"}.
QCoro::Task<ApiResponse> ContactService::updateCallStatus(qint64 contactId, std::optional<QString> callStatus,
                                                          std::optional<QString> callRemark) const
{
    OrderedJsonObject body{{u"contact_id", contactId}};
    if (callStatus)
        body.insert(u"call_status", *callStatus);
    if (callRemark)
        body.insert(u"call_remark", *callRemark);
    logPayload(u"UpdateCallStatus payload => ", body);
    return m_api.putAction(body, ApiPath::updateCallStatus());
}

QCoro::Task<LoadResult<QList<ContactData>>> ContactService::searchContactsPage(QString query, int page) const
{
    using Page = LoadResult<QList<ContactData>>;
    const ApiResponse response = co_await m_api.getRequest(searchUrl(query, page), true);
    // Stricter than a 2xx test: a 204 counts as a failed request too.
    if (response.statusCode != 200)
        co_return Page::failedRequest(response);
    try {
        const std::optional<StoredRecord> body = StoredRecord::fromResponse(response);
        if (!body)
            throw std::invalid_argument("the answer is not a JSON object");
        AnswerReader reader(*body);
        QList<ContactData> rows = reader.recordList({u"results"}, &ContactData::read);
        // The reader collects its error instead of throwing, so the rows may be used only after
        // this check. Throwing here joins both read failures in the one handler below.
        if (!reader.ok())
            throw std::invalid_argument(reader.error().toStdString());
        co_return Page::loaded(rows);
    } catch (const std::exception &error) {
        platform::log::debug(u"searchContacts error => ", QString::fromUtf8(error.what()));
        // The detailed cause goes to the log only; the caller gets a reason derived from the
        // response.
        co_return Page::failed(responseFailureReason(response, true));
    }
}

