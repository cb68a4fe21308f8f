/*
 * Paints a laid-out skeleton tree and animates its sweeps from a shared clock. A view holds either
 * a fixed tree or a builder that makes one for a given width; it lays the tree out on demand,
 * keeps the result, and hands it to paintSkeleton with the clock's current phase. It joins the
 * clock when shown or painted with sweeps, and leaves it when hidden, destroyed or found out of
 * sight on a tick. The scroll area hosts one such view, and the card frame supplies the outline
 * that views inside it are clipped to.
 */
#include "app/ui_kit/skeletons/skeleton_view.h"

#include "app/ui_kit/overlay/overlay_look.h"
#include "app/ui_kit/skeletons/shimmer_clock.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Whole-pixel edges keep thin lines and bars crisp; nothing that has a size
// vanishes.
QRectF snapped(const QRectF &rect)
{
    // Edges are rounded rather than sizes, so boxes that share an edge still meet: 10.4 to 20.6
    // becomes 10 to 21.
    QRectF out(QPointF(std::round(rect.left()), std::round(rect.top())),
               QPointF(std::round(rect.right()), std::round(rect.bottom())));
    // Rounding can collapse a thin box: 3.6 to 4.4 becomes 4 to 4, so it gets its own 0.8 back,
    // with 0.5 as the least.
    if (rect.width() > 0 && out.width() < 1)
        out.setWidth(std::max<qreal>(rect.width(), 0.5));
    if (rect.height() > 0 && out.height() < 1)
        out.setHeight(std::max<qreal>(rect.height(), 0.5));
    return out;
}

// Builds a border as one fillable path: the outer outline plus a smaller inner one, which the
// odd-even rule turns into a hole.
QPainterPath ringOf(const QRectF &box, const SkeletonDecoration &decoration)
{
    QPainterPath ring = skeletonOutline(box, decoration);
    const QMarginsF &w = decoration.borderWidths;
    const qreal thickest = std::max({w.left(), w.top(), w.right(), w.bottom()});
    SkeletonDecoration inner = decoration;
    // Inner corners shrink by the widest side and stop at 0: radius 8 with sides of 1 and 2 leaves
    // 6.
    const auto shrink = [thickest](qreal r) { return std::max<qreal>(0, r - thickest); };
    inner.corners = {shrink(decoration.corners.topLeft), shrink(decoration.corners.topRight),
                     shrink(decoration.corners.bottomRight), shrink(decoration.corners.bottomLeft)};
    QRectF innerBox = box.marginsRemoved(w);
    // A circle needs an even ring, so its hole is a centred square box less the widest side twice:
    // 40 by 40 with width 2 leaves 36.
    if (decoration.circle) {
        const qreal side = std::min(box.width(), box.height()) - 2 * thickest;
        innerBox = QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    // When the border uses up the whole box there is no hole, and the path stays solid.
    if (innerBox.width() > 0 && innerBox.height() > 0)
        ring.addPath(skeletonOutline(innerBox, inner));
    ring.setFillRule(Qt::OddEvenFill);
    return ring;
}

// A soft shadow: layers of the outline, each a pixel smaller, whose alphas add
// up from nothing at the blurred edge to the full colour inside.
void paintShadow(QPainter &painter, const QRectF &box, const SkeletonDecoration &decoration)
{
    const SkeletonShadow &shadow = *decoration.shadow;
    // At least one step, so a blur of 0 still gives one layer in the full colour and the division
    // below is defined.
    const int steps = std::max(1, int(std::ceil(shadow.blur)));
    QColor layer = shadow.color;
    layer.setAlphaF(float(shadow.color.alphaF() / steps));
    for (int i = 0; i < steps; ++i) {
        // With blur 4 the layers grow by 2, 1, 0 and -1, each with a quarter of the alpha, so
        // points further in lie under more of them.
        const qreal grow = shadow.blur / 2 - i;
        SkeletonDecoration grown = decoration;
        const auto widen = [grow](qreal r) { return std::max<qreal>(0, r + grow); };
        grown.corners = {widen(decoration.corners.topLeft), widen(decoration.corners.topRight),
                         widen(decoration.corners.bottomRight), widen(decoration.corners.bottomLeft)};
        const QRectF area = box.translated(shadow.offset).adjusted(-grow, -grow, grow, grow);
        // The later layers shrink, and on a small box they can shrink to nothing.
        if (area.width() > 0 && area.height() > 0)
            painter.fillPath(skeletonOutline(area, grown), layer);
    }
}

// The area a piece can touch, shadow included, so that a box outside the exposed area is still
// painted when its shadow reaches in.
QRectF paintedBounds(const QRectF &box, const SkeletonDecoration &decoration)
{
    if (!decoration.shadow)
        return box;
    const SkeletonShadow &shadow = *decoration.shadow;
    const qreal reach = shadow.blur / 2 + 1;
    return box.united(box.translated(shadow.offset).adjusted(-reach, -reach, reach, reach));
}

// Works from back to front. The shadow's layers also cover the inside of the box, so it has to
// come before the fill.
void paintDecoration(QPainter &painter, const QRectF &box, const SkeletonDecoration &decoration)
{
    if (decoration.shadow)
        paintShadow(painter, box, decoration);
    if (decoration.fill.isValid())
        painter.fillPath(skeletonOutline(box, decoration), decoration.fill);
    if (decoration.border.isValid())
        painter.fillPath(ringOf(box, decoration), decoration.border);
}

} // namespace

