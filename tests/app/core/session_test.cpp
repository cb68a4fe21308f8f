// The stores, the session values, token expiry and sign-out.
#include "app/core/auth_response.h"
#include "app/core/header_data.h"
#include "app/core/token_expiry.h"
#include "platform/plugins/preferences_storage_plugin.h"
#include "platform/stores/ini_key_value_store.h"
#include "tests/app/core/data_layer_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString tokenWithPayload(const QByteArray &payload)
{
    const auto part = [](const QByteArray &bytes) {
        return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"HS256","typ":"JWT"})") + u'.' + part(payload) + QStringLiteral(".c2lnbmF0dXJl");
}

QString sessionTokenExpiringAt(qint64 exp)
{
    return tokenWithPayload(QByteArrayLiteral(R"({"token_type":"access","exp":)") + QByteArray::number(exp) + "}");
}

// A store whose writes fail, as a read-only settings file does.
class FailingStore final : public platform::TextKeyValueStore
{
public:
    bool contains(const QString &) const override { return false; }
    void remove(const QString &) override { fail(); }
    void clear() override { fail(); }
    QStringList keys() const override { return {}; }

protected:
    std::optional<QString> readText(const QString &) const override { return std::nullopt; }
    void writeText(const QString &, const QString &) override { fail(); }

private:
    [[noreturn]] static void fail() { throw platform::StoreError("Could not write the settings file"); }
};

class SessionFakePreferencesStorage final : public platform::PreferencesStoragePlugin
{
public:
    explicit SessionFakePreferencesStorage(QString folder) : m_folder(std::move(folder)) {}
    QStringList opened;

    std::shared_ptr<platform::KeyValueStore> open(const QString &name) override
    {
        opened.append(name);
        return std::make_shared<platform::IniKeyValueStore>(m_folder + u'/' + name + QStringLiteral(".ini"));
    }

private:
    QString m_folder;
};

using SessionTest = DataLayerTest;

} // namespace

TEST(TokenExpiry, AtBeforeAndAfterExp)
{
    const qint64 exp = 1'900'000'000;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(exp, Qt::UTC);
    const QString token = sessionTokenExpiringAt(exp);
    struct Case
    {
        const char *name;
        QDateTime now;
        bool expired;
    };
    const Case cases[] = {
        {"a second before", at.addSecs(-1), false},
        {"at the exact second", at, false},
        {"a millisecond after", at.addMSecs(1), true},
        {"a day after", at.addDays(1), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isTokenExpired(token, c.now), c.expired) << c.name;
    EXPECT_EQ(tokenExpiry(token), at);
}

TEST(TokenExpiry, TokensThatCannotBeDecodedCountAsExpired)
{
    const QDateTime longAgo = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const QString cases[] = {
        {},
        QStringLiteral("not-a-token"),
        QStringLiteral("two.parts"),
        QStringLiteral("a.b.c.d"),
        QStringLiteral("header.!!!.sig"),
        tokenWithPayload("not json"),
        tokenWithPayload("[1,2]"),
        tokenWithPayload(R"({"sub":"1"})"),
        tokenWithPayload(R"({"exp":"1900000000"})"),
        tokenWithPayload(R"({"exp":null})"),
        tokenWithPayload(R"({"exp":1e300})"),
    };
    for (const QString &token : cases) {
        EXPECT_FALSE(tokenExpiry(token)) << token.toStdString();
        EXPECT_TRUE(isTokenExpired(token, longAgo)) << token.toStdString();
    }
    // base64url characters ('-', '_') and missing padding still decode.
    const QString urlSafe = tokenWithPayload(R"({"n":"??>>~~","exp":1900000000})");
    ASSERT_TRUE(urlSafe.contains(u'-') || urlSafe.contains(u'_'));
    EXPECT_FALSE(isTokenExpired(urlSafe, longAgo));
}

TEST(AuthResponseTest, ReadsAlternativeKeys)
{
    struct Case
    {
        const char *json;
        AuthResponse expected;
    };
    const Case cases[] = {
        {R"({"access":"a","refresh":"r"})", {"r", "a", "", "", 0}},
        {R"({"access_token":"a1","access":"a2","refresh_token":"r1","refresh":"r2","name":"Ada","email":"ada@example.com","expires_in":3600})",
         {"r1", "a1", "Ada", "ada@example.com", 3600}},
        {R"({"access_token":null,"access":"a2","expires_in":"90"})", {"", "a2", "", "", 90}},
        {R"({})", {}},
    };
    for (const Case &c : cases) {
        const AuthResponse read = AuthResponse::fromJson(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(read, c.expected) << c.json;
        EXPECT_EQ(AuthResponse::fromJson(read.toJson()), read) << c.json;
    }
    EXPECT_EQ(AuthResponse{}.toJson().keys(), (QStringList{"access", "email", "expires_in", "name", "refresh"}));
}

TEST_F(SessionTest, PreferenceReadsOfAbsentAndMistypedKeys)
{
    EXPECT_EQ(SharedPref::readString(PrefKeys::userNameKey), "");
    EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), "");
    EXPECT_EQ(SharedPref::readInt(PrefKeys::userIdKey), 0);
    EXPECT_TRUE(SharedPref::readBool());

    SharedPref::saveString(PrefKeys::userIdKey, "not a number");
    EXPECT_EQ(SharedPref::readInt(PrefKeys::userIdKey), 0);
    SharedPref::saveInt(PrefKeys::countTask, 42);
    EXPECT_EQ(SharedPref::readInt(PrefKeys::countTask), 42);
    SharedPref::saveBool();
    EXPECT_FALSE(SharedPref::readBool());
}

