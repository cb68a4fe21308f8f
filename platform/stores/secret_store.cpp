/*
 * Serves secrets from a hash in memory and passes changes on to the credential store through a
 * queue. setValue() and remove() change the hash first, then enqueue; a single drain() coroutine
 * empties the queue in order and emits writesSettled at the end. preload() fills the hash from the
 * store. The first failed operation sets m_failed, which stops further reads and value writes but
 * not removals.
 */
#include "platform/stores/secret_store.h"

#include "platform/log/logger.h"
#include "platform/plugins/secure_storage_plugin.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <exception>

namespace platform {

namespace {
constexpr QStringView kLogPrefix = u"SecretStore => ";
}

SecretStore::SecretStore(SecureStoragePlugin *storage, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
{
    if (!m_storage) {
        log::warning(kLogPrefix, u"no credential store; secrets are kept in memory for this run only");
        m_failureLogged = true;
    }
}

SecretStore::~SecretStore() = default;

QCoro::Task<void> SecretStore::preload(QStringList keys)
{
    QPointer<SecretStore> self(this);
    for (const QString &key : keys) {
        // Asked again for each key, since a background write may fail while an earlier read is
        // awaited.
        if (!isPersistent())
            co_return;
        std::optional<QString> stored;
        // Carried out of the handler as text, because self must be checked before reportFailure()
        // touches a member.
        std::optional<std::string> failure;
        try {
            stored = co_await m_storage->read(key);
        } catch (const std::exception &error) {
            failure = error.what();
        }
        if (!self)
            co_return;
        if (failure) {
            reportFailure("read", key, *failure);
            co_return;
        }
        // A value set or removed during the wait is newer than the one read; without this check a
        // removed token would come back.
        if (stored && !m_changedInThisRun.contains(key))
            m_values.insert(key, *stored);
    }
}

QString SecretStore::value(const QString &key) const
{
    return m_values.value(key);
}

void SecretStore::setValue(const QString &key, const QString &value)
{
    m_values.insert(key, value);
    m_changedInThisRun.insert(key);
    // After a failure the credential store is not trusted with new secrets.
    if (isPersistent())
        enqueue({key, value});
}

void SecretStore::remove(const QString &key)
{
    m_values.remove(key);
    m_changedInThisRun.insert(key);
    // Removals are still tried after a failure, so that a signed-out user's
    // tokens do not outlive the run in a store that recovered.
    if (m_storage)
        enqueue({key, std::nullopt});
}

QCoro::Task<void> SecretStore::waitForWrites()
{
    // Writes queued during the wait prolong it, since drain() goes on until the queue is empty.
    if (m_draining)
        co_await qCoro(this, &SecretStore::writesSettled);
}

void SecretStore::enqueue(PendingWrite write)
{
    m_queue.push_back(std::move(write));
    // A running drain picks up the new entry itself; a second one would break the order of writes.
    if (!m_draining) {
        // The drain runs on by itself; its handle is not needed.
        [[maybe_unused]] auto running = drain();
    }
}

QCoro::Task<void> SecretStore::drain()
{
    QPointer<SecretStore> self(this);
    m_draining = true;
    while (!m_queue.empty()) {
        PendingWrite write = std::move(m_queue.front());
        m_queue.pop_front();
        // Values queued before the failure are dropped here, while removals in the same queue
        // still go out.
        if (write.value && m_failed)
            continue;
        std::optional<std::string> failure;
        try {
            if (write.value)
                co_await m_storage->write(write.key, *write.value);
            else
                co_await m_storage->remove(write.key);
        } catch (const std::exception &error) {
            failure = error.what();
        }
        if (!self)
            co_return;
        if (failure)
            reportFailure(write.value ? "write" : "remove", write.key, *failure);
    }
    // Cleared before the signal, so that a write made by a connected slot starts a new drain
    // instead of staying in the queue.
    m_draining = false;
    Q_EMIT writesSettled();
}

void SecretStore::reportFailure(const char *operation, const QString &key, const std::string &reason)
{
    m_failed = true;
    if (m_failureLogged)
        return;
    m_failureLogged = true;
    // The key's name and the store's reason only; never a value.
    log::warning(kLogPrefix, QStringLiteral("%1 of %2 failed (%3); secrets are kept in memory for this run only")
                                 .arg(QLatin1String(operation), key, QString::fromStdString(reason)));
}

} // namespace platform
