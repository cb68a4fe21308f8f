#pragma once
// Secure storage in the operating system's credential store (QtKeychain),
// under one service name.
//
// The credential store cannot list what it holds, so the names of the keys
// written (never their values) are kept in a small index file for readAll()
// and removeAll(). A job that fails or gets no answer within the timeout
// fails the call with PluginError. QtKeychain's plain-text fallback stays
// off: a secret is never written to a file.
//
// On Linux and the BSDs the credential store answers over the session message
// bus. Where no bus can be reached, or none lists a credential store, every
// call fails at once, rather than after the libraries have tried and given up.

#include "platform/plugins/secure_storage_plugin.h"

#include <chrono>
#include <functional>
#include <memory>

namespace platform {
class KeyValueStore;
}

namespace host {

class KeychainSecureStorage final : public platform::SecureStoragePlugin
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{3000};

    // `reachable`, asked before the first job, false: no credential store
    // can answer (host/session_bus.h), so no job is started. Empty: always.
    KeychainSecureStorage(QString serviceName, const QString &indexFilePath,
                          std::chrono::milliseconds timeout = kDefaultTimeout, std::function<bool()> reachable = {});
    ~KeychainSecureStorage() override;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    QCoro::Task<QMap<QString, QString>> readAll() override;
    QCoro::Task<void> removeAll() override;

private:
    void remember(const QString &key, bool present);

    QString m_serviceName;
    std::chrono::milliseconds m_timeout;
    bool reachable();

    std::function<bool()> m_reachable;
    std::unique_ptr<platform::KeyValueStore> m_index;
};

} // namespace host
