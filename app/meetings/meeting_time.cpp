/*
 * Works out meeting times and moves between three forms of a slot: its label text, its place in a
 * day's list, and its start and end instants. fullDayDisabledSlots builds the day's list with its
 * entries marked, and markSlotsEnabled then unmarks those whose label matches a free stretch; both
 * need the same zone and minutes for the labels to meet. slotBounds reads a bare label back into
 * instants. Apart from the local-zone override, which the whole process shares, the functions keep
 * no state.
 */
#include "app/meetings/meeting_time.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

std::optional<QTimeZone> &meetingTimeLocalOverride()
{
    static std::optional<QTimeZone> zone;
    return zone;
}

// Fixed to US English so that labels do not vary with the system's language: markSlotsEnabled
// compares them as text and slotBounds parses them with the same pattern.
QString meetingTimeClock(const QDateTime &at)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(at.time(), u"hh:mm AP"_s);
}

} // namespace

QTimeZone MeetingTime::localZone()
{
    if (meetingTimeLocalOverride())
        return *meetingTimeLocalOverride();
    return QTimeZone(QTimeZone::systemTimeZoneId());
}

void MeetingTime::setLocalZone(std::optional<QTimeZone> zone) { meetingTimeLocalOverride() = std::move(zone); }

int MeetingTime::durationMinutes(const QString &duration)
{
    const QString text = duration.trimmed();
    int minutes = 0;
    bool ok = false;
    if (text.endsWith(u'h')) {
        minutes = QString(text).remove(u'h').toInt(&ok) * 60;
        if (!ok)
            minutes = 0;
    } else {
        minutes = QString(text).remove(u'm').toInt(&ok);
        if (!ok)
            minutes = 30;
    }
    // Catches a number that did read but is no usable length, as in "0h" or "-15m".
    return minutes > 0 ? minutes : 30;
}

QString MeetingTime::slotLabel(const QDateTime &start, const QDateTime &end)
{
    return meetingTimeClock(start) + u" - "_s + meetingTimeClock(end);
}

bool MeetingTime::isDisabled(const QString &entry) { return entry.startsWith(kDisabledPrefix); }

QString MeetingTime::bareLabel(const QString &entry)
{
    QString label = entry;
    const qsizetype at = label.indexOf(kDisabledPrefix);
    if (at >= 0)
        label.remove(at, kDisabledPrefix.size());
    return label.trimmed();
}

QStringList MeetingTime::fullDayDisabledSlots(const QDate &date, int minutes, const QTimeZone &zone)
{
    QStringList entries;
    if (!date.isValid() || minutes <= 0)
        return entries;
    QDateTime start(date, QTime(0, 0), zone);
    const QDateTime dayEnd(date.addDays(1), QTime(0, 0), zone);
    // Steps are elapsed seconds up to the next midnight: 50 minutes gives 28 entries, the last
    // ending at 11:20 PM, and a day shortened to 23 hours by a clock change gives 46 entries of 30
    // minutes.
    while (start.addSecs(qint64(minutes) * 60) <= dayEnd) {
        const QDateTime end = start.addSecs(qint64(minutes) * 60);
        entries.append(kDisabledPrefix + slotLabel(start, end));
        start = end;
    }
    return entries;
}

void MeetingTime::markSlotsEnabled(QStringList &entries, const QDateTime &from, const QDateTime &to, int minutes,
                                   const QTimeZone &zone)
{
    if (minutes <= 0 || !from.isValid() || !to.isValid())
        return;
    // The extra second lets a range ending at 09:59:59 still hold the 09:30 to 10:00 slot.
    const QDateTime limit = to.toTimeZone(zone).addSecs(1);
    QDateTime start = from.toTimeZone(zone);
    while (start.addSecs(qint64(minutes) * 60) <= limit) {
        const QDateTime end = start.addSecs(qint64(minutes) * 60);
        const QString label = slotLabel(start, end);
        for (QString &entry : entries) {
            // A stretch from 09:10 gives "09:10 AM - 09:40 AM", which matches no entry of a
            // half-hour list, so nothing is enabled for it.
            if (bareLabel(entry) == label) {
                entry = label;
                break;
            }
        }
        start = end;
    }
}

QString MeetingTime::gmtText(const QTimeZone &zone, const QDateTime &at)
{
    const int offset = zone.offsetFromUtc(at);
    const int hours = offset / 3600;
    const int rest = std::abs(offset % 3600) / 60;
    // A negative offset under one hour keeps its sign.
    const QString sign = offset < 0 ? u"-"_s : u"+"_s;
    return u"(GMT%1%2:%3)"_s.arg(sign, QString::number(std::abs(hours)),
                                 QString::number(rest).rightJustified(2, QChar(u'0')));
}

QString MeetingTime::zoneLabel(const QTimeZone &zone, const QDateTime &at)
{
    return gmtText(zone, at) + u' ' + QString::fromUtf8(zone.id());
}

std::optional<std::pair<QDateTime, QDateTime>> MeetingTime::slotBounds(const QDate &date, const QString &slot,
                                                                        const QTimeZone &zone)
{
    const QStringList parts = slot.split(u" - "_s);
    if (parts.size() != 2 || !date.isValid())
        return std::nullopt;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QTime from = english.toTime(parts.at(0).trimmed(), u"hh:mm AP"_s);
    const QTime to = english.toTime(parts.at(1).trimmed(), u"hh:mm AP"_s);
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    const QDateTime start(date, from, zone);
    QDateTime end(date, to, zone);
    // "11:30 PM - 12:00 AM" first puts the end 23 and a half hours before the start. The date is
    // moved on and the clock time kept, which adding 24 hours would not ensure across a clock
    // change.
    if (end <= start)
        end = QDateTime(date.addDays(1), to, zone);
    return std::make_pair(start, end);
}

QString MeetingTime::utcIso(const QDateTime &at) { return at.toUTC().toString(Qt::ISODate); }
