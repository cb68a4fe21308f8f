/*
 * Runs the route table, its bindings, the dependency catalog and the locator together, with probe
 * controllers and plain labels in place of the features' own. A navigation test provides probes
 * under the class names the bindings ask for, registers pages, makes the router and then
 * navigates; other tests run a binding directly. Results are read from the start log, the
 * arguments each page was built with, and what the locator holds. Catalog, page registry, locator
 * and log outlive a single test, so the fixture empties them before each one.
 */
#include "app/core/api_service.h"
#include "app/core/app_pages.h"
#include "app/core/auth_controller.h"
#include "app/core/bindings_controller.h"
#include "app/core/route_bindings.h"

#include "platform/locator/controller.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSet>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One log for all probes, in the order they start. A controller that is registered but not built
// leaves no entry, which is how the tests tell lazy from eager registrations.
QStringList &startLog()
{
    static QStringList log;
    return log;
}

// A controller standing in for a feature's, under the feature's class name.
// Each N is a type of its own, as the locator keys by type.
class ProbeBase : public platform::Controller
{
public:
    explicit ProbeBase(QString name, QVariantMap args = {})
        : name(std::move(name))
        , args(std::move(args))
    {
    }
    QString name;
    QVariantMap args;
    // Runs inside onInit, after the name is logged, so it sees the locator as it stands at the
    // moment this controller starts.
    std::function<void()> onStart;

protected:
    void onInit() override
    {
        startLog().append(name);
        if (onStart)
            onStart();
    }
};

template <int N>
class Probe : public ProbeBase
{
public:
    using ProbeBase::ProbeBase;
};

// The factory stays in the catalog after this call returns, so it holds its own copy of the name.
// Use each N for one class name per test, or two controllers would share one locator key.
template <int N>
void provideProbe(const QString &name)
{
    DependencyCatalog::provideAs<Probe<N>>(name, [name](const QVariantMap &args) {
        return std::make_unique<Probe<N>>(name, args);
    });
}

// This is a real lookup: it builds and starts a lazy registration that has not been used yet. Use
// isRegistered to ask about a controller without starting it.
template <int N>
Probe<N> *probe()
{
    return platform::Locator::instance().tryFind<Probe<N>>();
}

class RouteTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Locator::instance().reset();
        DependencyCatalog::clear();
        AppPages::clearPages();
        startLog().clear();
    }
    void TearDown() override
    {
        // The router goes first, while the controllers and pages its routes use are still
        // registered. The flush at the end matters because no event loop runs here: objects
        // waiting on deleteLater would otherwise live on into the next test.
        router.reset();
        platform::Locator::instance().reset();
        DependencyCatalog::clear();
        AppPages::clearPages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A page that remembers the arguments it was built with.
    void page(const QString &name, AppPages::BindingFunction binding = {})
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on without the page.
        ASSERT_TRUE(AppPages::registerPage(
            name,
            [this, name](const QVariantMap &args) {
                // Keeps the latest visit only: opening the same route again replaces the arguments
                // stored before.
                builtWith[name] = args;
                return new QLabel(name);
            },
            std::move(binding)));
    }

    void makeRouter()
    {
        // The callback reads the router member when it is called, not now: the member is still
        // empty while the definitions are being made, so it must not be called before the
        // assignment is done.
        router = std::make_unique<platform::Router>(
            AppPages::routeDefinitions([this] { return router->parameters(); }), &host);
        // Without a transition, the tests can check the outcome right after each navigation call.
        router->setTransitionDuration(0);
    }

    // Declared before the router, which keeps a pointer to it, so that members destroyed in
    // reverse order leave the host alive longer than the router.
    QStackedWidget host;
    std::unique_ptr<platform::Router> router;
    QMap<QString, QVariantMap> builtWith;
};

} // namespace

