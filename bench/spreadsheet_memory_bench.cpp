// What reading a workbook costs in memory, against what its sheet holds: the
// heap a read takes at its peak (the rows it returns included, the file's
// own bytes not), as a multiple of the sheet's unpacked XML. Goal: at most 4
// for every workbook here, and the two-cell far-corner workbook (A1 and
// XFD1048576) read in under 100 ms. The far corner's few hundred bytes of
// XML stand against the fixed cost of opening any archive (about 110 KB of
// unzip and XML reader buffers), so its ratio says nothing; its time does.
// A CSV of the same kind of rows is measured against its file size beside
// them.
//
// The heap is counted by this program's own malloc, which every library's
// allocations go through (operator new included), so the figures are exact
// and do not depend on what the system keeps resident.

#include "platform/csv/csv_reader.h"
#include "platform/xlsx/xlsx_reader.h"
#include "tests/platform/xlsx/xlsx_fixture.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <malloc.h>

// ---- Counting heap ------------------------------------------------------------------------

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *pointer);
}

namespace {

std::atomic<qint64> g_heapNow{0};
std::atomic<qint64> g_heapPeak{0};

void *heapCounted(void *pointer)
{
    if (pointer) {
        const qint64 now = g_heapNow.fetch_add(qint64(malloc_usable_size(pointer))) + qint64(malloc_usable_size(pointer));
        qint64 peak = g_heapPeak.load();
        while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
        }
    }
    return pointer;
}

void heapReleased(void *pointer)
{
    if (pointer)
        g_heapNow.fetch_sub(qint64(malloc_usable_size(pointer)));
}

} // namespace

extern "C" {
void *malloc(size_t size) { return heapCounted(__libc_malloc(size)); }
void *calloc(size_t count, size_t size) { return heapCounted(__libc_calloc(count, size)); }
void free(void *pointer)
{
    heapReleased(pointer);
    __libc_free(pointer);
}
void *realloc(void *pointer, size_t size)
{
    heapReleased(pointer);
    void *moved = __libc_realloc(pointer, size);
    if (!moved && size != 0) // the old block stays when realloc fails
        heapCounted(pointer);
    return heapCounted(moved);
}
void *memalign(size_t alignment, size_t size) { return heapCounted(__libc_memalign(alignment, size)); }
void *aligned_alloc(size_t alignment, size_t size) { return heapCounted(__libc_memalign(alignment, size)); }
int posix_memalign(void **out, size_t alignment, size_t size)
{
    void *pointer = heapCounted(__libc_memalign(alignment, size));
    if (!pointer)
        return ENOMEM;
    *out = pointer;
    return 0;
}
}

namespace {

// The heap a call takes at its peak beyond what was in use before it, with
// what it returns still held.
template <typename Read>
qint64 heapPeakOf(Read &&read)
{
    const qint64 before = g_heapNow.load();
    g_heapPeak.store(before);
    auto kept = read();
    benchmark::DoNotOptimize(kept);
    return g_heapPeak.load() - before;
}

// ---- Workbooks ---------------------------------------------------------------------------------

struct BenchBook
{
    QByteArray sheet; // the rows' XML
    QByteArray shared;
    qsizetype rows = 0;
};

QByteArray inlineCell(const QByteArray &reference, const QByteArray &text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

QByteArray columnName(int column)
{
    QByteArray name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(char('A' + (column - 1) % 26));
    return name;
}

QByteArray cellName(int column, int row) { return columnName(column) + QByteArray::number(row); }

BenchBook farCorner()
{
    return {"<row r=\"1\">" + inlineCell("A1", "Name") + "</row><row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>",
            {}, 1'048'576};
}

BenchBook denseInline(int rows, int columns)
{
    BenchBook book;
    for (int r = 1; r <= rows; ++r) {
        book.sheet += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 0; c < columns; ++c)
            book.sheet += c % 2 ? "<c r=\"" + cellName(c, r) + "\"><v>" + QByteArray::number(r * 7 + c) + "</v></c>"
                                : inlineCell(cellName(c, r), "value " + QByteArray::number(r));
        book.sheet += "</row>";
    }
    book.rows = rows;
    return book;
}

// Distinct shared strings, one per cell: a sheet of names and e-mails.
BenchBook distinctShared(int rows, int columns)
{
    BenchBook book;
    int next = 0;
    for (int r = 1; r <= rows; ++r) {
        book.sheet += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 0; c < columns; ++c) {
            book.sheet += "<c r=\"" + cellName(c, r) + "\" t=\"s\"><v>" + QByteArray::number(next++) + "</v></c>";
            book.shared += "<si><t>person" + QByteArray::number(r) + "." + QByteArray::number(c) + "@example.com</t></si>";
        }
        book.sheet += "</row>";
    }
    book.rows = rows;
    return book;
}

