/*
 * Parses a response once, at construction, and then answers from the stored result. A body that is
 * empty or not valid JSON leaves the value undefined, so object() is empty, lookups find nothing
 * and printed() falls back to the raw bytes. Parsing never changes the status.
 */
#include "app/auth/registration/server_reply.h"

#include <QJsonDocument>
#include <QJsonParseError>

ServerReply::ServerReply(const ApiResponse &response)
    : m_status(response.statusCode)
    , m_transportError(response.transportError)
    , m_body(response.body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
    if (error.error == QJsonParseError::NoError) {
        if (document.isObject())
            m_json = document.object();
        else if (document.isArray())
            m_json = document.array();
    }
}

std::optional<QString> ServerReply::text(std::initializer_list<QStringView> keys) const
{
    const QJsonObject body = object();
    for (const QStringView key : keys) {
        const QJsonValue value = body.value(key);
        if (value.isString())
            return value.toString();
    }
    return std::nullopt;
}

QString ServerReply::text(std::initializer_list<QStringView> keys, const QString &fallback) const
{
    // An empty text counts as found: {"message": ""} yields "" and not the fallback, which serves
    // only when no key holds a text.
    return text(keys).value_or(fallback);
}

QString ServerReply::printed() const
{
    if (m_json.isObject())
        return QString::fromUtf8(QJsonDocument(m_json.toObject()).toJson(QJsonDocument::Compact));
    if (m_json.isArray())
        return QString::fromUtf8(QJsonDocument(m_json.toArray()).toJson(QJsonDocument::Compact));
    // Reached with the undefined value the constructor leaves after a parse error.
    return QString::fromUtf8(m_body).trimmed();
}

QString ServerReply::transportMessage() const
{
    return m_transportError.isEmpty() ? QStringLiteral("Unable to reach the server. Please try again.")
                                      : m_transportError;
}
