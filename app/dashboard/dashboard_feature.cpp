#include "app/dashboard/dashboard_feature.h"

#include "app/core/route_bindings.h"
#include "app/core/splash_screen.h"
#include "app/dashboard/dashboard_controller.h"
#include "app/dashboard/desktop/dashboard_screen_desktop.h"
#include "app/dashboard/academy/academy_controller.h"
#include "app/dashboard/academy/academy_screen_desktop.h"
#include "app/dashboard/academy/academy_screen.h"
#include "app/core/app_pages.h"
#include "app/dashboard/analytics/dashboard_analytics_screen_desktop.h"
#include "app/home/shell/shell_pages.h"
#include "platform/locator/locator.h"

#include <memory>

void registerDashboardFeature()
{
    DependencyCatalog::provide<DashboardController>();
    // A signed-in start begins the dashboard's loads before the splash
    // waits, so the first frame of the home page already has its figures.
    SplashScreen::setPrewarmHook(QStringLiteral("DashboardController"), [] {
        if (!platform::Locator::instance().tryFind<DashboardController>())
            platform::Locator::instance().put(std::make_unique<DashboardController>(), platform::Lifetime::Permanent);
    });
    ShellPages::registerPage(DashboardScreenDesktop::kPageId, [](const QVariantMap &) { return new DashboardScreenDesktop; });
    // "Daily Analytics" on the dashboard opens the analytics page.
    ShellPages::registerPage(QStringLiteral("DashboardAnalyticsScreenDesktop"),
                             [](const QVariantMap &) { return new DashboardAnalyticsScreenDesktop; });
    // The "/academy" route's binding.
    DependencyCatalog::provide<AcademyController>();
    // The sidebar's "Academy".
    ShellPages::registerPage(QStringLiteral("AcademyScreenDesktop"),
                             [](const QVariantMap &) { return new AcademyScreenDesktop; });
    AppPages::registerPage(QStringLiteral("/academy"), [](const QVariantMap &) { return new AcademyScreen; });
}
