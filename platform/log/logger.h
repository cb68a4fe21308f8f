#pragma once

// The application's one logger: the category "rivevad". A line is the
// context prefix followed by the text ("API => https://…", "RESPONSE BODY =>
// <JSON object, …>", or a method name such as "fetchContactLists error: ").
// Bodies, JSON values, headers, form fields and addresses are logged
// through the debugJson/debugBody/debugHeaders/debugFields/debugUrl helpers
// (mask.h): headers with their credentials masked, the others by their
// shape (keys and counts; an address's path and query keys), so no record
// of a person reaches the log. A line that names an address otherwise takes
// it through urlShape.
//
// Debug lines are off unless the category is enabled, e.g. with
// QT_LOGGING_RULES="rivevad.debug=true"; the helpers do no work then.

#include "platform/log/mask.h"

#include <QByteArrayView>
#include <QJsonValue>
#include <QList>
#include <QLoggingCategory>
#include <QMap>
#include <QString>
#include <QStringView>

#include <utility>

namespace platform::log {

const QLoggingCategory &category();
bool debugEnabled();

void debug(QStringView prefix, QStringView text);
void info(QStringView prefix, QStringView text);
void warning(QStringView prefix, QStringView text);
void error(QStringView prefix, QStringView text);

void debugJson(QStringView prefix, const QJsonValue &value);
void debugBody(QStringView prefix, QByteArrayView body);
void debugHeaders(QStringView prefix, const QMap<QString, QString> &headers);
void debugHeaders(QStringView prefix, const QList<std::pair<QByteArray, QByteArray>> &headers);
void debugFields(QStringView prefix, const QMap<QString, QString> &fields);
// An address by its shape (urlShape): the path and the query's keys.
void debugUrl(QStringView prefix, QStringView address);

} // namespace platform::log
