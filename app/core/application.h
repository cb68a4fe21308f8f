#pragma once
// Start-up of the application inside the host's window, and the two entry
// points that only the platform calls (push messages in the background, the
// background task scheduler).

#include "platform/app_entry.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace platform {
struct FirebaseOptions;
}

// The push and local-notification steps of the start-up, in the order they
// run. Each step catches its own failures: none of them stops the start-up.
// The defaults go straight to the push-messaging and local-notification
// plug-ins; the notification service of the home shell replaces them.
struct NotificationStartup {
    std::function<void()> registerBackgroundHandler;
    std::function<QCoro::Task<void>()> requestPermission;
    std::function<QCoro::Task<void>()> initialize;
    // The device's push token, nothing when there is none.
    std::function<QCoro::Task<std::optional<QString>>()> getFCMToken;
    std::function<void()> setupForegroundMessageHandler;

    static NotificationStartup pluginDefaults();
};

// What the background contact-sync task needs of the home shell's
// HomeController, which the core cannot name.
struct HomeControllerSeam {
    // Finds HomeController in the locator, or creates and registers it.
    std::function<void()> findOrCreate;
    // HomeController.fetchContacts(): device contacts synchronised with the backend.
    std::function<QCoro::Task<void>()> fetchContacts;
};

class Application
{
public:
    Application() = delete;

    // Runs the start-up in order and fills `launch.window` with the root
    // view: 0 on success; non-zero, with nothing shown, when the ".env" asset
    // is missing or empty, the stores cannot be opened or Firebase fails to
    // initialise.
    static int start(const platform::AppLaunch &launch);
    static QCoro::Task<int> startAsync(platform::AppLaunch launch);

    // The path of the environment asset below the data folder.
    static QString envAssetPath(const QString &dataDir);

    // The Firebase default-app options of this build.
    static platform::FirebaseOptions firebaseOptions();

    static void setNotificationStartup(NotificationStartup steps);
    static void setHomeControllerSeam(HomeControllerSeam seam);

    // The scheduler's entry: hands backgroundTask() to the background-task
    // plug-in and returns. The start-up registers no task; nothing calls this
    // on the desktop, whose build has no scheduler.
    static void callbackDispatcher();
    // One scheduled task: true when it ran. Only "contactSyncTask" runs; it
    // counts its runs under the preference `countTask`.
    static QCoro::Task<bool> backgroundTask(QString taskName, QVariantMap input);
};
