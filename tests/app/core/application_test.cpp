// The start-up sequence with the host's plug-ins faked, and the background
// task handler.
#include "tests/app/core/data_layer_fixture.h"

#include "app/core/api_service.h"
#include "app/core/app_pages.h"
#include "app/core/application.h"
#include "app/core/feature_library.h"
#include "app/core/first_frame_gate.h"
#include "app/core/shared_pref.h"
#include "app/core/my_app.h"
#include "app/core/route_bindings.h"
#include "app/core/splash_screen.h"
#include "platform/overlay/overlay_host.h"
#include "platform/plugins/firebase_core_plugin.h"
#include "platform/plugins/preferences_storage_plugin.h"
#include "platform/plugins/push_messaging_plugin.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Hands out in-memory stores by name and keeps them in a public map, so a test can see which names
// were opened.
class FakePreferencesStorage final : public platform::PreferencesStoragePlugin
{
public:
    std::shared_ptr<platform::KeyValueStore> open(const QString &name) override
    {
        // operator[] inserts a null pointer for an unknown name, and the reference lets that slot
        // be filled in place. A second open of the same name returns the same store, so values
        // written through one handle are seen through the next.
        auto &store = stores[name];
        if (!store)
            store = std::make_shared<platform::MemoryKeyValueStore>();
        return store;
    }
    QMap<QString, std::shared_ptr<platform::KeyValueStore>> stores;
};

class FakeFirebaseCore final : public platform::FirebaseCorePlugin
{
public:
    bool failing = false;
    int initialised = 0;

    QCoro::Task<platform::FirebaseApp> initializeApp(platform::FirebaseOptions options, QString name) override
    {
        // Counted before the throw, so a failed attempt is counted as well.
        ++initialised;
        // The throw happens inside a coroutine, so the error is kept in the task and reaches
        // whoever awaits it, not the plain call.
        if (failing)
            throw platform::FirebaseError(u"duplicate-app"_s, u"A Firebase App named \"[DEFAULT]\" already exists"_s);
        co_return platform::FirebaseApp{name, options};
    }
    std::optional<platform::FirebaseApp> app(const QString &) const override { return std::nullopt; }
};

// A platform that has push messaging (the desktop has none).
class FakePushMessaging final : public platform::PushMessagingPlugin
{
public:
    QCoro::Task<platform::PushAuthorizationStatus> requestPermission() override
    {
        co_return platform::PushAuthorizationStatus::Authorized;
    }
    // A value distinctive enough to search the log for.
    QCoro::Task<std::optional<QString>> token() override { co_return u"push-token-secret"_s; }
    // Both setters drop the handler and raise the same counter, so a count of 2 stands for two
    // registrations without telling which setter made them.
    void setForegroundMessageHandler(ForegroundHandler) override { ++handlers; }
    void setBackgroundMessageHandler(BackgroundHandler) override { ++handlers; }
    int handlers = 0;
};

