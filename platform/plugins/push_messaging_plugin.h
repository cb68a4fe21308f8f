#pragma once
// Push messages from the messaging service. The desktop build registers no
// implementation, so calls through the registry fail with
// MissingPluginError.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace platform {

struct PushNotification
{
    QString title;
    QString body;
    bool hasAndroidSection = false;
};

struct PushMessage
{
    QString messageId;
    QList<std::pair<QString, QString>> data; // in the order the message carries them
    std::optional<PushNotification> notification;
};

enum class PushAuthorizationStatus {
    Authorized,
    Denied,
    NotDetermined,
    Provisional,
};

class PushMessagingPlugin
{
public:
    static constexpr const char *kChannel = "push_messaging";

    using ForegroundHandler = std::function<void(const PushMessage &message)>;
    using BackgroundHandler = std::function<QCoro::Task<void>(PushMessage message)>;

    virtual ~PushMessagingPlugin() = default;

    virtual QCoro::Task<PushAuthorizationStatus> requestPermission() = 0;
    // The device's push token; nothing when there is none yet.
    virtual QCoro::Task<std::optional<QString>> token() = 0;
    virtual void setForegroundMessageHandler(ForegroundHandler handler) = 0;
    virtual void setBackgroundMessageHandler(BackgroundHandler handler) = 0;
};

} // namespace platform
