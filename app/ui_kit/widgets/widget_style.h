#pragma once
#include <QColor>
#include <QFont>

// Colours and fonts the UI kit's widgets draw with.
namespace widget_style {

inline const QColor kBrandBlue{0x21, 0x96, 0xF3};     // #2196F3
inline const QColor kBrandBlueDeep{0x25, 0x63, 0xEB}; // #2563EB
inline const QColor kBorder{0xE2, 0xE8, 0xF0};        // #E2E8F0
inline const QColor kSlate900{0x1E, 0x29, 0x3B};      // #1E293B
inline const QColor kSlate600{0x47, 0x55, 0x69};      // #475569
inline const QColor kSlate400{0x94, 0xA3, 0xB8};      // #94A3B8
inline const QColor kToolbar{0xF1, 0xF5, 0xF9};       // #F1F5F9
inline const QColor kHintGrey{0x67, 0x74, 0x89};      // #677489
inline const QColor kInk{0x1B, 0x1B, 0x1B};           // #1B1B1B
inline const QColor kDarkGrey{0x2A, 0x2A, 0x2A};      // #2A2A2A
inline const QColor kErrorOrange{0xE6, 0x51, 0x00};   // #E65100
inline const QColor kErrorRed{0xDB, 0x00, 0x00};      // #DB0000
inline const QColor kDropdownRed{0xEF, 0x44, 0x44};   // #EF4444
inline const QColor kRequiredMarkRed{0xEF, 0x44, 0x44}; // #EF4444: the " *" of a required caption
inline const QColor kLightGrey{0xEE, 0xEE, 0xEE};     // #EEEEEE

// The theme's text font at a pixel size and weight.
QFont uiFont(qreal pixelSize, int weight = 400, bool italic = false);
// The font of HTML views (Inter where installed).
QFont htmlFont(qreal pixelSize, int weight = 400);

// Design sizes through the screen-size scaling of the root view.
qreal scaledW(qreal design);
qreal scaledH(qreal design);
qreal scaledR(qreal design);
qreal scaledSp(qreal design);

// A colour at an opacity from 0 to 1.
inline QColor withOpacity(QColor colour, qreal opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace widget_style
