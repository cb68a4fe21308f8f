#pragma once

// The controller of the open contact: loads one contact and its activity
// log and carries out the profile's actions on it. One instance at a time,
// found in the locator by type. Every operation takes the contact's id.
//
// Loads are keyed by the contact's id: a second load of the same contact
// while one runs is dropped, while a load of another contact supersedes the
// running one, whose answer is then ignored (so opening B while A loads
// shows B).

#include "app/contacts/contact_details.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

class ContactDetailController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kPartnersPageSize = 20;

    platform::Rx<std::optional<ContactDetails>> contactDetails;
    platform::Rx<bool> isLoading{false};
    platform::Rx<QString> errorMessage;
    platform::Rx<std::optional<ContactLogsResponse>> contactLogs;
    platform::Rx<bool> isLogsLoading{false};
    platform::Rx<QString> logsErrorMessage;
    platform::Rx<std::optional<qint64>> selectedContactId;
    platform::Rx<bool> isEnriching{false};

    // The registered instance, registered first when there is none.
    static ContactDetailController &findOrPut();

    QCoro::Task<void> fetchContactDetails(qint64 id, bool isMaster = false);
    QCoro::Task<void> fetchContactLogs(qint64 id);
    // One page of partners (the `results` of the answer, elements unchanged);
    // empty on any failure.
    QCoro::Task<QJsonArray> fetchPartners(int page, QString search);
    QCoro::Task<bool> addCustomLog(qint64 contactId, QString message);
    QCoro::Task<bool> deleteContact(qint64 id);
    QCoro::Task<bool> assignPartnersToContact(qint64 contactId, QList<qint64> partnerIds);
    // Tells the user the outcome; a failure to get an answer is raised again
    // so the caller skips its follow-up.
    QCoro::Task<void> unassignPartnerFromContact(qint64 contactId, qint64 partnerId);
    QCoro::Task<bool> assignCompanyToContact(qint64 companyId, qint64 contactId);
    QCoro::Task<bool> associateDealToContact(qint64 contactId, qint64 dealId);
    QCoro::Task<bool> enrichContact(qint64 contactId, QString linkedinUrl);

    // The partners page address.
    static QString partnersUrl(int page, const QString &search);

private:
    quint64 m_detailsLoad = 0; // generation of the newest contact load
    std::optional<qint64> m_detailsId;
    quint64 m_logsLoad = 0;
    std::optional<qint64> m_logsId;
};

namespace contact_messages {

// A body decoded as strict UTF-8 JSON; none on any error.
std::optional<QJsonValue> tryDecode(const QByteArray &body);

// The server's own words in a decoded body: the first non-blank text of
// `message`, `detail` and `error`; else the first entry of `errors` (or
// `non_field_errors`); else `fallback`.
QString serverMessage(const std::optional<QJsonValue> &body, const QString &fallback);

// The text form of a member of a JSON object body; none when the body is not
// an object or the member is missing or null.
std::optional<QString> memberText(const QByteArray &body, QStringView key);

} // namespace contact_messages
