#pragma once

// A bulk campaign as the backend's "/campaigns/" resource keeps it, with its
// paged list answer, one page of its recipients and its recipients summary.
//
// Reading is forgiving about missing and null values (texts become empty or
// none, counters 0) and strict about structure: a nested block that is not an
// object, or a list element that is not an object, makes the whole answer
// unreadable (std::invalid_argument).

#include "app/core/stored_record.h"
#include "platform/json/ordered_json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace campaigns {

// An integer stays; a text is parsed as a decimal integer; a number with a
// fraction, a boolean or anything unreadable gives none.
std::optional<qint64> _toIntOrNull(const QJsonValue &value);
// Any number; a text parsed as a real number; none otherwise.
std::optional<double> _toDoubleOrNull(const QJsonValue &value);
// A route's campaign id: an integer, or a text of decimal digits.
std::optional<qint64> idArgument(const QVariant &value);

} // namespace campaigns

struct MessageTemplateInfo
{
    qint64 id = 0;
    QString templateName;
    QString templateType;
    QString templateStatus;
    std::optional<QString> templateSubject;
    std::optional<QString> templateBody;
    std::optional<QString> createdOn;

    static MessageTemplateInfo fromJson(const QJsonObject &json);
    platform::OrderedJsonObject toJson() const;
    friend bool operator==(const MessageTemplateInfo &, const MessageTemplateInfo &) = default;
};

struct RecipientStats
{
    qint64 pending = 0;
    qint64 scheduled = 0;
    qint64 delivered = 0;
    qint64 failed = 0;

    static RecipientStats fromJson(const QJsonObject &json);
    platform::OrderedJsonObject toJson() const;
    friend bool operator==(const RecipientStats &, const RecipientStats &) = default;
};

struct Campaign
{
    qint64 id = 0;
    QString campaignName;
    QString campaignType; // "BULK_EMAIL" or "BULK_WHATSAPP"
    QString campaignStatus;
    QString sourceModelName;
    std::optional<QString> listName;
    std::optional<QString> startDatetime;
    std::optional<QString> startDatetimeGmt;
    std::optional<qint64> timeSpanStartRange;
    std::optional<qint64> timeSpanEndRange;
    std::optional<QString> timeSpanType;
    std::optional<qint64> executionCount;
    std::optional<QString> lastExecutedAt;
    std::optional<qint64> totalRecipients;
    std::optional<MessageTemplateInfo> messageTemplateInfo;
    std::optional<RecipientStats> recipientStats;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;
    // Written by the set-up and the edit drawers; read back when the backend
    // sends it, so that an edit does not blank it. The campaign's end is
    // `lastExecutedAt`: the record keeps no end of its own.
    std::optional<QString> description;
    // The campaign as the answer held it: an edit's body starts from it.
    StoredRecord stored;

    // `answer` is the stored record of the answer it was read from.
    static Campaign fromJson(const StoredRecord &answer);
    // The 18 keys of the record in their order, absent values as null.
    platform::OrderedJsonObject toJson() const;

    bool isEmail() const { return campaignType == u"BULK_EMAIL"; }

    friend bool operator==(const Campaign &, const Campaign &) = default;
};

struct CampaignModel
{
    qint64 count = 0;
    std::optional<QString> next;
    QList<Campaign> results;

    static CampaignModel fromJson(const QJsonObject &json);
    // Throws std::invalid_argument also when the body is not a JSON object.
    static CampaignModel fromBody(const QByteArray &body);
};

struct CampaignRecipient
{
    qint64 id = 0;
    QString modelName;
    QString recipientName;
    std::optional<QString> messageStatus; // "PENDING", "SENT", "DELIVERED", "FAILED", …
    std::optional<QString> scheduledTime;
    std::optional<QString> sentAt;
    std::optional<QString> recipientEmail;
    std::optional<QString> recipientPhone;

    static CampaignRecipient fromJson(const QJsonObject &json);
    friend bool operator==(const CampaignRecipient &, const CampaignRecipient &) = default;
};

struct CampaignRecipientsResponse
{
    std::optional<QString> next;
    QList<CampaignRecipient> results;

    static CampaignRecipientsResponse fromJson(const QJsonObject &json);
    static CampaignRecipientsResponse fromBody(const QByteArray &body);
};

struct SummaryRecipientStats
{
    qint64 total = 0;
    qint64 pending = 0;
    qint64 delivered = 0;
    qint64 failed = 0;
    qint64 scheduled = 0;
    qint64 sending = 0;

    friend bool operator==(const SummaryRecipientStats &, const SummaryRecipientStats &) = default;
};

struct CampaignSummary
{
    QString campaignStatus;
    SummaryRecipientStats recipientStats;
    // The progress of the newest execution, when the answer names one.
    std::optional<double> latestProgress;

    static CampaignSummary fromJson(const QJsonObject &json);
    static CampaignSummary fromBody(const QByteArray &body);

    friend bool operator==(const CampaignSummary &, const CampaignSummary &) = default;
};
