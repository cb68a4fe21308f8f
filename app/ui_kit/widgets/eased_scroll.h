#pragma once
// Eased scrolling: a scroll bar moves to the end, to a value or to a widget
// over a duration with an ease-out curve, following platform::Clock (a test
// steps it with its TestClock). One eased scroll runs per bar: a new one takes
// over from where the bar stands, and the user's own scrolling (wheel, drag,
// keys) stops it.
//
//   eased_scroll::toEnd(m_scroll);                      // a chat after a send
//   eased_scroll::toWidget(m_scroll, row, 200, 12);     // a row to the top
//   eased_scroll::intoView(strip, pill, 150, 12, Qt::Horizontal);

#include <QEasingCurve>
#include <Qt>

class QAbstractScrollArea;
class QScrollArea;
class QScrollBar;
class QVariantAnimation;
class QWidget;

namespace eased_scroll {

constexpr int kDefaultMs = 300;

// Moves `bar` to `value` (kept within its range). Returns the running
// animation, or null when the bar stood there already or was set at once
// (a duration of 0 or less, or a bar not shown).
QVariantAnimation *toValue(QScrollBar *bar, int value, int ms = kDefaultMs,
                           const QEasingCurve &easing = QEasingCurve::OutCubic);

// Moves the area's bar to its end. The end is read on every step, so rows laid
// out while the scroll runs (a message just added) are reached as well.
QVariantAnimation *toEnd(QAbstractScrollArea *area, int ms = kDefaultMs, Qt::Orientation orientation = Qt::Vertical);

// Brings `item` (inside the area's widget) to the start of the view, `margin`
// before it.
QVariantAnimation *toWidget(QScrollArea *area, QWidget *item, int ms = kDefaultMs, int margin = 0,
                            Qt::Orientation orientation = Qt::Vertical);

// Moves only as far as needed for `item` and `margin` round it to be seen;
// when it is larger than the view, its start shows.
QVariantAnimation *intoView(QScrollArea *area, QWidget *item, int ms = kDefaultMs, int margin = 0,
                            Qt::Orientation orientation = Qt::Vertical);

// Whether an eased scroll of `bar` runs now; stops it where it stands.
bool isRunning(const QScrollBar *bar);
void stop(QScrollBar *bar);

} // namespace eased_scroll
