/*
 * Builds the placeholder trees of five dashboard sections from skeleton_kit nodes and hands each
 * to a SkeletonView constructor. The trees are built once, from fixed sizes, and the view classes
 * add no state of their own. dashboardPanel gives the sections their common card and puts the
 * sweep around the content, not around the card.
 */
#include "app/ui_kit/skeletons/dashboard_shimmers.h"

#include "app/ui_kit/skeletons/skeleton_kit.h"

namespace {

SkeletonDecoration dashboardCard()
{
    // The shadow colour has alpha 10 of 255, about 4 percent black.
    SkeletonDecoration style = SkeletonDecoration::filled(Qt::white, 12).withBorder(QColor::fromRgba(0xFFE8EAED));
    style.shadow = SkeletonShadow{QColor(0, 0, 0, 10), QPointF(0, 2), 8};
    return style;
}

// A dashboard card with the sweep inside it.
SkeletonNode dashboardPanel(SkeletonNode content, qreal padding)
{
    return card({sweep(std::move(content), kDesktopShimmer)}, dashboardCard(), insets(padding))
        .alignCross(SkeletonAlign::Stretch);
}

SkeletonNode endsRun(SkeletonNode left, SkeletonNode right)
{
    // The spring takes the spare width, which pushes the two nodes to opposite ends.
    return run({std::move(left), spring(), std::move(right)});
}

SkeletonNode statCard()
{
    return dashboardPanel(run({shimmerBox(44, 44, 10), gap(12),
                               stack({shimmerBox(11, 60), gap(6), shimmerBox(14, 110), gap(5), shimmerBox(11, 90)}).flexible()}),
                          16)
        .named(QStringLiteral("statCard"));
}

SkeletonNode dashboardStatsRow()
{
    // The three gaps take 42 and the cards share the rest: a width of 1042 gives 250 to each.
    return run({statCard().flexible(), gap(14), statCard().flexible(), gap(14), statCard().flexible(), gap(14),
                statCard().flexible()});
}

SkeletonNode pipeline()
{
    std::vector<SkeletonNode> rows{shimmerBox(16, 160), gap(18)};
    // shimmerBox takes the height first, then the width; the bar of height 8 names no width and so
    // fills the row. The last stage has its 14 below it too, on top of the panel's padding.
    for (int i = 0; i < 5; ++i)
        rows.push_back(stack({endsRun(shimmerBox(12, 110), shimmerBox(12, 60)), gap(6), shimmerBox(8)}).below(14));
    return dashboardPanel(stack(std::move(rows)), 18);
}

SkeletonNode sources()
{
    std::vector<SkeletonNode> legend;
    for (int i = 0; i < 5; ++i) {
        legend.push_back(run({shimmerCircle(9), gap(7), shimmerBox(11).flexible(), gap(7), shimmerBox(11, 24)}).below(11));
    }
    // The white hole of the doughnut does not show under the sweep, so the
    // chart reads as one disc.
    return dashboardPanel(stack({endsRun(shimmerBox(16, 140), shimmerBox(12, 40)), gap(20),
                                 run({shimmerCircle(150), gap(12), stack(std::move(legend)).flexible()})}),
                          18);
}

SkeletonNode tasks()
{
    std::vector<SkeletonNode> rows{endsRun(shimmerBox(16, 110), shimmerBox(11, 50)), gap(16)};
    for (int i = 0; i < 3; ++i) {
        // The closing line is part of the task's own stack, so the third task ends with one as
        // well.
        rows.push_back(stack({shimmerBox(13), gap(8), run({shimmerBox(26, 84), gap(6), shimmerBox(26, 84)}), gap(8), shimmerBox(11, 160),
                              gap(12), lineAcross(QColor::fromRgba(kDesktopShapeFill))})
                           .below(14));
    }
    return dashboardPanel(stack(std::move(rows)), 18);
}

// The four team columns, 3 : 2 : 2 : 2.
SkeletonNode teamColumns(SkeletonNode first, SkeletonNode second, SkeletonNode third, SkeletonNode fourth)
{
    // The wrapping stack takes the flexible share while the node inside keeps its own width; a
    // flexible node without the wrapper would have no room to be centred in.
    const auto centred = [](SkeletonNode node) { return stack({std::move(node)}).alignCross(SkeletonAlign::Center); };
    // The shares add up to 9, so a width of 900 gives 300, 200, 200 and 200.
    return run({std::move(first).flexible(3), centred(std::move(second)).flexible(2),
                centred(std::move(third)).flexible(2),
                stack({std::move(fourth)}).alignCross(SkeletonAlign::End).flexible(2)});
}

SkeletonNode team()
{
    // The header goes through teamColumns like the member rows below, which keeps its bars over
    // their columns. A change to the shares belongs in that function, not here.
    std::vector<SkeletonNode> rows{shimmerBox(16, 150), gap(18), teamColumns(shimmerBox(11), shimmerBox(11, 40), shimmerBox(11, 90), shimmerBox(11, 60)),
                                   gap(10), lineAcross(QColor::fromRgba(kDesktopShapeFill))};
    for (int i = 0; i < 5; ++i) {
        rows.push_back(teamColumns(run({shimmerCircle(32), gap(10), shimmerBox(12).flexible()}), shimmerBox(12, 24), shimmerBox(12, 50),
                                   shimmerBox(12, 40))
                           .inset(insets(0, 10))
                           .named(QStringLiteral("memberRow")));
    }
    return dashboardPanel(stack(std::move(rows)), 18);
}

} // namespace

DtStatsRowShimmer::DtStatsRowShimmer(QWidget *parent)
    : SkeletonView(dashboardStatsRow(), parent)
{
}

DtPipelineShimmer::DtPipelineShimmer(QWidget *parent)
    : SkeletonView(pipeline(), parent)
{
}

DtSourcesShimmer::DtSourcesShimmer(QWidget *parent)
    : SkeletonView(sources(), parent)
{
}

DtTasksShimmer::DtTasksShimmer(QWidget *parent)
    : SkeletonView(tasks(), parent)
{
}

DtTeamShimmer::DtTeamShimmer(QWidget *parent)
    : SkeletonView(team(), parent)
{
}
