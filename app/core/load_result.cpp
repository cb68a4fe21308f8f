#include "app/core/load_result.h"

#include "platform/json/json_read.h"

#include <QJsonObject>

QString responseFailureReason(const ApiResponse &response, bool unreadable)
{
    if (unreadable)
        return QStringLiteral("The server's answer could not be read.");
    if (response.isTransportError())
        return response.transportError.isEmpty() ? QStringLiteral("No answer from the server.")
                                                 : response.transportError;
    const std::optional<QJsonObject> body = platform::json::parseObject(response.body);
    const QString detail = body ? platform::json::string(*body, {u"detail"}).trimmed() : QString();
    return detail.isEmpty() ? QStringLiteral("The server answered %1.").arg(response.statusCode) : detail;
}
