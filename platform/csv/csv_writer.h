#pragma once

// Writing rows of cell texts as CSV: fields separated by ",", rows by CR LF,
// no line break after the last row, UTF-8. A field that holds any delimiter
// the reader may guess (",", ";", tab, "|"), a line feed, a carriage return
// or a double quote, or that begins or ends with a blank, is enclosed in
// double quotes with every quote inside doubled; a null cell is written as
// nothing. The file's first cell is quoted as well when it begins with
// "sep=", which a reader would take for the line naming the separator.
//
// Files meant for a spreadsheet program set `neutraliseFormulas`: a cell that
// begins with "=", "+", "-", "@", a tab or a CR then gets a leading "'", so
// opening the file never runs a formula. Files sent to the backend keep their
// cells as they are (phone numbers begin with "+").

#include "platform/csv/csv_table.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace platform::csv {

struct CsvWriteOptions
{
    bool neutraliseFormulas = false;
};

QByteArray writeCsv(const QList<QStringList> &rows, CsvWriteOptions options = {});
QByteArray writeCsv(const Table &rows, CsvWriteOptions options = {});

// One field as writeCsv writes it.
QString csvField(const QString &cell, CsvWriteOptions options = {});

} // namespace platform::csv
