#pragma once
#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

// Small conversions of texts, numbers, dates and colours, grouped by the
// extension they belong to. They keep no state; only the relative ages read
// the clock. Date texts are read as ISO 8601 (see iso_date.h).

namespace HexColorX {
// "#2196F3", "2196F3" (opaque) and "#802196F3", "802196F3" (alpha first).
// Any other text gives the neutral grey #9E9E9E; it never fails.
QColor fromHEX(const QString &code);
} // namespace HexColorX

namespace NormalizedColorExtension {
// "#RRGGBB" in upper case; the alpha is dropped.
QString toHexFromNormalized(const QColor &color);
} // namespace NormalizedColorExtension

namespace NumberFormatting {
// Grouped in thousands with commas: 1,234,567.
QString toFormattedNumber(qint64 value);
} // namespace NumberFormatting

namespace HourFormatter {
// An hour of the day as "h:mm a": 0 gives 12:00 AM, 13 gives 1:00 PM.
QString toFormattedHour(int hour);
} // namespace HourFormatter

namespace DoubleExtension {
// Whole seconds as "HHh:MMm" (3900 gives 01h:05m).
QString toHHMM(double seconds);
} // namespace DoubleExtension

namespace DurationFormattingExtension {
// "250ms", "1.5s", "12s", "2m 5s", "1h 5m"; empty for absent, zero or
// negative values.
QString formatDuration(std::optional<double> seconds);
} // namespace DurationFormattingExtension

namespace DateFormatting {
// "dd MMM yyyy" of the value as it is held.
QString toReadableDateFormat(const QDateTime &value);
} // namespace DateFormatting

namespace DateFormattingExtension {
// "dd MMM yyyy" of the text as parsed; the text unchanged when it does not parse.
QString toFormattedDate(const QString &text);
} // namespace DateFormattingExtension

namespace ReadableDateExtension {
// In local time, "MMM d, yyyy"; the text unchanged when it does not parse.
QString toMonthDayYear(const QString &text);
// In local time, "5 Mar 2024"; the text unchanged when it does not parse.
QString toReadableDateLabel(const QString &text);
// "just now", "5 min ago", "2 hr ago", "3 day ago", then "Mar" (this year)
// or "Mar 2023"; the text unchanged when it does not parse.
QString toRelativeTime(const QString &text);
QString toRelativeTime(const QString &text, const QDateTime &now);
} // namespace ReadableDateExtension

namespace RevenueFormatter {
// The first number of a free-form revenue text times its unit word
// (k/thousand, m/million, b/billion, lakh/lac, crore/cr); 0 without a number.
double toRevenueValue(const QString &text);
// "₹", "$", "€" or "£" from the symbol or code in the text; "₹" otherwise.
QString currencySymbol(const QString &text);
// The symbol and the abbreviated amount ("$5.0M", "₹2.5Cr", "₹999"); empty for 0.
QString toFormattedRevenue(const QString &text);
} // namespace RevenueFormatter

namespace PhoneExtension {
// A digit of a phone number: 0 to 9 alone (a digit of another script is
// none: no dialler or WhatsApp number reads it).
bool isPhoneDigit(QChar c);
// The digits 0-9 and "+" of `phone`, in order: what a "tel:" link or a
// WhatsApp number is made of.
QString dialable(const QString &phone);
// The digits 0-9 of `text` alone.
QString phoneDigits(const QString &text);
// The typed number with an international prefix where one can be inferred.
QString sanitizeAuto(const QString &phone);
// True when sanitizeAuto of it has 9 to 15 digits.
bool isValidPhone(const QString &phone);
} // namespace PhoneExtension

namespace WebsiteUtils {
// The host of a website text without a leading "www."; empty when blank or
// not an address.
QString domain(const QString &website);
// The 128-pixel icon of the site at the favicon service; empty without a domain.
QString faviconUrl(const QString &website);
} // namespace WebsiteUtils

namespace StringCasingExtension {
// Split at single blanks, empty pieces dropped, each word capitalised, joined
// with single blanks.
QString capitalizeWords(const QString &text);
} // namespace StringCasingExtension

namespace StringInitialExtension {
// The first code point is an ASCII letter.
bool isValidInitial(const QString &text);
// That letter in upper case, or an empty text.
QString safeInitial(const QString &text);
} // namespace StringInitialExtension
