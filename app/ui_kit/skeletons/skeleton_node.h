#pragma once
#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <limits>
#include <optional>
#include <vector>

// A skeleton is a fixed tree of shapes laid out like the content it stands
// in for. The tree is a plain value built once by the skeleton; the layout
// below turns it into rectangles for a given width, and SkeletonView paints
// them. Sizes are logical pixels.

// The two colours of a sweep: the base and the band's highlight.
struct ShimmerColors {
    QRgb base = 0;
    QRgb highlight = 0;
};

struct SkeletonCorners {
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;

    static SkeletonCorners all(qreal radius) { return {radius, radius, radius, radius}; }
    static SkeletonCorners left(qreal radius) { return {radius, 0, 0, radius}; }
};

struct SkeletonShadow {
    QColor color;
    QPointF offset;
    qreal blur = 0;
};

// How a shape or a card is painted outside a sweep. Under a sweep only the
// pixels it covers matter: a fill covers the whole outline, a border alone
// covers its ring.
struct SkeletonDecoration {
    QColor fill;            // invalid: no fill
    QColor border;          // invalid: no border
    QMarginsF borderWidths; // per side
    SkeletonCorners corners;
    bool circle = false;    // a circle inscribed in the box
    std::optional<SkeletonShadow> shadow;

    static SkeletonDecoration filled(QColor fill, qreal radius = 0);
    SkeletonDecoration withBorder(QColor colour, qreal width = 1) const;
};

enum class SkeletonAlign { Start, Center, End, Stretch };

struct SkeletonNode {
    enum class Kind {
        Shape,  // a leaf: bar, box, circle, line
        Gap,    // fixed empty space along the parent's direction
        Spring, // flexible empty space
        Run,    // children left to right
        Stack,  // children top to bottom
        Wrap,   // children left to right, wrapping onto new lines
        Sweep,  // its one child under the animated sweep
    };

    Kind kind = Kind::Shape;
    std::vector<SkeletonNode> children;

    std::optional<qreal> width;  // fixed width of the box (margins aside)
    std::optional<qreal> height; // fixed height of the box
    qreal maxWidth = std::numeric_limits<qreal>::infinity();
    qreal aspectRatio = 0;       // height = width × ratio when above 0
    bool full = false;           // takes the whole width of its slot
    bool hug = false;            // a run as narrow as its content
    int flex = 0;                // share of a run's (or a stack's) leftover space
    bool loose = false;          // a flexible slot that may stay narrower than its share
    qreal gap = 0;               // size of a Gap
    QMarginsF margin;            // empty space around the box
    QMarginsF padding;           // inset of the content
    qreal spacing = 0;           // between neighbouring children
    qreal lineSpacing = 0;       // between the lines of a wrap
    SkeletonAlign mainAlign = SkeletonAlign::Start;
    SkeletonAlign crossAlign = SkeletonAlign::Start;
    std::optional<SkeletonAlign> selfAlign; // overrides the parent's cross alignment
    bool fillHeight = false;     // the root takes at least the height it is given
    bool clip = false;           // descendants are clipped to this box's outline
    std::optional<SkeletonDecoration> decoration;
    ShimmerColors colors;        // of a Sweep
    QString name;                // lets tests and callers find pieces

    // Modifiers, for building trees in one expression.
    SkeletonNode below(qreal space) &&;
    SkeletonNode margins(QMarginsF space) &&;
    SkeletonNode inset(QMarginsF space) &&;
    SkeletonNode flexible(int share = 1) &&;
    SkeletonNode looseFlexible(int share = 1) &&;
    SkeletonNode fullWidth() &&;
    SkeletonNode fixedWidth(qreal width) &&;
    SkeletonNode fixedHeight(qreal height) &&;
    SkeletonNode atMost(qreal width) &&;
    SkeletonNode aspect(qreal heightPerWidth) &&;
    SkeletonNode hugging() &&;
    SkeletonNode spaced(qreal between) &&;
    SkeletonNode alignMain(SkeletonAlign align) &&;
    SkeletonNode alignCross(SkeletonAlign align) &&;
    SkeletonNode alignSelf(SkeletonAlign align) &&;
    SkeletonNode fillingHeight() &&;
    SkeletonNode clipped() &&;
    SkeletonNode decorated(SkeletonDecoration decoration) &&;
    SkeletonNode named(QString name) &&;
};

// Margin shorthands: all sides; horizontal and vertical; each side.
QMarginsF insets(qreal all);
QMarginsF insets(qreal horizontal, qreal vertical);
QMarginsF insets(qreal left, qreal top, qreal right, qreal bottom);

// Builders. A shape without a width takes the whole width of its slot.
SkeletonNode shape(qreal height, std::optional<qreal> width, SkeletonDecoration decoration);
SkeletonNode gap(qreal size);
SkeletonNode spring(int share = 1);
SkeletonNode run(std::vector<SkeletonNode> children);   // vertically centred
SkeletonNode stack(std::vector<SkeletonNode> children); // left-aligned
SkeletonNode wrap(std::vector<SkeletonNode> children, qreal spacing, qreal lineSpacing);
SkeletonNode sweep(SkeletonNode child, ShimmerColors colors);
// A stack drawn as a card around its children.
SkeletonNode card(std::vector<SkeletonNode> children, SkeletonDecoration style, QMarginsF padding);

// A node laid out: its box (margins excluded), the sweep it lies under and
// the clip it is painted in (indices into the layout, -1 for none).
struct SkeletonPiece {
    QRectF rect;
    const SkeletonNode *node = nullptr;
    int sweep = -1;
    int clip = -1;
};

struct SkeletonSweepArea {
    QRectF rect;
    ShimmerColors colors;
};

// The laid-out tree. Pieces point into the tree they were made from, which
// must outlive the layout; they are in painting order, parents first.
struct SkeletonLayout {
    QSizeF size;
    std::vector<SkeletonPiece> pieces;
    std::vector<SkeletonSweepArea> sweeps;
    std::vector<QPainterPath> clips;

    std::vector<QRectF> rectsNamed(const QString &name) const;
    int countNamed(const QString &name) const;
};

// Lays `root` out across `width`. `height` is what a root marked
// fillingHeight() stretches to; other roots take their content's height.
SkeletonLayout layoutSkeleton(const SkeletonNode &root, qreal width, qreal height = 0);

// The width a node takes when nothing stretches it, margins included.
qreal intrinsicWidth(const SkeletonNode &node);

// The outline of a decorated box: a circle, or a rectangle with its corners.
QPainterPath skeletonOutline(const QRectF &box, const SkeletonDecoration &decoration);
