// The records and the time maths of scheduling: zones, slot grids, free
// ranges, and the instants a chosen slot is sent as.

#include "app/meetings/meeting_models.h"
#include "app/meetings/meeting_time.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// What a null or wrongly typed member does depends on the record. A meeting reads missing and null
// members as defaults, a meeting type refuses a null slug, and an availability row refuses a flag
// sent as text.
TEST(MeetingRecords, ReadTolerantlyOrStrictlyAsEachRecordNeeds)
{
    const MeetingModel empty = MeetingModel::fromJson({});
    EXPECT_EQ(empty.id, 0);
    EXPECT_TRUE(empty.attendees.isEmpty());
    EXPECT_FALSE(empty.scheduleByLink);
    // Null counts as missing here, so the duration becomes 0 instead of failing. The next check
    // draws the line: the text "30" is the wrong kind, and it throws instead of being converted.
    EXPECT_EQ(MeetingModel::fromJson(StoredRecord::fromAnswer({{u"attendees"_s, QJsonValue()}, {u"time_duration"_s, QJsonValue()}})).timeDuration, 0);
    EXPECT_THROW(MeetingModel::fromJson(StoredRecord::fromAnswer({{u"time_duration"_s, u"30"_s}})), MeetingDecodeError);

    const QJsonObject type{{u"id"_s, 3},         {u"name"_s, u"Intro"_s},          {u"slug"_s, u"intro"_s},
                           {u"duration"_s, 30},  {u"color"_s, u"#4CAF50"_s},       {u"location_type"_s, u"google_meet"_s},
                           {u"max_days_in_future"_s, 60}, {u"min_notice_hours"_s, 4}};
    // The object has no description key. QString compares null and empty as equal, so this holds
    // for either one.
    EXPECT_EQ(MeetingTypeModel::fromJson(StoredRecord::fromAnswer(type)).description, QString());
    // The copy differs from the accepted object in one member, so the throw can only come from the
    // slug.
    QJsonObject noSlug = type;
    noSlug.insert(u"slug"_s, QJsonValue());
    EXPECT_THROW(MeetingTypeModel::fromJson(StoredRecord::fromAnswer(noSlug)), MeetingDecodeError);

    const QJsonObject day{{u"id"_s, 1}, {u"day_of_week"_s, 0}, {u"day_name"_s, u"Monday"_s},
                          {u"start_time"_s, u"09:00:00"_s}, {u"end_time"_s, u"17:00:00"_s}, {u"is_available"_s, true}};
    const AvailabilityModel monday = AvailabilityModel::fromJson(StoredRecord::fromAnswer(day));
    EXPECT_EQ(monday.copyWith(), monday);
    // Again one changed member: "true" as text is not taken for a bool, although its meaning is
    // plain.
    QJsonObject textFlag = day;
    textFlag.insert(u"is_available"_s, u"true"_s);
    EXPECT_THROW(AvailabilityModel::fromJson(StoredRecord::fromAnswer(textFlag)), MeetingDecodeError);

    const FreeSlot free = FreeSlot::fromJson({{u"free_from"_s, u"2026-12-15T04:30:00Z"_s}, {u"free_to"_s, u"2026-12-15T05:30:00Z"_s}});
    // QDateTime equality compares instants, so the check does not depend on which zone the parsed
    // value is expressed in.
    EXPECT_EQ(free.freeFrom, QDateTime(QDate(2026, 12, 15), QTime(4, 30), Qt::UTC));
    EXPECT_EQ(FreeSlot::fromJson(free.toJson()).freeTo, free.freeTo);
    EXPECT_THROW(FreeSlot::fromJson({{u"free_from"_s, u"soon"_s}, {u"free_to"_s, u"later"_s}}), MeetingDecodeError);
}

TEST(MeetingTime, DurationsAndLabels)
{
    // A bare number is minutes and "h" multiplies by 60. Text that gives no usable length falls
    // back to 30: the empty string, the fraction in "1.5h", and "0m", since a slot of zero length
    // could not step through a day.
    const QList<std::pair<QString, int>> durations{{u"30m"_s, 30}, {u"1h"_s, 60}, {u"45"_s, 45}, {QString(), 30},
                                                   {u"1.5h"_s, 30}, {u"0m"_s, 30}, {u"60m"_s, 60}};
    for (const auto &[text, minutes] : durations)
        EXPECT_EQ(MeetingTime::durationMinutes(text), minutes) << text.toStdString();

    const QDateTime at(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    // Hours are written without padding and minutes with two digits, and a zero offset still
    // carries a plus sign, as in GMT+0:00 below.
    EXPECT_EQ(MeetingTime::zoneLabel(QTimeZone("Asia/Kolkata"), at), u"(GMT+5:30) Asia/Kolkata"_s);
    EXPECT_EQ(MeetingTime::zoneLabel(QTimeZone("UTC"), at), u"(GMT+0:00) UTC"_s);
    // The offset of the day: winter and summer in New York.
    EXPECT_EQ(MeetingTime::gmtText(QTimeZone("America/New_York"), at), u"(GMT-5:00)"_s);
    EXPECT_EQ(MeetingTime::gmtText(QTimeZone("America/New_York"), QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC)),
              u"(GMT-4:00)"_s);
}

