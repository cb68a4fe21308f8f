#pragma once
// Registration of the desktop plug-ins, in the host's order.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {
class PluginRegistry;
}

namespace host {

struct HostPluginContext
{
    QPointer<QWidget> dialogParent; // the main window
    QString dataDirectory;          // per-user application data (stores, key index)
    QString appName;
    QString version;
    QString buildNumber;
    QString libraryDirectory; // where the libraries loaded on first use live (the data folder)
};

// The nine services the host itself offers: auto-update, file selection,
// Firebase authentication, Firebase core, in-app web view, secure storage,
// permissions, share, URL launching.
void registerHostPlugins(platform::PluginRegistry &registry, const HostPluginContext &context);

// The application's own desktop services: file picking, local
// notifications, image picking, package information, paths, preferences
// storage, clipboard.
void registerApplicationPlugins(platform::PluginRegistry &registry, const HostPluginContext &context);

} // namespace host
