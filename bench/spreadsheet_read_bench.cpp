// Reading spreadsheet files: a 100,000-row, 12-column CSV against a plain line
// split of the same bytes, and a 100,000-row XLSX against a bare unzip and
// XML walk of it. Goals: CSV within 3x its yardstick, XLSX within 2x.

#include "platform/csv/csv_reader.h"
#include "platform/xlsx/xlsx_reader.h"
#include "tests/platform/xlsx/xlsx_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <quazip.h>
#include <quazipfile.h>

namespace {

constexpr int kBenchRows = 100'000;
constexpr int kBenchColumns = 12;

const QByteArray &benchCsv()
{
    static const QByteArray bytes = [] {
        QByteArray out;
        for (int r = 0; r < kBenchRows; ++r) {
            for (int c = 0; c < kBenchColumns; ++c) {
                if (c > 0)
                    out += ',';
                out += c == 3 ? QByteArray("\"Lovelace, Ada\"") : "cell" + QByteArray::number(r * kBenchColumns + c);
            }
            out += "\r\n";
        }
        return out;
    }();
    return bytes;
}

const QByteArray &benchSheetRows()
{
    static const QByteArray rows = [] {
        QByteArray out;
        for (int r = 0; r < kBenchRows; ++r) {
            out += "<row r=\"" + QByteArray::number(r + 1) + "\">";
            for (int c = 0; c < kBenchColumns; ++c)
                out += c % 2 ? "<c><v>" + QByteArray::number(r + c) + "</v></c>"
                             : "<c t=\"inlineStr\"><is><t>v" + QByteArray::number(r) + "</t></is></c>";
            out += "</row>";
        }
        return out;
    }();
    return rows;
}

const QByteArray &benchXlsx()
{
    static const QByteArray bytes = makeXlsx({benchSheetRows()});
    return bytes;
}

// The resident set in bytes: now ("VmRSS") or its peak ("VmHWM").
qint64 benchResident(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field)) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Resets the peak resident set to the present one; false where the system
// does not allow it.
bool benchResetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

void BM_CsvLineSplit(benchmark::State &state)
{
    const QByteArray &bytes = benchCsv();
    for (auto _ : state) {
        QList<QStringList> rows;
        for (const QByteArray &line : bytes.split('\n')) {
            QStringList cells;
            for (const QByteArray &cell : line.split(','))
                cells.append(QString::fromUtf8(cell));
            rows.append(cells);
        }
        benchmark::DoNotOptimize(rows);
    }
}

void BM_CsvRead(benchmark::State &state)
{
    const QByteArray &bytes = benchCsv();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::csv::readCsv(bytes));
}

// The memory a read takes beyond the file's bytes, as a multiple of the
// file's size (goal: at most 3).
void BM_CsvReadPeakMemory(benchmark::State &state)
{
    const QByteArray &bytes = benchCsv();
    double ratio = 0;
    double kept = 0;
    for (auto _ : state) {
        if (!benchResetPeak()) {
            state.SkipWithError("the peak resident set cannot be reset here");
            return;
        }
        const qint64 before = benchResident("VmRSS:");
        {
            const platform::csv::Table rows = platform::csv::readCsv(bytes);
            benchmark::DoNotOptimize(rows);
            kept = double(benchResident("VmRSS:") - before) / double(bytes.size());
        }
        ratio = double(benchResident("VmHWM:") - before) / double(bytes.size());
    }
    state.counters["peak_per_file_byte"] = ratio;
    state.counters["rows_per_file_byte"] = kept; // what the read rows themselves hold
    state.counters["file_MB"] = double(bytes.size()) / (1024 * 1024);
}

void BM_XlsxBareWalk(benchmark::State &state)
{
    const QByteArray &bytes = benchXlsx();
    for (auto _ : state) {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        QuaZip zip(&buffer);
        zip.open(QuaZip::mdUnzip);
        zip.setCurrentFile("xl/worksheets/sheet1.xml");
        QuaZipFile file(&zip);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(file.readAll());
        qint64 elements = 0;
        while (!xml.atEnd())
            elements += xml.readNext() == QXmlStreamReader::StartElement;
        benchmark::DoNotOptimize(elements);
    }
}

void BM_XlsxRead(benchmark::State &state)
{
    const QByteArray &bytes = benchXlsx();
    // A read that fails at once would measure nothing.
    const platform::xlsx::XlsxResult check = platform::xlsx::readFirstSheet(bytes);
    if (!check.ok || check.rows.size() != kBenchRows) {
        state.SkipWithError(("the workbook was not read: " + check.error.toStdString()).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::xlsx::readFirstSheet(bytes));
}

} // namespace

BENCHMARK(BM_CsvLineSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvReadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XlsxBareWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
