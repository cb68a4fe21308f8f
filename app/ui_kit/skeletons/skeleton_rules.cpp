/*
 * Pure arithmetic that turns a row index or an available width into skeleton bar widths, column
 * counts and a layout choice.
 */
#include "app/ui_kit/skeletons/skeleton_rules.h"

#include <algorithm>
#include <cmath>

qreal dtHeaderLabelWidth(int index)
{
    return 60 + 18 * (index % 3);
}

qreal customizationNameBarWidth(int index)
{
    return 130 + 30 * (index % 3);
}

int workflowGridColumns(qreal width, qreal minCardWidth, qreal cardSpacing)
{
    // Adding one spacing to the width makes up for the last card having no gap after it: width
    // 1000, cards 300, spacing 20 gives 1020 / 320, so 3 columns.
    const qreal pitch = minCardWidth + cardSpacing;
    const int fit = pitch > 0 ? int(std::floor((width + cardSpacing) / pitch)) : 1;
    return std::clamp(fit, 1, 6);
}

qreal workflowGridCardWidth(qreal width, qreal minCardWidth, qreal cardSpacing)
{
    const int columns = workflowGridColumns(width, minCardWidth, cardSpacing);
    return std::max<qreal>(0, (width - (columns - 1) * cardSpacing) / columns);
}

qreal workflowStatCardWidth(qreal width)
{
    return std::clamp((width - 72) / 7, 140.0, 240.0);
}

bool academySideBySide(qreal width)
{
    return width >= 880;
}
