/*
 * Asks for push permission and a token, receives push messages, and shows those that qualify as
 * local notifications. The functions are static and hold no state beyond the cached guid().
 * startupSteps() passes them to the application, which runs them, and the two message handlers
 * registered there both lead to showLocalNotification(). A std::exception from a plugin is caught
 * within the step that met it and logged, so one failing step does not stop the next.
 */
#include "app/home/notifications/notification_service.h"

#include "app/core/application.h"
#include "app/home/notifications/notification_build_settings.h" // generated

#include "platform/log/logger.h"
#include "platform/plugins/local_notifications_plugin.h"
#include "platform/plugins/plugin_registry.h"

#include <QHash>
#include <QStringList>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

QString describe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

QString statusName(platform::PushAuthorizationStatus status)
{
    switch (status) {
    case platform::PushAuthorizationStatus::Authorized:
        return u"authorized"_s;
    case platform::PushAuthorizationStatus::Denied:
        return u"denied"_s;
    case platform::PushAuthorizationStatus::NotDetermined:
        return u"notDetermined"_s;
    case platform::PushAuthorizationStatus::Provisional:
        return u"provisional"_s;
    }
    // Reached only for a value that matches none of the enumerators above.
    return u"unknown"_s;
}

void logMessage(const platform::PushMessage &message, bool withId)
{
    if (withId)
        platform::log::debug(u"Handling a background message: ", message.messageId);
    // The keys only: the values may name people.
    QStringList keys;
    for (const auto &entry : message.data)
        keys.append(entry.first);
    platform::log::debug(u"Message data: ", u'{' + keys.join(u", "_s) + u'}');
}

} // namespace

QString NotificationService::appName()
{
    return QString::fromUtf8(notification_build_settings::kAppName);
}

QString NotificationService::appUserModelId()
{
    return QString::fromUtf8(notification_build_settings::kAppUserModelId);
}

QString NotificationService::guid()
{
    // Computed on the first call and kept, since the build setting cannot change during a run.
    static const QString value = activationGuid(QString::fromUtf8(notification_build_settings::kPushWebAppId));
    return value;
}

QString NotificationService::activationGuid(const QString &webAppId)
{
    // For example "1:23:web:abc" gives the part "abc", which is padded to "abc" and 29 zeros and
    // grouped as "abc00000-0000-0000-0000-000000000000". Without a colon the whole text is used.
    const qsizetype colon = webAppId.lastIndexOf(u':');
    const QString part = colon < 0 ? webAppId : webAppId.mid(colon + 1);
    // leftJustified() pads but does not cut here; a longer part loses its tail because the last
    // group below ends at the 32nd character.
    const QString padded = part.leftJustified(32, u'0');
    return u"%1-%2-%3-%4-%5"_s.arg(padded.mid(0, 8), padded.mid(8, 4), padded.mid(12, 4), padded.mid(16, 4),
                                     padded.mid(20, 12));
}

QString NotificationService::payloadText(const platform::PushMessage &message)
{
    QStringList pairs;
    pairs.reserve(message.data.size());
    for (const auto &[key, value] : message.data)
        pairs.append(key + u": "_s + value);
    // An empty data map gives "{}".
    return u'{' + pairs.join(u", "_s) + u'}';
}

int NotificationService::notificationId(const platform::PushNotification &notification)
{
    // The data map is not part of the hash, so two messages with the same title, body and Android
    // flag get the same id even when their data differ.
    const size_t seed = qHashMulti(0, notification.title, notification.body, notification.hasAndroidSection);
    // Keeping the low 31 bits makes the id fit a non-negative int: 0xffffffff becomes 0x7fffffff.
    return int(seed & 0x7fffffff);
}

QCoro::Task<void> NotificationService::requestPermission()
{
    // The block covers the plugin lookup, the call and the wait, because an exception from the
    // task is thrown again at co_await.
    try {
        auto asking = platform::PluginRegistry::current().get<platform::PushMessagingPlugin>().requestPermission();
        const platform::PushAuthorizationStatus status = co_await asking;
        platform::log::debug(u"User granted permission: ", statusName(status));
    } catch (const std::exception &error) {
        platform::log::debug(u"requestPermission unavailable: ", describe(error));
    }
}

