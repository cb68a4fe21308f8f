// Reading a 500-row "/records/" page into Lead records, beside Qt's parser
// alone on the same bytes. The ratio of BM_LeadsModelFromBody (the reader
// every page load uses) to BM_ParseOnly is the figure (aim: at most 1.2).
// BM_LeadsModelFromQtParse is the same reader over Qt's parse of the page.
// Run by hand: build/bench/bench_lead_read

#include "app/leads/lead.h"
#include "platform/json/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

// A page as the backend sends it: every lead with its business info, two
// partner assignments, partner names and contact ids.
QByteArray recordsPage(int rows)
{
    // The rows are built as Qt JSON values and turned into text once at the end, so quoting and
    // escaping are Qt's and every reader below gets well-formed JSON.
    QJsonArray results;
    // Every value derives from the row number, so each run measures the same bytes. Row 41 gets id
    // 42, "Company 1" (41 % 40) and a phone ending in 10041; starting at 10000 keeps phones the
    // same length for all 500 rows.
    for (int i = 0; i < rows; ++i) {
        QJsonArray assignments;
        for (int p = 0; p < 2; ++p) {
            // Ten ids are set aside per row, so assignment ids stay distinct while p is below 10:
            // row 3 gives 30 and 31. Partner ids 100 and 101 repeat on every row.
            assignments.append(QJsonObject{
                {QStringLiteral("id"), i * 10 + p},
                {QStringLiteral("partner_id"), 100 + p},
                {QStringLiteral("business_name"), QStringLiteral("Partner Business %1").arg(p)},
                {QStringLiteral("user_name"), QStringLiteral("Partner %1").arg(p)},
                {QStringLiteral("status"), QStringLiteral("Assigned")},
                {QStringLiteral("lead_stage"), QStringLiteral("OUTREACH_STARTED")},
                {QStringLiteral("remarks"), QJsonValue()},
            });
        }
        // Absent values come in two forms, and a reader meets both: QJsonValue() is written as
        // null, QString() as an empty string. QJsonObject keeps its keys sorted, so the bytes do
        // not follow the order written here.
        results.append(QJsonObject{
            {QStringLiteral("id"), i + 1},
            {QStringLiteral("name"), QStringLiteral("First%1").arg(i)},
            {QStringLiteral("last_name"), QStringLiteral("Last%1").arg(i)},
            {QStringLiteral("email"), QStringLiteral("lead%1@example.com").arg(i)},
            {QStringLiteral("corporate_phone"), QStringLiteral("+9198765%1").arg(10000 + i)},
            {QStringLiteral("company"), QStringLiteral("Company %1").arg(i % 40)},
            {QStringLiteral("seniority"), QStringLiteral("Director")},
            {QStringLiteral("industry"), QStringLiteral("Software")},
            {QStringLiteral("annual_revenue"), QStringLiteral("1000000")},
            {QStringLiteral("created_on"), QStringLiteral("2024-05-01T10:00:00Z")},
            {QStringLiteral("updated_on"), QStringLiteral("2024-05-02T10:00:00Z")},
            {QStringLiteral("city"), QStringLiteral("Pune")},
            {QStringLiteral("state"), QStringLiteral("Maharashtra")},
            {QStringLiteral("country"), QStringLiteral("India")},
            {QStringLiteral("partners_count"), 2},
            {QStringLiteral("partners"), QJsonArray{QStringLiteral("Partner 0"), QStringLiteral("Partner 1")}},
            {QStringLiteral("lead_stage"), QStringLiteral("OUTREACH_STARTED")},
            {QStringLiteral("assigned_status"), QStringLiteral("Assigned")},
            {QStringLiteral("person_linkedin_url"), QStringLiteral("https://linkedin.com/in/lead%1").arg(i)},
            {QStringLiteral("facebook_url"), QString()},
            {QStringLiteral("twitter_url"), QString()},
            {QStringLiteral("website"), QStringLiteral("https://company%1.example").arg(i % 40)},
            {QStringLiteral("secondary_email"), QString()},
            {QStringLiteral("associated_company"), i % 40},
            {QStringLiteral("associated_contact"), QJsonValue()},
            {QStringLiteral("associated_contact_ids"), QJsonArray{i, i + 1}},
            {QStringLiteral("associated_contact_names"), QJsonArray{QStringLiteral("Contact A"), QStringLiteral("Contact B")}},
            {QStringLiteral("remarks"), QStringLiteral("Spoke on Monday")},
            {QStringLiteral("partner_assignments"), assignments},
            {QStringLiteral("business_info"),
             QJsonObject{{QStringLiteral("id"), i},
                         {QStringLiteral("lead_stage"), QStringLiteral("OUTREACH_STARTED")},
                         {QStringLiteral("assigned_at"), QStringLiteral("2024-05-01T10:00:00Z")},
                         {QStringLiteral("call_remark"), QStringLiteral("IN_PROGRESS")},
                         {QStringLiteral("address_shared"), false},
                         {QStringLiteral("aadhar_shared"), false},
                         {QStringLiteral("pan_shared"), true},
                         {QStringLiteral("ogt_completed"), false},
                         {QStringLiteral("documentation_completed"), false},
                         {QStringLiteral("no_show"), false},
                         {QStringLiteral("remarks"), QJsonValue()}}},
            {QStringLiteral("profile_picture"), QJsonValue()},
        });
    }
    // Both totals equal the rows in this one page, even though "next" names a second page. Nothing
    // here follows that link.
    const QJsonObject page{{QStringLiteral("totalData"), rows},
                           {QStringLiteral("count"), rows},
                           {QStringLiteral("next"), QStringLiteral("https://example/records/?page=2")},
                           {QStringLiteral("previous"), QJsonValue()},
                           {QStringLiteral("results"), results}};
    // Compact leaves out indentation and line breaks, so the parsers' time is not spent skipping
    // them.
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// Gives every benchmark the same page, which is what lets their times be compared.
const QByteArray &page500()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid throughout.
    static const QByteArray bytes = recordsPage(500);
    return bytes;
}

