/*
 * Reads ISO texts into plain fields and writes fields out by a pattern. parse() tries several
 * lengths for the year and hands the rest to parseAfterYear, which walks a cursor over the text
 * and reports whether shape and ranges fit. The resulting Parsed keeps the clock as written plus
 * its offset, and turns them into a moment on request. format() works on its own, scanning the
 * pattern once from left to right.
 */
#include "app/ui_kit/iso_date.h"

#include <array>

namespace IsoDate {
namespace {
const std::array<const char *, 12> kMonthNames = {"January", "February", "March", "April", "May", "June",
                                                  "July", "August", "September", "October", "November", "December"};

// `width` is a minimum: 5 at width 2 gives "05", while 2024 at width 1 stays "2024".
QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}
} // namespace

QDateTime Parsed::instant() const
{
    if (!offsetSeconds)
        return QDateTime(date, time, Qt::LocalTime);
    // A clock with a positive offset is ahead of UTC, so the offset is taken away: 23:30 at +05:30
    // (19800 seconds) is 18:00 UTC.
    return QDateTime(date, time, Qt::UTC).addSecs(-*offsetSeconds);
}

// Differs from instant() just for a text without an offset, whose fields are labelled UTC here
// instead of local.
QDateTime Parsed::fieldsAsParsed() const
{
    if (!offsetSeconds)
        return QDateTime(date, time, Qt::UTC);
    return QDateTime(date, time, Qt::UTC).addSecs(-*offsetSeconds);
}

namespace {

// A cursor over the text of one parse; digits are ASCII only.
struct IsoCursor {
    // A view, not a copy: the text must live as long as the cursor.
    QStringView text;
    qsizetype at = 0;

