#pragma once

// Reading spreadsheet text files into rows of cell texts.
//
//   const platform::csv::Table rows = platform::csv::readCsv(bytes);
//
// Text: a UTF-16 byte-order mark (either byte order) reads the file as
// UTF-16; otherwise valid UTF-8 is read as it stands (a leading UTF-8 mark
// skipped), and any other bytes as Windows-1252, so that no letter is lost
// (the five bytes that code page leaves undefined keep their own code points,
// U+0081, U+008D, U+008F, U+0090, U+009D). CR LF and a lone CR end a line
// like LF.
//
// A first line "sep=x" names the delimiter; otherwise it is guessed among
// ",", ";", tab and "|" (see sniffDelimiter). Quoting: a field that begins
// with a double quote may hold the delimiter and line breaks, a doubled quote
// inside stands for one quote, and what follows the closing quote up to the
// next delimiter or line end stays in the same field ("Acme" Inc reads as
// Acme Inc); a quote anywhere else is kept as a character. A quote that is
// never closed takes the rest of the file into its field, and the result says
// on which line it opened. Cells stay texts, and rows whose cells are all
// empty are dropped.

#include "platform/csv/csv_table.h"

#include <QByteArray>
#include <QString>

namespace platform::csv {

// The largest file the readers accept; larger ones are refused unread.
inline constexpr qint64 kMaxFileBytes = qint64(1) << 30;

// The delimiter of `text` (decoded to UTF-8). Only a candidate that the
// header line (the first line that is not blank) holds outside quotes can
// win, so cells that hold ";" lists in a comma file do not decide. The header
// line ends only at a line end outside quotes, where a quote opens a field at
// the line's start or after any of the candidates: a quoted header cell that
// holds a line break and ";" leaves ";" out. Among the candidates it holds,
// the one of ",", ";", tab and "|" that scores highest over the first ten
// lines wins, where a candidate scores its number of occurrences outside
// quotes plus 2 for every line that holds as many of it as the previous line
// holding it. A quoted line break does not end a line. Blank
// lines count among the ten but score nothing. Ties go to the earlier
// candidate; "," when the header line holds none.
char sniffDelimiter(QByteArrayView text);

// The file's text as UTF-8 (decoded as above), no byte-order mark, LF line
// ends.
QByteArray normalisedText(QByteArrayView bytes);

struct CsvResult
{
    Table rows;
    // The line (counted from 1 in the file) on which a quote opens that is
    // never closed; 0 when every quote closes.
    qsizetype openQuoteLine = 0;
};

CsvResult readCsvWithReport(QByteArrayView bytes);
Table readCsv(QByteArrayView bytes);

// What an import tells the user about a quote that never closes: the line it
// opens on and how many rows were read.
QString openQuoteMessage(qsizetype line, qsizetype rowsRead);

} // namespace platform::csv