void BM_ParseOnly(benchmark::State &state)
{
    // Fetched before the loop, because the first call builds the page and that must not be timed.
    const QByteArray &bytes = page500();
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        // Without this the compiler could drop a result nobody uses. The document is destroyed at
        // the end of each pass, so freeing it is part of the time.
        benchmark::DoNotOptimize(document);
    }
    // Set after the loop, when the iteration count is final. The cast makes the product 64-bit:
    // 1,000 passes over a 1,000,000-byte page would count 1,000,000,000 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// The project's own in-place reader over the same bytes.
void BM_JsonTextParse(benchmark::State &state)
{
    const QByteArray &bytes = page500();
    for (auto _ : state) {
        auto document = platform::json::JsonText::parse(bytes);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_JsonTextParse)->Unit(benchmark::kMillisecond);

void BM_LeadsModelFromBody(benchmark::State &state)
{
    const QByteArray &bytes = page500();
    for (auto _ : state) {
        LeadsModel page = LeadsModel::fromBody(bytes);
        benchmark::DoNotOptimize(page);
        // A reader that gave up early would look fast, so a wrong row count is reported as an
        // error. The 500 must match the count given in page500().
        if (page.results.size() != 500)
            state.SkipWithError("a row was not read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_LeadsModelFromBody)->Unit(benchmark::kMillisecond);

// Qt's parse, then the records read from its objects.
void BM_LeadsModelFromQtParse(benchmark::State &state)
{
    const QByteArray &bytes = page500();
    for (auto _ : state) {
        // Qt's parse is repeated on every pass, so the gap between this time and
        // BM_LeadsModelFromParsed is roughly the cost of that parse.
        LeadsModel page = LeadsModel::fromJson(StoredRecord::fromAnswer(QJsonDocument::fromJson(bytes).object()));
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_LeadsModelFromQtParse)->Unit(benchmark::kMillisecond);

// The reading alone, on a page parsed once by Qt.
void BM_LeadsModelFromParsed(benchmark::State &state)
{
    // The object shares ownership of the parsed data, so it outlives the temporary document it
    // came from.
    const QJsonObject object = QJsonDocument::fromJson(page500()).object();
    for (auto _ : state) {
        LeadsModel page = LeadsModel::fromJson(StoredRecord::fromAnswer(object));
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_LeadsModelFromParsed)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main(), so it stands outside the unnamed namespace. The BENCHMARK lines have registered
// their functions before main() starts, and --benchmark_filter=BM_Leads runs just the three model
// readers.
BENCHMARK_MAIN();
