#include "app/leads/leads_feature.h"

#include "app/core/route_bindings.h"
#include "app/leads/lead_list_controller.h"
#include "app/leads/leads_controller.h"
#include "app/leads/my_leads_controller.h"

void registerLeadsFeature()
{
    DependencyCatalog::provide<LeadsController>();
    DependencyCatalog::provide<MyLeadsController>();
    DependencyCatalog::provide<LeadListController>();
    DependencyCatalog::provide<LeadListDetailController>();
}
