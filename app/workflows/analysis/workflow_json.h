#pragma once

// The tolerant readers of the workflow records (detail, analytics, lead runs,
// e-mail logs) and the body parser they read from.
//
// Qt's JSON parser turns a whole real literal such as 7.0 into the integer 7,
// but the integer reader takes only integers ("7" and 7 give 7, 7.0 gives 0).
// `parseWorkflowBody` therefore lays out the raw text of a body that may hold
// one (platform/json/json_text.h), where each number knows how it was
// written, and keeps every whole real literal as a marked value, which the
// readers below tell apart; a value copied out as it is (a node's settings, a
// step's output) is handed back through `workflowPlain`, which turns the
// marks into numbers again.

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

// One key of an object, read where the value lies (no copy of it is made);
// an absent key reads as undefined. The object must outlive the field.
class Field
{
public:
    Field(const QJsonObject &object, QLatin1StringView key)
        : m_at(object.constFind(key)), m_found(m_at != object.constEnd()),
          m_type(m_found ? m_at->type() : QJsonValue::Undefined)
    {
    }
    QJsonValue::Type type() const { return m_type; }
    bool isNull() const { return type() == QJsonValue::Null; }
    bool isUndefined() const { return !m_found; }
    bool isBool() const { return type() == QJsonValue::Bool; }
    bool isDouble() const { return type() == QJsonValue::Double; }
    bool isString() const { return type() == QJsonValue::String; }
    bool toBool() const { return m_found && m_at->toBool(); }
    double toDouble() const { return m_found ? m_at->toDouble() : 0.0; }
    QString toString() const { return m_found ? m_at->toString() : QString(); }
    QJsonValue value() const { return m_found ? QJsonValue(*m_at) : QJsonValue(QJsonValue::Undefined); }

private:
    QJsonObject::const_iterator m_at;
    bool m_found;
    QJsonValue::Type m_type;
};

// A JSON number, marked whole reals included.
bool isNumber(const QJsonValue &value);

// "" for null or absent; a number as its decimal text (7.0 as "7.0").
QString text(const QJsonValue &value);
QString text(const Field &value);
std::optional<QString> nullableText(const QJsonValue &value);
std::optional<QString> nullableText(const Field &value);
// 0 for null, absent, a real or anything that is no whole number.
int integer(const QJsonValue &value);
int integer(const Field &value);
std::optional<int> nullableInteger(const QJsonValue &value);
double real(const QJsonValue &value);
double real(const Field &value);
std::optional<double> nullableReal(const QJsonValue &value);
std::optional<double> nullableReal(const Field &value);
// ISO 8601; a zone mark gives UTC, none local time.
std::optional<QDateTime> date(const QJsonValue &value);
std::optional<QDateTime> date(const Field &value);

// The object elements of an array read by T::fromJson, in order; other
// elements are dropped, and a value that is no array gives none.
template <class T>
QList<T> records(const QJsonValue &value)
{
    QList<T> out;
    if (!value.isArray())
        return out;
    const QJsonArray elements = value.toArray();
    out.reserve(elements.size());
    for (auto it = elements.constBegin(); it != elements.constEnd(); ++it)
        if (it->isObject())
            out.append(T::fromJson(it->toObject()));
    return out;
}

} // namespace workflow_json
