/*
 * Turns a response into a value or the sentence a page shows in its place. The unreadable case
 * starts in LoadResult::parsed, when its reader returns no value for a successful answer.
 */
#include "app/core/load_result.h"

#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString responseFailureReason(const ApiResponse &response, bool unreadable)
{
    // Tested first because such an answer has a success status; the steps below would report it as
    // "The server answered 200."
    if (unreadable)
        return QStringLiteral("The server's answer could not be read.");
    if (response.isTransportError())
        return response.transportError.isEmpty() ? QStringLiteral("No answer from the server.")
                                                 : response.transportError;
    const std::optional<QJsonObject> body = platform::json::parseObject(response.body);
    const QString detail = body ? platform::json::string(*body, {u"detail"}).trimmed() : QString();
    // A body that is not a JSON object, or a blank detail, falls back to the status.
    return detail.isEmpty() ? QStringLiteral("The server answered %1.").arg(response.statusCode) : detail;
}

ObjectsPage resultObjectsPage(const ApiResponse &response)
{
    return ObjectsPage::parsed(response, [](const ApiResponse &answer) -> std::optional<QList<QJsonObject>> {
        const QJsonDocument document = QJsonDocument::fromJson(answer.body);
        QJsonArray items;
        // An empty array is a valid empty page; malformed JSON is neither array nor object and so
        // counts as unreadable.
        if (document.isArray())
            items = document.array();
        else if (document.isObject() && document.object().value(u"results").isArray())
            items = document.object().value(u"results").toArray();
        else
            return std::nullopt;
        QList<QJsonObject> rows;
        rows.reserve(items.size());
        for (const QJsonValue &value : std::as_const(items))
            if (value.isObject())
                rows.append(value.toObject());
        return rows;
    });
}

// The task is taken by value, so it lives in this coroutine until awaited.
QCoro::Task<bool> actionDone(QCoro::Task<ActionResult> action)
{
    const ActionResult outcome = co_await action;
    co_return outcome.ok();
}