QLinearGradient sweepGradient(const QRectF &area, ShimmerColors colors, qreal phase)
{
    // The gradient spans one area width; sliding it from one width left of the
    // area to one width right carries its middle band right across.
    const qreal span = std::max<qreal>(area.width(), 1);
    // For an area from 0 to 100 the start moves from -100 at phase 0 to 100 at phase 1; at 0.5 the
    // gradient lies exactly over the area.
    const qreal start = area.left() - span + 2 * span * phase;
    QLinearGradient gradient(QPointF(start, 0), QPointF(start + span, 0));
    const QColor base = QColor::fromRgba(colors.base);
    const QColor highlight = QColor::fromRgba(colors.highlight);
    // Both ends are base and the spread carries them outwards, so phases 0 and 1 show plain base
    // everywhere and going from one to the other makes no jump.
    gradient.setColorAt(0.0, base);
    gradient.setColorAt(0.35, base);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(0.65, base);
    gradient.setColorAt(1.0, base);
    gradient.setSpread(QGradient::PadSpread);
    return gradient;
}

void paintSkeleton(QPainter &painter, const SkeletonLayout &layout, qreal phase, const QRectF &exposed)
{
    // One brush per sweep, in the same order, so a piece's sweep index picks its brush. Pieces
    // under one sweep share the area's gradient, and the band crosses them as one.
    std::vector<QBrush> brushes;
    brushes.reserve(layout.sweeps.size());
    for (const SkeletonSweepArea &area : layout.sweeps)
        brushes.emplace_back(sweepGradient(area.rect, area.colors, phase));

    int activeClip = -1;
    for (const SkeletonPiece &piece : layout.pieces) {
        if (!piece.node->decoration)
            continue;
        const SkeletonDecoration &decoration = *piece.node->decoration;
        const QRectF box = snapped(piece.rect);
        if (box.isEmpty() || !paintedBounds(box, decoration).intersects(exposed))
            continue;
        // At most one save is open at a time. Restoring before the next clip means each clip is
        // intersected with the caller's clip alone, not with that of the previous piece.
        if (piece.clip != activeClip) {
            if (activeClip >= 0)
                painter.restore();
            if (piece.clip >= 0) {
                painter.save();
                painter.setClipPath(layout.clips[size_t(piece.clip)], Qt::IntersectClip);
            }
            activeClip = piece.clip;
        }
        if (piece.sweep < 0) {
            paintDecoration(painter, box, decoration);
            continue;
        }
        // Under a sweep only coverage counts: the gradient replaces every colour.
        if (decoration.shadow)
            paintShadow(painter, box, decoration);
        const QBrush &brush = brushes[size_t(piece.sweep)];
        // A fill already covers the border's ring, so the border is painted only when there is no
        // fill.
        if (decoration.fill.isValid())
            painter.fillPath(skeletonOutline(box, decoration), brush);
        else if (decoration.border.isValid())
            painter.fillPath(ringOf(box, decoration), brush);
    }
    // Closes the save left open by the last clipped piece, so the caller gets its painter state
    // back.
    if (activeClip >= 0)
        painter.restore();
}

