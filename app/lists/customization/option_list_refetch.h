#pragma once
// After an option list was saved, the features that keep a copy of it for
// their pickers load it again. Each feature registers the reload of the
// lists it keeps (the leads feature its stages and call remarks, the home
// shell the contacts' call remarks and statuses, the deals feature its
// stages, referral sources, types and pipelines), typically:
//
//   OptionListRefetch::setRefetch(CustomizationSubCategory::leadStage, [] {
//       if (auto *leads = platform::Locator::instance().tryFind<LeadsController>())
//           leads->fetchLeadStages(); // started, not awaited
//   });
//
// A reload finds its controller in the locator itself and skips the work
// when none is registered. The import-mapping lists, the deal priorities and
// the three task lists have no reload.

#include "app/lists/customization/customization_category.h"

#include <functional>

class OptionListRefetch
{
public:
    OptionListRefetch() = delete;

    using Refetch = std::function<void()>;

    // Registers the reload of `sub`; an empty one removes it.
    static void setRefetch(CustomizationSubCategory sub, Refetch refetch);
    // Starts the reload of `sub`; false when none is registered.
    static bool run(CustomizationSubCategory sub);
    // Forgets every reload (tests).
    static void clear();
};
