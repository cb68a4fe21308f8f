#pragma once

// The preferences store: the sign-in data, a few identifiers of the signed-in
// user, the first-launch flag and some feature caches, kept across restarts.
//
// Everything goes through the static SharedPref. Plain values live in the
// "preferences" key-value store; the access and refresh tokens live in the
// secret store under the same key names and never reach the preferences file.
// Reads of absent keys never fail: texts read as "", integers as 0, the
// first-launch flag as true. A write the store cannot keep throws
// platform::StoreError to the caller.

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {
class KeyValueStore;
class PluginRegistry;
class SecretStore;
} // namespace platform

// The key texts of the preferences store.
struct PrefKeys
{
    PrefKeys() = delete;

    // Kept in the secret store.
    static inline const QString userAccessTokenKey = QStringLiteral("userAccessTokenKey");
    static inline const QString refreshTokenKey = QStringLiteral("refreshTokenKey");

    static inline const QString userNameKey = QStringLiteral("userNameKey");
    static inline const QString userEmailKey = QStringLiteral("userEmailKey");
    static inline const QString userFirstNameKey = QStringLiteral("userFirstNameKey");
    static inline const QString userLastNameKey = QStringLiteral("userLastNameKey");
    static inline const QString userContactKey = QStringLiteral("userContactKey");
    static inline const QString userFormIdKey = QStringLiteral("userFormIdKey");
    static inline const QString businessNameKey = QStringLiteral("businessNameKey");
    static inline const QString userBusinessIdKey = QStringLiteral("userBusinessIdKey");
    static inline const QString userGroupKey = QStringLiteral("userGroupKey");
    static inline const QString userIdKey = QStringLiteral("userIdKey");
    static inline const QString countTask = QStringLiteral("countTask");
    static inline const QString isFirstLaunch = QStringLiteral("isFirstLaunch");
    static inline const QString linkedinAuthUrl = QStringLiteral("linkedin_auth_url");
    static inline const QString linkedinAuthUrlTs = QStringLiteral("linkedin_auth_url_ts");
    static inline const QString linkedinAccountId = QStringLiteral("linkedin_account_id");

    // The keys whose values are secrets (the LinkedIn sign-in address signs
    // its holder in, so it is one too).
    static QStringList secretKeys() { return {userAccessTokenKey, refreshTokenKey, linkedinAuthUrl}; }
    static bool isSecret(const QString &key)
    {
        return key == userAccessTokenKey || key == refreshTokenKey || key == linkedinAuthUrl;
    }
};

class SharedPref
{
public:
    SharedPref() = delete;

    // Start-up: opens the "preferences" store through the preferences-storage
    // plug-in and a secret store over the secure-storage plug-in (in memory
    // for the run when there is none). Throws platform::MissingPluginError
    // when there is no preferences-storage plug-in.
    static void open(platform::PluginRegistry &plugins);
    // Start-up, after open(): reads the stored tokens into memory.
    static QCoro::Task<void> preloadSecrets();

    // Puts the two stores in place (tests, tools). Either may be null, which
    // gives an in-memory store for the run.
    static void install(std::shared_ptr<platform::KeyValueStore> preferences,
                        std::shared_ptr<platform::SecretStore> secrets);

    static platform::KeyValueStore &preferences();
    static platform::SecretStore &secrets();

    static void saveString(const QString &key, const QString &value);
    static QString readString(const QString &key);
    static void saveInt(const QString &key, qint64 value);
    static qint64 readInt(const QString &key);

    // `isFirstLaunch`: true until saveBool() wrote it (as false).
    static bool readBool();
    static void saveBool();

    // Removes every preference and both tokens.
    static void resetData();
};
