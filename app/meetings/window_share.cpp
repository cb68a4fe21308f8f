/*
 * Watches a widget and its window through one event filter and reports a share of the window's
 * height in pixels.
 */
#include "app/meetings/window_share.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

WindowShare::WindowShare(QWidget *widget, qreal share, std::function<void(int)> apply, int least)
    : QObject(widget)
    , m_widget(widget)
    , m_share(share)
    , m_apply(std::move(apply))
    , m_least(least)
{
    widget->installEventFilter(this);
}

int WindowShare::pixels() const
{
    const QWidget *window = m_window ? m_window.data() : m_widget->window();
    // A share of 0.3 in a window 500 high gives 150, or 200 if `least` is 200.
    return std::max(m_least, int(std::lround(window->height() * m_share)));
}

bool WindowShare::eventFilter(QObject *watched, QEvent *event)
{
    // A widget shown in another window moves the filter there, so the former window's resizes no
    // longer count.
    if (watched == m_widget && event->type() == QEvent::Show && m_widget->window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = m_widget->window();
        m_window->installEventFilter(this);
        follow();
    } else if (watched == m_window && event->type() == QEvent::Resize) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}

void WindowShare::follow()
{
    m_apply(pixels());
}
