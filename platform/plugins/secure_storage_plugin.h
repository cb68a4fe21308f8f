#pragma once
// The operating system's credential store.
//
// Every call fails with PluginError when the store is unavailable or does not
// answer in time; callers then keep secrets in memory for the run.

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace platform {

class SecureStoragePlugin
{
public:
    static constexpr const char *kChannel = "secure_storage";

    virtual ~SecureStoragePlugin() = default;

    // The value under `key`; nothing when there is none.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Removing a key that does not exist succeeds.
    virtual QCoro::Task<void> remove(QString key) = 0;
    virtual QCoro::Task<QMap<QString, QString>> readAll() = 0;
    virtual QCoro::Task<void> removeAll() = 0;
};

} // namespace platform
