#pragma once
#include "app/ui_kit/skeletons/skeleton_view.h"

// Small-screen placeholders of lists while their first page loads. Sizes
// follow the screen-size scaling in force when they are built.

// `itemCount` card rows (8 at every use) in a centred column at most 402 wide,
// with a white line between neighbours; as tall as its rows.
class TeamListShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit TeamListShimmer(int itemCount, QWidget *parent = nullptr);
};

// `itemCount` task tiles (8) in a scrolling list; each tile keeps a still
// white frame while its content shimmers.
class DealsListShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit DealsListShimmer(int itemCount, QWidget *parent = nullptr);
};

// `itemCount` LinkedIn lead tiles (6) in a scrolling list.
class LinkedinLeadsShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit LinkedinLeadsShimmer(int itemCount, QWidget *parent = nullptr);
};

// `itemCount` workflow cards (6), as tall as its cards; it does not scroll by
// itself.
class WorkflowListShimmer : public SkeletonView
{
    Q_OBJECT
public:
    explicit WorkflowListShimmer(int itemCount, QWidget *parent = nullptr);
};

// Eight invitation rows with dividers, in a scrolling list.
class InviteShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit InviteShimmer(QWidget *parent = nullptr);
};

// The academy page: a player block, a title and eight video rows on white.
class AcademyShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit AcademyShimmer(QWidget *parent = nullptr);
};
