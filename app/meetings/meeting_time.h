#pragma once

// The time maths of meeting scheduling: durations, slot labels, the day's
// slot grid in a chosen zone, free ranges marked on it, the zone labels, and
// a slot label turned back into its start and end instants.
//
// Every zone is an IANA id ("Asia/Kolkata", "America/New_York"). The zone
// the app calls "local" comes from MeetingTime::localZone(), which tests set.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>
#include <utility>

namespace MeetingTime {

// The prefix of a slot that is not free.
inline const QString kDisabledPrefix = QStringLiteral("DISABLED|");

// The zone of "local" times: the system's zone unless a test set another.
QTimeZone localZone();
void setLocalZone(std::optional<QTimeZone> zone);

// "30m" → 30, "1h" → 60, "45" → 45; empty, unreadable or ≤ 0 → 30
// ("1.5h" reads as 30).
int durationMinutes(const QString &duration);

// "09:30 AM - 10:00 AM".
QString slotLabel(const QDateTime &start, const QDateTime &end);
// The entry without its first "DISABLED|", trimmed.
QString bareLabel(const QString &entry);
bool isDisabled(const QString &entry);

// Every slot of `date` in `zone`, from midnight, `minutes` long, each marked
// disabled; a rest shorter than a slot gets none.
QStringList fullDayDisabledSlots(const QDate &date, int minutes, const QTimeZone &zone);
// Enables the entries that start a whole number of entries after `from` and end
// no later than `to` (plus one second), seen in `zone`.
void markSlotsEnabled(QStringList &entries, const QDateTime &from, const QDateTime &to, int minutes,
                      const QTimeZone &zone);

// "(GMT+5:30) Asia/Kolkata": the zone's offset at `at`.
QString zoneLabel(const QTimeZone &zone, const QDateTime &at);
// "(GMT+5:30)" alone.
QString gmtText(const QTimeZone &zone, const QDateTime &at);

// The start and end of `slot` ("hh:mm a - hh:mm a") on `date` in `zone`; a
// slot whose end is not after its start (one ending at midnight) ends on the
// next day. None when the label does not read.
std::optional<std::pair<QDateTime, QDateTime>> slotBounds(const QDate &date, const QString &slot,
                                                           const QTimeZone &zone);

// "2026-12-15T04:30:00Z".
QString utcIso(const QDateTime &at);

} // namespace MeetingTime
