#pragma once

// One message of the WhatsApp conversation with a contact, as the backend
// lists it, and the merge of a fresh server list into the list on screen.

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct WhatsAppMessage
{
    std::optional<qint64> id;
    std::optional<qint64> contactId;
    QString text;
    QString phone;
    QDateTime timestamp; // local time
    bool isOutbound = false;
    QString status; // lower case; empty when none was given

    // "h:mm a".
    QString timeLabel() const;
    QJsonObject toJsonForSend() const;

    // `now` stands for a missing or unreadable time.
    static WhatsAppMessage fromJson(const QJsonObject &json, const QDateTime &now = QDateTime::currentDateTime());
    friend bool operator==(const WhatsAppMessage &, const WhatsAppMessage &) = default;
};

struct WhatsAppMessagesResponse
{
    QList<WhatsAppMessage> messages;

    // The list under `messages`; entries that are not objects are skipped.
    static WhatsAppMessagesResponse fromJson(const QJsonObject &json, const QDateTime &now = QDateTime::currentDateTime());
};

namespace whatsapp_merge {

// The list to show after a server answer. The server's list wins; a local
// bubble that has no id yet (a message just sent) stays after it until the
// server lists its own copy (an outbound message with the same text and an
// id not shown before). An empty answer keeps `shown` (a failed fetch).
QList<WhatsAppMessage> merged(const QList<WhatsAppMessage> &shown, const QList<WhatsAppMessage> &answer);
// The same from the answer's JSON. An entry with the id, text and status of
// the message shown at its place is that message again and is not read
// anew, so a poll that brings one new message builds one row.
QList<WhatsAppMessage> mergedAnswer(const QList<WhatsAppMessage> &shown, const QJsonObject &answer,
                                    const QDateTime &now = QDateTime::currentDateTime());

} // namespace whatsapp_merge
