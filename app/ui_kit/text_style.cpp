/*
 * Builds text styles as plain values and puts them on widgets. The with… methods change a copy and
 * leave the original alone.
 */
#include "app/ui_kit/text_style.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
void setPixelSize(QFont &font, double size)
{
    // QFont accepts only pixel sizes above zero and whole: 13.5 becomes 14 and 0.3 becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(size))));
}
} // namespace

TextStyle TextStyle::make(QFont::Weight weight, double pixelSize, QColor color)
{
    TextStyle style;
    style.font = QFont();
    // Cleared before the setters, which then mark only weight and size as set; clearing afterwards
    // would lose those marks too.
    style.font.setResolveMask(0);
    style.font.setWeight(weight);
    setPixelSize(style.font, pixelSize);
    style.size = pixelSize;
    style.color = color;
    return style;
}

TextStyle TextStyle::withColor(QColor newColor) const
{
    TextStyle copy = *this;
    copy.color = newColor;
    return copy;
}

TextStyle TextStyle::withSize(double pixelSize) const
{
    TextStyle copy = *this;
    setPixelSize(copy.font, pixelSize);
    copy.size = pixelSize;
    return copy;
}

TextStyle TextStyle::withWeight(QFont::Weight newWeight) const
{
    TextStyle copy = *this;
    copy.font.setWeight(newWeight);
    return copy;
}

void TextStyle::applyTo(QWidget *widget) const
{
    if (!widget)
        return;
    widget->setFont(font);
    // Starting from the widget's own palette keeps its other roles.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}
