/*
 * Runs one credential-store job per read, write or removal, and keeps a file of key names in step
 * with the results. Each of these calls first asks reachable(), then awaits runJob(), which turns
 * refusals and timeouts into PluginError. The index changes only after runJob() has returned
 * without throwing, and readAll() and removeAll() walk it key by key through read() and remove().
 */
#include "host/plugins/keychain_secure_storage.h"

#include "platform/plugins/plugin_error.h"
#include "platform/stores/ini_key_value_store.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

#include <utility>

namespace host {

namespace {

// Separates a missing entry, which is an ordinary answer, from failures, which runJob() throws.
enum class Outcome {
    Done,
    NotFound,
};

struct JobResult
{
    Outcome outcome = Outcome::Done;
    QString text; // what a read job found
};

// Runs the job and waits for its answer. A job that never answers is left to
// delete itself if it ever finishes.
QCoro::Task<JobResult> runJob(QKeychain::Job *job, const char *operation, const QString &key,
                            std::chrono::milliseconds timeout)
{
    // The error and text are read after the job has finished, so it must not delete itself; each
    // path below arranges its deletion.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
    const auto answered = co_await qCoro(job, &QKeychain::Job::finished, timeout);
    if (!answered) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        throw platform::PluginError(
            QStringLiteral("The credential store did not answer the %1 of %2").arg(QLatin1String(operation), key));
    }
    const QKeychain::Error error = job->error();
    const QString reason = job->errorString();
    JobResult result;
    // Only a read job carries text; for writes and removals the cast gives null and the text stays
    // empty.
    if (auto *reader = qobject_cast<QKeychain::ReadPasswordJob *>(job))
        result.text = reader->textData();
    job->deleteLater();
    if (error == QKeychain::NoError)
        co_return result;
    if (error == QKeychain::EntryNotFound)
        co_return JobResult{Outcome::NotFound, {}};
    throw platform::PluginError(
        QStringLiteral("The credential store refused the %1 of %2: %3").arg(QLatin1String(operation), key, reason));
}

[[noreturn]] void throwUnreachable(const char *operation, const QString &key)
{
    throw platform::PluginError(QStringLiteral("The credential store cannot be reached for the %1 of %2: no session "
                                               "message bus, or no credential store on it")
                                    .arg(QLatin1String(operation), key));
}

} // namespace

KeychainSecureStorage::KeychainSecureStorage(QString serviceName, const QString &indexFilePath,
                                             std::chrono::milliseconds timeout,
                                             std::function<bool()> reachable)
    : m_serviceName(std::move(serviceName))
    , m_timeout(timeout)
    , m_reachable(std::move(reachable))
    , m_index(std::make_unique<platform::IniKeyValueStore>(indexFilePath))
{
}

// Defined here, where the store's full type is included: the header only forward-declares
// KeyValueStore, and the unique_ptr needs the complete type to delete it.
KeychainSecureStorage::~KeychainSecureStorage() = default;

bool KeychainSecureStorage::reachable()
{
    if (!m_reachable)
        return true;
    const bool answer = m_reachable();
    // The answer replaces the check, so a store found unreachable at first use stays so for this
    // object's lifetime.
    m_reachable = [answer] { return answer; }; // asked once
    return answer;
}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::read(QString key)
{
    if (!reachable())
        throwUnreachable("read", key);
    const JobResult result = co_await runJob(new QKeychain::ReadPasswordJob(m_serviceName), "read", key, m_timeout);
    if (result.outcome == Outcome::NotFound)
        co_return std::nullopt;
    co_return result.text;
}

QCoro::Task<void> KeychainSecureStorage::write(QString key, QString value)
{
    if (!reachable())
        throwUnreachable("write", key);
    auto *job = new QKeychain::WritePasswordJob(m_serviceName);
    job->setTextData(value);
    co_await runJob(job, "write", key, m_timeout);
    remember(key, true);
}

QCoro::Task<void> KeychainSecureStorage::remove(QString key)
{
    if (!reachable())
        throwUnreachable("removal", key);
    // NotFound is not thrown, so removing an absent key also succeeds and clears its name from the
    // index.
    co_await runJob(new QKeychain::DeletePasswordJob(m_serviceName), "removal", key, m_timeout);
    remember(key, false);
}

QCoro::Task<QMap<QString, QString>> KeychainSecureStorage::readAll()
{
    QMap<QString, QString> values;
    // A name whose entry has gone from the store is skipped; the first read that throws ends the
    // whole call.
    for (const QString &key : m_index->keys()) {
        if (const std::optional<QString> value = co_await read(key))
            values.insert(key, *value);
    }
    co_return values;
}

QCoro::Task<void> KeychainSecureStorage::removeAll()
{
    // If a removal throws, the keys not yet removed stay in the index, so a later call can
    // continue with them.
    for (const QString &key : m_index->keys())
        co_await remove(key);
}

void KeychainSecureStorage::remember(const QString &key, bool present)
{
    try {
        if (present)
            m_index->setBool(key, true);
        else
            m_index->remove(key);
    } catch (const platform::StoreError &error) {
        throw platform::PluginError(std::string(error.what()));
    }
}

} // namespace host
