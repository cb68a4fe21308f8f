#pragma once

// The e-mail outreach agent's result records: the contacts and companies it
// reached (with their paged envelopes), its funnel counts, its scheduler
// configuration and its AI e-mail templates.
//
// Reading is strict: a text takes the value's text form, a whole number must
// be a JSON number (truncated), a flag is true only for the boolean true, and
// a list element must be an object. A kept number holding text, or a list
// element that is not an object, makes fromJson throw std::invalid_argument.

#include "app/core/stored_record.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct EmailContactModel {
    qint64 id = 0;
    QString name;
    QString email;
    QString title;
    QString companyName;
    bool emailSent = false;
    bool opened = false;
    std::optional<QString> sentAt;
    QString website;

    static EmailContactModel fromJson(const QJsonObject &json);
    friend bool operator==(const EmailContactModel &, const EmailContactModel &) = default;
};

struct EmailFoundContact {
    QString name;
    friend bool operator==(const EmailFoundContact &, const EmailFoundContact &) = default;
};

struct EmailTrackedEmail {
    qint64 id = 0;
    bool sent = false;
    QString senderEmail;
    friend bool operator==(const EmailTrackedEmail &, const EmailTrackedEmail &) = default;
};

struct EmailCompanyLeadModel {
    qint64 id = 0;
    QString companyName;
    QString website;
    bool emailSent = false;
    QString runDate;
    QString status;
    bool opened = false;
    int openCount = 0;
    std::optional<QString> sentAt;
    QString name;
    int contactCount = 0;
    QList<EmailFoundContact> foundContacts;
    QList<EmailTrackedEmail> trackedEmails;

    // Tracked e-mails that went out.
    int deliveredCount() const;
    // "Opened", "Sent", "Scheduled" or "Pending".
    QString statusLabel() const;
    // The sending mailboxes' local parts, capitalised, each once.
    QStringList senderNames() const;

    static EmailCompanyLeadModel fromJson(const QJsonObject &json);
    friend bool operator==(const EmailCompanyLeadModel &, const EmailCompanyLeadModel &) = default;
};

template <class T>
struct EmailListResponse {
    int count = 0;
    std::optional<QString> next;
    QList<T> results;

    bool hasNextPage() const { return next && !next->isEmpty(); }
};

using EmailContactListResponse = EmailListResponse<EmailContactModel>;
using EmailCompanyListResponse = EmailListResponse<EmailCompanyLeadModel>;

EmailContactListResponse emailContactListFromJson(const QJsonObject &json);
EmailCompanyListResponse emailCompanyListFromJson(const QJsonObject &json);

struct EmailFunnelStatsModel {
    int emails = 0;
    int emailsSent = 0;
    int emailsOpened = 0;
    int enrichedCompanies = 0;
    int sentCompanies = 0;
    int openedCompanies = 0;
    int leadsCreated = 0;
    int emailsTotal = 0;

    static EmailFunnelStatsModel fromJson(const QJsonObject &json);
    friend bool operator==(const EmailFunnelStatsModel &, const EmailFunnelStatsModel &) = default;
};

struct EmailSchedulerConfigModel {
    bool discoveryEnabled = false;
    int discoveryLimit = 0;
    QString timezone;
    QString discoveryTime;
    bool outreachEnabled = false;
    bool sendEmails = false;
    int maxEmailCompanies = 0;
    int maxPeoplePerCompany = 0;
    int outreachPoolLimit = 0;
    QString emailSendWindowStart;
    QString emailSendWindowEnd;
    QString outreachTriggerTime;

    // Reads the object under "config" when there is one, else the answer.
    static EmailSchedulerConfigModel fromJson(const QJsonObject &json);
    friend bool operator==(const EmailSchedulerConfigModel &, const EmailSchedulerConfigModel &) = default;
};

struct EmailAiTemplateModel {
    qint64 id = 0;
    QString name;
    QString subject; // editor HTML
    QString body;    // editor HTML
    bool isDefault = false;
    bool isGlobal = false;
    QString createdOn;
    QString updatedAt;
    StoredRecord stored; // the template as the answer held it (set by the reader)

    static EmailAiTemplateModel fromJson(const QJsonObject &json);

    friend bool operator==(const EmailAiTemplateModel &, const EmailAiTemplateModel &) = default;
};

// The dashboard's range labels and the leads filter's presets, in local
// time. Day steps count calendar days, so a week across a clock change still
// starts on the right date.
namespace email_dates {

struct Range {
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
};

// "Today", "Yesterday", "Last Week", "Last Month"; anything else has no
// bounds.
Range rangeForLabel(const QString &label, const QDateTime &now);
// "today", "yesterday", "7days", "30days"; anything else has no bounds.
Range datesFor(const QString &preset, const QDateTime &now);
// "yyyy-MM-dd".
QString dayText(const QDateTime &at);

} // namespace email_dates
