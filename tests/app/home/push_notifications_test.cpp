// Push messages and local notifications: the activation identifier, which
// messages are shown, and the start-up on a platform without push.
#include "app/core/application.h"
#include "app/home/notifications/notification_service.h"

#include "platform/plugins/local_notifications_plugin.h"
#include "platform/plugins/plugin_error.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/push_messaging_plugin.h"
#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/test_clock.h"
#include "tests/support/task_runner.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records what it is asked to show instead of displaying it. The entries stay in call order, so a
// test can check both that something was shown and that nothing was.
class FakeLocalNotifications final : public platform::LocalNotificationsPlugin
{
public:
    struct Shown
    {
        int id;
        QString title;
        QString body;
        QString payload;
    };
    // Empty until initialize has run, which makes it the flag that show tests as well as the
    // record of what the service passed in.
    std::optional<platform::NotificationSettings> settings;
    TapHandler onTap;
    QList<Shown> shown;

    QCoro::Task<void> initialize(platform::NotificationSettings given, TapHandler tap) override
    {
        settings = given;
        onTap = std::move(tap);
        co_return;
    }
    QCoro::Task<void> show(int id, QString title, QString body, QString payload) override
    {
        // Showing before the start-up step throws, so a wrong order of calls surfaces as an error
        // and leaves no entry in the list.
        if (!settings)
            throw platform::PluginError("not initialised");
        shown.append({id, title, body, payload});
        co_return;
    }
};

class FakePush final : public platform::PushMessagingPlugin
{
public:
    ForegroundHandler foreground;
    BackgroundHandler background;
    QCoro::Task<platform::PushAuthorizationStatus> requestPermission() override
    {
        co_return platform::PushAuthorizationStatus::Authorized;
    }
    QCoro::Task<std::optional<QString>> token() override { co_return u"push-token-secret"_s; }
    // The two setters only keep the handler. Nothing arrives by itself: a test plays the platform
    // by calling the stored handler.
    void setForegroundMessageHandler(ForegroundHandler handler) override { foreground = std::move(handler); }
    void setBackgroundMessageHandler(BackgroundHandler handler) override { background = std::move(handler); }
};

// Builds the same message on each call. androidSection counts only together with withNotification,
// so message(false, true) carries no notification at all.
platform::PushMessage message(bool withNotification, bool androidSection)
{
    platform::PushMessage m;
    m.messageId = u"m-1"_s;
    m.data = {{u"type"_s, u"lead"_s}, {u"id"_s, u"42"_s}};
    if (withNotification)
        m.notification = platform::PushNotification{u"New lead"_s, u"Ada Lovelace was assigned to you"_s, androidSection};
    return m;
}

} // namespace

TEST(NotificationGuidTest, PadsTheLastPartAndGroupsIt)
{
    // 22 characters: the last group ends in ten zeros.
    EXPECT_EQ(NotificationService::activationGuid(u"1:123456789:web:abcdef0123456789abcdef"_s),
              u"abcdef01-2345-6789-abcd-ef0000000000"_s);
    // Of the text after the last colon, 32 characters are kept: these 35 lose their closing XYZ,
    // and nothing is padded.
    EXPECT_EQ(NotificationService::activationGuid(u"1:2:web:0123456789abcdef0123456789abcdefXYZ"_s),
              u"01234567-89ab-cdef-0123-456789abcdef"_s);
    // Without a colon the whole text is used. Its characters are not checked for being
    // hexadecimal: the seven of "nocolon" get one zero to fill the group of eight.
    EXPECT_EQ(NotificationService::activationGuid(u"nocolon"_s), u"nocolon0-0000-0000-0000-000000000000"_s);
    EXPECT_EQ(NotificationService::activationGuid(u""_s), u"00000000-0000-0000-0000-000000000000"_s);
}

class PushNotificationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only local notifications are registered here, so a test runs as on a platform without
        // push unless it adds that plug-in itself.
        registry.registerPlugin<platform::LocalNotificationsPlugin>(local);
        platform::PluginRegistry::setInstance(&registry);
    }
    // The global pointer refers to a member of this fixture, so it has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { platform::PluginRegistry::setInstance(nullptr); }

    platform::PluginRegistry registry;
    std::shared_ptr<FakeLocalNotifications> local = std::make_shared<FakeLocalNotifications>();
};

