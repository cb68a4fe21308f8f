/*
 * Covers a store that keeps secrets in memory and passes changes on to a slower credential store
 * behind it. A fake credential store answers after a timer, records the calls it gets and can be
 * switched to failing, while a log capture collects messages. The tests drive the preload and the
 * write queue with runTask, then compare three things: the value in memory, the contents of the
 * fake and the log. Between them they fix the order of writes, the fallback to memory after a
 * failure, and destruction with writes pending.
 */
#include "platform/plugins/plugin_error.h"
#include "platform/plugins/secure_storage_plugin.h"
#include "platform/stores/secret_store.h"
#include "tests/support/task_runner.h"

#include <QCoro/QCoroTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// A credential store that answers on a later turn of the event loop, as a
// real one does, and can be told to fail.
class FakeSecureStorage final : public SecureStoragePlugin
{
public:
    // Tests fill and inspect this directly, without going through the coroutines and so without
    // leaving a trace in the call list.
    QMap<QString, QString> values;
    QStringList calls;
    bool failing = false;

    // The key is taken by value because the coroutine suspends: a parameter copy lives in its
    // frame, while a reference could dangle by the time the timer fires.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_await answer(QStringLiteral("read ") + key);
        if (!values.contains(key))
            co_return std::nullopt;
        co_return values.value(key);
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        co_await answer(QStringLiteral("write ") + key);
        values.insert(key, value);
    }
    QCoro::Task<void> remove(QString key) override
    {
        co_await answer(QStringLiteral("remove ") + key);
        values.remove(key);
    }
    // Unlike the single-key operations, these two skip answer(): they finish without suspending,
    // are not recorded and ignore the failing flag.
    QCoro::Task<QMap<QString, QString>> readAll() override { co_return values; }
    QCoro::Task<void> removeAll() override
    {
        values.clear();
        co_return;
    }

private:
    // A reference is enough here because the callers await the task in the same expression, which
    // keeps the temporary text alive until the answer is complete.
    QCoro::Task<void> answer(const QString &call)
    {
        // Recorded before the wait, so a call that later fails is listed too, and the list shows
        // the order in which calls started.
        calls.append(call);
        co_await QCoro::sleepFor(1ms);
        // Checked after the wait: what counts is the flag at the moment of the answer, not at the
        // moment of the call.
        if (failing)
            throw PluginError("the credential store is locked");
    }
};

// Collects warnings for the duration of a test.
class SecretStoreLogCapture
{
public:
    SecretStoreLogCapture()
    {
        // The lines are static because a Qt message handler is a plain function pointer and cannot
        // capture the object. They are therefore emptied for each capture, and two captures must
        // not be alive at once.
        s_lines = {};
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type >= QtWarningMsg)
                s_lines.append(message);
        });
    }
    ~SecretStoreLogCapture() { qInstallMessageHandler(m_previous); }
    const QStringList &lines() const { return s_lines; }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

const QString kAccess = QStringLiteral("userAccessTokenKey");
const QString kRefresh = QStringLiteral("refreshTokenKey");

} // namespace

TEST(SecretStore, PreloadBringsTheStoredKeysIntoMemory)
{
    FakeSecureStorage storage;
    storage.values = {{kAccess, QStringLiteral("access-1")}, {QStringLiteral("other"), QStringLiteral("x")}};
    SecretStore secrets(&storage);

    runTask(secrets.preload({kAccess, kRefresh}));

    EXPECT_EQ(secrets.value(kAccess), QStringLiteral("access-1"));
    // The key was asked for but is not in the storage; it reads as an empty text and the preload
    // still succeeds.
    EXPECT_EQ(secrets.value(kRefresh), QString());
    EXPECT_EQ(secrets.value(QStringLiteral("other")), QString()) << "only the asked keys are read";
    EXPECT_TRUE(secrets.isPersistent());
}

TEST(SecretStore, WritesAreSeenAtOnceAndReachTheStoreInCallOrder)
{
    FakeSecureStorage storage;
    SecretStore secrets(&storage);

    // Four changes in a row without a turn of the event loop. Memory must show the last state at
    // once, and the queue must not merge the two writes of the same key: the fake receives all
    // four calls.
    secrets.setValue(kAccess, QStringLiteral("a1"));
    secrets.setValue(kRefresh, QStringLiteral("r1"));
    secrets.setValue(kAccess, QStringLiteral("a2"));
    secrets.remove(kRefresh);
    EXPECT_EQ(secrets.value(kAccess), QStringLiteral("a2"));
    EXPECT_EQ(secrets.value(kRefresh), QString());
    runTask(secrets.waitForWrites());

    EXPECT_EQ(storage.calls, (QStringList{QStringLiteral("write userAccessTokenKey"),
                                          QStringLiteral("write refreshTokenKey"),
                                          QStringLiteral("write userAccessTokenKey"),
                                          QStringLiteral("remove refreshTokenKey")}));
    EXPECT_EQ(storage.values, (QMap<QString, QString>{{kAccess, QStringLiteral("a2")}}));
}

