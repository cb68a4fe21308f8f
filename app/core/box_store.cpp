/*
 * Holds one process-wide key-value store, which open() takes from the preferences plug-in and
 * install() can replace.
 */
#include "app/core/box_store.h"

#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/preferences_storage_plugin.h"
#include "platform/stores/key_value_store.h"
#include "platform/stores/memory_key_value_store.h"

namespace {

std::shared_ptr<platform::KeyValueStore> &box()
{
    static std::shared_ptr<platform::KeyValueStore> instance;
    return instance;
}

} // namespace

void BoxStore::open(platform::PluginRegistry &plugins)
{
    install(plugins.get<platform::PreferencesStoragePlugin>().open(QStringLiteral("box")));
}

void BoxStore::install(std::shared_ptr<platform::KeyValueStore> store)
{
    box() = store ? std::move(store) : std::make_shared<platform::MemoryKeyValueStore>();
}

platform::KeyValueStore &BoxStore::store()
{
    // Early use installs a memory store instead of failing. A later open() replaces it, and values
    // written until then are not carried over.
    if (!box()) {
        platform::log::warning(u"BoxStore => ", u"used before start-up opened it; values are kept for this run only");
        install(nullptr);
    }
    return *box();
}

// Goes through store(), so it also works before open().
void BoxStore::erase()
{
    store().clear();
}
