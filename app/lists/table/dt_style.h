#pragma once
// Colours and fonts of the desktop list kit. The named colours carry meaning
// across every table page: blue for the active sort, selection and links,
// line grey for frames and inactive marks, red for danger, green for success.

#include <QColor>
#include <QFont>
#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace dt_style {

inline constexpr QRgb kAccent = 0xFF2196F3;
inline constexpr QRgb kAccentDeep = 0xFF2563EB;
inline constexpr QRgb kLine = 0xFFE2E8F0;
inline constexpr QRgb kMuted = 0xFF677489;
inline constexpr QRgb kStrong = 0xFF1B1B1B;
inline constexpr QRgb kCellText = 0xFF585858;
inline constexpr QRgb kDanger = 0xFFEF4444;
inline constexpr QRgb kSuccess = 0xFF22C55E;
inline constexpr QRgb kBandLine = 0xFFE8EAED;
inline constexpr QRgb kMenuBorder = 0xFFE5E7EB;
inline constexpr QRgb kDark = 0xFF2A2A2A;
// The light grey fill of a record table's header row, where a page gives it one.
inline constexpr QRgb kHeaderGrey = 0xFFF8FAFC;

inline QColor dtColor(QRgb rgba) { return QColor::fromRgba(rgba); }

inline QColor dtAlpha(QRgb rgba, qreal opacity)
{
    QColor c = QColor::fromRgba(rgba);
    c.setAlphaF(float(opacity));
    return c;
}

// The kit's text font: logical pixel size, CSS-like weight (400, 500, 600,
// 700) and letter spacing in pixels.
inline QFont dtFont(qreal pixelSize, int weight = 400, qreal letterSpacing = 0)
{
    QFont f;
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

// dtFont as `widget` draws it: the kit's size and weight over the widget's
// own family, which a painter on the widget fills in. A width taken for a
// text the widget paints is measured with this font, so the two agree
// wherever the widget's family is not the application's.
inline QFont dtFontOn(const QWidget *widget, qreal pixelSize, int weight = 400, qreal letterSpacing = 0)
{
    return dtFont(pixelSize, weight, letterSpacing).resolve(widget->font());
}

// The soft shadow under the kit's menus and popups: 12 blur, 4 down, black at 40.
inline void dtAddMenuShadow(QWidget *menu)
{
    auto *shadow = new QGraphicsDropShadowEffect(menu);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 40));
    menu->setGraphicsEffect(shadow);
}

} // namespace dt_style
