#pragma once
#include <QColor>
#include <QIcon>
#include <QRectF>

class QAbstractButton;
class QAction;
class QPainter;

// The small line pictures of the overlay widgets, by role; each is one of
// the app's icons (app_icon), so it takes any size and colour and a test
// finds it by its name.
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

// The app icon that draws `glyph` ("close", "search", ...).
QString nameOf(Glyph glyph);

// Draws `glyph` centred in `box` (its shorter side is the picture's size).
void paint(QPainter &painter, const QRectF &box, Glyph glyph, const QColor &color);

// The glyph as an icon of `size` logical pixels.
QIcon icon(Glyph glyph, const QColor &color, int size);
// Puts the glyph on a button or an action and names it, as app_icon::setIcon.
void setIcon(QAbstractButton *button, Glyph glyph, const QColor &color, int size);
void setIcon(QAction *action, Glyph glyph, const QColor &color, int size);

// Draws a country's flag emoji in `box`; where the fonts lack flag glyphs it
// draws the two letters of the ISO code instead, as systems without flag
// emoji do.
void paintFlag(QPainter &painter, const QRectF &box, const QString &flag, const QString &isoCode, qreal pixelSize);

} // namespace overlay_icons
