/*
 * Builds trees of skeleton nodes and turns a tree into flat lists of rectangles, sweeps and clips.
 * Widths go down the tree and heights come back up: a parent gives its child an outer width, place
 * lays the child out and returns its outer height. Since alignment depends on sizes known only
 * afterwards, children are placed first and then moved by shift, which finds their entries through
 * a pair of marks. intrinsicWidth and fillsWidth answer, before anything is placed, how wide a
 * node wants to be.
 */
#include "app/ui_kit/skeletons/skeleton_node.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using Kind = SkeletonNode::Kind;

SkeletonDecoration SkeletonDecoration::filled(QColor fill, qreal radius)
{
    SkeletonDecoration decoration;
    decoration.fill = fill;
    decoration.corners = SkeletonCorners::all(radius);
    return decoration;
}

// Works on a copy and leaves the original as it was. A border takes room from the content, because
// frameOf adds its widths to the padding.
SkeletonDecoration SkeletonDecoration::withBorder(QColor colour, qreal width) const
{
    SkeletonDecoration decoration = *this;
    decoration.border = colour;
    decoration.borderWidths = QMarginsF(width, width, width, width);
    return decoration;
}

// The modifiers work on temporaries and hand the node on by move, so they chain without copying
// the tree. This one replaces the bottom margin alone; a later margins() overwrites all four
// sides.
SkeletonNode SkeletonNode::below(qreal space) &&
{
    margin.setBottom(space);
    return std::move(*this);
}

SkeletonNode SkeletonNode::margins(QMarginsF space) &&
{
    margin = space;
    return std::move(*this);
}

SkeletonNode SkeletonNode::inset(QMarginsF space) &&
{
    padding = space;
    return std::move(*this);
}

// A share counts among the children of a run; a stack reads it for springs only. Of flexible and
// looseFlexible the last call wins, as both set `loose`.
SkeletonNode SkeletonNode::flexible(int share) &&
{
    flex = share;
    loose = false;
    return std::move(*this);
}

// A loose child takes its share as an upper limit and stays at its intrinsic width when that is
// smaller.
SkeletonNode SkeletonNode::looseFlexible(int share) &&
{
    flex = share;
    loose = true;
    return std::move(*this);
}

// The width must be cleared, since fillsWidth looks at a fixed width before it looks at `full`.
SkeletonNode SkeletonNode::fullWidth() &&
{
    full = true;
    width.reset();
    return std::move(*this);
}

SkeletonNode SkeletonNode::fixedWidth(qreal value) &&
{
    width = value;
    full = false;
    return std::move(*this);
}

// The height covers border and padding but not the margins: 36 with 10 of padding above and below
// leaves 16 for the content.
SkeletonNode SkeletonNode::fixedHeight(qreal value) &&
{
    height = value;
    return std::move(*this);
}

SkeletonNode SkeletonNode::atMost(qreal value) &&
{
    maxWidth = value;
    return std::move(*this);
}

// Takes precedence over a fixed height: a box 200 wide with 0.5 is 100 high. Zero or less turns it
// off.
SkeletonNode SkeletonNode::aspect(qreal heightPerWidth) &&
{
    aspectRatio = heightPerWidth;
    return std::move(*this);
}

SkeletonNode SkeletonNode::hugging() &&
{
    hug = true;
    return std::move(*this);
}

SkeletonNode SkeletonNode::spaced(qreal between) &&
{
    spacing = between;
    return std::move(*this);
}

SkeletonNode SkeletonNode::alignMain(SkeletonAlign align) &&
{
    mainAlign = align;
    return std::move(*this);
}

SkeletonNode SkeletonNode::alignCross(SkeletonAlign align) &&
{
    crossAlign = align;
    return std::move(*this);
}

SkeletonNode SkeletonNode::alignSelf(SkeletonAlign align) &&
{
    selfAlign = align;
    return std::move(*this);
}

