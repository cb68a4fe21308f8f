/*
 * Keeps a row of views and one fractional position, from which the geometry and visibility of each
 * view follow. Mouse drags, caught by a filter on the whole application, and sideways scrolls both
 * move that position through dragTo() and finish in endDrag(), which picks a view. Taps, bound
 * strips and bound indexes come in through setCurrentIndex(). Both ways then call choose(), which
 * announces the index, and settleTo(), which slides or jumps there and reports the rest. The index
 * therefore changes before the views arrive.
 */
#include "app/ui_kit/widgets/swipe_tab_view.h"

#include "app/ui_kit/widgets/pill_strip.h"
#include "platform/clock/clock.h"
#include "platform/clock/timer.h"
#include "platform/rx/rx.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// A drag let go past this share of the width goes on to the neighbour;
// a flick faster than this (pixels per millisecond) does at any distance.
constexpr qreal kSettleShare = 0.3;
constexpr qreal kFlickSpeed = 0.4;
// A sideways scroll ends when no step has come for this long.
constexpr int kWheelRestMs = 150;

} // namespace

SwipeTabView::SwipeTabView(QWidget *parent)
    : QWidget(parent), m_slide(new QVariantAnimation(this)), m_wheelRest(new platform::Timer(this))
{
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { setPosition(value.toReal()); });
    // Comes only when a slide runs to its end; stop() does not emit it, so a slide cut short by a
    // drag or a new target reports no rest. The position is set once more to land on the whole
    // index.
    connect(m_slide, &QAbstractAnimation::finished, this, [this] {
        setPosition(m_current);
        emit settled(m_current);
    });
    m_wheelRest->setSingleShot(true);
    m_wheelRest->setInterval(kWheelRestMs);
    connect(m_wheelRest, &platform::Timer::timeout, this, [this] {
        if (!m_wheeling)
            return;
        m_wheeling = false;
        endDrag(0);
    });
    // The filter sits on the application because presses go to the child widgets inside the views,
    // which may consume them before this widget could see them.
    qApp->installEventFilter(this);
}

SwipeTabView::~SwipeTabView()
{
    qApp->removeEventFilter(this);
}

int SwipeTabView::addView(QWidget *view)
{
    view->setParent(this);
    m_views.append(view);
    // The first view becomes current without currentChanged; a listener that needs the starting
    // index has to read it.
    if (m_current < 0) {
        m_current = 0;
        m_position = 0;
    }
    placeViews();
    updateGeometry();
    return count() - 1;
}

void SwipeTabView::clear()
{
    m_slide->stop();
    m_pressed = false;
    m_dragging = false;
    m_wheeling = false;
    // A view may have been deleted elsewhere, which leaves a null pointer in the list. Its slot
    // still counts, so the indexes of the other views do not shift.
    for (const QPointer<QWidget> &view : std::as_const(m_views)) {
        if (view) {
            view->hide();
            view->deleteLater();
        }
    }
    m_views.clear();
    m_current = -1;
    m_position = 0;
    updateGeometry();
}

QWidget *SwipeTabView::view(int index) const
{
    return index >= 0 && index < m_views.size() ? m_views.at(index).data() : nullptr;
}

int SwipeTabView::indexOf(const QWidget *view) const
{
    for (int i = 0; i < m_views.size(); ++i)
        if (m_views.at(i) == view)
            return i;
    return -1;
}

bool SwipeTabView::isSettling() const
{
    return m_slide->state() != QAbstractAnimation::Stopped;
}

void SwipeTabView::setCurrentIndex(int index, bool animate)
{
    if (index < 0 || index >= count())
        return;
    // A repeated call for the current view is dropped while it slides, is dragged or already
    // stands in place, so it neither restarts a slide nor pulls the view out of a drag.
    if (index == m_current && (isSettling() || m_dragging || m_position == index))
        return;
    choose(index);
    settleTo(index, animate);
}

void SwipeTabView::choose(int index)
{
    if (index == m_current)
        return;
    // The index is stored before the signal, so a listener that calls back with the same index
    // gets no second signal from here. This ends the round trip between the stack and a bound
    // strip.
    m_current = index;
    emit currentChanged(index);
}

void SwipeTabView::settleTo(int index, bool animate)
{
    m_slide->stop();
    // A hidden stack jumps too, and settled still comes, so code waiting for it is not left
    // hanging.
    if (!animate || m_slideMs <= 0 || !isVisible()) {
        setPosition(index);
        emit settled(index);
        return;
    }
    // A jump past the neighbours slides in from the view next to the target.
    if (m_position < index - 1)
        setPosition(index - 1);
    else if (m_position > index + 1)
        setPosition(index + 1);
    const qreal distance = std::abs(index - m_position);
    // A drag can end exactly on its target; there is nothing to slide, but the rest is still
    // reported.
    if (distance <= 0) {
        setPosition(index);
        emit settled(index);
        return;
    }
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(qreal(index));
    // The time grows with the distance: at 300 ms a view, a drag let go 0.4 from its target needs
    // 120 ms. A jump from 0 to 4 was first moved to 3, so it takes 300 ms and not 1200.
    m_slide->setDuration(std::max(1, int(std::lround(m_slideMs * distance))));
    platform::Clock::startAnimation(m_slide);
}

