#pragma once
// The application's persistent key-value stores, opened by name.

#include <QString>

#include <memory>

namespace platform {

class KeyValueStore;

class PreferencesStoragePlugin
{
public:
    static constexpr const char *kChannel = "preferences_storage";

    virtual ~PreferencesStoragePlugin() = default;

    // The store `name` (letters, digits, '_', '-' and '.'; anything else
    // throws std::invalid_argument). Opening the same name again gives the
    // same store.
    virtual std::shared_ptr<KeyValueStore> open(const QString &name) = 0;
};

} // namespace platform
