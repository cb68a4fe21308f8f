// The desktop Deals page under load.
//  - BM_DealsAnswerToFirstFrame: a 500-row "/deals/" answer arriving as
//    bytes, read into deal rows, handed to DealsController (whose list the
//    deals table follows) and the table's first frame painted offscreen.
//    Aim: 16 ms or less.
//  - BM_PageWithTenThousandRows: the whole page holding 10,000 rows, one
//    frame painted; reports the resident memory of the process (VmRSS) as
//    the counter "rss_mb". Aim: 150 MB or less.
// Run by hand: build/bench/bench_deal_page

#include "bench/bench_page_support.h"

#include "app/core/env_settings.h"
#include "app/deals/deals_controller.h"
#include "app/deals/page/deals_screen_desktop.h"
#include "app/deals/page/deals_table.h"

#include "platform/locator/locator.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <benchmark/benchmark.h>


namespace {

const QStringList kDealBenchStages{"new", "proposal_sent", "negotiation", "won", "lost"};
const QStringList kDealBenchPriorities{"low", "medium", "high"};

QJsonObject dealJson(int i)
{
    QJsonObject deal{
        {"id", i + 1},
        {"deal_name", QStringLiteral("Deal number %1").arg(i)},
        {"deal_stage", kDealBenchStages[i % kDealBenchStages.size()]},
        {"priority", kDealBenchPriorities[i % kDealBenchPriorities.size()]},
        {"pipeline", "sales"},
        {"type", "new_business"},
        {"referral_source", "website"},
        {"closed_date", "2025-03-05T00:00:00Z"},
        {"created_on", "2024-05-01T10:00:00Z"},
        {"updated_at", "2024-06-01T10:00:00Z"},
        {"contact_data", QJsonObject{{"id", i}, {"name", "Asha"}, {"last_name", QStringLiteral("Last%1").arg(i)}}},
        {"company_data", QJsonObject{{"id", i % 40}, {"company_name", QStringLiteral("Company %1").arg(i % 40)}}},
    };
    if (i % 7 != 0)
        deal.insert("deal_amount", 1000 * (i + 1));
    if (i % 3 == 0)
        deal.insert("partners_data", QJsonObject{{"id", 7}, {"business_name", "Partner Co"}, {"user_name", "Partner"}});
    return deal;
}

QByteArray dealsAnswer(int rows)
{
    return bench_page::pagedAnswer(rows, dealJson);
}

void fillOptions(DealsController &controller)
{
    controller.dealStages.assignAll(bench_page::optionList(kDealBenchStages));
    controller.priorities.assignAll(bench_page::optionList(kDealBenchPriorities));
    controller.pipelines.assignAll(bench_page::optionList({"sales"}));
    controller.dealTypes.assignAll(bench_page::optionList({"new_business"}));
    controller.referralSources.assignAll(bench_page::optionList({"website"}));
}

void BM_DealsAnswerToFirstFrame(benchmark::State &state)
{
    const QByteArray body = dealsAnswer(int(state.range(0)));
    // A controller outside the locator starts no loads of its own.
    DealsController controller;
    fillOptions(controller);
    DealsTable table(controller, controller.deals, controller.selectedDealIds, DealsTableActions{});
    table.resize(1280, 720);
    table.show();
    QCoreApplication::processEvents();
    bench_page::drawEachRound(state, table, [&] {
        controller.deals.clear();
        const DealResponse page = DealResponse::fromBody(body);
        controller.deals.assignAll(page.results);
        controller.totalDeals.set(int(page.count));
    });
    state.counters["rows"] = double(table.shownRows().size());
}
BENCHMARK(BM_DealsAnswerToFirstFrame)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_PageWithTenThousandRows(benchmark::State &state)
{
    const QList<DealModel> rows = DealResponse::fromBody(dealsAnswer(int(state.range(0)))).results;
    bench_page::pageWithRows<DealsController, DealsScreenDesktop>(
        state, fillOptions,
        [&](DealsController &controller) {
            controller.pageSize.set(500);
            controller.deals.assignAll(rows);
            controller.totalDeals.set(int(rows.size()));
        },
        [](DealsScreenDesktop &page) { return page.dealsTable() ? page.dealsTable()->shownRows().size() : 0; });
}
BENCHMARK(BM_PageWithTenThousandRows)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_page::run(argc, argv);
}
