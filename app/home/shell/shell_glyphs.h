#pragma once

// The small line pictures of the shell and the notification drawer, drawn
// with QPainter so they stay sharp and take any colour.

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace shell_glyphs {

enum class Glyph {
    Bell,          // notifications
    Logout,        // a door with an arrow leaving it
    BackArrow,
    ChevronDown,
    ChevronRight,
    Trash,         // delete
    Briefcase,     // work
    CheckCircle,   // an outlined circle with a check mark
    Close,         // a cross
};

// Draws `glyph` centred in `box` (its shorter side is the picture's size).
void paint(QPainter &painter, const QRectF &box, Glyph glyph, const QColor &color);

// The glyph as an icon of `size` logical pixels.
QIcon icon(Glyph glyph, const QColor &color, int size);

} // namespace shell_glyphs