// Takes effect on the root, or on a node reached from the root through sweeps alone, because runs,
// stacks and wraps pass no minimum height to their children.
SkeletonNode SkeletonNode::fillingHeight() &&
{
    fillHeight = true;
    return std::move(*this);
}

SkeletonNode SkeletonNode::clipped() &&
{
    clip = true;
    return std::move(*this);
}

SkeletonNode SkeletonNode::decorated(SkeletonDecoration value) &&
{
    decoration = std::move(value);
    return std::move(*this);
}

SkeletonNode SkeletonNode::named(QString value) &&
{
    name = std::move(value);
    return std::move(*this);
}

QMarginsF insets(qreal all)
{
    return {all, all, all, all};
}

QMarginsF insets(qreal horizontal, qreal vertical)
{
    return {horizontal, vertical, horizontal, vertical};
}

QMarginsF insets(qreal left, qreal top, qreal right, qreal bottom)
{
    return {left, top, right, bottom};
}

SkeletonNode shape(qreal height, std::optional<qreal> width, SkeletonDecoration decoration)
{
    SkeletonNode node;
    node.kind = Kind::Shape;
    node.height = height;
    // An infinite width means "as wide as the slot", like no width at all.
    if (width && std::isfinite(*width))
        node.width = *width;
    node.decoration = std::move(decoration);
    return node;
}

// The direction comes from the parent: a run reads the size as width, a stack as height, and a
// wrap skips the gap.
SkeletonNode gap(qreal size)
{
    SkeletonNode node;
    node.kind = Kind::Gap;
    node.gap = size;
    return node;
}

SkeletonNode spring(int share)
{
    SkeletonNode node;
    node.kind = Kind::Spring;
    node.flex = share;
    return node;
}

// Children of a run are centred vertically unless alignCross or a child's own alignSelf says
// otherwise.
SkeletonNode run(std::vector<SkeletonNode> children)
{
    SkeletonNode node;
    node.kind = Kind::Run;
    node.crossAlign = SkeletonAlign::Center;
    node.children = std::move(children);
    return node;
}

SkeletonNode stack(std::vector<SkeletonNode> children)
{
    SkeletonNode node;
    node.kind = Kind::Stack;
    node.children = std::move(children);
    return node;
}

SkeletonNode wrap(std::vector<SkeletonNode> children, qreal spacing, qreal lineSpacing)
{
    SkeletonNode node;
    node.kind = Kind::Wrap;
    node.children = std::move(children);
    node.spacing = spacing;
    node.lineSpacing = lineSpacing;
    return node;
}

SkeletonNode sweep(SkeletonNode child, ShimmerColors colors)
{
    SkeletonNode node;
    node.kind = Kind::Sweep;
    node.colors = colors;
    node.children.push_back(std::move(child));
    return node;
}

SkeletonNode card(std::vector<SkeletonNode> children, SkeletonDecoration style, QMarginsF padding)
{
    return stack(std::move(children)).decorated(std::move(style)).inset(padding);
}

// The rectangles come in tree order, a parent before its children. The lookup reads the nodes
// through pointers, so the tree must still exist.
std::vector<QRectF> SkeletonLayout::rectsNamed(const QString &name) const
{
    std::vector<QRectF> rects;
    for (const SkeletonPiece &piece : pieces)
        if (piece.node->name == name)
            rects.push_back(piece.rect);
    return rects;
}

int SkeletonLayout::countNamed(const QString &name) const
{
    return int(std::count_if(pieces.begin(), pieces.end(),
                             [&](const SkeletonPiece &piece) { return piece.node->name == name; }));
}

