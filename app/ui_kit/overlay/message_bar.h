#pragma once
// A plain message bar: one line of white text on a dark bar at the foot of
// the window, over the pages, for a set time. Where a screen's wording asks
// for the platform's own bar rather than the kit's toast ("Unable to open
// dialer" for 4 seconds).

#include <QString>

class QWidget;

// Shows `text` in the window that holds `context` for `msecs`; the label is
// "messageBar". Nothing is shown without a context whose window has an
// overlay layer.
void showMessageBar(QWidget *context, const QString &text, int msecs);
