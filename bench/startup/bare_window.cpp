// The yardstick of the start-up bench: an empty main window of Rivevad's
// size, title and place, shown as soon as the application object exists.
#include "platform/log/startup_trace.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    platform::startupMark("main");
    QApplication application(argc, argv);
    platform::startupMark("qapplication");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Rivevad"));
    window.move(10, 10);
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}
