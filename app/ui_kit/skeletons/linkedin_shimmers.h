#pragma once
#include "app/ui_kit/skeletons/skeleton_view.h"

// The desktop LinkedIn statistics dashboard while it loads: filters, five
// stat cards, the funnel, the score distribution, the leads chart and the
// hot-leads table, in a scrolling column.
class LinkedinDashboardShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit LinkedinDashboardShimmer(QWidget *parent = nullptr);
};

// The desktop LinkedIn leads table while a page loads: a header band and
// `rowCount` rows 56 high (the tab's page size). It takes the height it is
// given and does not scroll; rows beyond it are cut off.
class LinkedinLeadsTableShimmer : public SkeletonView
{
    Q_OBJECT
public:
    explicit LinkedinLeadsTableShimmer(int rowCount, QWidget *parent = nullptr);
};
