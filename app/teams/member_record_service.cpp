/*
 * Sends the requests on one member record and reads their answers. Each request method awaits
 * m_api and hands back the raw ApiResponse, so judging it is left to the caller, who can pass it
 * to memberSaveAnswer and, on a refusal, to saveRefusalText. putMemberDetails fills the edit body
 * that update() sends.
 */
#include "app/teams/member_record_service.h"

#include "app/core/api_path.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

QCoro::Task<ApiResponse> MemberRecordService::details(qint64 id) const
{
    const QString address = ApiPath::getTeamById(id);
    co_return co_await m_api.getRequest(address, true);
}

QCoro::Task<ApiResponse> MemberRecordService::create(QJsonObject body) const
{
    const JsonBody json(body);
    const QString address = ApiPath::createTeam();
    co_return co_await m_api.postRequest(json, address, true);
}

QCoro::Task<ApiResponse> MemberRecordService::update(qint64 id, edit_body::EditBody body) const
{
    const QString address = ApiPath::getTeamById(id);
    co_return co_await m_api.putRecord(body, address);
}

QString saveRefusalText(const ApiResponse &response)
{
    if (response.isTransportError())
        return response.transportError;
    // A body that is not JSON gives a null document and so an empty object; the steps below then
    // find nothing and the fallback text is returned.
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    const QJsonObject body = document.object();
    // Takes the first entry of a list, else the value itself: ["a", "b"] gives "a". Numbers,
    // nested objects and empty lists turn into an empty string, which the steps below pass over.
    const auto textOf = [](const QJsonValue &value) {
        if (value.isArray() && !value.toArray().isEmpty())
            return value.toArray().first().toString().trimmed();
        return value.toString().trimmed();
    };
    if (const QString detail = textOf(body.value(u"detail"_s)); !detail.isEmpty())
        return detail;
    // QJsonObject iterates in key order, so with errors for both "email" and "phone" the email's
    // is returned.
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (const QString message = textOf(it.value()); !message.isEmpty())
            return message;
    }
    if (document.isArray() && !document.array().isEmpty())
        if (const QString message = textOf(document.array()); !message.isEmpty())
            return message;
    return u"Server error"_s;
}

void putMemberDetails(edit_body::EditBody &body, const MemberShownDetails &shown)
{
    body.putFrom(u"contactPerson"_s, {u"user"_s, u"name"_s}, shown.contactPerson.trimmed());
    body.putFrom(u"email"_s, {u"user"_s, u"email"_s}, shown.email.trimmed());
    body.putFrom(u"phone"_s, {u"user"_s, u"contact"_s}, shown.phone.trimmed());
    body.put(u"country"_s, shown.country.trimmed());
    body.putFrom(u"nda_signed"_s, {u"user"_s, u"nda_signed"_s}, shown.ndaSigned);
    body.putFrom(u"partnership_agreement"_s, {u"user"_s, u"partnership_agreement"_s}, shown.partnershipAgreement);
}

QCoro::Task<ApiResponse> MemberRecordService::remove(qint64 id) const
{
    const QString address = ApiPath::getTeamById(id);
    co_return co_await m_api.deleteRequest(address);
}

QCoro::Task<ApiResponse> MemberRecordService::unassignLead(qint64 leadId, qint64 memberId) const
{
    QJsonObject body;
    body.insert(u"lead_id"_s, leadId);
    body.insert(u"partner_id"_s, memberId);
    // The pair travels in the body, since this address takes no id, unlike the one remove() uses.
    const std::optional<JsonBody> payload = JsonBody(body);
    const QString address = ApiPath::unassignPartnersFromLead();
    co_return co_await m_api.deleteRequest(address, payload);
}

MemberSaveAnswer memberSaveAnswer(const ApiResponse &response, bool creating)
{
    MemberSaveAnswer answer;
    // A 204 therefore counts as saved for an update but not for a create.
    answer.saved = creating ? response.statusCode == 200 || response.statusCode == 201 : response.isSuccess();
    if (!answer.saved)
        return answer;
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    // A saved answer without an object body leaves record empty, so `saved` has to be checked on
    // its own.
    if (document.isObject())
        answer.record = document.object();
    return answer;
}
