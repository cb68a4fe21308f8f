/*
 * Drives Router over a QStackedWidget with a table of small test routes. Opening a route runs its
 * binding, which registers a controller in the Locator, and then its page builder; removing the
 * route closes the controller and deletes the page. Bindings, page builders and closing
 * controllers write to one shared event log, so the tests can compare the exact order of these
 * steps. The Locator, the logs and the Qt message handler are process-wide, so the fixture resets
 * the first two around each test, and tests that capture warnings put the old handler back
 * themselves.
 */
#include "platform/router/router.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using platform::Controller;
using platform::Lifetime;
using platform::Locator;
using platform::OverlayHost;
using platform::RouteDefinition;
using platform::Router;

namespace {

// One log for the route lambdas and the controllers, which have no access to the fixture. Entries
// look like "binding:/a", "page:/a" and "close:a".
QStringList &routerEvents()
{
    static QStringList log;
    return log;
}

// One controller type per route tag; records when it closes.
template <char Tag>
class RouteController : public Controller
{
public:
    // Each tag is a class of its own with its own counter, so serials are comparable only within
    // one tag. The counter is not reset between tests, which is why tests compare serials relative
    // to each other.
    int serial = ++created;
    static inline int created = 0;

protected:
    // Logs the tag and not the route name, since two routes can share one controller type.
    void onClose() override { routerEvents() << QStringLiteral("close:%1").arg(QLatin1Char(Tag)); }
};
using AController = RouteController<'a'>;
using BController = RouteController<'b'>;
using CController = RouteController<'c'>;
using SharedController = RouteController<'s'>;
using PermanentController = RouteController<'p'>;

// Builds a route whose binding registers the controller for Tag and whose page is a label showing
// the "text" argument.
template <char Tag>
RouteDefinition route(const QString &name)
{
    return {name,
        [name](const QVariantMap &) {
            routerEvents() << QStringLiteral("binding:") + name;
            Locator::instance().put(std::make_unique<RouteController<Tag>>());
        },
        [name](const QVariantMap &args) -> QWidget * {
            // The page finds what its binding registered.
            const bool found = Locator::instance().isRegistered<RouteController<Tag>>();
            // The suffix appears only when the controller is absent, so a plain "page:/a" in an
            // expected log also proves that the binding ran first.
            routerEvents() << QStringLiteral("page:%1%2")
                            .arg(name, found ? QString() : QStringLiteral(" (no controller)"));
            auto *page = new QLabel(args.value(QStringLiteral("text")).toString());
            // The object name lets a test tell which definition built the page.
            page->setObjectName(name);
            return page;
        }};
}

// /s1 and /s2 share a controller type on purpose, to test replacing one by the other.
QList<RouteDefinition> routeTable()
{
    QList<RouteDefinition> routes{route<'a'>(QStringLiteral("/a")), route<'b'>(QStringLiteral("/b")),
        route<'c'>(QStringLiteral("/c")), route<'s'>(QStringLiteral("/s1")),
        route<'s'>(QStringLiteral("/s2"))};
    // Registered as permanent, so this controller must outlive the removal of its route.
    routes.append({QStringLiteral("/home"),
        [](const QVariantMap &) {
            Locator::instance().put(std::make_unique<PermanentController>(), Lifetime::Permanent);
        },
        [](const QVariantMap &) -> QWidget * { return new QLabel; }});
    // Registers a controller before it throws, so a failed opening has something to undo. It is
    // the same type /b uses, which shows whether the clean-up touches a registration made by
    // another route.
    routes.append({QStringLiteral("/broken"),
        [](const QVariantMap &) {
            Locator::instance().put(std::make_unique<BController>());
            throw std::runtime_error("binding failed");
        },
        [](const QVariantMap &) -> QWidget * { return new QLabel; }});
    // A route may have no binding at all.
    routes.append(
        {QStringLiteral("/web-view"), nullptr, [](const QVariantMap &) -> QWidget * { return new QLabel; }});
    return routes;
}

QStringList &warnings()
{
    static QStringList log;
    return log;
}

// qInstallMessageHandler takes a plain function pointer, so the messages go to a static list
// instead of a capture. Other message types are dropped while this handler is installed.
void captureWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings() << message;
}

