/*
 * Turns the body of a backend list response into typed entries and turns entries back into JSON. A
 * body first goes through findList, which reduces the accepted shapes to one array; then the
 * fromJson of the entry type reads the elements, taking its texts from lists of alternative keys.
 * The toJson methods write keys that the matching fromJson also reads, so a written entry can be
 * read back. Nothing here reports an error: unusable input ends as an empty list, an empty text or
 * an id of 0.
 */
#include "app/home/notifications_drawer/notification_models.h"

#include "platform/json/json_read.h"

#include <QJsonDocument>
#include <QStringList>

#include <initializer_list>
#include <optional>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

using KeyList = std::initializer_list<QStringView>;

// The first key whose value has a text form that is not blank, trimmed.
QString firstText(const QJsonObject &object, KeyList keys)
{
    // The order of the keys is their priority, and a blank value counts as missing: {"title": "
    // ", "subject": "Hi"} read with title before subject gives "Hi".
    for (const QStringView key : keys) {
        const std::optional<QString> text = json::toText(object.value(key));
        if (!text)
            continue;
        const QString trimmed = text->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return {};
}

qint64 readId(const QJsonObject &object)
{
    return json::toInteger(object.value(u"id")).value_or(0);
}

// The array behind an initializer_list lives as long as the list object it initialises, so these
// two namespace-scope lists can be read during the whole run.
const KeyList kCreatedAtKeys = {u"created_at", u"createdAt", u"timestamp", u"created_on"};
const KeyList kListKeys = {u"results", u"data", u"items", u"notifications", u"list"};

// The object that describes the person of a connection, when there is one.
QJsonObject personOf(const QJsonObject &root)
{
    // The first key that holds an object wins, even an empty one. Other kinds of value are passed
    // over: {"lead": "Ann", "user": {"name": "Bob"}} gives the object under "user".
    for (const QStringView key : {u"lead", u"relation", u"user", u"linkedin_user", u"contact", u"data", u"payload"}) {
        const QJsonValue value = root.value(key);
        if (value.isObject())
            return value.toObject();
    }
    return {};
}

QJsonArray listIn(const QJsonObject &object)
{
    // Arrays at this level are tried before going deeper, and an empty one ends the search too:
    // {"data": {"items": [1]}, "list": []} gives the empty list.
    for (const QStringView key : kListKeys) {
        const QJsonValue value = object.value(key);
        if (value.isArray())
            return value.toArray();
    }
    // Below this level an empty array cannot be told from no array, so the search moves on:
    // {"data": {"items": []}, "list": {"results": [7]}} gives [7].
    for (const QStringView key : kListKeys) {
        const QJsonValue value = object.value(key);
        if (!value.isObject())
            continue;
        const QJsonArray nested = listIn(value.toObject());
        if (!nested.isEmpty())
            return nested;
    }
    return {};
}

} // namespace

NotificationItem NotificationItem::fromJson(const QJsonObject &object)
{
    NotificationItem item;
    item.id = readId(object);
    item.title = firstText(object, {u"title", u"subject", u"name"});
    item.message = firstText(object, {u"message", u"body", u"description", u"text"});
    item.createdAt = firstText(object, kCreatedAtKeys);
    return item;
}

QJsonObject NotificationItem::toJson() const
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"message"_s, message}, {u"created_at"_s, createdAt}};
}

ConnectionNotification ConnectionNotification::fromJson(const QJsonObject &object)
{
    const QJsonObject person = personOf(object);
    ConnectionNotification item;
    item.id = readId(object);
    item.name = firstText(person, {u"name", u"full_name", u"first_name"});
    // Without a name in the person object the entry itself is asked, with the plain "name" and
    // "title" last: {"name": "Campaign", "lead_name": "Ann"} gives "Ann".
    if (item.name.isEmpty())
        item.name = firstText(object, {u"lead_name", u"lead_full_name", u"full_name", u"name", u"title"});
    item.avatarUrl = firstText(person, {u"profile_picture_url", u"profile_picture", u"avatar", u"image"});
    if (item.avatarUrl.isEmpty()) {
        item.avatarUrl = firstText(object, {u"lead_profile_picture_url", u"lead_profile_picture",
                                            u"profile_picture_url", u"profile_picture", u"avatar", u"image"});
    }
    item.message = firstText(object, {u"message", u"description", u"body", u"text"});
    // The default sentence uses the name, so the name has to be settled before this point.
    if (item.message.isEmpty()) {
        item.message = item.name.isEmpty() ? u"accepted your connection request"_s
                                           : item.name + u" accepted your connection request"_s;
    }
    item.createdAt = firstText(object, kCreatedAtKeys);
    return item;
}

QJsonObject ConnectionNotification::toJson() const
{
    return {{u"id"_s, id},
            {u"name"_s, name},
            {u"profile_picture_url"_s, avatarUrl},
            {u"message"_s, message},
            {u"created_at"_s, createdAt}};
}

namespace notification_json {

QJsonArray findList(const QByteArray &body)
{
    // Text that does not parse gives a null document, which is neither array nor object and so
    // falls through to the empty list.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return listIn(document.object());
    return {};
}

QList<NotificationItem> readNotifications(const QByteArray &body)
{
    return json::list(findList(body), &NotificationItem::fromJson);
}

QList<ConnectionNotification> readConnections(const QByteArray &body)
{
    return json::list(findList(body), &ConnectionNotification::fromJson);
}

QString initials(const QString &name)
{
    // Skipping empty parts makes two blanks in a row count as one and keeps word.at(0) in range:
    // "Ann  van Lee" gives "AV".
    const QStringList words = name.trimmed().split(u' ', Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
        const QString &word = words.at(i);
        // One character, not one UTF-16 unit: a letter outside the BMP stays whole.
        out += word.left(word.at(0).isHighSurrogate() ? 2 : 1).toUpper();
    }
    return out;
}

} // namespace notification_json