TEST_F(RouteTableTest, HoldsEveryRouteOnceWithItsBinding)
{
    // Each route falls into one of three groups, so the counts below must add up: 45 naming a
    // class, 39 inline and 16 unbound make 100. Adding a route changes the total and one group.
    const QList<AppRoute> &routes = AppPages::routes();
    ASSERT_EQ(routes.size(), 100);
    QSet<QString> names;
    QSet<QString> bindingClasses;
    int namingAClass = 0, inlineRoutes = 0, unbound = 0;
    for (const AppRoute &route : routes) {
        EXPECT_TRUE(route.name.startsWith(u'/')) << route.name.toStdString();
        EXPECT_FALSE(route.page.isEmpty()) << route.name.toStdString();
        names.insert(route.name);
        switch (route.binding.kind) {
        case RouteBindingRef::Kind::Core:
            // A core route must name a class that RouteBindings knows. It then falls through to be
            // counted with the feature routes, whose classes are not looked up because the feature
            // supplies them.
            EXPECT_NE(RouteBindings::find(route.binding.className), nullptr) << route.name.toStdString();
            [[fallthrough]];
        case RouteBindingRef::Kind::Feature:
            ++namingAClass;
            bindingClasses.insert(route.binding.className);
            break;
        case RouteBindingRef::Kind::Inline:
            ++inlineRoutes;
            EXPECT_FALSE(route.binding.steps.isEmpty()) << route.name.toStdString();
            break;
        case RouteBindingRef::Kind::None:
            ++unbound;
            break;
        }
    }
    EXPECT_EQ(names.size(), 100);
    EXPECT_EQ(namingAClass, 45);
    // Fewer than the 45 routes above, since some routes share a binding class.
    EXPECT_EQ(bindingClasses.size(), 38);
    EXPECT_EQ(inlineRoutes, 39);
    EXPECT_EQ(unbound, 16);
    EXPECT_EQ(std::count_if(bindingClasses.cbegin(), bindingClasses.cend(),
                            [](const QString &name) { return name.endsWith(u"Bindings"_s); }),
              3);
    // Every binding class of the core serves at least one route.
    for (const RouteBinding &binding : RouteBindings::all())
        EXPECT_TRUE(bindingClasses.contains(binding.name())) << binding.name().toStdString();
    EXPECT_EQ(RouteBindings::all().size(), 16);
    for (const QString &name : {u"/find-leads/run"_s, u"/find-leads/schedule"_s, u"/web-view"_s, u"/splash"_s})
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
}

TEST_F(RouteTableTest, ArgumentDefaultsReachThePage)
{
    page(u"/success"_s);
    page(u"/web-view"_s);
    makeRouter();

    ASSERT_TRUE(router->toNamed(u"/success"_s));
    // Compares the whole map, so a missing default fails the test and so does an extra key.
    EXPECT_EQ(builtWith[u"/success"_s], (QVariantMap{{u"title"_s, u"Success"_s},
                                                     {u"message"_s, u"Operation completed successfully"_s},
                                                     {u"buttonText"_s, u"Continue"_s},
                                                     {u"nextRoute"_s, u"/login"_s}}));
    // Arguments that are passed win over the defaults, and the ones left out are still filled in:
    // buttonText stays "Continue" although only title and nextRoute are given.
    ASSERT_TRUE(router->offNamed(u"/success"_s, {{u"title"_s, u"Account created"_s}, {u"nextRoute"_s, u"/home"_s}}));
    EXPECT_EQ(builtWith[u"/success"_s].value(u"title"_s), u"Account created"_s);
    EXPECT_EQ(builtWith[u"/success"_s].value(u"nextRoute"_s), u"/home"_s);
    EXPECT_EQ(builtWith[u"/success"_s].value(u"buttonText"_s), u"Continue"_s);

    ASSERT_TRUE(router->toNamed(u"/web-view"_s));
    EXPECT_EQ(builtWith[u"/web-view"_s], (QVariantMap{{u"title"_s, u""_s}, {u"url"_s, u""_s}}));
    // The query is split before its values are decoded: %26 becomes an ampersand within the title
    // instead of starting a new parameter, and %3F and %3D stay part of the url.
    ASSERT_TRUE(router->toNamed(u"/web-view?title=Terms%20%26%20Use&url=https%3A%2F%2Fx.test%2Fp%3Fq%3D1"_s));
    EXPECT_EQ(builtWith[u"/web-view"_s].value(u"title"_s), u"Terms & Use"_s);
    EXPECT_EQ(builtWith[u"/web-view"_s].value(u"url"_s), u"https://x.test/p?q=1"_s);
}

