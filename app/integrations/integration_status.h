#pragma once

// The status records of the signed-in user's outside connections: the Google
// account used for Gmail (and the calendar), the WhatsApp Business account
// and the Meta Ads account with its ad account.
//
// The readers are strict: a flag is true only for the JSON boolean true; a
// text field takes a JSON string (trimmed), absent or null give none, and any
// other type makes the whole answer unreadable (fromJson gives none).
// `connected_at` is read only from a non-empty string holding an ISO 8601
// date-time; anything else gives none without failing the answer.
//
// Two records are equal when every field is: a load whose answer says what
// the last one said notifies no watcher, so a page that shows a status does
// not redraw each time the user comes back to the window.

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

struct GmailStatus
{
    bool connected = false;
    std::optional<QString> email;
    std::optional<QDateTime> connectedAt;
    QStringList aliases;

    static std::optional<GmailStatus> fromJson(const QJsonObject &json);
    friend bool operator==(const GmailStatus &, const GmailStatus &) = default;
};

struct WhatsappStatus
{
    bool connected = false;
    std::optional<QString> businessName;
    std::optional<QString> phoneNumber;
    std::optional<QDateTime> connectedAt;

    static std::optional<WhatsappStatus> fromJson(const QJsonObject &json);
    friend bool operator==(const WhatsappStatus &, const WhatsappStatus &) = default;
};

struct MetaAdsStatus
{
    bool connected = false;
    std::optional<QString> currency;
    std::optional<QDateTime> connectedAt;
    // Read (and type-checked) but shown nowhere.
    std::optional<QString> adAccountId;
    std::optional<QString> pageId;
    std::optional<QString> appId;
    std::optional<QString> metaBusinessId;

    static std::optional<MetaAdsStatus> fromJson(const QJsonObject &json);
    friend bool operator==(const MetaAdsStatus &, const MetaAdsStatus &) = default;
};

struct MetaAdsAccount
{
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> currency;
    // Read but shown nowhere.
    std::optional<int> accountStatus;
    std::optional<QString> timezoneName;
    std::optional<QString> balance;
    std::optional<QString> amountSpent;

    static std::optional<MetaAdsAccount> fromJson(const QJsonObject &json);
    friend bool operator==(const MetaAdsAccount &, const MetaAdsAccount &) = default;
};

namespace integration_json {
// An ISO 8601 date-time (a date, an optional time with a fraction, an
// optional "Z" or numeric offset); none for anything else.
std::optional<QDateTime> dateTime(const QJsonValue &value);
} // namespace integration_json
