#pragma once

// Masking of credentials before anything reaches a log line.
//
// A key is sensitive when it contains "password" or "token", or is "otp",
// "access", "refresh" or "auth_url" (all in any case); its value, whatever it holds, is
// replaced by "***". The "Authorization" header keeps only its scheme
// ("Bearer ***"); a header whose name is a sensitive key is masked whole.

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

// Objects and arrays are walked to any depth.
QJsonValue maskJson(const QJsonValue &value);

// A JSON body becomes masked compact JSON, or, when that is longer than
// kMaxLoggedBody, a summary of its shape (entry counts and keys, no values);
// a form body (a=b&c=d) has the values of sensitive keys masked; anything
// else is kept as it is. Bodies other than JSON are cut to kMaxLoggedBody
// bytes.
inline constexpr qsizetype kMaxLoggedBody = 2048;
QByteArray maskBody(QByteArrayView body);

QString maskAuthorization(QStringView value);
QMap<QString, QString> maskHeaders(const QMap<QString, QString> &headers);
QList<std::pair<QByteArray, QByteArray>> maskHeaders(const QList<std::pair<QByteArray, QByteArray>> &headers);

// Text fields of a form (multipart fields, query maps): by the key rule.
QMap<QString, QString> maskFields(const QMap<QString, QString> &fields);

} // namespace platform::log
