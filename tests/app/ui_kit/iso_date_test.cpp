/*
 * Runs a table of date texts through the ISO parser and compares the fields it returns with the
 * fields as written. The offset is checked separately, so a parser that shifted the time by it
 * would fail. Rows with empty expected fields must be refused.
 */
#include "app/ui_kit/iso_date.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct IsoCase {
    // UTF-16, so that a row can hold digits outside ASCII, which the parser must refuse.
    const char16_t *text;
    // "yyyy-MM-dd HH:mm:ss.zzz" of the fields as written and the offset in
    // seconds ("none" when the text has none); empty when the text is refused.
    const char *fields;
    // No value and 0 differ: the first is text without a zone, the second is text marked as UTC.
    std::optional<int> offset;
};

// Rebuilds a comparable string from the parsed parts. Month and day are padded to two digits but
// the year is not, so year 20240 shows all five digits.
QString writtenFields(const IsoDate::Parsed &parsed)
{
    return u"%1-%2-%3 %4"_s.arg(parsed.date.year())
        .arg(parsed.date.month(), 2, 10, QLatin1Char('0'))
        .arg(parsed.date.day(), 2, 10, QLatin1Char('0'))
        .arg(parsed.time.toString(u"HH:mm:ss.zzz"_s));
}

} // namespace

TEST(IsoDateParse, ShapesOffsetsAndRefusals)
{
    // Offsets are in seconds: +05:30 is 5 * 3600 + 30 * 60 = 19800. Fractions are cut to
    // milliseconds, so .123456 gives 123, and ",5" means half a second, 500.
    const QList<IsoCase> cases = {
        {u"2024-03-05", "2024-03-05 00:00:00.000", std::nullopt},
        {u"20240305", "2024-03-05 00:00:00.000", std::nullopt},
        {u"2024-0305", "2024-03-05 00:00:00.000", std::nullopt},
        {u"2024-03-05T23:30", "2024-03-05 23:30:00.000", std::nullopt},
        {u"2024-03-05T23", "2024-03-05 23:00:00.000", std::nullopt},
        {u"2024-03-05 23:30:00.123", "2024-03-05 23:30:00.123", std::nullopt},
        {u"2024-03-05T233015,5", "2024-03-05 23:30:15.500", std::nullopt},
        {u"2024-03-05T23:30:15.123456Z", "2024-03-05 23:30:15.123", 0},
        {u"2024-03-05T10:00 z", "2024-03-05 10:00:00.000", 0},
        {u"2024-03-05T10:00+05:30", "2024-03-05 10:00:00.000", 19800},
        {u"2024-03-05T10:00 -0530", "2024-03-05 10:00:00.000", -19800},
        {u"2024-03-05T10+05", "2024-03-05 10:00:00.000", 18000},
        {u"+2024-03-05", "2024-03-05 00:00:00.000", std::nullopt},
        {u"020240-03-05", "20240-03-05 00:00:00.000", std::nullopt},
        // Refused: blanks, a zone without a time, short or stray parts, ranges.
        {u" 2024-03-05", "", std::nullopt},
        {u"2024-03-05 ", "", std::nullopt},
        {u"2024-03-05Z", "", std::nullopt},
        {u"2024-03-05T2", "", std::nullopt},
        {u"2024-03-05T10:0", "", std::nullopt},
        {u"2024-03-05T10:00.5", "", std::nullopt},
        {u"2024-03-05T10:00:00.", "", std::nullopt},
        {u"2024-03-05T10:00+05:", "", std::nullopt},
        {u"2024-03-05T10:00+5", "", std::nullopt},
        {u"2024-02-30", "", std::nullopt},
        {u"2024-13-01", "", std::nullopt},
        {u"2024-03-05T24:00", "", std::nullopt},
        {u"2024-03-05T10:60", "", std::nullopt},
        {u"2024-03-05T10:00:60", "", std::nullopt},
        {u"2024-03-05T10:00+05:60", "", std::nullopt},
        {u"202403051", "", std::nullopt},
        {u"24-03-05", "", std::nullopt},
        {u"2024/03/05", "", std::nullopt},
        {u"", "", std::nullopt},
        {u"\u0662\u0660\u0662\u0664-03-05", "", std::nullopt},
    };
    for (const IsoCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto parsed = IsoDate::parse(text);
        // Empty expected fields mark a refusal. The loop moves on here because there is no parsed
        // value to read.
        if (QByteArray(c.fields).isEmpty()) {
            EXPECT_FALSE(parsed.has_value()) << qPrintable(text);
            continue;
        }
        // Must be an ASSERT: the next lines dereference the result, so the test has to stop if
        // parsing failed.
        ASSERT_TRUE(parsed.has_value()) << qPrintable(text);
        EXPECT_EQ(writtenFields(*parsed), QString::fromLatin1(c.fields)) << qPrintable(text);
        EXPECT_EQ(parsed->offsetSeconds, c.offset) << qPrintable(text);
    }
}
