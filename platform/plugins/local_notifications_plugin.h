#pragma once
// Notifications shown by the operating system outside the window.

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace platform {

struct NotificationSettings
{
    QString appName;
    QString appUserModelId; // the identity the system shows the notification under
    QString activationId;
};

class LocalNotificationsPlugin
{
public:
    static constexpr const char *kChannel = "local_notifications";

    using TapHandler = std::function<void(const QString &payload)>;

    virtual ~LocalNotificationsPlugin() = default;

    // Fails with PluginError when the system cannot show notifications.
    // `onTap` hears the payload of a notification the user clicks.
    virtual QCoro::Task<void> initialize(NotificationSettings settings, TapHandler onTap) = 0;
    // Fails with PluginError before a successful initialize().
    virtual QCoro::Task<void> show(int id, QString title, QString body, QString payload) = 0;
};

} // namespace platform
