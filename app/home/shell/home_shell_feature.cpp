/*
 * Hands the core two factories by name; the page builder makes a new HomeScreen on each call and
 * ignores its arguments.
 */
#include "app/home/shell/home_shell_feature.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/bottom_nav_controller.h"
#include "app/home/shell/home_screen.h"

void registerHomeShellFeature()
{
    DependencyCatalog::provide<BottomNavController>();
    AppPages::registerPage(QStringLiteral("/home"), [](const QVariantMap &) { return new HomeScreen; });
}
