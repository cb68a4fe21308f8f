#pragma once
#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

// The small line pictures of the overlay widgets, drawn with QPainter so
// they stay sharp at any scale and take any colour.
namespace overlay_icons {

enum class Glyph {
    Cross,          // close buttons
    Magnifier,      // search inputs
    ChevronDown,    // pickers
    Calendar,       // date fields
    CheckCircle,    // a check mark on a filled circle
    AlertCircle,    // an exclamation mark in an outlined circle
    WarningTriangle // an exclamation mark in an outlined, rounded triangle
};

// Draws `glyph` centred in `box` (its shorter side is the picture's size).
void paint(QPainter &painter, const QRectF &box, Glyph glyph, const QColor &color);

// The glyph as an icon of `size` logical pixels.
QIcon icon(Glyph glyph, const QColor &color, int size);

// Draws a country's flag emoji in `box`; where the fonts lack flag glyphs it
// draws the two letters of the ISO code instead, as systems without flag
// emoji do.
void paintFlag(QPainter &painter, const QRectF &box, const QString &flag, const QString &isoCode, qreal pixelSize);

} // namespace overlay_icons
