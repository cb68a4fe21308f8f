/*
 * Draws pill-shaped buttons and lines them up in a row that scrolls sideways when it is wider than
 * its room. A pill blends its colours by a selection value from 0 to 1, which an animation drives,
 * while the strip decides which index is current. A click goes through setCurrentIndex(), which
 * marks the pills, scrolls the chosen one into view and emits currentChanged(), and then emits
 * tapped(). Scrolling, range changes, resizing and showing lead to updateEdges(), which sets the
 * arrows and leaves out pills the view cuts.
 */
#include "app/ui_kit/widgets/pill_strip.h"

#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/eased_scroll.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/clock/clock.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

PillLook::PillLook() : font(widget_style::uiFont(14, 600)), badgeFont(widget_style::uiFont(12, 600)) {}

PillLook PillLook::smallTabRow()
{
    const ScreenScale &scale = ScreenScale::current();
    PillLook look;
    look.height = 46;
    // The radius below is half this height, so the ends are half circles.
    look.radius = 23;
    look.padding = 18;
    look.font = widget_style::uiFont(scale.sp(13), 400);
    look.selectedWeight = 600;
    look.fill = Qt::transparent;
    look.selectedFill = widget_style::kBrandBlue;
    look.text = widget_style::kDarkGrey;
    look.selectedText = Qt::white;
    look.border = QColor(0xDC, 0xDA, 0xD9);
    look.durationMs = 250;
    return look;
}

// Blends two colours weighted by their alpha. Halfway from transparent to an opaque blue, `fa` is
// 0 and `ta` 0.5: the result is the same blue at half alpha, not one darkened by the black inside
// Qt::transparent.
QColor mixColor(const QColor &from, const QColor &to, qreal t)
{
    t = std::clamp(t, 0.0, 1.0);
    const qreal fa = from.alphaF() * (1 - t);
    const qreal ta = to.alphaF() * t;
    const qreal alpha = fa + ta;
    // Both ends invisible: returning here also avoids a division by zero in `channel`.
    if (alpha <= 0)
        return QColor(0, 0, 0, 0);
    // Mixed as the colours show: a transparent end adds no colour of its own.
    const auto channel = [&](qreal a, qreal b) { return (a * fa + b * ta) / alpha; };
    return QColor::fromRgbF(float(channel(from.redF(), to.redF())), float(channel(from.greenF(), to.greenF())),
                            float(channel(from.blueF(), to.blueF())), float(alpha));
}

// ---- AnimatedPill ----------------------------------------------------------

AnimatedPill::AnimatedPill(const PillItem &item, const PillLook &look, QWidget *parent)
    : PaintedTextButton(parent), m_item(item), m_look(look), m_animation(new QVariantAnimation(this))
{
    setLabel(item.label);
    setAccessibleName(item.label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!item.icon.isEmpty())
        app_icon::markIcon(this, item.icon);
    // Qt refuses a negative duration with a warning, so it becomes 0.
    m_animation->setDuration(std::max(0, look.durationMs));
    m_animation->setEasingCurve(look.easing);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setSelection(value.toReal()); });
}

void AnimatedPill::setSelected(bool selected, bool animate)
{
    const qreal end = selected ? 1.0 : 0.0;
    // A repeated request is ignored when the pill rests at its end or is still on its way there,
    // so a running animation is not started over.
    if (selected == m_selected && (m_animation->state() == QAbstractAnimation::Stopped ? m_selection == end : true))
        return;
    m_selected = selected;
    m_animation->stop();
    // Without a visible pill or a duration there is nothing to animate, and the end state is taken
    // at once.
    if (!animate || m_look.durationMs <= 0 || !isVisible()) {
        setSelection(end);
        return;
    }
    // Starts from where the blend stands: a pill deselected at 0.4 fades from 0.4 to 0 instead of
    // jumping to 1 first.
    m_animation->setStartValue(m_selection);
    m_animation->setEndValue(end);
    platform::Clock::startAnimation(m_animation);
}

void AnimatedPill::setSelection(qreal selection)
{
    // An easing curve may overshoot its end, so the value is clamped before the colours use it.
    m_selection = std::clamp(selection, 0.0, 1.0);
    update();
}

QColor AnimatedPill::fillColor() const
{
    return mixColor(m_look.fill, m_look.selectedFill, m_selection);
}

QColor AnimatedPill::textColor() const
{
    return mixColor(m_look.text, m_look.selectedText, m_selection);
}

// A cut pill is neither painted nor clickable but keeps its place in the layout. Hiding it instead
// would shift the row and change the very geometry updateEdges() measures.
void AnimatedPill::setCutOff(bool cut)
{
    if (cut == m_cutOff)
        return;
    m_cutOff = cut;
    setAttribute(Qt::WA_TransparentForMouseEvents, cut);
    update();
}