void SwipeTabView::setPosition(qreal position)
{
    m_position = position;
    placeViews();
}

void SwipeTabView::placeViews()
{
    const int w = width();
    for (int i = 0; i < m_views.size(); ++i) {
        QWidget *v = m_views.at(i);
        if (!v)
            continue;
        // Offset from the visible place, in widths. At position 1.25 and width 400, view 1 stands
        // at -100 and view 2 at 300, and the others are hidden. The small tolerance below hides a
        // neighbour that rounding leaves a hair inside the edge.
        const qreal from = i - m_position;
        if (std::abs(from) < 1.0 - 1e-6) {
            v->setGeometry(int(std::lround(from * w)), 0, w, height());
            v->show();
        } else {
            v->hide();
        }
    }
}

void SwipeTabView::bindStrip(PillStrip *strip)
{
    if (!strip)
        return;
    QPointer<PillStrip> shown(strip);
    connect(strip, &PillStrip::currentChanged, this, [this](int index) { setCurrentIndex(index, true); });
    connect(this, &SwipeTabView::currentChanged, strip, [shown](int index) {
        if (shown)
            shown->setCurrentIndex(index, true);
    });
    // The strip's choice wins if it has one, otherwise it takes the stack's. An index without a
    // view is ignored, so the views should be added before binding.
    if (strip->currentIndex() >= 0)
        setCurrentIndex(strip->currentIndex(), false);
    else if (m_current >= 0)
        strip->setCurrentIndex(m_current, false);
}

void SwipeTabView::bindIndex(platform::Rx<int> &index, QObject *owner)
{
    if (!owner)
        return;
    index.watch(this, [this](int value) { setCurrentIndex(value, true); });
    // Only the pointer is kept, and the connection lasts as long as `owner`; the index must
    // therefore live at least as long as `owner`. The comparison below keeps a change that came
    // from the index from being written back to it.
    platform::Rx<int> *held = &index;
    connect(this, &SwipeTabView::currentChanged, owner, [held](int value) {
        if (held->value() != value)
            held->set(value);
    });
    setCurrentIndex(index.value(), false);
}

// ---- following a drag --------------------------------------------------------

bool SwipeTabView::ownsPress(QWidget *target) const
{
    // Walks from the pressed widget up to this one, so a text field or a "noSwipe" widget anywhere
    // between them blocks the swipe for its children too.
    for (QWidget *w = target; w && w != this; w = w->parentWidget()) {
        // A stack inside this one takes its own swipes.
        if (qobject_cast<SwipeTabView *>(w))
            return false;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
            || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || w->property("noSwipe").toBool())
            return false;
    }
    return true;
}

bool SwipeTabView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (m_synthetic || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        // Qt offers an ignored press to the parents in turn, and each offer passes this filter.
        // Testing m_pressed keeps the first, innermost widget as the target. The press is not
        // consumed, so a plain click still works.
        if (m_pressed || mouse->button() != Qt::LeftButton || !m_swipeEnabled || count() < 2
            || (target != this && !isAncestorOf(target)) || !ownsPress(target))
            return false;
        m_pressed = true;
        m_dragging = false;
        m_vertical = false;
        m_pressTarget = target;
        m_pressAt = mouse->globalPosition();
        m_lastAt = m_pressAt;
        m_lastMs = platform::Clock::nowMs();
        m_velocity = 0;
        return false;
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        // The release never reached the filter, for example because it happened elsewhere. A drag
        // under way is settled by distance alone.
        if (!(mouse->buttons() & Qt::LeftButton)) {
            m_pressed = false;
            if (m_dragging) {
                m_dragging = false;
                endDrag(0);
            }
            return false;
        }
        const QPointF moved = mouse->globalPosition() - m_pressAt;
        if (!m_dragging) {
            if (m_vertical)
                return false;
            const int start = QApplication::startDragDistance();
            // The first clear direction decides the gesture. With a start distance of 10, a move
            // of (4, 12) marks it vertical until the next press, (12, 4) begins the drag, and (9,
            // 3) leaves it open.
            if (std::abs(moved.y()) > start && std::abs(moved.y()) >= std::abs(moved.x())) {
                m_vertical = true;
                return false;
            }
            if (std::abs(moved.x()) <= start || std::abs(moved.x()) <= std::abs(moved.y()))
                return false;
            beginDrag();
        }
        const qint64 now = platform::Clock::nowMs();
        // Two moves in the same millisecond keep the earlier speed, which also avoids a division
        // by zero.
        if (now > m_lastMs)
            m_velocity = (mouse->globalPosition().x() - m_lastAt.x()) / qreal(now - m_lastMs);
        m_lastAt = mouse->globalPosition();
        m_lastMs = now;
        dragTo(moved.x());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_pressed || mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = false;
        if (!m_dragging)
            return false;
        m_dragging = false;
        // A pointer held still for more than 100 ms before the release counts as no flick,
        // whatever its last speed was.
        endDrag(platform::Clock::nowMs() - m_lastMs > 100 ? 0 : m_velocity);
        return true;
    default:
        return false;
    }
}

