// Reading spreadsheet files: a 100,000-row, 12-column CSV against a plain line
// split of the same bytes, and a 100,000-row XLSX against a bare unzip and
// XML walk of it. Goals: CSV within 3x its yardstick, XLSX within 2x.

#include "platform/csv/csv_reader.h"
#include "platform/xlsx/xlsx_reader.h"
#include "tests/platform/xlsx/xlsx_fixture.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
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

const QByteArray &benchXlsx()
{
    static const QByteArray bytes = [] {
        QByteArray sheet = "<worksheet><sheetData>";
        for (int r = 0; r < kBenchRows; ++r) {
            sheet += "<row r=\"" + QByteArray::number(r + 1) + "\">";
            for (int c = 0; c < kBenchColumns; ++c)
                sheet += c % 2 ? "<c><v>" + QByteArray::number(r + c) + "</v></c>"
                               : "<c t=\"inlineStr\"><is><t>v" + QByteArray::number(r) + "</t></is></c>";
            sheet += "</row>";
        }
        sheet += "</sheetData></worksheet>";
        const XlsxParts parts{
            {"xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
            {"xl/worksheets/sheet1.xml", sheet}};
        return zipParts(parts);
    }();
    return bytes;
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
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::xlsx::readFirstSheet(bytes));
}

} // namespace

BENCHMARK(BM_CsvLineSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxBareWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
