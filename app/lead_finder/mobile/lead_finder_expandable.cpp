/*
 * Draws a folding card, an on/off switch, a frame that acts on a tap, and a coloured chip. A tap
 * on the card's header flips m_expanded; refresh() then shows or hides the divider and body at
 * once, while an animation moves m_turn and repaints the chevron. Adding a part or setting the
 * empty text also ends in refresh(), so the grey line gives way as soon as the card has a part.
 * The chip stands apart from the card and passes a click on its close mark to the caller's action.
 */
#include "app/lead_finder/mobile/lead_finder_expandable.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/lead_finder/lead_cards.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "platform/clock/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A down chevron turned by `turn` half turns.
class LeadFinderChevron : public QWidget
{
public:
    explicit LeadFinderChevron(const qreal &turn) : m_turn(turn) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        // Half a turn is 180 degrees, so 0 points down, 0.5 sideways and 1 up. The origin was
        // moved to the centre first, so the mark turns in place.
        p.rotate(180.0 * m_turn);
        QPainterPath path;
        path.moveTo(-5, -2.5);
        path.lineTo(0, 2.5);
        path.lineTo(5, -2.5);
        p.setPen(QPen(QColor(u"#6B7280"_s), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }

private:
    // A reference to the card's own m_turn, not a copy: the animation writes the field and a
    // repaint picks it up. It must be bound to a value that outlives the chevron, never to a
    // temporary.
    const qreal &m_turn;
};

QString leadFinderExpandableRgba(const QColor &color, double alpha)
{
    return u"rgba(%1, %2, %3, %4)"_s.arg(QString::number(color.red()), QString::number(color.green()),
                                         QString::number(color.blue()), QString::number(alpha));
}

} // namespace

LeadFinderSwitch::LeadFinderSwitch(bool on, QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setChecked(on);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void LeadFinderSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At the fixed 44 by 26 the track is 42 by 24 and the knob 18 wide. The knob's left edge is at
    // 4 when off and at 43 - 3 - 18 = 22 when on, which leaves a gap of 3 at either end.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? QColor(0x21, 0x96, 0xF3) : QColor(0xE0, 0xE0, 0xE0));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() - 6;
    const qreal x = isChecked() ? track.right() - 3 - knob : track.left() + 3;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
}

LeadFinderTapFrame::LeadFinderTapFrame(std::function<void()> onTap, QWidget *parent)
    : QFrame(parent)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void LeadFinderTapFrame::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the frame before the release does nothing, as with an ordinary
    // button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onTap();
}

QString LeadFinderExpandable::filterCount(int count, const QString &suffix)
{
    // The three values are filled in by one arg() call, so a percent sign in the suffix is not
    // taken for a place marker. 1 with " applied" gives "1 filter applied", and 0 gives "0
    // filters".
    return u"%1 filter%2%3"_s.arg(QString::number(count), count == 1 ? QString() : u"s"_s, suffix);
}

LeadFinderExpandable::LeadFinderExpandable(const QString &title, const QString &icon, QString countSuffix, QWidget *parent)
    : QFrame(parent)
    , m_suffix(std::move(countSuffix))
{
    setObjectName(u"leadFinderExpandable"_s);
    setStyleSheet(u"#leadFinderExpandable { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new LeadFinderTapFrame([this] { toggle(); });
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(10);
    if (!icon.isEmpty())
        row->addWidget(lead_cards::icon(icon, QColor(0x21, 0x96, 0xF3), 18));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new QLabel(title);
    m_title->setStyleSheet(u"color: #111827; font-size: 14px; font-weight: 600; background: transparent; border: none;"_s);
    m_count = new QLabel;
    m_count->setStyleSheet(u"color: #2196F3; font-size: 12px; background: transparent; border: none;"_s);
    m_count->hide();
    texts->addWidget(m_title);
    texts->addWidget(m_count);
    row->addLayout(texts, 1);
    // Bound to m_turn, which starts at 1 because the card starts open.
    m_chevron = new LeadFinderChevron(m_turn);
    row->addWidget(m_chevron);
    column->addWidget(m_header);

    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background: #E2E8F0; border: none;"_s);
    m_divider = divider;
    column->addWidget(divider);
    m_body = new QWidget;
    m_body->setStyleSheet(u"background: transparent;"_s);
    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(14, 12, 14, 14);
    bodyColumn->setSpacing(0);
    m_parts = new QVBoxLayout;
    m_parts->setSpacing(12);
    bodyColumn->addLayout(m_parts);
    m_empty = new QLabel;
    m_empty->setStyleSheet(u"color: #9CA3AF; font-size: 12px; background: transparent; border: none;"_s);
    m_empty->hide();
    bodyColumn->addWidget(m_empty);
    column->addWidget(m_body);

    m_turning = new QVariantAnimation(this);
    m_turning->setDuration(200);
    // The animation touches nothing but the chevron; the body does not slide.
    connect(m_turning, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_turn = value.toReal();
        m_chevron->update();
    });
    refresh();
}

