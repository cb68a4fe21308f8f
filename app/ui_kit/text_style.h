#pragma once
#include <QColor>
#include <QFont>

class QWidget;

// A text style: the font (only the properties a style sets are resolved, so a
// widget's own family and the rest still apply), the colour, and the font
// size in logical pixels after scaling (kept as a real number; the font
// carries it rounded).
struct TextStyle {
    QFont font;
    QColor color;
    double size = 0;

    // Builds a style of `pixelSize` logical pixels (already scaled).
    static TextStyle make(QFont::Weight weight, double pixelSize, QColor color);

    QFont::Weight weight() const { return font.weight(); }
    bool hasFamily() const { return font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved); }

    // Copies with one property replaced (the screens adjust catalogue styles).
    TextStyle withColor(QColor newColor) const;
    TextStyle withSize(double pixelSize) const;
    TextStyle withWeight(QFont::Weight newWeight) const;

    // Sets the font and the text colours of `widget`'s palette.
    void applyTo(QWidget *widget) const;

    friend bool operator==(const TextStyle &a, const TextStyle &b)
    {
        return a.font == b.font && a.color == b.color && a.size == b.size;
    }
};
