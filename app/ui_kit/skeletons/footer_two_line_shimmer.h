#pragma once
#include "app/ui_kit/skeletons/skeleton_view.h"

// The paging footer's placeholder while the next page loads: two list tiles
// with a divider between them, exactly as tall as that.
class FooterTwoLineShimmer : public SkeletonView
{
    Q_OBJECT
public:
    explicit FooterTwoLineShimmer(QWidget *parent = nullptr);
};