TEST_F(PushNotificationsTest, OnlyANotificationWithItsAndroidSectionIsShown)
{
    runTask(NotificationService::initialize());
    // Stops the test here when the settings are empty, as the next checks dereference them.
    ASSERT_TRUE(local->settings);
    EXPECT_EQ(local->settings->appName, u"Rivevad"_s);
    EXPECT_EQ(local->settings->activationId, NotificationService::guid());

    runTask(NotificationService::showLocalNotification(message(false, false)));
    runTask(NotificationService::showLocalNotification(message(true, false)));
    EXPECT_TRUE(local->shown.isEmpty());

    runTask(NotificationService::handleBackgroundMessage(message(true, true)));
    ASSERT_EQ(local->shown.size(), 1);
    EXPECT_EQ(local->shown[0].title, u"New lead"_s);
    EXPECT_EQ(local->shown[0].body, u"Ada Lovelace was assigned to you"_s);
    // The payload is the data map written as {key: value, ...} without quotes, so it is not JSON.
    EXPECT_EQ(local->shown[0].payload, u"{type: lead, id: 42}"_s);
    // The id is worked out again from a second, equal message, so it has to be repeatable for the
    // same content.
    EXPECT_EQ(local->shown[0].id, NotificationService::notificationId(*message(true, true).notification));

    // A foreground message without a notification part shows nothing.
    NotificationService::handleForegroundMessage(message(false, true));
    // The foreground handler gives no task to wait for. Pending work is run first, so that a
    // notification shown late would still be counted.
    TestClock::flush();
    EXPECT_EQ(local->shown.size(), 1);

    LogCapture log;
    // The payload is 32 characters long: 13 up to the second key, 6 for that key, 12 for the name
    // and 1 for the closing brace. Only this length may reach the log, because a payload can carry
    // personal data.
    local->onTap(u"{type: lead, name: Ada Lovelace}"_s);
    EXPECT_TRUE(log.contains(u"Notification tapped: a payload of 32 characters"_s));
    EXPECT_FALSE(log.contains(u"Ada"_s));
}

TEST_F(PushNotificationsTest, WithoutPushTheStartUpStillInitialisesLocalNotifications)
{
    LogCapture log;
    const NotificationStartup steps = NotificationService::startupSteps();
    // The steps run in start-up order. Those that need push must log and return, since an
    // exception from one of them would keep the local notifications from being initialised.
    steps.registerBackgroundHandler();
    runTask(steps.requestPermission());
    runTask(steps.initialize());
    EXPECT_FALSE(runTask(steps.getFCMToken()));
    steps.setupForegroundMessageHandler();

    EXPECT_TRUE(local->settings);
    EXPECT_TRUE(log.contains(u"requestPermission unavailable: "_s));
    EXPECT_TRUE(log.contains(u"Error getting FCM token: "_s));
}

TEST_F(PushNotificationsTest, WithPushMessagesReachTheHandlersAndTheTokenIsNeverLogged)
{
    auto push = std::make_shared<FakePush>();
    // Registered before the first step runs, so that every step finds the push plug-in.
    registry.registerPlugin<platform::PushMessagingPlugin>(push);
    LogCapture log;
    const NotificationStartup steps = NotificationService::startupSteps();
    steps.registerBackgroundHandler();
    runTask(steps.requestPermission());
    runTask(steps.initialize());
    EXPECT_EQ(runTask(steps.getFCMToken()), u"push-token-secret"_s);
    steps.setupForegroundMessageHandler();
    EXPECT_TRUE(log.contains(u"User granted permission: authorized"_s));

    ASSERT_TRUE(push->foreground && push->background);
    push->foreground(message(true, true));
    runTask(push->background(message(true, true)));
    // The background call was awaited but the foreground one was not, so the second entry may
    // arrive a little later.
    EXPECT_TRUE(waitUntil([&] { return local->shown.size() == 2; }));
    // The capture began before the first step, so this covers the start-up as well as both
    // messages.
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(u"push-token-secret"_s)) << line.toStdString();
}
