#include "platform/log/mask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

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

QByteArray maskForm(QByteArrayView body)
{
    const QList<QByteArray> pieces = body.toByteArray().split('&');
    QByteArray out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            out += '&';
        const QByteArray &piece = pieces.at(i);
        const qsizetype equals = piece.indexOf('=');
        if (equals < 0) {
            out += piece;
            continue;
        }
        QByteArray key = piece.first(equals);
        out += key;
        out += '=';
        key.replace('+', ' ');
        if (isSensitiveKey(QString::fromUtf8(QByteArray::fromPercentEncoding(key))))
            out += "***";
        else
            out += piece.sliced(equals + 1);
    }
    return out;
}

QByteArray truncated(QByteArray text)
{
    if (text.size() <= kMaxLoggedBody)
        return text;
    qsizetype cut = kMaxLoggedBody;
    // Do not split a UTF-8 sequence.
    while (cut > 0 && (uchar(text.at(cut)) & 0xc0) == 0x80)
        --cut;
    const qsizetype total = text.size();
    text.truncate(cut);
    text += "... (" + QByteArray::number(total) + " bytes)";
    return text;
}

} // namespace

bool isSensitiveKey(QStringView key)
{
    return key.contains(u"password", Qt::CaseInsensitive) || key.contains(u"token", Qt::CaseInsensitive)
        || key.compare(u"otp", Qt::CaseInsensitive) == 0 || key.compare(u"access", Qt::CaseInsensitive) == 0
        || key.compare(u"refresh", Qt::CaseInsensitive) == 0 || key.compare(u"auth_url", Qt::CaseInsensitive) == 0;
}

QJsonValue maskJson(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (isSensitiveKey(it.key()))
                it.value() = kMask.toString();
            else if (it.value().isObject() || it.value().isArray())
                it.value() = maskJson(it.value());
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it) {
            if ((*it).isObject() || (*it).isArray())
                *it = maskJson(*it);
        }
        return array;
    }
    return value;
}

QByteArray maskBody(QByteArrayView body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toByteArray(), &error);
    if (error.error == QJsonParseError::NoError && !document.isNull()) {
        const QJsonValue masked = maskJson(document.isObject() ? QJsonValue(document.object())
                                                               : QJsonValue(document.array()));
        QByteArray text = masked.isObject() ? QJsonDocument(masked.toObject()).toJson(QJsonDocument::Compact)
                                            : QJsonDocument(masked.toArray()).toJson(QJsonDocument::Compact);
        // A large body (a page of records, an uploaded contact book) is
        // logged by its shape, not its rows.
        if (text.size() > kMaxLoggedBody) {
            if (masked.isArray())
                return "<JSON array of " + QByteArray::number(masked.toArray().size()) + " entries, "
                       + QByteArray::number(body.size()) + " bytes>";
            const QJsonObject object = masked.toObject();
            QByteArray shape = "<JSON object, " + QByteArray::number(body.size()) + " bytes:";
            for (auto it = object.begin(); it != object.end(); ++it) {
                shape += ' ' + it.key().toUtf8();
                if (it.value().isArray())
                    shape += '[' + QByteArray::number(it.value().toArray().size()) + ']';
            }
            return shape + '>';
        }
        return text;
    }
    if (looksLikeForm(body))
        return truncated(maskForm(body));
    return truncated(body.toByteArray());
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

QMap<QString, QString> maskFields(const QMap<QString, QString> &fields)
{
    QMap<QString, QString> out;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        out.insert(it.key(), isSensitiveKey(it.key()) ? kMask.toString() : it.value());
    return out;
}

} // namespace platform::log