void SwipeTabView::beginDrag()
{
    m_dragging = true;
    m_slide->stop();
    m_startPosition = m_position;
    // The press was the start of a swipe, not a click: the widget under it
    // lets go as if the pointer had left it.
    if (QWidget *target = m_pressTarget) {
        const QPointF away(-100000, -100000);
        QMouseEvent cancel(QEvent::MouseButtonRelease, away, target->mapToGlobal(away), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        // The filter would otherwise see this release as the end of the swipe that has just begun.
        // The far-off point lies outside the widget, so a button does not count it as a click.
        m_synthetic = true;
        QCoreApplication::sendEvent(target, &cancel);
        m_synthetic = false;
    }
}

// `dx` is the whole way from the start of the gesture, not one step. Moving left shows later
// views: from position 1 at width 400, a `dx` of -100 gives 1.25.
void SwipeTabView::dragTo(qreal dx)
{
    const qreal w = std::max(1, width());
    // One swipe moves one view: no further than the neighbours of the
    // current one, and not past the first or the last.
    const qreal low = std::max(0, m_current - 1);
    const qreal high = std::min(count() - 1, m_current + 1);
    setPosition(std::clamp(m_startPosition - dx / w, low, high));
}

void SwipeTabView::endDrag(qreal velocity)
{
    const qreal moved = m_position - m_current;
    int target = m_current;
    // A flick counts only in the direction the views are already displaced; otherwise distance
    // decides. Displaced by 0.1, a speed of -0.5 goes to the next view, while with no speed 0.1
    // slides back and 0.35 goes on.
    if (std::abs(velocity) > kFlickSpeed && (velocity < 0) == (moved > 0) && moved != 0)
        target = m_current + (velocity < 0 ? 1 : -1);
    else if (std::abs(moved) > kSettleShare)
        target = m_current + (moved > 0 ? 1 : -1);
    target = std::clamp(target, 0, count() - 1);
    choose(target);
    settleTo(target, true);
}

void SwipeTabView::wheelEvent(QWheelEvent *event)
{
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    // A touchpad gives pixels and phases; a wheel that tilts, steps.
    const bool fine = !pixels.isNull() || event->phase() != Qt::NoScrollPhase;
    const qreal dx = fine ? pixels.x() : angle.x();
    const qreal dy = fine ? pixels.y() : angle.y();
    // Mostly vertical steps are ignored so that a parent can scroll. The end of a followed scroll
    // often has no movement and would look vertical, so it is let through to settle the views.
    if (!m_swipeEnabled || count() < 2 || std::abs(dx) <= std::abs(dy)) {
        if (!m_wheeling || event->phase() != Qt::ScrollEnd) {
            event->ignore();
            return;
        }
    }
    event->accept();
    if (!fine) {
        // A wheel that tilts sideways: a view a step, once the last has settled.
        if (!isSettling() && dx != 0)
            setCurrentIndex(std::clamp(m_current + (dx < 0 ? 1 : -1), 0, count() - 1), true);
        return;
    }
    if (event->phase() == Qt::ScrollMomentum && !m_wheeling)
        return; // the glide after a scroll that has already settled
    if (!m_wheeling) {
        m_wheeling = true;
        m_wheelDx = 0;
        m_slide->stop();
        m_startPosition = m_position;
    }
    // Steps are summed because dragTo() measures from the start position.
    m_wheelDx += dx;
    dragTo(m_wheelDx);
    if (event->phase() == Qt::ScrollEnd) {
        m_wheelRest->stop();
        m_wheeling = false;
        endDrag(0);
    } else {
        // Not every device sends an end phase; each step restarts the timer, and its timeout
        // settles the views instead.
        m_wheelRest->start();
    }
}

void SwipeTabView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The position is kept in views, not pixels, so a drag or slide keeps its share of the new
    // width.
    placeViews();
}

void SwipeTabView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeViews();
}

QSize SwipeTabView::sizeHint() const
{
    // Takes the largest hint of all views, hidden ones included, so switching views does not
    // change the size asked for.
    QSize size(0, 0);
    for (const auto &v : m_views)
        if (v)
            size = size.expandedTo(v->sizeHint());
    return size;
}

QSize SwipeTabView::minimumSizeHint() const
{
    QSize size(0, 0);
    for (const auto &v : m_views)
        if (v)
            size = size.expandedTo(v->minimumSizeHint());
    return size;
}