TEST_F(SessionTest, TokensLiveInTheSecretStoreOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto storage = std::make_shared<SessionFakePreferencesStorage>(dir.path());
    registry.registerPlugin<platform::PreferencesStoragePlugin>(storage);
    SharedPref::open(registry);
    BoxStore::open(registry);
    EXPECT_EQ(storage->opened, (QStringList{"preferences", "box"}));

    SharedPref::saveString(PrefKeys::userAccessTokenKey, "access-SECRET");
    SharedPref::saveString(PrefKeys::refreshTokenKey, "refresh-SECRET");
    SharedPref::saveString(PrefKeys::userNameKey, "Ada");
    runTask(SharedPref::secrets().waitForWrites());

    EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), "access-SECRET");
    EXPECT_FALSE(SharedPref::preferences().contains(PrefKeys::userAccessTokenKey));
    EXPECT_EQ(secureStorage->values.value(PrefKeys::refreshTokenKey), "refresh-SECRET");
    QFile file(dir.filePath("preferences.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains("Ada"));
    EXPECT_FALSE(written.contains("SECRET"));

    // A later start reads the tokens back from the credential store.
    SharedPref::install(nullptr, std::make_shared<platform::SecretStore>(secureStorage.get()));
    EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), "");
    runTask(SharedPref::preloadSecrets());
    EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), "refresh-SECRET");
}

