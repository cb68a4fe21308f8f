// The desktop Leads page under load.
//  - BM_RecordsAnswerToFirstFrame: a 500-row "/records/" answer arriving as
//    bytes, read into Lead rows, handed to the all-leads controller (whose
//    change the lead table follows) and the table's first frame painted
//    offscreen. Aim: 16 ms or less.
//  - BM_PageWithTenThousandRows: the whole page holding 10,000 rows, one
//    frame painted; reports the resident memory of the process (VmRSS) as
//    the counter "rss_mb". Aim: 150 MB or less.
// Run by hand: build/bench/bench_lead_page

#include "bench/bench_page_support.h"

#include "app/core/env_settings.h"
#include "app/lead_screens/page/lead_table.h"
#include "app/lead_screens/page/leads_screen_desktop.h"
#include "app/lead_screens/page/leads_source.h"
#include "app/leads/lead_list_controller.h"
#include "app/leads/leads_controller.h"
#include "app/leads/my_leads_controller.h"

#include "platform/locator/locator.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>


namespace {

QJsonObject leadJson(int i)
{
    static const QStringList first{"Asha", "Ravi", "Meera", "John", "Li", "Fatima", "Carlos", "Anya"};
    static const QStringList stages{"LEAD_CAPTURED", "OUTREACH_STARTED", "RESPONDED", "SALES_QUALIFIED", "LOST"};
    QJsonArray assignments;
    if (i % 3 == 0)
        assignments.append(QJsonObject{{"id", i}, {"partner_id", 7}, {"business_name", "Partner Co"},
                                       {"user_name", "Partner"}, {"status", "Assigned"}, {"lead_stage", "RESPONDED"}});
    return QJsonObject{
        {"id", i + 1},
        {"name", first[i % first.size()]},
        {"last_name", QStringLiteral("Last%1").arg(i)},
        {"email", QStringLiteral("lead%1@example.com").arg(i)},
        {"corporate_phone", QStringLiteral("+9198765%1").arg(10000 + i)},
        {"company", QStringLiteral("Company %1").arg(i % 40)},
        {"seniority", "Director"},
        {"industry", "Software"},
        {"created_on", "2024-05-01T10:00:00Z"},
        {"city", "Pune"},
        {"state", "Maharashtra"},
        {"country", "India"},
        {"lead_stage", stages[i % stages.size()]},
        {"partner_assignments", assignments},
        {"business_info", QJsonObject{{"id", i}, {"lead_stage", stages[i % stages.size()]},
                                      {"call_remark", "IN_PROGRESS"}}},
    };
}

QByteArray recordsAnswer(int rows)
{
    return bench_page::pagedAnswer(rows, leadJson);
}

void fillOptions(LeadsController &controller)
{
    controller.leadStages.assignAll(
        bench_page::optionList({"LEAD_CAPTURED", "OUTREACH_STARTED", "RESPONDED", "SALES_QUALIFIED", "LOST"}));
    controller.leadCallRemarks.assignAll(bench_page::optionList({"NOT_STARTED", "IN_PROGRESS", "WILLING_TO_MEET"}));
}

void BM_RecordsAnswerToFirstFrame(benchmark::State &state)
{
    const QByteArray body = recordsAnswer(int(state.range(0)));
    // A controller outside the locator starts no loads of its own.
    LeadsController controller;
    fillOptions(controller);
    AllLeadsSource source(controller);
    LeadsTable table(source);
    table.resize(1280, 720);
    table.show();
    QCoreApplication::processEvents();
    bench_page::drawEachRound(state, table, [&] {
        controller.leads.clear();
        const LeadsModel page = LeadsModel::fromBody(body);
        controller.leads.assignAll(page.results);
        controller.totalCount.set(page.count);
    });
    state.counters["rows"] = double(table.shownRows().size());
}
BENCHMARK(BM_RecordsAnswerToFirstFrame)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_PageWithTenThousandRows(benchmark::State &state)
{
    const QList<Lead> rows = LeadsModel::fromBody(recordsAnswer(int(state.range(0)))).results;
    bench_page::pageWithRows<LeadsController, LeadsScreenDesktop>(
        state, fillOptions,
        [&](LeadsController &controller) {
            controller.pageSize.set(500);
            controller.leads.assignAll(rows);
            controller.totalCount.set(int(rows.size()));
        },
        [](LeadsScreenDesktop &page) { return page.leadsTable() ? page.leadsTable()->shownRows().size() : 0; });
}
BENCHMARK(BM_PageWithTenThousandRows)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_page::run(argc, argv);
}
