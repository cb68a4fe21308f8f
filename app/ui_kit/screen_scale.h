#pragma once
#include <QSizeF>

// Screen-size scaling of design units (design size 360 x 724). Screens write
// sizes in design units; the root view sets the factors for the window once
// and every width, height, radius and font size goes through them.
struct ScreenScale {
    double width = 1.0;
    double height = 1.0;
    double radius = 1.0;
    double text = 1.0;

    static constexpr QSizeF kDesignSize{360.0, 724.0};

    // Factors for a window of `size`: widths by width / 360, heights by the
    // height (at least 700) / 724, font sizes and radii by the smaller of the
    // two ratios.
    static ScreenScale forWindow(QSizeF size);

    double w(double designWidth) const { return designWidth * width; }
    double h(double designHeight) const { return designHeight * height; }
    double r(double designRadius) const { return designRadius * radius; }
    double sp(double designFontSize) const { return designFontSize * text; }

    // The factors in force for the run (all 1 until the root view sets them).
    static const ScreenScale &current();
    static void setCurrent(const ScreenScale &scale);
};
