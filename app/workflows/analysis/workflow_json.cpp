#include "app/workflows/analysis/workflow_json.h"

#include "app/ui_kit/iso_date.h"
#include "platform/json/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QtAlgorithms>

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace workflow_json {

namespace {

// A whole real literal travels as this private-use mark (U+E000) followed by
// its text. The mark is a code, never shown: no text of the server carries it.
constexpr char16_t kWorkflowRealMark = 0xE000;
const QByteArray kWorkflowRealMarkUtf8 = QString(QChar(kWorkflowRealMark)).toUtf8();

bool workflowJsonIsMarked(const QJsonValue &value)
{
    if (!value.isString())
        return false;
    const QString s = value.toString();
    return !s.isEmpty() && s.front() == kWorkflowRealMark;
}

QString workflowJsonMarkedText(const QJsonValue &value)
{
    return value.toString().mid(1);
}

bool workflowJsonIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the point at `at` may be part of a whole real literal: one with
// digits whose fraction is empty or all zeros, is followed by an exponent or
// has more than 15 digits in all (which may round onto a whole number).
bool workflowJsonMayBeWholeFraction(const char *data, qsizetype n, qsizetype at)
{
    qsizetype digits = 0;
    for (qsizetype k = at - 1; k >= 0 && workflowJsonIsDigit(data[k]); --k)
        ++digits;
    bool zeros = true;
    qsizetype k = at + 1;
    for (; k < n && workflowJsonIsDigit(data[k]); ++k) {
        zeros = zeros && data[k] == '0';
        ++digits;
    }
    return digits > 0 && (zeros || digits > 15 || (k < n && (data[k] == 'e' || data[k] == 'E')));
}

// Whether `data` may hold a whole real literal: a point as above, or an
// exponent (an 'e' or 'E' after a digit or a point). Only such a text needs
// its numbers laid out, which then decides; a look-alike inside a string
// only costs the layout.
bool workflowJsonMayHoldWholeReals(const char *data, qsizetype n)
{
    const auto exponent = [](char c, char before) {
        return (c == 'e' || c == 'E') && (workflowJsonIsDigit(before) || before == '.');
    };
    qsizetype i = 1;
#if defined(__SSE2__)
    const __m128i dot = _mm_set1_epi8('.'), lowerE = _mm_set1_epi8('e'), upperE = _mm_set1_epi8('E');
    const __m128i belowZero = _mm_set1_epi8('0' - 1), aboveNine = _mm_set1_epi8('9' + 1);
    for (; i + 16 <= n; i += 16) {
        const __m128i cur = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i prev = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i - 1));
        const __m128i lead = _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(prev, belowZero), _mm_cmplt_epi8(prev, aboveNine)),
                                          _mm_cmpeq_epi8(prev, dot));
        const __m128i e = _mm_or_si128(_mm_cmpeq_epi8(cur, lowerE), _mm_cmpeq_epi8(cur, upperE));
        if (_mm_movemask_epi8(_mm_and_si128(e, lead)))
            return true;
        for (uint points = uint(_mm_movemask_epi8(_mm_cmpeq_epi8(cur, dot))); points; points &= points - 1) {
            if (workflowJsonMayBeWholeFraction(data, n, i + qCountTrailingZeroBits(points)))
                return true;
        }
    }
#endif
    for (; i < n; ++i) {
        if (exponent(data[i], data[i - 1]) || (data[i] == '.' && workflowJsonMayBeWholeFraction(data, n, i)))
            return true;
    }
    return false;
}

// Copies the text laid out in `document`, writing every number literal that
// has a fraction point or an exponent and a whole value as a marked string.
// Text between rewrites is copied in one piece; a text without such a
// literal comes back as it is.
QByteArray workflowJsonMarkWholeReals(const platform::json::JsonText &document)
{
    using platform::json::JsonText;
    const QByteArray &body = document.text();
    const char *data = body.constData();
    QByteArray out;
    qsizetype copied = 0;
    for (qsizetype k = 0, count = document.nodeCount(); k < count; ++k) {
        if (document.type(k) != JsonText::Type::Number || !document.isReal(k))
            continue;
        const double value = document.number(k);
        if (!std::isfinite(value) || value != std::floor(value))
            continue;
        const JsonText::Node &literal = document.node(k);
        if (out.isEmpty())
            out.reserve(body.size() + 64);
        out.append(data + copied, literal.offset - copied);
        out.append('"');
        out.append(kWorkflowRealMarkUtf8);
        out.append(data + literal.offset, literal.size);
        out.append('"');
        copied = literal.offset + literal.size;
    }
    if (copied == 0)
        return body;
    out.append(data + copied, body.size() - copied);
    return out;
}

} // namespace

