#pragma once

// Tolerant readers for the JSON the backend sends.
//
// Every field reader takes a list of alternative keys: the first key whose
// value is present and not null is the one read, and later keys are not
// consulted even when that value turns out unreadable. When no key is present
// the fallback (an empty value unless given) is the result.
//
// Rules, per value:
// - text form: a string as it is, an integer as its decimal digits, a real
//   number as Qt's JSON writer prints it ("0.5", "1e+21"), a boolean as "true"
//   or "false"; objects and arrays have no text form.
// - integer: an integer as it is, otherwise the text form parsed by
//   parseInteger(); a real number with a fraction and a boolean do not read.
// - loose integer: like integer, but a real number is truncated toward zero.
// - number: any JSON number, or a text that reads as a finite decimal number.
// - boolean: a JSON boolean; a text whose lower-case form is "true"; the
//   integer 1. Anything else that is present reads as false.
// - loose boolean: a JSON boolean; any number other than 0; a text that,
//   trimmed and lower-cased, is "true", "1", "yes", "y" or "t".
//
// Qt's parser keeps no difference between 5 and 5.0: both arrive as the
// integer 5. A real number with an integral value in the 64-bit range is
// therefore an integer here too, whether it came from text or from code.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>

namespace platform::json {

// Alternative keys of one field, tried in order.
using Keys = std::initializer_list<QStringView>;

// --- value rules ---------------------------------------------------------

// The first value among `keys` that is present and not null; Undefined when
// there is none.
QJsonValue find(const QJsonObject &object, Keys keys);

// A JSON number with an integral value in the signed 64-bit range.
std::optional<qint64> integerValue(const QJsonValue &value);
inline bool isInteger(const QJsonValue &value) { return integerValue(value).has_value(); }

// Whole-number text: white space around it, an optional "+" or "-", then
// decimal digits or "0x"/"0X" and hexadecimal digits. Nothing else, and
// nothing outside the signed 64-bit range, reads.
std::optional<qint64> parseInteger(QStringView text);

std::optional<QString> toText(const QJsonValue &value);
// Any value as text: a scalar in its text form, an object or an array as
// compact JSON; none when absent or null.
std::optional<QString> toTextOrJson(const QJsonValue &value);
std::optional<qint64> toInteger(const QJsonValue &value);
// The other way: the text, or null when there is none.
inline QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}
std::optional<qint64> toLooseInteger(const QJsonValue &value);
std::optional<double> toNumber(const QJsonValue &value);
bool toBoolean(const QJsonValue &value);
bool toLooseBoolean(const QJsonValue &value);

// --- field readers -------------------------------------------------------

QString string(const QJsonObject &object, Keys keys, const QString &fallback = {});
// None when no key is present, or the value has no text form.
std::optional<QString> optString(const QJsonObject &object, Keys keys);

// The fallback applies only when no key is present.
bool boolean(const QJsonObject &object, Keys keys, bool fallback = false);
std::optional<bool> optBoolean(const QJsonObject &object, Keys keys);
bool looseBoolean(const QJsonObject &object, Keys keys, bool fallback = false);

// The fallback applies when no key is present and when the value does not
// read (also when it lies outside the range of the result type); the
// optional forms give none in those cases.
int integer(const QJsonObject &object, Keys keys, int fallback = 0);
std::optional<int> optInteger(const QJsonObject &object, Keys keys);
qint64 integer64(const QJsonObject &object, Keys keys, qint64 fallback = 0);
std::optional<qint64> optInteger64(const QJsonObject &object, Keys keys);
int looseInteger(const QJsonObject &object, Keys keys, int fallback = 0);
std::optional<int> optLooseInteger(const QJsonObject &object, Keys keys);
double number(const QJsonObject &object, Keys keys, double fallback = 0.0);
std::optional<double> optNumber(const QJsonObject &object, Keys keys);

// An object (array) value, else an empty one.
QJsonObject object(const QJsonObject &object, Keys keys);
std::optional<QJsonObject> optObject(const QJsonObject &object, Keys keys);
QJsonArray array(const QJsonObject &object, Keys keys);

// The text forms of an array's elements, in order; elements without one
// (null, objects, arrays) are skipped. A value that is not an array, a
// single text included, gives an empty list.
QStringList stringList(const QJsonObject &object, Keys keys);

// Each object element of an array read by `fromJson`; other elements are
// skipped.
template <class F>
auto list(const QJsonArray &array, F &&fromJson)
{
    using T = std::decay_t<std::invoke_result_t<F &, const QJsonObject &>>;
    QList<T> out;
    out.reserve(array.size());
    for (const auto &element : array) {
        if (element.isObject())
            out.append(std::invoke(fromJson, element.toObject()));
    }
    return out;
}

template <class F>
auto list(const QJsonObject &object, Keys keys, F &&fromJson)
{
    return list(json::array(object, keys), std::forward<F>(fromJson));
}

// The strict form: each element of the array at `key` read by `fromJson`, an
// absent or null value giving an empty list. A value that is not an array
// calls `fail(false)`, an element that is not an object `fail(true)`; `fail`
// throws (were it to return, the value or the element is passed over).
template <class F, class Fail>
auto strictList(const QJsonObject &object, QStringView key, F &&fromJson, Fail &&fail)
{
    using T = std::decay_t<std::invoke_result_t<F &, const QJsonObject &>>;
    QList<T> out;
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return out;
    if (!value.isArray()) {
        fail(false);
        return out;
    }
    const QJsonArray elements = value.toArray();
    out.reserve(elements.size());
    for (const QJsonValue &element : elements) {
        if (!element.isObject()) {
            fail(true);
            continue;
        }
        out.append(std::invoke(fromJson, element.toObject()));
    }
    return out;
}

// --- whole bodies --------------------------------------------------------

// The body as a JSON object (array); none when it is not valid JSON or holds
// the other kind.
std::optional<QJsonObject> parseObject(const QByteArray &body);
std::optional<QJsonArray> parseArray(const QByteArray &body);

} // namespace platform::json
