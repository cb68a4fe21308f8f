/*
 * Turns wheel, touchpad and left-drag input on a scroll area's viewport into a stretch while the
 * area stands at its top. The event filter hands the raw distance to pull(), which damps it, and
 * release() brings it back to zero; both go through setStretch(), which emits the signal. A wheel
 * may not tell when it ends, so each step restarts a timer that releases the stretch.
 */
#include "app/ui_kit/widgets/overscroll_stretch.h"

#include "platform/clock/clock.h"
#include "platform/clock/timer.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWheelRestMs = 150;
}

// `most` is kept at 1 or more because pull() divides by it.
OverscrollStretch::OverscrollStretch(QAbstractScrollArea *area, qreal most)
    : QObject(area), m_area(area), m_viewport(area->viewport()), m_most(std::max<qreal>(1, most)), m_back(new QVariantAnimation(this)),
      m_wheelRest(new platform::Timer(this))
{
    m_back->setEasingCurve(QEasingCurve::OutCubic);
    m_back->setEndValue(0.0);
    connect(m_back, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { setStretch(value.toReal()); });
    m_wheelRest->setSingleShot(true);
    m_wheelRest->setInterval(kWheelRestMs);
    connect(m_wheelRest, &platform::Timer::timeout, this, [this] { release(); });
    area->viewport()->installEventFilter(this);
}

bool OverscrollStretch::atTop() const
{
    return m_area && m_area->verticalScrollBar()->value() <= m_area->verticalScrollBar()->minimum();
}

void OverscrollStretch::pull(qreal pulled)
{
    m_back->stop();
    // With a most of 120, a pull of 120 stretches by about 76 and one of 240 by about 104.
    m_pulled = std::max<qreal>(0, pulled);
    // The further it is pulled, the less it gives.
    setStretch(m_most * (1 - std::exp(-m_pulled / m_most)));
}

void OverscrollStretch::release(int ms)
{
    m_wheelRest->stop();
    m_pulled = 0;
    m_back->stop();
    if (m_stretch <= 0)
        return;
    if (ms <= 0) {
        setStretch(0);
        return;
    }
    m_back->setStartValue(m_stretch);
    m_back->setDuration(ms);
    platform::Clock::startAnimation(m_back);
}

void OverscrollStretch::setStretch(qreal stretch)
{
    // qFuzzyCompare is relative and useless against zero, hence the 1 added to both sides.
    if (qFuzzyCompare(stretch + 1, m_stretch + 1))
        return;
    m_stretch = stretch;
    emit stretchChanged(stretch);
}

bool OverscrollStretch::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_viewport || watched != m_viewport)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint pixels = wheel->pixelDelta();
        // Touchpad pixels count as they are; a usual wheel notch of 120 counts as 60.
        const qreal dy = !pixels.isNull() ? pixels.y() : wheel->angleDelta().y() / 2.0;
        if (wheel->phase() == Qt::ScrollEnd && m_stretch > 0) {
            release();
            return true;
        }
        if (dy > 0 && atTop()) {
            pull(m_pulled + dy);
            m_wheelRest->start();
            return true;
        }
        if (dy < 0 && m_stretch > 0) {
            // Pushed back up: the stretch gives way before the page scrolls.
            pull(m_pulled + dy);
            m_wheelRest->start();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a press made at the top can start a pull; others leave -1, which the move and
        // release cases ignore.
        m_dragFrom = mouse->button() == Qt::LeftButton && atTop() ? mouse->position().y() : -1;
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragFrom >= 0 && (mouse->buttons() & Qt::LeftButton) && atTop())
            pull(mouse->position().y() - m_dragFrom);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragFrom >= 0) {
            m_dragFrom = -1;
            release();
        }
        break;
    default:
        break;
    }
    // Mouse events are only watched and go on to the area, unlike the wheel steps consumed above.
    return QObject::eventFilter(watched, event);
}