void AnimatedPill::setCount(std::optional<int> count)
{
    if (m_item.count == count)
        return;
    m_item.count = count;
    // The badge is part of sizeHint(), so a count that comes, goes or gets longer needs a new
    // layout as well as a repaint.
    updateGeometry();
    update();
}

QFont AnimatedPill::labelFont(bool selected) const
{
    QFont f = m_look.font;
    // A selected weight of 0 or less leaves the font as it is in both states.
    if (selected && m_look.selectedWeight > 0)
        f.setWeight(QFont::Weight(m_look.selectedWeight));
    return f;
}

// The wider of the two weights is reserved in either state, so selecting a pill does not change
// its width and push its neighbours.
int AnimatedPill::labelWidth() const
{
    return std::max(QFontMetrics(labelFont(false)).horizontalAdvance(m_item.label),
                    QFontMetrics(labelFont(true)).horizontalAdvance(m_item.label));
}

int AnimatedPill::badgeWidth() const
{
    return showsBadge() ? QFontMetrics(m_look.badgeFont).horizontalAdvance(badgeText()) + 2 * m_look.badgePadding : 0;
}

// With a padding of 18, a label 50 wide and neither icon nor badge, the width is 18 + 50 + 18 =
// 86. paintEvent() walks the same parts from left to right, so a change here has to be made there
// too.
QSize AnimatedPill::sizeHint() const
{
    int width = m_look.padding + labelWidth() + m_look.padding;
    if (!m_item.icon.isEmpty())
        width += m_look.iconSize + m_look.iconGap;
    if (showsBadge())
        width += m_look.badgeGap + badgeWidth();
    return {width, m_look.height};
}

void AnimatedPill::paintEvent(QPaintEvent *)
{
    if (m_cutOff)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = m_selection;
    // The half-pixel inset puts a one-pixel border on whole pixels and keeps it inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Capped at half the box: a pill 46 high has a box of 45, so a radius of 23 becomes 22.5.
    const qreal radius = std::min(m_look.radius, box.height() / 2);
    // Without a selected border colour the plain one stays throughout; without a plain one no
    // border is drawn, even if a selected one is set.
    const QColor border = m_look.border.isValid()
        ? mixColor(m_look.border, m_look.selectedBorder.isValid() ? m_look.selectedBorder : m_look.border, t)
        : QColor();
    p.setPen(border.isValid() && border.alpha() > 0 ? QPen(border, 1) : QPen(Qt::NoPen));
    p.setBrush(fillColor());
    p.drawRoundedRect(box, radius, radius);

    const QColor ink = textColor();
    int left = m_look.padding;
    if (!m_item.icon.isEmpty()) {
        app_icon::paint(p, QRectF(left, height() / 2.0 - m_look.iconSize / 2.0, m_look.iconSize, m_look.iconSize),
                        m_item.icon, ink);
        left += m_look.iconSize + m_look.iconGap;
    }
    // The weight is not blended like the colours: it switches once, past the middle of the
    // animation.
    const QFont font = labelFont(t > 0.5);
    const int label = QFontMetrics(font).horizontalAdvance(m_item.label);
    p.setFont(font);
    p.setPen(ink);
    // The label centred in the room the wider weight reserves.
    const int room = labelWidth();
    p.drawText(QRect(left + (room - label) / 2, 0, label + 2, height()), Qt::AlignLeft | Qt::AlignVCenter,
               m_item.label);
    if (showsBadge()) {
        // Placed after the reserved room rather than the drawn label, so the badge stays still
        // when the weight switches.
        const QRectF badge(left + room + m_look.badgeGap, height() / 2.0 - m_look.badgeHeight / 2.0, badgeWidth(),
                           m_look.badgeHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(mixColor(m_look.badgeFill, m_look.selectedBadgeFill, t));
        p.drawRoundedRect(badge, m_look.badgeHeight / 2.0, m_look.badgeHeight / 2.0);
        p.setFont(m_look.badgeFont);
        p.setPen(mixColor(m_look.badgeText, m_look.selectedBadgeText, t));
        p.drawText(badge, Qt::AlignCenter, badgeText());
    }
}

// ---- SidewaysScrollArea ----------------------------------------------------

void SidewaysScrollArea::wheelEvent(QWheelEvent *event)
{
    QScrollBar *bar = horizontalScrollBar();
    if (bar->maximum() <= bar->minimum()) {
        event->ignore(); // nothing to move: the page under it scrolls
        return;
    }
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    // Of a touchpad's two axes the larger counts: (3, -20) moves by -20. A usual wheel notch of
    // 120 gives 60, the vertical axis first, so a plain wheel moves the row sideways.
    int delta = 0;
    if (!pixels.isNull())
        delta = std::abs(pixels.x()) >= std::abs(pixels.y()) ? pixels.x() : pixels.y();
    else
        delta = (angle.y() != 0 ? angle.y() : angle.x()) / 2;
    // setValue() keeps the result within the bar's range, so a large delta stops at the end.
    bar->setValue(bar->value() - delta);
    // Accepted even at either end, so the page beneath does not start to scroll when the row runs
    // out.
    event->accept();
}

// ---- PillStrip -------------------------------------------------------------

namespace {

// An arrow at one end of a cut row: a chevron in the pills' grey, pale once
// the row has reached that end.
QToolButton *pillStripArrow(const QString &icon, const QString &tip, QWidget *parent)
{
    auto *arrow = new QToolButton(parent);
    // The name is chosen by comparing the tip, so the text the constructor passes has to match
    // this one exactly.
    arrow->setObjectName(tip == QStringLiteral("Scroll left") ? QStringLiteral("pillStripPrevious")
                                                              : QStringLiteral("pillStripNext"));
    arrow->setAutoRaise(true);
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setToolTip(tip);
    arrow->setAccessibleName(tip);
    QIcon shown;
    // Both shades are in the icon, so updateEdges() changes the colour just by enabling or
    // disabling the arrow.
    shown.addPixmap(app_icon::icon(icon, 16, QColor(0x67, 0x74, 0x89)).pixmap(16, 16), QIcon::Normal);
    shown.addPixmap(app_icon::icon(icon, 16, QColor(0xCB, 0xD5, 0xE1)).pixmap(16, 16), QIcon::Disabled);
    arrow->setIcon(shown);
    arrow->setIconSize(QSize(16, 16));
    arrow->setFixedWidth(22);
    arrow->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"
                                        "QToolButton:hover:enabled { background: rgba(103,116,137,20); border-radius: 6px; }"));
    app_icon::markIcon(arrow, icon);
    arrow->hide();
    return arrow;
}

} // namespace

