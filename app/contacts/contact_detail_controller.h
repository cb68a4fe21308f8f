#pragma once

// The controller of the open contact: loads one contact and its activity
// log and carries out the profile's actions on it. One instance at a time,
// found in the locator by type. Every operation takes the contact's id.
//
// The newest request wins (NewestLoad): a load asked while one runs, of the
// same contact or another, supersedes it and the older answer is ignored
// (so opening B while A loads shows B, and a drawer's reload after a save
// shows the saved values).

#include "app/contacts/contact_details.h"
#include "app/contacts/contact_service.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"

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
    // What a page of contact `id` shows: its record, its load running, its
    // 404 ("Contact not found"), its failure, or another contact held (the
    // page then asks for its own again).
    RecordLoad::State detailsStateOf(qint64 id) const;
    // Why the newest load of contact `id` failed; none while a load runs,
    // once one worked, when the failed load was another contact's, or when
    // the server answered that the contact does not exist (a fact, not a
    // failure: the page says "Contact not found").
    std::optional<QString> detailsFailureOf(qint64 id) const;
    // A write's follow-up: reloads contact `id` only while a profile shows
    // it (it is the selected contact), so a profile opened on another
    // contact meanwhile keeps its own.
    QCoro::Task<void> reloadShown(qint64 id);
    // The same for an edit that changes the log too: the contact and its log.
    void reloadShownWithLog(qint64 id);
    // The log entries held for `contactId`, in the server's order; empty
    // while the log held is another contact's (or none is).
    QList<ContactLog> logsOf(qint64 contactId) const;
    // Whether a log load of `contactId` worked, so that an empty `logsOf`
    // means the contact has no entries (not that none has loaded yet).
    bool logsHeldFor(qint64 contactId) const { return contactLogs() && m_heldLogsContactId == contactId; }
    // Why the newest log load of `contactId` failed; none while a load runs,
    // once one worked, or when the failed load was another contact's.
    std::optional<QString> logsFailureOf(qint64 contactId) const;
    // One page of partners (the `results` of the answer, elements unchanged),
    // or why it failed.
    QCoro::Task<ObjectsPage> fetchPartners(int page, QString search);
    // Stores a custom log entry of the contact, its body carrying `extra`
    // after the contact and the message; tells the user a failure. True when
    // stored (the log then reloads).
    QCoro::Task<bool> addCustomLog(qint64 contactId, QString message, ContactService::CustomLogFields extra = {});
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
    RecordLoad m_detailsLoad;
    NewestLoad m_logsLoad;
    // The contact whose log `contactLogs` holds.
    std::optional<qint64> m_heldLogsContactId;
    // The contact whose newest log load failed.
    std::optional<qint64> m_failedLogsContactId;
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
