#include "platform/app_entry.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication qtApp(argc, argv);
    const QString dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    QLibrary library(QDir(dataDir).filePath(QStringLiteral("app.so")));
    auto entry = reinterpret_cast<platform::AppEntryFunction>(library.resolve(platform::kAppEntrySymbol));
    if (!entry)
        return 1;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Rivevad"));
    platform::AppLaunch launch;
    launch.window = &window;
    launch.dataDir = dataDir;
    if (entry(&launch) != 0)
        return 1;
    window.show();
    return qtApp.exec() == 0 ? 0 : 0;
}