PillStrip::PillStrip(QWidget *parent)
    : QWidget(parent), m_scroll(new SidewaysScrollArea(this)),
      m_previous(pillStripArrow(QStringLiteral("arrow_left"), QStringLiteral("Scroll left"), this)),
      m_next(pillStripArrow(QStringLiteral("arrow_right_small"), QStringLiteral("Scroll right"), this)),
      m_row(new QWidget)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row fills a wider view but does not shrink below its minimum, which is what makes it
    // scroll.
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(6);
    // This stretch stays last: addPill() inserts in front of it, and the pills gather at the left.
    m_rowLayout->addStretch(1);
    // The row was made without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_row);
    outer->addWidget(m_previous);
    outer->addWidget(m_scroll, 1);
    outer->addWidget(m_next);
    connect(m_previous, &QAbstractButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { step(1); });
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { updateEdges(); });
    // The range can change while the value stays, as when a pill is added, so both signals are
    // needed.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { updateEdges(); });
}

PillStrip::PillStrip(const QList<PillItem> &items, const PillLook &look, int current, QWidget *parent)
    : PillStrip(parent)
{
    for (const PillItem &item : items)
        addPill(new AnimatedPill(item, look));
    setCurrentIndex(current, false);
}

AnimatedPill *PillStrip::addPill(AnimatedPill *pill)
{
    const int index = count();
    pill->setParent(m_row);
    m_rowLayout->insertWidget(index, pill);
    m_pills.append(pill);
    // A pill added at the current index is marked at once, without animation or currentChanged().
    pill->setSelected(index == m_current, false);
    // The index is captured when the pill is added, so it holds only while the pills keep their
    // order. Tapping the current pill emits tapped() alone, as setCurrentIndex() returns early.
    connect(pill, &QAbstractButton::clicked, this, [this, index] {
        setCurrentIndex(index, true);
        emit tapped(index);
    });
    const QMargins margins = m_rowLayout->contentsMargins();
    int height = 0;
    for (AnimatedPill *each : std::as_const(m_pills))
        height = std::max(height, each->sizeHint().height());
    // The tallest pill decides: 46 with margins of 4 above and below makes 54.
    m_scroll->setFixedHeight(height + margins.top() + margins.bottom());
    updateEdges();
    return pill;
}

AnimatedPill *PillStrip::pill(int index) const
{
    return index >= 0 && index < m_pills.size() ? m_pills.at(index) : nullptr;
}

