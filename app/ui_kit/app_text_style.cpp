/*
 * Supplies the app's shared text styles, each made from a weight and a design size that
 * ScreenScale turns into the size used. Plain styles come from plainStyle() and leave the family
 * open, while the secondary ones come from BaseFonts and name it. Each catalogue function keeps
 * its style in a static local, so the scale read on its first call stays fixed for that style. The
 * screen scale should therefore be settled before any style is asked for.
 */
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"

#include "platform/text/font_folder.h"


namespace {
// Reads the current scale on every call; the fixed size comes from the static locals of the
// callers below.
TextStyle plainStyle(QFont::Weight weight, double designSize)
{
    return TextStyle::make(weight, ScreenScale::current().sp(designSize), QColor::fromRgb(AppTextStyle::kTextColor));
}
} // namespace

BaseFonts &BaseFonts::instance()
{
    static BaseFonts fonts;
    return fonts;
}

// Makes a new style on each call, with the scale of that moment; the catalogue functions are what
// keep one.
TextStyle BaseFonts::secondaryFont(QFont::Weight weight, double designSize) const
{
    TextStyle style = TextStyle::make(weight, ScreenScale::current().sp(designSize), QColor::fromRgb(AppTextStyle::kTextColor));
    // Only the name is stored, with no check that the family is installed.
    style.font.setFamilies({secondaryFamily()});
    // Without the family installed Qt's matching falls back to a sans-serif face.
    style.font.setStyleHint(QFont::SansSerif);
    return style;
}

int BaseFonts::registerBundledFonts(const QString &dir)
{
    return platform::registerFontFolder(dir);
}

// The pattern of the whole catalogue: the static is initialised once, even with several threads,
// and the reference stays valid until the program ends. The style is const and shared, so a caller
// that wants another colour or size must change a copy.
const TextStyle &AppTextStyle::text10StyleW400()
{
    static const TextStyle style = plainStyle(QFont::Normal, 10);
    return style;
}

const TextStyle &AppTextStyle::text10StyleW500()
{
    static const TextStyle style = plainStyle(QFont::Medium, 10);
    return style;
}

// The W number is the font weight: Normal is 400, Medium 500, DemiBold 600 and Bold 700. Name,
// weight and size are written separately, so all three must agree when a function is added.
const TextStyle &AppTextStyle::text10StyleW600()
{
    static const TextStyle style = plainStyle(QFont::DemiBold, 10);
    return style;
}

const TextStyle &AppTextStyle::text10StyleW700()
{
    static const TextStyle style = plainStyle(QFont::Bold, 10);
    return style;
}

// Each style reads the scale at its own first call. If the scale changed between the first uses of
// the 10 and 12 styles, the two would keep sizes from different scales.
const TextStyle &AppTextStyle::text12StyleW400()
{
    static const TextStyle style = plainStyle(QFont::Normal, 12);
    return style;
}

const TextStyle &AppTextStyle::text12StyleW500()
{
    static const TextStyle style = plainStyle(QFont::Medium, 12);
    return style;
}

const TextStyle &AppTextStyle::text12StyleW600()
{
    static const TextStyle style = plainStyle(QFont::DemiBold, 12);
    return style;
}

const TextStyle &AppTextStyle::text12StyleW700()
{
    static const TextStyle style = plainStyle(QFont::Bold, 12);
    return style;
}

const TextStyle &AppTextStyle::text14StyleW400()
{
    static const TextStyle style = plainStyle(QFont::Normal, 14);
    return style;
}

const TextStyle &AppTextStyle::text14StyleW500()
{
    static const TextStyle style = plainStyle(QFont::Medium, 14);
    return style;
}

const TextStyle &AppTextStyle::text14StyleW600()
{
    static const TextStyle style = plainStyle(QFont::DemiBold, 14);
    return style;
}

const TextStyle &AppTextStyle::text14StyleW700()
{
    static const TextStyle style = plainStyle(QFont::Bold, 14);
    return style;
}

const TextStyle &AppTextStyle::text16StyleW400()
{
    static const TextStyle style = plainStyle(QFont::Normal, 16);
    return style;
}

const TextStyle &AppTextStyle::text16StyleW500()
{
    static const TextStyle style = plainStyle(QFont::Medium, 16);
    return style;
}

const TextStyle &AppTextStyle::text16StyleW600()
{
    static const TextStyle style = plainStyle(QFont::DemiBold, 16);
    return style;
}

const TextStyle &AppTextStyle::text16StyleW700()
{
    static const TextStyle style = plainStyle(QFont::Bold, 16);
    return style;
}

// Not every size has every weight; 18 starts at W500. A further weight needs a function of its
// own, since the static local holds a single style.
const TextStyle &AppTextStyle::text18StyleW500()
{
    static const TextStyle style = plainStyle(QFont::Medium, 18);
    return style;
}

const TextStyle &AppTextStyle::text18StyleW600()
{
    static const TextStyle style = plainStyle(QFont::DemiBold, 18);
    return style;
}

const TextStyle &AppTextStyle::text18StyleW700()
{
    static const TextStyle style = plainStyle(QFont::Bold, 18);
    return style;
}

const TextStyle &AppTextStyle::text20StyleW400()
{
    static const TextStyle style = plainStyle(QFont::Normal, 20);
    return style;
}

const TextStyle &AppTextStyle::text20StyleW500()
{
    static const TextStyle style = plainStyle(QFont::Medium, 20);
    return style;
}

const TextStyle &AppTextStyle::text20StyleW600()
{
    static const TextStyle style = plainStyle(QFont::DemiBold, 20);
    return style;
}

const TextStyle &AppTextStyle::text20StyleW700()
{
    static const TextStyle style = plainStyle(QFont::Bold, 20);
    return style;
}

const TextStyle &AppTextStyle::text24StyleW500()
{
    static const TextStyle style = plainStyle(QFont::Medium, 24);
    return style;
}

// From here on the family is set explicitly, so these styles do not follow the theme's font as the
// plain ones do.
const TextStyle &AppTextStyle::text12SecondaryStyleW400()
{
    static const TextStyle style = BaseFonts::instance().secondaryFont(QFont::Normal, 12);
    return style;
}

const TextStyle &AppTextStyle::text12SecondaryStyleW600()
{
    static const TextStyle style = BaseFonts::instance().secondaryFont(QFont::DemiBold, 12);
    return style;
}

const TextStyle &AppTextStyle::text14SecondaryStyleW500()
{
    static const TextStyle style = BaseFonts::instance().secondaryFont(QFont::Medium, 14);
    return style;
}

const TextStyle &AppTextStyle::text14SecondaryStyleW600()
{
    static const TextStyle style = BaseFonts::instance().secondaryFont(QFont::DemiBold, 14);
    return style;
}

const TextStyle &AppTextStyle::text16SecondaryStyleW500()
{
    static const TextStyle style = BaseFonts::instance().secondaryFont(QFont::Medium, 16);
    return style;
}

const TextStyle &AppTextStyle::text16SecondaryStyleW600()
{
    static const TextStyle style = BaseFonts::instance().secondaryFont(QFont::DemiBold, 16);
    return style;
}

const TextStyle &AppTextStyle::text20SecondaryStyleW500()
{
    static const TextStyle style = BaseFonts::instance().secondaryFont(QFont::Medium, 20);
    return style;
}

// The only bold secondary style; the plain style of the same size, text24StyleW500, is medium.
const TextStyle &AppTextStyle::text24SecondaryStyleW700()
{
    static const TextStyle style = BaseFonts::instance().secondaryFont(QFont::Bold, 24);
    return style;
}
