/*
 * Paints a turning arc and puts it in app bars and in buttons that wait for a request. A looping
 * animation supplies the angle, each new value asks for a repaint, and the show and hide events
 * start and stop it. setButtonBusy() keeps its state on the button itself, as a named child and a
 * dynamic property, so a later call for the same button finds the spinner and the saved width
 * again.
 */
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/clock/clock.h"

#include "app/ui_kit/widgets/widget_style.h"

#include <QAbstractButton>
#include <algorithm>
#include <QEvent>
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
    // Loops until stopped; 360 degrees look the same as 0, so the turn has no visible seam.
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
    // Half the stroke falls outside the line it follows: a stroke of 2 insets the ring by 1.5 on
    // each side, so a 24 px spinner has a 21 px ring.
    const qreal inset = m_stroke / 2 + 0.5;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_track.isValid()) {
        p.setPen(QPen(m_track, m_stroke));
        p.drawEllipse(ring);
    }
    // The arc's span is 270 * 16 / 2 = 2160 sixteenths, or 135 degrees; the angle is negated to
    // turn clockwise.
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

namespace {
const char *const kButtonSpinner = "buttonBusySpinner";
const char *const kKeptWidth = "buttonBusyKeptWidth";

// Keeps a button's spinner in the middle of the button as it is resized.
class SpinnerCentre : public QObject
{
public:
    // A child of the spinner, so the filter goes away together with the spinner it moves.
    explicit SpinnerCentre(LoadingSpinner *spinner)
        : QObject(spinner), m_spinner(spinner)
    {
    }

    static void place(LoadingSpinner *spinner)
    {
        const QWidget *button = spinner->parentWidget();
        spinner->move((button->width() - spinner->width()) / 2, (button->height() - spinner->height()) / 2);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_spinner->parentWidget())
            place(m_spinner);
        // Not consumed: the button still handles its own resize.
        return false;
    }

private:
    LoadingSpinner *m_spinner;
};
} // namespace

void setButtonBusy(QAbstractButton *button, bool busy, const QString &label, const QColor &color)
{
    auto *spinner = button->findChild<LoadingSpinner *>(QString::fromLatin1(kButtonSpinner), Qt::FindDirectChildrenOnly);
    if (busy) {
        if (!spinner) {
            spinner = new LoadingSpinner(button);
            spinner->setObjectName(QString::fromLatin1(kButtonSpinner));
            spinner->setDiameter(16);
            button->installEventFilter(new SpinnerCentre(spinner));
        }
        spinner->setColor(color);
        // Saved once per busy spell: a second busy call would otherwise save the widened minimum
        // as the button's own.
        if (!button->property(kKeptWidth).isValid())
            button->setProperty(kKeptWidth, button->minimumWidth());
        // Has to come before the text is cleared, while the size hint still counts the label.
        button->setMinimumWidth(std::max(button->minimumWidth(), button->sizeHint().width()));
        button->setText(QString());
        SpinnerCentre::place(spinner);
        spinner->show();
        spinner->raise();
    } else {
        if (spinner)
            spinner->hide();
        const QVariant kept = button->property(kKeptWidth);
        if (kept.isValid()) {
            button->setMinimumWidth(kept.toInt());
            // An invalid QVariant removes the property, so the next busy spell saves the width
            // afresh.
            button->setProperty(kKeptWidth, QVariant());
        }
        button->setText(label);
    }
    button->setEnabled(!busy);
}

LoadingSpinner *buttonSpinner(const QAbstractButton *button)
{
    auto *spinner = button->findChild<LoadingSpinner *>(QString::fromLatin1(kButtonSpinner), Qt::FindDirectChildrenOnly);
    // isHidden() and not isVisible(): a spinner that was shown counts even while the button's page
    // is off screen.
    return spinner && !spinner->isHidden() ? spinner : nullptr;
}
