#include "app/lead_finder/lead_finder_feature.h"

#include "app/core/route_bindings.h"
#include "app/lead_finder/find_leads_controller.h"

void registerLeadFinderFeature()
{
    DependencyCatalog::provide<FindLeadsController>();
}
