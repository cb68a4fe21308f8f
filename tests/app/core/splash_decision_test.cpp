// The splash decision against the loopback backend: the stores, the real
// AuthController and ApiService, a router with the splash's exits.
#include "tests/app/core/data_layer_fixture.h"

#include "app/core/api_service.h"
#include "app/core/rivevad_splash_screen.h"
#include "app/core/splash_screen.h"
#include "platform/plugins/package_info_plugin.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The version 2.0.1 given here is what ValidTokenPrewarmsLoadsTheSessionAndGoesHome expects from
// the splash, as version() and, with the prefix "V ", as the footer text.
class FakePackageInfo final : public platform::PackageInfoPlugin
{
public:
    platform::PackageInfo packageInfo() const override
    {
        return {u"Rivevad"_s, u"Rivevad"_s, u"2.0.1"_s, u"7"_s};
    }
};

// A signed token whose payload carries `exp` (the signature is not checked).
QString tokenExpiringAt(const QDateTime &when)
{
    // One token segment: compact JSON in the URL-safe base64 alphabet without trailing "=", the
    // form JWT segments take.
    const auto part = [](const QJsonObject &object) {
        return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64(
            QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    // Expiry is written in whole seconds, so the milliseconds of `when` are dropped. The tests
    // stay 60 seconds or more away from now, where that cannot change the outcome.
    return QString::fromLatin1(part({{u"alg"_s, u"HS256"_s}}) + '.' + part({{u"exp"_s, when.toSecsSinceEpoch()}})
                               + ".c2lnbmF0dXJl");
}

// Builds a complete start-up around the splash for each test: SetUp points process-wide state
// (locator, plugin registry, router, stores, settings) at the fixture's members, and start() runs
// one splash from opening to exit. Those members die with the fixture, so TearDown must detach
// what points at them.
class SplashDecisionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Locator::instance().reset();
        registry.registerPlugin<platform::SecureStoragePlugin>(secureStorage);
        registry.registerPlugin<platform::FirebaseAuthPlugin>(firebase);
        registry.registerPlugin<platform::PackageInfoPlugin>(std::make_shared<FakePackageInfo>());
        platform::PluginRegistry::setInstance(&registry);
        // The secret store gets a raw pointer, so the shared pointer held by the fixture is what
        // keeps the storage alive.
        SharedPref::install(preferences, std::make_shared<platform::SecretStore>(secureStorage.get()));
        BoxStore::install(box);
        EnvSettings::setBaseUrl(backend.baseUrl().toString());

        // Static, so it outlasts the test; TearDown puts 3000 ms back.
        SplashScreen::setWaitDuration(20ms);
        SplashScreen::clearPrewarmHooks();
        // Set out of order on purpose: they run in the splash's fixed order.
        for (const QString &name :
             {u"WhatsAppTemplateController"_s, u"AccessController"_s, u"DashboardController"_s})
            SplashScreen::setPrewarmHook(name, [this, name] { prewarmed.append(name); });

        const auto label = [](const QString &text) {
            // The text is captured by value because the returned builder runs later, when the
            // route opens and the argument is gone.
            return [text](const QVariantMap &) { return new QLabel(text); };
        };
        router = std::make_unique<platform::Router>(
            QList<platform::RouteDefinition>{
                {u"/splash"_s, {}, [this](const QVariantMap &) {
                     // Every opening of the route builds a new splash. The QPointer follows the
                     // latest one and turns null once that widget is deleted.
                     splash = new SplashScreen;
                     return splash.data();
                 }},
                {u"/onboarding"_s, {}, label(u"onboarding"_s)},
                {u"/login"_s, {}, label(u"login"_s)},
                {u"/home"_s, {}, label(u"home"_s)}},
            &pages);
        router->setTransitionDuration(0);
        platform::Router::setInstance(router.get());
        QObject::connect(router.get(), &platform::Router::routeChanged,
                         [this](const QString &name) { opened.append(name); });

        auto &locator = platform::Locator::instance();
        locator.put(std::make_unique<ApiService>(), platform::Lifetime::Permanent);
        locator.put(std::make_unique<AuthController>(), platform::Lifetime::Permanent);
    }

    void TearDown() override
    {
        // The global pointer is dropped before the router is destroyed, so nothing can reach a
        // dead router through it.
        platform::Router::setInstance(nullptr);
        router.reset();
        platform::Locator::instance().reset();
        platform::PluginRegistry::setInstance(nullptr);
        SplashScreen::clearPrewarmHooks();
        SplashScreen::setWaitDuration(3000ms);
        EnvSettings::clear();
        // Session values are static and would otherwise carry a name or business into the next
        // test.
        for (QString *value : {&SessionCache::userName, &SessionCache::userEmail, &SessionCache::firstName,
                               &SessionCache::lastName, &SessionCache::contactNumber, &SessionCache::formId,
                               &SessionCache::businessName, &SessionCache::businessId})
            value->clear();
        // Widgets released with deleteLater would wait for an event loop; this deletes them now,
        // while the fixture's members still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One start: the splash shows, decides and goes; gives where it went.
    QString start()
    {
        // Cleared before navigating, so the record begins with "/splash" itself and covers this
        // start only.
        opened.clear();
        prewarmed.clear();
        router->offAllNamed(u"/splash"_s);
        EXPECT_TRUE(waitUntil([this] { return router->currentRoute() != u"/splash"_s; }))
            << "the splash never left";
        // Well past the wait: a decision still under way would have navigated.
        QTest::qWait(100);
        // Read after the extra wait, so a late second navigation shows in the result. If the
        // splash never leaves, the failure is recorded and "/splash" is returned.
        return router->currentRoute();
    }

    // Called without an argument, saveBool stores false; with the key absent readBool gives true,
    // which means a first launch.
    void notFirstLaunch() { SharedPref::saveBool(); }

    // The default refresh token is the value ExpiredTokensAreRefreshedOrSignedOut looks for in the
    // body of the refresh request.
    void storeTokens(const QString &access, const QString &refresh = u"refresh-1"_s)
    {
        SharedPref::saveString(PrefKeys::userAccessTokenKey, access);
        SharedPref::saveString(PrefKeys::refreshTokenKey, refresh);
    }

    // Counts since the last clearRequests, not since the last start().
    qsizetype refreshPosts() const { return backend.countOf("POST", u"/token/refresh/"_s); }

    TestBackend backend;
    platform::PluginRegistry registry;
    std::shared_ptr<FakeSecureStorage> secureStorage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeFirebaseAuth> firebase = std::make_shared<FakeFirebaseAuth>();
    std::shared_ptr<platform::MemoryKeyValueStore> preferences = std::make_shared<platform::MemoryKeyValueStore>();
    std::shared_ptr<platform::MemoryKeyValueStore> box = std::make_shared<platform::MemoryKeyValueStore>();
    QStackedWidget pages;
    std::unique_ptr<platform::Router> router;
    QPointer<SplashScreen> splash;
    QStringList opened;
    QStringList prewarmed;
    RecordingUserMessages messages;
};

// Differs from the order in which SetUp registers the hooks, so an equal list proves the sorting,
// and also that each hook ran exactly once.
const QStringList kPrewarmOrder = {u"AccessController"_s, u"DashboardController"_s, u"WhatsAppTemplateController"_s};

} // namespace

