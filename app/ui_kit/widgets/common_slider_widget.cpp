/*
 * Draws a slider over a range of doubles and binds it to an observable whole number. Mouse and
 * arrow key input goes through moveTo(), which clamps, repaints and emits moved();
 * CommonSliderWidget rounds that position into the observable. Changes of the observable come back
 * through refresh(), which uses setPosition(). As setPosition() emits nothing, this update does
 * not loop back into the observable.
 */
#include "app/ui_kit/widgets/common_slider_widget.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "app/ui_kit/widgets/widget_style.h"
#include "platform/rx/rx.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace widget_style;

namespace {
constexpr qreal kThumbRadius = 8;
constexpr qreal kHaloRadius = 16;
} // namespace

RealSlider::RealSlider(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("slider"));
    // The height holds the whole halo; thumbX() and the track keep the same radius free at both
    // ends, so the halo is not cut off at the minimum or maximum.
    setFixedHeight(int(kHaloRadius * 2));
    setMinimumWidth(80);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void RealSlider::setRange(double minimum, double maximum)
{
    m_min = minimum;
    // A maximum below the minimum collapses the range to the minimum, so 5 and 2 give 5 … 5.
    // std::clamp() in setPosition() needs a low bound that is not above the high one.
    m_max = std::max(minimum, maximum);
    // Clamps the held position again, since it may lie outside the new range; moved() is not
    // emitted.
    setPosition(m_position);
}

void RealSlider::setPosition(double position)
{
    m_position = std::clamp(position, m_min, m_max);
    update();
}

qreal RealSlider::thumbX() const
{
    const qreal span = width() - 2 * kHaloRadius;
    // An empty range would divide by zero, so the thumb then rests at the left end. Width 232 and
    // range 0 … 100 leave a span of 200, and position 25 gives x = 16 + 0.25 * 200 = 66.
    const double fraction = m_max > m_min ? (m_position - m_min) / (m_max - m_min) : 0;
    return kHaloRadius + fraction * span;
}

double RealSlider::positionAt(qreal x) const
{
    const qreal span = std::max<qreal>(1, width() - 2 * kHaloRadius);
    const double fraction = std::clamp((x - kHaloRadius) / span, 0.0, 1.0);
    return m_min + fraction * (m_max - m_min);
}

void RealSlider::moveTo(double position)
{
    setPosition(position);
    // Listeners get the clamped position, not the requested one.
    emit moved(m_position);
}

void RealSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal mid = height() / 2.0;
    const qreal x = thumbX();
    p.setPen(Qt::NoPen);
    p.setBrush(kBorder);
    p.drawRoundedRect(QRectF(kHaloRadius, mid - 1.5, width() - 2 * kHaloRadius, 3), 1.5, 1.5);
    p.setBrush(kBrandBlue);
    p.drawRoundedRect(QRectF(kHaloRadius, mid - 1.5, x - kHaloRadius, 3), 1.5, 1.5);
    if (m_dragging || hasFocus()) {
        p.setBrush(withOpacity(kBrandBlue, 0.10));
        p.drawEllipse(QPointF(x, mid), kHaloRadius, kHaloRadius);
    }
    p.setPen(QPen(withOpacity(kBrandBlue, 0.9), 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, mid), kThumbRadius, kThumbRadius);
}

void RealSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    moveTo(positionAt(event->position().x()));
}

void RealSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        moveTo(positionAt(event->position().x()));
}

void RealSlider::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
    update();
}

void RealSlider::keyPressEvent(QKeyEvent *event)
{
    const double step = (m_max - m_min) / 100.0;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down)
        moveTo(m_position - step);
    else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)
        moveTo(m_position + step);
    else
        QWidget::keyPressEvent(event);
}

int CommonSliderWidget::valueFor(double position)
{
    return int(std::lround(position)); // halves away from zero
}

CommonSliderWidget::CommonSliderWidget(const QString &title, const QString &description, platform::Rx<int> &value,
                                       double minimum, double maximum, std::optional<QMargins> padding,
                                       QWidget *parent)
    : QWidget(parent)
    , m_value(value)
{
    const QMargins inner = padding.value_or(QMargins(qRound(scaledW(15)), qRound(scaledH(12)), qRound(scaledW(15)),
                                                     qRound(scaledH(4))));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(inner);
    column->setSpacing(6);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    // One line, cut with an ellipsis where the badge begins (whole in the
    // tooltip).
    auto *caption = new ElidedLabel(title, this);
    caption->setObjectName(QStringLiteral("sliderTitle"));
    caption->setFont(uiFont(14, 500));
    QPalette grey = caption->palette();
    grey.setColor(QPalette::WindowText, kHintGrey);
    caption->setPalette(grey);
    // The ignored width hint keeps a long title from widening the layout; the stretch gives it
    // what the badge leaves.
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(caption, 1);
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("valueBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setMinimumWidth(32);
    m_badge->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_badge->setFont(uiFont(14, 600));
    m_badge->setStyleSheet(QStringLiteral("#valueBadge { color: #2196F3; background: #E9F5FC; border-radius: 4px;"
                                          " padding: 2px 12px; }"));
    header->addWidget(m_badge);
    column->addLayout(header);

    m_slider = new RealSlider(this);
    // Set before refresh(): in the default range 0 … 1 a value of 40 would be clamped to 1.
    m_slider->setRange(minimum, maximum);
    column->addWidget(m_slider);

    auto *note = new QLabel(description, this);
    note->setWordWrap(true);
    note->setFont(uiFont(12));
    QPalette faint = note->palette();
    faint.setColor(QPalette::WindowText, withOpacity(kHintGrey, 0.67));
    note->setPalette(faint);
    column->addWidget(note);

    connect(m_slider, &RealSlider::moved, this, [this](double position) { m_value.set(valueFor(position)); });
    m_value.watch(this, [this](int current) { refresh(current); });
    refresh(m_value.value());
}

QString CommonSliderWidget::badgeText() const
{
    return m_badge->text();
}

// The badge shows the value as it is while the slider clamps it: 150 in a range of 0 … 100 reads
// 150 with the thumb at 100, and the observable keeps 150.
void CommonSliderWidget::refresh(int value)
{
    m_badge->setText(QString::number(value));
    m_slider->setPosition(double(value));
}
