#include "app/workflows/analysis/workflow_json.h"

#include "app/ui_kit/iso_date.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace workflow_json {

namespace {

// A whole real literal travels as this private-use mark followed by its text.
constexpr char16_t kWorkflowRealMark = u'\uE000';
const QByteArray kWorkflowRealMarkUtf8 = QByteArray("\xEE\x80\x80");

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

// Whether a number literal with a fraction point or an exponent has a whole
// value. A plain "digits.digits" literal of at most 15 digits is whole exactly
// when its fraction is all zeros (no such fraction rounds onto a whole double);
// any other literal is converted.
bool workflowJsonIsWhole(const char *literal, qsizetype size)
{
    qsizetype k = literal[0] == '-' ? 1 : 0;
    const qsizetype intStart = k;
    while (k < size && literal[k] >= '0' && literal[k] <= '9')
        ++k;
    const qsizetype intDigits = k - intStart;
    if (intDigits > 0 && k < size && literal[k] == '.') {
        const qsizetype fracStart = ++k;
        bool zeros = true;
        for (; k < size && literal[k] >= '0' && literal[k] <= '9'; ++k)
            zeros = zeros && literal[k] == '0';
        if (k == size && k > fracStart && intDigits + (k - fracStart) <= 15)
            return zeros;
    }
    bool ok = false;
    const double value = QByteArray::fromRawData(literal, size).toDouble(&ok);
    return ok && std::isfinite(value) && value == std::floor(value);
}

// Whether `data` may hold a number literal with a fraction point or an
// exponent: the first '.', 'e' or 'E' of such a literal always follows a
// digit, '-' or '+'. A body without that pair (most pages of texts and whole
// numbers) needs no scan; a pair inside a string only costs the scan.
bool workflowJsonMayHoldReals(const char *data, qsizetype n)
{
    const auto marks = [](char c) { return c == '.' || c == 'e' || c == 'E'; };
    const auto leads = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+'; };
    qsizetype i = 1;
#if defined(__SSE2__)
    const __m128i dot = _mm_set1_epi8('.'), lowerE = _mm_set1_epi8('e'), upperE = _mm_set1_epi8('E');
    const __m128i plus = _mm_set1_epi8('+'), minus = _mm_set1_epi8('-');
    const __m128i belowZero = _mm_set1_epi8('0' - 1), aboveNine = _mm_set1_epi8('9' + 1);
    for (; i + 16 <= n; i += 16) {
        const __m128i cur = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i prev = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i - 1));
        const __m128i mark = _mm_or_si128(_mm_cmpeq_epi8(cur, dot),
                                          _mm_or_si128(_mm_cmpeq_epi8(cur, lowerE), _mm_cmpeq_epi8(cur, upperE)));
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(prev, belowZero), _mm_cmplt_epi8(prev, aboveNine));
        const __m128i lead = _mm_or_si128(digit, _mm_or_si128(_mm_cmpeq_epi8(prev, plus), _mm_cmpeq_epi8(prev, minus)));
        if (_mm_movemask_epi8(_mm_and_si128(mark, lead)))
            return true;
    }
#endif
    for (; i < n; ++i)
        if (marks(data[i]) && leads(data[i - 1]))
            return true;
    return false;
}

// Copies `body`, writing every number literal that has a fraction point or
// an exponent and a whole value as a marked string. Text between rewrites is
// copied in one piece; a body without such a literal comes back as it is.
QByteArray workflowJsonMarkWholeReals(const QByteArray &body)
{
    const char *data = body.constData();
    const qsizetype n = body.size();
    if (!workflowJsonMayHoldReals(data, n))
        return body;
    QByteArray out;
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < n) {
        const char c = data[i];
        if (c == '"') {
            ++i;
            while (i < n) {
                const char *quote = static_cast<const char *>(std::memchr(data + i, '"', size_t(n - i)));
                if (!quote) {
                    i = n;
                    break;
                }
                qsizetype at = quote - data;
                qsizetype slashes = 0;
                while (at - 1 - slashes >= i && data[at - 1 - slashes] == '\\')
                    ++slashes;
                i = at + 1;
                if (slashes % 2 == 0)
                    break;
            }
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            const qsizetype start = i;
            bool real = false;
            while (i < n) {
                const char d = data[i];
                if (d == '.' || d == 'e' || d == 'E')
                    real = true;
                else if (!(d == '-' || d == '+' || (d >= '0' && d <= '9')))
                    break;
                ++i;
            }
            if (!real)
                continue;
            if (workflowJsonIsWhole(data + start, i - start)) {
                if (out.isEmpty())
                    out.reserve(n + 64);
                out.append(data + copied, start - copied);
                out.append('"');
                out.append(kWorkflowRealMarkUtf8);
                out.append(data + start, i - start);
                out.append('"');
                copied = i;
            }
            continue;
        }
        ++i;
    }
    if (copied == 0)
        return body;
    out.append(data + copied, n - copied);
    return out;
}

} // namespace

std::optional<QJsonObject> parseWorkflowBody(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(workflowJsonMarkWholeReals(body), &error);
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
