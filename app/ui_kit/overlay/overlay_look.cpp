/*
 * Restyles a given widget in place, by a style sheet on the vertical scroll bar alone or by
 * palette colours that child widgets inherit.
 */
#include "app/ui_kit/overlay/overlay_look.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

void useSlimScrollBar(QAbstractScrollArea *area)
{
    area->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 2px 2px 2px 0; }"
        "QScrollBar::handle:vertical { background: #CBD5E1; border-radius: 3px; min-height: 32px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
}

void useWhiteSurface(QWidget *surface)
{
    QPalette palette = surface->palette();
    // Both roles are needed: plain widgets fill with Window, item views and text inputs with Base.
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    surface->setPalette(palette);
}
