#pragma once
#include "app/ui_kit/text_style.h"

#include <QString>

// The secondary font: the Poppins family named explicitly.
class BaseFonts
{
public:
    static BaseFonts &instance();

    static QString secondaryFamily() { return QStringLiteral("Poppins"); }

    // A style in the Poppins family with `weight`, `designSize` scaled by the
    // text factor and colour #2A2A2A.
    TextStyle secondaryFont(QFont::Weight weight, double designSize) const;

    // Adds the font files (.ttf, .otf) found in `dir` to the application's
    // fonts; returns how many were added. Without them the families fall back
    // to the system's sans-serif font.
    static int registerBundledFonts(const QString &dir);

private:
    BaseFonts() = default;
};

// The catalogue of text styles, named by design size and weight. Each style
// is built on its first use (with the scaling in force then) and the same
// object is returned for the rest of the run. Plain styles set no family, so
// the theme's family applies; colour #2A2A2A.
class AppTextStyle
{
public:
    AppTextStyle() = delete;

    static constexpr QRgb kTextColor = 0xFF2A2A2A;

    static const TextStyle &text10StyleW400();
    static const TextStyle &text10StyleW500();
    static const TextStyle &text10StyleW600();
    static const TextStyle &text10StyleW700();
    static const TextStyle &text12StyleW400();
    static const TextStyle &text12StyleW500();
    static const TextStyle &text12StyleW600();
    static const TextStyle &text12StyleW700();
    static const TextStyle &text14StyleW400();
    static const TextStyle &text14StyleW500();
    static const TextStyle &text14StyleW600();
    static const TextStyle &text14StyleW700();
    static const TextStyle &text16StyleW400();
    static const TextStyle &text16StyleW500();
    static const TextStyle &text16StyleW600();
    static const TextStyle &text16StyleW700();
    static const TextStyle &text18StyleW500();
    static const TextStyle &text18StyleW600();
    static const TextStyle &text18StyleW700();
    static const TextStyle &text20StyleW400();
    static const TextStyle &text20StyleW500();
    static const TextStyle &text20StyleW600();
    static const TextStyle &text20StyleW700();
    static const TextStyle &text24StyleW500();

    static const TextStyle &text12SecondaryStyleW400();
    static const TextStyle &text12SecondaryStyleW600();
    static const TextStyle &text14SecondaryStyleW500();
    static const TextStyle &text14SecondaryStyleW600();
    static const TextStyle &text16SecondaryStyleW500();
    static const TextStyle &text16SecondaryStyleW600();
    static const TextStyle &text20SecondaryStyleW500();
    static const TextStyle &text24SecondaryStyleW700();
};
