#include "host/host_program.h"

#include "host/command_line.h"
#include "host/first_frame.h"
#include "host/host_window.h"
#include "host/session_bus.h"
#include "host/startup_warm_up.h"
#include "host/plugins/register_plugins.h"
#include "host/windows_integration.h"
#include "platform/app_entry.h"
#include "platform/log/startup_trace.h"
#include "platform/plugins/plugin_registry.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibrary>
#include <QStandardPaths>

#include <cstdio>
#include <future>

namespace host {

namespace {

constexpr const char *kAppName = "Rivevad";
constexpr const char *kVersion = "1.3.0";
constexpr const char *kBuildNumber = "30";

QString applicationLibraryName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("app.dll");
#else
    return QStringLiteral("app.so");
#endif
}

int fail(const QString &reason)
{
    std::fprintf(stderr, "Rivevad: %s\n", qPrintable(reason));
    return 1;
}

} // namespace

int runHost(int argc, char **argv)
{
    platform::startupMark("main");
    attachConsole();
    const ComApartment com;
    const QStringList arguments = processArguments(argc, argv);
    failSessionBusAtOnceWhereUnreachable();
    // Beside the application object's start (the platform plug-in, the
    // display connection); the first page's text waits for it.
    const std::shared_future<QStringList> fontConfiguration =
        readFontConfigurationAside(bundledFontFolderBeforeTheApplication());

    // No shared OpenGL context at start: it would load the GL driver for
    // every run. The web view library sets it up when the first view is
    // asked for (host/plugins/web_view_entry.cpp).
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(kAppName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    // The window closing ends the run, not the last window (a tray icon or a
    // dialog may outlive it for a moment).
    QApplication::setQuitOnLastWindowClosed(false);
    platform::startupMark("qapplication");
    const QString dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    // The application library loads on a thread of its own, started first,
    // while this one creates the window, which mostly waits on the display
    // server. (Started before the application object, it would hold the
    // loader's lock while that loads the platform plug-in.)
    QLibrary library(QDir(dataDir).filePath(applicationLibraryName()));
    std::future<bool> loaded = std::async(std::launch::async, [&library] { return library.load(); });

    // Beside the loading of the application library.
    const StartupWarmUp warmUp(QDir(dataDir).filePath(QString::fromLatin1(platform::kBundledFontsFolder)),
                               fontConfiguration);

    // Declared before the window, so that the plug-ins outlive what the
    // application put into it.
    platform::PluginRegistry plugins;
    HostWindow window;
    if (!window.prepare())
        return fail(QStringLiteral("cannot create the window"));
    followSystemTitleBarTheme(window);

    const HostPluginContext context{&window, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                    QString::fromLatin1(kAppName), QString::fromLatin1(kVersion),
                                    QString::fromLatin1(kBuildNumber), dataDir};
    registerHostPlugins(plugins, context);
    registerApplicationPlugins(plugins, context);
    // While the application library is still loading.
    prepareFirstShow(window);
    platform::startupMark("window-and-plugins");
    if (!loaded.get())
        return fail(QStringLiteral("cannot load the application library: %1").arg(library.errorString()));
    const auto entry = reinterpret_cast<platform::AppEntryFunction>(library.resolve(platform::kAppEntrySymbol));
    if (!entry)
        return fail(QStringLiteral("the application library has no entry point: %1").arg(library.errorString()));
    platform::startupMark("app-library-loaded");

    platform::AppLaunch launch;
    launch.arguments = arguments;
    launch.window = &window;
    launch.plugins = &plugins;
    launch.dataDir = dataDir;
    launch.awaitBundledFonts = warmUp.fontsAdded();
    if (entry(&launch) != 0)
        return fail(QStringLiteral("the application did not start"));
    platform::startupMark("application-started");

    QObject::connect(&window, &HostWindow::closed, &application, &QCoreApplication::quit);
    showAfterFirstFrame(window);
    runUntilShown(window);
    // Every window of the program carries its icon (a 256 x 256 picture).
    // Decoding it and handing it to the display server waits until the
    // first frame is out.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/rivevad.png")));
    QApplication::exec(); // the code of the quit is not the program's
    return 0;
}

} // namespace host
