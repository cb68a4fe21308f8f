#pragma once

// The notification requests of the drawer, each with the bearer header set
// and the refresh-and-retry rule of ApiService.

#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/home/notifications_drawer/notification_models.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>


class NotificationApiService
{
public:
    // The user's unread notifications, or why they could not be loaded (a
    // status but 200, no answer, an unreadable body).
    QCoro::Task<LoadResult<QList<NotificationItem>>> fetchNotifications(qint64 userId) const;
    // The new LinkedIn connections; as above.
    QCoro::Task<LoadResult<QList<ConnectionNotification>>> fetchNewConnections() const;
    // PATCH {"is_read": true}: done for 200 or 204, else why not (a refusal
    // or no answer).
    QCoro::Task<ActionResult> markAsRead(qint64 id) const;
    // POST {} to the clear-all address: as above.
    QCoro::Task<ActionResult> clearAll() const;

private:
    ApiService m_api;
};
