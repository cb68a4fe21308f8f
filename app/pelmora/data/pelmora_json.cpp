#include "app/pelmora/data/pelmora_json.h"

#include "app/ui_kit/iso_date.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimeZone>

#include <cmath>
#include <cstring>

using platform::json::StrictReader;

namespace {

// The keys whose value is a number literal with a fraction or an exponent.
// One pass over the text; strings, most of its bytes, are skipped with
// memchr, minding their escapes.
QSet<QString> pelmoraJsonRealKeys(const QByteArray &text)
{
    QSet<QString> keys;
    const char *p = text.constData();
    const char *end = p + text.size();
    const char *lastString = nullptr;
    qsizetype lastStringLength = 0;
    bool afterColon = false;
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            const char *start = p + 1;
            const char *q = start;
            bool escaped = false;
            for (;;) {
                q = static_cast<const char *>(std::memchr(q, '"', size_t(end - q)));
                if (!q) {
                    q = end;
                    break;
                }
                // A quote after an odd run of backslashes belongs to the text.
                const char *back = q;
                while (back > start && back[-1] == '\\')
                    --back;
                if ((q - back) % 2 == 0)
                    break;
                escaped = true;
                ++q;
            }
            if (!afterColon) {
                escaped = escaped || std::memchr(start, '\\', size_t(q - start)) != nullptr;
                lastString = escaped ? nullptr : start;
                lastStringLength = q - start;
            }
            afterColon = false;
            p = q < end ? q + 1 : end;
            continue;
        }
        if (c == ':') {
            afterColon = true;
            ++p;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            bool real = false;
            while (p < end) {
                const char d = *p;
                if (d == '.' || d == 'e' || d == 'E')
                    real = true;
                else if (!(d == '-' || d == '+' || (d >= '0' && d <= '9')))
                    break;
                ++p;
            }
            if (real && afterColon && lastString)
                keys.insert(QString::fromUtf8(lastString, lastStringLength));
            afterColon = false;
            continue;
        }
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            afterColon = false;
        ++p;
    }
    return keys;
}

// Skips the string that starts at `p` (on its opening quote); returns the
// position after its closing quote.
const char *pelmoraJsonSkipString(const char *p, const char *end)
{
    ++p;
    while (p < end && *p != '"')
        p += (*p == '\\') ? 2 : 1;
    return p < end ? p + 1 : end;
}

const char *pelmoraJsonSkipSpace(const char *p, const char *end)
{
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
        ++p;
    return p;
}

// For every object written under the key `key`, its own keys in order.
QList<QStringList> pelmoraJsonKeyOrders(const QByteArray &text, const QString &key)
{
    QList<QStringList> orders;
    const QByteArray needle = '"' + key.toUtf8() + '"';
    const char *begin = text.constData();
    const char *end = begin + text.size();
    qsizetype from = 0;
    while ((from = text.indexOf(needle, from)) >= 0) {
        const char *p = pelmoraJsonSkipSpace(begin + from + needle.size(), end);
        from += needle.size();
        if (p >= end || *p != ':')
            continue;
        p = pelmoraJsonSkipSpace(p + 1, end);
        if (p >= end || *p != '{')
            continue;
        ++p;
        QStringList keys;
        int depth = 1;
        while (p < end && depth > 0) {
            const char c = *p;
            if (c == '"') {
                const char *after = pelmoraJsonSkipString(p, end);
                if (depth == 1) {
                    const char *colon = pelmoraJsonSkipSpace(after, end);
                    if (colon < end && *colon == ':')
                        keys.append(QJsonDocument::fromJson("[" + QByteArray(p, after - p) + "]")
                                        .array().at(0).toString());
                }
                p = after;
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if (c == '}' || c == ']')
                --depth;
            ++p;
        }
        orders.append(keys);
        from = p - begin;
    }
    return orders;
}

} // namespace

