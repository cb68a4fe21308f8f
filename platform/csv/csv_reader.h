#pragma once

// Reading spreadsheet text files into rows of cell texts.
//
//   const platform::csv::Table rows = platform::csv::readCsv(bytes);
//
// The bytes are read as UTF-8 (malformed sequences become U+FFFD), a leading
// byte-order mark is skipped and CR LF / lone CR become LF. A first line
// "sep=x" names the delimiter; otherwise the delimiter is sniffed among
// ",", ";", tab and "|" over the first ten lines (see sniffDelimiter).
// Quoting follows RFC 4180: a quoted field may hold the delimiter and line
// breaks, and a doubled quote inside stands for one quote. A quote that is
// never closed takes the rest of the file into its field; a quote in the
// middle of an unquoted field is kept as a character. Cells stay texts, and
// rows whose cells are all empty are dropped.

#include "platform/csv/csv_table.h"

#include <QByteArray>

namespace platform::csv {

// The largest file the readers accept; larger ones are refused unread.
inline constexpr qint64 kMaxFileBytes = qint64(1) << 30;

// The delimiter of `text` (already decoded and normalised to LF): the one of
// ",", ";", tab and "|" that scores highest over the first ten lines, where a
// candidate scores its number of occurrences plus 2 for every line that holds
// as many of it as the previous line holding it. Blank lines count among the
// ten but score nothing. Ties go to the earlier candidate; "," when none occurs.
char sniffDelimiter(QByteArrayView text);

// UTF-8 with replacement, no byte-order mark, LF line ends.
QByteArray normalisedText(QByteArrayView bytes);

Table readCsv(QByteArrayView bytes);

} // namespace platform::csv