TEST_F(SessionTest, StateAfterSignOut)
{
    signIn();
    const QStringList texts{PrefKeys::userNameKey, PrefKeys::userEmailKey, PrefKeys::userFirstNameKey,
                            PrefKeys::userLastNameKey, PrefKeys::userContactKey, PrefKeys::userFormIdKey,
                            PrefKeys::businessNameKey, PrefKeys::userBusinessIdKey, PrefKeys::userGroupKey,
                            PrefKeys::linkedinAuthUrl, PrefKeys::linkedinAuthUrlTs, PrefKeys::linkedinAccountId};
    for (const QString &key : texts)
        SharedPref::saveString(key, "value of " + key);
    SharedPref::saveInt(PrefKeys::userIdKey, 5);
    SharedPref::saveInt(PrefKeys::countTask, 3);
    BoxStore::store().setString(BoxKeys::invitationCode, "INV1");
    BoxStore::store().setInt(BoxKeys::partnerIdKey, 9);
    BoxStore::store().setInt(BoxKeys::userIdKey, 5);
    BoxStore::store().setString(BoxKeys::contactHash, "abc");
    SessionCache::userName = "Ada";
    SessionCache::userEmail = "ada@example.com";
    SessionCache::firstName = "Ada";
    SessionCache::lastName = "Lovelace";
    SessionCache::contactNumber = "+441234";
    SessionCache::formId = "F1";
    SessionCache::businessName = "Engines";
    SessionCache::businessId = "12";
    SessionCache::userId = 5;
    SessionCache::partnerId = 9;
    SessionCache::loginChannel = "email";
    int hookCalls = 0;
    const int hook = AuthController::addSignOutHook([&] {
        ++hookCalls;
        EXPECT_TRUE(SessionCache::userName.isEmpty()); // runs after the values are blanked
    });
    runTask(SharedPref::secrets().waitForWrites());
    ASSERT_FALSE(secureStorage->values.isEmpty());

    runTask(auth().logout());
    AuthController::removeSignOutHook(hook);
    runTask(SharedPref::secrets().waitForWrites());

    EXPECT_EQ(firebase->signOutCalls, 1);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(router->currentRoute(), "/login");
    EXPECT_EQ(router->stackNames(), QStringList{"/login"});
    EXPECT_TRUE(messages.messages().isEmpty());
    // The preferences store holds only the first-launch flag, false.
    EXPECT_EQ(SharedPref::preferences().keys(), QStringList{PrefKeys::isFirstLaunch});
    EXPECT_FALSE(SharedPref::readBool());
    for (const QString &key : texts)
        EXPECT_EQ(SharedPref::readString(key), "") << key.toStdString();
    EXPECT_EQ(SharedPref::readInt(PrefKeys::userIdKey), 0);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), "");
    EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), "");
    EXPECT_TRUE(secureStorage->values.isEmpty());
    EXPECT_EQ(HeaderData::instance().headerStrapi().at(2).second, "Bearer ");
    EXPECT_TRUE(BoxStore::store().keys().isEmpty());
    // Blanked: name, e-mail, business id, ids. Kept until rewritten: the rest.
    EXPECT_EQ(SessionCache::userName, "");
    EXPECT_EQ(SessionCache::userEmail, "");
    EXPECT_EQ(SessionCache::businessId, "");
    EXPECT_EQ(SessionCache::userId, 0);
    EXPECT_EQ(SessionCache::partnerId, 0);
    EXPECT_EQ(SessionCache::firstName, "Ada");
    EXPECT_EQ(SessionCache::lastName, "Lovelace");
    EXPECT_EQ(SessionCache::contactNumber, "+441234");
    EXPECT_EQ(SessionCache::formId, "F1");
    EXPECT_EQ(SessionCache::businessName, "Engines");
    EXPECT_EQ(SessionCache::loginChannel, "email");
}

TEST_F(SessionTest, SignOutOnTheLoginRouteStaysAndConcurrentCallsRunOnce)
{
    router->offAllNamed("/login");
    routeChanges.clear();
    auto first = auth().logout();
    auto second = auth().logout();
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(firebase->signOutCalls, 1);
    EXPECT_TRUE(routeChanges.isEmpty());
    EXPECT_EQ(router->stackNames(), QStringList{"/login"});

    // A later sign-out is a new one.
    runTask(auth().logout());
    EXPECT_EQ(firebase->signOutCalls, 2);
}

TEST_F(SessionTest, SignOutFailures)
{
    // Firebase failing does not stop the sign-out.
    signIn();
    firebase->failing = true;
    runTask(auth().logout());
    EXPECT_EQ(router->currentRoute(), "/login");
    EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), "");
    EXPECT_TRUE(messages.messages().isEmpty());

    // A store that cannot be cleared: the failure message, and what was done stays done.
    firebase->failing = false;
    router->offAllNamed("/home");
    signIn();
    BoxStore::store().setString(BoxKeys::contactHash, "abc");
    SharedPref::install(std::make_shared<FailingStore>(), secrets);
    runTask(auth().logout());
    EXPECT_EQ(messages.messages(),
              (QList<RecordingUserMessages::Message>{{"Failed to logout. Please try again.", MessageKind::Failed}}));
    EXPECT_TRUE(BoxStore::store().keys().isEmpty());
    EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), "");
    EXPECT_EQ(router->currentRoute(), "/home");
}
