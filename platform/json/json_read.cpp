/*
 * Reads typed values out of JSON objects whose fields may go by several names and arrive as
 * numbers or as strings. A getter first picks the value by its keys, then passes it to a converter
 * that gives an empty optional when the value does not fit; the getters with a fallback build on
 * that. Strict and loose conversions differ in what they accept, not in how they look values up.
 */
#include "platform/json/json_read.h"

#include "platform/json/json_view.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace platform::json {

namespace {

// Serves as the default passed to QJsonValue::toInteger, so getting it back signals that the
// number was not a whole qint64.
constexpr qint64 kMinInt64 = std::numeric_limits<qint64>::min();

// -2^63 is the one double that converts to the sentinel below on its own.
constexpr double kMinInt64AsDouble = -9223372036854775808.0;

// Out-of-range values become none instead of wrapping: 3000000000 fits qint64 but not int, so
// callers use their fallback.
std::optional<int> narrow(std::optional<qint64> value)
{
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d;
}

} // namespace

// Null counts as absent, so with keys a, b the object `{"a":null,"b":5}` gives 5. A non-null value
// of an unsuitable type still ends the search; later keys are not tried for a better one.
QJsonValue find(const QJsonObject &object, Keys keys)
{
    for (QStringView key : keys) {
        QJsonValue value = object.value(key);
        if (!value.isNull() && !value.isUndefined())
            return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

std::optional<qint64> integerValue(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const qint64 i = value.toInteger(kMinInt64);
    if (i == kMinInt64 && value.toDouble() != kMinInt64AsDouble)
        return std::nullopt;
    return i;
}

std::optional<qint64> parseInteger(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    // A bare "0x" is too short for this branch, stays decimal and fails at the "x".
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        text = text.sliced(2);
    }
    if (text.isEmpty())
        return std::nullopt;

    // Accumulate the magnitude; the negative range is one larger.
    const quint64 limit = negative ? quint64(1) << 63 : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (QChar c : text) {
        const int d = digitValue(c, base);
        // Tested before multiplying, so the magnitude never overflows. With 922337203685477580
        // gathered, a next digit 8 passes only for a negative number: (limit - 8) / 10 is
        // 922337203685477580 there, but one less for a positive one.
        if (d < 0 || magnitude > (limit - quint64(d)) / quint64(base))
            return std::nullopt;
        magnitude = magnitude * quint64(base) + quint64(d);
    }
    // 2^63 has no positive qint64 to negate, so the smallest value is returned directly.
    if (negative)
        return magnitude == (quint64(1) << 63) ? kMinInt64 : -qint64(magnitude);
    return qint64(magnitude);
}

std::optional<QString> toTextOrJson(const QJsonValue &value)
{
    return toTextOrJson(JsonView(value));
}

std::optional<QString> toText(const QJsonValue &value)
{
    return toText(JsonView(value));
}

// Strict: 2.5 and "2.5" both give none, while "0x10" gives 16.
std::optional<qint64> toInteger(const QJsonValue &value)
{
    if (value.isDouble())
        return integerValue(value);
    if (value.isString())
        return parseInteger(value.toString());
    return std::nullopt;
}

// Looser for numbers only: 2.9 gives 2 and -2.9 gives -2, but the string "2.9" still gives none.
std::optional<qint64> toLooseInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return toInteger(value);
    // Whole numbers are taken exactly first, because a double cannot hold every integer beyond
    // 2^53.
    if (const auto i = integerValue(value))
        return i;
    const double truncated = std::trunc(value.toDouble());
    // 2^63 itself is out of range; -2^63 is the smallest value in range.
    if (!std::isfinite(truncated) || truncated >= 9223372036854775808.0 || truncated < kMinInt64AsDouble)
        return std::nullopt;
    // Converting a double outside the range of qint64 is undefined in C++, so the check above must
    // come first.
    return static_cast<qint64>(truncated);
}

