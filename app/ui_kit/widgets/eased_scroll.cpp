#include "app/ui_kit/widgets/eased_scroll.h"

#include "platform/clock/clock.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <functional>

namespace eased_scroll {

namespace {

const char *const kRunName = "easedScroll";

// One eased scroll of a bar: progress 0 … 1 through the curve, the bar set
// between where it stood and the target (read on every step).
class Run : public QVariantAnimation
{
public:
    Run(QScrollBar *bar, std::function<int()> target) : QVariantAnimation(bar), m_bar(bar), m_target(std::move(target))
    {
        setObjectName(QString::fromLatin1(kRunName));
        m_start = bar->value();
        setStartValue(0.0);
        setEndValue(1.0);
        connect(this, &QVariantAnimation::valueChanged, this, [this](const QVariant &progress) {
            if (!m_bar)
                return;
            const int end = m_target();
            m_bar->setValue(m_start + qRound((end - m_start) * progress.toReal()));
        });
        connect(this, &QAbstractAnimation::finished, this, [this] {
            if (m_bar)
                m_bar->setValue(m_target());
        });
        // The user's own scrolling wins.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { stop(); });
        connect(bar, &QAbstractSlider::sliderPressed, this, [this] { stop(); });
    }

private:
    QPointer<QScrollBar> m_bar;
    std::function<int()> m_target;
    int m_start = 0;
};

Run *runOf(const QScrollBar *bar)
{
    return bar ? bar->findChild<Run *>(QString::fromLatin1(kRunName), Qt::FindDirectChildrenOnly) : nullptr;
}

bool shown(const QScrollBar *bar)
{
    // A bar kept off is hidden while its area shows: judge the area.
    for (const QWidget *w = bar; w; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(w))
            return w->isVisible();
    return bar->isVisible();
}

QVariantAnimation *run(QScrollBar *bar, std::function<int()> target, int ms, const QEasingCurve &easing)
{
    if (!bar)
        return nullptr;
    stop(bar);
    const int end = target();
    if (end == bar->value())
        return nullptr;
    if (ms <= 0 || !shown(bar)) {
        bar->setValue(end);
        return nullptr;
    }
    auto *animation = new Run(bar, std::move(target));
    animation->setDuration(ms);
    animation->setEasingCurve(easing);
    platform::Clock::startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QScrollBar *barOf(QAbstractScrollArea *area, Qt::Orientation orientation)
{
    if (!area)
        return nullptr;
    return orientation == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
}

// Where `item` starts and ends along `orientation` in the area's widget.
std::pair<int, int> spanOf(QScrollArea *area, QWidget *item, Qt::Orientation orientation)
{
    const QRect box(item->mapTo(area->widget(), QPoint(0, 0)), item->size());
    return orientation == Qt::Vertical ? std::pair{box.top(), box.bottom() + 1} : std::pair{box.left(), box.right() + 1};
}

bool holds(QScrollArea *area, QWidget *item)
{
    return area && item && area->widget() && (item == area->widget() || area->widget()->isAncestorOf(item));
}

} // namespace

QVariantAnimation *toValue(QScrollBar *bar, int value, int ms, const QEasingCurve &easing)
{
    if (!bar)
        return nullptr;
    QPointer<QScrollBar> guard(bar);
    return run(bar, [guard, value] { return guard ? std::clamp(value, guard->minimum(), guard->maximum()) : value; }, ms,
               easing);
}

QVariantAnimation *toEnd(QAbstractScrollArea *area, int ms, Qt::Orientation orientation)
{
    QScrollBar *bar = barOf(area, orientation);
    if (!bar)
        return nullptr;
    QPointer<QScrollBar> guard(bar);
    return run(bar, [guard] { return guard ? guard->maximum() : 0; }, ms, QEasingCurve::OutCubic);
}

QVariantAnimation *toWidget(QScrollArea *area, QWidget *item, int ms, int margin, Qt::Orientation orientation)
{
    if (!holds(area, item))
        return nullptr;
    return toValue(barOf(area, orientation), spanOf(area, item, orientation).first - margin, ms);
}

QVariantAnimation *intoView(QScrollArea *area, QWidget *item, int ms, int margin, Qt::Orientation orientation)
{
    if (!holds(area, item))
        return nullptr;
    QScrollBar *bar = barOf(area, orientation);
    const auto [start, end] = spanOf(area, item, orientation);
    const int view = orientation == Qt::Vertical ? area->viewport()->height() : area->viewport()->width();
    // Judged against where a running scroll is heading would need its target;
    // judged against where the bar stands is enough for a view that follows
    // a choice.
    int value = bar->value();
    if (end + margin > value + view)
        value = end + margin - view;
    if (start - margin < value)
        value = start - margin;
    return toValue(bar, value, ms);
}

bool isRunning(const QScrollBar *bar)
{
    const Run *r = runOf(bar);
    return r && r->state() != QAbstractAnimation::Stopped;
}

void stop(QScrollBar *bar)
{
    if (Run *r = runOf(bar)) {
        r->setObjectName(QString()); // a new run may start before this one is gone
        r->stop();
        // KeepWhenStopped when it was never started through the clock.
        r->deleteLater();
    }
}

} // namespace eased_scroll
