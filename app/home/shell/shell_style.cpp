/*
 * Fills one style sheet template from a ButtonLook, covering the normal, hover, pressed and
 * disabled states; icon buttons are the same template with other values.
 */
#include "app/home/shell/shell_style.h"

using namespace Qt::StringLiterals;

namespace shell_style {

QString button(const ButtonLook &look)
{
    const QString disabledBorder = look.border == u"none" ? u"none"_s : u"1px solid "_s + look.disabledBorder;
    // All values go in through one arg() call, so %1 is not mixed up with %10 or %11.
    return u"QPushButton { color: %1; background: %2; border: %3; border-radius: %4px; padding: %5;"
           " font-size: %6px; font-weight: %7; }"
           "QPushButton:hover { background: %8; }"
           "QPushButton:pressed { background: %9; }"
           "QPushButton:disabled { color: %10; background: transparent; border: %11; }"_s
        .arg(look.text, look.background, look.border, QString::number(look.radius), look.padding,
             QString::number(look.fontSize), QString::number(look.fontWeight), look.hover, look.pressed,
             look.disabledText, disabledBorder);
}

QString iconButton(int size, const QString &border, const QString &background)
{
    ButtonLook look;
    look.border = border;
    look.background = background;
    // Half the size rounds the corners into a circle: 36 gives 18.
    look.radius = size / 2;
    look.padding = u"0px"_s;
    return button(look);
}

} // namespace shell_style