QCoro::Task<void> NotificationService::initialize()
{
    try {
        platform::NotificationSettings settings{appName(), appUserModelId(), guid()};
        auto starting = platform::PluginRegistry::current().get<platform::LocalNotificationsPlugin>().initialize(
            settings, [](const QString &payload) {
                // Only the length is logged, because the payload holds the message's data values.
                platform::log::debug(u"Notification tapped: ", u"a payload of %1 characters"_s.arg(payload.size()));
            });
        co_await starting;
    } catch (const std::exception &error) {
        platform::log::debug(u"Local notifications init unavailable: ", describe(error));
    }
}

QCoro::Task<std::optional<QString>> NotificationService::getFCMToken()
{
    try {
        auto reading = platform::PluginRegistry::current().get<platform::PushMessagingPlugin>().token();
        co_return co_await reading;
    } catch (const std::exception &error) {
        platform::log::debug(u"Error getting FCM token: ", describe(error));
    }
    // Reached only after a caught failure, so callers see no token rather than an exception.
    co_return std::nullopt;
}

void NotificationService::setupForegroundMessageHandler()
{
    try {
        // This only installs the handler; handleForegroundMessage() runs later, when the plugin
        // delivers a message.
        platform::PluginRegistry::current().get<platform::PushMessagingPlugin>().setForegroundMessageHandler(&handleForegroundMessage);
    } catch (const std::exception &error) {
        platform::log::debug(u"Foreground message handler unavailable: ", describe(error));
    }
}

void NotificationService::registerBackgroundHandler()
{
    try {
        platform::PluginRegistry::current().get<platform::PushMessagingPlugin>().setBackgroundMessageHandler(&handleBackgroundMessage);
    } catch (const std::exception &error) {
        platform::log::debug(u"Background message handler unavailable: ", describe(error));
    }
}

void NotificationService::handleForegroundMessage(const platform::PushMessage &message)
{
    logMessage(message, false);
    // This handler returns nothing and cannot wait, so the showing goes on by itself. That works
    // because showLocalNotification() takes the message by value and keeps its own copy, whatever
    // happens to the reference received here.
    if (message.notification)
        [[maybe_unused]] auto showing = showLocalNotification(message);
}

QCoro::Task<void> NotificationService::handleBackgroundMessage(platform::PushMessage message)
{
    logMessage(message, true);
    if (message.notification) {
        auto showing = showLocalNotification(message);
        // Waiting keeps this task unfinished until the notification has been shown or has failed.
        co_await showing;
    }
}

QCoro::Task<void> NotificationService::showLocalNotification(platform::PushMessage message)
{
    // The first test protects the second: a message that carries only data has no notification
    // part to look into.
    if (!message.notification || !message.notification->hasAndroidSection)
        co_return;
    // The reference stays valid across the wait below, because the message is a by-value parameter
    // and lives as long as the coroutine does.
    const platform::PushNotification &notification = *message.notification;
    try {
        auto showing = platform::PluginRegistry::current().get<platform::LocalNotificationsPlugin>().show(
            notificationId(notification), notification.title, notification.body, payloadText(message));
        co_await showing;
    } catch (const std::exception &error) {
        // Not shown; nothing else depends on it.
        platform::log::debug(u"Local notification not shown: ", describe(error));
    }
}

NotificationStartup NotificationService::startupSteps()
{
    // Nothing runs here. The steps are plain function pointers, and their order is up to the code
    // that calls them.
    NotificationStartup steps;
    steps.registerBackgroundHandler = &registerBackgroundHandler;
    steps.requestPermission = &requestPermission;
    steps.initialize = &initialize;
    steps.getFCMToken = &getFCMToken;
    steps.setupForegroundMessageHandler = &setupForegroundMessageHandler;
    return steps;
}
