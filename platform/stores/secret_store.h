#pragma once
// Secrets of the signed-in user (access and refresh tokens).
//
// Reads are synchronous from memory: the keys are read from the credential
// store once at start-up. Writes change memory at once and go through to the
// credential store in the background, one after another in call order. When
// there is no credential store, or it fails, the secrets live in memory for
// the run only; they are never written anywhere in the clear.

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <string>

namespace platform {

class SecureStoragePlugin;

class SecretStore : public QObject
{
    Q_OBJECT

public:
    // `storage` may be nullptr (no credential store); it must outlive this.
    explicit SecretStore(SecureStoragePlugin *storage, QObject *parent = nullptr);
    ~SecretStore() override;

    // Reads `keys` from the credential store into memory. A value already set
    // in this run is kept over the stored one.
    QCoro::Task<void> preload(QStringList keys);

    // The value in memory; "" when there is none.
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    void remove(const QString &key);

    // False once secrets are kept for this run only.
    bool isPersistent() const { return m_storage != nullptr && !m_failed; }

    // Completes when every write-through started so far has ended.
    QCoro::Task<void> waitForWrites();

Q_SIGNALS:
    void writesSettled();

private:
    struct PendingWrite
    {
        QString key;
        std::optional<QString> value; // nothing: remove the key
    };

    void enqueue(PendingWrite write);
    QCoro::Task<void> drain();
    void reportFailure(const char *operation, const QString &key, const std::string &reason);

    SecureStoragePlugin *m_storage;
    QHash<QString, QString> m_values;
    QSet<QString> m_changedInThisRun;
    std::deque<PendingWrite> m_queue;
    bool m_draining = false;
    bool m_failed = false;
    bool m_failureLogged = false;
};

} // namespace platform
