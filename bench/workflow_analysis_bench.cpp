// The workflow analysis page's reading and drawing: a 500-row e-mail log
// page and a full analytics answer read into records, each beside a bare
// QJsonDocument parse of the same body (the goal: at most twice that), and
// the e-mail tab with 500 rows drawn offscreen (the goal: within a 16 ms
// frame).

#include "bench/bench_page_support.h"

#include "app/workflows/analysis/desktop/workflow_analysis_screen_desktop.h"
#include "app/workflows/analysis/workflow_json.h"

#include "platform/locator/locator.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

// Varies the fields by index, so a page mixes row states: every third row is "queued", every
// fourth is opened, and ids start at 1. Row 12 gets id 13 and is both queued and opened. opened_at
// stays null even in opened rows.
QJsonObject benchLogRow(int i)
{
    return {{"id", i + 1},
            {"to_email", QStringLiteral("lead%1@example.com").arg(i)},
            {"from_email", "team@example.com"},
            {"subject", QStringLiteral("Welcome aboard (%1)").arg(i)},
            {"status", i % 3 ? "sent" : "queued"},
            {"sent_at", "2026-12-10T09:30:00Z"},
            {"scheduled_at", "2026-12-10T09:00:00Z"},
            {"opened_at", QJsonValue()},
            {"is_opened", i % 4 == 0},
            {"node_description", "Send welcome e-mail"},
            {"node_id", "e1"},
            {"tracking_id", QStringLiteral("t-%1").arg(i)},
            {"created_on", "2026-12-10T08:59:00Z"}};
}

// Feeds both e-mail log benchmarks, so their times compare on identical bytes. The count field is
// written by hand and has to match the loop bound.
QByteArray benchLogPage()
{
    QJsonArray rows;
    for (int i = 0; i < 500; ++i)
        rows.append(benchLogRow(i));
    // Compact output has no indentation, so the parse time goes into content and not whitespace.
    return QJsonDocument(QJsonObject{{"count", 500}, {"results", rows}}).toJson(QJsonDocument::Compact);
}

// Fills each list of the analytics answer: 12 nodes, 30 days, 24 hours and 20 runs. The node array
// goes in under two keys, so a reader meets 24 node objects.
QByteArray benchAnalytics()
{
    QJsonArray nodes, daily, hourly, recent;
    for (int n = 0; n < 12; ++n)
        nodes.append(QJsonObject{{"node_id", QStringLiteral("n%1").arg(n)}, {"label", QStringLiteral("Node %1").arg(n)},
                                 {"node_type", n % 2 ? "email" : "delay"}, {"total", 100 + n}, {"success", 90}, {"failed", 3},
                                 {"skipped", 2}, {"delayed", 1}, {"running", 0}, {"avg_ms", 120.5 + n}});
    // Counting days from 16 November crosses a month end; the last one, d = 29, is 2026-12-15.
    for (int d = 0; d < 30; ++d)
        daily.append(QJsonObject{{"date", QDate(2026, 11, 16).addDays(d).toString(Qt::ISODate)}, {"completed", d % 11},
                                 {"failed", d % 3}, {"skipped", d % 2}, {"running", 0}});
    // 7 and 23 share no factor, so hours 0 to 22 get 23 different counts and hour 23 comes back to
    // 0.
    for (int h = 0; h < 24; ++h)
        hourly.append(QJsonObject{{"hour", h}, {"count", (h * 7) % 23}});
    // Six steps in each of 20 runs make 120 nested objects, the deepest part of the body.
    for (int r = 0; r < 20; ++r) {
        QJsonArray steps;
        for (int s = 0; s < 6; ++s)
            steps.append(QJsonObject{{"node__label", QStringLiteral("Node %1").arg(s)}, {"node__node_type", "email"},
                                     {"status", "success"}, {"error", QJsonValue()}});
        recent.append(QJsonObject{{"id", QStringLiteral("run-%1").arg(r)}, {"status", "completed"}, {"trigger_event", "create"},
                                  {"started_at", "2026-12-10T09:00:00Z"}, {"error", ""}, {"steps", steps}});
    }
    return QJsonDocument(QJsonObject{{"workflow_id", "7"}, {"workflow_name", "Welcome"}, {"workflow_status", "active"},
                                     {"node_count", 12}, {"edge_count", 11},
                                     {"top_stats", QJsonObject{{"total_runs", 282}, {"completed_runs", 244}, {"failed_runs", 30},
                                                               {"skipped_runs", 8}, {"success_rate", 86.5}, {"avg_duration_sec", 3725.0},
                                                               {"total_invitations", 37}}},
                                     {"node_stats", nodes}, {"action_node_stats", nodes}, {"daily_runs", daily},
                                     {"hourly_heatmap", hourly}, {"recent_runs", recent}})
        .toJson(QJsonDocument::Compact);
}

