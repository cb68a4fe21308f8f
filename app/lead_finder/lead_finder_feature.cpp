#include "app/lead_finder/lead_finder_feature.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/mobile/find_leads_screen.h"

using namespace Qt::StringLiterals;

void registerLeadFinderFeature()
{
    DependencyCatalog::provide<FindLeadsController>();
    AppPages::registerPage(u"/find-leads"_s, [](const QVariantMap &) { return new FindLeadsScreen; });
}