// Start-up writes to process-wide state: the locator, page table, environment settings, router and
// plug-in registry. SetUp and TearDown both clear it, so neither an earlier test nor this one
// leaks into the next.
class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Locator::instance().reset();
        AppPages::clearPages();
        DependencyCatalog::clear();
        EnvSettings::clear();
        Application::setNotificationStartup(NotificationStartup::pluginDefaults());
        SplashScreen::setWaitDuration(10s); // the splash stays while we look
        // No push messaging is registered here. A test that wants it must add its own fake to the
        // registry before calling start().
        registry.registerPlugin<platform::PreferencesStoragePlugin>(preferences);
        registry.registerPlugin<platform::SecureStoragePlugin>(secureStorage);
        registry.registerPlugin<platform::FirebaseCorePlugin>(firebase);
        window.resize(1280, 720);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // usable directory.
        ASSERT_TRUE(dataDir.isValid());
        // QFile creates a missing file but not its directory, so the folder has to exist before
        // writeEnv() opens the asset.
        QDir(dataDir.path()).mkpath(u"assets"_s);
    }

    void TearDown() override
    {
        // takeCentralWidget() passes ownership to the caller. The root view is deleted first,
        // while the locator and registry it was started with still exist; after a failed start the
        // pointer is null and the delete does nothing.
        delete window.takeCentralWidget();
        platform::Router::setInstance(nullptr);
        platform::Locator::instance().reset();
        // The registry is a member of the fixture, so the global pointer to it must not outlive
        // the test.
        platform::PluginRegistry::setInstance(nullptr);
        AppPages::clearPages();
        EnvSettings::clear();
        SplashScreen::setWaitDuration(3000ms);
        // The seam's callbacks may capture a test's locals by reference, so they are dropped here.
        Application::setHomeControllerSeam({});
        FeatureLibrary::reset();
        FirstFrameGate::reset();
        // No event loop is sure to run after the test, so objects waiting on deleteLater() are
        // destroyed now by delivering just that kind of event.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A features library whose loading registers the home page and the
    // initial binding's DealService.
    void setFeaturesLoader(bool failing = false)
    {
        // The loader runs long after this function has returned, so it takes a copy of failing. It
        // reports failure by returning false and putting the reason in the out parameter.
        FeatureLibrary::setLoader([this, failing](QString *failure) {
            // Counted before the outcome is decided, so failed loads show up in featureLoads too.
            ++featureLoads;
            if (failing) {
                *failure = u"The library features.so cannot be loaded: missing"_s;
                return false;
            }
            AppPages::registerPage(u"/home"_s, [](const QVariantMap &) { return new QWidget; });
            DependencyCatalog::provideAs<LateDealService>(u"DealService"_s, [] { return std::make_unique<LateDealService>(); });
            return true;
        });
    }

    // Empty because the tests only ask whether the locator has it registered.
    struct LateDealService {};
    int featureLoads = 0;

    // Opening with WriteOnly truncates, so a later call replaces the earlier content. ASSERT_TRUE
    // returns from this helper only; the calling test carries on after a failed open.
    void writeEnv(const QByteArray &content)
    {
        QFile file(Application::envAssetPath(dataDir.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Runs the whole start-up to its end and returns its exit code, where 0 means success. The
    // registry travels in the launch struct, which is why tests that skip start() have to set the
    // global registry themselves.
    int start()
    {
        platform::AppLaunch launch;
        launch.window = &window;
        launch.plugins = &registry;
        launch.dataDir = dataDir.path();
        return runTask(Application::startAsync(launch));
    }

    // Null when there is no central widget, as after a failed start, or when it is not a MyApp.
    MyApp *rootView() const { return qobject_cast<MyApp *>(window.centralWidget()); }

    // Members are destroyed in reverse order, so the window goes before the plug-in fakes and the
    // registry.
    platform::PluginRegistry registry;
    std::shared_ptr<FakePreferencesStorage> preferences = std::make_shared<FakePreferencesStorage>();
    std::shared_ptr<FakeSecureStorage> secureStorage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeFirebaseCore> firebase = std::make_shared<FakeFirebaseCore>();
    QMainWindow window;
    QTemporaryDir dataDir;
};

} // namespace

TEST_F(ApplicationTest, WithoutAppcastUrlAndPushMessagingItStillReachesTheSplash)
{
    writeEnv("BASE_URL=http://127.0.0.1:9\nAI_BASE_URL=http://127.0.0.1:10\n");
    LogCapture log;
    ASSERT_EQ(start(), 0);

    EXPECT_EQ(EnvSettings::baseUrl(), u"http://127.0.0.1:9"_s);
    EXPECT_EQ(EnvSettings::aiBaseUrl(), u"http://127.0.0.1:10"_s);
    EXPECT_FALSE(EnvSettings::appcastUrl());
    EXPECT_EQ(firebase->initialised, 1);
    // The fake adds an entry the moment a name is opened, so these two checks show that start-up
    // opened both stores.
    EXPECT_TRUE(preferences->stores.contains(u"box"_s));
    EXPECT_TRUE(preferences->stores.contains(u"preferences"_s));

    ASSERT_NE(rootView(), nullptr);
    ASSERT_NE(platform::Router::instance(), nullptr);
    EXPECT_EQ(platform::Router::instance(), rootView()->router());
    EXPECT_EQ(rootView()->router()->stackNames(), QStringList{u"/splash"_s});
    EXPECT_NE(platform::OverlayHost::of(rootView()), nullptr);
    // The initial binding ran before the first route.
    EXPECT_TRUE(platform::Locator::instance().isRegistered<ApiService>());
    EXPECT_TRUE(platform::Locator::instance().isRegistered<AuthController>());
    EXPECT_EQ(QLocale().name(), u"en_US"_s);

    EXPECT_FALSE(log.contains(u"FCM Token obtained"_s));
    // With no push plug-in the token step logs an error, yet start() has already returned 0: the
    // failure does not stop start-up.
    EXPECT_TRUE(log.contains(u"Error getting FCM token: "_s));
}

TEST_F(ApplicationTest, TheFeaturesLibraryLoadsAfterTheFirstFrameOrFirstForASignedInStart)
{
    writeEnv("BASE_URL=http://127.0.0.1:9\n");
    setFeaturesLoader();
    // The gate must be held before start(), so that the library load waits for the window to
    // appear.
    FirstFrameGate::holdUntilShown(&window);
    ASSERT_EQ(start(), 0);
    ASSERT_NE(rootView(), nullptr);
    platform::Router *router = rootView()->router();
    EXPECT_EQ(featureLoads, 0);
    EXPECT_FALSE(router->hasRoute(u"/home"_s));
    EXPECT_FALSE(platform::Locator::instance().isRegistered<LateDealService>());

    window.show();
    // Waiting spins the event loop, which lets the window show and the held load run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return featureLoads == 1; }));
    EXPECT_TRUE(router->hasRoute(u"/home"_s)) << "its pages joined the table";
    EXPECT_TRUE(platform::Locator::instance().isRegistered<LateDealService>())
        << "the initial binding's skipped step ran";
    // Asking again reports success without running the loader, so the count stays at 1.
    EXPECT_TRUE(FeatureLibrary::ensureLoaded());
    EXPECT_EQ(featureLoads, 1);
    window.hide();

    // Signed in: the home page is there before the first page is built.
    delete window.takeCentralWidget();
    // Both starts share one test body, so the state TearDown would clear is cleared by hand, and
    // the loader is installed again after the reset.
    platform::Locator::instance().reset();
    AppPages::clearPages();
    DependencyCatalog::clear();
    FeatureLibrary::reset();
    FirstFrameGate::reset();
    featureLoads = 0;
    secureStorage->values.insert(PrefKeys::userAccessTokenKey, u"stored-token"_s);
    setFeaturesLoader();
    FirstFrameGate::holdUntilShown(&window);
    ASSERT_EQ(start(), 0);
    // The window is still hidden and the gate held, so this load happened inside start() itself
    // because of the stored token.
    EXPECT_EQ(featureLoads, 1);
    EXPECT_TRUE(rootView()->router()->hasRoute(u"/home"_s));
    EXPECT_TRUE(platform::Locator::instance().isRegistered<LateDealService>());
}

TEST_F(ApplicationTest, ARouteOfTheFeaturesLibraryAskedForEarlyLoadsItOnceOrFailsWithTheReason)
{
    writeEnv("BASE_URL=http://127.0.0.1:9\n");
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the library cannot be loaded" : "the library loads");
        delete window.takeCentralWidget();
        platform::Locator::instance().reset();
        AppPages::clearPages();
        FeatureLibrary::reset();
        FirstFrameGate::reset();
        featureLoads = 0;
        setFeaturesLoader(failing);
        FirstFrameGate::holdUntilShown(&window);
        ASSERT_EQ(start(), 0);
        // Captured only after start-up, so the reason found below was logged by the route
        // requests.
        LogCapture log;
        platform::Router *router = rootView()->router();
        EXPECT_EQ(router->toNamed(u"/home"_s), !failing);
        // After a successful first call "/home" is already on top. Allowing duplicates makes this
        // result depend on the library alone.
        EXPECT_EQ(router->toNamed(u"/home"_s, {}, platform::Router::Duplicate::Allow), !failing);
        // In the failing pass both requests return false but the loader ran once, so a failed load
        // is remembered and not tried again.
        EXPECT_EQ(featureLoads, 1) << "asked once, whatever the outcome";
        EXPECT_EQ(log.contains(u"features.so cannot be loaded"_s), failing);
    }
}

TEST_F(ApplicationTest, APushTokenIsAnnouncedButNeverLogged)
{
    auto push = std::make_shared<FakePushMessaging>();
    // Has to be registered before start(), which looks for the plug-in while it runs.
    registry.registerPlugin<platform::PushMessagingPlugin>(push);
    writeEnv("BASE_URL=http://127.0.0.1:9\n");
    LogCapture log;
    ASSERT_EQ(start(), 0);
    EXPECT_TRUE(log.contains(u"FCM Token obtained"_s));
    EXPECT_FALSE(log.contains(u"push-token-secret"_s));
    EXPECT_EQ(push->handlers, 2);
}

TEST_F(ApplicationTest, StartUpFailuresShowNothing)
{
    struct Case {
        const char *name;
        std::optional<QByteArray> env; // nothing: no asset at all
        bool firebaseFails;
    };
    const QList<Case> cases = {
        {"no .env", std::nullopt, false},
        {"empty .env", QByteArray(""), false},
        {".env of comments only", QByteArray("# nothing set\n\n"), false},
        {"Firebase fails", QByteArray("BASE_URL=http://127.0.0.1:9\n"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's file, so that a case without content really has no asset.
        QFile::remove(Application::envAssetPath(dataDir.path()));
        // Tests whether the optional is set, not whether the bytes are empty, so the "empty .env"
        // case still writes a file of zero length.
        if (c.env)
            writeEnv(*c.env);
        firebase->failing = c.firebaseFails;
        EXPECT_NE(start(), 0);
        EXPECT_EQ(window.centralWidget(), nullptr);
        // Each of these failures comes before the initial binding registers its controllers.
        EXPECT_FALSE(platform::Locator::instance().isRegistered<AuthController>());
    }
}

TEST_F(ApplicationTest, ContactSyncTaskCountsItsRuns)
{
    // There is no start() in this test, so the registry and the preferences are put in place by
    // hand.
    platform::PluginRegistry::setInstance(&registry);
    SharedPref::open(registry);
    int created = 0;
    int fetched = 0;
    Application::setHomeControllerSeam({[&] { ++created; },
                                        [&]() -> QCoro::Task<void> {
                                            ++fetched;
                                            co_return;
                                        }});

    // An unknown task name returns false before the run count or the home controller is touched.
    EXPECT_FALSE(runTask(Application::backgroundTask(u"otherTask"_s, {})));
    EXPECT_EQ(SharedPref::readInt(PrefKeys::countTask), 0);
    EXPECT_EQ(created, 0);

    LogCapture log;
    EXPECT_TRUE(runTask(Application::backgroundTask(u"contactSyncTask"_s, {})));
    EXPECT_TRUE(runTask(Application::backgroundTask(u"contactSyncTask"_s, {})));
    // Two runs take the stored count from 0 to 1 to 2, and each run creates a controller and
    // fetches once.
    EXPECT_EQ(SharedPref::readInt(PrefKeys::countTask), 2);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(fetched, 2);
    EXPECT_TRUE(log.contains(u"Background task run count: 2"_s));

    // A sync that fails ends the task with false.
    Application::setHomeControllerSeam({[] {}, []() -> QCoro::Task<void> {
                                            throw std::runtime_error("no contacts permission");
                                            // Never reached, but the keyword makes the lambda a
                                            // coroutine, so the exception travels in the task
                                            // instead of leaving the call directly.
                                            co_return;
                                        }});
    EXPECT_FALSE(runTask(Application::backgroundTask(u"contactSyncTask"_s, {})));
    // Without a home shell in the build the task cannot run.
    Application::setHomeControllerSeam({});
    EXPECT_FALSE(runTask(Application::backgroundTask(u"contactSyncTask"_s, {})));
}

TEST_F(ApplicationTest, TheRootViewWaitsForASizedWindowAndScalesFirst)
{
    platform::PluginRegistry::setInstance(&registry);
    SharedPref::open(registry);
    QList<QSize> heard;
    QList<bool> pageShownWhenHeard;
    // The listener holds references to this test's locals and the list of listeners is static, so
    // it has to be cleared before the test returns.
    MyApp::addWindowSizeListener([&](const QSize &size) {
        heard.append(size);
        pageShownWhenHeard.append(platform::Router::instance()->currentPage() != nullptr);
    });
    QWidget unsized;
    // A new top-level widget has a default size that is not empty, so the zero size must be set
    // explicitly.
    unsized.resize(0, 0);
    auto *root = new MyApp(&unsized);
    EXPECT_FALSE(root->isStarted());
    EXPECT_TRUE(root->router()->stackNames().isEmpty());

    // A hidden window hears its size when it is shown.
    unsized.resize(900, 600);
    unsized.show();
    EXPECT_TRUE(root->isStarted());
    EXPECT_EQ(root->router()->stackNames(), QStringList{u"/splash"_s});
    unsized.resize(1000, 700);
    // Showing delivers 900x600 while no page exists yet; the later resize delivers 1000x700 with
    // the splash already built. That gives false, then true in the list below.
    EXPECT_EQ(heard, (QList<QSize>{QSize(900, 600), QSize(1000, 700)}));
    // The scaling is known before the first page is built.
    EXPECT_EQ(pageShownWhenHeard, (QList<bool>{false, true}));
    MyApp::clearWindowSizeListeners();
}

// A main window that shrinks to a phone's width: the new scale is known
// before the window's layout gives its pages the new size, so a small-screen
// form built for that width is not laid out with the desktop's scale.
TEST_F(ApplicationTest, ANewWindowSizeIsHeardBeforeThePagesAreLaidOut)
{
    platform::PluginRegistry::setInstance(&registry);
    SharedPref::open(registry);
    QMainWindow main;
    main.resize(1280, 720);
    main.show();
    auto *root = new MyApp(&main);
    ASSERT_TRUE(root->isStarted());
    // Lets the layout settle, so the root really is 1280 wide before the resize under test.
    QCoreApplication::processEvents();
    ASSERT_EQ(root->width(), 1280);
    QList<int> rootWidthWhenHeard;
    // Added after the root has started, so only the coming resize is recorded.
    MyApp::addWindowSizeListener([&](const QSize &) { rootWidthWhenHeard.append(root->width()); });
    main.resize(400, 760);
    // The listener runs while the root still has its old width of 1280; by the time resize()
    // returns, the layout has brought it to 400.
    EXPECT_EQ(rootWidthWhenHeard, QList<int>{1280});
    EXPECT_EQ(root->width(), 400);
    MyApp::clearWindowSizeListeners();
}