std::optional<double> toNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double d = QStringView(value.toString()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

bool toBoolean(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::String:
        return value.toString().compare(u"true", Qt::CaseInsensitive) == 0;
    case QJsonValue::Double:
        // An empty optional never equals 1, so 2.5 is false, as is 2.
        return integerValue(value) == 1;
    default:
        return false;
    }
}

// Unlike toBoolean, any non-zero number is true, 0.5 included, and strings are trimmed and may be
// "1", "yes", "y" or "t".
bool toLooseBoolean(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0.0;
    case QJsonValue::String: {
        const QString text = value.toString().trimmed().toLower();
        return text == u"true" || text == u"1" || text == u"yes" || text == u"y" || text == u"t";
    }
    default:
        return false;
    }
}

QString string(const QJsonObject &object, Keys keys, const QString &fallback)
{
    return optString(object, keys).value_or(fallback);
}

std::optional<QString> optString(const QJsonObject &object, Keys keys)
{
    return toText(find(object, keys));
}

// The fallback stands in only for an absent or null value. One that is present but unreadable,
// such as "abc", gives false even when the fallback is true.
bool boolean(const QJsonObject &object, Keys keys, bool fallback)
{
    const QJsonValue value = find(object, keys);
    return value.isUndefined() ? fallback : toBoolean(value);
}

std::optional<bool> optBoolean(const QJsonObject &object, Keys keys)
{
    const QJsonValue value = find(object, keys);
    if (value.isUndefined())
        return std::nullopt;
    return toBoolean(value);
}

bool looseBoolean(const QJsonObject &object, Keys keys, bool fallback)
{
    const QJsonValue value = find(object, keys);
    return value.isUndefined() ? fallback : toLooseBoolean(value);
}

// Here the fallback also replaces a value that is present but not a whole number within int.
int integer(const QJsonObject &object, Keys keys, int fallback)
{
    return optInteger(object, keys).value_or(fallback);
}

std::optional<int> optInteger(const QJsonObject &object, Keys keys)
{
    return narrow(toInteger(find(object, keys)));
}

qint64 integer64(const QJsonObject &object, Keys keys, qint64 fallback)
{
    return optInteger64(object, keys).value_or(fallback);
}

std::optional<qint64> optInteger64(const QJsonObject &object, Keys keys)
{
    return toInteger(find(object, keys));
}

int looseInteger(const QJsonObject &object, Keys keys, int fallback)
{
    return optLooseInteger(object, keys).value_or(fallback);
}

std::optional<int> optLooseInteger(const QJsonObject &object, Keys keys)
{
    return narrow(toLooseInteger(find(object, keys)));
}

double number(const QJsonObject &object, Keys keys, double fallback)
{
    return optNumber(object, keys).value_or(fallback);
}

std::optional<double> optNumber(const QJsonObject &object, Keys keys)
{
    return toNumber(find(object, keys));
}

// Absent and wrongly typed values both come back as an empty object; optObject tells them apart
// from a real empty one.
QJsonObject object(const QJsonObject &object, Keys keys)
{
    return find(object, keys).toObject();
}

std::optional<QJsonObject> optObject(const QJsonObject &object, Keys keys)
{
    const QJsonValue value = find(object, keys);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

QJsonArray array(const QJsonObject &object, Keys keys)
{
    return find(object, keys).toArray();
}

// Elements without a text form are left out, so the list can be shorter than the array and
// positions may shift.
QStringList stringList(const QJsonObject &object, Keys keys)
{
    const QJsonArray elements = array(object, keys);
    QStringList out;
    out.reserve(elements.size());
    for (const auto &element : elements) {
        if (auto text = toText(element))
            out.append(std::move(*text));
    }
    return out;
}

// Valid JSON with another root, such as `[1]`, gives none as well.
std::optional<QJsonObject> parseObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QJsonArray> parseArray(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

} // namespace platform::json
