/*
 * Words the age of a notification relative to a moment the caller passes in, and supplies that
 * moment from a replaceable clock. The two halves meet only in the caller, so the wording depends
 * on its arguments alone.
 */
#include "app/home/notifications_drawer/notification_time.h"
#include "platform/clock/clock.h"

#include "app/ui_kit/iso_date.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A local static is built on first use, so the order in which files initialise their globals does
// not matter.
NotificationClock::Source &clockSource()
{
    static NotificationClock::Source source;
    return source;
}

QString ago(qint64 count, const QString &unit)
{
    return u"%1 %2%3 ago"_s.arg(QString::number(count), unit, count == 1 ? QString() : u"s"_s);
}

} // namespace

QString notificationRelativeTime(const QString &createdAt, const QDateTime &now)
{
    const std::optional<IsoDate::Parsed> parsed = IsoDate::parse(createdAt.trimmed());
    if (!parsed)
        return createdAt;
    const QDateTime created = parsed->local();
    if (!created.isValid())
        return createdAt;
    const qint64 seconds = created.secsTo(now);
    // A creation time ahead of `now` gives negative seconds and also lands here.
    if (seconds < 60)
        return u"Just now"_s;
    if (seconds < 60 * 60)
        return ago(seconds / 60, u"minute"_s);
    // Division drops the remainder: 7199 seconds are "1 hour ago".
    if (seconds < 24 * 60 * 60)
        return ago(seconds / (60 * 60), u"hour"_s);
    if (seconds < 7 * 24 * 60 * 60)
        return ago(seconds / (24 * 60 * 60), u"day"_s);
    const QDate day = created.date();
    return u"%1/%2/%3"_s.arg(QString::number(day.day()), QString::number(day.month()), QString::number(day.year()));
}

QDateTime NotificationClock::now()
{
    const Source &source = clockSource();
    return source ? source() : platform::Clock::currentDateTime();
}

void NotificationClock::set(Source source)
{
    clockSource() = std::move(source);
}
