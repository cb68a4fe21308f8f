/*
 * Creates the desktop plug-ins and enters each in the registry under its platform interface type.
 * The two functions cover different interfaces, take their folders, names and dialog parent from a
 * HostPluginContext, and look nothing up in the registry. Two costs are put off until needed: the
 * web engine loads with the first view, and the credential store is probed at the first access.
 */
#include "host/plugins/register_plugins.h"

#include "host/plugins/desktop_auto_update.h"
#include "host/plugins/desktop_clipboard.h"
#include "host/plugins/desktop_firebase_auth.h"
#include "host/plugins/desktop_firebase_core.h"
#include "host/plugins/desktop_mail_composer.h"
#include "host/plugins/desktop_package_info.h"
#include "host/plugins/desktop_permissions.h"
#include "host/plugins/desktop_share.h"
#include "host/plugins/desktop_url_launching.h"
#include "host/plugins/dialog_file_picking.h"
#include "host/plugins/dialog_file_selection.h"
#include "host/plugins/dialog_image_picking.h"
#include "host/plugins/ini_preferences_storage.h"
#include "host/plugins/keychain_secure_storage.h"
#include "host/session_bus.h"
#include "host/plugins/lazy_web_view.h"
#include "host/plugins/standard_paths.h"
#include "host/plugins/tray_local_notifications.h"
#include "platform/plugins/plugin_registry.h"

#include <QDir>

namespace host {

using namespace platform;

void registerHostPlugins(PluginRegistry &registry, const HostPluginContext &context)
{
    registry.registerPlugin<AutoUpdatePlugin>(std::make_shared<DesktopAutoUpdate>());
    registry.registerPlugin<FileSelectionPlugin>(std::make_shared<DialogFileSelection>(context.dialogParent));
    registry.registerPlugin<FirebaseAuthPlugin>(std::make_shared<DesktopFirebaseAuth>());
    registry.registerPlugin<FirebaseCorePlugin>(std::make_shared<DesktopFirebaseCore>());
    // Only the path is stored here, so a missing library goes unnoticed until the first
    // createWebView(), which then throws PluginError.
    registry.registerPlugin<WebViewPlugin>(
        std::make_shared<LazyWebViewPlugin>(QDir(context.libraryDirectory).filePath(webViewLibraryName())));
    // appName is the service name under which the secrets are filed, so after a change of name the
    // earlier entries are no longer found. The default timeout is spelled out because the
    // reachability check follows it in the parameter list.
    registry.registerPlugin<SecureStoragePlugin>(std::make_shared<KeychainSecureStorage>(
        context.appName, QDir(context.dataDirectory).filePath(QStringLiteral("secure_storage_keys.ini")),
        KeychainSecureStorage::kDefaultTimeout, [] { return credentialStoreReachable(); }));
    registry.registerPlugin<PermissionsPlugin>(std::make_shared<DesktopPermissions>());
    registry.registerPlugin<SharePlugin>(std::make_shared<DesktopShare>());
    registry.registerPlugin<UrlLaunchingPlugin>(std::make_shared<DesktopUrlLaunching>());
}

void registerApplicationPlugins(PluginRegistry &registry, const HostPluginContext &context)
{
    registry.registerPlugin<FilePickingPlugin>(std::make_shared<DialogFilePicking>(context.dialogParent));
    registry.registerPlugin<LocalNotificationsPlugin>(std::make_shared<TrayLocalNotifications>());
    registry.registerPlugin<ImagePickingPlugin>(std::make_shared<DialogImagePicking>(context.dialogParent));
    // Matched by position: appName fills the first two fields, then come version and build number.
    registry.registerPlugin<PackageInfoPlugin>(std::make_shared<DesktopPackageInfo>(
        PackageInfo{context.appName, context.appName, context.version, context.buildNumber}));
    registry.registerPlugin<PathsPlugin>(std::make_shared<StandardPaths>());
    // The key index above lies in this folder too, so the store name "secure_storage_keys" is
    // taken.
    registry.registerPlugin<PreferencesStoragePlugin>(std::make_shared<IniPreferencesStorage>(context.dataDirectory));
    registry.registerPlugin<ClipboardPlugin>(std::make_shared<DesktopClipboard>());
    registry.registerPlugin<MailComposerPlugin>(std::make_shared<DesktopMailComposer>());
}

} // namespace host
