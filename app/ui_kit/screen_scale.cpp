#include "app/ui_kit/screen_scale.h"

#include <algorithm>

namespace {
ScreenScale &currentScale()
{
    static ScreenScale scale;
    return scale;
}
} // namespace

ScreenScale ScreenScale::forWindow(QSizeF size)
{
    ScreenScale scale;
    if (size.width() <= 0 || size.height() <= 0)
        return scale;
    scale.width = size.width() / kDesignSize.width();
    scale.height = std::max(size.height(), 700.0) / kDesignSize.height();
    // Text follows the smaller ratio: a desktop window is far wider than the
    // 360-wide design but about as tall, and text scaled by the width alone
    // would be drawn several times too large for the boxes it sits in.
    scale.radius = std::min(scale.width, scale.height);
    scale.text = scale.radius;
    return scale;
}

const ScreenScale &ScreenScale::current()
{
    return currentScale();
}

void ScreenScale::setCurrent(const ScreenScale &scale)
{
    currentScale() = scale;
}