std::optional<QJsonObject> parseWorkflowBody(const QByteArray &body)
{
    QByteArray marked = body;
    if (workflowJsonMayHoldWholeReals(body.constData(), body.size())) {
        // The layout accepts what Qt's parser accepts, so a body it refuses
        // is no JSON for Qt either. It is let go before Qt's parse.
        using platform::json::JsonText;
        const std::optional<JsonText> layout = JsonText::parse(body);
        if (!layout || layout->type(JsonText::root()) != JsonText::Type::Object)
            return std::nullopt;
        marked = workflowJsonMarkWholeReals(*layout);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(marked, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QJsonValue workflowPlain(const QJsonValue &value)
{
    if (workflowJsonIsMarked(value))
        return QJsonValue(workflowJsonMarkedText(value).toDouble());
    if (value.isObject())
        return workflowPlain(value.toObject());
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &element : value.toArray())
            out.append(workflowPlain(element));
        return out;
    }
    return value;
}

QJsonObject workflowPlain(const QJsonObject &object)
{
    QJsonObject out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out.insert(it.key(), workflowPlain(it.value()));
    return out;
}

bool isNumber(const QJsonValue &value)
{
    return value.isDouble() || workflowJsonIsMarked(value);
}

namespace {

// The readers below work alike on a value copied out and on a field read in
// place.
QJsonValue workflowJsonValueOf(const QJsonValue &value)
{
    return value;
}

QJsonValue workflowJsonValueOf(const Field &value)
{
    return value.value();
}

template <class V>
std::optional<QString> workflowJsonNullableText(const V &value)
{
    switch (value.type()) {
    case QJsonValue::String: {
        QString s = value.toString();
        if (!s.isEmpty() && s.front() == kWorkflowRealMark)
            s.remove(0, 1);
        return s;
    }
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (number == std::floor(number) && std::abs(number) < 9.0e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Object:
        return QString::fromUtf8(
            QJsonDocument(workflowPlain(workflowJsonValueOf(value).toObject())).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(
            QJsonDocument(workflowPlain(workflowJsonValueOf(value)).toArray()).toJson(QJsonDocument::Compact));
    default:
        return std::nullopt;
    }
}

template <class V>
int workflowJsonInteger(const V &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number != std::floor(number) || std::abs(number) > 2147483647.0)
            return 0;
        return int(number);
    }
    if (!value.isString())
        return 0;
    QString digits = value.toString();
    if (!digits.isEmpty() && digits.front() == kWorkflowRealMark)
        return 0;
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    bool ok = false;
    const int parsed = digits.toInt(&ok, 10);
    return ok ? parsed : 0;
}

template <class V>
std::optional<double> workflowJsonNullableReal(const V &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double parsed = workflowJsonNullableText(value).value_or(QString()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return std::nullopt;
    return parsed;
}

template <class V>
std::optional<QDateTime> workflowJsonDate(const V &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    QString raw = workflowJsonNullableText(value).value_or(QString());
    if (value.isString()) {
        if (const std::optional<IsoDate::Parsed> quick = IsoDate::parse(raw)) {
            const QDateTime when = quick->instant();
            return when.timeSpec() == Qt::LocalTime ? when : when.toUTC();
        }
    }
    raw = raw.trimmed();
    if (raw.isEmpty())
        return std::nullopt;
    QDateTime when = QDateTime::fromString(raw, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(raw, Qt::ISODate);
    if (!when.isValid())
        return std::nullopt;
    if (when.timeSpec() != Qt::LocalTime)
        when = when.toUTC();
    return when;
}

} // namespace

QString text(const QJsonValue &value)
{
    return workflowJsonNullableText(value).value_or(QString());
}

QString text(const Field &value)
{
    return workflowJsonNullableText(value).value_or(QString());
}

std::optional<QString> nullableText(const QJsonValue &value)
{
    return workflowJsonNullableText(value);
}

std::optional<QString> nullableText(const Field &value)
{
    return workflowJsonNullableText(value);
}

int integer(const QJsonValue &value)
{
    return workflowJsonInteger(value);
}

int integer(const Field &value)
{
    return workflowJsonInteger(value);
}

std::optional<int> nullableInteger(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return integer(value);
}

std::optional<double> nullableReal(const QJsonValue &value)
{
    return workflowJsonNullableReal(value);
}

std::optional<double> nullableReal(const Field &value)
{
    return workflowJsonNullableReal(value);
}

double real(const QJsonValue &value)
{
    return workflowJsonNullableReal(value).value_or(0.0);
}

double real(const Field &value)
{
    return workflowJsonNullableReal(value).value_or(0.0);
}

std::optional<QDateTime> date(const QJsonValue &value)
{
    return workflowJsonDate(value);
}

std::optional<QDateTime> date(const Field &value)
{
    return workflowJsonDate(value);
}

} // namespace workflow_json
