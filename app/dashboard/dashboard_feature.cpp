#include "app/dashboard/dashboard_feature.h"

#include "app/core/route_bindings.h"
#include "app/dashboard/dashboard_controller.h"

void registerDashboardFeature()
{
    DependencyCatalog::provide<DashboardController>();
}
