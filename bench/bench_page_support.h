#pragma once

// What the page benchmarks share: a paged list answer, option lists, letting
// the event loop run, the resident memory of the process, drawing a widget
// each round, a list page over rows put in by the benchmark, and a main that
// runs them offscreen, and the look the program gives its window.

#include "app/core/app_base_theme.h"
#include "app/core/dropdown_option_model.h"
#include "app/core/env_settings.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/ui_kit_settings.h"
#include "platform/locator/locator.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace bench_page {

// A one-page list answer of `rows` records, each built by `record(i)`.
template <typename Record>
QByteArray pagedAnswer(int rows, Record record)
{
    QJsonArray results;
    for (int i = 0; i < rows; ++i)
        results.append(record(i));
    return QJsonDocument(QJsonObject{{"totalData", rows}, {"count", rows}, {"next", QJsonValue()},
                                     {"previous", QJsonValue()}, {"results", results}})
        .toJson(QJsonDocument::Compact);
}

// Options for the values, labelled in lower case and coloured in turn.
inline QList<DropdownOptionModel> optionList(const QStringList &values)
{
    static const QStringList colours{"#2196F3", "#F59E0B", "#8B5CF6", "#22C55E", "#EF4444"};
    QList<DropdownOptionModel> list;
    for (int i = 0; i < values.size(); ++i) {
        DropdownOptionModel option;
        option.value = values[i];
        option.label = values[i].toLower().replace(u'_', u' ');
        option.colorHex = colours[i % colours.size()];
        option.order = i;
        list.append(option);
    }
    return list;
}

// Lets the event loop run for `ms` milliseconds.
inline void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// VmRSS of /proc/self/status; 0 when it cannot be read.
inline qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Dresses `window` as the program dresses its own before the first page:
// the bundled fonts (from the data folder beside the bench, as the program
// finds them), then the application theme (palette, font and the style sheet
// of every control, the thin scroll bars among them). A page built in
// `window` afterwards draws what a user sees, not the toolkit's default look.
inline void dressAsTheProgram(QWidget *window)
{
    static const bool fontsAdded =
        BaseFonts::registerBundledFonts(UiKitSettings::current().assetPath(QStringLiteral("fonts"))) > 0;
    if (!fontsAdded)
        qWarning("bench: no bundled fonts in the data folder; the text falls back to the system's");
    AppBaseTheme::apply(AppBaseTheme::appTheme(), window);
}

// Requests go to a port that refuses at once: a page's own loads end quickly
// and leave the rows to the benchmark.
inline void refuseRequests()
{
    EnvSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:9"));
}

// Draws `widget` into a frame of its size once a round, after `update()` has
// put the round's rows in.
template <typename Update>
void drawEachRound(benchmark::State &state, QWidget &widget, Update update)
{
    QImage frame(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        update();
        widget.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The desktop list page `Page` of the registered `Controller` in a 1280 × 800
// window, its own loads refused. `fill` sets the controller's options; each
// round `put` puts the rows in and the window is drawn. Counts the rows the
// page shows (`shown`) and the resident memory at the end.
template <typename Controller, typename Page>
void pageWithRows(benchmark::State &state, const std::function<void(Controller &)> &fill,
                  const std::function<void(Controller &)> &put, const std::function<qsizetype(Page &)> &shown)
{
    refuseRequests();
    auto &locator = platform::Locator::instance();
    locator.put(std::make_unique<Controller>());
    auto &controller = locator.find<Controller>();
    QWidget window;
    window.resize(1280, 800);
    auto *page = new Page(&window);
    page->resize(window.size());
    window.show();
    spin(200);
    fill(controller);
    drawEachRound(state, window, [&] {
        put(controller);
        QCoreApplication::processEvents();
    });
    state.counters["rows"] = double(shown(*page));
    state.counters["rss_mb"] = double(residentKilobytes()) / 1024.0;
    delete page;
    locator.reset();
}

// The desktop list page `Screen` at 1440 × 900 over rows `load` puts in its
// `Controller` once the controller's own first load (refused) has ended.
template <typename Controller, typename Screen>
struct LoadedPage {
    explicit LoadedPage(const std::function<void(Controller &)> &load)
    {
        refuseRequests();
        ctrl = &Controller::findOrPut();
        spin(200);
        load(*ctrl);
        page = new Screen;
        page->resize(1440, 900);
    }
    ~LoadedPage()
    {
        delete page;
        platform::Locator::instance().reset();
    }
    LoadedPage(const LoadedPage &) = delete;
    LoadedPage &operator=(const LoadedPage &) = delete;
    Screen *page = nullptr;
    Controller *ctrl = nullptr;
};

// Runs the benchmarks offscreen; `beforeExit` runs while the application
// still stands.
inline int run(int argc, char **argv, const std::function<void()> &beforeExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}

} // namespace bench_page
