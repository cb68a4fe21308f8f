#include "platform/json/strict_reader.h"

#include <limits>

namespace platform::json {

namespace {

QString describe(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return isInteger(value) ? QStringLiteral("an integer") : QStringLiteral("a real number");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}

bool hasKind(const QJsonValue &value, StrictReader::Kind kind)
{
    switch (kind) {
    case StrictReader::Kind::Text:
        return value.isString();
    case StrictReader::Kind::Integer:
        return isInteger(value);
    case StrictReader::Kind::Number:
        return value.isDouble();
    case StrictReader::Kind::Boolean:
        return value.isBool();
    case StrictReader::Kind::Array:
        return value.isArray();
    case StrictReader::Kind::Object:
        return value.isObject();
    }
    return false;
}

} // namespace

QString StrictReader::kindName(Kind kind)
{
    switch (kind) {
    case StrictReader::Kind::Text:
        return QStringLiteral("a text");
    case StrictReader::Kind::Integer:
        return QStringLiteral("an integer");
    case StrictReader::Kind::Number:
        return QStringLiteral("a number");
    case StrictReader::Kind::Boolean:
        return QStringLiteral("a boolean");
    case StrictReader::Kind::Array:
        return QStringLiteral("an array");
    case StrictReader::Kind::Object:
        return QStringLiteral("an object");
    }
    return {};
}

StrictReader::StrictReader(QJsonObject object, QString path)
    : m_object(std::move(object))
    , m_path(std::move(path))
{
}

void StrictReader::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message.isEmpty() ? QStringLiteral("unreadable record") : message;
}

StrictReader::Found StrictReader::lookup(Keys keys, Kind kind)
{
    for (QStringView key : keys) {
        QJsonValue value = m_object.value(key);
        if (value.isNull() || value.isUndefined())
            continue;
        if (!hasKind(value, kind)) {
            failType(childPath(key), kind, value);
            return {};
        }
        return {true, key, std::move(value)};
    }
    return {};
}

StrictReader::StrictReader(QJsonObject object, const StrictReader *parent, QStringView key, qsizetype index)
    : m_object(std::move(object))
    , m_parent(parent)
    , m_key(key)
    , m_index(index)
{
}

QString StrictReader::path() const
{
    if (!m_parent)
        return m_path;
    return m_index < 0 ? m_parent->childPath(m_key) : m_parent->elementPath(m_key, m_index);
}

QString StrictReader::childPath(QStringView key) const
{
    const QString own = path();
    return own.isEmpty() ? key.toString() : own + u'.' + key.toString();
}

QString StrictReader::elementPath(QStringView key, qsizetype index) const
{
    return childPath(key) + u'[' + QString::number(index) + u']';
}

void StrictReader::failType(const QString &path, Kind expected, const QJsonValue &actual)
{
    fail(QStringLiteral("%1: expected %2, got %3").arg(path, kindName(expected), describe(actual)));
}

bool StrictReader::adopt(const StrictReader &child)
{
    if (child.ok())
        return true;
    fail(child.error());
    return false;
}

QString StrictReader::text(Keys keys, const QString &fallback)
{
    return optText(keys).value_or(fallback);
}

std::optional<QString> StrictReader::optText(Keys keys)
{
    const Found found = lookup(keys, Kind::Text);
    if (!found.present)
        return std::nullopt;
    return found.value.toString();
}

std::optional<QString> StrictReader::optTextOf(QStringView key, const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (!hasKind(value, Kind::Text)) {
        failType(childPath(key), Kind::Text, value);
        return std::nullopt;
    }
    return value.toString();
}

bool StrictReader::holds(QStringView key, const QJsonValue &value, Kind kind)
{
    if (value.isNull() || value.isUndefined())
        return false;
    if (!hasKind(value, kind)) {
        failType(childPath(key), kind, value);
        return false;
    }
    return true;
}

QString StrictReader::textForm(Keys keys, const QString &fallback) const
{
    return json::string(m_object, keys, fallback);
}

std::optional<QString> StrictReader::optTextForm(Keys keys) const
{
    return json::optString(m_object, keys);
}

int StrictReader::integer(Keys keys, int fallback)
{
    return optInteger(keys).value_or(fallback);
}

std::optional<int> StrictReader::optInteger(Keys keys)
{
    const Found found = lookup(keys, Kind::Integer);
    if (!found.present)
        return std::nullopt;
    const qint64 value = *integerValue(found.value);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        fail(QStringLiteral("%1: integer %2 out of range").arg(childPath(found.key), QString::number(value)));
        return std::nullopt;
    }
    return static_cast<int>(value);
}

qint64 StrictReader::integer64(Keys keys, qint64 fallback)
{
    return optInteger64(keys).value_or(fallback);
}

std::optional<qint64> StrictReader::optInteger64(Keys keys)
{
    const Found found = lookup(keys, Kind::Integer);
    if (!found.present)
        return std::nullopt;
    return integerValue(found.value);
}

double StrictReader::number(Keys keys, double fallback)
{
    return optNumber(keys).value_or(fallback);
}

std::optional<double> StrictReader::optNumber(Keys keys)
{
    const Found found = lookup(keys, Kind::Number);
    if (!found.present)
        return std::nullopt;
    return found.value.toDouble();
}

bool StrictReader::boolean(Keys keys, bool fallback)
{
    return optBoolean(keys).value_or(fallback);
}

std::optional<bool> StrictReader::optBoolean(Keys keys)
{
    const Found found = lookup(keys, Kind::Boolean);
    if (!found.present)
        return std::nullopt;
    return found.value.toBool();
}

QJsonArray StrictReader::array(Keys keys)
{
    return lookup(keys, Kind::Array).value.toArray();
}

std::optional<QJsonObject> StrictReader::object(Keys keys)
{
    const Found found = lookup(keys, Kind::Object);
    if (!found.present)
        return std::nullopt;
    return found.value.toObject();
}

void StrictReader::expect(Keys keys, Kind kind)
{
    lookup(keys, kind);
}

} // namespace platform::json
