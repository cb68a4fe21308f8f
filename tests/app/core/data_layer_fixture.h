#pragma once

// Shared pieces of the data-layer tests: fakes of the plug-ins the core
// reaches (credential store, Firebase Authentication, URL launching), a
// capture of the log with debug lines on, and a fixture that puts the stores,
// the plug-ins, a router with "/login" and "/home", and AuthController in
// place, pointed at the loopback backend.

#include "app/core/auth_controller.h"
#include "app/core/box_store.h"
#include "app/core/env_settings.h"
#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/core/user_messages.h"
#include "platform/locator/locator.h"
#include "platform/plugins/firebase_auth_plugin.h"
#include "platform/plugins/plugin_error.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/secure_storage_plugin.h"
#include "platform/plugins/url_launching_plugin.h"
#include "platform/router/router.h"
#include "platform/stores/memory_key_value_store.h"
#include "platform/stores/secret_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_backend.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

// Counts a call of a fake plug-in while it runs: the fixture lets every call
// end before the fakes go, so none resumes in the next test on a freed fake.
class RunningCall
{
public:
    explicit RunningCall(int &count) : m_count(count) { ++m_count; }
    ~RunningCall() { --m_count; }
    RunningCall(const RunningCall &) = delete;
    RunningCall &operator=(const RunningCall &) = delete;

private:
    int &m_count;
};

// A credential store that answers on a later turn of the event loop.
class FakeSecureStorage final : public platform::SecureStoragePlugin
{
public:
    QMap<QString, QString> values;
    int running = 0;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        const RunningCall call(running);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (!values.contains(key))
            co_return std::nullopt;
        co_return values.value(key);
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        const RunningCall call(running);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        values.insert(key, value);
    }
    QCoro::Task<void> remove(QString key) override
    {
        const RunningCall call(running);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        values.remove(key);
    }
    QCoro::Task<QMap<QString, QString>> readAll() override { co_return values; }
    QCoro::Task<void> removeAll() override
    {
        values.clear();
        co_return;
    }
};

class FakeFirebaseAuth final : public platform::FirebaseAuthPlugin
{
public:
    int signOutCalls = 0;
    bool failing = false;
    bool immediate = false; // completes without giving the event loop a turn
    int running = 0;

    std::optional<platform::FirebaseUser> currentUser() const override { return std::nullopt; }
    ListenerId addAuthStateListener(UserListener) override { return 1; }
    ListenerId addIdTokenListener(UserListener) override { return 1; }
    void removeListener(ListenerId) override {}
    QCoro::Task<void> signOut() override
    {
        const RunningCall call(running);
        ++signOutCalls;
        if (!immediate)
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (failing)
            throw platform::PluginError("Firebase is not reachable");
    }
};

// Records every address it is asked to open; `accept` decides the answer.
class FakeUrlLauncher final : public platform::UrlLaunchingPlugin
{
public:
    struct Attempt
    {
        QString url; // fully encoded
        platform::LaunchMode mode;
    };
    QList<Attempt> attempts;
    std::function<bool(const QString &url, platform::LaunchMode mode)> accept = [](const QString &, platform::LaunchMode) {
        return false;
    };
    std::chrono::milliseconds delay{0};
    int running = 0;

    QCoro::Task<bool> canLaunch(QUrl) override { co_return true; }
    QCoro::Task<bool> launch(QUrl url, platform::LaunchMode mode) override
    {
        const RunningCall call(running);
        const QString text = QString::fromUtf8(url.toEncoded());
        attempts.append({text, mode});
        if (delay.count() > 0)
            co_await QCoro::sleepFor(delay);
        co_return accept(text, mode);
    }

    QStringList urls() const
    {
        QStringList out;
        for (const Attempt &attempt : attempts)
            out.append(attempt.url);
        return out;
    }
};

class DataLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Locator::instance().reset();
        registry.registerPlugin<platform::SecureStoragePlugin>(secureStorage);
        registry.registerPlugin<platform::FirebaseAuthPlugin>(firebase);
        registry.registerPlugin<platform::UrlLaunchingPlugin>(launcher);
        platform::PluginRegistry::setInstance(&registry);

        secrets = std::make_shared<platform::SecretStore>(secureStorage.get());
        SharedPref::install(preferences, secrets);
        BoxStore::install(box);
        blankSession();
        EnvSettings::setBaseUrl(backend.baseUrl().toString());

        const auto page = [](const QString &name) {
            return [name](const QVariantMap &) { return new QLabel(name); };
        };
        router = std::make_unique<platform::Router>(
            QList<platform::RouteDefinition>{{QStringLiteral("/login"), {}, page(QStringLiteral("login"))},
                                             {QStringLiteral("/home"), {}, page(QStringLiteral("home"))}},
            &pages);
        router->setTransitionDuration(0);
        platform::Router::setInstance(router.get());
        QObject::connect(router.get(), &platform::Router::routeChanged,
                         [this](const QString &name) { routeChanges.append(name); });
        router->offAllNamed(QStringLiteral("/home"));
        routeChanges.clear();

        platform::Locator::instance().put(std::make_unique<AuthController>(), platform::Lifetime::Permanent);
    }

    void TearDown() override
    {
        // A call of a fake still running (a sign-out waiting on them) ends in
        // this test, on this test's stores and router: the fakes go with the
        // fixture, and the next test starts from its own state.
        EXPECT_TRUE(waitUntil([this] {
            return secureStorage->running == 0 && firebase->running == 0 && launcher->running == 0;
        })) << "a plug-in call outlived its test";
        // The credential store goes with the fixture: let its writes end first,
        // and leave no store behind that points at it.
        runTask(SharedPref::secrets().waitForWrites());
        runTask(secrets->waitForWrites());
        SharedPref::install(nullptr, nullptr);
        platform::Locator::instance().reset();
        platform::Router::setInstance(nullptr);
        router.reset();
        platform::PluginRegistry::setInstance(nullptr);
        EnvSettings::clear();
        blankSession();
    }

    static void blankSession()
    {
        SessionCache::userName.clear();
        SessionCache::userEmail.clear();
        SessionCache::firstName.clear();
        SessionCache::lastName.clear();
        SessionCache::contactNumber.clear();
        SessionCache::formId.clear();
        SessionCache::businessName.clear();
        SessionCache::businessId.clear();
        SessionCache::userId = 0;
        SessionCache::partnerId = 0;
        SessionCache::loginChannel.clear();
    }

    void signIn(const QString &access = QStringLiteral("access-1"), const QString &refresh = QStringLiteral("refresh-1"))
    {
        SharedPref::saveString(PrefKeys::userAccessTokenKey, access);
        SharedPref::saveString(PrefKeys::refreshTokenKey, refresh);
    }

    AuthController &auth() { return platform::Locator::instance().find<AuthController>(); }

    TestBackend backend;
    platform::PluginRegistry registry;
    std::shared_ptr<FakeSecureStorage> secureStorage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeFirebaseAuth> firebase = std::make_shared<FakeFirebaseAuth>();
    std::shared_ptr<FakeUrlLauncher> launcher = std::make_shared<FakeUrlLauncher>();
    std::shared_ptr<platform::MemoryKeyValueStore> preferences = std::make_shared<platform::MemoryKeyValueStore>();
    std::shared_ptr<platform::MemoryKeyValueStore> box = std::make_shared<platform::MemoryKeyValueStore>();
    std::shared_ptr<platform::SecretStore> secrets;
    QStackedWidget pages;
    std::unique_ptr<platform::Router> router;
    QStringList routeChanges;
    RecordingUserMessages messages;
};

// A DataLayerTest signed in from the start. Before the data layer goes it
// drops the registered controllers and lets what they queued end.
class SignedInTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
    }

    void TearDown() override
    {
        platform::Locator::instance().reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }
};
