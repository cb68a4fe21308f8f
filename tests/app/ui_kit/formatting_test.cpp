/*
 * Pins the exact text and colours that the formatting helpers produce for dates, statuses, names
 * and form fields. Date tests switch the process time zone through LocalZone, because some helpers
 * must ignore the zone and others must convert from it. Most groups run a table of input and
 * expected pairs, with the input streamed into the failure message. Text that a date helper can't
 * read comes back instead of raising an error, and the validators return a message or nothing.
 */
#include "app/ui_kit/formatting.h"
#include "tests/app/ui_kit/local_zone.h"

#include <gtest/gtest.h>

namespace {

// Both strings are UTF-8 and are converted in the loops. An empty literal becomes an empty but
// non-null QString, so null input needs its own check.
struct TextCase {
    const char *input;
    const char *expected;
};

TEST(FormattingDates, ShowsTheValueAsParsedInEveryZone)
{
    // 23:30 UTC is already the next day in Kolkata and Kiritimati, so a conversion to local time
    // would change the date shown.
    for (const char *zone : {"UTC", "Asia/Kolkata", "America/New_York", "Pacific/Kiritimati"}) {
        // Scoped to one pass of the loop, so the previous zone is back before the next one is set.
        LocalZone local(zone);
        SCOPED_TRACE(zone);
        EXPECT_EQ(formatDate(QStringLiteral("2024-03-05T23:30:00Z")), QStringLiteral("05-03-2024"));
        EXPECT_EQ(formatDateTimeReadable(QStringLiteral("2024-03-05T23:30:00Z")), QStringLiteral("Mar 05, 2024, 23:30"));
        EXPECT_EQ(formatDateDdMmmYyyy(QStringLiteral("2024-03-05T23:30:00.123456Z")), QStringLiteral("05 Mar 2024"));
        // Without an offset the written clock shows; with one, its UTC clock.
        EXPECT_EQ(formatDateTimeReadable(QStringLiteral("2024-09-01 07:05")), QStringLiteral("Sep 01, 2024, 07:05"));
        // 02:00 at +05:30 is 20:30 UTC on the day before, so the date moves from 5 to 4 March.
        EXPECT_EQ(formatDateTimeReadable(QStringLiteral("2024-03-05T02:00:00+05:30")), QStringLiteral("Mar 04, 2024, 20:30"));
    }
}

TEST(FormattingDates, GiveBackWhatDoesNotParse)
{
    // Refused text comes back untouched, including its leading blank. An impossible day such as 30
    // February is not rolled over into March.
    const TextCase cases[] = {
        {"not a date", "not a date"},
        {"", ""},
        {" 2024-03-05", " 2024-03-05"},
        {"2024-02-30", "2024-02-30"},
        {"2024-03-05T25:00:00", "2024-03-05T25:00:00"},
        {"05-03-2024", "05-03-2024"},
        {"2024-03-05Z", "2024-03-05Z"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatDate(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
        EXPECT_EQ(formatDateTimeReadable(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
    }
    // Needs isNull, because comparing QStrings with == treats null and empty as equal.
    EXPECT_TRUE(formatDate(QString()).isNull());
    EXPECT_EQ(formatDate(QStringLiteral("20240305")), QStringLiteral("05-03-2024"));
}

TEST(FormattingDates, ToApiDateUtcZTakesLocalMidnight)
{
    {
        // Each zone gets its own block, so the destructor restores the old zone before the next
        // block changes it.
        LocalZone local("UTC");
        EXPECT_EQ(toApiDateUtcZ(QStringLiteral("  05-03-2024 ")), QStringLiteral("2024-03-05T00:00:00Z"));
        EXPECT_EQ(toApiDateUtcZ(QStringLiteral("5-3-2024")), QStringLiteral("2024-03-05T00:00:00Z"));
    }
    {
        LocalZone local("Asia/Kolkata");
        // Midnight on 25 December in Kolkata (+05:30) is 18:30 UTC on the 24th.
        EXPECT_EQ(toApiDateUtcZ(QStringLiteral("25-12-2024")), QStringLiteral("2024-12-24T18:30:00Z"));
    }
    {
        LocalZone local("America/New_York");
        // New York is four hours behind UTC in July because of summer time, so local midnight is
        // 04:00 UTC.
        EXPECT_EQ(toApiDateUtcZ(QStringLiteral("01-07-2024")), QStringLiteral("2024-07-01T04:00:00Z"));
    }
    // Text that isn't a valid day-month-year date is returned trimmed, unlike in formatDate: three
    // blanks become an empty string. None of these results depends on the zone.
    const TextCase unchanged[] = {
        {"31-02-2024", "31-02-2024"}, {"", ""}, {"   ", ""}, {" 2024-03-05 ", "2024-03-05"}, {"05-13-2024", "05-13-2024"},
        {"05-03-24", "05-03-24"},
    };
    for (const auto &c : unchanged)
        EXPECT_EQ(toApiDateUtcZ(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(FormattingDates, ChatDateLabelComparesCalendarDays)
{
    const QDate today(2024, 3, 5);
    EXPECT_EQ(chatDateLabel(QDateTime(today, QTime(0, 1)), today), QStringLiteral("Today"));
    // 23:59 on the 4th is "Yesterday" even just after midnight on the 5th: the dates are compared,
    // not the hours elapsed.
    EXPECT_EQ(chatDateLabel(QDateTime(QDate(2024, 3, 4), QTime(23, 59)), today), QStringLiteral("Yesterday"));
    EXPECT_EQ(chatDateLabel(QDateTime(QDate(2024, 3, 3), QTime(12, 0)), today), QStringLiteral("Mar 3, 2024"));
    // A later day gets a plain date, just like one further back than yesterday.
    EXPECT_EQ(chatDateLabel(QDateTime(QDate(2024, 3, 6), QTime(8, 0)), today), QStringLiteral("Mar 6, 2024"));

    // The day after the spring change is still preceded by "Yesterday".
    LocalZone local("America/New_York");
    // 10 March 2024 lasts only 23 hours in New York, so dividing the time between the two
    // midnights by 24 hours would give zero whole days.
    EXPECT_EQ(chatDateLabel(QDateTime(QDate(2024, 3, 10), QTime(12, 0)), QDate(2024, 3, 11)), QStringLiteral("Yesterday"));
}

TEST(FormattingStatus, LeadStages)
{
    // Stages match regardless of case and outer blanks, and blank text counts as "New". The last
    // row shows that inner double blanks survive, which differs from StringCasing.
    const TextCase cases[] = {
        {"  LEAD_CAPTURED  ", "New"},
        {"", "New"},
        {"   ", "New"},
        {"Contacted", "Outreach Started"},
        {"responded / interested", "Responded / Interested"},
        {"QUALIFIED", "Qualified"},
        {"not interested", "Disqualified"},
        {"meeting_booked", "Meeting Booked"},
        {"proposal  SENT", "Proposal  Sent"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatLeadStage(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(FormattingStatus, StatusTextsAndColours)
{
    EXPECT_EQ(formatStatus(QString()), QStringLiteral("N/A"));
    EXPECT_EQ(formatStatus(QStringLiteral("  ")), QStringLiteral("N/A"));
    EXPECT_EQ(formatStatus(QStringLiteral("in_progress")), QStringLiteral("In Progress"));
    EXPECT_EQ(formatStatus(QStringLiteral("NOT_STARTED")), QStringLiteral("Not Started"));

    // Colours are 0xAARRGGBB with full alpha. Codes match regardless of case and outer blanks, and
    // an empty code shares its colour with "archived".
    const std::pair<const char *, QRgb> colours[] = {
        {" Done ", 0xFF009056}, {"archived", 0xFF677489}, {"", 0xFF677489},   {"Not Started", 0xFFE65100},
        {"pending", 0xFFE65100}, {"ACTIVE", 0xFF1E9BE1},  {"rejected", 0xFFDB0000},
    };
    for (const auto &[code, rgb] : colours)
        EXPECT_EQ(getStatusColor(QString::fromUtf8(code)).rgba(), rgb) << code;

    EXPECT_EQ(getActiveStatus(true).text, QStringLiteral("Active"));
    EXPECT_EQ(getActiveStatus(true).color.rgba(), 0xFF009056u);
    EXPECT_EQ(getActiveStatus(false).text, QStringLiteral("Inactive"));
    EXPECT_EQ(getActiveStatus(false).color.rgba(), 0xFFDB0000u);

    EXPECT_EQ(getDisplayValue(QString()), QStringLiteral("Not Available"));
    EXPECT_EQ(getDisplayValue(QStringLiteral(" \t")), QStringLiteral("Not Available"));
    // Only text made up entirely of blanks is replaced; other text keeps its outer blanks.
    EXPECT_EQ(getDisplayValue(QStringLiteral(" Acme ")), QStringLiteral(" Acme "));
}

TEST(FormattingStatus, StringCasing)
{
    // Outer blanks go and inner runs, tabs included, shrink to one blank. Letters after a hyphen
    // or apostrophe are capitalised too, and "a--b" keeps both hyphens.
    const TextCase cases[] = {
        {"  ab-cd   EF'GH  ", "Ab-Cd Ef'Gh"},
        {"", ""},
        {"mARY o'neil-SMITH", "Mary O'Neil-Smith"},
        {"a--b", "A--B"},
        {"jean\tpaul", "Jean Paul"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringCasing(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(FormattingValidators, UrlAndLinkedinUrl)
{
    // No value means the field is accepted. Blank input passes, so these validators don't make a
    // field mandatory.
    EXPECT_EQ(validateUrl(QString()), std::nullopt);
    EXPECT_EQ(validateUrl(QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(validateUrl(QStringLiteral(" https://acme.io/about ")), std::nullopt);
    const QString message = QStringLiteral("Enter a valid URL (e.g. https://www.example.com)");
    // These lack a scheme, lack a host, have a scheme without a host, and contain a blank inside
    // the host.
    for (const char *bad : {"acme.io", "https://", "mailto:a@b.c", "http://exa mple.com"})
        EXPECT_EQ(validateUrl(QString::fromUtf8(bad)), message) << bad;

    EXPECT_EQ(validateLinkedinUrl(QString()), std::nullopt);
    EXPECT_EQ(validateLinkedinUrl(QStringLiteral("https://www.linkedin.com/in/someone")), std::nullopt);
    EXPECT_EQ(validateLinkedinUrl(QStringLiteral("https://WWW.LinkedIn.com/company/x")), std::nullopt);
    // Without a scheme the general URL message wins, even though the text names the right host;
    // the LinkedIn message is for well-formed URLs on another host.
    EXPECT_EQ(validateLinkedinUrl(QStringLiteral("linkedin.com/in/someone")), QStringLiteral("Enter a valid URL"));
    EXPECT_EQ(validateLinkedinUrl(QStringLiteral("https://example.com/in/someone")), QStringLiteral("Enter a valid LinkedIn URL"));
}

} // namespace
