#include "app/dashboard/dashboard_feature.h"

#include "app/core/route_bindings.h"
#include "app/dashboard/dashboard_controller.h"
#include "app/dashboard/desktop/dashboard_screen_desktop.h"
#include "app/home/shell/shell_pages.h"

void registerDashboardFeature()
{
    DependencyCatalog::provide<DashboardController>();
    ShellPages::registerPage(DashboardScreenDesktop::kPageId, [](const QVariantMap &) { return new DashboardScreenDesktop; });
}
