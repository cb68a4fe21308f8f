/*
 * Turns the shared colours and radii into ready-made nodes, using the builders of skeleton_node.
 * The results are plain nodes, so callers can go on chaining modifiers.
 */
#include "app/ui_kit/skeletons/skeleton_kit.h"

SkeletonNode shimmerBox(qreal height, std::optional<qreal> width, qreal radius)
{
    return shape(height, width, SkeletonDecoration::filled(QColor::fromRgba(kDesktopShapeFill), radius));
}

SkeletonNode shimmerCircle(qreal diameter)
{
    SkeletonDecoration round = SkeletonDecoration::filled(QColor::fromRgba(kDesktopShapeFill));
    round.circle = true;
    return shape(diameter, diameter, round);
}

SkeletonDecoration shimmerCardDecoration()
{
    return SkeletonDecoration::filled(Qt::white, 8).withBorder(QColor::fromRgba(0xFFE5E7EB));
}

// The vector is filled by push_back because a braced list would copy the child's whole tree.
SkeletonNode shimmerPanel(SkeletonNode child, QMarginsF padding)
{
    std::vector<SkeletonNode> content;
    content.push_back(std::move(child));
    return card(std::move(content), shimmerCardDecoration(), padding).alignCross(SkeletonAlign::Stretch);
}

SkeletonNode whiteBox(qreal height, std::optional<qreal> width, qreal radius)
{
    return shape(height, width, SkeletonDecoration::filled(Qt::white, radius));
}

SkeletonNode whiteCircle(qreal diameter)
{
    SkeletonDecoration round = SkeletonDecoration::filled(Qt::white);
    round.circle = true;
    return shape(diameter, diameter, round);
}

SkeletonNode lineAcross(QColor colour, qreal height)
{
    return shape(height, std::nullopt, SkeletonDecoration::filled(colour));
}

// The inner inset counts within the 402, the outer one does not. In a slot of 600 with 8 outside
// at each side, 584 remain and the column starts (584 - 402) / 2 = 91 further in.
SkeletonNode centredColumn(SkeletonNode column, QMarginsF inner, QMarginsF outer)
{
    return stack({std::move(column)
                      .alignCross(SkeletonAlign::Stretch)
                      .inset(inner)
                      .atMost(402)
                      .alignSelf(SkeletonAlign::Center)
                      .named(QStringLiteral("column"))})
        .inset(outer);
}
