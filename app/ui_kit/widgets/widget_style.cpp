/*
 * Makes the kit's fonts from a pixel size and a weight, and passes design sizes on to the current
 * ScreenScale. The font functions do not scale, so a caller that wants a scaled font scales the
 * size first.
 */
#include "app/ui_kit/widgets/widget_style.h"

#include "app/ui_kit/screen_scale.h"

namespace widget_style {

QFont uiFont(qreal pixelSize, int weight, bool italic)
{
    // No family: the theme's family applies, as for the catalogue styles.
    QFont font;
    // Qt takes only pixel sizes above zero, hence the floor of 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    return font;
}

QFont htmlFont(qreal pixelSize, int weight)
{
    QFont font(QStringLiteral("Inter"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

qreal scaledW(qreal design)
{
    return ScreenScale::current().w(design);
}

qreal scaledH(qreal design)
{
    return ScreenScale::current().h(design);
}

qreal scaledR(qreal design)
{
    return ScreenScale::current().r(design);
}

qreal scaledSp(qreal design)
{
    return ScreenScale::current().sp(design);
}

} // namespace widget_style
