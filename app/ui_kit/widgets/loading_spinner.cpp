#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/clock/clock.h"

#include "app/ui_kit/widgets/widget_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

using namespace widget_style;

LoadingSpinner::LoadingSpinner(QWidget *parent)
    : QWidget(parent)
    , m_color(kBrandBlue)
    , m_turn(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setDiameter(24);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(900);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &angle) {
        m_angle = angle.toReal();
        update();
    });
}

void LoadingSpinner::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void LoadingSpinner::setTrackColor(const QColor &color)
{
    m_track = color;
    update();
}

void LoadingSpinner::setStrokeWidth(qreal width)
{
    m_stroke = width;
    update();
}

void LoadingSpinner::setDiameter(int diameter)
{
    setFixedSize(diameter, diameter);
}

void LoadingSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    platform::Clock::startAnimation(m_turn);
}

void LoadingSpinner::hideEvent(QHideEvent *event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}

void LoadingSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = m_stroke / 2 + 0.5;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_track.isValid()) {
        p.setPen(QPen(m_track, m_stroke));
        p.drawEllipse(ring);
    }
    p.setPen(QPen(m_color, m_stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt angles run anticlockwise in sixteenths of a degree.
    p.drawArc(ring, int(-m_angle * 16), 270 * 16 / 2);
}

AppBarLoadingIndicator::AppBarLoadingIndicator(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, qRound(scaledH(8)), qRound(scaledW(16)), qRound(scaledH(8)));
    auto *spinner = new LoadingSpinner(this);
    spinner->setDiameter(20);
    spinner->setStrokeWidth(scaledW(2));
    spinner->setColor(kBrandBlue);
    spinner->setTrackColor(withOpacity(kBrandBlue, 0.10));
    row->addWidget(spinner);
}
