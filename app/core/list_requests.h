#pragma once

// Small pieces the list controllers share around their requests: the id a
// route hands a page, the text of a failed answer, and one page of a local
// option list.

#include "app/core/api_service.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The "id" of a route argument: an integer, or the text of one.
std::optional<qint64> routeArgumentId(const QVariantMap &arguments);
// The "id" of a route argument only when it is an integer of any width.
std::optional<qint64> routeIntegerId(const QVariantMap &arguments);

// "Server error" for a refused status, the transport error for no answer.
QString serverFailureText(const ApiResponse &response);

// Page `page` (from 1) of the names holding `search` in any letter case, at
// most `pageSize` of them; empty past the end.
QStringList localOptionPage(const QStringList &names, int page, const QString &search, int pageSize);

// The ids as a JSON list of numbers, in order.
QJsonArray jsonIdArray(const QList<qint64> &ids);
