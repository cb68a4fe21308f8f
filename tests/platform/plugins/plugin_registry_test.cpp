/*
 * Checks PluginRegistry, which files one implementation per plugin interface and looks it up by
 * type or by channel name. Small in-memory implementations are registered through shared pointers
 * and fetched again with find, which gives null when nothing is registered, or get, which throws.
 * The last test covers the process-wide instance pointer, whose validity is tied to the lifetime
 * of the registry it points to.
 */
#include "platform/plugins/clipboard_plugin.h"
#include "platform/plugins/package_info_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/push_messaging_plugin.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Keeps the text in memory, so the tests do not touch the system clipboard.
class FakeClipboard final : public ClipboardPlugin
{
public:
    void setText(const QString &text) override { m_text = text; }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

// An implementation whose interface is not its first base: the registry
// must hand out the interface part, not the start of the object.
class ObjectPackageInfo final : public QObject, public PackageInfoPlugin
{
public:
    explicit ObjectPackageInfo(QString version)
        : m_version(std::move(version))
    {
    }
    // Only the version differs between instances, which lets a test tell which implementation
    // answered.
    PackageInfo packageInfo() const override { return {QStringLiteral("Rivevad"), {}, m_version, {}}; }

private:
    QString m_version;
};

} // namespace

TEST(PluginRegistry, KeepsTheOrderOfFirstRegistration)
{
    PluginRegistry registry;
    registry.registerPlugin<ClipboardPlugin>(std::make_shared<FakeClipboard>());
    registry.registerPlugin<PackageInfoPlugin>(std::make_shared<ObjectPackageInfo>(QStringLiteral("1.0")));
    // Replacing an implementation keeps its channel's place.
    registry.registerPlugin<ClipboardPlugin>(std::make_shared<FakeClipboard>());

    // The clipboard was registered again last, yet it still comes first.
    EXPECT_EQ(registry.registrationOrder(), (QStringList{QStringLiteral("clipboard"), QStringLiteral("package_info")}));
}

TEST(PluginRegistry, FindsTheInterfaceOfAnImplementationWithOtherBases)
{
    PluginRegistry registry;
    registry.registerPlugin<PackageInfoPlugin>(std::make_shared<ObjectPackageInfo>(QStringLiteral("1.3.0")));

    ASSERT_NE(registry.find<PackageInfoPlugin>(), nullptr);
    // The call goes through the interface's virtual table, so a pointer to the QObject part would
    // not give this version.
    EXPECT_EQ(registry.get<PackageInfoPlugin>().packageInfo().version, QStringLiteral("1.3.0"));
}

TEST(PluginRegistry, ReplacementServesTheNewImplementation)
{
    PluginRegistry registry;
    registry.registerPlugin<PackageInfoPlugin>(std::make_shared<ObjectPackageInfo>(QStringLiteral("1")));
    registry.registerPlugin<PackageInfoPlugin>(std::make_shared<ObjectPackageInfo>(QStringLiteral("2")));

    EXPECT_EQ(registry.get<PackageInfoPlugin>().packageInfo().version, QStringLiteral("2"));
}

TEST(PluginRegistry, AMissingServiceFailsWithItsChannel)
{
    PluginRegistry registry;
    registry.registerPlugin<ClipboardPlugin>(std::make_shared<FakeClipboard>());

    // find and contains report absence quietly; only get treats it as an error.
    EXPECT_EQ(registry.find<PushMessagingPlugin>(), nullptr);
    EXPECT_FALSE(registry.contains("push_messaging"));
    try {
        registry.get<PushMessagingPlugin>();
        // Reached only if get returned normally. FAIL records a fatal failure and leaves the test.
        FAIL() << "expected MissingPluginError";
    } catch (const MissingPluginError &error) {
        EXPECT_STREQ(error.what(), "No implementation found on channel push_messaging");
        EXPECT_EQ(error.channel(), "push_messaging");
    }
    // Callers that only know the standard hierarchy catch it too.
    EXPECT_THROW(registry.get<PushMessagingPlugin>(), std::runtime_error);
}

TEST(PluginRegistry, TheInstanceIsClearedWhenItsRegistryGoes)
{
    {
        PluginRegistry registry;
        // The registry is a local object and the instance is only a pointer to it, so its
        // destructor has to clear the pointer; otherwise instance() would dangle after this block.
        PluginRegistry::setInstance(&registry);
        EXPECT_EQ(PluginRegistry::instance(), &registry);
    }
    EXPECT_EQ(PluginRegistry::instance(), nullptr);
}
