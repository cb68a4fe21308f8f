#pragma once

// The two kinds of entry of the notification drawer: the unread system
// notifications of the backend and the new LinkedIn connections made by the
// user's outreach agents. Both are read tolerantly: every field takes the
// first of several keys that holds a non-empty text, and an id reads from a
// number or a numeric text (0 otherwise).

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

struct NotificationItem
{
    qint64 id = 0;
    QString title;
    QString message;
    QString createdAt;

    static NotificationItem fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    friend bool operator==(const NotificationItem &, const NotificationItem &) = default;
};

struct ConnectionNotification
{
    qint64 id = 0;
    QString name;
    QString avatarUrl;
    QString message; // never empty: a default sentence names the person
    QString createdAt;

    static ConnectionNotification fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    friend bool operator==(const ConnectionNotification &, const ConnectionNotification &) = default;
};

namespace notification_json {

// The list a notifications body holds: the body itself when it is a list,
// else the first list under "results", "data", "items", "notifications" or
// "list", else the first non-empty list found the same way inside those keys'
// objects, searched depth first. Empty when the body is not JSON or holds
// no list.
QJsonArray findList(const QByteArray &body);

QList<NotificationItem> readNotifications(const QByteArray &body);
QList<ConnectionNotification> readConnections(const QByteArray &body);

// The initials of a connection's avatar: the first character of each of the
// first two blank-separated words of the trimmed name, upper-cased; empty for
// an empty name.
QString initials(const QString &name);

} // namespace notification_json
