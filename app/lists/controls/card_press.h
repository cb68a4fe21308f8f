#pragma once

// Tells a tap on a small-screen card from a long press: how long the left
// button was held (by platform::Clock), counted when it is let go inside
// the card.
//
//   void mousePressEvent(QMouseEvent *e) override { m_press.press(e); }
//   void mouseReleaseEvent(QMouseEvent *e) override {
//       if (const auto held = m_press.release(e, rect())) *held >= kLongPressMs ? longPress() : tap(); }

#include "platform/clock/clock.h"

#include <QMouseEvent>
#include <QRect>

#include <optional>

class CardPress
{
public:
    void press(const QMouseEvent *event)
    {
        if (event->button() == Qt::LeftButton)
            m_pressedAt = platform::Clock::currentDateTimeUtc().toMSecsSinceEpoch();
    }

    // The milliseconds the button was held; none when the release is of
    // another button, outside `area`, or follows no press.
    std::optional<qint64> release(const QMouseEvent *event, const QRect &area)
    {
        if (event->button() != Qt::LeftButton || m_pressedAt < 0 || !area.contains(event->position().toPoint()))
            return std::nullopt;
        const qint64 held = platform::Clock::currentDateTimeUtc().toMSecsSinceEpoch() - m_pressedAt;
        m_pressedAt = -1;
        return held;
    }

private:
    qint64 m_pressedAt = -1;
};
