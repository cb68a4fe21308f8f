/*
 * Creates the main window hidden, sized for the DPI of the screen nearest its origin, and keeps
 * its minimum size in step with the DPI afterwards. prepare() has to succeed first, because it
 * makes the native window whose screen changes followScreen() listens to.
 */
#include "host/host_window.h"

#include "host/window_geometry.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <limits>

namespace host {

namespace {

// Gives null only when there is no screen at all.
QScreen *screenNearest(QPoint point)
{
    QScreen *nearest = QGuiApplication::primaryScreen();
    qint64 best = std::numeric_limits<qint64>::max();
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        // The distance is zero inside the screen's span. With a left edge at 0, x = -10 gives dx =
        // 10.
        const qint64 dx = point.x() < area.left() ? area.left() - point.x()
                          : point.x() > area.right() ? point.x() - area.right() : 0;
        const qint64 dy = point.y() < area.top() ? area.top() - point.y()
                          : point.y() > area.bottom() ? point.y() - area.bottom() : 0;
        // Squared distances order the same as real ones; on a tie the screen listed first stays.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    return nearest;
}

} // namespace

HostWindow::HostWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Rivevad"));
}

bool HostWindow::prepare()
{
    QScreen *screen = screenNearest(kWindowOrigin);
    if (!screen)
        return false;
    const qreal dpi = screen->logicalDotsPerInch();
    const QRect geometry = initialWindowGeometry(dpi);
    setMinimumSize(minimumWindowSize(dpi));
    move(geometry.topLeft());
    resize(geometry.size());
    // windowHandle() is null until winId() forces the native window into being.
    winId(); // the native window, still hidden
    QWindow *window = windowHandle();
    if (!window)
        return false;
    connect(window, &QWindow::screenChanged, this, &HostWindow::followScreen);
    followScreen(window->screen());
    return true;
}

void HostWindow::followScreen(QScreen *screen)
{
    // Without this, a DPI change on a screen the window has left would still set its minimum size.
    disconnect(m_dpiChange);
    if (!screen)
        return;
    setMinimumSize(minimumWindowSize(screen->logicalDotsPerInch()));
    m_dpiChange = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                          [this](qreal dpi) { setMinimumSize(minimumWindowSize(dpi)); });
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

} // namespace host
