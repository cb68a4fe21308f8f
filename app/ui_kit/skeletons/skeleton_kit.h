#pragma once
#include "app/ui_kit/skeletons/skeleton_node.h"

// The building blocks every skeleton shares: the three sweep colour pairs,
// the desktop box and card, and the white shapes of the small-screen ones.

inline constexpr ShimmerColors kDesktopShimmer{0xFFE2E8F0, 0xFFF8FAFC};
inline constexpr ShimmerColors kSmallScreenShimmer{0xFFF4F4F5, 0xFFEAE7E7};
inline constexpr ShimmerColors kGreyShimmer{0xFFE0E0E0, 0xFFF5F5F5};

// The fill of desktop shapes (it only shows where a shape lies outside a sweep).
inline constexpr QRgb kDesktopShapeFill = 0xFFEDF2F7;

// A desktop box `height` high with all corners rounded by `radius`; without a
// width (or with an infinite one) it takes the full width of its slot.
SkeletonNode shimmerBox(qreal height, std::optional<qreal> width = std::nullopt, qreal radius = 4);
SkeletonNode shimmerCircle(qreal diameter);

// The desktop card: white, a 1-pixel 0xFFE5E7EB border, corners 8.
SkeletonDecoration shimmerCardDecoration();

// `child` inside a desktop card, inset by `padding`.
SkeletonNode shimmerPanel(SkeletonNode child, QMarginsF padding = insets(16));

// Shapes of the small-screen skeletons: filled white.
SkeletonNode whiteBox(qreal height, std::optional<qreal> width, qreal radius);
SkeletonNode whiteCircle(qreal diameter);

// A line `height` high across the full width of its slot.
SkeletonNode lineAcross(QColor colour, qreal height = 1);

// `column` stretched across, at most 402 wide and centred (named "column"),
// inset by `inner` inside and by `outer` around it.
SkeletonNode centredColumn(SkeletonNode column, QMarginsF inner, QMarginsF outer);