// Two starts share the same stores: the first finds no flag and leaves false behind, which sends
// the second to the login.
TEST_F(SplashDecisionTest, FirstStartShowsOnboardingThenLogin)
{
    EXPECT_EQ(start(), u"/onboarding"_s);
    EXPECT_FALSE(SharedPref::readBool());
    EXPECT_TRUE(prewarmed.isEmpty());
    EXPECT_EQ(start(), u"/login"_s);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(SplashDecisionTest, FirstLaunchBeatsAValidToken)
{
    storeTokens(tokenExpiringAt(QDateTime::currentDateTimeUtc().addSecs(3600)));
    EXPECT_EQ(start(), u"/onboarding"_s);
    EXPECT_EQ(prewarmed, kPrewarmOrder); // the token handling still ran
}

TEST_F(SplashDecisionTest, ValidTokenPrewarmsLoadsTheSessionAndGoesHome)
{
    notFirstLaunch();
    storeTokens(tokenExpiringAt(QDateTime::currentDateTimeUtc().addSecs(3600)));
    SharedPref::saveString(PrefKeys::userNameKey, u"Sam Sample"_s);
    SharedPref::saveString(PrefKeys::businessNameKey, u"Sample Business"_s);

    // start() is not used because it returns only after the splash has gone, while the checks
    // below need it still open.
    opened.clear();
    router->offAllNamed(u"/splash"_s);
    // Before the wait ends: the version is read and the home data prewarmed.
    EXPECT_EQ(splash->version(), u"2.0.1"_s);
    EXPECT_EQ(splash->animation()->footerText(), u"V 2.0.1"_s);
    EXPECT_EQ(prewarmed, kPrewarmOrder);
    EXPECT_EQ(SessionCache::userName, u"Sam Sample"_s);
    EXPECT_EQ(SessionCache::businessName, u"Sample Business"_s);
    ASSERT_TRUE(waitUntil([this] { return router->currentRoute() == u"/home"_s; }));
    EXPECT_EQ(refreshPosts(), 0);
}

// Both failures end at the login but differ in what stays stored: a 401 leaves the access token
// empty, a 500 keeps the expired one.
TEST_F(SplashDecisionTest, ExpiredTokensAreRefreshedOrSignedOut)
{
    struct Case {
        const char *name;
        QString access;
        loopback::Answer refreshAnswer;
        QString route;
        bool prewarm;
        QString storedAccess;
    };
    const QString expired = tokenExpiringAt(QDateTime::currentDateTimeUtc().addSecs(-60));
    const QList<Case> cases = {
        {"refreshed", expired, loopback::Answer::json(QJsonObject{{u"access"_s, u"fresh-access"_s}}), u"/home"_s,
         true, u"fresh-access"_s},
        {"undecodable counts as expired", u"not-a-token"_s,
         loopback::Answer::json(QJsonObject{{u"access"_s, u"fresh-access"_s}}), u"/home"_s, true, u"fresh-access"_s},
        {"refresh rejected", expired, loopback::Answer::detail(401, u"Token is invalid or expired"_s), u"/login"_s,
         false, u""_s},
        {"refresh fails on the server", expired, loopback::Answer::detail(500, u"boom"_s), u"/login"_s, false,
         expired},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing also removes the first-launch flag, so notFirstLaunch must follow or the case
        // would end at onboarding. Tokens live in the secret store, untouched by this; storeTokens
        // overwrites what the previous case left.
        preferences->clear();
        notFirstLaunch();
        storeTokens(c.access);
        // Without this the count of one refresh below would include the earlier cases.
        backend.clearRequests();
        backend.answer("POST", u"/token/refresh/"_s, c.refreshAnswer);
        messages.clear();

        EXPECT_EQ(start(), c.route);
        EXPECT_EQ(refreshPosts(), 1);
        // Reading the last request also shows that nothing was sent after the refresh.
        EXPECT_EQ(backend.lastRequest().jsonObject().value(u"refresh"_s).toString(), u"refresh-1"_s);
        EXPECT_EQ(!prewarmed.isEmpty(), c.prewarm);
        EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), c.storedAccess);
        // The login opens once, even when the sign-out opened it first.
        EXPECT_LE(opened.count(u"/login"_s), 1);
    }
}