TEST(SecretStore, AValueSetDuringPreloadWinsOverTheStoredOne)
{
    FakeSecureStorage storage;
    storage.values = {{kAccess, QStringLiteral("stale")}};
    SecretStore secrets(&storage);

    // A QCoro task starts running when it is created, so the read is already waiting on its timer
    // when the new value is set. The old value arrives afterwards and must not replace it.
    auto preload = secrets.preload({kAccess});
    secrets.setValue(kAccess, QStringLiteral("fresh"));
    runTask(std::move(preload));

    EXPECT_EQ(secrets.value(kAccess), QStringLiteral("fresh"));
}

TEST(SecretStore, AFailingStoreLeavesSecretsInMemoryAndIsLoggedOnceWithoutValues)
{
    SecretStoreLogCapture log;
    FakeSecureStorage storage;
    storage.failing = true;
    SecretStore secrets(&storage);

    runTask(secrets.preload({kAccess, kRefresh}));
    EXPECT_FALSE(secrets.isPersistent());
    // The failed first read ends the preload, so the second key is not asked for.
    EXPECT_EQ(storage.calls, QStringList{QStringLiteral("read userAccessTokenKey")}) << "no second wait on a dead store";

    secrets.setValue(kAccess, QStringLiteral("secret-access-token"));
    secrets.setValue(kRefresh, QStringLiteral("secret-refresh-token"));
    runTask(secrets.waitForWrites());

    EXPECT_EQ(secrets.value(kAccess), QStringLiteral("secret-access-token"));
    EXPECT_FALSE(storage.calls.contains(QStringLiteral("write userAccessTokenKey")));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("the credential store is locked")));
    // Both test secrets begin with this prefix, so one check covers them.
    EXPECT_FALSE(log.lines().first().contains(QStringLiteral("secret-")));
}

TEST(SecretStore, AWriteFailureStopsFurtherWritesButSignOutStillRemoves)
{
    SecretStoreLogCapture log;
    FakeSecureStorage storage;
    SecretStore secrets(&storage);
    runTask(secrets.preload({kAccess}));

    storage.failing = true;
    secrets.setValue(kAccess, QStringLiteral("a1"));
    runTask(secrets.waitForWrites());
    EXPECT_FALSE(secrets.isPersistent());

    storage.failing = false;
    // Puts back a secret as if left from before, so that the later removal has something to
    // delete. The storage works again by now, yet the new value must still not be written.
    storage.values = {{kAccess, QStringLiteral("from-an-earlier-run")}};
    secrets.setValue(kRefresh, QStringLiteral("r1"));
    secrets.remove(kAccess);
    runTask(secrets.waitForWrites());

    EXPECT_EQ(storage.values, (QMap<QString, QString>{})) << "the removal went through, the new secret did not";
    EXPECT_EQ(secrets.value(kRefresh), QStringLiteral("r1"));
    EXPECT_EQ(log.lines().size(), 1);
}

TEST(SecretStore, WithoutAStoreSecretsLiveInMemory)
{
    SecretStoreLogCapture log;
    // A null store is allowed. Preload, set and remove all work on memory, and together they log
    // one line.
    SecretStore secrets(nullptr);

    runTask(secrets.preload({kAccess}));
    secrets.setValue(kAccess, QStringLiteral("a1"));
    runTask(secrets.waitForWrites());

    EXPECT_FALSE(secrets.isPersistent());
    EXPECT_EQ(secrets.value(kAccess), QStringLiteral("a1"));
    secrets.remove(kAccess);
    EXPECT_EQ(secrets.value(kAccess), QString());
    EXPECT_EQ(log.lines().size(), 1);
}

TEST(SecretStore, GoingAwayDuringAWriteIsSafe)
{
    FakeSecureStorage storage;
    auto secrets = std::make_unique<SecretStore>(&storage);
    // The first write is in progress and the second is queued when the object is destroyed. The
    // storage is declared earlier and so outlives both.
    secrets->setValue(kAccess, QStringLiteral("a1"));
    secrets->setValue(kRefresh, QStringLiteral("r1"));
    secrets.reset();

    EXPECT_TRUE(waitUntil([&] { return storage.values.contains(kAccess); }));
    // Gives a leftover queue entry a turn to run before its absence is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(storage.values.contains(kRefresh)) << "the queue ends with its store";
}
