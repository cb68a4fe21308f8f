#include "app/lead_finder/lead_finder_feature.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/mobile/find_leads_screen.h"
#include "app/lead_finder/mobile/run_leads_screen.h"
#include "app/lead_finder/run_leads_controller.h"

#include "platform/locator/locator.h"

#include <exception>

using namespace Qt::StringLiterals;

void registerLeadFinderFeature()
{
    DependencyCatalog::provide<FindLeadsController>();
    AppPages::registerPage(u"/find-leads"_s, [](const QVariantMap &) { return new FindLeadsScreen; });
    // The run comes as the record itself or as its JSON object under "run".
    AppPages::registerPage(u"/find-leads/run"_s, [](const QVariantMap &args) {
        const QVariant given = args.value(u"run"_s);
        FindLeadsRunModel run;
        if (given.canConvert<FindLeadsRunModel>()) {
            run = given.value<FindLeadsRunModel>();
        } else {
            try {
                run = FindLeadsRunModel::fromJson(given.toJsonObject());
            } catch (const std::exception &) {
                run.id = args.value(u"id"_s).toLongLong();
            }
        }
        RunLeadsController &controller = platform::Locator::instance().findOrPut<RunLeadsController>(
            [run] { return std::make_unique<RunLeadsController>(run); });
        return new RunLeadsScreen(controller);
    });
}