void BM_EmailLogPage_Bare(benchmark::State &state)
{
    // Built before the timed loop, so making the JSON is not counted.
    const QByteArray body = benchLogPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
}
BENCHMARK(BM_EmailLogPage_Bare)->Unit(benchmark::kMicrosecond);

// Times the parse together with the conversion of the 500 rows; the difference from the bare
// benchmark is the cost of the records.
void BM_EmailLogPage_Read(benchmark::State &state)
{
    const QByteArray body = benchLogPage();
    for (auto _ : state) {
        // The dereference needs a body that parses to an object, which benchLogPage builds.
        const QJsonObject page = *workflow_json::parseWorkflowBody(body);
        // A new list on each pass puts its growth and the freeing of its rows into the measured
        // time.
        QList<WorkflowEmailLogModel> rows;
        for (const QJsonValue &row : page.value(u"results").toArray())
            rows.append(WorkflowEmailLogModel::fromJson(row.toObject()));
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_EmailLogPage_Read)->Unit(benchmark::kMicrosecond);

void BM_Analytics_Bare(benchmark::State &state)
{
    const QByteArray body = benchAnalytics();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
}
BENCHMARK(BM_Analytics_Bare)->Unit(benchmark::kMicrosecond);

void BM_Analytics_Read(benchmark::State &state)
{
    const QByteArray body = benchAnalytics();
    for (auto _ : state) {
        // Parsing and conversion are timed as one step, against BM_Analytics_Bare on the same
        // body.
        const WorkflowAnalyticsModel record = WorkflowAnalyticsModel::fromJson(*workflow_json::parseWorkflowBody(body));
        benchmark::DoNotOptimize(record.nodeStats.size());
    }
}
BENCHMARK(BM_Analytics_Read)->Unit(benchmark::kMicrosecond);

void BM_EmailLogTable500_Frame(benchmark::State &state)
{
    // The controller is filled before the page is constructed, so the page finds its rows in
    // place.
    WorkflowAnalysisController &ctrl = WorkflowAnalysisController::findOrPut();
    QList<WorkflowEmailLogModel> rows;
    for (int i = 0; i < 500; ++i)
        rows.append(WorkflowEmailLogModel::fromJson(benchLogRow(i)));
    ctrl.emailLogs.assignAll(rows);
    ctrl.emailLogsTotal.set(500);
    // No analytics id: the tab shows the rows it is given and asks for none.
    WorkflowAnalysisScreenDesktop page{QString()};
    page.resize(1280, 800);
    page.emailSubTab = 0;
    page.selectTab(WorkflowAnalysisScreenDesktop::Tab::email);
    page.show();
    // Handles the events the show has queued before timing starts, so that first-show work stays
    // out of the frame time.
    QCoreApplication::processEvents();
    // One image serves all passes, so its allocation is not timed. At 1280 x 800 and 4 bytes a
    // pixel it takes 4,096,000 bytes.
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // render() draws the whole widget whether or not anything changed, so each pass costs a
        // full frame.
        page.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_EmailLogTable500_Frame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_page::run(argc, argv, [] { platform::Locator::instance().reset(); });
}
