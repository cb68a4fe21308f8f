/*
 * Pins the time zone list and the label text built for each zone against fixed expectations. The
 * first test reads the shared list through its three accessors: the entries, their ids and the
 * lookup by id. The second passes a moment to the label function, so daylight saving is tested
 * without depending on today's date.
 */
#include "app/ui_kit/time_zones.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(TimeZones, TheListAndItsOrder)
{
    const QList<TimeZoneEntry> &zones = kTimeZones();
    ASSERT_EQ(zones.size(), 341);
    EXPECT_EQ(zones.first().id, QStringLiteral("Africa/Abidjan"));
    EXPECT_EQ(zones.last().id, QStringLiteral("Pacific/Tongatapu"));
    EXPECT_TRUE(std::is_sorted(zones.begin(), zones.end(),
                               [](const TimeZoneEntry &a, const TimeZoneEntry &b) { return a.id < b.id; }));
    EXPECT_LT(timeZoneIds().indexOf(QStringLiteral("America/Argentina/Ushuaia")), timeZoneIds().indexOf(QStringLiteral("America/Asuncion")));
    // Compares addresses: repeated calls hand out one list, not a fresh copy.
    EXPECT_EQ(&kTimeZones(), &zones);
    // Asia/Calcutta is the older alias of Asia/Kolkata; this alias and US/Eastern stay out of the
    // list.
    EXPECT_EQ(timeZoneIds().indexOf(QStringLiteral("Asia/Calcutta")), -1);

    // Every location but "Factory" must be known to the system database, or its label would read GMT.
    for (const QString &id : timeZoneIds()) {
        if (id != u"Factory") {
            EXPECT_TRUE(QTimeZone(id.toUtf8()).isValid()) << id.toStdString();
        }
    }
    ASSERT_NE(findTimeZone(u"Asia/Kolkata"), nullptr);
    EXPECT_EQ(findTimeZone(u"Asia/Kolkata")->label, QStringLiteral("(GMT+05:30) Asia/Kolkata"));
    EXPECT_EQ(findTimeZone(u"US/Eastern"), nullptr);
}

TEST(TimeZones, LabelsAtFixedMoments)
{
    const QDateTime winter(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC);
    const QDateTime summer(QDate(2024, 7, 15), QTime(12, 0), Qt::UTC);
    struct Case {
        const char *id;
        // Refers to winter or summer above, which outlive the table.
        const QDateTime &at;
        const char *label;
    };
    // Etc names carry the inverted POSIX sign, so Etc/GMT+5 is five hours behind UTC. Underscores
    // become spaces in the label, while the id keeps them.
    const Case cases[] = {
        {"Asia/Kolkata", winter, "(GMT+05:30) Asia/Kolkata"},
        {"America/St_Johns", winter, "(GMT-03:30) America/St Johns"},
        {"America/St_Johns", summer, "(GMT-02:30) America/St Johns"},
        {"Etc/GMT+5", summer, "(GMT-05:00) Etc/GMT+5"},
        {"Etc/UTC", winter, "(GMT+00:00) Etc/UTC"},
        {"Asia/Kathmandu", winter, "(GMT+05:45) Asia/Kathmandu"},
        {"America/New_York", summer, "(GMT-04:00) America/New York"},
        {"America/Argentina/Buenos_Aires", winter, "(GMT-03:00) America/Argentina/Buenos Aires"},
        {"Pacific/Chatham", winter, "(GMT+13:45) Pacific/Chatham"},
        {"Pacific/Kiritimati", winter, "(GMT+14:00) Pacific/Kiritimati"},
        {"Factory", winter, "(GMT+00:00) Factory"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(timeZoneLabel(QString::fromLatin1(c.id), c.at), QString::fromLatin1(c.label)) << c.id;
}

} // namespace
