/*
 * Tests the key-value stores in two layers. The parameterised tests run the same typed read,
 * remove and clear rules against a memory store and an INI store, each built by a factory in a
 * fresh temporary folder. The remaining tests concern the INI store alone: they close one instance
 * and open another on the same path, so what they read back must have gone through the file. The
 * last one checks that a write which cannot be saved throws.
 */
#include "platform/stores/ini_key_value_store.h"
#include "platform/stores/memory_key_value_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform;

namespace {

// The typed rules are shared by both stores, so every rule runs on each.
struct StoreKind
{
    // Becomes the suffix of the generated test names, so it has to be unique and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char *name;
    // Receives the temporary folder of the running test; the memory store ignores it.
    std::function<std::unique_ptr<KeyValueStore>(const QString &dir)> make;
};

class EveryStore : public ::testing::TestWithParam<StoreKind>
{
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test goes on with a null
    // store.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = GetParam().make(m_dir.path());
    }

    // Declared before the store on purpose of order: members are destroyed in reverse, so the
    // store goes first and its folder still exists while it closes.
    QTemporaryDir m_dir;
    std::unique_ptr<KeyValueStore> m_store;
};

} // namespace

TEST_P(EveryStore, AbsentKeysReadAsNothing)
{
    // An absent key gives nullopt rather than 0, false or an empty text, so a caller can tell it
    // from a stored default.
    EXPECT_EQ(m_store->getString(QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(m_store->getInt(QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(m_store->getBool(QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(m_store->getDouble(QStringLiteral("missing")), std::nullopt);
    EXPECT_FALSE(m_store->contains(QStringLiteral("missing")));
}

TEST_P(EveryStore, TypedReadsRefuseValuesOfAnotherType)
{
    m_store->setString(QStringLiteral("name"), QStringLiteral("Ana"));
    m_store->setInt(QStringLiteral("count"), 5);
    m_store->setDouble(QStringLiteral("ratio"), 1.5);
    m_store->setBool(QStringLiteral("flag"), true);

    EXPECT_EQ(m_store->getInt(QStringLiteral("name")), std::nullopt);
    EXPECT_EQ(m_store->getBool(QStringLiteral("name")), std::nullopt);
    EXPECT_EQ(m_store->getDouble(QStringLiteral("name")), std::nullopt);
    // No conversion between number and flag in either direction: 5 is not read as true, nor true
    // as 1. Likewise 1.5 is refused as an integer instead of being cut to 1.
    EXPECT_EQ(m_store->getBool(QStringLiteral("count")), std::nullopt);
    EXPECT_EQ(m_store->getInt(QStringLiteral("ratio")), std::nullopt);
    EXPECT_EQ(m_store->getInt(QStringLiteral("flag")), std::nullopt);
    // A whole number is a number, and any value has a text form.
    EXPECT_EQ(m_store->getDouble(QStringLiteral("count")), 5.0);
    EXPECT_EQ(m_store->getString(QStringLiteral("count")), QStringLiteral("5"));
}

TEST_P(EveryStore, RemoveAndClearLeaveNothingBehind)
{
    m_store->setString(QStringLiteral("a"), QStringLiteral("1"));
    m_store->setInt(QStringLiteral("b"), 2);
    // A stored false is still a stored key, so two keys are left after the removal of the first.
    m_store->setBool(QStringLiteral("c"), false);
    m_store->remove(QStringLiteral("a"));
    EXPECT_FALSE(m_store->contains(QStringLiteral("a")));
    EXPECT_EQ(m_store->keys().size(), 2);

    m_store->clear();
    EXPECT_TRUE(m_store->keys().isEmpty());
    EXPECT_EQ(m_store->getBool(QStringLiteral("c")), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, EveryStore,
    ::testing::Values(
        StoreKind{"Memory", [](const QString &) { return std::make_unique<MemoryKeyValueStore>(); }},
        StoreKind{"Ini",
                  [](const QString &dir) { return std::make_unique<IniKeyValueStore>(dir + QStringLiteral("/s.ini")); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IniKeyValueStore, ValuesSurviveIntoANewInstance)
{
    QTemporaryDir dir;
    // The two folders do not exist yet, so the store has to create them for the writes to succeed.
    const QString path = dir.filePath(QStringLiteral("nested/folder/preferences.ini"));
    // Texts that an INI file gives meaning to must come back unchanged.
    const QList<std::pair<QString, QString>> texts{
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("comma"), QStringLiteral("a, b,c")},
        {QStringLiteral("at"), QStringLiteral("@Variant(x)")},
        {QStringLiteral("lines"), QStringLiteral("one\ntwo\r\nthree")},
        {QStringLiteral("padded"), QStringLiteral("  both ends  ")},
        {QStringLiteral("syntax"), QStringLiteral("[General]\nkey=value ; # \"quoted\" \\ back")},
        {QStringLiteral("unicode"), QStringLiteral("Zoë ✓ 東京")},
    };
    {
        // The inner scope destroys the first store before the second opens the file.
        IniKeyValueStore store(path);
        for (const auto &[key, text] : texts)
            store.setString(key, text);
        // This is 2 to the power of 40, which a 32-bit integer could not hold.
        store.setInt(QStringLiteral("big"), 1'099'511'627'776);
        store.setInt(QStringLiteral("negative"), -42);
        store.setBool(QStringLiteral("isFirstLaunch"), false);
        // Compared exactly after reopening, so the saved text must carry enough digits to give
        // back the same double.
        store.setDouble(QStringLiteral("tenth"), 0.1);
    }
    IniKeyValueStore reopened(path);
    for (const auto &[key, text] : texts)
        EXPECT_EQ(reopened.getString(key), text) << key.toStdString();
    EXPECT_EQ(reopened.getInt(QStringLiteral("big")), 1'099'511'627'776);
    EXPECT_EQ(reopened.getInt(QStringLiteral("negative")), -42);
    // Compares an optional with false: a lost key would be nullopt, which is not equal to false,
    // and the check would fail.
    EXPECT_EQ(reopened.getBool(QStringLiteral("isFirstLaunch")), false);
    EXPECT_EQ(reopened.getDouble(QStringLiteral("tenth")), 0.1);
}

TEST(IniKeyValueStore, ClearAndRemoveReachTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("box.ini"));
    {
        IniKeyValueStore store(path);
        store.setString(QStringLiteral("invitationCode"), QStringLiteral("X1"));
        store.setInt(QStringLiteral("partnerIdKey"), 7);
        store.remove(QStringLiteral("partnerIdKey"));
    }
    EXPECT_EQ(IniKeyValueStore(path).keys(), QStringList{QStringLiteral("invitationCode")});
    {
        // This instance wrote nothing itself, so clear() has to reach keys that came from the
        // file.
        IniKeyValueStore store(path);
        store.clear();
    }
    EXPECT_TRUE(IniKeyValueStore(path).keys().isEmpty());
}

TEST(IniKeyValueStore, AWriteThatCannotReachTheFileFails)
{
    QTemporaryDir dir;
    // The store's folder would have to be where a plain file already is.
    QFile blocker(dir.filePath(QStringLiteral("taken")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Construction is expected to succeed even on this path; the error appears with the first
    // write.
    IniKeyValueStore store(dir.filePath(QStringLiteral("taken/preferences.ini")));

    EXPECT_THROW(store.setString(QStringLiteral("userNameKey"), QStringLiteral("Ana")), StoreError);
}