TEST_F(RouteTableTest, BindingFactoriesGetTheCompletedArguments)
{
    provideProbe<0>(u"OtpVerificationController"_s);
    page(u"/otp-forgot-password"_s);
    makeRouter();
    ASSERT_TRUE(router->toNamed(u"/otp-forgot-password"_s));
    ASSERT_NE(probe<0>(), nullptr);
    // The call passes no arguments, so the email seen here is the route's default. The defaults
    // are therefore filled in before the binding runs, not just before the page is built.
    EXPECT_EQ(probe<0>()->args.value(u"email"_s), u""_s);
    EXPECT_EQ(startLog(), QStringList{u"OtpVerificationController"_s});
}

TEST_F(RouteTableTest, AKnownRouteWithoutAPageLeavesTheScreenAsItIs)
{
    page(u"/login"_s);
    makeRouter();
    ASSERT_TRUE(router->toNamed(u"/login"_s));
    QWidget *shown = router->currentPage();

    // The table holds "/teams", but no page is registered for it. The two replacing calls must
    // find this out before they remove anything, or "/login" would be lost with nothing to take
    // its place.
    EXPECT_FALSE(router->toNamed(u"/teams"_s));
    EXPECT_FALSE(router->offNamed(u"/teams"_s));
    EXPECT_FALSE(router->offAllNamed(u"/teams"_s));
    EXPECT_EQ(router->stackNames(), QStringList{u"/login"_s});
    EXPECT_EQ(router->currentPage(), shown);
}

TEST_F(RouteTableTest, RegisteringPages)
{
    const auto builder = [](const QVariantMap &) { return new QWidget; };
    EXPECT_FALSE(AppPages::registerPage(u"/no-such-route"_s, builder));
    // A null builder is refused and does not occupy the route, so the next call can still register
    // it.
    EXPECT_FALSE(AppPages::registerPage(u"/teams"_s, nullptr));
    EXPECT_TRUE(AppPages::registerPage(u"/teams"_s, builder));
    EXPECT_FALSE(AppPages::registerPage(u"/teams"_s, builder)); // the first stays
    EXPECT_TRUE(AppPages::hasPage(u"/teams"_s));

    // A feature-owned binding class runs with its route.
    int featureRuns = 0;
    page(u"/linkedin-stat"_s, [&](const QVariantMap &) { ++featureRuns; });
    // The table binds "/tasks" itself: a binding given with the page is ignored.
    int ignoredRuns = 0;
    provideProbe<0>(u"TaskController"_s);
    page(u"/tasks"_s, [&](const QVariantMap &) { ++ignoredRuns; });
    makeRouter();
    ASSERT_TRUE(router->toNamed(u"/linkedin-stat"_s));
    ASSERT_TRUE(router->toNamed(u"/tasks"_s));
    EXPECT_EQ(featureRuns, 1);
    EXPECT_EQ(ignoredRuns, 0);
    // Shows that the table's own binding ran for "/tasks", and not merely that the page's one was
    // skipped.
    EXPECT_TRUE(platform::Locator::instance().isRegistered<Probe<0>>());
}