// An engaged optional means the route has finished, even when the QVariant in it is invalid. `out`
// must outlive the coroutine.
QCoro::Task<> capture(QCoro::Task<QVariant> task, std::optional<QVariant> *out)
{
    *out = co_await std::move(task);
}

// deleteLater waits for the event loop; this delivers the pending deletions at once.
void routerProcessDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives each test a fresh router with transitions switched off, so a page change is complete when
// the call returns.
class RouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Controllers left by another test would still count as registered and would be found in
        // place of new ones.
        Locator::instance().reset();
        routerEvents().clear();
        warnings().clear();
        router.setTransitionDuration(0);
    }
    void TearDown() override
    {
        // Controllers are dropped first, then pages waiting for deletion, both while `router` and
        // `host` still exist.
        Locator::instance().reset();
        routerProcessDeferredDeletes();
    }

    // Declared before `router`, which takes its address: it is built first and destroyed last.
    QStackedWidget host;
    Router router{routeTable(), &host};
};

} // namespace

TEST_F(RouterTest, BindingRunsBeforeThePageAndTheRouteOpensWithItsArguments)
{
    QSignalSpy changes(&router, &Router::routeChanged);
    ASSERT_TRUE(router.toNamed(QStringLiteral("/a"), {{QStringLiteral("text"), QStringLiteral("hello")}}));
    EXPECT_EQ(routerEvents(), QStringList({"binding:/a", "page:/a"}));
    EXPECT_EQ(router.currentRoute(), QStringLiteral("/a"));
    EXPECT_EQ(router.arguments().value(QStringLiteral("text")).toString(), QStringLiteral("hello"));
    ASSERT_NE(router.currentPage(), nullptr);
    EXPECT_EQ(host.currentWidget(), router.currentPage());
    EXPECT_EQ(qobject_cast<QLabel *>(router.currentPage())->text(), QStringLiteral("hello"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("/a"));
}

TEST_F(RouterTest, OpeningTheRouteOnTopDoesNothingUnlessAllowed)
{
    router.toNamed(QStringLiteral("/a"));
    EXPECT_FALSE(router.toNamed(QStringLiteral("/a")));
    EXPECT_EQ(router.stackNames(), QStringList({"/a"}));
    EXPECT_TRUE(router.toNamed(QStringLiteral("/a"), {}, Router::Duplicate::Allow));
    EXPECT_EQ(router.stackNames(), QStringList({"/a", "/a"}));
    // Both openings ran the binding and so created a controller each, say serials 4 and 5. The
    // Locator still returns 4, so registering a type that is already present does not replace it.
    EXPECT_EQ(Locator::instance().find<AController>().serial, AController::created - 1)
        << "the second opening keeps the first controller";
}

TEST_F(RouterTest, ReplaceResetAndPopAndOpenDisposeWhatTheyRemove)
{
    router.toNamed(QStringLiteral("/home"));
    router.toNamed(QStringLiteral("/a"));
    router.toNamed(QStringLiteral("/b"));
    // A QPointer turns null when the page is destroyed, so the deletion can be seen without
    // touching a dead widget.
    QPointer<QWidget> pageB = router.currentPage();
    // Drops the entries from the set-up, so the log holds only the replacement.
    routerEvents().clear();

    ASSERT_TRUE(router.offNamed(QStringLiteral("/c")));
    EXPECT_EQ(router.stackNames(), QStringList({"/home", "/a", "/c"}));
    EXPECT_EQ(routerEvents(), QStringList({"close:b", "binding:/c", "page:/c"})) << "the old route goes first";
    EXPECT_FALSE(Locator::instance().isRegistered<BController>());
    routerProcessDeferredDeletes();
    EXPECT_TRUE(pageB.isNull()) << "a removed route's page is deleted";

    routerEvents().clear();
    ASSERT_TRUE(router.offAndToNamed(QStringLiteral("/b")));
    EXPECT_EQ(router.stackNames(), QStringList({"/home", "/a", "/b"}));
    EXPECT_EQ(routerEvents(), QStringList({"close:c", "binding:/b", "page:/b"}));

    routerEvents().clear();
    ASSERT_TRUE(router.offAllNamed(QStringLiteral("/c")));
    EXPECT_EQ(router.stackNames(), QStringList({"/c"}));
    // A reset takes the stack down from the top, b before a, and opens the new route only then.
    // /home adds no close entry because its controller is permanent.
    EXPECT_EQ(routerEvents(), QStringList({"close:b", "close:a", "binding:/c", "page:/c"}));
    EXPECT_TRUE(Locator::instance().isRegistered<PermanentController>()) << "permanent survives a reset";
    // The removed pages have left the stacked widget already, with no pending deletions delivered
    // in between.
    EXPECT_EQ(host.count(), 1);
}

TEST_F(RouterTest, ReplacingARouteWithOneThatRegistersTheSameTypeGivesTheNewPageALiveController)
{
    router.toNamed(QStringLiteral("/s1"));
    const int firstSerial = Locator::instance().find<SharedController>().serial;
    routerEvents().clear();
    // The order matters here. The Locator keeps an existing registration, so if /s2 were bound
    // before /s1 was closed, the new page would find the old controller, which would then be
    // closed under it.
    router.offNamed(QStringLiteral("/s2"));
    EXPECT_EQ(routerEvents(), QStringList({"close:s", "binding:/s2", "page:/s2"}));
    ASSERT_TRUE(Locator::instance().isRegistered<SharedController>());
    EXPECT_NE(Locator::instance().find<SharedController>().serial, firstSerial);
}

TEST_F(RouterTest, BackPopsWithResultAndDoesNothingAtTheRoot)
{
    router.toNamed(QStringLiteral("/a"));
    std::optional<QVariant> result;
    auto waiter = capture(router.toNamedForResult(QStringLiteral("/b")), &result);
    EXPECT_EQ(router.currentRoute(), QStringLiteral("/b"));
    // Created after /b was opened, so it counts only the signal from going back.
    QSignalSpy changes(&router, &Router::routeChanged);

    router.back(42);
    EXPECT_EQ(router.stackNames(), QStringList({"/a"}));
    EXPECT_FALSE(Locator::instance().isRegistered<BController>());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("/a"));
    EXPECT_EQ(host.currentWidget(), router.currentPage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_EQ(result->toInt(), 42);

    // /a is the last page, so the stack and its controller stay as they are.
    router.back();
    EXPECT_EQ(router.stackNames(), QStringList({"/a"}));
    EXPECT_TRUE(Locator::instance().isRegistered<AController>());
}

TEST_F(RouterTest, ResultOfARouteRemovedOtherwiseIsInvalidOrTheGivenValue)
{
    router.toNamed(QStringLiteral("/a"));
    std::optional<QVariant> replaced;
    auto w1 = capture(router.toNamedForResult(QStringLiteral("/b")), &replaced);
    // Replacing /b gives no value for it, so its waiter ends with an invalid QVariant.
    router.offNamed(QStringLiteral("/c"));

    std::optional<QVariant> poppedAndOpened;
    auto w2 = capture(router.toNamedForResult(QStringLiteral("/b")), &poppedAndOpened);
    // The third argument is the result for the route being removed, here /b, not for the one being
    // opened.
    router.offAndToNamed(QStringLiteral("/a"), {}, QStringLiteral("done"));

    std::optional<QVariant> unknown;
    // A route that cannot be opened must still complete its result, or the caller would wait for
    // ever.
    auto w3 = capture(router.toNamedForResult(QStringLiteral("/nowhere")), &unknown);

    ASSERT_TRUE(QTest::qWaitFor([&] { return replaced && poppedAndOpened && unknown; }));
    EXPECT_FALSE(replaced->isValid());
    EXPECT_EQ(poppedAndOpened->toString(), QStringLiteral("done"));
    EXPECT_FALSE(unknown->isValid());
}

TEST_F(RouterTest, UnknownOrFailingRoutesLeaveTheScreenAsItWas)
{
    const auto previous = qInstallMessageHandler(captureWarnings);
    router.toNamed(QStringLiteral("/a"));
    router.toNamed(QStringLiteral("/b"));
    QWidget *page = router.currentPage();

    EXPECT_FALSE(router.toNamed(QStringLiteral("/missing")));
    // The calls that replace routes look the name up before removing anything, so an unknown name
    // costs no open page.
    EXPECT_FALSE(router.offNamed(QStringLiteral("/missing")));
    EXPECT_FALSE(router.offAllNamed(QStringLiteral("/missing")));
    EXPECT_FALSE(router.offAndToNamed(QStringLiteral("/missing")));
    // Its binding meets the BController that /b registered. Undoing the failed opening must leave
    // that one in place.
    EXPECT_FALSE(router.toNamed(QStringLiteral("/broken")));
    qInstallMessageHandler(previous);

    EXPECT_EQ(router.stackNames(), QStringList({"/a", "/b"}));
    EXPECT_EQ(router.currentPage(), page);
    EXPECT_EQ(host.currentWidget(), page);
    EXPECT_TRUE(Locator::instance().isRegistered<BController>())
        << "the failed opening disposed only its own";
    // Four unknown names and one failed binding, in call order, so the last entry belongs to
    // /broken.
    ASSERT_EQ(warnings().size(), 5);
    EXPECT_EQ(warnings().at(0), QStringLiteral("ROUTER => route not found: /missing"));
    EXPECT_TRUE(warnings().at(4).startsWith(QStringLiteral("ROUTER => could not open /broken")))
        << warnings().at(4).toStdString();

    // A replacement that fails after the old route went shows what is left.
    QSignalSpy changes(&router, &Router::routeChanged);
    qInstallMessageHandler(captureWarnings);
    // Unlike /missing, /broken is in the table, so /b is removed before the binding throws. The
    // stack is left at /a, and a single routeChanged reports it.
    EXPECT_FALSE(router.offNamed(QStringLiteral("/broken")));
    qInstallMessageHandler(previous);
    EXPECT_EQ(router.stackNames(), QStringList({"/a"}));
    EXPECT_EQ(host.currentWidget(), router.currentPage());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("/a"));
}

