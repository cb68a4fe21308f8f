#pragma once

// Reading the first sheet of an XLSX workbook into rows of cell texts.
//
//   const platform::xlsx::XlsxResult result = platform::xlsx::readFirstSheet(bytes);
//   if (!result.ok) … result.error …
//
// The first sheet is the first one the workbook lists (workbook.xml and its
// relationships say which part holds it). Every row up to the last one comes
// back, rows missing in between as rows without cells; each row is as long as
// its last cell, and a gap in the cells' references gives "" for the skipped
// cells. Missing rows and cells cost nothing, so what a read takes follows
// what the sheet holds, not its highest reference; a reference past the last
// row (1048576) or column (XFD) a sheet can have is refused, naming it. Cell
// texts: shared strings (rich runs joined, phonetic runs left out), inline
// strings, "TRUE"/"FALSE" for booleans, formulas by their cached value,
// numbers in their shortest form ("12", "0.5"), and cells with a date style
// (built-in formats 14 to 22 or a custom format with d, m, y or h) as
// "yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" when the value has a time of day, in
// the 1900 or the 1904 date system as the workbook says.
//
// Limits: a workbook over 1 GB, or a sheet or shared-string part whose
// unpacked size is over 1 GB or whose packing ratio is implausible, is
// refused; so is a truncated archive or malformed XML. The sheet and its
// shared strings are read as they unpack, never held whole. The reader never
// throws.

#include "platform/csv/csv_table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::xlsx {

struct XlsxResult
{
    bool ok = false;
    QString error;         // when !ok
    bool hasSheet = false; // false for a workbook without sheets
    platform::csv::Table rows;
};

// The unpacked size above which a part is refused.
inline constexpr qint64 kMaxPartBytes = qint64(1) << 30;
// A part that unpacks to more than this many times its packed size (and to
// more than 1 MB) is refused as a compression bomb.
inline constexpr qint64 kMaxPackingRatio = 1000;

XlsxResult readFirstSheet(const QByteArray &bytes);

// "A" → 0, "Z" → 25, "AA" → 26; the letters of a cell reference ("BC12");
// -1 when there are none.
int columnIndex(QStringView reference);

} // namespace platform::xlsx
