/*
 * Loads the drawer's notifications and connections, and changes them on screen before the server
 * has answered. Each request is a coroutine that may resume after the controller is gone, so a
 * guarded pointer is tested before members are touched again. Failed actions restore what they
 * removed, taking account of a reload that ended in the meantime. Dismissed connections follow
 * another path: their ids are stored locally and filter each later load.
 */
#include "app/home/notifications_drawer/notification_controller.h"

#include "app/core/box_store.h"
#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/stores/key_value_store.h"

#include <QPointer>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

NotificationController::NotificationController(QObject *parent)
    : platform::Controller(parent)
{
}

NotificationController::~NotificationController() = default;

NotificationController &NotificationController::ensureRegistered()
{
    return platform::Locator::instance().findOrPut<NotificationController>(
        [] { return std::make_unique<NotificationController>(); }, platform::Lifetime::Permanent);
}

qint64 NotificationController::resolveUserId()
{
    // Zero stands for no id throughout. It is never put into the session, so a later call searches
    // the stores again.
    if (SessionCache::userId != 0)
        return SessionCache::userId;
    qint64 id = BoxStore::store().getInt(BoxKeys::userIdKey).value_or(0);
    if (id == 0)
        id = SharedPref::readInt(PrefKeys::userIdKey);
    if (id != 0)
        SessionCache::userId = id;
    return id;
}

QCoro::Task<void> NotificationController::fetchAll()
{
    if (isLoading())
        co_return;
    const NewestLoad::Ticket load = m_loads.begin(isLoading);
    errorText.set({});
    QPointer<NotificationController> self(this);

    // Both requests are on their way before the first answer is awaited.
    auto pendingNotifications = service.fetchNotifications(resolveUserId());
    auto pendingConnections = service.fetchNewConnections();
    LoadResult<QList<NotificationItem>> loadedNotifications = co_await pendingNotifications;
    LoadResult<QList<ConnectionNotification>> loadedConnections = co_await pendingConnections;
    // The pointer is tested first because m_loads belongs to the controller. An answer that is no
    // longer current is dropped, so it cannot overwrite the lists of a newer load.
    if (!self || !m_loads.isCurrent(load))
        co_return;

    // Either list failing is the load failing: both lists stay as they were
    // and the drawer says why, beside what it still shows.
    if (loadedNotifications.ok() && loadedConnections.ok()) {
        m_loaded = true;
        notifications.assignAll(loadedNotifications.take());
        QList<ConnectionNotification> connections = loadedConnections.take();
        const QSet<qint64> &dismissed = dismissedConnections();
        // The server is not told of dismissals, so its answer can still contain these connections;
        // without this filter they would reappear on each load.
        connections.removeIf([&dismissed](const ConnectionNotification &c) { return dismissed.contains(c.id); });
        newConnections.assignAll(std::move(connections));
    } else {
        // When both requests failed, the reason of the notifications request is the one shown.
        const QString error =
            !loadedNotifications.ok() ? loadedNotifications.failure() : loadedConnections.failure();
        platform::log::debug(u"fetchAll error: ", error);
        errorText.set(error.isEmpty() ? u"Failed to load notifications"_s : error);
    }
    m_loads.finish(load, isLoading);
}

QCoro::Task<void> NotificationController::markAsRead(qint64 id)
{
    // Every entry with the id leaves the list now; each remembers its place.
    QList<std::pair<qsizetype, NotificationItem>> removed;
    const QList<NotificationItem> &current = notifications.values();
    for (qsizetype i = 0; i < current.size(); ++i) {
        // The entries are copied with their places before removeIf() changes the list that is
        // being read here.
        if (current.at(i).id == id)
            removed.append({i, current.at(i)});
    }
    if (!removed.isEmpty())
        notifications.removeIf([id](const NotificationItem &item) { return item.id == id; });

    QPointer<NotificationController> self(this);
    // The request is sent even when no entry had the id; in that case a failure is reported but
    // there is nothing to put back.
    const ActionResult outcome = co_await service.markAsRead(id);
    if (!self || outcome.ok())
        co_return;
    // Refused or unanswered: the notification is still unread, so it says
    // so and comes back where it was, unless a reload in the meantime
    // brought it back already.
    customSnackBar(u"Could not mark the notification as read. "_s + outcome.failure(), ToastType::failed);
    if (removed.isEmpty())
        co_return;
    QList<NotificationItem> restored = notifications.values();
    const bool present =
        std::any_of(restored.cbegin(), restored.cend(), [id](const NotificationItem &item) { return item.id == id; });
    if (present)
        co_return;
    // Places were recorded in ascending order, so each insertion makes the next place right again.
    // From A, X, B, X the places are 1 and 3; A, B becomes A, X, B and then A, X, B, X. If the
    // list has become shorter, a place past the end is limited to the end.
    for (const auto &[index, item] : std::as_const(removed))
        restored.insert(std::min(index, restored.size()), item);
    notifications.assignAll(std::move(restored));
}

const QSet<qint64> &NotificationController::dismissedConnections()
{
    // An unset optional means not read yet, while an empty set means read and nothing dismissed,
    // so the store is read only once.
    if (!m_dismissedConnections) {
        QSet<qint64> ids;
        const QString stored = BoxStore::store().getString(BoxKeys::dismissedConnections).value_or(QString());
        for (const QString &part : stored.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 id = part.toLongLong(&ok);
            // Parts that are not whole numbers are skipped, and the other ids still count.
            if (ok)
                ids.insert(id);
        }
        m_dismissedConnections = std::move(ids);
    }
    return *m_dismissedConnections;
}

void NotificationController::dismissConnection(qint64 id)
{
    // Called for its effect: it fills the set from the store. Without it the next line could use
    // an unset optional, and the ids saved earlier would be missing from the text written below.
    dismissedConnections();
    m_dismissedConnections->insert(id);
    QStringList ids;
    for (qint64 each : std::as_const(*m_dismissedConnections))
        ids.append(QString::number(each));
    // The set has no fixed order, so sorting gives the same text for the same ids. The order is
    // that of text, with "10" before "9", which does not matter when the ids are read back into a
    // set.
    ids.sort();
    BoxStore::store().setString(BoxKeys::dismissedConnections, ids.join(u','));
    newConnections.removeIf([id](const ConnectionNotification &item) { return item.id == id; });
}

QCoro::Task<void> NotificationController::clearAll()
{
    if (isClearing())
        co_return;
    isClearing.set(true);
    // The copy must be taken before the list is emptied, as it is all there is to restore from.
    const QList<NotificationItem> before = notifications.values();
    notifications.clear();

    QPointer<NotificationController> self(this);
    const ActionResult outcome = co_await service.clearAll();
    if (!self)
        co_return;
    if (!outcome.ok()) {
        // Refused or unanswered: nothing was cleared, so the list comes
        // back, unless a reload that ended meanwhile holds the server's state.
        customSnackBar(u"Could not clear the notifications. "_s + outcome.failure(), ToastType::failed);
        // A list that is no longer empty was filled while the request ran, and the older copy must
        // not replace it.
        if (notifications.isEmpty())
            notifications.assignAll(before);
    }
    // Reached after success and failure alike; otherwise the test at the top would block later
    // clears.
    isClearing.set(false);
}