    bool atEnd() const { return at >= text.size(); }
    bool isDigit(qsizetype i) const { return i < text.size() && text[i] >= u'0' && text[i] <= u'9'; }
    bool take(QChar c)
    {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    // Two digits as a number, or -1 (nothing taken).
    int twoDigits()
    {
        // Both digits are checked before the cursor moves, so a failure leaves it where it was.
        if (!isDigit(at) || !isDigit(at + 1))
            return -1;
        const int value = (text[at].unicode() - u'0') * 10 + (text[at + 1].unicode() - u'0');
        at += 2;
        return value;
    }
};

// `none` means the shape does not fit and a shorter year may still work; `outOfRange` means it
// fits with impossible numbers, which ends the parse.
enum class IsoMatch { none, outOfRange, valid };

// Month, day and the optional time and offset after a year that ends at
// `cursor.at`. The shape decides the match; the ranges are checked after.
IsoMatch parseAfterYear(IsoCursor cursor, int year, Parsed &parsed)
{
    constexpr IsoMatch none = IsoMatch::none;
    // Each dash is optional by itself, so "2024-0305" is read as well.
    cursor.take(u'-');
    const int month = cursor.twoDigits();
    if (month < 0)
        return none;
    cursor.take(u'-');
    const int day = cursor.twoDigits();
    if (day < 0)
        return none;
    int hour = 0, minute = 0, second = 0, msec = 0, offsetMinutes = 0;
    if (!cursor.atEnd() && (cursor.text[cursor.at] == u' ' || cursor.text[cursor.at] == u'T')) {
        ++cursor.at;
        hour = cursor.twoDigits();
        if (hour < 0)
            return none;
        // A part that fails puts its colon back. In "23:3" the cursor returns to the colon, and
        // the check for the end of the text then rejects it.
        const auto optionalPart = [&cursor](int &into) {
            const qsizetype from = cursor.at;
            cursor.take(u':');
            const int value = cursor.twoDigits();
            if (value < 0) {
                cursor.at = from;
                return false;
            }
            into = value;
            return true;
        };
        // The chain stops at the first missing part: seconds are tried after minutes, and a
        // fraction after seconds.
        if (optionalPart(minute) && optionalPart(second)
            && (cursor.take(u'.') || cursor.take(u','))) {
            const qsizetype digitsFrom = cursor.at;
            while (cursor.isDigit(cursor.at))
                ++cursor.at;
            const qsizetype digits = cursor.at - digitsFrom;
            if (digits == 0)
                return none;
            // The first three digits count, padded with zeros and cut without rounding: ".5" is
            // 500 and ".123456" is 123.
            for (qsizetype i = 0; i < 3; ++i)
                msec = msec * 10 + (i < digits ? cursor.text[digitsFrom + i].unicode() - u'0' : 0);
        }
        // The offset: " Z", "Z", "+05:30", " -0530", "+05".
        const qsizetype zoneFrom = cursor.at;
        // The blank belongs to the offset. Without one after it the cursor goes back, so a
        // trailing blank fails the parse.
        cursor.take(u' ');
        if (cursor.take(u'z') || cursor.take(u'Z')) {
            parsed.offsetSeconds = 0;
        } else if (!cursor.atEnd() && (cursor.text[cursor.at] == u'+' || cursor.text[cursor.at] == u'-')) {
            const int sign = cursor.text[cursor.at] == u'-' ? -1 : 1;
            ++cursor.at;
            const int hours = cursor.twoDigits();
            if (hours < 0)
                return none;
            const qsizetype minutesFrom = cursor.at;
            cursor.take(u':');
            offsetMinutes = cursor.twoDigits();
            if (offsetMinutes < 0) {
                cursor.at = minutesFrom;
                offsetMinutes = 0;
            }
            // "-0530" gives -(5 * 3600 + 30 * 60) = -19800, and "+05" gives 18000.
            parsed.offsetSeconds = sign * (hours * 3600 + offsetMinutes * 60);
        } else {
            cursor.at = zoneFrom;
        }
    }
    if (!cursor.atEnd())
        return none;
    // QDate knows the month lengths and leap years, so 2023-02-29 ends as out of range, as does a
    // second of 60.
    parsed.date = QDate(year, month, day);
    if (!parsed.date.isValid() || hour > 23 || minute > 59 || second > 59 || offsetMinutes > 59)
        return IsoMatch::outOfRange;
    parsed.time = QTime(hour, minute, second, msec);
    return IsoMatch::valid;
}

} // namespace

std::optional<Parsed> parse(QStringView text)
{
    IsoCursor cursor{text};
    int sign = 1;
    if (cursor.take(u'-'))
        sign = -1;
    else
        cursor.take(u'+');
    qsizetype run = 0;
    // With fewer than four digits the loop below does not run and the parse fails.
    while (run < 6 && cursor.isDigit(cursor.at + run))
        ++run;
    // The year takes four to six digits: the longest that lets the rest match
    // ("20240305" is 2024-03-05).
    for (qsizetype length = run; length >= 4; --length) {
        // For "20240305" six digits leave "05" as the month and no day, and five leave "30" and a
        // lone "5"; four leave "03" and "05", which fit.
        int year = 0;
        for (qsizetype i = 0; i < length; ++i)
            year = year * 10 + (text[cursor.at + i].unicode() - u'0');
        IsoCursor rest = cursor;
        rest.at += length;
        // Fresh for each length, since a failed try may already have set the offset.
        Parsed parsed;
        switch (parseAfterYear(rest, sign * year, parsed)) {
        case IsoMatch::valid:
            return parsed;
        case IsoMatch::outOfRange:
            return std::nullopt;
        case IsoMatch::none:
            break;
        }
    }
    return std::nullopt;
}

QString monthAbbreviation(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(kMonthNames[month - 1]).left(3);
}

// Pattern letters inside plain words are replaced too: "day" on 2024-03-05 at 09:00 gives
// "5AM2024", so words need quotes.
QString format(QDate date, QTime time, QStringView pattern)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            if (i + 1 < n && pattern[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            ++i;
            // Copies up to the closing quote, turning a doubled quote into one; an unclosed quote
            // runs to the end of the pattern.
            while (i < n) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < n && pattern[i + 1] == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
            continue;
        }
        // The length of the run picks the form: for March, "M" gives 3, "MM" 03, "MMM" Mar and
        // "MMMM" March.
        qsizetype run = 1;
        while (i + run < n && pattern[i + run] == c)
            ++run;
        const int count = int(run);
        switch (c.unicode()) {
        case 'd':
            out += padded(date.day(), count);
            break;
        case 'M':
            if (count >= 4)
                out += QString::fromLatin1(kMonthNames[date.month() - 1]);
            else if (count == 3)
                out += monthAbbreviation(date.month());
            else
                out += padded(date.month(), count);
            break;
        case 'y':
            out += count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), count);
            break;
        case 'H':
            out += padded(time.hour(), count);
            break;
        case 'h': {
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
            out += padded(h12, count);
            break;
        }
        case 'm':
            out += padded(time.minute(), count);
            break;
        case 's':
            out += padded(time.second(), count);
            break;
        case 'a':
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            break;
        default:
            out += pattern.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}
} // namespace IsoDate
