#include "app/leads/leads_feature.h"

#include "app/core/route_bindings.h"
#include "app/leads/lead_list_controller.h"
#include "app/leads/leads_controller.h"
#include "app/leads/my_leads_controller.h"
#include "app/lists/customization/option_list_refetch.h"

#include "platform/locator/locator.h"

void registerLeadsFeature()
{
    DependencyCatalog::provide<LeadsController>();
    DependencyCatalog::provide<MyLeadsController>();
    DependencyCatalog::provide<LeadListController>();
    DependencyCatalog::provide<LeadListDetailController>();

    // A saved stage or call-remark list is read again by the shared lead
    // controller, so tables, filters and the form show the new entries.
    OptionListRefetch::setRefetch(CustomizationSubCategory::leadStage, [] {
        if (auto *leads = platform::Locator::instance().tryFind<LeadsController>())
            [[maybe_unused]] auto loading = leads->fetchLeadStages();
    });
    OptionListRefetch::setRefetch(CustomizationSubCategory::leadCallRemark, [] {
        if (auto *leads = platform::Locator::instance().tryFind<LeadsController>())
            [[maybe_unused]] auto loading = leads->fetchCallRemarks();
    });
}
