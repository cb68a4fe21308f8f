/*
 * Brings the application up inside a window the host supplies, and offers a scheduler one
 * background contact-sync task. startAsync() runs the sequence: plug-in registry, local stores,
 * environment, Firebase, secrets, side work and last the root view; start() blocks on it and
 * passes its exit code on. Work the first frame can do without is queued on FirstFrameGate. The
 * notification steps and the home controller's functions sit in two process-wide statics, so a
 * replacement has to be installed before the code that copies them runs.
 */
#include "app/core/application.h"

#include "app/core/box_store.h"
#include "app/core/build_settings.h"
#include "app/core/env_settings.h"
#include "app/core/feature_library.h"
#include "app/core/first_frame_gate.h"
#include "app/core/my_app.h"
#include "app/core/shared_pref.h"
#include "app/core/startup_work.h"

#include "platform/env/env_reader.h"
#include "platform/log/logger.h"
#include "platform/log/startup_trace.h"
#include "platform/overlay/overlay_host.h"
#include "platform/plugins/background_tasks_plugin.h"
#include "platform/plugins/firebase_core_plugin.h"
#include "platform/plugins/local_notifications_plugin.h"
#include "platform/plugins/package_info_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/push_messaging_plugin.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QMainWindow>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kMain = u"main: ";

// Built on first use, which keeps it independent of the order in which static objects of other
// sources are initialised. It holds the plug-in defaults until setNotificationStartup() replaces
// the whole set.
NotificationStartup &notificationStartup()
{
    static NotificationStartup steps = NotificationStartup::pluginDefaults();
    return steps;
}

// Starts with both functions empty; backgroundTask() tests them before it calls either.
HomeControllerSeam &homeControllerSeam()
{
    static HomeControllerSeam seam;
    return seam;
}

QString describe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

QString textOf(const char *value)
{
    return QString::fromUtf8(value);
}

// Awaits each asynchronous step before the next begins, so the permission request has ended before
// local notifications are initialised and the token is asked for. An empty function is skipped.
// The steps come by value: the coroutine frame then owns them across its suspensions, even when
// the caller's copy is gone.
QCoro::Task<void> runNotificationSteps(NotificationStartup steps)
{
    if (steps.registerBackgroundHandler)
        steps.registerBackgroundHandler();
    if (steps.requestPermission)
        co_await steps.requestPermission();
    if (steps.initialize)
        co_await steps.initialize();
    if (steps.getFCMToken) {
        // The token itself never reaches the log.
        if (const std::optional<QString> token = co_await steps.getFCMToken(); token && !token->isEmpty())
            platform::log::debug(u"", u"FCM Token obtained");
    }
    if (steps.setupForegroundMessageHandler)
        steps.setupForegroundMessageHandler();
}

} // namespace