TEST_F(RouterTest, ARouteTheTableLacksIsAskedForOnceAndOpensWhenTheHandlerAddsIt)
{
    QStringList asked;
    // The handler's return value tells the router whether the name is worth looking up again.
    // Returning false leaves it as not found.
    router.setMissingRouteHandler([&](const QString &name) {
        asked << name;
        if (name != QStringLiteral("/late"))
            return false;
        // Besides /late this offers a second definition of /a, which the table already has.
        router.addRoutes({{QStringLiteral("/late"), {}, [](const QVariantMap &) { return new QWidget; }},
                          {QStringLiteral("/a"), {}, [](const QVariantMap &) { return new QLabel(QStringLiteral("second")); }}});
        return true;
    });
    const auto previous = qInstallMessageHandler(captureWarnings);
    EXPECT_TRUE(router.toNamed(QStringLiteral("/late?x=1")));
    EXPECT_FALSE(router.toNamed(QStringLiteral("/still-missing")));
    qInstallMessageHandler(previous);

    // The handler gets the bare name, without "?x=1", and is asked once for each failed lookup.
    EXPECT_EQ(asked, QStringList({"/late", "/still-missing"}));
    EXPECT_EQ(router.stackNames(), QStringList({"/late"}));
    EXPECT_TRUE(router.toNamed(QStringLiteral("/late"), {}, Router::Duplicate::Allow));
    EXPECT_EQ(asked.size(), 2) << "a known route asks no more";
    // A name the table had keeps its first definition.
    EXPECT_TRUE(router.toNamed(QStringLiteral("/a")));
    // The first definition sets the object name; the label added by the handler has none.
    EXPECT_EQ(router.currentPage()->objectName(), QStringLiteral("/a"));
    EXPECT_TRUE(warnings().contains(QStringLiteral("ROUTER => route not found: /still-missing")));
}

