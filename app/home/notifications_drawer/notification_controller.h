#pragma once

// The state of the notification drawer. Registered for the rest of the run
// by the first opening of the drawer, which reloads both lists every time it
// opens.
//
// Marking read and clearing change the list at once and put it back when the
// server refuses or cannot be reached. A connection is dismissed on this
// device only: the backend offers no dismissal of its own for connections
// (sending their id to the notification resource would mark an unrelated
// notification read), so the ids of dismissed connections are kept in the
// box store, which keeps them across restarts until the user signs out.

#include "app/core/paged_loads.h"
#include "app/home/notifications_drawer/notification_api_service.h"
#include "app/home/notifications_drawer/notification_models.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <optional>

class NotificationController : public platform::Controller
{
    Q_OBJECT

public:
    explicit NotificationController(QObject *parent = nullptr);
    ~NotificationController() override;

    // The registered controller, or a new one registered for the whole run.
    static NotificationController &ensureRegistered();

    NotificationApiService service;

    platform::RxList<NotificationItem> notifications;
    platform::RxList<ConnectionNotification> newConnections;
    platform::RxBool isLoading{false};
    platform::RxBool isClearing{false};
    platform::RxString errorText;

    // Reloads both lists together; does nothing while a load runs. When either
    // request gets no answer, `errorText` says why and both lists stay.
    QCoro::Task<void> fetchAll();
    // Whether a load of both lists has worked: only then is an empty list
    // a fact.
    bool hasLoaded() const { return m_loaded; }
    // Removes the notification at once and marks it read on the server;
    // when that is refused or unanswered it says so and puts it back.
    QCoro::Task<void> markAsRead(qint64 id);
    // Removes the connection from the list and keeps it dismissed on this
    // device, across reloads and restarts.
    void dismissConnection(qint64 id);
    // Empties the notifications at once and clears them on the server; does
    // nothing while a clear runs. Connections are not touched. When the
    // clear is refused or unanswered it says so and the list comes back.
    QCoro::Task<void> clearAll();

    // The signed-in user's id: the session's, else the box store's, else the
    // preferences' (0 when none). An id found in a store goes into the session.
    static qint64 resolveUserId();

private:
    // The dismissed connections, read from the box store on first use.
    const QSet<qint64> &dismissedConnections();
    std::optional<QSet<qint64>> m_dismissedConnections;
    bool m_loaded = false;
    NewestLoad m_loads;
};
