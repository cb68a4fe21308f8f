#pragma once
#include "app/ui_kit/skeletons/skeleton_view.h"

// Placeholders of desktop pages whose content is not a plain table.

// The contact profile page: a left column 280 wide, a flexible middle and a
// right column 280 wide, each shimmering as its cards.
class ContactProfileDesktopSkeleton : public SkeletonView
{
    Q_OBJECT
public:
    explicit ContactProfileDesktopSkeleton(QWidget *parent = nullptr);
};

// The option-list page: a title, a search box and `rowCount` option rows (8
// at every use) in one panel that shimmers as a block.
class CustomizationSubCategoryDesktopSkeleton : public SkeletonView
{
    Q_OBJECT
public:
    explicit CustomizationSubCategoryDesktopSkeleton(int rowCount, QWidget *parent = nullptr);
};

// The header of the workflow detail page: title, status pill and two buttons.
class WorkflowAnalysisHeaderSkeleton : public SkeletonView
{
    Q_OBJECT
public:
    explicit WorkflowAnalysisHeaderSkeleton(QWidget *parent = nullptr);
};

// The dashboard tab of the workflow detail page: seven stat cards sized from
// the width (workflowStatCardWidth), a trend panel, an hour panel and a panel
// of two rows, in a scrolling column.
class WorkflowAnalysisDashboardSkeleton : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit WorkflowAnalysisDashboardSkeleton(QWidget *parent = nullptr);
};

// The workflow list in grid view: `cardCount` cards (8 at every use) in as many
// columns of at least `minCardWidth` (260) as fit with `cardSpacing` (14)
// between them, at most six; the cards share a row's width.
class WorkflowListGridSkeleton : public SkeletonView
{
    Q_OBJECT
public:
    WorkflowListGridSkeleton(int cardCount, qreal minCardWidth, qreal cardSpacing, QWidget *parent = nullptr);
};

// The workflow list in table view: a header band and `rowCount` rows (8 at
// every use) in one panel.
class WorkflowListTableSkeleton : public SkeletonView
{
    Q_OBJECT
public:
    explicit WorkflowListTableSkeleton(int rowCount, QWidget *parent = nullptr);
};

// The academy page: the player card and a playlist of `itemCount` rows (6 at
// every use), side by side 7 : 3 from a width of 880, stacked below it.
class AcademyDesktopSkeleton : public SkeletonView
{
    Q_OBJECT
public:
    explicit AcademyDesktopSkeleton(int itemCount, QWidget *parent = nullptr);
};
