#pragma once
// Where the main window opens and how small it may get, for a screen's DPI.
//
// The values are logical pixels of 96 dpi; each is multiplied by dpi / 96
// and truncated toward zero. Where Qt already scales by the device pixel
// ratio the screen reports 96 logical dpi and the values stay as they are.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace host {

inline constexpr QPoint kWindowOrigin{10, 10};
inline constexpr QSize kWindowSize{1280, 720};
inline constexpr QSize kMinimumWindowSize{1200, 700};

int scaledForDpi(int logicalPixels, qreal dpi);
QRect initialWindowGeometry(qreal dpi);
QSize minimumWindowSize(qreal dpi);

} // namespace host
