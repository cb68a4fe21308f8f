/*
 * Checks small text converters for colours, numbers, hours, durations, dates, money, phone
 * numbers, websites and names. The tests walk tables of input and expected output, and these also
 * fix what unreadable input gives: a grey colour, zero, an empty text or the input itself. The
 * converters are called statically, without shared objects. Where a result depends on the local
 * time zone, a LocalZone is declared before the calls.
 */
#include "app/ui_kit/value_extensions.h"
#include "tests/app/ui_kit/local_zone.h"

#include <gtest/gtest.h>

namespace {

struct ValueExtensionsTextCase {
    const char *input;
    const char *expected;
};

TEST(ValueExtensionsColour, FromHexAndBack)
{
    // Six digits get full alpha, so 2196F3 becomes 0xFF2196F3. Eight digits put alpha first, as in
    // 0x802196F3, and an alpha of 00 is kept.
    const std::pair<const char *, QRgb> readable[] = {
        {"#FFFFFF", 0xFFFFFFFF}, {"2196F3", 0xFF2196F3}, {"#2196f3", 0xFF2196F3}, {"#802196F3", 0x802196F3},
        {"00FF0000", 0x00FF0000},
    };
    for (const auto &[code, argb] : readable) {
        const QColor colour = HexColorX::fromHEX(QString::fromUtf8(code));
        ASSERT_TRUE(colour.isValid()) << code;
        EXPECT_EQ(colour.rgba(), argb) << code;
    }
    // Unreadable codes give opaque grey. +12345 has six characters and would pass a plain integer
    // parse, so the sign must be refused on its own account.
    for (const char *bad : {"", "#", "red", "#12345", "#1234567", "#GG0000", "+12345", " 2196F3", "#2196F3FF00"})
        EXPECT_EQ(HexColorX::fromHEX(QString::fromUtf8(bad)).rgba(), 0xFF9E9E9Eu) << bad;

    EXPECT_EQ(NormalizedColorExtension::toHexFromNormalized(QColor(0xE6, 0x51, 0x00)), QStringLiteral("#E65100"));
    // The alpha of 0x80 is dropped, so this text does not bring back the same colour.
    EXPECT_EQ(NormalizedColorExtension::toHexFromNormalized(QColor(0xE6, 0x51, 0x00, 0x80)), QStringLiteral("#E65100"));
}

TEST(ValueExtensionsNumbers, NumbersHoursAndDurations)
{
    EXPECT_EQ(NumberFormatting::toFormattedNumber(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(NumberFormatting::toFormattedNumber(999), QStringLiteral("999"));
    EXPECT_EQ(NumberFormatting::toFormattedNumber(-1000), QStringLiteral("-1,000"));

    EXPECT_EQ(HourFormatter::toFormattedHour(0), QStringLiteral("12:00 AM"));
    EXPECT_EQ(HourFormatter::toFormattedHour(12), QStringLiteral("12:00 PM"));
    EXPECT_EQ(HourFormatter::toFormattedHour(13), QStringLiteral("1:00 PM"));
    EXPECT_EQ(HourFormatter::toFormattedHour(23), QStringLiteral("11:00 PM"));

    // Leftover seconds are cut off, not rounded: 3725.9 shows 01h:02m. Hours do not wrap at 24, so
    // 360000 gives 100h.
    const std::pair<double, const char *> hhmm[] = {
        {59, "00h:00m"}, {7260, "02h:01m"}, {3900, "01h:05m"}, {3725.9, "01h:02m"}, {360000, "100h:00m"},
    };
    for (const auto &[seconds, text] : hhmm)
        EXPECT_EQ(DoubleExtension::toHHMM(seconds), QString::fromUtf8(text)) << seconds;

    // Missing, zero and negative durations give an empty text. Rounding can reach the next unit:
    // 0.9999 stays in milliseconds as 1000ms, while 3599.9996 becomes 1h 0m. From an hour up the
    // seconds part is left out.
    const std::pair<std::optional<double>, const char *> durations[] = {
        {std::nullopt, ""}, {0.0, ""},    {-3.0, ""},   {0.25, "250ms"}, {0.9999, "1000ms"}, {1.0, "1s"},
        {1.5, "1.5s"},      {12.0, "12s"}, {59.9, "59.9s"}, {60.0, "1m 0s"}, {61.0, "1m 1s"},   {125.0, "2m 5s"},
        {3599.9996, "1h 0m"}, {3600.0, "1h 0m"}, {3900.0, "1h 5m"}, {90000.0, "25h 0m"},
    };
    for (const auto &[seconds, text] : durations)
        EXPECT_EQ(DurationFormattingExtension::formatDuration(seconds), QString::fromUtf8(text)) << seconds.value_or(-1);
}

TEST(ValueExtensionsDates, LabelsOfDateTexts)
{
    // A zone ahead of UTC is needed: at UTC the shifted and unshifted dates would both be 5 March,
    // and the two behaviours could not be told apart.
    LocalZone local("Asia/Kolkata");
    EXPECT_EQ(DateFormatting::toReadableDateFormat(QDateTime(QDate(2024, 3, 5), QTime(23, 0))), QStringLiteral("05 Mar 2024"));
    // As parsed: the UTC date of a "Z" text.
    EXPECT_EQ(DateFormattingExtension::toFormattedDate(QStringLiteral("2024-03-05T20:00:00Z")), QStringLiteral("05 Mar 2024"));
    // In local time: 20:00 UTC is past midnight in India.
    EXPECT_EQ(ReadableDateExtension::toMonthDayYear(QStringLiteral("2024-03-05T20:00:00Z")), QStringLiteral("Mar 6, 2024"));
    EXPECT_EQ(ReadableDateExtension::toReadableDateLabel(QStringLiteral("2024-03-05T20:00:00Z")), QStringLiteral("6 Mar 2024"));
    EXPECT_EQ(ReadableDateExtension::toReadableDateLabel(QStringLiteral("2024-09-15")), QStringLiteral("15 Sep 2024"));
    // Text that is no date comes back unchanged; month 13 has the right shape but is no date
    // either.
    for (const char *bad : {"", "yesterday", "2024-13-01"}) {
        const QString text = QString::fromUtf8(bad);
        EXPECT_EQ(DateFormattingExtension::toFormattedDate(text), text);
        EXPECT_EQ(ReadableDateExtension::toMonthDayYear(text), text);
        EXPECT_EQ(ReadableDateExtension::toReadableDateLabel(text), text);
        EXPECT_EQ(ReadableDateExtension::toRelativeTime(text), text);
    }
}

TEST(ValueExtensionsDates, RelativeAgesAtTheirBoundaries)
{
    const QDateTime now(QDate(2024, 6, 20), QTime(12, 0), Qt::UTC);
    // now is in UTC, so the ISO text ends in Z and the age does not depend on the machine's zone.
    auto ago = [&now](qint64 seconds) {
        return ReadableDateExtension::toRelativeTime(now.addSecs(-seconds).toString(Qt::ISODate), now);
    };
    // Ages are cut down to whole units: one second short of 7 days is still 6 day. From 7 days on
    // the month is shown, with the year once it differs: 150 days before 20 June 2024 is 22
    // January, 200 days before is 3 December 2023. A future time counts as just now.
    const std::pair<qint64, const char *> cases[] = {
        {-3600, "just now"},       {0, "just now"},          {59, "just now"},        {60, "1 min ago"},
        {3599, "59 min ago"},      {3600, "1 hr ago"},       {7200, "2 hr ago"},      {86'399, "23 hr ago"},
        {86'400, "1 day ago"},     {7 * 86'400 - 1, "6 day ago"}, {7 * 86'400, "Jun"}, {150 * 86'400, "Jan"},
        {200 * 86'400, "Dec 2023"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(ago(seconds), QString::fromUtf8(text)) << seconds;
    // A text without an offset is local time.
    LocalZone local("UTC");
    EXPECT_EQ(ReadableDateExtension::toRelativeTime(QStringLiteral("2024-06-20T11:30:00"), now), QStringLiteral("30 min ago"));
}

TEST(ValueExtensionsMoney, RevenueTexts)
{
    // A unit is recognised apart from the number: 5 k is 5000, but 5k is read as 5. Crore
    // multiplies by 1e7 and lakh by 1e5, so 12 cr is 1.2e8.
    const std::pair<const char *, double> values[] = {
        {"", 0}, {"   ", 0}, {"n/a", 0}, {"5k", 5}, {"5 k", 5000}, {"2.5 million", 2.5e6}, {"$ 5,000,000", 5e6},
        {"INR 2.5 crore", 2.5e7}, {"3 lakh", 3e5}, {"1.2 B", 1.2e9}, {"12 cr", 1.2e8}, {"approx 7 thousand", 7000},
    };
    for (const auto &[text, amount] : values)
        EXPECT_DOUBLE_EQ(RevenueFormatter::toRevenueValue(QString::fromUtf8(text)), amount) << text;

    const ValueExtensionsTextCase symbols[] = {{"₹ 5", "₹"}, {"INR 5", "₹"}, {"$5", "$"}, {"5 USD", "$"}, {"€5", "€"}, {"5 eur", "€"},
                                {"£5", "£"}, {"GBP 5", "£"}, {"5", "₹"}};
    for (const auto &c : symbols)
        EXPECT_EQ(RevenueFormatter::currencySymbol(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;

    // The unit follows the amount, not the currency: 450,000 dollars read 4.5L. 999.6 is below
    // 1000, so it gets no K and is rounded to 1000 afterwards. Zero gives no text.
    const ValueExtensionsTextCase formatted[] = {
        {"$ 5,000,000", "$5.0M"}, {"INR 2.5 crore", "₹2.5Cr"}, {"USD 450000", "$4.5L"}, {"1500", "₹1.5K"},
        {"0", ""},                {"999", "₹999"},             {"3 billion usd", "$3.0B"}, {"999.6", "₹1000"},
    };
    for (const auto &c : formatted)
        EXPECT_EQ(RevenueFormatter::toFormattedRevenue(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(ValueExtensionsPhone, SanitizeAuto)
{
    // In these samples ten digits starting with 9 get +91 and those starting with 5 get +1; a
    // leading 0 is dropped before +971 or +44. A plus found further in moves to the front, and the
    // digits stay, even the 0 in brackets.
    const ValueExtensionsTextCase cases[] = {
        {"98765 43210", "+919876543210"},
        {"(555) 123-4567", "+15551234567"},
        {"0501234567", "+971501234567"},
        {"050123456", "+97150123456"},
        {"02012345678", "+442012345678"},
        {"+44 (0) 20 1234 5678", "+4402012345678"},
        {"00+91 98765", "+009198765"},
        {"12345", "12345"},
        {" abc ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PhoneExtension::sanitizeAuto(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
    EXPECT_FALSE(PhoneExtension::isValidPhone(QStringLiteral("12345678")));
    EXPECT_TRUE(PhoneExtension::isValidPhone(QStringLiteral("123456789")));
    EXPECT_TRUE(PhoneExtension::isValidPhone(QStringLiteral("98765 43210")));
    EXPECT_FALSE(PhoneExtension::isValidPhone(QStringLiteral("+1234567890123456")));
}

TEST(ValueExtensionsText, WebsitesNamesAndInitials)
{
    const ValueExtensionsTextCase domains[] = {
        {"www.acme.io/about?x=1", "acme.io"}, {"https://www.Acme.io", "acme.io"}, {"HTTPS://shop.acme.io", "shop.acme.io"},
        {"  ", ""},                           {"abcwww.acme.io", "abcwww.acme.io"}, {"http://", ""},
    };
    for (const auto &c : domains)
        EXPECT_EQ(WebsiteUtils::domain(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
    EXPECT_EQ(WebsiteUtils::faviconUrl(QStringLiteral("www.acme.io/x")), QStringLiteral("https://www.google.com/s2/favicons?domain=acme.io&sz=128"));
    EXPECT_EQ(WebsiteUtils::faviconUrl(QStringLiteral("  ")), QString());

    EXPECT_EQ(StringCasingExtension::capitalizeWords(QStringLiteral("hELLO   wORLD")), QStringLiteral("Hello World"));
    EXPECT_EQ(StringCasingExtension::capitalizeWords(QString()), QString());
    EXPECT_EQ(StringCasingExtension::capitalizeWords(QStringLiteral("  ")), QString());

    EXPECT_EQ(StringInitialExtension::safeInitial(QStringLiteral("bob")), QStringLiteral("B"));
    EXPECT_EQ(StringInitialExtension::safeInitial(QStringLiteral("Élodie")), QString());
    EXPECT_EQ(StringInitialExtension::safeInitial(QStringLiteral("1st")), QString());
    EXPECT_EQ(StringInitialExtension::safeInitial(QString()), QString());
    EXPECT_TRUE(StringInitialExtension::isValidInitial(QStringLiteral("Zed")));
}

} // namespace