QStringList PelmoraJsonBody::nextKeyOrder(const QString &key) const
{
    if (m_text.isEmpty())
        return {};
    auto it = m_keyOrders.find(key);
    if (it == m_keyOrders.end())
        it = m_keyOrders.insert(key, {pelmoraJsonKeyOrders(m_text, key), 0});
    auto &[orders, next] = *it;
    return next < orders.size() ? orders.at(next++) : QStringList();
}

PelmoraJsonBody PelmoraJsonBody::parse(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::invalid_argument("the answer is not a JSON object");
    PelmoraJsonBody body;
    body.m_object = document.object();
    body.m_text = text;
    QSet<QString> keys = pelmoraJsonRealKeys(text);
    if (!keys.isEmpty())
        body.m_realKeys = std::make_shared<const QSet<QString>>(std::move(keys));
    return body;
}

PelmoraJsonBody PelmoraJsonBody::of(QJsonObject object)
{
    PelmoraJsonBody body;
    body.m_object = std::move(object);
    return body;
}

namespace {

// Keys are a few letters long: compared in place, length first.
bool pelmoraJsonSameKey(QStringView a, QStringView b)
{
    const qsizetype size = a.size();
    if (size != b.size())
        return false;
    const char16_t *x = a.utf16();
    const char16_t *y = b.utf16();
    if (x == y)
        return true;
    for (qsizetype i = 0; i < size; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

} // namespace

void PelmoraReader::bindFields(const QStringView *names, qsizetype count)
{
    for (qsizetype n = 0; n < count; ++n)
        m_positions[n] = -1;
    const QJsonObject &object = r.source();
    qsizetype position = 0;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it, ++position) {
        const QString key = it.key();
        for (qsizetype n = 0; n < count; ++n) {
            if (pelmoraJsonSameKey(names[n], key)) {
                m_positions[n] = position;
                break;
            }
        }
    }
    m_names = names;
    m_nameCount = count;
    m_nextName = 0;
}

std::optional<QJsonValueConstRef> PelmoraReader::member(QStringView key)
{
    const QJsonObject &object = r.source();
    if (m_nameCount > 0) {
        // A record reads its members in the order it bound them: the next
        // name is nearly always the one asked for.
        qsizetype n = m_nextName < m_nameCount && pelmoraJsonSameKey(m_names[m_nextName], key) ? m_nextName : -1;
        for (qsizetype i = 0; n < 0 && i < m_nameCount; ++i) {
            if (pelmoraJsonSameKey(m_names[i], key))
                n = i;
        }
        if (n >= 0) {
            m_nextName = n + 1;
            const qsizetype position = m_positions[n];
            if (position < 0)
                return std::nullopt;
            return *(object.constBegin() + position);
        }
    }
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return std::nullopt;
    return *it;
}

bool PelmoraReader::accepts(QStringView key, const std::optional<QJsonValueConstRef> &value, StrictReader::Kind kind)
{
    if (!value)
        return false;
    const QJsonValue::Type type = value->type();
    if ((kind == StrictReader::Kind::Text && type == QJsonValue::String)
        || (kind == StrictReader::Kind::Boolean && type == QJsonValue::Bool)
        || (kind == StrictReader::Kind::Number && type == QJsonValue::Double))
        return true;
    if (type == QJsonValue::Null || type == QJsonValue::Undefined)
        return false;
    // The rest, and every failure, through the strict reader's own rules.
    return r.holds(key, QJsonValue(*value), kind);
}

std::optional<QString> PelmoraReader::optText(QStringView key)
{
    const std::optional<QJsonValueConstRef> value = member(key);
    if (!accepts(key, value, StrictReader::Kind::Text))
        return std::nullopt;
    return value->toString();
}

QString PelmoraReader::firstText(std::initializer_list<QStringView> keys)
{
    for (QStringView key : keys) {
        const std::optional<QJsonValueConstRef> value = member(key);
        if (!value || value->isNull() || value->isUndefined())
            continue;
        return accepts(key, value, StrictReader::Kind::Text) ? value->toString() : QString();
    }
    return {};
}

bool PelmoraReader::boolean(QStringView key)
{
    const std::optional<QJsonValueConstRef> value = member(key);
    return accepts(key, value, StrictReader::Kind::Boolean) && value->toBool();
}

std::optional<QJsonObject> PelmoraReader::object(QStringView key)
{
    const std::optional<QJsonValueConstRef> value = member(key);
    if (!accepts(key, value, StrictReader::Kind::Object))
        return std::nullopt;
    return value->toObject();
}

void PelmoraReader::expect(QStringView key, StrictReader::Kind kind)
{
    accepts(key, member(key), kind);
}

std::optional<qint64> PelmoraReader::optInteger(QStringView key)
{
    const std::optional<QJsonValueConstRef> ref = member(key);
    if (!ref)
        return std::nullopt;
    const QJsonValue value = *ref;
    if (m_body.m_realKeys && value.isDouble()) {
        const double number = value.toDouble();
        if (std::trunc(number) == number && number == double(value.toInteger()) && m_body.hasRealLiteral(key)) {
            // Written as 5.0 or 5e0 somewhere under this key: not an integer.
            r.fail(key.toString() + QStringLiteral(": expected an integer, got a real number"));
            return std::nullopt;
        }
    }
    if (!r.holds(key, value, StrictReader::Kind::Integer))
        return std::nullopt;
    return platform::json::integerValue(value);
}

qint64 PelmoraReader::integer(QStringView key, qint64 fallback)
{
    return optInteger(key).value_or(fallback);
}

qint64 PelmoraReader::requiredInteger(QStringView key)
{
    const std::optional<qint64> value = optInteger(key);
    if (!value && r.ok())
        r.fail(key.toString() + QStringLiteral(": required"));
    return value.value_or(0);
}

qint64 PelmoraReader::truncated(QStringView key, qint64 fallback)
{
    const std::optional<QJsonValueConstRef> value = member(key);
    return accepts(key, value, StrictReader::Kind::Number) ? qint64(std::trunc(value->toDouble())) : fallback;
}

std::optional<QDateTime> pelmoraParseDateTime(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // The shapes the backend sends take the hand-written reader; anything
    // else Qt's.
    if (const std::optional<IsoDate::Parsed> fast = IsoDate::parse(text))
        return fast->instant();
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

QDateTime PelmoraReader::requiredDateTime(QStringView key)
{
    const std::optional<QString> raw = optText(key);
    if (!r.ok())
        return {};
    if (!raw) {
        r.fail(key.toString() + QStringLiteral(": required date-time is missing"));
        return {};
    }
    const std::optional<QDateTime> parsed = pelmoraParseDateTime(*raw);
    if (!parsed) {
        r.fail(key.toString() + QStringLiteral(": unreadable date-time"));
        return {};
    }
    return *parsed;
}

std::optional<QDateTime> PelmoraReader::lenientDateTime(QStringView key)
{
    const std::optional<QString> raw = optText(key);
    if (!raw)
        return std::nullopt;
    return pelmoraParseDateTime(*raw);
}

QList<std::pair<QString, qint64>> PelmoraReader::countMap(QStringView key)
{
    QList<std::pair<QString, qint64>> out;
    const std::optional<QJsonObject> object = r.object({key});
    if (!object)
        return out;
    // QJsonObject keeps its keys sorted; the answer's order comes from the
    // text when the map is read from an answer.
    QStringList order = m_body.nextKeyOrder(key.toString());
    if (order.size() != object->size())
        order = object->keys();
    for (const QString &name : std::as_const(order)) {
        const QJsonValue value = object->value(name);
        if (!value.isDouble()) {
            r.fail(key.toString() + u'.' + name + QStringLiteral(": expected a number"));
            return {};
        }
        out.append({name, qint64(std::trunc(value.toDouble()))});
    }
    return out;
}
