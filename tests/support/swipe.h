#pragma once
// A finger's or the mouse's sideways drag across a widget, from near its
// right edge to near its left (towards the next view), in a few moves.
//
//   swipeToNext(views->currentView());

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

inline void swipeToNext(QWidget *on)
{
    const int y = on->height() / 2;
    const auto send = [on](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(on->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(on, &event);
    };
    const QPoint from(on->width() - 40, y);
    const QPoint to(60, y + 4);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}
