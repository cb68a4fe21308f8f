/*
 * Turns a picked CSV or XLSX file into rows. The path runs from the picker through
 * loadPickedFile(), which applies the size limit and fills in the bytes, to
 * readSpreadsheetInBackground(), which runs readSpreadsheet() on a thread of its own. The lower
 * functions report trouble by throwing std::runtime_error; pickAndParseRowsUpTo() catches it and
 * hands the text on in SpreadsheetPick::failure. No state is kept between calls, so everything
 * travels in arguments and results.
 */
#include "app/bulk_import/csv_file_mixin.h"

#include "platform/csv/csv_reader.h"
#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/xlsx/xlsx_on_demand.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QThread>

#include <stdexcept>

platform::FilePickingPlugin *CsvFileMixin::picker()
{
    auto *registry = platform::PluginRegistry::instance();
    return registry ? registry->find<platform::FilePickingPlugin>() : nullptr;
}

SpreadsheetRows CsvFileMixin::readSpreadsheet(const QString &fileName, const QByteArray &bytes)
{
    // "Report.final.XLSX" gives "xlsx", since only the last dot counts. A name without a dot is
    // taken as the extension itself, so a file called just "csv" is read as CSV.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
    if (bytes.size() > platform::csv::kMaxFileBytes)
        throw std::runtime_error("File is too large");
    SpreadsheetRows read;
    if (extension == QStringLiteral("csv")) {
        platform::csv::CsvResult result = platform::csv::readCsvWithReport(bytes);
        read.rows = std::move(result.rows);
        // The rows have already been moved out of `result`, so the message below has to take its
        // row count from `read`.
        read.openQuoteLine = result.openQuoteLine;
        if (result.openQuoteLine > 0)
            read.notice = platform::csv::openQuoteMessage(result.openQuoteLine, read.rows.size());
    } else if (extension == QStringLiteral("xlsx")) {
        platform::xlsx::XlsxResult result = platform::xlsx::readFirstSheetOnDemand(bytes);
        if (!result.ok)
            throw std::runtime_error(result.error.toStdString());
        read.rows = std::move(result.rows);
    }
    return read;
}

platform::csv::Table CsvFileMixin::parseSpreadsheet(const QString &fileName, const QByteArray &bytes)
{
    return readSpreadsheet(fileName, bytes).rows;
}

QCoro::Task<platform::csv::Table> CsvFileMixin::parseSpreadsheetInBackground(QString fileName, QByteArray bytes)
{
    // Both arguments are moved on, as they are not used again; only the notice and the quote line
    // are dropped from the result.
    SpreadsheetRows read = co_await readSpreadsheetInBackground(std::move(fileName), std::move(bytes));
    co_return std::move(read.rows);
}

QCoro::Task<SpreadsheetRows> CsvFileMixin::readSpreadsheetInBackground(QString fileName, QByteArray bytes)
{
    SpreadsheetRows rows;
    QString failure;
    // The end of the work is held from before the thread starts: an end that
    // comes before the wait below begins is not lost.
    QPromise<void> done;
    QFuture<void> ended = done.future();
    done.start();
    // The thread works through references to this coroutine's locals and parameters, which stay
    // alive because the coroutine is suspended until finish() is called. An exception must not
    // leave the thread function, as that would end the program, so its text is carried over in
    // `failure` and thrown again on the awaiting side.
    QThread *worker = QThread::create([&rows, &failure, &fileName, &bytes, done = std::move(done)]() mutable {
        try {
            rows = readSpreadsheet(fileName, bytes);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            failure = QStringLiteral("The file could not be read");
        }
        done.finish();
    });
    worker->start();
    co_await ended;
    // finish() is called from inside the thread, which may still be winding down at this point.
    // Deleting a QThread that is still running is fatal, so its real end is awaited first.
    worker->wait();
    delete worker;
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    co_return rows;
}

platform::PickedFile CsvFileMixin::loadPickedFile(platform::PickedFile file, qint64 maxBytes)
{
    // A caller can lower the limit but not raise it: asking for more than kMaxFileBytes still
    // gives kMaxFileBytes.
    maxBytes = std::min<qint64>(maxBytes, platform::csv::kMaxFileBytes);
    if (file.bytes.isEmpty() && !file.path.isEmpty()) {
        const qint64 size = QFileInfo(file.path).size();
        if (size > maxBytes)
            throw std::runtime_error("File is too large");
        QFile source(file.path);
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error("The file could not be opened");
        file.bytes = source.readAll();
        file.size = file.bytes.size();
    }
    // Checked again after loading, because bytes that came straight from the picker skipped the
    // check above and a file may have grown between the size query and the read.
    if (file.size > maxBytes || file.bytes.size() > maxBytes)
        throw std::runtime_error("File is too large");
    return file;
}

QCoro::Task<std::optional<ParsedSpreadsheet>> CsvFileMixin::pickAndParseRows()
{
    SpreadsheetPick pick = co_await pickAndParseRowsUpTo(platform::csv::kMaxFileBytes);
    // The failure text and the tooLarge flag are dropped here, so this caller cannot tell a
    // cancelled pick from a refused file.
    co_return std::move(pick.parsed);
}

QCoro::Task<SpreadsheetPick> CsvFileMixin::pickAndParseRowsUpTo(qint64 maxBytes)
{
    auto *files = picker();
    if (!files)
        co_return SpreadsheetPick{};
    // Bytes are read here rather than by the picker, so that a huge file is
    // refused by its size before anything is read.
    platform::PickFilesOptions options;
    options.allowedExtensions = QStringList{QStringLiteral("csv"), QStringLiteral("xlsx")};
    const QList<platform::PickedFile> picked = co_await files->pickFiles(options);
    if (picked.isEmpty())
        co_return SpreadsheetPick{};
    platform::PickedFile file;
    try {
        file = loadPickedFile(picked.first(), maxBytes);
    } catch (const std::exception &e) {
        platform::log::warning(QStringLiteral("CsvFileMixin.pickAndParseRows error: "), QString::fromUtf8(e.what()));
        SpreadsheetPick refused;
        refused.failure = QString::fromUtf8(e.what());
        // The flag rests on the exact text thrown by loadPickedFile(); changing the wording there
        // without changing it here would leave tooLarge false.
        refused.tooLarge = refused.failure == QStringLiteral("File is too large");
        co_return refused;
    }
    if (file.bytes.isEmpty())
        co_return SpreadsheetPick{};
    try {
        // Name and bytes are passed as copies, because `file` itself is moved into the result once
        // the rows are there.
        SpreadsheetRows read = co_await readSpreadsheetInBackground(file.name, file.bytes);
        if (read.rows.isEmpty())
            co_return SpreadsheetPick{};
        SpreadsheetPick pick;
        pick.parsed = ParsedSpreadsheet{std::move(file), std::move(read.rows), std::move(read.notice), read.openQuoteLine};
        co_return pick;
    } catch (const std::exception &e) {
        platform::log::warning(QStringLiteral("CsvFileMixin.pickAndParseRows error: "), QString::fromUtf8(e.what()));
        SpreadsheetPick unreadable;
        unreadable.failure = QString::fromUtf8(e.what());
        co_return unreadable;
    }
}
