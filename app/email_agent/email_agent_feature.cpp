/*
 * Registers the email agent's controllers and its five pages with the application. The two main
 * pages carry a binding that sets up both controllers, and the three settings pages rely on that
 * having happened, so one of the main pages has to be opened before them.
 */
#include "app/email_agent/email_agent_feature.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/email_agent/email_main_controller.h"
#include "app/email_agent/outreach_settings_controller.h"
#include "app/email_agent/mobile/email_main_screen.h"
#include "app/email_agent/mobile/outreach_settings_screens.h"

using namespace Qt::StringLiterals;

void EmailMainBinding::dependencies()
{
    // Built on the first call and reused. Both main pages run this binding, so a step must leave a
    // controller that is already registered alone, keeping its state.
    static const QList<BindingStep> steps{eagerUnlessRegistered(u"EmailMainController"_s),
                                          eagerUnlessRegistered(u"OutreachSettingsController"_s)};
    runBindingSteps(steps, {}, u"EmailMainBinding"_s);
}

void registerEmailAgentFeature()
{
    DependencyCatalog::provide<EmailMainController>();
    DependencyCatalog::provide<OutreachSettingsController>();
    // Route arguments are ignored: the same controllers serve whichever page was opened.
    const auto binding = [](const QVariantMap &) { EmailMainBinding::dependencies(); };
    AppPages::registerPage(u"/email-stat"_s, [](const QVariantMap &) { return new EmailMainScreen; }, binding);
    AppPages::registerPage(u"/email-settings"_s, [](const QVariantMap &) { return new EmailSettingsScreen; }, binding);
    // The three settings pages work on the controllers the binding above
    // registered; they have no binding of their own.
    AppPages::registerPage(u"/email-outreach-schedule"_s, [](const QVariantMap &) { return new OutreachScheduleScreen; });
    AppPages::registerPage(u"/email-discovery-frequency"_s,
                           [](const QVariantMap &) { return new DiscoveryFrequencyScreen; });
    AppPages::registerPage(u"/email-search-filters"_s, [](const QVariantMap &) { return new SearchFiltersScreen; });
}
