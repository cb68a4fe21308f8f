#pragma once
// A whole look for a QPushButton that needs colours of its own (a chip, a
// pill, a tile, an outlined header action): every property that decides
// whether its label can be read and fits (ground, ink, border, corners,
// padding, font size and weight) is written, so nothing of the app-wide
// button rule shows through. Buttons with the theme's looks (plain,
// role=primary, flat, outlined) need none of this.
//
//   button->setStyleSheet(buttonLookSheet({.ink = kBlue, .border = kBlue}));

#include <QColor>
#include <QMargins>
#include <QString>

#include <algorithm>
#include <cmath>

struct ButtonLook {
    QColor ink{0x1B, 0x1B, 0x1B};
    QColor ground{Qt::white};          // transparent for none
    QColor border;                     // invalid for none
    int radius = 8;
    QMargins padding{12, 6, 12, 6};    // left, top, right, bottom
    int fontPx = 14;
    int weight = 500;
    QString extra;                     // further declarations, e.g. "text-align:left;"
};

inline QString buttonLookColor(const QColor &colour)
{
    if (colour.alpha() == 255)
        return colour.name();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(QString::number(colour.red()), QString::number(colour.green()),
                                                   QString::number(colour.blue()), QString::number(colour.alpha()));
}

// The sheet of `look` for the button it is set on (plain, pressed and
// disabled states). A disabled button keeps its ground and shows its ink at
// 38 %.
inline QString buttonLookSheet(const ButtonLook &look)
{
    const QString border = look.border.isValid() ? QStringLiteral("1px solid %1").arg(buttonLookColor(look.border))
                                                 : QStringLiteral("none");
    // Pressed: the ground a shade darker (a light blue wash over none).
    const QColor pressed = look.ground.alpha() == 0 ? QColor(0x21, 0x96, 0xF3, 31) : look.ground.darker(105);
    QColor faded = look.ink;
    faded.setAlphaF(0.38f);
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:%3;border-radius:%4px;"
                          "padding:%5px %6px %7px %8px;font-size:%9px;font-weight:%10;%11}"
                          "QPushButton:pressed{background-color:%12;}"
                          "QPushButton:disabled{background-color:%1;color:%13;}")
        .arg(buttonLookColor(look.ground), buttonLookColor(look.ink), border, QString::number(look.radius),
             QString::number(look.padding.top()), QString::number(look.padding.right()),
             QString::number(look.padding.bottom()), QString::number(look.padding.left()), QString::number(look.fontPx),
             QString::number(look.weight), look.extra, buttonLookColor(pressed), buttonLookColor(faded));
}

// The contrast ratio of two opaque colours (1 to 21; 3 reads as large or
// bold text, 4.5 as body text).
inline double buttonLookContrast(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `colour` as text on `ground`: the same hue, darkened only as far as needed
// for a contrast of at least `ratio`.
inline QColor readableInkOn(QColor colour, const QColor &ground, double ratio = 4.5)
{
    for (int step = 0; step < 20 && buttonLookContrast(colour, ground) < ratio; ++step)
        colour = colour.darker(112);
    return colour;
}
