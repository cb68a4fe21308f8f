#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// How long ago a notification was created, as its card shows it: "Just now",
// "5 minutes ago", "1 hour ago", "3 days ago", and from a week on the local
// date as day/month/year without leading zeros. `createdAt` is an ISO 8601
// date-time, converted to local time; a text that does not parse is given
// back as it is.
QString notificationRelativeTime(const QString &createdAt, const QDateTime &now);

// The clock the drawer's cards read; tests put a fixed one in place.
class NotificationClock
{
public:
    using Source = std::function<QDateTime()>;

    static QDateTime now();
    // An empty source restores the system clock.
    static void set(Source source);
};