TEST(MeetingTime, SlotsBecomeTheInstantsOfTheChosenZone)
{
    struct Case {
        const char *zone;
        QDate day;
        const char *slot;
        const char *start;
        const char *end;
    };
    // Each expected instant is the wall time less the zone's offset. Kolkata's 02:00 less 5:30 is
    // 20:30 the day before, New York's 10:00 is 15:00 at -5 and 14:00 at -4, and 11:30 PM in
    // Kolkata is 18:00.
    const Case cases[] = {
        // Before the zone's offset from UTC: the UTC instant is on the day before.
        {"Asia/Kolkata", QDate(2026, 12, 15), "02:00 AM - 02:30 AM", "2026-12-14T20:30:00Z", "2026-12-14T21:00:00Z"},
        // New York in winter (-5) and in summer (-4).
        {"America/New_York", QDate(2026, 12, 15), "10:00 AM - 10:30 AM", "2026-12-15T15:00:00Z", "2026-12-15T15:30:00Z"},
        {"America/New_York", QDate(2026, 7, 1), "10:00 AM - 10:30 AM", "2026-07-01T14:00:00Z", "2026-07-01T14:30:00Z"},
        // The last slot of the day ends at midnight, on the next day.
        {"Asia/Kolkata", QDate(2026, 12, 15), "11:30 PM - 12:00 AM", "2026-12-15T18:00:00Z", "2026-12-15T18:30:00Z"},
    };
    for (const Case &c : cases) {
        const auto bounds = MeetingTime::slotBounds(c.day, QString::fromUtf8(c.slot), QTimeZone(c.zone));
        // The bounds are dereferenced below, so an empty result has to end the test here.
        ASSERT_TRUE(bounds) << c.slot;
        EXPECT_EQ(MeetingTime::utcIso(bounds->first), QString::fromUtf8(c.start)) << c.zone << ' ' << c.slot;
        EXPECT_EQ(MeetingTime::utcIso(bounds->second), QString::fromUtf8(c.end)) << c.zone << ' ' << c.slot;
    }
    // Text that is not a slot gives an empty result, not an exception.
    EXPECT_FALSE(MeetingTime::slotBounds(QDate(2026, 12, 15), u"soon"_s, QTimeZone("UTC")));
}

TEST(MeetingTime, GridsAndFreeRanges)
{
    const QTimeZone kolkata("Asia/Kolkata");
    const QDate day(2026, 12, 15);
    // A day of 1440 minutes holds 48 slots of 30 minutes and 32 of 45, with nothing left over.
    EXPECT_EQ(MeetingTime::fullDayDisabledSlots(day, 30, kolkata).size(), 48);
    EXPECT_EQ(MeetingTime::fullDayDisabledSlots(day, 45, kolkata).size(), 32);
    const QStringList fifty = MeetingTime::fullDayDisabledSlots(day, 50, kolkata);
    // 1440 / 50 is 28.8, and only whole slots are kept. The last one starts 27 * 50 = 1350 minutes
    // after midnight, at 10:30 PM, and the 40 minutes after 11:20 PM get no slot.
    EXPECT_EQ(fifty.size(), 28);
    EXPECT_EQ(fifty.last(), u"DISABLED|10:30 PM - 11:20 PM"_s);
    // A spring-forward day in New York has 23 hours: the slots step by
    // elapsed time, so the hour after 02:00 is 03:00.
    const QStringList dst = MeetingTime::fullDayDisabledSlots(QDate(2026, 3, 8), 60, QTimeZone("America/New_York"));
    EXPECT_EQ(dst.size(), 23);
    EXPECT_EQ(dst.at(2), u"DISABLED|03:00 AM - 04:00 AM"_s);

    // Enabling a slot strips its DISABLED marker and leaves the entry in place, so the entries
    // without a marker are the free ones.
    auto bare = [](const QStringList &grid) {
        QStringList out;
        for (const QString &entry : grid)
            if (!MeetingTime::isDisabled(entry))
                out.append(entry);
        return out;
    };
    auto local = [&](int h, int m) { return QDateTime(day, QTime(h, m), kolkata); };
    QStringList grid = MeetingTime::fullDayDisabledSlots(day, 30, kolkata);
    // Given in UTC, shown at the zone's times; the range's end counts.
    MeetingTime::markSlotsEnabled(grid, local(10, 0).toUTC(), local(11, 0).toUTC(), 30, kolkata);
    // The hour from 10:00 holds exactly two slots, and the second ends on the range's last
    // instant. The texts are Kolkata times although the range came in as 04:30 to 05:30 UTC.
    EXPECT_EQ(bare(grid), (QStringList{u"10:00 AM - 10:30 AM"_s, u"10:30 AM - 11:00 AM"_s}));
    // Slots are marked in place, so the grid keeps its length.
    EXPECT_EQ(grid.size(), 48);

    QStringList offGrid = MeetingTime::fullDayDisabledSlots(day, 30, kolkata);
    // The range starts between two grid slots. Nothing opens, not even 09:30 - 10:00, which lies
    // wholly inside it: the range is not rounded to the next grid line.
    MeetingTime::markSlotsEnabled(offGrid, local(9, 15), local(12, 0), 30, kolkata);
    EXPECT_TRUE(bare(offGrid).isEmpty());
}
