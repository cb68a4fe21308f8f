#include "platform/json/strict_reader.h"

#include "platform/json/json_text.h"

#include <limits>
#include <string_view>
#include <unordered_map>

namespace platform::json {

namespace {

QString describe(const JsonView &value)
{
    switch (value.type()) {
    case JsonView::Type::String:
        return QStringLiteral("a text");
    case JsonView::Type::Boolean:
        return QStringLiteral("a boolean");
    case JsonView::Type::Number:
        return value.integer() ? QStringLiteral("an integer") : QStringLiteral("a real number");
    case JsonView::Type::Array:
        return QStringLiteral("an array");
    case JsonView::Type::Object:
        return QStringLiteral("an object");
    case JsonView::Type::Null:
    case JsonView::Type::Undefined:
        break;
    }
    return QStringLiteral("null");
}

bool hasKind(const JsonView &value, StrictReader::Kind kind)
{
    switch (kind) {
    case StrictReader::Kind::Text:
        return value.isString();
    case StrictReader::Kind::Integer:
        return value.integer().has_value();
    case StrictReader::Kind::Number:
        return value.isNumber();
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

StrictReader::StrictReader(const JsonView &object, QString path)
    : m_path(std::move(path))
{
    take(object);
}

void StrictReader::take(const JsonView &object)
{
    if (object.document() && object.isObject()) {
        m_text = object.document();
        m_node = object.node();
        m_built = false;
    } else {
        m_object = object.toObject();
    }
}

const QJsonObject &StrictReader::source() const
{
    if (!m_built) {
        m_object = qtForm(JsonView(*m_text, m_node)).toObject();
        m_built = true;
    }
    return m_object;
}

JsonView StrictReader::view() const
{
    return m_text ? JsonView(*m_text, m_node) : JsonView(m_object);
}

JsonView StrictReader::member(QStringView key) const
{
    if (!m_text)
        return JsonView(m_object.value(key));
    if (!m_members.indexed())
        m_members.index(*m_text, m_node);
    const qsizetype found = m_members.find(key);
    return found < 0 ? JsonView() : JsonView(*m_text, found);
}

JsonView StrictReader::find(Keys keys) const
{
    for (QStringView key : keys) {
        JsonView value = member(key);
        if (value.isPresent())
            return value;
    }
    return {};
}

void StrictReader::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message.isEmpty() ? QStringLiteral("unreadable record") : message;
}

StrictReader::Found StrictReader::lookup(Keys keys, Kind kind)
{
    for (QStringView key : keys) {
        JsonView value = member(key);
        if (!value.isPresent())
            continue;
        if (!hasKind(value, kind)) {
            failType(childPath(key), kind, value);
            return {};
        }
        return {true, key, std::move(value)};
    }
    return {};
}

StrictReader::StrictReader(const JsonView &object, const StrictReader *parent, QStringView key, qsizetype index)
    : m_parent(parent)
    , m_key(key)
    , m_index(index)
{
    take(object);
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

void StrictReader::failType(const QString &path, Kind expected, const JsonView &actual)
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

std::optional<QString> StrictReader::optTextOf(QStringView key, const JsonView &value)
{
    if (!value.isPresent())
        return std::nullopt;
    if (!hasKind(value, Kind::Text)) {
        failType(childPath(key), Kind::Text, value);
        return std::nullopt;
    }
    return value.toString();
}

bool StrictReader::holds(QStringView key, const JsonView &value, Kind kind)
{
    if (!value.isPresent())
        return false;
    if (!hasKind(value, kind)) {
        failType(childPath(key), kind, value);
        return false;
    }
    return true;
}

QString StrictReader::textForm(Keys keys, const QString &fallback) const
{
    return optTextForm(keys).value_or(fallback);
}

std::optional<QString> StrictReader::optTextForm(Keys keys) const
{
    return json::toText(find(keys));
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
    const qint64 value = *found.value.integer();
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
    return found.value.integer();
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
    return qtForm(lookup(keys, Kind::Array).value).toArray();
}

std::optional<QJsonObject> StrictReader::object(Keys keys)
{
    const Found found = lookup(keys, Kind::Object);
    if (!found.present)
        return std::nullopt;
    return qtForm(found.value).toObject();
}

// Each distinct text in Qt's form once an answer: the rows of a page often
// carry the same small objects (a tag, a linked record), which then share
// one value instead of one parse each.
struct StrictReader::QtForms
{
    std::unordered_map<std::string_view, QJsonValue> values;
};

QJsonValue StrictReader::qtForm(const JsonView &value) const
{
    const JsonText *text = value.document();
    if (!text || !(value.isArray() || value.isObject()))
        return value.toValue();
    if (value.size() == 0)
        return value.isArray() ? QJsonValue(QJsonArray()) : QJsonValue(QJsonObject());
    const StrictReader *root = this;
    while (root->m_parent)
        root = root->m_parent;
    if (!root->m_qtForms)
        root->m_qtForms = std::make_shared<QtForms>();
    const QByteArrayView bytes = text->textOf(value.node());
    const auto [at, added] = root->m_qtForms->values.try_emplace(std::string_view(bytes.data(), size_t(bytes.size())));
    if (added)
        at->second = value.toValue();
    return at->second;
}

void StrictReader::expect(Keys keys, Kind kind)
{
    lookup(keys, kind);
}

} // namespace platform::json
