#pragma once

// The frame the integrations pages share: a filled background and a
// column from edge to edge.

#include <QColor>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

inline QVBoxLayout *integrationPageColumn(QWidget *page, const QColor &background)
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, background);
    page->setPalette(palette);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
