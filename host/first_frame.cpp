#include "host/first_frame.h"

#include "platform/log/startup_trace.h"

#include <QImage>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace host {

void showAfterFirstFrame(QWidget &window)
{
    QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window)] {
        if (!target)
            return;
        target->ensurePolished();
        if (QLayout *layout = target->layout())
            layout->activate();
        const qreal ratio = target->devicePixelRatioF();
        QImage frame(target->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        target->render(&frame);
        platform::startupMark("first-frame-rendered");
        target->show();
        platform::startupMark("shown");
    });
}

} // namespace host
