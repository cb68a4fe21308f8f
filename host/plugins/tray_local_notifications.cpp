/*
 * Shows notifications as messages of a tray icon that initialize creates; until that has
 * succeeded, show throws a PluginError. One click handler serves the messages and hands back the
 * payload of the latest show.
 */
#include "host/plugins/tray_local_notifications.h"

#include "host/session_bus.h"
#include "platform/plugins/plugin_error.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>

namespace host {

QString trayMessageBody(const QString &body, bool drawsMarkup)
{
    return drawsMarkup ? body.toHtmlEscaped() : body;
}

TrayLocalNotifications::TrayLocalNotifications(QIcon icon)
    : m_icon(std::move(icon))
{
}

// Defined here, where QSystemTrayIcon is complete, because the unique_ptr member has to delete it.
TrayLocalNotifications::~TrayLocalNotifications() = default;

QCoro::Task<void> TrayLocalNotifications::initialize(platform::NotificationSettings settings, TapHandler onTap)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        throw platform::PluginError("No system tray is available to show notifications");
    if (!QSystemTrayIcon::supportsMessages())
        throw platform::PluginError("The system tray cannot show notifications");
    QIcon icon = m_icon;
    // A tray entry needs an image to be seen, so the window icon and then a style icon stand in.
    if (icon.isNull())
        icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    m_tray = std::make_unique<QSystemTrayIcon>(icon);
    m_tray->setToolTip(settings.appName);
    m_onTap = std::move(onTap);
    // The tray is also the context object, so the connection ends with it and cannot outlive this.
    QObject::connect(m_tray.get(), &QSystemTrayIcon::messageClicked, m_tray.get(), [this] {
        if (m_onTap)
            m_onTap(m_lastPayload);
    });
    m_tray->show();
    co_return;
}

QCoro::Task<void> TrayLocalNotifications::show(int, QString title, QString body, QString payload)
{
    if (!m_tray)
        throw platform::PluginError("Local notifications are not initialised");
    m_lastPayload = std::move(payload);
    m_tray->showMessage(title, trayMessageBody(body, trayMessagesDrawMarkup()), m_tray->icon());
    co_return;
}

} // namespace host
