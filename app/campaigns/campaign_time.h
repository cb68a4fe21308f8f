#pragma once

// The date-time texts of campaigns: the zone a campaign's dates are written
// in, the ISO texts the backend is sent ("2025-03-05T10:00:00.000+0530" and
// "2025-03-05T04:30:00.000Z"), and reading the backend's texts back.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace CampaignTime {

// The zone the set-up starts with: the system's IANA zone unless a test set
// another; "Asia/Kolkata" when the system names none.
QTimeZone localZone();
void setLocalZone(std::optional<QTimeZone> zone);

// What the backend keeps of a campaign's zone.
struct ZoneInfo
{
    QString value;   // IANA id
    QString label;   // "(GMT+5:30) Chennai, Kolkata, Mumbai, New Delhi"
    double offset = 0; // hours, 5.5
    QString abbrev;  // "IST"
    QString altName; // "India Standard Time"
};
ZoneInfo describe(const QTimeZone &zone, const QDateTime &at);

// "(GMT+5:30)", "(GMT-3:00)", "(GMT+0:00)".
QString gmtText(int offsetSeconds);

// The instant in `zone`, milliseconds and the offset without a colon.
QString toZoneIso(const QDateTime &at, const QTimeZone &zone);
// The instant in UTC ending in "Z", with milliseconds.
QString toUtcIso(const QDateTime &at);
// An ISO-8601 date-time text with or without milliseconds and offset (a
// text without one is local time); none when it does not read.
std::optional<QDateTime> parse(const std::optional<QString> &text);
// The last moment of `date` in `zone`: a date picked as an end means the
// whole day.
QDateTime endOfDay(const QDate &date, const QTimeZone &zone);

} // namespace CampaignTime