TEST_F(RouteTableTest, HomeBindingRegistersInOrderAndStartsTheEagerOnes)
{
    // The order of the binding's steps. The index of a name is also the N of its probe, so row[6]
    // is Probe<6>.
    const QStringList row = {u"CompaniesController"_s, u"MyContactsController"_s, u"ContactListController"_s,
                             u"BottomNavController"_s, u"HomeController"_s, u"DealsController"_s,
                             u"TeamsController"_s, u"PartnersController"_s, u"BusinessController"_s,
                             u"CountryController"_s, u"LeadsController"_s, u"MyLeadsController"_s,
                             u"LeadListController"_s, u"MyDealsController"_s, u"DealListController"_s};
    provideProbe<0>(row[0]);
    provideProbe<1>(row[1]);
    provideProbe<2>(row[2]);
    provideProbe<3>(row[3]);
    // HomeController looks up what must precede it as it starts.
    QStringList seenAtHomeStart;
    // Written out instead of using provideProbe because this probe needs an onStart. It may
    // capture locals by reference, since the binding runs and starts it within this test.
    DependencyCatalog::provideAs<Probe<4>>(row[4], [&] {
        auto home = std::make_unique<Probe<4>>(u"HomeController"_s);
        home->onStart = [&] {
            auto &locator = platform::Locator::instance();
            if (locator.isRegistered<Probe<0>>())
                seenAtHomeStart << u"CompaniesController"_s;
            if (locator.isRegistered<Probe<3>>())
                seenAtHomeStart << u"BottomNavController"_s;
            // DealsController comes after HomeController in the row, so it must not be found yet.
            // The check uses isRegistered because a lookup would start the lazy controllers and
            // spoil the log.
            if (locator.isRegistered<Probe<5>>())
                seenAtHomeStart << u"DealsController"_s;
        };
        return home;
    });
    provideProbe<5>(row[5]);
    provideProbe<6>(row[6]);
    provideProbe<7>(row[7]);
    provideProbe<8>(row[8]);
    provideProbe<9>(row[9]);
    provideProbe<10>(row[10]);
    provideProbe<11>(row[11]);
    provideProbe<12>(row[12]);
    // MyDealsController and DealListController belong to a feature not built:
    // those steps are skipped.

    ASSERT_TRUE(RouteBindings::run(u"HomeBinding"_s));
    // These are entries 1, 2, 4, 10, 11 and 12 of the row, in row order. Entries 0, 3 and 5 to 9
    // were provided too but have not started.
    EXPECT_EQ(startLog(), (QStringList{u"MyContactsController"_s, u"ContactListController"_s, u"HomeController"_s,
                                       u"LeadsController"_s, u"MyLeadsController"_s, u"LeadListController"_s}));
    EXPECT_EQ(seenAtHomeStart, (QStringList{u"CompaniesController"_s, u"BottomNavController"_s}));
    // The lazy ones are registered but not built.
    EXPECT_TRUE(platform::Locator::instance().isRegistered<Probe<6>>());
    // Emptied so that the next check shows only what the lookup itself starts.
    startLog().clear();
    ASSERT_NE(probe<6>(), nullptr);
    EXPECT_EQ(startLog(), QStringList{u"TeamsController"_s});
}

TEST_F(RouteTableTest, GuardedRegistrationsFindWhatIsThere)
{
    provideProbe<0>(u"FindLeadsController"_s);
    provideProbe<1>(u"RunLeadsController"_s);
    provideProbe<2>(u"AddScheduleController"_s);
    page(u"/find-leads"_s);
    page(u"/find-leads/run"_s);
    page(u"/find-leads/schedule"_s);
    makeRouter();

    // Alone, the run page registers a FindLeadsController of its own.
    ASSERT_TRUE(router->toNamed(u"/find-leads/run"_s));
    ASSERT_NE(probe<0>(), nullptr);
    router->offAllNamed(u"/find-leads"_s);
    // Lets the objects of the closed run route really go before the pointer is taken, so that the
    // pointer belongs to the find-leads page's controller.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened from the find-leads page, it finds that page's one.
    Probe<0> *fromFindLeads = probe<0>();
    ASSERT_NE(fromFindLeads, nullptr);
    ASSERT_TRUE(router->toNamed(u"/find-leads/schedule"_s));
    EXPECT_EQ(probe<0>(), fromFindLeads);
    EXPECT_NE(probe<2>(), nullptr);
    router->back();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Going back ends only what the schedule route brought in. The controller it merely found
    // belongs to the page below and must survive.
    EXPECT_EQ(probe<0>(), fromFindLeads);
    EXPECT_FALSE(platform::Locator::instance().isRegistered<Probe<2>>()); // went with its route
}

TEST_F(RouteTableTest, SharedBindingsKeepTheFirstPagesControllers)
{
    provideProbe<0>(u"BulkImportController"_s);
    provideProbe<1>(u"DealsController"_s);
    page(u"/bulk-import-contact"_s);
    page(u"/import-google-sheet"_s);
    makeRouter();
    ASSERT_TRUE(router->toNamed(u"/bulk-import-contact"_s));
    Probe<0> *first = probe<0>();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(router->toNamed(u"/import-google-sheet"_s));
    EXPECT_EQ(probe<0>(), first);
    // One entry for each controller after two navigations: the second route started nothing again.
    // DealsController comes first because the binding registers it before the import controller.
    EXPECT_EQ(startLog(), (QStringList{u"DealsController"_s, u"BulkImportController"_s}));
}