// One status word shared by every cell of a column, as a sheet of leads has.
BenchBook repeatedShared(int rows, int columns, int length)
{
    BenchBook book;
    for (int c = 0; c < columns; ++c)
        book.shared += "<si><t>" + QByteArray(length, char('a' + c)) + "</t></si>";
    for (int r = 1; r <= rows; ++r) {
        book.sheet += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 0; c < columns; ++c)
            book.sheet += "<c r=\"" + cellName(c, r) + "\" t=\"s\"><v>" + QByteArray::number(c) + "</v></c>";
        book.sheet += "</row>";
    }
    book.rows = rows;
    return book;
}

// Every row holds a cell in A and one in XFD.
BenchBook farColumns(int rows)
{
    BenchBook book;
    for (int r = 1; r <= rows; ++r)
        book.sheet += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>1</v></c><c r=\"XFD"
                      + QByteArray::number(r) + "\"><v>2</v></c></row>";
    book.rows = rows;
    return book;
}

// One row in fifty holds a cell.
BenchBook spacedRows(int rows)
{
    BenchBook book;
    for (int r = 1; r <= rows; r += 50)
        book.sheet += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"B" + QByteArray::number(r) + "\"><v>"
                      + QByteArray::number(r) + "</v></c></row>";
    book.rows = rows - (rows - 1) % 50;
    return book;
}

void BM_WorkbookReadMemory(benchmark::State &state, const std::function<BenchBook()> &make)
{
    const BenchBook book = make();
    const QByteArray bytes = makeXlsx({book.sheet}, book.shared);
    const qint64 xmlBytes = sheetXml(book.sheet).size();
    const platform::xlsx::XlsxResult check = platform::xlsx::readFirstSheet(bytes);
    if (!check.ok || check.rows.size() != book.rows) {
        state.SkipWithError(("the workbook was not read: " + check.error.toStdString()).c_str());
        return;
    }
    qint64 peak = 0;
    for (auto _ : state)
        peak = std::max(peak, heapPeakOf([&] { return platform::xlsx::readFirstSheet(bytes); }));
    state.counters["peak_per_sheet_xml_byte"] = double(peak) / double(xmlBytes);
    state.counters["peak_KB"] = double(peak) / 1024;
    state.counters["sheet_xml_KB"] = double(xmlBytes) / 1024;
    state.counters["shared_xml_KB"] = double(book.shared.size()) / 1024;
    state.counters["file_KB"] = double(bytes.size()) / 1024;
}

void BM_CsvReadMemory(benchmark::State &state)
{
    QByteArray bytes;
    for (int r = 0; r < 100'000; ++r)
        bytes += "value " + QByteArray::number(r) + "," + QByteArray::number(r * 7) + ",\"Lovelace, Ada\",vip;eu\r\n";
    qint64 peak = 0;
    for (auto _ : state)
        peak = std::max(peak, heapPeakOf([&] { return platform::csv::readCsv(bytes); }));
    state.counters["peak_per_file_byte"] = double(peak) / double(bytes.size());
    state.counters["file_KB"] = double(bytes.size()) / 1024;
}

} // namespace

BENCHMARK_CAPTURE(BM_WorkbookReadMemory, far_corner, farCorner)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorkbookReadMemory, dense_inline_100k_x12, [] { return denseInline(100'000, 12); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorkbookReadMemory, distinct_shared_50k_x6, [] { return distinctShared(50'000, 6); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorkbookReadMemory, repeated_shared_10_chars_50k_x6, [] { return repeatedShared(50'000, 6, 10); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorkbookReadMemory, repeated_shared_40_chars_50k_x6, [] { return repeatedShared(50'000, 6, 40); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorkbookReadMemory, repeated_shared_100_chars_50k_x6, [] { return repeatedShared(50'000, 6, 100); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorkbookReadMemory, far_columns_50k, [] { return farColumns(50'000); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorkbookReadMemory, spaced_rows_1m, [] { return spacedRows(1'000'000); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvReadMemory)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
