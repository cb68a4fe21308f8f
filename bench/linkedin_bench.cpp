// LinkedIn reads and the hot-leads page's work per keystroke. Goals: the
// statistics with 1,000 hot leads and a 500-lead page read at most twice as
// long as a bare QJsonDocument parse of the same bytes; filtering and
// sorting 5,000 hot leads within 8 ms; the CSV of 10,000 leads built in at
// most twice the time of a plain comma join of the same cells.

#include "app/linkedin/add_leads.h"
#include "app/linkedin/linkedin_lead_model.h"
#include "app/linkedin/linkedin_leads_export.h"
#include "app/linkedin/linkedin_stats_model.h"
#include "app/linkedin/ui/linkedin_dashboard_tab.h"

#include "platform/csv/csv_reader.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

QJsonObject lead(int i)
{
    return QJsonObject{{QStringLiteral("id"), i},
                       {QStringLiteral("agent"), 1 + i % 3},
                       {QStringLiteral("full_name"), QStringLiteral("Lead %1").arg(i)},
                       {QStringLiteral("company"), QStringLiteral("Company %1").arg(i % 50)},
                       {QStringLiteral("sdr_status"), QStringLiteral("connected")},
                       {QStringLiteral("hot_lead_score"), (i * 37) % 100},
                       {QStringLiteral("hot_lead_reason"), QStringLiteral("Asked about pricing")},
                       {QStringLiteral("last_reply_at"), QStringLiteral("2025-03-01T10:00:00Z")},
                       {QStringLiteral("raw_unipile_data"),
                        QJsonObject{{QStringLiteral("headline"), QStringLiteral("Head of Sales")}}}};
}

QByteArray leadsBody(int count, const char *key)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(lead(i));
    return QJsonDocument(QJsonObject{{QString::fromLatin1(key), list}, {QStringLiteral("count"), count}}).toJson();
}

void BM_BareParse1000(benchmark::State &state)
{
    const QByteArray body = leadsBody(1000, "hot_leads");
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
}
BENCHMARK(BM_BareParse1000);

void BM_StatsFromJson1000(benchmark::State &state)
{
    const QByteArray body = leadsBody(1000, "hot_leads");
    for (auto _ : state)
        benchmark::DoNotOptimize(LinkedinStatsModel::fromJson(QJsonDocument::fromJson(body).object()));
}
BENCHMARK(BM_StatsFromJson1000);

void BM_BareParse500(benchmark::State &state)
{
    const QByteArray body = leadsBody(500, "results");
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
}
BENCHMARK(BM_BareParse500);

void BM_LeadPageFromJson500(benchmark::State &state)
{
    const QByteArray body = leadsBody(500, "results");
    for (auto _ : state)
        benchmark::DoNotOptimize(LinkedinLeadsPaginatedModel::fromJson(QJsonDocument::fromJson(body).object()));
}
BENCHMARK(BM_LeadPageFromJson500);

void BM_HotLeadsFilterSort5000(benchmark::State &state)
{
    QList<LinkedinLeadModel> leads;
    for (int i = 0; i < 5000; ++i)
        leads.append(LinkedinLeadModel::fromJson(lead(i)));
    for (auto _ : state)
        benchmark::DoNotOptimize(linkedinHotLeadsFiltered(leads, QStringLiteral("lead 4"), QStringLiteral("name"), true));
}
BENCHMARK(BM_HotLeadsFilterSort5000)->Unit(benchmark::kMillisecond);

QList<LinkedinLeadModel> exportLeads10000()
{
    QList<LinkedinLeadModel> leads;
    for (int i = 0; i < 10000; ++i) {
        QJsonObject json = lead(i);
        json.insert(QStringLiteral("title"), QStringLiteral("VP, Sales"));
        json.insert(QStringLiteral("created_at"), QStringLiteral("2025-03-01T10:00:00Z"));
        leads.append(LinkedinLeadModel::fromJson(json));
    }
    return leads;
}

// The baseline: the same 13 cells of each lead joined with commas and CR LF,
// without quoting or neutralising.
void BM_PlainJoin10000(benchmark::State &state)
{
    const QList<LinkedinLeadModel> leads = exportLeads10000();
    for (auto _ : state) {
        QStringList rows{LinkedinLeadsExportHelper::headers().join(u',')};
        rows.reserve(leads.size() + 1);
        for (const LinkedinLeadModel &one : leads)
            rows.append(LinkedinLeadsExportHelper::row(one).join(u','));
        benchmark::DoNotOptimize(rows.join(QStringLiteral("\r\n")));
    }
}
BENCHMARK(BM_PlainJoin10000)->Unit(benchmark::kMillisecond);

void BM_BuildCsv10000(benchmark::State &state)
{
    const QList<LinkedinLeadModel> leads = exportLeads10000();
    for (auto _ : state)
        benchmark::DoNotOptimize(LinkedinLeadsExportHelper::buildCsv(leads));
}
BENCHMARK(BM_BuildCsv10000)->Unit(benchmark::kMillisecond);

// A file of 50,000 people, one profile address in the third column. The
// import's scan (read plus the search of every cell) should stay within
// three times the bare read.
QByteArray profilesCsv50000()
{
    static const QByteArray file = [] {
        QByteArray out = "name,company,profile,notes\n";
        for (int i = 0; i < 50000; ++i)
            out += "Person " + QByteArray::number(i) + ",Company " + QByteArray::number(i % 97)
                   + ",https://www.linkedin.com/in/person-" + QByteArray::number(i) + ",met at the fair\n";
        return out;
    }();
    return file;
}

void BM_BareCsvRead50000(benchmark::State &state)
{
    const QByteArray file = profilesCsv50000();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::csv::readCsv(file));
}
BENCHMARK(BM_BareCsvRead50000)->Unit(benchmark::kMillisecond);

void BM_ProfileScan50000(benchmark::State &state)
{
    const QByteArray file = profilesCsv50000();
    for (auto _ : state)
        benchmark::DoNotOptimize(LinkedinAddLeadController::collectProfileUrls(platform::csv::readCsv(file)));
}
BENCHMARK(BM_ProfileScan50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
