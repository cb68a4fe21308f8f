#pragma once

// The tolerant readers of the workflow records (detail, analytics, lead runs,
// e-mail logs) and the body parser they read from.
//
// Qt's JSON parser turns a whole real literal such as 7.0 into the integer 7,
// but the integer reader takes only integers ("7" and 7 give 7, 7.0 gives 0).
// `parseWorkflowBody` therefore scans the raw text first and keeps every whole
// real literal as a marked value, which the readers below tell apart; a value
// copied out as it is (a node's settings, a step's output) is handed back
// through `workflowPlain`, which turns the marks into numbers again.

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace workflow_json {

// The body as a JSON object; none when it is not valid JSON or not an object.
std::optional<QJsonObject> parseWorkflowBody(const QByteArray &body);

// The value with every mark turned back into its number (deeply).
QJsonValue workflowPlain(const QJsonValue &value);
QJsonObject workflowPlain(const QJsonObject &object);

// A JSON number, marked whole reals included.
bool isNumber(const QJsonValue &value);

// "" for null or absent; a number as its decimal text (7.0 as "7.0").
QString text(const QJsonValue &value);
std::optional<QString> nullableText(const QJsonValue &value);
// 0 for null, absent, a real or anything that is no whole number.
int integer(const QJsonValue &value);
std::optional<int> nullableInteger(const QJsonValue &value);
double real(const QJsonValue &value);
std::optional<double> nullableReal(const QJsonValue &value);
// ISO 8601; a zone mark gives UTC, none local time.
std::optional<QDateTime> date(const QJsonValue &value);

// The object elements of an array read by T::fromJson, in order; other
// elements are dropped, and a value that is no array gives none.
template <class T>
QList<T> records(const QJsonValue &value)
{
    QList<T> out;
    if (!value.isArray())
        return out;
    for (const QJsonValue &element : value.toArray())
        if (element.isObject())
            out.append(T::fromJson(element.toObject()));
    return out;
}

} // namespace workflow_json
