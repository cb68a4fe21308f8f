#pragma once
#include "app/ui_kit/skeletons/skeleton_view.h"

// Placeholders of the desktop dashboard's sections. Each card stays white
// while the shapes inside it shimmer.

// The statistics row: four equal stat cards.
class DtStatsRowShimmer : public SkeletonView
{
    Q_OBJECT
public:
    explicit DtStatsRowShimmer(QWidget *parent = nullptr);
};

// The deal-pipeline card: a title and five stages.
class DtPipelineShimmer : public SkeletonView
{
    Q_OBJECT
public:
    explicit DtPipelineShimmer(QWidget *parent = nullptr);
};

// The contact-sources card: a title, a disc and five legend lines.
class DtSourcesShimmer : public SkeletonView
{
    Q_OBJECT
public:
    explicit DtSourcesShimmer(QWidget *parent = nullptr);
};

// The recent-tasks card: a title and three tasks.
class DtTasksShimmer : public SkeletonView
{
    Q_OBJECT
public:
    explicit DtTasksShimmer(QWidget *parent = nullptr);
};

// The team-performance card: a title, a header and five member rows.
class DtTeamShimmer : public SkeletonView
{
    Q_OBJECT
public:
    explicit DtTeamShimmer(QWidget *parent = nullptr);
};
