#pragma once
#include "app/ui_kit/skeletons/skeleton_node.h"

#include <QLinearGradient>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class QPainter;

// The gradient of a sweep across `area` at `phase` (0 to 1): the base colour
// with a band rising to the highlight and falling back, travelling from off
// the left edge to off the right edge in one pass.
QLinearGradient sweepGradient(const QRectF &area, ShimmerColors colors, qreal phase);

// Paints a laid-out skeleton: shapes outside a sweep in their own colours,
// shapes under a sweep through its gradient.
void paintSkeleton(QPainter &painter, const SkeletonLayout &layout, qreal phase, const QRectF &exposed);

// Shows one skeleton tree. While it is on screen and holds a sweep it is
// attached to the ShimmerClock; once hidden, or scrolled out of sight, it
// detaches and costs nothing until it is painted again.
class SkeletonView : public QWidget
{
    Q_OBJECT
public:
    // Trees that follow the available width are rebuilt from `build` when the
    // width changes.
    using Builder = std::function<SkeletonNode(qreal width)>;

    enum class Height {
        Content, // as tall as the content at its width
        Fill,    // takes the height it is given; what does not fit is cut off
    };

    explicit SkeletonView(SkeletonNode root, QWidget *parent = nullptr);
    explicit SkeletonView(Builder build, QWidget *parent = nullptr);

    void setHeightMode(Height mode);
    void setBackground(const QColor &colour);

    ~SkeletonView() override;

    // The layout at the view's current size.
    const SkeletonLayout &skeletonLayout() const;
    // The content's height at another width.
    qreal contentHeight(qreal width) const;

    // Whether the view is attached to the ShimmerClock.
    bool isSweeping() const { return m_attached; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const SkeletonNode &treeAt(qreal width) const;
    void attachToClock();
    void detachFromClock();
    void onTick();
    QPainterPath frameClip() const;
    QRegion sweepRegion() const;

    Builder m_build;
    bool m_attached = false;
    Height m_height = Height::Content;
    QColor m_background;

    mutable std::optional<SkeletonNode> m_tree;
    mutable qreal m_treeWidth = -1;
    mutable std::optional<SkeletonLayout> m_layout;
    mutable QSizeF m_layoutSize;
    mutable int m_hfwWidth = -1;
    mutable int m_hfwHeight = 0;
};

// A skeleton that scrolls by itself inside the height it is given; it asks
// for its content's height, so it can also sit in the page's own scrolling.
class SkeletonScrollView : public QScrollArea
{
    Q_OBJECT
public:
    explicit SkeletonScrollView(SkeletonNode root, QWidget *parent = nullptr);
    explicit SkeletonScrollView(SkeletonView::Builder build, QWidget *parent = nullptr);

    SkeletonView *view() const { return m_view; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void setUp();
    SkeletonView *m_view;
};

// A card painted behind a widget that needs its own frame, such as a
// scrolling list; skeleton views inside it are clipped to its rounded inside.
class SkeletonCardFrame : public QWidget
{
    Q_OBJECT
public:
    SkeletonCardFrame(SkeletonDecoration style, QWidget *content, QWidget *parent = nullptr);

    // The inner outline (inside the border), in this widget's coordinates.
    QPainterPath innerOutline() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SkeletonDecoration m_style;
};