TEST_F(RouteTableTest, LazyRegistrationsWaitForTheirFirstLookup)
{
    provideProbe<0>(u"MasterContactsController"_s);
    provideProbe<1>(u"PelmoraV2Controller"_s);
    ASSERT_TRUE(RouteBindings::run(u"PelmoraV2Binding"_s));
    EXPECT_TRUE(startLog().isEmpty());
    ASSERT_NE(probe<0>(), nullptr);
    // Only the controller that was looked up has started; Probe<1> is still waiting for a lookup
    // of its own.
    EXPECT_EQ(startLog(), QStringList{u"MasterContactsController"_s});
}

TEST_F(RouteTableTest, AnExistingRegistrationStays)
{
    // "/teams" while the home shell's TeamsController is registered.
    provideProbe<0>(u"TeamsController"_s);
    // Named differently from what the catalog's factory would give, so the log tells which of the
    // two was started. The raw pointer is taken before the move empties the unique_ptr.
    auto existing = std::make_unique<Probe<0>>(u"existing"_s);
    Probe<0> *kept = existing.get();
    platform::Locator::instance().put(std::move(existing), platform::Lifetime::Permanent);

    // "/login" while the initial binding's lazy LoginController is registered:
    // the eager put is dropped, the lazy registration stays unbuilt.
    provideProbe<1>(u"LoginController"_s);
    platform::Locator::instance().lazyPut<Probe<1>>([] { return std::make_unique<Probe<1>>(u"lazy"_s); });

    page(u"/teams"_s);
    page(u"/login"_s);
    makeRouter();
    ASSERT_TRUE(router->toNamed(u"/teams"_s));
    ASSERT_TRUE(router->toNamed(u"/login"_s));
    EXPECT_EQ(probe<0>(), kept);
    EXPECT_EQ(startLog(), QStringList{u"existing"_s});
    // This first lookup builds the controller, and its name shows that the factory came from
    // lazyPut and not from the catalog.
    ASSERT_NE(probe<1>(), nullptr);
    EXPECT_EQ(probe<1>()->name, u"lazy"_s);
}

TEST_F(RouteTableTest, InitialBindingRegistersTheLongLivedOnes)
{
    provideProbe<0>(u"DealService"_s);
    provideProbe<1>(u"CountryController"_s);
    provideProbe<2>(u"AccountController"_s);
    provideProbe<3>(u"LoginController"_s);
    provideProbe<4>(u"SubCategoryController"_s);
    BindingsController::dependencies();

    auto &locator = platform::Locator::instance();
    EXPECT_TRUE(locator.isRegistered<ApiService>());
    EXPECT_TRUE(locator.isRegistered<AuthController>());
    // The country, login and sub-category probes are absent because they have not been started.
    // ApiService and AuthController are the real classes and do not write to this log.
    EXPECT_EQ(startLog(), (QStringList{u"DealService"_s, u"AccountController"_s}));

    // A route that comes and goes: the lazily built LoginController goes with
    // it and is not built again from the initial factory; the permanent ones stay.
    page(u"/onboarding"_s);
    page(u"/splash"_s);
    makeRouter();
    ASSERT_TRUE(router->toNamed(u"/onboarding"_s));
    // The lookup is made while "/onboarding" is the current route, which ties the new controller
    // to that route's lifetime. Replacing the route then removes it.
    ASSERT_NE(probe<3>(), nullptr);
    ASSERT_TRUE(router->offNamed(u"/splash"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(locator.isRegistered<Probe<3>>());
    EXPECT_TRUE(locator.isRegistered<Probe<0>>());
    EXPECT_TRUE(locator.isRegistered<Probe<2>>());
    EXPECT_TRUE(locator.isRegistered<AuthController>());
    EXPECT_TRUE(locator.isRegistered<Probe<1>>()); // never looked up: still waiting

    // Running it again changes nothing.
    startLog().clear();
    BindingsController::dependencies();
    EXPECT_TRUE(startLog().isEmpty());
}
