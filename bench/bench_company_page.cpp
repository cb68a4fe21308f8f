// The companies page under load.
//  - BM_CompanyAnswerBareParse: a 500-row "/companies/" answer parsed by
//    QJsonDocument alone (the yardstick).
//  - BM_CompanyAnswerRead: the same answer read into CompanyResponse.
//    Aim: 2x the bare parse or less.
//  - BM_CompaniesAnswerToFirstFrame: the answer read, handed to the rows the
//    company table follows and the table's first frame painted offscreen.
//    Aim: 16 ms or less.
// Run by hand: build/bench/bench_company_page

#include "bench/bench_page_support.h"

#include "app/companies/company_model.h"
#include "app/companies/ui/desktop/company_table.h"

#include <QImage>

namespace {

// Everything comes from `i` alone, so each run reads the same bytes. Revenue and employees are
// sent as strings, not numbers: i = 2 gives id 3, "300000" and "12". The revenue product is an int
// and fits up to i = 21473, far above the 500 rows used.
QJsonObject companyBenchRow(int i)
{
    QJsonObject row{
        {"id", i + 1},
        {"company_name", QStringLiteral("Company number %1").arg(i)},
        {"contact_person", QStringLiteral("Person %1").arg(i)},
        {"annual_revenue", QStringLiteral("%1").arg(100000 * (i + 1))},
        {"created_on", "2024-05-01T10:00:00Z"},
        {"website", QStringLiteral("company%1.example").arg(i)},
        {"company_country", "India"},
        {"industry", i % 2 ? "Software" : "Retail"},
        {"employees", QStringLiteral("%1").arg(10 + i)},
        {"technologies", "Qt, C++"},
        {"company_email", QStringLiteral("hello%1@company.example").arg(i)},
        {"contact_number", "+919876543210"},
        {"source", "Manual"},
        {"created_by", QJsonObject{{"id", 1}, {"name", "Asha Rao"}}},
    };
    return row;
}

const QByteArray &companyBenchAnswer()
{
    // Built on the first call and kept until the program ends. The benchmarks call this ahead of
    // their timed loops, so making the rows is not measured.
    static const QByteArray body = bench_page::pagedAnswer(500, companyBenchRow);
    return body;
}

void BM_CompanyAnswerBareParse(benchmark::State &state)
{
    const QByteArray &body = companyBenchAnswer();
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        // Using the size, five top-level keys, keeps the parse from being dropped as unused work.
        benchmark::DoNotOptimize(document.object().size());
    }
}
BENCHMARK(BM_CompanyAnswerBareParse)->Unit(benchmark::kMillisecond);

void BM_CompanyAnswerRead(benchmark::State &state)
{
    const QByteArray &body = companyBenchAnswer();
    for (auto _ : state) {
        // Repeats the yardstick's parse and adds the reading of records, so the two times can be
        // divided directly.
        const CompanyResponse page = CompanyResponse::fromJson(StoredRecord::fromAnswer(QJsonDocument::fromJson(body).object()));
        benchmark::DoNotOptimize(page.results.size());
    }
}
BENCHMARK(BM_CompanyAnswerRead)->Unit(benchmark::kMillisecond);

void BM_CompaniesAnswerToFirstFrame(benchmark::State &state)
{
    const QByteArray &body = companyBenchAnswer();
    // Both lists are declared ahead of the table that refers to them, so they are destroyed after
    // it.
    platform::RxList<CompanyData> rows;
    platform::RxList<qint64> selected;
    CompanyTable table(rows, selected, CompanyTableActions{}, kDtGreyRuledHeader);
    table.resize(1280, 720);
    table.show();
    // Lets the pending show and resize events run now instead of inside the first measured round.
    QCoreApplication::processEvents();
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Empties the list so that every round fills the table from nothing; this is part of the
        // measured time.
        rows.clear();
        const CompanyResponse page = CompanyResponse::fromJson(StoredRecord::fromAnswer(QJsonDocument::fromJson(body).object()));
        rows.assignAll(page.results);
        // render() paints at once into the image, with no wait for the event loop.
        table.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["rows"] = double(table.shownRows().size());
}
BENCHMARK(BM_CompaniesAnswerToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_page::run(argc, argv);
}
