#include "app/workflows/analysis/workflow_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <cstring>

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

// Copies `body`, writing every number literal that has a fraction point or
// an exponent and a whole value as a marked string. Text between rewrites is
// copied in one piece; a body without such a literal comes back as it is.
QByteArray workflowJsonMarkWholeReals(const QByteArray &body)
{
    QByteArray out;
    const char *data = body.constData();
    const qsizetype n = body.size();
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
            bool ok = false;
            const double value = QByteArray::fromRawData(data + start, i - start).toDouble(&ok);
            if (ok && std::isfinite(value) && value == std::floor(value)) {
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

QString text(const QJsonValue &value)
{
    return nullableText(value).value_or(QString());
}

std::optional<QString> nullableText(const QJsonValue &value)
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
        return QString::fromUtf8(QJsonDocument(workflowPlain(value.toObject())).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(workflowPlain(value).toArray()).toJson(QJsonDocument::Compact));
    default:
        return std::nullopt;
    }
}

int integer(const QJsonValue &value)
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

std::optional<int> nullableInteger(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return integer(value);
}

std::optional<double> nullableReal(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double parsed = text(value).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return std::nullopt;
    return parsed;
}

double real(const QJsonValue &value)
{
    return nullableReal(value).value_or(0.0);
}

std::optional<QDateTime> date(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const QString raw = text(value).trimmed();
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

} // namespace workflow_json
