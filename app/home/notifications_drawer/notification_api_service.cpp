/*
 * Sends the drawer's four requests and turns each answer into a result that the caller can test,
 * instead of an exception for a bad status or body. The two list requests share readList(), which
 * checks the status, runs the given JSON reader and logs the outcome. The two actions share
 * notificationOutcome(), which looks at the status alone. The service keeps no lists, so updating
 * what is shown is left to the caller.
 */
#include "app/home/notifications_drawer/notification_api_service.h"

#include "app/core/api_path.h"

#include "platform/log/logger.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// The address's shape, the status and how many entries came; never the body, which
// holds other people's names and messages.
void logAnswer(QStringView what, const QString &url, const ApiResponse &response, qsizetype count)
{
    platform::log::debug(what, u"API => "_s + platform::log::urlShape(url));
    platform::log::debug(what, u"status %1, %2 entries"_s.arg(QString::number(response.statusCode),
                                                              QString::number(count)));
}

// A list answer read by `read`, or why there is none: a status but 200, no
// answer, or a body the reader refuses.
template <class Read>
auto readList(QStringView what, const QString &url, const ApiResponse &response, Read read)
    -> LoadResult<decltype(read(QByteArray()))>
{
    using Result = LoadResult<decltype(read(QByteArray()))>;
    // Lists are stricter than actions: a 204 has no body to read, so it is a failure here although
    // accepted() takes it.
    if (response.statusCode != 200) {
        logAnswer(what, url, response, 0);
        return Result::failedRequest(response);
    }
    try {
        // The reader reports an unusable body by throwing. The entry type of the result follows
        // from the reader's return type.
        auto items = read(response.body);
        // The count must be logged before the next line moves the items away.
        logAnswer(what, url, response, items.size());
        return Result::loaded(std::move(items));
    } catch (const std::exception &) {
        logAnswer(what, url, response, 0);
        return Result::failed(responseFailureReason(response, true));
    }
}

bool accepted(const ApiResponse &response)
{
    return response.statusCode == 200 || response.statusCode == 204;
}

ActionResult notificationOutcome(const ApiResponse &response)
{
    return accepted(response) ? ActionResult::done() : ActionResult::failed(responseFailureReason(response));
}

} // namespace

QCoro::Task<LoadResult<QList<NotificationItem>>> NotificationApiService::fetchNotifications(qint64 userId) const
{
    const QString url = ApiPath::getNotifications(userId);
    const ApiResponse response = co_await m_api.getRequest(url, true);
    // The answer is complete by now, so reading and logging it need no further wait.
    co_return readList(u"fetchNotifications: ", url, response, notification_json::readNotifications);
}

QCoro::Task<LoadResult<QList<ConnectionNotification>>> NotificationApiService::fetchNewConnections() const
{
    const QString url = ApiPath::getNewConnectionNotifications();
    const ApiResponse response = co_await m_api.getRequest(url, true);
    co_return readList(u"fetchNewConnections: ", url, response, notification_json::readConnections);
}

QCoro::Task<ActionResult> NotificationApiService::markAsRead(qint64 id) const
{
    QJsonObject body;
    body.insert(u"is_read"_s, true);
    // An action: a flag turned on, no stored value sent back.
    const ApiResponse response = co_await m_api.patchAction(body, ApiPath::markNotificationRead(id));
    // The answer's body is not parsed, so a 200 counts as done whatever it contains.
    co_return notificationOutcome(response);
}

QCoro::Task<ActionResult> NotificationApiService::clearAll() const
{
    // The empty object is the whole body: the request names no single notification, so the address
    // decides what is cleared.
    auto sending = m_api.postRequest(QJsonObject(), ApiPath::clearAllNotifications(), true);
    const ApiResponse response = co_await sending;
    co_return notificationOutcome(response);
}
