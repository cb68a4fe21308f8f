/*
 * Enters the brain into the app's registries: its controller in the dependency catalog, one page
 * for the desktop shell and two for the routes. Each page is built when its lambda runs, and only
 * the lead plan page receives the arguments.
 */
#include "app/brain/brain_feature.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_screen_desktop.h"
#include "app/brain/mobile/brain_screen.h"
#include "app/brain/mobile/lead_plan_mobile.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"

using namespace Qt::StringLiterals;

void registerBrainFeature()
{
    DependencyCatalog::provide<BrainController>();
    ShellPages::registerPage(u"BrainScreenDesktop"_s, [](const QVariantMap &) { return new BrainScreenDesktop; });
    AppPages::registerPage(u"/brain"_s, [](const QVariantMap &) { return new BrainScreen; });
    AppPages::registerPage(u"/lead-plan-detail"_s, [](const QVariantMap &args) { return new LeadPlanDetailScreen(args); });
}