// The lambdas look the plug-ins up when a step runs, not when the set is built, so the set may be
// created before the registry is in place. The coroutine lambdas capture nothing: a capture would
// live in the lambda object, not in the coroutine frame, and could dangle after the first
// suspension.
NotificationStartup NotificationStartup::pluginDefaults()
{
    NotificationStartup steps;
    steps.registerBackgroundHandler = [] {
        try {
            platform::PluginRegistry::current().get<platform::PushMessagingPlugin>().setBackgroundMessageHandler(
                [](platform::PushMessage message) -> QCoro::Task<void> {
                    platform::log::debug(u"Handling a background message: ", message.messageId);
                    co_return;
                });
        } catch (const std::exception &error) {
            platform::log::debug(u"Background message handler unavailable: ", describe(error));
        }
    };
    steps.requestPermission = []() -> QCoro::Task<void> {
        try {
            co_await platform::PluginRegistry::current().get<platform::PushMessagingPlugin>().requestPermission();
        } catch (const std::exception &error) {
            platform::log::debug(u"requestPermission unavailable: ", describe(error));
        }
    };
    steps.initialize = []() -> QCoro::Task<void> {
        try {
            platform::NotificationSettings settings;
            // The application name is optional: find() gives a pointer to test, and without the
            // plug-in the settings keep their default name.
            if (const auto *info = platform::PluginRegistry::current().find<platform::PackageInfoPlugin>())
                settings.appName = info->packageInfo().appName;
            auto initializing = platform::PluginRegistry::current().get<platform::LocalNotificationsPlugin>().initialize(
                settings, [](const QString &payload) {
                    // Only the length is logged, which keeps the payload's content out of the log.
                    platform::log::debug(u"Notification tapped: ", u"a payload of %1 characters"_s.arg(payload.size()));
                });
            co_await initializing;
        } catch (const std::exception &error) {
            platform::log::debug(u"Local notifications init unavailable: ", describe(error));
        }
    };
    steps.getFCMToken = []() -> QCoro::Task<std::optional<QString>> {
        try {
            co_return co_await platform::PluginRegistry::current().get<platform::PushMessagingPlugin>().token();
        } catch (const std::exception &error) {
            platform::log::debug(u"Error getting FCM token: ", describe(error));
        }
        // Reached after a caught exception: the caller sees the same "no token" as when the
        // plug-in has none to give.
        co_return std::nullopt;
    };
    steps.setupForegroundMessageHandler = [] {
        try {
            platform::PluginRegistry::current().get<platform::PushMessagingPlugin>().setForegroundMessageHandler(
                [](const platform::PushMessage &message) {
                    platform::log::debug(u"Foreground message: ", message.messageId);
                });
        } catch (const std::exception &error) {
            platform::log::debug(u"Foreground message handler unavailable: ", describe(error));
        }
    };
    return steps;
}

void Application::setNotificationStartup(NotificationStartup steps)
{
    notificationStartup() = std::move(steps);
}

void Application::setHomeControllerSeam(HomeControllerSeam seam)
{
    homeControllerSeam() = std::move(seam);
}

// Joins the path without checking that the file exists: "/opt/app/data" gives
// "/opt/app/data/assets/.env". A missing file shows up when startAsync() loads it.
QString Application::envAssetPath(const QString &dataDir)
{
    return QDir(dataDir).filePath(u"assets/.env"_s);
}

platform::FirebaseOptions Application::firebaseOptions()
{
    // The values go in by position and must follow the field order of platform::FirebaseOptions.
    // All seven are passed as QString, so two swapped ones would still compile.
    return {textOf(build_settings::kFirebaseApiKey),          textOf(build_settings::kFirebaseAppId),
            textOf(build_settings::kFirebaseMessagingSenderId), textOf(build_settings::kFirebaseProjectId),
            textOf(build_settings::kFirebaseAuthDomain),      textOf(build_settings::kFirebaseStorageBucket),
            textOf(build_settings::kFirebaseMeasurementId)};
}

int Application::start(const platform::AppLaunch &launch)
{
    // The host wants the outcome before it enters its event loop; the steps
    // that wait (Firebase, the credential store) run in a local one.
    return QCoro::waitFor(startAsync(launch));
}

