/*
 * Routes each text by its key to one of two process-wide stores: keys that PrefKeys::isSecret()
 * names go to the secret store, the rest to the preferences. open() builds both stores and hands
 * them to install(); preloadSecrets() then fills the secret one. An accessor called before that
 * puts an in-memory store in place, so reads and writes work without start-up.
 */
#include "app/core/shared_pref.h"

#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/preferences_storage_plugin.h"
#include "platform/plugins/secure_storage_plugin.h"
#include "platform/stores/key_value_store.h"
#include "platform/stores/memory_key_value_store.h"
#include "platform/stores/secret_store.h"

namespace {

constexpr QStringView kLogPrefix = u"SharedPref => ";

struct Stores
{
    std::shared_ptr<platform::KeyValueStore> preferences;
    std::shared_ptr<platform::SecretStore> secrets;
};

Stores &stores()
{
    static Stores instance;
    return instance;
}

} // namespace

void SharedPref::open(platform::PluginRegistry &plugins)
{
    auto preferences = plugins.get<platform::PreferencesStoragePlugin>().open(QStringLiteral("preferences"));
    install(std::move(preferences),
            std::make_shared<platform::SecretStore>(plugins.find<platform::SecureStoragePlugin>()));
}

QCoro::Task<void> SharedPref::preloadSecrets()
{
    // Held for the duration, in case the stores are replaced meanwhile.
    const std::shared_ptr<platform::SecretStore> store = stores().secrets;
    // Asks stores() directly, not secrets(), which would create an empty store just to preload it.
    if (!store)
        co_return;
    // A statement of its own: GCC 12 destroys some temporaries of a co_await
    // expression twice.
    auto preloading = store->preload(PrefKeys::secretKeys());
    co_await preloading;
}

void SharedPref::install(std::shared_ptr<platform::KeyValueStore> preferences,
                         std::shared_ptr<platform::SecretStore> secrets)
{
    stores().preferences = preferences ? std::move(preferences) : std::make_shared<platform::MemoryKeyValueStore>();
    stores().secrets = secrets ? std::move(secrets) : std::make_shared<platform::SecretStore>(nullptr);
}

// Do not keep the reference: a later install() replaces the pointer that holds this store.
platform::KeyValueStore &SharedPref::preferences()
{
    if (!stores().preferences) {
        platform::log::warning(kLogPrefix, u"used before start-up opened it; values are kept for this run only");
        stores().preferences = std::make_shared<platform::MemoryKeyValueStore>();
    }
    return *stores().preferences;
}

platform::SecretStore &SharedPref::secrets()
{
    if (!stores().secrets)
        stores().secrets = std::make_shared<platform::SecretStore>(nullptr);
    return *stores().secrets;
}

void SharedPref::saveString(const QString &key, const QString &value)
{
    // The same test decides in readString(), so a text is looked up in the store it was written
    // to.
    if (PrefKeys::isSecret(key))
        secrets().setValue(key, value);
    else
        preferences().setString(key, value);
}

QString SharedPref::readString(const QString &key)
{
    if (PrefKeys::isSecret(key))
        return secrets().value(key);
    return preferences().getString(key).value_or(QString());
}

// Goes to the preferences whatever the key is; a secret has to be saved as text through
// saveString().
void SharedPref::saveInt(const QString &key, qint64 value)
{
    preferences().setInt(key, value);
}

qint64 SharedPref::readInt(const QString &key)
{
    return preferences().getInt(key).value_or(0);
}

bool SharedPref::readBool()
{
    // An absent flag means the first launch, so this stays true until saveBool() stores false.
    return preferences().getBool(PrefKeys::isFirstLaunch).value_or(true);
}

void SharedPref::saveBool()
{
    preferences().setBool(PrefKeys::isFirstLaunch, false);
}

// The first-launch flag goes with the preferences, so readBool() gives true again afterwards. The
// secrets need their own loop, since clear() acts on the preferences store alone.
void SharedPref::resetData()
{
    for (const QString &key : PrefKeys::secretKeys())
        secrets().remove(key);
    preferences().clear();
}
