#include "host/window_geometry.h"

#include <cmath>

namespace host {

int scaledForDpi(int logicalPixels, qreal dpi)
{
    // Multiply first: for a whole dpi the product is exact and only the one
    // division rounds.
    return int(std::trunc(qreal(logicalPixels) * dpi / 96.0));
}

QRect initialWindowGeometry(qreal dpi)
{
    return QRect(scaledForDpi(kWindowOrigin.x(), dpi), scaledForDpi(kWindowOrigin.y(), dpi),
                 scaledForDpi(kWindowSize.width(), dpi), scaledForDpi(kWindowSize.height(), dpi));
}

QSize minimumWindowSize(qreal dpi)
{
    return QSize(scaledForDpi(kMinimumWindowSize.width(), dpi), scaledForDpi(kMinimumWindowSize.height(), dpi));
}

} // namespace host
