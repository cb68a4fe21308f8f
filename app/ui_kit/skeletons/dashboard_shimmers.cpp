#include "app/ui_kit/skeletons/dashboard_shimmers.h"

#include "app/ui_kit/skeletons/skeleton_kit.h"

namespace {

SkeletonNode box(qreal height, std::optional<qreal> width = std::nullopt)
{
    return shimmerBox(height, width);
}

SkeletonDecoration dashboardCard()
{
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
    return run({std::move(left), spring(), std::move(right)});
}

SkeletonNode statCard()
{
    return dashboardPanel(run({shimmerBox(44, 44, 10), gap(12),
                               stack({box(11, 60), gap(6), box(14, 110), gap(5), box(11, 90)}).flexible()}),
                          16)
        .named(QStringLiteral("statCard"));
}

SkeletonNode statsRow()
{
    return run({statCard().flexible(), gap(14), statCard().flexible(), gap(14), statCard().flexible(), gap(14),
                statCard().flexible()});
}

SkeletonNode pipeline()
{
    std::vector<SkeletonNode> rows{box(16, 160), gap(18)};
    for (int i = 0; i < 5; ++i)
        rows.push_back(stack({endsRun(box(12, 110), box(12, 60)), gap(6), box(8)}).below(14));
    return dashboardPanel(stack(std::move(rows)), 18);
}

SkeletonNode sources()
{
    std::vector<SkeletonNode> legend;
    for (int i = 0; i < 5; ++i) {
        legend.push_back(run({shimmerCircle(9), gap(7), box(11).flexible(), gap(7), box(11, 24)}).below(11));
    }
    // The white hole of the doughnut does not show under the sweep, so the
    // chart reads as one disc.
    return dashboardPanel(stack({endsRun(box(16, 140), box(12, 40)), gap(20),
                                 run({shimmerCircle(150), gap(12), stack(std::move(legend)).flexible()})}),
                          18);
}

SkeletonNode tasks()
{
    std::vector<SkeletonNode> rows{endsRun(box(16, 110), box(11, 50)), gap(16)};
    for (int i = 0; i < 3; ++i) {
        rows.push_back(stack({box(13), gap(8), run({box(26, 84), gap(6), box(26, 84)}), gap(8), box(11, 160),
                              gap(12), lineAcross(QColor::fromRgba(kDesktopShapeFill))})
                           .below(14));
    }
    return dashboardPanel(stack(std::move(rows)), 18);
}

// The four team columns, 3 : 2 : 2 : 2.
SkeletonNode teamColumns(SkeletonNode first, SkeletonNode second, SkeletonNode third, SkeletonNode fourth)
{
    const auto centred = [](SkeletonNode node) { return stack({std::move(node)}).alignCross(SkeletonAlign::Center); };
    return run({std::move(first).flexible(3), centred(std::move(second)).flexible(2),
                centred(std::move(third)).flexible(2),
                stack({std::move(fourth)}).alignCross(SkeletonAlign::End).flexible(2)});
}

SkeletonNode team()
{
    std::vector<SkeletonNode> rows{box(16, 150), gap(18), teamColumns(box(11), box(11, 40), box(11, 90), box(11, 60)),
                                   gap(10), lineAcross(QColor::fromRgba(kDesktopShapeFill))};
    for (int i = 0; i < 5; ++i) {
        rows.push_back(teamColumns(run({shimmerCircle(32), gap(10), box(12).flexible()}), box(12, 24), box(12, 50),
                                   box(12, 40))
                           .inset(insets(0, 10))
                           .named(QStringLiteral("memberRow")));
    }
    return dashboardPanel(stack(std::move(rows)), 18);
}

} // namespace

DtStatsRowShimmer::DtStatsRowShimmer(QWidget *parent)
    : SkeletonView(statsRow(), parent)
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
