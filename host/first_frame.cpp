#include "host/first_frame.h"

#include "platform/log/startup_trace.h"

#include <QAccessible>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace host {

namespace {

// Rows of the window painted at a time by the offscreen paint.
constexpr int kFirstFrameBandHeight = 64;

// Paints the whole window once into a small image, one band of rows after
// another. What the real paint needs is then ready (style, layouts, glyphs,
// scaled pixmaps); a band touches a small part of the fresh memory an image
// of the whole window would, and fresh memory is much of a paint's cost.
void paintOffscreenInBands(QWidget &window)
{
    const qreal ratio = window.devicePixelRatioF();
    const int width = window.width();
    QImage band(QSize(width, kFirstFrameBandHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(ratio);
    for (int top = 0; top < window.height(); top += kFirstFrameBandHeight)
        window.render(&band, QPoint(), QRegion(0, top, width, kFirstFrameBandHeight));
}

// Ends `loop` when the watched widget is shown.
class ShownWatcher final : public QObject
{
public:
    explicit ShownWatcher(QEventLoop &loop)
        : m_loop(loop)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_loop.quit();
        return false;
    }

private:
    QEventLoop &m_loop;
};

} // namespace

void showAfterFirstFrame(QWidget &window)
{
    QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window)] {
        if (!target)
            return;
        target->ensurePolished();
        if (QLayout *layout = target->layout())
            layout->activate();
        paintOffscreenInBands(*target);
        platform::startupMark("first-frame-rendered");
        target->show();
        platform::startupMark("shown");
    });
}

void prepareFirstShow(QWidget &window)
{
    // The show sets the window's own shape (an arrow unless one was set) and
    // skips the platform's work when it is the shape already applied.
    if (QWindow *handle = window.windowHandle())
        handle->setCursor(window.cursor());
#if QT_CONFIG(accessibility)
    QAccessible::isActive();
#endif
}

void runUntilShown(QWidget &window)
{
    if (window.isVisible())
        return;
    QEventLoop loop;
    ShownWatcher watcher(loop);
    window.installEventFilter(&watcher);
    loop.exec();
    window.removeEventFilter(&watcher);
}

} // namespace host
