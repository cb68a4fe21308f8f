#include "platform/log/mask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace platform::log {

namespace {

bool isAuthorization(QStringView name)
{
    return name.compare(u"authorization", Qt::CaseInsensitive) == 0;
}

QString maskedHeader(QStringView name, QStringView value)
{
    if (isAuthorization(name))
        return maskAuthorization(value);
    if (isSensitiveKey(name))
        return kMask.toString();
    return value.toString();
}

// a=b&c=d with keys made of query characters only; no blanks or line breaks.
bool looksLikeForm(QByteArrayView body)
{
    if (body.isEmpty() || !body.contains('='))
        return false;
    bool inKey = true;
    bool keyEmpty = true;
    for (const char c : body) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || uchar(c) < 0x20)
            return false;
        if (c == '&') {
            if (inKey && !keyEmpty)
                return false; // a piece without "="
            inKey = true;
            keyEmpty = true;
        } else if (c == '=' && inKey) {
            if (keyEmpty)
                return false;
            inKey = false;
        } else if (inKey) {
            const bool keyChar = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                || c == '_' || c == '-' || c == '.' || c == '~' || c == '%' || c == '+' || c == '[' || c == ']';
            if (!keyChar)
                return false;
            keyEmpty = false;
        }
    }
    return !(inKey && !keyEmpty);
}

QString keysOf(const QJsonObject &object, bool nested)
{
    QStringList parts;
    for (auto it = object.begin(); it != object.end(); ++it) {
        QString part = it.key();
        if (it.value().isArray())
            part += u'[' + QString::number(it.value().toArray().size()) + u']';
        else if (it.value().isObject() && nested)
            part += u'{' + keysOf(it.value().toObject(), false) + u'}';
        parts.append(part);
    }
    return parts.join(u' ');
}

QByteArray formKeys(QByteArrayView body)
{
    QByteArrayList keys;
    for (const QByteArray &piece : body.toByteArray().split('&')) {
        if (piece.isEmpty())
            continue;
        QByteArray key = piece.left(piece.indexOf('='));
        key.replace('+', ' ');
        keys.append(QByteArray::fromPercentEncoding(key));
    }
    return keys.join(' ');
}

} // namespace

bool isSensitiveKey(QStringView key)
{
    return key.contains(u"password", Qt::CaseInsensitive) || key.contains(u"token", Qt::CaseInsensitive)
        || key.contains(u"api_key", Qt::CaseInsensitive) || key.contains(u"api-key", Qt::CaseInsensitive)
        || key.contains(u"secret", Qt::CaseInsensitive)
        || key.compare(u"otp", Qt::CaseInsensitive) == 0 || key.compare(u"access", Qt::CaseInsensitive) == 0
        || key.compare(u"refresh", Qt::CaseInsensitive) == 0 || key.compare(u"auth_url", Qt::CaseInsensitive) == 0;
}

QString jsonShape(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object:
        return u"<JSON object: "_s + keysOf(value.toObject(), true) + u'>';
    case QJsonValue::Array:
        return u"<JSON array of %1 entries>"_s.arg(value.toArray().size());
    case QJsonValue::Bool:
        return value.toBool() ? u"<true>"_s : u"<false>"_s;
    case QJsonValue::Double:
        return u"<number>"_s;
    case QJsonValue::String:
        return u"<text>"_s;
    case QJsonValue::Null:
        return u"<null>"_s;
    case QJsonValue::Undefined:
        break;
    }
    return u"<nothing>"_s;
}

QByteArray bodyShape(QByteArrayView body)
{
    if (body.isEmpty())
        return "<empty>";
    const QByteArray size = QByteArray::number(body.size()) + " bytes";
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toByteArray(), &error);
    if (error.error == QJsonParseError::NoError && !document.isNull()) {
        if (document.isArray())
            return "<JSON array of " + QByteArray::number(document.array().size()) + " entries, " + size + '>';
        return "<JSON object, " + size + ": " + keysOf(document.object(), true).toUtf8() + '>';
    }
    if (looksLikeForm(body))
        return "<form, " + size + ": " + formKeys(body) + '>';
    return '<' + size + ", not JSON>";
}

QString maskAuthorization(QStringView value)
{
    const QStringView trimmed = value.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const QStringView scheme = blank < 0 ? trimmed : trimmed.first(blank);
    if (scheme.compare(u"bearer", Qt::CaseInsensitive) == 0)
        return scheme.toString() + u' ' + kMask.toString();
    return kMask.toString();
}

QMap<QString, QString> maskHeaders(const QMap<QString, QString> &headers)
{
    QMap<QString, QString> out;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        out.insert(it.key(), maskedHeader(it.key(), it.value()));
    return out;
}

QList<std::pair<QByteArray, QByteArray>> maskHeaders(const QList<std::pair<QByteArray, QByteArray>> &headers)
{
    QList<std::pair<QByteArray, QByteArray>> out;
    out.reserve(headers.size());
    for (const auto &[name, value] : headers) {
        const QString masked = maskedHeader(QString::fromLatin1(name), QString::fromUtf8(value));
        out.emplace_back(name, masked.toUtf8());
    }
    return out;
}

QString fieldsShape(const QMap<QString, QString> &fields)
{
    return u'{' + fields.keys().join(u", ") + u'}';
}

QString urlShape(QStringView address)
{
    const qsizetype hash = address.indexOf(u'#');
    if (hash >= 0)
        address = address.left(hash);
    const qsizetype mark = address.indexOf(u'?');
    QStringView base = mark >= 0 ? address.left(mark) : address;
    QString shape;
    // "scheme://user:secret@host/…" keeps "scheme://host/…".
    if (const qsizetype scheme = base.indexOf(u"://"); scheme >= 0) {
        const qsizetype hostStart = scheme + 3;
        const qsizetype pathStart = base.indexOf(u'/', hostStart);
        const QStringView authority = base.mid(hostStart, pathStart < 0 ? -1 : pathStart - hostStart);
        const qsizetype at = authority.lastIndexOf(u'@');
        shape = base.left(hostStart).toString() + authority.mid(at + 1).toString()
            + (pathStart < 0 ? QString() : base.mid(pathStart).toString());
    } else {
        shape = base.toString();
    }
    if (mark < 0)
        return shape;
    QStringList keys;
    for (const QStringView pair : address.mid(mark + 1).split(u'&', Qt::SkipEmptyParts))
        keys.append(pair.left(pair.indexOf(u'=')).toString());
    return shape + u'?' + keys.join(u'&');
}

} // namespace platform::log
