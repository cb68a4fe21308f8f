/*
 * Builds the common frame of form pages: scroll areas without a border, a fixed top over a
 * stretching body, and the page background.
 */
#include "app/ui_kit/forms/page_frame.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *plainScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    if (content)
        scroll->setWidget(content);
    return scroll;
}

QScrollArea *verticalScroll(QWidget *content, QWidget *parent)
{
    QScrollArea *scroll = plainScroll(nullptr, parent);
    // Set before the content goes in, which is why plainScroll() gets none above.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

QVBoxLayout *topOverBody(QWidget *page, QWidget *top, QWidget *body)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(top);
    // Stretch 1 gives the body the spare height, while `top` has no stretch.
    column->addWidget(body, 1);
    return column;
}

void paintPageGround(QWidget *page)
{
    // Without the fill, a child widget would not paint its Window colour.
    page->setAutoFillBackground(true);
    QPalette ground = page->palette();
    ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    page->setPalette(ground);
}

void replaceInLayout(QBoxLayout *layout, QWidget *old, QWidget *fresh)
{
    if (old) {
        layout->replaceWidget(old, fresh);
        // Deleted later, so that a signal handler of the old widget can finish first.
        old->deleteLater();
    } else {
        layout->insertWidget(0, fresh);
    }
}