void LeadFinderExpandable::addPart(QWidget *part)
{
    m_parts->addWidget(part);
    // Counted here because refresh() decides from this number whether the empty text may show.
    ++m_partCount;
    refresh();
}

void LeadFinderExpandable::setEmptyText(const QString &text)
{
    m_empty->setText(text);
    refresh();
}

void LeadFinderExpandable::setCount(int count)
{
    // Zero and negative counts clear the text as well as hiding the line, so no old number is left
    // behind.
    m_count->setText(count > 0 ? filterCount(count, m_suffix) : QString());
    m_count->setVisible(count > 0);
}

QString LeadFinderExpandable::countText() const
{
    // isVisibleTo() asks whether the line would show if the card did, so the answer is right even
    // before the card is on screen.
    return m_count->isVisibleTo(this) ? m_count->text() : QString();
}

QString LeadFinderExpandable::title() const
{
    return m_title->text();
}

void LeadFinderExpandable::toggle()
{
    m_expanded = !m_expanded;
    m_turning->stop();
    // Starting from the present turn lets a second tap reverse the chevron without a jump:
    // closing, stopped at 0.4, it goes from 0.4 back to 1.
    m_turning->setStartValue(m_turn);
    m_turning->setEndValue(m_expanded ? 1.0 : 0.0);
    // The same animation object serves every toggle, so it has to survive its own end.
    platform::Clock::startAnimation(m_turning, QAbstractAnimation::KeepWhenStopped);
    refresh();
}

void LeadFinderExpandable::refresh()
{
    m_divider->setVisible(m_expanded);
    m_body->setVisible(m_expanded);
    // This label lives inside the body, so a folded card hides it whatever is set here.
    m_empty->setVisible(m_partCount == 0 && !m_empty->text().isEmpty());
}

// The chip is returned without a parent; the caller places it in a layout or otherwise takes
// ownership.
QWidget *leadFinderChip(const QString &text, const QColor &color, std::function<void()> onRemove)
{
    auto *chip = new QFrame;
    chip->setObjectName(u"leadFinderChip"_s);
    // For #2196F3 the background becomes rgba(33, 150, 243, 0.1) and the border the same colour at
    // 0.4.
    chip->setStyleSheet(u"#leadFinderChip { background: %1; border: 1px solid %2; border-radius: 11px; }"_s
                            .arg(leadFinderExpandableRgba(color, 0.10), leadFinderExpandableRgba(color, 0.40)));
    auto *row = new QHBoxLayout(chip);
    keepPillRound(chip, 11);
    // The right margin shrinks from 10 to 4 when a close button, which has padding of its own,
    // ends the row.
    row->setContentsMargins(10, 3, onRemove ? 4 : 10, 3);
    row->setSpacing(4);
    // A text longer than the row is cut with "…" (whole in its tip), so a
    // long value never widens the card it wraps in.
    auto *label = new ElidedLabel(text);
    label->setObjectName(u"leadFinderChipText"_s);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setStyleSheet(u"color: %1; font-size: 12px; background: transparent; border: none;"_s.arg(color.name()));
    row->addWidget(label, 1);
    if (onRemove) {
        auto *close = new QToolButton;
        close->setObjectName(u"chipClose"_s);
        app_icon::setIcon(close, u"close"_s, 12, color);
        close->setCursor(Qt::PointingHandCursor);
        close->setStyleSheet(u"QToolButton { background: transparent; border: none; padding: 0 2px; }"_s);
        QObject::connect(close, &QToolButton::clicked, chip, [onRemove] { onRemove(); });
        row->addWidget(close);
    }
    // Maximum lets the chip shrink below its natural width, where the label is cut, but not grow
    // beyond it.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}