// An index out of range or already current is ignored without a signal. The pills are marked
// before currentChanged() goes out, so a receiver finds the strip in its new state.
void PillStrip::setCurrentIndex(int index, bool animate)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    for (int i = 0; i < m_pills.size(); ++i)
        m_pills.at(i)->setSelected(i == index, animate);
    keepCurrentInView(animate);
    emit currentChanged(index);
}

void PillStrip::setStripMargins(const QMargins &margins)
{
    // Works the pill height back out of the fixed height, so it has to run before the new margins
    // are set: 54 less 4 and 4 is 46, and new margins of 8 and 8 make 62.
    const int pillHeight = m_scroll->height() - m_rowLayout->contentsMargins().top()
        - m_rowLayout->contentsMargins().bottom();
    m_rowLayout->setContentsMargins(margins);
    if (!m_pills.isEmpty())
        m_scroll->setFixedHeight(pillHeight + margins.top() + margins.bottom());
}

void PillStrip::setSpacing(int spacing)
{
    m_rowLayout->setSpacing(spacing);
}

// The chosen pill stays in the row's view, with a little of its neighbours.
void PillStrip::keepCurrentInView(bool animate)
{
    AnimatedPill *shown = pill(m_current);
    if (!shown)
        return;
    const int ms = animate && !m_pills.isEmpty() ? m_pills.first()->look().durationMs : 0;
    eased_scroll::intoView(m_scroll, shown, ms, 12, Qt::Horizontal);
}

// Measured against the whole strip and not the view, since the arrows take room from the view. A
// row of 300 fits a strip of 310, yet with both arrows shown the view is only 262 wide; measured
// by that, the arrows would keep themselves on screen.
bool PillStrip::isCut() const
{
    return m_rowLayout->minimumSize().width() > width();
}

// Each arrow brings the nearest pill the view cuts on its side whole into
// view, so every pill can be reached one by one.
void PillStrip::step(int direction)
{
    const QScrollBar *bar = m_scroll->horizontalScrollBar();
    // The edges of the view in the row's coordinates: a bar at 100 and a view 200 wide span 100 to
    // 300, so a step right aims at a pill lying from 280 to 340.
    const int left = bar->value();
    const int right = left + m_scroll->viewport()->width();
    AnimatedPill *target = nullptr;
    if (direction > 0) {
        for (AnimatedPill *each : std::as_const(m_pills)) {
            // QRect::right() is one less than the true edge, hence the 1 added; a pill ending
            // exactly at the view's edge is not cut.
            if (each->geometry().right() + 1 > right) {
                target = each;
                break;
            }
        }
    } else {
        // Searched from the end, so the first hit is the cut pill nearest the left edge of the
        // view.
        for (auto it = m_pills.crbegin(); it != m_pills.crend(); ++it) {
            if ((*it)->x() < left) {
                target = *it;
                break;
            }
        }
    }
    if (!target)
        return;
    const int ms = target->look().durationMs;
    // For the last or first pill the bar runs to its very end, which also brings in the row's
    // margin and lets updateEdges() disable the arrow.
    if (direction > 0 && target == m_pills.last())
        eased_scroll::toValue(m_scroll->horizontalScrollBar(), bar->maximum(), ms);
    else if (direction < 0 && target == m_pills.first())
        eased_scroll::toValue(m_scroll->horizontalScrollBar(), bar->minimum(), ms);
    else
        eased_scroll::intoView(m_scroll, target, ms, 0, Qt::Horizontal);
}

// The arrows show while the row is cut; a pill the view cuts is not drawn.
void PillStrip::updateEdges()
{
    const bool cut = isCut();
    const QScrollBar *bar = m_scroll->horizontalScrollBar();
    m_previous->setVisible(cut);
    m_next->setVisible(cut);
    m_previous->setEnabled(cut && bar->value() > bar->minimum());
    m_next->setEnabled(cut && bar->value() < bar->maximum());
    const int left = bar->value();
    const int right = left + m_scroll->viewport()->width();
    for (AnimatedPill *each : std::as_const(m_pills)) {
        const QRect box = each->geometry();
        // When the row fits again `cut` is false, and the pills left out before are drawn and
        // clickable once more.
        each->setCutOff(cut && (box.x() < left || box.right() + 1 > right));
    }
}

void PillStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateEdges();
    // The row lays out on a later turn; place the view once it has.
    QMetaObject::invokeMethod(this, [this] { keepCurrentInView(false); }, Qt::QueuedConnection);
}

void PillStrip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateEdges();
    // Queued for the same reason as in resizeEvent(); with `this` as context the call is dropped
    // if the strip is deleted first.
    QMetaObject::invokeMethod(this, [this] { keepCurrentInView(false); }, Qt::QueuedConnection);
}
