// The desktop campaign page over 3,000 loaded campaigns of 13 columns.
//  - BM_SortCampaignsByStart: the start-date sort of every loaded row.
//  - BM_PageOf500: filter, sort by start and cut a 500-row page.
//  - BM_PageOf500ToFrame: the same and the page's first frame painted
//    offscreen. Aim: 16 ms or less.
// Run by hand: build/bench/bench_campaigns

#include "bench/bench_page_support.h"

#include "app/campaigns/campaign_controller.h"
#include "app/campaigns/campaign_display.h"
#include "app/campaigns/desktop/campaign_table.h"
#include "app/campaigns/desktop/campaigns_screen_desktop.h"
#include "app/core/env_settings.h"

#include "platform/locator/locator.h"

#include <QImage>

namespace {

// Times the desktop campaign table in three widening steps: the bare sort, the page cut, and the
// cut with painting. The rows are worked out from their index alone, so each run gets the same
// data. The sort runs on those rows directly, while the other two go through a Page, which gives
// its base putLoadedCampaigns to fill the controller. The rows and the page are made before the
// timed loops.
constexpr int kLoaded = 3000;

// Start days stay within 1 to 28, so every month gives a real date: i = 1 starts on 2025-08-18.
// Month and day repeat together after 84 rows, so the sort meets many equal starts.
QList<Campaign> loadedCampaigns()
{
    static const char *statuses[] = {"PENDING", "IN_PROGRESS", "COMPLETED", "PAUSED", "FAILED"};
    QList<Campaign> rows;
    rows.reserve(kLoaded);
    for (int i = 0; i < kLoaded; ++i) {
        Campaign c;
        c.id = i + 1;
        // 7919 shares no factor with 3,000, so each number from 0 to 2,999 comes up once, in
        // scattered order: i = 1 gives 1919, i = 2 gives 838.
        c.campaignName = QStringLiteral("Campaign %1 outreach").arg((i * 7919) % kLoaded);
        c.campaignType = i % 2 ? QStringLiteral("BULK_WHATSAPP") : QStringLiteral("BULK_EMAIL");
        c.campaignStatus = QString::fromLatin1(statuses[i % 5]);
        c.sourceModelName = QStringLiteral("Contact");
        c.listName = QStringLiteral("List %1").arg(i % 40);
        // Start dates in no particular order.
        c.startDatetime = QStringLiteral("2025-%1-%2T10:00:00.000+0530")
                              .arg(1 + (i * 31) % 12, 2, 10, QChar(u'0'))
                              .arg(1 + (i * 17) % 28, 2, 10, QChar(u'0'));
        c.lastExecutedAt = QStringLiteral("2025-06-01T10:00:00.000Z");
        c.timeSpanStartRange = 1;
        c.timeSpanEndRange = 2;
        c.timeSpanType = QStringLiteral("SECONDS");
        c.totalRecipients = i % 300;
        c.executionCount = i % 7;
        c.messageTemplateInfo = MessageTemplateInfo{.id = i % 30, .templateName = QStringLiteral("Template %1").arg(i % 30)};
        rows.append(c);
    }
    return rows;
}

void putLoadedCampaigns(CampaignController &ctrl)
{
    ctrl.campaigns.assignAll(loadedCampaigns());
    ctrl.totalCount.set(kLoaded);
}

struct Page : bench_page::LoadedPage<CampaignController, CampaignsScreenDesktop> {
    Page() : LoadedPage(putLoadedCampaigns) {}
};

void BM_SortCampaignsByStart(benchmark::State &state)
{
    const QList<Campaign> rows = loadedCampaigns();
    QList<qsizetype> all(rows.size());
    // The sort is handed positions into the rows; 0 to 2,999 stands for a list with nothing
    // filtered out.
    std::iota(all.begin(), all.end(), qsizetype(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(campaign_display::sortedOrder(rows, all, QStringLiteral("start"), true));
}
BENCHMARK(BM_SortCampaignsByStart)->Unit(benchmark::kMillisecond);

void BM_PageOf500(benchmark::State &state)
{
    Page p;
    for (auto _ : state)
        benchmark::DoNotOptimize(campaignPageRows(p.ctrl->campaigns(), p.ctrl->filteredPositions(), 3, 500,
                                                  DtSort{QStringLiteral("start"), true}));
}
BENCHMARK(BM_PageOf500)->Unit(benchmark::kMillisecond);

void BM_PageOf500ToFrame(benchmark::State &state)
{
    Page p;
    [[maybe_unused]] auto change = p.page->changePageSize(500);
    bench_page::spin(10);
    for (auto _ : state) {
        p.page->onSort(QStringLiteral("start")); // flips each round: the page is cut anew
        // Delivers events the sort has queued before the page is rendered; their cost counts in
        // the round.
        QCoreApplication::processEvents();
        QImage image(p.page->size(), QImage::Format_ARGB32_Premultiplied);
        p.page->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_PageOf500ToFrame)->Unit(benchmark::kMillisecond);

} // namespace

// Widgets need a QApplication, which BENCHMARK_MAIN does not create, so the start goes through
// bench_page::run.
int main(int argc, char **argv)
{
    return bench_page::run(argc, argv);
}
