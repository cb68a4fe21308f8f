/*
 * Connects the small-screen LinkedIn routes to the factories that build their screens and to the
 * bindings that run before them. The one function here first provides three controllers to the
 * DependencyCatalog, then registers the routes, whose binding steps name their controllers by
 * string. The lead chat route differs: it has no binding, and its screen takes the route arguments
 * itself.
 */
#include "app/linkedin/ui/mobile/linkedin_mobile_pages.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/linkedin_leads_controller.h"
#include "app/linkedin/ui/mobile/linkedin_agent_screens.h"
#include "app/linkedin/ui/mobile/linkedin_dashboard_screen.h"
#include "app/linkedin/ui/mobile/linkedin_lead_screens.h"

using namespace Qt::StringLiterals;

namespace {

// Each route's binding: what it registers before its page is built.
std::function<void(const QVariantMap &)> mobilePagesBinding(const QString &name, QList<BindingStep> steps)
{
    // Name and steps are captured by value, because the lambda runs when a route opens, after the
    // caller's temporary list is gone.
    return [name, steps](const QVariantMap &args) { runBindingSteps(steps, args, name); };
}

} // namespace

void registerLinkedinMobilePages()
{
    DependencyCatalog::provide<AutoPostController>();
    DependencyCatalog::provide<GrowYourPageController>();
    // This controller is built from the route arguments, so it needs a factory; the two above are
    // provided without one.
    DependencyCatalog::provide<LinkedinLeadDetailsController>(
        [](const QVariantMap &args) { return std::make_unique<LinkedinLeadDetailsController>(args); });

    // Controllers are matched by these strings, so a misspelt name would still compile.
    const QString hub = u"LinkedinMainController"_s;
    AppPages::registerPage(
        u"/linkedin-stat"_s, [](const QVariantMap &) { return new LinkedinStatScreen; },
        mobilePagesBinding(u"LinkedinStatBinding"_s, {eager(hub)}));
    AppPages::registerPage(
        u"/linkedin-dashboard"_s, [](const QVariantMap &) { return new LinkedinDashboardScreen; },
        mobilePagesBinding(u"LinkedinDashboardBinding"_s,
                           {eager(u"LinkedinDashboardController"_s), lazy(u"LinkedinLeadsController"_s)}));
    AppPages::registerPage(
        u"/grow-your-page"_s, [](const QVariantMap &) { return new GrowYourPageScreen; },
        mobilePagesBinding(u"GrowYourPageBinding"_s, {eager(u"GrowYourPageController"_s)}));
    AppPages::registerPage(
        u"/auto-post"_s, [](const QVariantMap &) { return new AutoPostScreen; },
        mobilePagesBinding(u"AutoPostBinding"_s, {eager(u"AutoPostController"_s)}));
    // Works on the hub that is already registered, if there is one, unlike the stat route, which
    // names the same hub as an eager step.
    AppPages::registerPage(
        u"/manage-linkedin-accounts"_s, [](const QVariantMap &) { return new ManageLinkedinAccountsScreen; },
        mobilePagesBinding(u"ManageLinkedinAccountsBinding"_s, {lazyUnlessRegistered(hub)}));
    // The detail page works on the hub of the page that opened it, so that it
    // shows the agent tapped there; only without one does it get its own.
    AppPages::registerPage(
        u"/agent-detail"_s, [](const QVariantMap &) { return new AgentDetailScreen; },
        mobilePagesBinding(u"AgentDetailBinding"_s, {lazyUnlessRegistered(hub)}));
    AppPages::registerPage(
        u"/linkedin-leads"_s, [](const QVariantMap &) { return new LinkedinLeadsScreen; },
        mobilePagesBinding(u"LinkedinLeadsBinding"_s, {eager(u"LinkedinLeadsController"_s)}));
    // The screen gets no arguments; they go to the binding instead.
    AppPages::registerPage(
        u"/linkedin-lead-detail"_s, [](const QVariantMap &) { return new LinkedinLeadDetailsScreen; },
        mobilePagesBinding(u"LinkedinLeadDetailsBinding"_s, {lazy(u"LinkedinLeadDetailsController"_s)}));
    // The conversation's controller belongs to its page and stops with it.
    AppPages::registerPage(u"/linkedin-lead-chat"_s,
                           [](const QVariantMap &args) { return new LinkedInLeadChatScreen(args); });
}
