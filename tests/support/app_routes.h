#pragma once
// The application's route table in a test. openAppRoutes puts it over a
// test's page stack as the program opens it on a small screen: 420 × 760 with
// the overlay layer, no slides, started at a stand-in "/splash" page;
// `registerFeature` adds the pages of the feature under test first.
// openWindowRoutes puts it in a page stack added to a test's window, shown;
// closeWindowRoutes puts the router found before back and drops the routes,
// the registered controllers and the feature's bindings. Each router is the
// current one while it lives.
//
//   appRouter = openAppRoutes(pages, [] { registerPelmoraFeature(); });
//   router = openWindowRoutes(*window, host, previous);   … closeWindowRoutes(router, previous);

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"

#include <QLabel>
#include <QLayout>
#include <QStackedWidget>

#include <functional>
#include <memory>

inline std::unique_ptr<platform::Router> openAppRoutes(QStackedWidget &pages, const std::function<void()> &registerFeature)
{
    AppPages::clearPages();
    AppPages::registerPage(QStringLiteral("/splash"), [](const QVariantMap &) { return new QLabel(QStringLiteral("start")); });
    registerFeature();
    pages.resize(420, 760);
    platform::OverlayHost::install(&pages);
    auto router = std::make_unique<platform::Router>(AppPages::routeDefinitions(), &pages);
    router->setTransitionDuration(0);
    platform::Router::setInstance(router.get());
    router->offAllNamed(QStringLiteral("/splash"));
    pages.show();
    return router;
}

inline std::unique_ptr<platform::Router> openWindowRoutes(QWidget &window, QStackedWidget *&host, platform::Router *&previous)
{
    host = new QStackedWidget;
    window.layout()->addWidget(host);
    window.show();
    auto router = std::make_unique<platform::Router>(AppPages::routeDefinitions(), host);
    router->setTransitionDuration(0);
    previous = platform::Router::instance();
    platform::Router::setInstance(router.get());
    return router;
}

inline void closeWindowRoutes(std::unique_ptr<platform::Router> &router, platform::Router *previous)
{
    platform::Router::setInstance(previous);
    router.reset();
    platform::Locator::instance().reset();
    AppPages::clearPages();
    DependencyCatalog::clear();
}
