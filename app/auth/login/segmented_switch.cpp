/*
 * Draws equally wide options in a track and changes the selection by click, arrow key or call.
 * Every change goes through select(), which sets the index at once and leaves the pill to catch up
 * through the animation. Painting therefore takes text colours from the index and the pill's place
 * from the animated position. optionRect() serves both painting and hit testing, so the two agree.
 */
#include "app/auth/login/segmented_switch.h"

#include "platform/clock/clock.h"

#include "app/ui_kit/widgets/widget_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

SegmentedSwitch::SegmentedSwitch(const QStringList &options, const Style &style, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_style(style)
    , m_glide(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(m_style.height);
    m_glide->setDuration(m_style.durationMs);
    m_glide->setEasingCurve(m_style.easing);
    connect(m_glide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_pillPosition = value.toReal();
        update();
    });
}

void SegmentedSwitch::setCurrentIndex(int index)
{
    select(index, false);
}

void SegmentedSwitch::select(int index, bool animated)
{
    // Out-of-range requests end here in silence, which the arrow keys rely on: Left on option 0
    // asks for -1 and nothing happens.
    if (index < 0 || index >= m_options.size() || index == m_current)
        return;
    m_current = index;
    m_glide->stop();
    if (animated && isVisible()) {
        // The glide starts from where the pill stands, so a change in mid-glide carries on from,
        // say, 0.4 instead of jumping.
        m_glide->setStartValue(m_pillPosition);
        m_glide->setEndValue(qreal(index));
        platform::Clock::startAnimation(m_glide);
    } else {
        m_pillPosition = index;
    }
    update();
    emit currentChanged(index);
}

QRect SegmentedSwitch::optionRect(int index) const
{
    if (m_options.isEmpty())
        return {};
    // With a width of 308, an inset of 4 and two options, the inner width is 300, each option gets
    // 150 and option 1 starts at 4 + 150 = 154.
    const QRect inner = rect().adjusted(m_style.inset, m_style.inset, -m_style.inset, -m_style.inset);
    const qreal width = qreal(inner.width()) / m_options.size();
    return QRectF(inner.left() + index * width, inner.top(), width, inner.height()).toRect();
}

QSize SegmentedSwitch::sizeHint() const
{
    const QFontMetrics metrics(widget_style::uiFont(m_style.fontSize, 600));
    int widest = 0;
    for (const QString &option : m_options)
        widest = std::max(widest, metrics.horizontalAdvance(option));
    return {int(m_options.size()) * (widest + 32) + 2 * m_style.inset, m_style.height};
}

QSize SegmentedSwitch::minimumSizeHint() const
{
    return {int(m_options.size()) * 60, m_style.height};
}

void SegmentedSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_style.track);
    p.drawRoundedRect(QRectF(rect()), m_style.radius, m_style.radius);
    if (m_options.isEmpty())
        return;

    const QRectF first = optionRect(0);
    const QRectF pill = first.translated(first.width() * m_pillPosition, 0);
    const qreal pillRadius = std::max<qreal>(0, m_style.radius - m_style.inset / 2.0);
    if (m_style.raisedPill) {
        // Stacks three outlines, largest and faintest first: 1.5 pixels out at alpha 6, then 1 at
        // 12 and 0.5 at 18, each shifted down by 1.
        for (int i = 3; i > 0; --i) {
            p.setBrush(QColor(15, 40, 80, 6 * (4 - i)));
            p.drawRoundedRect(pill.adjusted(-i / 2.0, -i / 2.0 + 1, i / 2.0, i / 2.0 + 1), pillRadius, pillRadius);
        }
    }
    p.setBrush(m_style.pill);
    p.drawRoundedRect(pill, pillRadius, pillRadius);

    p.setFont(widget_style::uiFont(m_style.fontSize, 600));
    for (int i = 0; i < m_options.size(); ++i) {
        p.setPen(i == m_current ? m_style.selectedText : m_style.idleText);
        p.drawText(optionRect(i), Qt::AlignCenter, m_options.at(i));
    }
    if (hasFocus()) {
        p.setPen(QPen(widget_style::withOpacity(m_style.selectedText, 0.5), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pill.adjusted(1, 1, -1, -1), pillRadius, pillRadius);
    }
}

void SegmentedSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The point of release decides; one on the inset around the options selects nothing.
    for (int i = 0; i < m_options.size(); ++i) {
        if (optionRect(i).contains(event->position().toPoint())) {
            select(i, true);
            return;
        }
    }
}

void SegmentedSwitch::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        select(m_current - 1, true);
        break;
    case Qt::Key_Right:
        select(m_current + 1, true);
        break;
    default:
        // The base class ignores the key, so it can travel on to the parent widget.
        QWidget::keyPressEvent(event);
    }
}
