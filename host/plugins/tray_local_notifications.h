#pragma once
// Local notifications as balloon messages of a system tray icon.

#include "platform/plugins/local_notifications_plugin.h"

#include <QIcon>

#include <memory>

class QSystemTrayIcon;

namespace host {

// The body a tray message is handed: escaped where the tray draws it as
// markup (`drawsMarkup`), so that a name such as "<b>x</b>" or "R&D" reads as
// typed; as it is elsewhere. The title is plain text everywhere.
QString trayMessageBody(const QString &body, bool drawsMarkup);

class TrayLocalNotifications final : public platform::LocalNotificationsPlugin
{
public:
    // `icon` is shown in the tray; a null icon takes the application's.
    explicit TrayLocalNotifications(QIcon icon = {});
    ~TrayLocalNotifications() override;

    QCoro::Task<void> initialize(platform::NotificationSettings settings, TapHandler onTap) override;
    QCoro::Task<void> show(int id, QString title, QString body, QString payload) override;

private:
    QIcon m_icon;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    TapHandler m_onTap;
    QString m_lastPayload; // the tray shows one message at a time
};

} // namespace host