TEST_F(RouterTest, QueryPartIsNotPartOfTheNameAndBecomesParameters)
{
    // Values are decoded after the query is split: the encoded "?" and "=" inside url stay part of
    // its value instead of starting a new parameter.
    ASSERT_TRUE(router.toNamed(
        QStringLiteral("/web-view?title=Terms%20of%20use&url=https%3A%2F%2Fx.test%2Fa%3Fb%3D1")));
    EXPECT_EQ(router.currentRoute(), QStringLiteral("/web-view"));
    EXPECT_EQ(router.parameters().value(QStringLiteral("title")), QStringLiteral("Terms of use"));
    EXPECT_EQ(router.parameters().value(QStringLiteral("url")), QStringLiteral("https://x.test/a?b=1"));
    // The duplicate check compares the query as well, so the same name with another title opens a
    // second page.
    EXPECT_TRUE(router.toNamed(QStringLiteral("/web-view?title=Other")))
        << "another location is not a duplicate";
}

TEST_F(RouterTest, NewPageFadesInAndDropsTheEffectAfterwards)
{
    // Overrides the zero set in SetUp. This test runs on real time, so it checks only a loose
    // bound at the start and then waits.
    router.setTransitionDuration(300);
    router.toNamed(QStringLiteral("/a"));
    QWidget *page = router.currentPage();
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(page->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_LT(effect->opacity(), 0.5) << "starts transparent";
    // The effect is there only for the fade and must be gone from the page once that ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->graphicsEffect() == nullptr; }));
}

TEST_F(RouterTest, BackClosesTheTopOverlayLayerBeforePoppingAPage)
{
    // The fixture's host has no overlay, so this test builds its own window with the page stack
    // inside it. The window is declared before the router and so outlives it.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QStackedWidget *pages = new QStackedWidget;
    layout->addWidget(pages);
    Router windowRouter(routeTable(), pages);
    windowRouter.setTransitionDuration(0);
    OverlayHost *overlay = OverlayHost::install(&window);
    window.resize(800, 600);

    windowRouter.toNamed(QStringLiteral("/a"));
    windowRouter.toNamed(QStringLiteral("/b"));
    const auto drawer = overlay->showDrawer(new QLabel(QStringLiteral("form")), {.durationMs = 0});
    std::optional<QVariant> result;
    auto waiter = capture(drawer.result(), &result);

    // The overlay layer takes both the step back and the value, so the drawer finishes with
    // "saved" and the page stack is untouched.
    windowRouter.back(QStringLiteral("saved"));
    EXPECT_EQ(windowRouter.stackNames(), QStringList({"/a", "/b"}));
    EXPECT_EQ(overlay->layerCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_EQ(result->toString(), QStringLiteral("saved"));

    // With no layer left, the same call pops /b.
    windowRouter.back();
    EXPECT_EQ(windowRouter.stackNames(), QStringList({"/a"}));

    // A reset also clears the overlay layers.
    overlay->showDialog(new QLabel(QStringLiteral("confirm")), {.durationMs = 0});
    windowRouter.offAllNamed(QStringLiteral("/c"));
    EXPECT_EQ(overlay->layerCount(), 0);
}