TEST_F(SplashDecisionTest, RejectedRefreshShowsTheDetailAndSignsOutOnce)
{
    notFirstLaunch();
    storeTokens(tokenExpiringAt(QDateTime::currentDateTimeUtc().addSecs(-60)));
    SharedPref::saveString(PrefKeys::userNameKey, u"Sam Sample"_s);
    backend.answer("POST", u"/token/refresh/"_s, loopback::Answer::detail(401, u"Token is invalid or expired"_s));

    EXPECT_EQ(start(), u"/login"_s);
    // The exact list matters: a second opening of the login, by the sign-out and then by the
    // splash, would add an entry.
    EXPECT_EQ(opened, (QStringList{u"/splash"_s, u"/login"_s}));
    EXPECT_TRUE(messages.texts().contains(u"Token is invalid or expired"_s));
    EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), u""_s);
    EXPECT_EQ(SessionCache::userName, u""_s);
    // Sign-out must leave the flag stored as false, since an absent flag reads as true and would
    // bring onboarding back.
    EXPECT_FALSE(SharedPref::readBool()); // the next start goes to the login too
}

TEST_F(SplashDecisionTest, NoTokenGoesToLoginWithoutARequest)
{
    notFirstLaunch();
    EXPECT_EQ(start(), u"/login"_s);
    // With no token stored there is nothing to refresh, so the decision is made without the
    // backend.
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(prewarmed.isEmpty());
}