// Takes `launch` by value, because a coroutine that suspends must not depend on a reference to its
// caller's object. A non-zero result is given before MyApp is created, so the window gets no root
// view from a failed start.
QCoro::Task<int> Application::startAsync(platform::AppLaunch launch)
{
    if (!launch.plugins || !launch.window) {
        platform::log::error(kMain, u"the host gave no window or no plug-ins"_s);
        co_return 1;
    }
    // The UI binding: this library's plug-in registry is the host's.
    platform::PluginRegistry::setInstance(launch.plugins);

    // The stores come before everything that reads them: preloadSecrets() and the access-token
    // test below both need SharedPref.
    try {
        BoxStore::open(*launch.plugins);
        SharedPref::open(*launch.plugins);
    } catch (const std::exception &error) {
        platform::log::error(kMain, u"the local stores cannot be opened: "_s + describe(error));
        co_return 1;
    }

    const QString envPath = envAssetPath(launch.dataDir);
    const std::optional<QMap<QString, QString>> env = platform::EnvFile::load(envPath);
    // An unreadable asset (no value) and a readable one without entries end the start alike;
    // EnvSettings is never loaded from an empty map.
    if (!env || env->isEmpty()) {
        platform::log::error(kMain, u"the environment asset is missing or empty: "_s + envPath);
        co_return 1;
    }
    EnvSettings::load(*env);
    platform::startupMark("stores-and-env");

    // Unlike the notification steps, a failure here is fatal. It also returns before anything is
    // queued on the window, so no notification step runs after it.
    try {
        co_await launch.plugins->get<platform::FirebaseCorePlugin>().initializeApp(firebaseOptions());
    } catch (const std::exception &error) {
        platform::log::error(kMain, u"Firebase initialisation failed: "_s + describe(error));
        co_return 1;
    }

    // Time zones: QTimeZone reads the system's database when asked; nothing
    // to load.

    // The notification steps talk to the desktop's message bus and tray;
    // nothing in the first frame needs them.
    FirstFrameGate::afterFirstFrame(launch.window, [steps = notificationStartup()] {
        // Nobody awaits this task: with QCoro the coroutine goes on after its Task object is
        // destroyed. The steps were copied when the callback was queued, so a later
        // setNotificationStartup() does not change this run.
        [[maybe_unused]] auto running = runNotificationSteps(steps);
    });

    // Orientation, system-bar style and the back button have no desktop
    // counterpart. The tokens are read into memory before the first request.
    platform::startupMark("firebase");
    // Has to finish before the token test below, which decides whether the features library is
    // loaded now or after the first frame.
    co_await SharedPref::preloadSecrets();
    platform::startupMark("secrets-read");

    // A signed-in start opens the home page, which the features library
    // holds: it is in before the first page. Otherwise it loads once the
    // first frame is out, long before the splash opens anything else.
    if (!SharedPref::readString(PrefKeys::userAccessTokenKey).isEmpty())
        FeatureLibrary::ensureLoaded();
    else
        FirstFrameGate::afterFirstFrame(launch.window, [] { FeatureLibrary::ensureLoaded(); });

    // What ran aside (the fonts) is in place before the first page measures
    // any text.
    StartupWork::waitAll();
    platform::startupMark("startup-work-done");
    platform::OverlayHost::install(launch.window);
    new MyApp(launch.window); // the window's central widget from now on
    platform::startupMark("first-page-built");
    co_return 0;
}

// A missing plug-in is logged and otherwise ignored, so the caller gets no sign that the task was
// not handed over.
void Application::callbackDispatcher()
{
    try {
        platform::PluginRegistry::current().get<platform::BackgroundTasksPlugin>().initialize(&Application::backgroundTask);
    } catch (const std::exception &error) {
        platform::log::debug(u"BackgroundService unavailable: ", describe(error));
    }
}

QCoro::Task<bool> Application::backgroundTask(QString taskName, QVariantMap)
{
    platform::log::debug(u"", u"BackgroundService callbackDispatcher");
    // Unknown names are turned away before the features library is loaded, so they cost nothing
    // and leave the run counter alone.
    if (taskName != u"contactSyncTask"_s)
        co_return false;
    FeatureLibrary::ensureLoaded();
    try {
        // A copy, so that the function objects stay alive while fetchContacts() is awaited, even
        // if setHomeControllerSeam() installs others meanwhile. It is taken after ensureLoaded(),
        // so a seam installed during loading is seen.
        const HomeControllerSeam seam = homeControllerSeam();
        if (!seam.findOrCreate || !seam.fetchContacts)
            throw std::runtime_error("HomeController is not part of this build");
        seam.findOrCreate();
        platform::log::debug(u"", u"BackgroundService contactSyncTask API call");
        // The count is saved before the contacts are fetched, so it counts attempts: with 4
        // stored, a run whose fetch throws still leaves 5 and gives false. A run that stops at the
        // empty-seam test or in findOrCreate() is not counted.
        const qint64 count = SharedPref::readInt(PrefKeys::countTask) + 1;
        const QString line = u"Background task run count: "_s + QString::number(count);
        platform::log::debug(u"", line);
        SharedPref::saveInt(PrefKeys::countTask, count);
        platform::log::info(u"", line); // the developer log
        co_await seam.fetchContacts();
        co_return true;
    } catch (const std::exception &error) {
        platform::log::debug(u"BackgroundService contactSyncTask failed: ", describe(error));
    }
    co_return false;
}
