#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// Reading ISO 8601 date and date-time texts and writing date patterns in
// English, shared by the formatting routines and the value extensions.
namespace IsoDate {

// A parsed text: the date and time as written, and the offset from UTC when
// the text carried one ("Z" counts as +00:00).
struct Parsed {
    QDate date;
    QTime time;
    std::optional<int> offsetSeconds;

    // The moment the text names; a text without an offset is local time.
    QDateTime instant() const;
    // The clock fields to show "as parsed": UTC for a text with an offset,
    // the written fields otherwise. The result is a UTC-spec value, used only
    // as a carrier of fields (so no local-time gap can move it).
    QDateTime fieldsAsParsed() const;
    // The moment in local time.
    QDateTime local() const { return instant().toLocalTime(); }
};

// "2024-03-05", "20240305", "2024-03-05T23:30", "2024-03-05 23:30:00.123",
// with an optional "Z" or "+05:30"/"+0530"/"+05" after a time. No blanks
// around the text; out-of-range fields fail.
std::optional<Parsed> parse(QStringView text);

// Writes `pattern` for a date and time: dd/d day, MM/M month number, MMM and
// MMMM English month names, yyyy/yy year, HH/H hour 0-23, hh/h hour 1-12,
// mm/m minutes, ss/s seconds, a AM/PM; text in single quotes is literal
// ('' is a quote); any other character stands for itself.
QString format(QDate date, QTime time, QStringView pattern);
inline QString format(const QDateTime &value, QStringView pattern)
{
    return format(value.date(), value.time(), pattern);
}

// "Jan" to "Dec" for 1-12; empty otherwise.
QString monthAbbreviation(int month);

} // namespace IsoDate
