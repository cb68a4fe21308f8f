#pragma once

// Picking a spreadsheet file (CSV or XLSX) and reading it into rows of cell
// texts. Controllers that import rows from a file take this on:
//
//   class MyImportController : public platform::Controller, public CsvFileMixin { … };
//   if (auto picked = co_await pickAndParseRows()) … picked->rows …
//
// A file over 1 GB is refused before it is read ("File is too large");
// reading runs off the UI thread.

#include "platform/csv/csv_reader.h"
#include "platform/plugins/file_picking_plugin.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

// A file's rows, and what the reader has to tell the user about them (a
// quote that is never closed: where it opens and how many rows were read);
// the notice is empty when there is nothing to tell.
struct SpreadsheetRows
{
    platform::csv::Table rows; // the first row is the header row
    QString notice;
    // The line (from 1) of a CSV file's quote that never closes, whose row
    // (the last one) took the rest of the file; 0 when every quote closes.
    qsizetype openQuoteLine = 0;
};

struct ParsedSpreadsheet
{
    platform::PickedFile file;
    platform::csv::Table rows; // the first row is the header row
    QString notice;            // as SpreadsheetRows::notice
    qsizetype openQuoteLine = 0;
};

// A pick with a size limit: the rows, or nothing with the reason.
struct SpreadsheetPick
{
    std::optional<ParsedSpreadsheet> parsed;
    bool tooLarge = false; // the file was over the limit and was not read
    QString failure;       // why a picked file gave no rows ("File is too large", the reader's reason)
};

class CsvFileMixin
{
public:
    virtual ~CsvFileMixin() = default;

    // The picked file and its rows; nothing when the user cancels, the file is
    // empty, unreadable, too large or gives no rows. A failure of the picker
    // itself reaches the caller.
    QCoro::Task<std::optional<ParsedSpreadsheet>> pickAndParseRows();
    // The same with a smaller limit than 1 GB; a file over it is not read.
    QCoro::Task<SpreadsheetPick> pickAndParseRowsUpTo(qint64 maxBytes);

    // The rows of a file's bytes by its extension ("csv", "xlsx", any case);
    // none for another extension. Throws std::runtime_error for a file that
    // cannot be read.
    static platform::csv::Table parseSpreadsheet(const QString &fileName, const QByteArray &bytes);
    // The same with the reader's notice.
    static SpreadsheetRows readSpreadsheet(const QString &fileName, const QByteArray &bytes);
    // The same, off the UI thread.
    static QCoro::Task<platform::csv::Table> parseSpreadsheetInBackground(QString fileName, QByteArray bytes);
    static QCoro::Task<SpreadsheetRows> readSpreadsheetInBackground(QString fileName, QByteArray bytes);

    // The picked file with its bytes: read from its path when the picker gave
    // none, after checking the size. Throws std::runtime_error("File is too
    // large") for a file over 1 GB.
    static platform::PickedFile loadPickedFile(platform::PickedFile file,
                                               qint64 maxBytes = platform::csv::kMaxFileBytes);

    // The picker of the running application (tests register a fake).
    static platform::FilePickingPlugin *picker();
};
