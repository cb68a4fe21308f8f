/*
 * Connects the deal classes to the rest of the app in one start-up call. It offers the service and
 * controllers to the dependency catalogue, registers page factories that read their ids from the
 * arguments, and hands the home shell and the option customisation callbacks. Those callbacks look
 * the shared deals controller up when they run, so they may be installed before it exists and do
 * nothing while it is missing.
 */
#include "app/deals/deals_feature.h"

#include "app/core/route_bindings.h"
#include "app/deals/deal_list_controller.h"
#include "app/deals/deal_service.h"
#include "app/deals/deals_controller.h"
#include "app/deals/my_deals_controller.h"
#include "app/core/app_pages.h"
#include "app/deals/mobile/deal_detail_screen.h"
#include "app/deals/page/deal_pages.h"
#include "app/deals/page/add_deal_screen_desktop.h"
#include "app/deals/page/deal_list_detail_screen_desktop.h"
#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/deals/page/deals_screen_desktop.h"
#include "app/home/controller/home_neighbours.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/customization/option_list_refetch.h"

#include "platform/locator/locator.h"

namespace {

// Finds without creating: null means no deals controller is registered at this moment, and callers
// must check for it.
DealsController *registeredDeals()
{
    return platform::Locator::instance().tryFind<DealsController>();
}

// Ties one customisation list to the member function that loads it. The lambda keeps only the
// member pointer, never a controller, so it cannot outlive one; the started load is not awaited,
// and its outcome shows in the controller's list.
void refetchWith(CustomizationSubCategory sub, QCoro::Task<ActionResult> (DealsController::*load)())
{
    OptionListRefetch::setRefetch(sub, [load] {
        if (auto *deals = registeredDeals())
            [[maybe_unused]] auto loading = (deals->*load)();
    });
}

} // namespace

void registerDealsFeature()
{
    DependencyCatalog::provide<DealService>();
    DependencyCatalog::provide<DealsController>();
    DependencyCatalog::provide<MyDealsController>();
    DependencyCatalog::provide<DealListController>();
    DependencyCatalog::provide<DealListDetailController>();

    ShellPages::registerPage(DealPageIds::deals, [](const QVariantMap &) { return new DealsScreenDesktop; });
    ShellPages::registerPage(DealPageIds::dealProfile, [](const QVariantMap &args) {
        // A missing "dealId" gives an invalid variant, which converts to 0, so the page is still
        // built.
        return new DealProfileScreenDesktop(args.value(QStringLiteral("dealId")).toLongLong());
    });

    ShellPages::registerPage(DealPageIds::addDeal, [](const QVariantMap &args) { return new AddDealScreenDesktop(args); });

    ShellPages::registerPage(DealPageIds::dealListDetail, [](const QVariantMap &args) {
        return new DealListDetailScreenDesktop(args.value(QStringLiteral("listId")).toLongLong());
    });

    AppPages::registerPage(QStringLiteral("/deal-detail"), [](const QVariantMap &args) { return new DealDetailScreen(args); });

    HomeNeighbours &home = HomeNeighbours::current();
    home.hasDeals = [] { return registeredDeals() != nullptr; };
    // Only a list some page asked for is refreshed: the start of the home
    // screen sends no deal list request.
    home.fetchDeals = [](bool force) -> QCoro::Task<void> {
        // Without a controller, or with a list never asked for, the task finishes at once and
        // sends nothing.
        if (auto *deals = registeredDeals(); deals && deals->dealsAsked())
            co_await deals->fetchDeals(force);
    };

    refetchWith(CustomizationSubCategory::dealStage, &DealsController::fetchDealStages);
    refetchWith(CustomizationSubCategory::referralSource, &DealsController::fetchReferralSources);
    refetchWith(CustomizationSubCategory::dealType, &DealsController::fetchDealTypes);
    refetchWith(CustomizationSubCategory::dealPipeline, &DealsController::fetchPipelines);
}