SkeletonView::SkeletonView(SkeletonNode root, QWidget *parent)
    : QWidget(parent)
    , m_tree(std::move(root))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setHeightMode(Height::Content);
}

SkeletonView::SkeletonView(Builder build, QWidget *parent)
    : QWidget(parent)
    , m_build(std::move(build))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setHeightMode(Height::Content);
}

// The clock's callback captures this view, so it must be gone before the view is.
SkeletonView::~SkeletonView()
{
    detachFromClock();
}

void SkeletonView::setHeightMode(Height mode)
{
    m_height = mode;
    QSizePolicy policy(QSizePolicy::Preferred, mode == Height::Fill ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    // A content-high view lets its parent layout ask for a height per width; a filling one just
    // takes the height it is given.
    policy.setHeightForWidth(mode == Height::Content);
    setSizePolicy(policy);
    updateGeometry();
}

void SkeletonView::setBackground(const QColor &colour)
{
    m_background = colour;
    update();
}

// A fixed tree ignores the width. With a builder, the returned reference holds only until a call
// with another width replaces the tree.
const SkeletonNode &SkeletonView::treeAt(qreal width) const
{
    if (m_build && (!m_tree || width != m_treeWidth)) {
        // The layout's pieces point into the tree that is about to be replaced, so it has to go
        // first.
        m_layout.reset();
        m_tree = m_build(width);
        m_treeWidth = width;
    }
    return *m_tree;
}

const SkeletonLayout &SkeletonView::skeletonLayout() const
{
    const QSizeF size = this->size();
    // Fetching the tree comes before the check because it may drop the layout.
    const SkeletonNode &tree = treeAt(size.width());
    if (!m_layout || m_layoutSize != size) {
        m_layout = layoutSkeleton(tree, size.width(), size.height());
        m_layoutSize = size;
    }
    return *m_layout;
}

qreal SkeletonView::contentHeight(qreal width) const
{
    if (!m_build)
        return layoutSkeleton(*m_tree, width).size.height();
    // Measures a temporary tree, so asking about another width leaves the kept tree and layout
    // alone. Only the height outlives this call.
    const SkeletonNode tree = m_build(width);
    return layoutSkeleton(tree, width).size.height();
}

QSize SkeletonView::sizeHint() const
{
    const qreal natural = intrinsicWidth(m_build ? treeAt(std::max(width(), 1)) : *m_tree);
    const int hintWidth = std::max(1, int(std::ceil(natural)));
    // The height belongs to the current width once there is one, not to the hinted width.
    return {hintWidth, heightForWidth(width() > 0 ? width() : hintWidth)};
}

QSize SkeletonView::minimumSizeHint() const
{
    // Skeletons never force a page to grow; the page decides the room.
    return {0, 0};
}

bool SkeletonView::hasHeightForWidth() const
{
    return m_height == Height::Content;
}

int SkeletonView::heightForWidth(int width) const
{
    // Remembers the last width only. This relies on the builder giving the same tree for the same
    // width.
    if (width != m_hfwWidth) {
        m_hfwWidth = width;
        m_hfwHeight = int(std::ceil(contentHeight(width)));
    }
    return m_hfwHeight;
}

void SkeletonView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_layout.reset();
}

void SkeletonView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_background.isValid())
        painter.fillRect(event->rect(), m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath frame = frameClip();
    // An empty path means no card frame above; set as a clip it would hide everything.
    if (!frame.isEmpty())
        painter.setClipPath(frame);
    const SkeletonLayout &layout = skeletonLayout();
    paintSkeleton(painter, layout, ShimmerClock::instance().phase(), event->rect());
    // Being painted means being on screen again, e.g. scrolled back into view.
    if (isVisible() && !m_attached && !layout.sweeps.empty())
        attachToClock();
}

void SkeletonView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!skeletonLayout().sweeps.empty())
        attachToClock();
}

void SkeletonView::hideEvent(QHideEvent *event)
{
    detachFromClock();
    QWidget::hideEvent(event);
}

