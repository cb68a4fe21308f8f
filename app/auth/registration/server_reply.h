#pragma once
// The answer of a sign-up or password-reset request, read status first and
// body second: the status decides success or failure, and the body only
// supplies the texts, with a fixed text when it has none.

#include "app/core/api_service.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <optional>

class ServerReply
{
public:
    explicit ServerReply(const ApiResponse &response);

    int status() const { return m_status; }
    bool isTransportError() const { return m_status == 0; }
    // 200 or 201, the two answers these requests count as success.
    bool isOkOrCreated() const { return m_status == 200 || m_status == 201; }

    // The body's top-level object; empty when the body is not one.
    QJsonObject object() const { return m_json.toObject(); }
    // The first of `keys` whose value is a text; none when there is none.
    std::optional<QString> text(std::initializer_list<QStringView> keys) const;
    QString text(std::initializer_list<QStringView> keys, const QString &fallback) const;
    // The whole body as text: compact JSON when it parses, else as received.
    QString printed() const;

    // What to tell the user when no answer came: the transport's own words.
    QString transportMessage() const;

private:
    int m_status = 0;
    QString m_transportError;
    QByteArray m_body;
    QJsonValue m_json = QJsonValue(QJsonValue::Undefined);
};
