#pragma once

// The box store: feature caches kept across restarts (the invitation code,
// the partner and user ids, the device-contact hash). Opened once at start-up
// and used directly by the features through store(); sign-out erases it.

#include <QString>

#include <memory>

namespace platform {
class KeyValueStore;
class PluginRegistry;
} // namespace platform

// The key texts of the box store.
struct BoxKeys
{
    BoxKeys() = delete;

    static inline const QString invitationCode = QStringLiteral("invitationCode");
    static inline const QString partnerIdKey = QStringLiteral("partnerIdKey");
    static inline const QString userIdKey = QStringLiteral("userIdKey");
    static inline const QString contactHash = QStringLiteral("contactHash");
    // The connection notifications the user dismissed: their ids, comma-separated.
    static inline const QString dismissedConnections = QStringLiteral("dismissedConnections");
};

class BoxStore
{
public:
    BoxStore() = delete;

    // Start-up: opens the "box" store through the preferences-storage
    // plug-in. Throws platform::MissingPluginError when there is none.
    static void open(platform::PluginRegistry &plugins);
    // Puts a store in place (tests, tools); null gives an in-memory one.
    static void install(std::shared_ptr<platform::KeyValueStore> box);

    // The store (in memory for the run when start-up did not open one).
    static platform::KeyValueStore &store();

    // Removes every entry.
    static void erase();
};
