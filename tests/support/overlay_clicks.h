#pragma once
// A click on the dimmed area beside an overlay layer (a drawer, a sheet):
// the way a user dismisses it without its own buttons.

#include <QPoint>
#include <QTest>
#include <QWidget>

namespace test_support {

// Clicks the layer of `window`'s overlay that holds `content`, near its top
// left corner, away from a right-hand drawer's panel; false when `content`
// stands in no layer of `window`.
inline bool clickBesideLayer(QWidget *window, QWidget *content)
{
    QWidget *layer = content ? content->parentWidget() : nullptr;
    while (layer && layer->parentWidget() && layer->parentWidget() != window)
        layer = layer->parentWidget();
    if (!layer || layer->parentWidget() != window)
        return false;
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(10, 10));
    return true;
}

} // namespace test_support