void SkeletonView::attachToClock()
{
    // The phase passed in is ignored, since paintEvent reads it from the clock itself.
    ShimmerClock::instance().attach(this, [this](qreal) { onTick(); });
    m_attached = true;
}

void SkeletonView::detachFromClock()
{
    // Makes repeated calls harmless, such as a hide followed by destruction.
    if (!m_attached)
        return;
    m_attached = false;
    ShimmerClock::instance().detach(this);
}

void SkeletonView::onTick()
{
    const QRegion visible = visibleRegion();
    if (visible.isEmpty()) {
        // Out of sight: stop until the next paint brings the view back.
        detachFromClock();
        return;
    }
    // Only the visible part of the sweeps is repainted; shapes outside them do not change between
    // ticks.
    update(sweepRegion().intersected(visible));
}

QRegion SkeletonView::sweepRegion() const
{
    QRegion region;
    // Rounds outwards and adds a pixel, leaving room for snapped and antialiased edges.
    for (const SkeletonSweepArea &area : skeletonLayout().sweeps)
        region += area.rect.toAlignedRect().adjusted(-1, -1, 1, 1);
    return region;
}

QPainterPath SkeletonView::frameClip() const
{
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // The nearest frame wins. Its outline is in the frame's coordinates, so it is shifted into
        // the view's: a view at (1, 1) in the frame shifts it by (-1, -1).
        if (auto *frame = qobject_cast<SkeletonCardFrame *>(ancestor))
            return frame->innerOutline().translated(mapFrom(frame, QPoint(0, 0)));
    }
    return {};
}

SkeletonScrollView::SkeletonScrollView(SkeletonNode root, QWidget *parent)
    : QScrollArea(parent)
    , m_view(new SkeletonView(std::move(root)))
{
    setUp();
}

SkeletonScrollView::SkeletonScrollView(SkeletonView::Builder build, QWidget *parent)
    : QScrollArea(parent)
    , m_view(new SkeletonView(std::move(build)))
{
    setUp();
}

void SkeletonScrollView::setUp()
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(this);
    // The view follows the viewport's width, and its minimum size hint is 0, so it can narrow
    // without a horizontal bar.
    setWidgetResizable(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // The scroll area takes ownership of the view, which was created without a parent.
    setWidget(m_view);
    // setWidget() turns the background on; skeletons show what lies behind.
    m_view->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

QSize SkeletonScrollView::sizeHint() const
{
    // Before the viewport has a width, the view's own hint stands in for it.
    const int hintWidth = viewport()->width() > 0 ? viewport()->width() : m_view->sizeHint().width();
    return {m_view->sizeHint().width(), m_view->heightForWidth(hintWidth)};
}

QSize SkeletonScrollView::minimumSizeHint() const
{
    return {0, 0};
}

SkeletonCardFrame::SkeletonCardFrame(SkeletonDecoration style, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_style(std::move(style))
{
    auto *layout = new QVBoxLayout(this);
    // Widths count only when the border has a colour. Rounding up keeps the content off a
    // fractional border: 1.5 reserves 2.
    const QMarginsF &w = m_style.border.isValid() ? m_style.borderWidths : QMarginsF();
    layout->setContentsMargins(int(std::ceil(w.left())), int(std::ceil(w.top())), int(std::ceil(w.right())),
                               int(std::ceil(w.bottom())));
    layout->addWidget(content);
}

// Corners shrink as in ringOf, so on a rectangular card the clip follows the border's inner edge.
QPainterPath SkeletonCardFrame::innerOutline() const
{
    const QMarginsF &w = m_style.border.isValid() ? m_style.borderWidths : QMarginsF();
    SkeletonDecoration inner = m_style;
    const qreal thickest = std::max({w.left(), w.top(), w.right(), w.bottom()});
    const auto shrink = [thickest](qreal r) { return std::max<qreal>(0, r - thickest); };
    inner.corners = {shrink(m_style.corners.topLeft), shrink(m_style.corners.topRight),
                     shrink(m_style.corners.bottomRight), shrink(m_style.corners.bottomLeft)};
    return skeletonOutline(QRectF(rect()).marginsRemoved(w), inner);
}

// A parent paints before its child widgets, so the content appears on top of the card.
void SkeletonCardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintDecoration(painter, QRectF(rect()), m_style);
}
