/*
 * Turns the backend's loosely typed JSON into messages and merges a fresh list into the one on
 * screen. Each field passes through the same two converters, for text and for ids, so a number
 * sent as a string reads the same as a plain number. mergedAnswer() reads the entries, reusing
 * shown messages that have not changed, and hands the result to merged(), which decides which
 * unsent-looking local bubbles stay. A message without an id counts as local there, so the id
 * drives the whole merge.
 */
#include "app/integrations/whatsapp/whatsapp_message.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Any JSON value in its plain text form.
QString whatsappMessageText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Whole numbers go through qint64 because QString::number(double) keeps six significant
        // digits: 1234567 would become "1.23457e+06". A value such as 1.5 takes the line below.
        if (number == double(qint64(number)))
            return QString::number(qint64(number));
        return QString::number(number);
    }
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    if (value.isNull() || value.isUndefined())
        return {};
    return value.toVariant().toString();
}

std::optional<qint64> whatsappMessageId(const QJsonValue &value)
{
    // Accepts 17, "17" and " 17 " alike. A fraction, a null or text that is not a number gives no
    // id instead of 0, which would look like a real one.
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == double(qint64(number)))
            return qint64(number);
        return std::nullopt;
    }
    bool ok = false;
    const qint64 parsed = whatsappMessageText(value).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

} // namespace

QString WhatsAppMessage::timeLabel() const
{
    // The English locale keeps AM and PM whatever the system language is: 14:05 gives "2:05 PM".
    return QLocale(QLocale::English).toString(timestamp.time(), u"h:mm AP"_s);
}

QJsonObject WhatsAppMessage::toJsonForSend() const
{
    // An unknown contact is sent as an explicit JSON null, so the key is present either way.
    return QJsonObject{{u"contact_id"_s, contactId ? QJsonValue(*contactId) : QJsonValue()},
                       {u"message"_s, text},
                       {u"phone"_s, phone}};
}

WhatsAppMessage WhatsAppMessage::fromJson(const QJsonObject &json, const QDateTime &now)
{
    WhatsAppMessage message;
    message.id = whatsappMessageId(json.value(u"id"_s));
    message.contactId = whatsappMessageId(json.value(u"contact_id"_s));
    message.text = whatsappMessageText(json.value(u"text"_s));
    message.phone = whatsappMessageText(json.value(u"phone"_s));
    const QString stamp = json.value(u"timestamp"_s).isString() ? json.value(u"timestamp"_s).toString().trimmed() : QString();
    QDateTime when = stamp.isEmpty() ? QDateTime() : QDateTime::fromString(stamp, Qt::ISODateWithMs);
    // A second try for stamps that the format with milliseconds does not accept.
    if (!when.isValid() && !stamp.isEmpty())
        when = QDateTime::fromString(stamp, Qt::ISODate);
    message.timestamp = when.isValid() ? when.toLocalTime() : now;
    // Either field is enough to mark a message as sent from this side, and letter case does not
    // matter.
    message.isOutbound = whatsappMessageText(json.value(u"sender"_s)).toLower() == u"me"_s ||
                         whatsappMessageText(json.value(u"direction"_s)).toLower() == u"outbound"_s;
    message.status = whatsappMessageText(json.value(u"status"_s)).toLower();
    return message;
}

WhatsAppMessagesResponse WhatsAppMessagesResponse::fromJson(const QJsonObject &json, const QDateTime &now)
{
    WhatsAppMessagesResponse response;
    const QJsonValue list = json.value(u"messages"_s);
    if (!list.isArray())
        return response;
    const QJsonArray entries = list.toArray();
    response.messages.reserve(entries.size());
    for (const QJsonValue &entry : entries) {
        if (entry.isObject())
            response.messages.append(WhatsAppMessage::fromJson(entry.toObject(), now));
    }
    return response;
}

QList<WhatsAppMessage> whatsapp_merge::merged(const QList<WhatsAppMessage> &shown, const QList<WhatsAppMessage> &answer)
{
    if (answer.isEmpty())
        return shown;
    QSet<qint64> shownIds;
    QList<const WhatsAppMessage *> pending;
    // The pointers refer to elements of `shown`, which stays unchanged during the call, while
    // `result` is a list of its own that can grow freely.
    for (const WhatsAppMessage &message : shown) {
        if (message.id)
            shownIds.insert(*message.id);
        else
            pending.append(&message);
    }
    QList<WhatsAppMessage> result = answer;
    if (pending.isEmpty())
        return result;
    // The server's copies of what was sent: new outbound messages, each
    // standing for one local bubble of the same text.
    QList<const WhatsAppMessage *> copies;
    for (const WhatsAppMessage &message : answer) {
        if (message.isOutbound && message.id && !shownIds.contains(*message.id))
            copies.append(&message);
    }
    for (const WhatsAppMessage *local : pending) {
        const auto copy = std::find_if(copies.begin(), copies.end(),
                                       [local](const WhatsAppMessage *server) { return server->text == local->text; });
        // Each server copy is used up by one bubble. With two local "hi" bubbles and one new
        // outbound "hi" in the answer, the first bubble gives way and the second is appended.
        if (copy != copies.end())
            copies.erase(copy);
        else
            result.append(*local);
    }
    return result;
}

QList<WhatsAppMessage> whatsapp_merge::mergedAnswer(const QList<WhatsAppMessage> &shown, const QJsonObject &answer,
                                                    const QDateTime &now)
{
    const QJsonValue list = answer.value(u"messages"_s);
    // An answer without a list leaves the screen as it was.
    if (!list.isArray())
        return shown;
    const QJsonArray entries = list.toArray();
    QList<WhatsAppMessage> read;
    read.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonValue entry = entries.at(i);
        if (!entry.isObject())
            continue;
        const QJsonObject object = entry.toObject();
        // The place counts the entries read so far, not `i`, so a skipped entry does not shift the
        // comparison with the shown list.
        const qsizetype place = read.size();
        if (place < shown.size()) {
            const WhatsAppMessage &same = shown.at(place);
            // The id must be set, since two missing ids would compare equal. Text and status are
            // converted just as fromJson() does it, otherwise unchanged entries would look
            // changed.
            if (same.id && same.id == whatsappMessageId(object.value(u"id"_s)) &&
                same.text == whatsappMessageText(object.value(u"text"_s)) &&
                same.status == whatsappMessageText(object.value(u"status"_s)).toLower()) {
                // Reuse also keeps the earlier timestamp, so a message whose time could not be
                // read does not move to the current time at each poll.
                read.append(same);
                continue;
            }
        }
        read.append(WhatsAppMessage::fromJson(object, now));
    }
    return merged(shown, read);
}
