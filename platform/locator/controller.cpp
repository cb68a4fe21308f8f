#include "platform/locator/controller.h"

#include <QTimer>

namespace platform {

Controller::Controller(QObject *parent) : QObject(parent)
{}

Controller::~Controller() = default;

void Controller::start()
{
    if (stage_ != Stage::Created)
        return;
    stage_ = Stage::Started;
    onInit();
    // The context object drops the call if the controller dies first; the stage
    // check covers a controller that was closed but not yet deleted.
    QTimer::singleShot(0, this, [this] {
        if (stage_ == Stage::Started)
            onReady();
    });
}

void Controller::close()
{
    if (stage_ == Stage::Closed)
        return;
    const bool wasStarted = stage_ == Stage::Started;
    stage_ = Stage::Closed;
    if (wasStarted)
        onClose();
}

} // namespace platform
