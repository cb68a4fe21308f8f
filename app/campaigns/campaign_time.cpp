/*
 * Reads the time stamps of campaigns, writes them back as ISO text in a zone or in UTC, and
 * describes zones for display. The zone in use comes from localZone(), which prefers an override
 * held in one static value that setLocalZone() changes for the whole program. The other functions
 * take their zone as an argument and don't look at that override.
 */
#include "app/campaigns/campaign_time.h"

#include <QLocale>
#include <QRegularExpression>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Returns a reference to the static itself, so setLocalZone() can assign through it.
std::optional<QTimeZone> &campaignZoneOverride()
{
    static std::optional<QTimeZone> zone;
    return zone;
}

// Both ids name the same zone, and describe() reports either as "Asia/Kolkata".
bool campaignIsIndia(const QTimeZone &zone)
{
    const QByteArray id = zone.id();
    return id == "Asia/Kolkata" || id == "Asia/Calcutta";
}

} // namespace

QTimeZone CampaignTime::localZone()
{
    if (campaignZoneOverride())
        return *campaignZoneOverride();
    const QTimeZone system(QTimeZone::systemTimeZoneId());
    if (system.isValid() && !system.id().isEmpty())
        return system;
    return QTimeZone("Asia/Kolkata");
}

// Passing nullopt removes the override, and localZone() goes back to the system zone.
void CampaignTime::setLocalZone(std::optional<QTimeZone> zone)
{
    campaignZoneOverride() = std::move(zone);
}

// 19800 seconds are 330 minutes and give "(GMT+5:30)". The sign comes from the total minutes, so
// -1800 gives "(GMT-0:30)" although its hours are 0.
QString CampaignTime::gmtText(int offsetSeconds)
{
    const int minutes = offsetSeconds / 60;
    const int hours = std::abs(minutes) / 60;
    return u"(GMT%1%2:%3)"_s.arg(minutes < 0 ? u"-"_s : u"+"_s, QString::number(hours),
                                 QString::number(std::abs(minutes) % 60).rightJustified(2, QChar(u'0')));
}

CampaignTime::ZoneInfo CampaignTime::describe(const QTimeZone &zone, const QDateTime &at)
{
    ZoneInfo info;
    const int offset = zone.offsetFromUtc(at);
    // Whole minutes are divided as a double to keep part hours: 19800 gives 5.5.
    info.offset = double(offset / 60) / 60.0;
    if (campaignIsIndia(zone)) {
        info.value = u"Asia/Kolkata"_s;
        info.label = gmtText(offset) + u" Chennai, Kolkata, Mumbai, New Delhi"_s;
        info.abbrev = u"IST"_s;
        info.altName = u"India Standard Time"_s;
        return info;
    }
    info.value = QString::fromUtf8(zone.id());
    info.label = gmtText(offset) + u' ' + info.value;
    info.abbrev = zone.abbreviation(at);
    info.altName = zone.displayName(at, QTimeZone::LongName, QLocale(QLocale::English, QLocale::UnitedStates));
    if (info.altName.isEmpty())
        info.altName = info.value;
    return info;
}

QString CampaignTime::toZoneIso(const QDateTime &at, const QTimeZone &zone)
{
    // An invalid zone falls back to UTC. The offset is read from the converted time, so it is the
    // one in force at that moment, daylight saving included.
    const QDateTime there = at.toTimeZone(zone.isValid() ? zone : QTimeZone::utc());
    const int minutes = there.offsetFromUtc() / 60;
    return there.toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz"_s)
        + u"%1%2%3"_s.arg(minutes < 0 ? u"-"_s : u"+"_s,
                          QString::number(std::abs(minutes) / 60).rightJustified(2, QChar(u'0')),
                          QString::number(std::abs(minutes) % 60).rightJustified(2, QChar(u'0')));
}

QString CampaignTime::toUtcIso(const QDateTime &at)
{
    return at.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s);
}

std::optional<QDateTime> CampaignTime::parse(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString value = text->trimmed();
    if (value.isEmpty())
        return std::nullopt;
    // "+0530" as "+05:30", which Qt reads.
    static const QRegularExpression bareOffset(u"([+-]\\d{2})(\\d{2})$"_s);
    // A stamp up to the seconds, "2025-03-05T14:30:00", has 19 characters, so an offset can only
    // follow in a longer text. One written "+05:30" already doesn't match.
    if (value.size() > 19)
        value.replace(bareOffset, u"\\1:\\2"_s);
    // Microseconds and beyond: Qt keeps milliseconds.
    static const QRegularExpression longFraction(u"(\\.\\d{3})\\d+"_s);
    // ".123456" becomes ".123"; the extra digits are cut, not rounded.
    value.replace(longFraction, u"\\1"_s);
    // Qt takes a stamp without an offset as local time.
    const QDateTime at = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

// Gives the last millisecond of the day in `zone`, so the whole day lies at or before it.
QDateTime CampaignTime::endOfDay(const QDate &date, const QTimeZone &zone)
{
    return QDateTime(date, QTime(23, 59, 59, 999), zone);
}
