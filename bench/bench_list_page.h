#pragma once

// A desktop list page over rows put straight into its controller, with no
// backend to answer, and the painting of one frame of a page offscreen.

#include "bench/bench_page_support.h"

#include "app/core/env_settings.h"

#include "platform/locator/locator.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace bench_page {

template <typename Screen, typename Controller>
struct LoadedListPage {
    // `load` puts the rows and their total into the controller.
    explicit LoadedListPage(const std::function<void(Controller &)> &load)
    {
        // A port that refuses at once: the first load ends quickly.
        EnvSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:9"));
        ctrl = &Controller::findOrPut();
        spin(200);
        load(*ctrl);
        page = new Screen;
        page->resize(1440, 900);
    }
    ~LoadedListPage()
    {
        delete page;
        platform::Locator::instance().reset();
    }
    LoadedListPage(const LoadedListPage &) = delete;
    LoadedListPage &operator=(const LoadedListPage &) = delete;

    Screen *page = nullptr;
    Controller *ctrl = nullptr;
};

// Lets pending events run, then paints `page` into an image.
inline void paintFrame(QWidget &page)
{
    QCoreApplication::processEvents();
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    page.render(&image);
    benchmark::DoNotOptimize(image.bits());
}

} // namespace bench_page
