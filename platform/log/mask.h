#pragma once

// What of a value may reach a log line.
//
// Credentials: a key is sensitive when it contains "password" or "token", or
// is "otp", "access" or "refresh" (all in any case). The "Authorization"
// header keeps only its scheme ("Bearer ***"); a header whose name is a
// sensitive key is masked whole.
//
// Bodies and fields carry records of people (names, e-mails, phones), so
// they are logged by their shape only: keys and entry counts, never a value.

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>

#include <utility>

namespace platform::log {

inline constexpr QStringView kMask = u"***";

bool isSensitiveKey(QStringView key);

// A body's shape: a JSON object as "<JSON object, N bytes: key list[3]
// user{id name}>" (the keys, the entry count of each list and the keys of
// each object, one level down), a JSON array as "<JSON array of 20 entries,
// N bytes>", a form body (a=b&c=d) as "<form, N bytes: a c>", the empty body
// as "<empty>" and anything else as "<N bytes, not JSON>".
QByteArray bodyShape(QByteArrayView body);
// The same for one JSON value; a text, a number or null shows only its kind,
// a boolean its value.
QString jsonShape(const QJsonValue &value);

QString maskAuthorization(QStringView value);
QMap<QString, QString> maskHeaders(const QMap<QString, QString> &headers);
QList<std::pair<QByteArray, QByteArray>> maskHeaders(const QList<std::pair<QByteArray, QByteArray>> &headers);

// Text fields of a form (multipart fields, query maps): "{a, b}", the keys.
QString fieldsShape(const QMap<QString, QString> &fields);

// An address by its shape: the scheme, host and path, and of the query its
// keys alone ("https://host/contacts/?page&search"), since a query value
// may be a search, an e-mail or a name. A user name or password before the
// host and the fragment are left out.
QString urlShape(QStringView address);

} // namespace platform::log
