#pragma once

// The application's link to push messaging and to the operating system's
// local notifications. The start-up calls it once, in this order: the
// background handler, requestPermission(), initialize(), getFCMToken(),
// setupForegroundMessageHandler(). Push messaging has no desktop
// implementation: its calls fail, are caught and logged, and no message
// ever arrives; local notifications still work.

#include "platform/plugins/push_messaging_plugin.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

struct NotificationStartup;

class NotificationService
{
public:
    NotificationService() = delete;

    // The identity local notifications are shown under (build settings).
    static QString appName();
    static QString appUserModelId();
    // The toast activation identifier, derived from the push project's web
    // application identifier.
    static QString guid();
    // The identifier's part after the last colon, padded with "0" to 32
    // characters and grouped 8-4-4-4-12; characters past the 32nd are dropped.
    static QString activationGuid(const QString &webAppId);

    static QCoro::Task<void> requestPermission();
    static QCoro::Task<void> initialize();
    // The push token, or none; never logged.
    static QCoro::Task<std::optional<QString>> getFCMToken();
    static void setupForegroundMessageHandler();
    static void registerBackgroundHandler();
    static QCoro::Task<void> handleBackgroundMessage(platform::PushMessage message);
    static void handleForegroundMessage(const platform::PushMessage &message);
    // Shows the message as a local notification when its notification part
    // carries the Android-specific section; nothing otherwise.
    static QCoro::Task<void> showLocalNotification(platform::PushMessage message);

    // The data map as text: "{key: value, key2: value2}".
    static QString payloadText(const platform::PushMessage &message);
    // The notification's id: a hash of its notification part.
    static int notificationId(const platform::PushNotification &notification);

    // The start-up steps above, for Application::setNotificationStartup.
    static NotificationStartup startupSteps();
};
