#pragma once
class QAbstractScrollArea;
class QWidget;

// A thin rounded scroll bar without arrow buttons, as the drawers and sheets
// of the desktop use.
void useSlimScrollBar(QAbstractScrollArea *area);

// A white surface for a drawer or sheet: the widget and everything in it
// that fills its background with the window colour (scroll areas, lists)
// draws white.
void useWhiteSurface(QWidget *surface);
