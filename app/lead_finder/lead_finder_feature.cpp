/*
 * Registers the lead finder's controllers with the dependency catalog and ties three routes to
 * functions that build their screens. The run and schedule routes turn the route's arguments into
 * a model, hand it to a controller obtained through the locator and pass that controller by
 * reference to the new screen. The schedule editor's factory serves both the catalog and the page,
 * so both read the arguments in the same way.
 */
#include "app/lead_finder/lead_finder_feature.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/lead_finder/add_schedule_controller.h"
#include "app/lead_finder/desktop/find_leads_analytics.h"
#include "app/lead_finder/desktop/find_leads_desktop_controllers.h"
#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/mobile/add_schedule_screen.h"
#include "app/lead_finder/mobile/find_leads_screen.h"
#include "app/lead_finder/mobile/history_tab.h"
#include "app/lead_finder/mobile/run_leads_screen.h"
#include "app/lead_finder/run_leads_controller.h"

#include "platform/locator/locator.h"

#include <QJsonObject>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// The editor opens empty for a new schedule, or with the schedule record
// (read from the list's answer, with its stored record) under "schedule".
// A bare JSON object is no stored schedule and opens nothing to edit.
std::unique_ptr<AddScheduleController> leadFinderScheduleEditor(const QVariantMap &args)
{
    const QVariant given = args.value(u"schedule"_s);
    std::optional<FindLeadsScheduleModel> schedule;
    // A missing argument gives an invalid QVariant, which converts to nothing, so the optional
    // stays empty.
    if (given.canConvert<FindLeadsScheduleModel>())
        schedule = given.value<FindLeadsScheduleModel>();
    return std::make_unique<AddScheduleController>(std::move(schedule));
}

} // namespace

void registerLeadFinderFeature()
{
    DependencyCatalog::provide<FindLeadsController>();
    DependencyCatalog::provide<HistoryTabController>();
    DependencyCatalog::provide<FindLeadsHistoryDesktopController>();
    DependencyCatalog::provide<FindLeadsLeadsDesktopController>();
    DependencyCatalog::provide<FindLeadsAddLeadsController>();
    DependencyCatalog::provide<FindLeadsScheduleDesktopController>();
    DependencyCatalog::provide<FindLeadsAnalyticsDesktopController>();
    AppPages::registerPage(u"/find-leads"_s, [](const QVariantMap &) { return new FindLeadsScreen; });
    // The run comes as the record itself or as its JSON object under "run".
    AppPages::registerPage(u"/find-leads/run"_s, [](const QVariantMap &args) {
        const QVariant given = args.value(u"run"_s);
        FindLeadsRunModel run;
        if (given.canConvert<FindLeadsRunModel>()) {
            run = given.value<FindLeadsRunModel>();
        } else {
            try {
                // The assignment happens only once fromJson has returned. If it throws, the run
                // stays default-constructed and gets just its id from "id", which is 0 when that
                // argument is missing or not a number.
                run = FindLeadsRunModel::fromJson(given.toJsonObject());
            } catch (const std::exception &) {
                run.id = args.value(u"id"_s).toLongLong();
            }
        }
        // The screen keeps a reference, so the controller has to outlive it. The factory captures
        // the run by value and doesn't depend on this function's locals.
        RunLeadsController &controller = platform::Locator::instance().findOrPut<RunLeadsController>(
            [run] { return std::make_unique<RunLeadsController>(run); });
        return new RunLeadsScreen(controller);
    });
    DependencyCatalog::provide<AddScheduleController>(&leadFinderScheduleEditor);
    AppPages::registerPage(u"/find-leads/schedule"_s, [](const QVariantMap &args) {
        // The arguments are captured by copy and are read only if the factory runs.
        AddScheduleController &controller = platform::Locator::instance().findOrPut<AddScheduleController>(
            [args] { return leadFinderScheduleEditor(args); });
        return new AddScheduleScreen(controller);
    });
}
