/*
 * Decodes a reply body into a JSON object and reads its text members, throwing ReplyShapeError
 * when the shape is wrong, so that callers can treat a malformed reply as a failed request.
 */
#include "app/auth/login/login_reply.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

namespace login_reply {

QJsonObject decodeObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw ReplyShapeError("the reply is not JSON: " + error.errorString().toStdString());
    if (!document.isObject())
        throw ReplyShapeError("the reply is not a JSON object");
    return document.object();
}

std::optional<QString> text(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // An empty string is a text and is returned; a number, a boolean or an object throws.
    if (!value.isString())
        throw ReplyShapeError("the member \"" + key.toString().toStdString() + "\" is not a text");
    return value.toString();
}

QString firstText(const QJsonObject &object, std::initializer_list<QStringView> keys, const QString &fallback)
{
    // The search ends at the first text: with "message" present, a "detail" holding a number goes
    // unnoticed.
    for (QStringView key : keys) {
        if (std::optional<QString> found = text(object, key))
            return *found;
    }
    return fallback;
}

} // namespace login_reply
