#pragma once

// An icon with a text beside it, as one piece: a status dot before "Active",
// a clock before "Last sent: …", a badge's icon before its word. The icon
// comes from app_icon, so tests find it by name.

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace icon_text {

// A row of the icon (`iconSize` square, tinted `tint`) and `label`, `spacing`
// apart, centred on each other. The row takes `label` as its child; give the
// row an object name and a style sheet to draw a pill around both.
QWidget *row(const QString &iconName, int iconSize, const QColor &tint, QLabel *label, int spacing = 4,
             QWidget *parent = nullptr);

} // namespace icon_text
