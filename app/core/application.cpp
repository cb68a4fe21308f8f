#include "app/core/application.h"

#include <QLabel>
#include <QMainWindow>

int Application::start(const platform::AppLaunch &launch)
{
    auto *label = new QLabel(QStringLiteral("Rivevad"));
    label->setAlignment(Qt::AlignCenter);
    launch.window->setCentralWidget(label);
    return 0;
}
