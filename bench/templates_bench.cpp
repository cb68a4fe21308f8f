// The desktop templates page over 5,000 loaded templates.
//  - BM_FilterTemplates: the controller's client filter (name and type).
//  - BM_SortTemplatesByName: the name sort of every loaded row, copying them.
//  - BM_BareSortOfNames: std::sort of the lower-cased names alone, the
//    yardstick: filter plus sort should cost at most twice this.
//  - BM_PageOf500ToFrame: filter, sort, cut a 500-row page and paint the
//    page's first frame offscreen. Aim: 16 ms or less.
// Run by hand: build/bench/bench_templates

#include "bench/bench_page_support.h"

#include "app/core/env_settings.h"
#include "app/templates/desktop/template_table.h"
#include "app/templates/desktop/templates_screen_desktop.h"
#include "app/templates/template_controller.h"
#include "app/templates/template_display.h"

#include "platform/locator/locator.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kLoaded = 5000;

QList<Template> loadedTemplates()
{
    static const char *types[] = {"EMAIL", "WHATSAPP", "OUTREACH"};
    static const char *statuses[] = {"approved", "pending", "rejected", "active"};
    QList<Template> rows;
    rows.reserve(kLoaded);
    for (int i = 0; i < kLoaded; ++i) {
        Template t;
        t.id = i + 1;
        // Names in no particular order.
        t.templateName = QStringLiteral("Template %1 follow-up").arg((i * 7919) % kLoaded);
        t.templateType = QString::fromLatin1(types[i % 3]);
        t.templateStatus = QString::fromLatin1(statuses[i % 4]);
        t.templateBody = QStringLiteral("<p>Hello {{name}}, a note from {{senders_company}} about %1</p>").arg(i);
        t.createdOn = QStringLiteral("2026-0%1-1%2T10:00:00Z").arg(1 + i % 9).arg(i % 10);
        t.isActive = i % 5 != 0;
        rows.append(t);
    }
    return rows;
}

void putLoadedTemplates(TemplateController &ctrl)
{
    ctrl.templates.assignAll(loadedTemplates());
    ctrl.totalCount.set(kLoaded);
}

struct Page : bench_page::LoadedPage<TemplateController, TemplatesScreenDesktop> {
    Page() : LoadedPage(putLoadedTemplates) {}
};

void BM_FilterTemplates(benchmark::State &state)
{
    Page p;
    p.ctrl->filterName.set(QStringLiteral("follow"));
    p.ctrl->filterType.set(QStringLiteral("Email"));
    for (auto _ : state)
        benchmark::DoNotOptimize(p.ctrl->filteredTemplates());
}
BENCHMARK(BM_FilterTemplates)->Unit(benchmark::kMillisecond);

void BM_SortTemplatesByName(benchmark::State &state)
{
    const QList<Template> rows = loadedTemplates();
    for (auto _ : state)
        benchmark::DoNotOptimize(template_display::sortedTemplates(rows, QStringLiteral("name"), true));
}
BENCHMARK(BM_SortTemplatesByName)->Unit(benchmark::kMillisecond);

void BM_FilterAndSort(benchmark::State &state)
{
    // As the table does it: the filter's positions sorted by name, no record
    // copied.
    Page p;
    p.ctrl->filterName.set(QStringLiteral("template"));
    for (auto _ : state)
        benchmark::DoNotOptimize(template_display::sortedOrder(p.ctrl->templates(), p.ctrl->filteredPositions(),
                                                               QStringLiteral("name"), true));
}
BENCHMARK(BM_FilterAndSort)->Unit(benchmark::kMillisecond);

void BM_BareSortOfNames(benchmark::State &state)
{
    QStringList names;
    for (const Template &t : loadedTemplates())
        names.append(t.templateName.toLower());
    for (auto _ : state) {
        state.PauseTiming();
        QStringList copy = names;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_BareSortOfNames)->Unit(benchmark::kMillisecond);

void BM_PageOf500ToFrame(benchmark::State &state)
{
    Page p;
    bool ascending = true;
    for (auto _ : state) {
        ascending = !ascending;
        p.page->onSort(QStringLiteral("name")); // flips each round: the page is cut anew
        benchmark::DoNotOptimize(ascending);
        state.PauseTiming();
        static bool sized = false;
        if (!sized) {
            [[maybe_unused]] auto change = p.page->changePageSize(500);
            bench_page::spin(10);
            sized = true;
        }
        state.ResumeTiming();
        QCoreApplication::processEvents();
        QImage image(p.page->size(), QImage::Format_ARGB32_Premultiplied);
        p.page->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_PageOf500ToFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_page::run(argc, argv);
}