QPainterPath skeletonOutline(const QRectF &box, const SkeletonDecoration &decoration)
{
    QPainterPath path;
    // The circle takes the shorter side and sits in the middle: a box of 40 by 20 gives a circle
    // of 20 that starts 10 from the left.
    if (decoration.circle) {
        const qreal side = std::min(box.width(), box.height());
        path.addEllipse(QRectF(0, 0, side, side).translated(box.center() - QPointF(side / 2, side / 2)));
        return path;
    }
    // No radius may exceed half the shorter side, or neighbouring arcs would overlap. A radius of
    // 20 on a bar 22 high becomes 11 and gives round ends.
    const qreal limit = std::min(box.width(), box.height()) / 2;
    const SkeletonCorners &c = decoration.corners;
    const qreal tl = std::min(c.topLeft, limit);
    const qreal tr = std::min(c.topRight, limit);
    const qreal br = std::min(c.bottomRight, limit);
    const qreal bl = std::min(c.bottomLeft, limit);
    if (tl <= 0 && tr <= 0 && br <= 0 && bl <= 0) {
        path.addRect(box);
        return path;
    }
    if (tl == tr && tr == br && br == bl) {
        path.addRoundedRect(box, tl, tl);
        return path;
    }
    // With unequal corners the outline runs clockwise from the top left. Qt counts angles
    // counter-clockwise, hence the -90 in each arc; a corner without radius needs no arc, as the
    // lines already meet there.
    path.moveTo(box.left() + tl, box.top());
    path.lineTo(box.right() - tr, box.top());
    if (tr > 0)
        path.arcTo(QRectF(box.right() - 2 * tr, box.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(box.right(), box.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(box.right() - 2 * br, box.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(box.left() + bl, box.bottom());
    if (bl > 0)
        path.arcTo(QRectF(box.left(), box.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(box.left(), box.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(box.left(), box.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

namespace {

qreal horizontal(const QMarginsF &m)
{
    return m.left() + m.right();
}

qreal vertical(const QMarginsF &m)
{
    return m.top() + m.bottom();
}

// Border and padding together: what lies between a box and its content.
QMarginsF frameOf(const SkeletonNode &node)
{
    QMarginsF frame = node.padding;
    // Border widths count only with a valid border colour; widths set without a colour take no
    // room.
    if (node.decoration && node.decoration->border.isValid())
        frame += node.decoration->borderWidths;
    return frame;
}

bool fillsWidth(const SkeletonNode &node)
{
    // The order matters: a fixed width beats everything, then `full`, then the kind. A stack fills
    // its slot as soon as one child does, and a sweep follows its child.
    if (node.width)
        return false;
    if (node.full)
        return true;
    switch (node.kind) {
    case Kind::Shape:
    case Kind::Wrap:
        return true;
    case Kind::Gap:
    case Kind::Spring:
        return false;
    case Kind::Run:
        return !node.hug;
    case Kind::Stack:
        return std::any_of(node.children.begin(), node.children.end(), fillsWidth);
    case Kind::Sweep:
        return !node.children.empty() && fillsWidth(node.children.front());
    }
    return false;
}

// The outer width a stack (or a sweep, or a wrap) gives a child in a slot
// `slot` wide.
qreal widthInSlot(const SkeletonNode &child, qreal slot, bool stretch)
{
    // maxWidth limits the box, so the margins are added to it: with 402 and margins of 10 a wide
    // slot gives 422. Stretch overrides a fixed width too. A child that does not fill gets its
    // intrinsic width, cut to the slot.
    if (stretch || fillsWidth(child))
        return std::min(slot, child.maxWidth + horizontal(child.margin));
    return std::min(intrinsicWidth(child), slot);
}

// The lengths of the three output lists at one moment. Two marks taken around a place call enclose
// everything that the call added, at any depth.
struct Mark {
    size_t pieces;
    size_t sweeps;
    size_t clips;
};

// Appends to the layout while walking the tree. Entries are remembered by index and not by
// pointer, because the lists may reallocate while children are added.
class Builder
{
public:
    explicit Builder(SkeletonLayout &out) : m_out(out) {}

    // Lays `node` out with its top-left margin corner at `at`, `outerWidth`
    // wide including margins; returns its outer height.
    qreal place(const SkeletonNode &node, QPointF at, qreal outerWidth, std::optional<qreal> minOuterHeight,
                int sweep, int clip);

private:
    Mark mark() const { return {m_out.pieces.size(), m_out.sweeps.size(), m_out.clips.size()}; }
    void shift(const Mark &from, const Mark &to, QPointF by);

    qreal placeRun(const SkeletonNode &node, QPointF at, qreal width, std::optional<qreal> height, int sweep,
                   int clip);
    qreal placeStack(const SkeletonNode &node, QPointF at, qreal width, std::optional<qreal> height,
                     std::optional<qreal> minHeight, int sweep, int clip);
    qreal placeWrap(const SkeletonNode &node, QPointF at, qreal width, int sweep, int clip);

    SkeletonLayout &m_out;
};

// Moves the entries from `from` up to but not including `to`. Entries of nested children lie in
// the same range, so a subtree moves as a whole.
void Builder::shift(const Mark &from, const Mark &to, QPointF by)
{
    if (by.isNull())
        return;
    for (size_t i = from.pieces; i < to.pieces; ++i)
        m_out.pieces[i].rect.translate(by);
    for (size_t i = from.sweeps; i < to.sweeps; ++i)
        m_out.sweeps[i].rect.translate(by);
    for (size_t i = from.clips; i < to.clips; ++i)
        m_out.clips[i].translate(by);
}

qreal Builder::place(const SkeletonNode &node, QPointF at, qreal outerWidth, std::optional<qreal> minOuterHeight,
                     int sweep, int clip)
{
    const QMarginsF &m = node.margin;
    QRectF box(at.x() + m.left(), at.y() + m.top(), std::max<qreal>(0, outerWidth - horizontal(m)), 0);

    int piece = -1;
    // The entry is made before the children are placed, so a parent precedes them in the list; its
    // height is filled in below once known. Nodes with neither decoration nor name leave no piece.
    if (node.decoration || !node.name.isEmpty()) {
        piece = int(m_out.pieces.size());
        m_out.pieces.push_back({box, &node, sweep, clip});
    }
    int childSweep = sweep;
    // The sweep's index goes down to its children, whose pieces record it, while the sweep's own
    // piece keeps the index of the enclosing one.
    if (node.kind == Kind::Sweep) {
        childSweep = int(m_out.sweeps.size());
        m_out.sweeps.push_back({box, node.colors});
    }
    int childClip = clip;
    if (node.clip) {
        childClip = int(m_out.clips.size());
        m_out.clips.emplace_back();
    }

    const QMarginsF frame = frameOf(node);
    const QPointF content(box.left() + frame.left(), box.top() + frame.top());
    const qreal contentWidth = std::max<qreal>(0, box.width() - horizontal(frame));

    std::optional<qreal> fixedHeight = node.height;
    if (node.aspectRatio > 0)
        fixedHeight = box.width() * node.aspectRatio;
    std::optional<qreal> innerHeight;
    if (fixedHeight)
        innerHeight = std::max<qreal>(0, *fixedHeight - vertical(frame));
    // The minimum is an outer height, so margins and frame come off: 300 with margins of 10 and
    // padding of 20 leaves 300 - 20 - 40 = 240.
    std::optional<qreal> minInner;
    if (minOuterHeight && node.fillHeight)
        minInner = std::max<qreal>(0, *minOuterHeight - vertical(m) - vertical(frame));

    qreal contentHeight = 0;
    switch (node.kind) {
    case Kind::Run:
        contentHeight = placeRun(node, content, contentWidth, innerHeight, childSweep, childClip);
        break;
    case Kind::Stack:
        contentHeight = placeStack(node, content, contentWidth, innerHeight, minInner, childSweep, childClip);
        break;
    case Kind::Wrap:
        contentHeight = placeWrap(node, content, contentWidth, childSweep, childClip);
        break;
    case Kind::Sweep:
        if (!node.children.empty()) {
            const SkeletonNode &child = node.children.front();
            // A sweep that does not fill the height itself still passes the minimum on, so that a
            // filling child below it can use it.
            const std::optional<qreal> passOn = minInner ? minInner : (node.fillHeight ? std::nullopt : minOuterHeight);
            contentHeight = place(child, content, widthInSlot(child, contentWidth, false),
                                  child.fillHeight ? passOn : std::nullopt, childSweep, childClip);
        }
        break;
    case Kind::Shape:
    case Kind::Gap:
    case Kind::Spring:
        break;
    }

    // A fixed height wins even over taller content, which then reaches past the box. Shapes have
    // no content, so without a height or ratio they are as high as their frame.
    const qreal height = fixedHeight ? *fixedHeight : contentHeight + vertical(frame);
    box.setHeight(height);
    if (piece >= 0)
        m_out.pieces[size_t(piece)].rect = box;
    if (node.kind == Kind::Sweep)
        m_out.sweeps[size_t(childSweep)].rect = box;
    if (node.clip) {
        QPainterPath path = node.decoration ? skeletonOutline(box, *node.decoration) : QPainterPath();
        if (!node.decoration)
            path.addRect(box);
        if (clip >= 0)
            path = path.intersected(m_out.clips[size_t(clip)]);
        m_out.clips[size_t(childClip)] = path;
    }
    return height + vertical(m);
}

qreal Builder::placeRun(const SkeletonNode &node, QPointF at, qreal width, std::optional<qreal> height, int sweep,
                        int clip)
{
    const auto &children = node.children;
    const size_t count = children.size();
    if (count == 0)
        return height.value_or(0);

    std::vector<qreal> widths(count, 0);
    std::vector<int> shares(count, 0);
    qreal fixed = 0;
    int shareSum = 0;
    // First pass: fixed children and gaps claim their widths, while flexible and full-width ones
    // only register shares. A spring with share 0 counts as 1.
    for (size_t i = 0; i < count; ++i) {
        const SkeletonNode &child = children[i];
        if (child.kind == Kind::Spring || child.flex > 0) {
            shares[i] = std::max(child.flex, 1);
        } else if (child.kind == Kind::Gap) {
            widths[i] = child.gap;
        } else if (fillsWidth(child)) {
            shares[i] = 1; // a full-width child in a run takes the leftover
        } else {
            widths[i] = intrinsicWidth(child);
        }
        fixed += widths[i];
        shareSum += shares[i];
    }
    const qreal spacing = node.spacing * qreal(count - 1);
    const qreal leftover = std::max<qreal>(0, width - fixed - spacing);
    for (size_t i = 0; i < count; ++i) {
        if (shares[i] == 0)
            continue;
        // In 300 with 60 taken, shares of 1 and 2 get 80 and 160. The division is reached only
        // with a nonzero share, so shareSum is positive.
        const qreal share = leftover * shares[i] / shareSum;
        const SkeletonNode &child = children[i];
        widths[i] = child.loose && !fillsWidth(child) ? std::min(share, intrinsicWidth(child)) : share;
    }

    const qreal used = std::accumulate(widths.begin(), widths.end(), qreal(0)) + spacing;
    // Something is left over to align when no child took shares, or when a loose child used less
    // than its share.
    const qreal free = std::max<qreal>(0, width - used);
    qreal x = node.mainAlign == SkeletonAlign::End ? free : node.mainAlign == SkeletonAlign::Center ? free / 2 : 0;

    std::vector<std::pair<Mark, Mark>> ranges(count);
    // -1 marks gaps and springs, which add to x but are never placed or moved.
    std::vector<qreal> heights(count, -1);
    qreal tallest = 0;
    for (size_t i = 0; i < count; ++i) {
        const SkeletonNode &child = children[i];
        if (child.kind != Kind::Gap && child.kind != Kind::Spring) {
            const Mark begin = mark();
            heights[i] = place(child, QPointF(at.x() + x, at.y()), widths[i], std::nullopt, sweep, clip);
            ranges[i] = {begin, mark()};
            tallest = std::max(tallest, heights[i]);
        }
        x += widths[i] + node.spacing;
    }

    const qreal runHeight = height.value_or(tallest);
    for (size_t i = 0; i < count; ++i) {
        if (heights[i] < 0)
            continue;
        const SkeletonAlign align = children[i].selfAlign.value_or(node.crossAlign);
        // The room is negative when a child is taller than a fixed run height: 40 in 36, centred,
        // moves up 2 and spills evenly. Stretch acts like Start here, since a run never changes a
        // child's height.
        const qreal room = runHeight - heights[i];
        const qreal dy = align == SkeletonAlign::End ? room : align == SkeletonAlign::Center ? room / 2 : 0;
        shift(ranges[i].first, ranges[i].second, QPointF(0, dy));
    }
    return runHeight;
}

qreal Builder::placeStack(const SkeletonNode &node, QPointF at, qreal width, std::optional<qreal> height,
                          std::optional<qreal> minHeight, int sweep, int clip)
{
    struct Spring {
        size_t before; // index of the first placed range after the spring
        int share;
    };
    std::vector<std::pair<Mark, Mark>> ranges;
    std::vector<Spring> springs;
    qreal y = 0;
    bool first = true;
    for (const SkeletonNode &child : node.children) {
        if (!first)
            y += node.spacing;
        first = false;
        if (child.kind == Kind::Gap) {
            y += child.gap;
            continue;
        }
        if (child.kind == Kind::Spring) {
            // The number of ranges so far tells which children come after the spring.
            springs.push_back({ranges.size(), std::max(child.flex, 1)});
            continue;
        }
        const SkeletonAlign align = child.selfAlign.value_or(node.crossAlign);
        const qreal childWidth = widthInSlot(child, width, align == SkeletonAlign::Stretch);
        const qreal room = width - childWidth;
        const qreal x = align == SkeletonAlign::End ? room : align == SkeletonAlign::Center ? room / 2 : 0;
        const Mark begin = mark();
        y += place(child, QPointF(at.x() + x, at.y() + y), childWidth, std::nullopt, sweep, clip);
        ranges.emplace_back(begin, mark());
    }

    // A fixed height is taken as it is; a minimum can only make the stack taller. Content taller
    // than the target is not moved, as `extra` is then negative.
    const qreal target = height ? *height : std::max(y, minHeight.value_or(0));
    const qreal extra = target - y;
    if (extra > 0) {
        if (!springs.empty()) {
            const int shareSum = std::accumulate(springs.begin(), springs.end(), 0,
                                                 [](int sum, const Spring &s) { return sum + s.share; });
            // A child moves by the parts of all springs before it. With 80 extra and springs of 1
            // and 3, children after the first move 20 and those after both move 80.
            for (size_t r = 0; r < ranges.size(); ++r) {
                qreal dy = 0;
                for (const Spring &s : springs)
                    if (s.before <= r)
                        dy += extra * s.share / shareSum;
                shift(ranges[r].first, ranges[r].second, QPointF(0, dy));
            }
        } else if (node.mainAlign == SkeletonAlign::End || node.mainAlign == SkeletonAlign::Center) {
            const qreal dy = node.mainAlign == SkeletonAlign::End ? extra : extra / 2;
            for (const auto &[begin, end] : ranges)
                shift(begin, end, QPointF(0, dy));
        }
    }
    return target;
}

qreal Builder::placeWrap(const SkeletonNode &node, QPointF at, qreal width, int sweep, int clip)
{
    struct Item {
        qreal width;
        qreal height;
        Mark begin;
        Mark end;
    };
    std::vector<std::vector<Item>> lines(1);
    qreal lineWidth = 0;
    for (const SkeletonNode &child : node.children) {
        if (child.kind == Kind::Gap || child.kind == Kind::Spring)
            continue;
        // A child wider than the wrap is cut to its width and so fits on a line of its own.
        const qreal childWidth = std::min(intrinsicWidth(child), width);
        // The small tolerance keeps rounding errors from breaking a line whose items fit exactly.
        if (!lines.back().empty() && lineWidth + node.spacing + childWidth > width + 0.001) {
            lines.emplace_back();
            lineWidth = 0;
        }
        const Mark begin = mark();
        // Placed at the origin for now, because the position depends on the rest of the line and
        // on the heights of the lines above; the shift below moves it there.
        const qreal childHeight = place(child, QPointF(0, 0), childWidth, std::nullopt, sweep, clip);
        lineWidth += (lines.back().empty() ? 0 : node.spacing) + childWidth;
        lines.back().push_back({childWidth, childHeight, begin, mark()});
    }

    qreal y = 0;
    for (const auto &line : lines) {
        if (line.empty())
            continue;
        if (&line != &lines.front())
            y += node.lineSpacing;
        qreal used = node.spacing * qreal(line.size() - 1);
        qreal tallest = 0;
        for (const Item &item : line) {
            used += item.width;
            tallest = std::max(tallest, item.height);
        }
        const qreal free = std::max<qreal>(0, width - used);
        qreal x = node.mainAlign == SkeletonAlign::End ? free : node.mainAlign == SkeletonAlign::Center ? free / 2 : 0;
        for (const Item &item : line) {
            shift(item.begin, item.end, QPointF(at.x() + x, at.y() + y));
            x += item.width + node.spacing;
        }
        y += tallest;
    }
    return y;
}

} // namespace

// The width a node wants when nothing stretches it, margins included. A shape without a width
// wants 0, as it takes whatever its slot offers.
qreal intrinsicWidth(const SkeletonNode &node)
{
    qreal width = 0;
    if (node.width) {
        width = *node.width;
    } else {
        const QMarginsF frame = frameOf(node);
        const auto &children = node.children;
        switch (node.kind) {
        case Kind::Shape:
        case Kind::Spring:
            break;
        case Kind::Gap:
            width = node.gap;
            break;
        case Kind::Run:
        case Kind::Wrap:
            // Flexible children add nothing, since they live on leftover width: bars of 30 and 50
            // around a flexible one give 80 plus spacing.
            for (const SkeletonNode &child : children)
                if (child.flex == 0)
                    width += intrinsicWidth(child);
            if (!children.empty())
                width += node.spacing * qreal(children.size() - 1);
            width += horizontal(frame);
            break;
        case Kind::Stack:
            for (const SkeletonNode &child : children)
                if (child.kind != Kind::Gap && child.kind != Kind::Spring)
                    width = std::max(width, intrinsicWidth(child));
            width += horizontal(frame);
            break;
        case Kind::Sweep:
            if (!children.empty())
                width = intrinsicWidth(children.front());
            break;
        }
    }
    // The limit applies to the box, and the margins come on top, matching widthInSlot.
    return std::min(width, node.maxWidth) + horizontal(node.margin);
}

// The root is stretched to `width` within its own maximum. `height` is a minimum that matters only
// to nodes filling the height, so the resulting size may be shorter or taller. The two -1 mean
// that no sweep and no clip surrounds the root. Pieces point into `root`, which must outlive the
// layout and stay unchanged.
SkeletonLayout layoutSkeleton(const SkeletonNode &root, qreal width, qreal height)
{
    SkeletonLayout layout;
    Builder builder(layout);
    const qreal rootWidth = widthInSlot(root, width, true);
    const qreal outerHeight = builder.place(root, QPointF(0, 0), rootWidth, height, -1, -1);
    layout.size = QSizeF(width, outerHeight);
    return layout;
}
