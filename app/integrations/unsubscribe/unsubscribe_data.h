#pragma once

// The people who unsubscribed from the business's e-mails, as the backend
// lists them 20 at a time. The readers are strict: a typed key holding
// another JSON type fails the whole page (fromJson gives none).

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct UnsubscribeData
{
    std::optional<qint64> id;
    std::optional<QString> email;
    std::optional<qint64> user;
    std::optional<QString> userName;
    std::optional<qint64> contactId;
    std::optional<QString> country;
    std::optional<QString> suggestions; // any JSON value in its text form
    std::optional<QString> unsubscribeToken;
    std::optional<QString> unsubscribedAt;
    std::optional<QString> reason;
    std::optional<QString> ipAddress;
    std::optional<QString> userAgent;

    // "Contact" for an entry of a contact record, else "User".
    QString contactType() const { return contactId ? QStringLiteral("Contact") : QStringLiteral("User"); }

    static std::optional<UnsubscribeData> fromJson(const QJsonObject &json);
    friend bool operator==(const UnsubscribeData &, const UnsubscribeData &) = default;
};

struct UnsubscribeModel
{
    int count = 0;
    std::optional<QString> next;
    std::optional<QString> previous;
    QList<UnsubscribeData> results;

    static std::optional<UnsubscribeModel> fromJson(const QJsonObject &json);
};
