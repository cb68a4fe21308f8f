/*
 * Builds the node trees of two loading views and passes each finished tree to its base class
 * constructor. Small builders return nodes by value and are nested: the hot-leads header and rows
 * both go through hotLeadColumns, the panels through linkedinPanel, and dashboard stacks the
 * results. In a panel the sweep lies inside the card, so the card itself is outside the shimmer.
 * The leads table instead has one sweep around its header band and rows.
 */
#include "app/ui_kit/skeletons/linkedin_shimmers.h"

#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/skeletons/skeleton_kit.h"

namespace {

SkeletonShadow linkedinShadow()
{
    return {QColor(0, 0, 0, 10), QPointF(0, 1), 4};
}

SkeletonDecoration linkedinCard()
{
    SkeletonDecoration style = SkeletonDecoration::filled(Qt::white, 8);
    style.shadow = linkedinShadow();
    return style;
}

// QMarginsF counts left, top, right, bottom, so the line lies on the top edge alone. frameOf adds
// it to the padding, which starts the content 14 + 3 = 17 below the card's top.
SkeletonDecoration linkedinStatCard()
{
    SkeletonDecoration style = linkedinCard();
    style.border = QColor::fromRgba(0xFFE8EAED);
    style.borderWidths = QMarginsF(0, 3, 0, 0);
    return style;
}

// A LinkedIn card with the sweep inside it.
SkeletonNode linkedinPanel(SkeletonNode content, QMarginsF padding = insets(16),
                           SkeletonDecoration style = linkedinCard())
{
    return card({sweep(std::move(content), kDesktopShimmer)}, std::move(style), padding)
        .alignCross(SkeletonAlign::Stretch);
}

SkeletonNode filterRow()
{
    return sweep(run({stack({shimmerBox(10, 40), gap(6), shimmerBox(34, 180, 6)}), gap(12),
                      stack({shimmerBox(10, 70), gap(6), shimmerBox(34, 160, 6)})}),
                 kDesktopShimmer);
}

// Equal shares keep the cards the same width whatever their bars measure: in 1000 the four gaps
// take 48 and each card gets 952 / 5 = 190.4.
SkeletonNode linkedinStatsRow()
{
    std::vector<SkeletonNode> cards;
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            cards.push_back(gap(12));
        cards.push_back(linkedinPanel(stack({shimmerBox(10, 80), gap(10), shimmerBox(24, 70), gap(6), shimmerBox(10, 40)}), insets(16, 14),
                                      linkedinStatCard())
                            .flexible()
                            .named(QStringLiteral("statCard")));
    }
    return run(std::move(cards)).alignCross(SkeletonAlign::Start);
}

SkeletonNode pipelineFunnel()
{
    std::vector<SkeletonNode> stages;
    for (int i = 0; i < 8; ++i) {
        if (i > 0)
            stages.push_back(gap(8));
        stages.push_back(stack({shimmerBox(16, 30), gap(4), shimmerBox(10, 60), gap(4), shimmerBox(10, 40)}).flexible());
    }
    // The empty braces give the last box no width, so it runs across the panel.
    return linkedinPanel(
        stack({shimmerBox(14, 120), gap(16), run(std::move(stages)).alignCross(SkeletonAlign::Start), gap(12), shimmerBox(70, {}, 6)}));
}

SkeletonNode scoreDistribution()
{
    std::vector<SkeletonNode> legend;
    for (int i = 0; i < 4; ++i)
        legend.push_back(run({shimmerCircle(8), gap(6), shimmerBox(10, 60)}).hugging());
    return linkedinPanel(stack({shimmerBox(14, 150), gap(16), shimmerCircle(180).alignSelf(SkeletonAlign::Center), gap(16),
                                wrap(std::move(legend), 16, 8)}));
}

SkeletonNode leadsChart()
{
    return linkedinPanel(stack({shimmerBox(14, 140), gap(16), shimmerBox(200, {}, 6)}));
}

// The six columns of the hot-leads table, 5 : 2 : 2 : 2 : 3 : 2.
SkeletonNode hotLeadColumns(std::vector<SkeletonNode> cells)
{
    // The shares add up to 16: in 800 the columns get 250, 100, 100, 100, 150 and 100. The cell's
    // index picks its share, so pass at most six cells.
    static constexpr int kShares[] = {5, 2, 2, 2, 3, 2};
    std::vector<SkeletonNode> columns;
    for (size_t i = 0; i < cells.size(); ++i)
        columns.push_back(stack({std::move(cells[i])}).alignCross(SkeletonAlign::Stretch).flexible(kShares[i]));
    return run(std::move(columns));
}

// hotLeadColumns stretches its direct cell; the stack around the box takes that stretch in the
// box's place.
SkeletonNode headerBlock(qreal width, qreal height = 10)
{
    return stack({shimmerBox(height, width)});
}

// The avatar cell is the tallest at 32, so a row is 32 + 20 padding + 1 line = 53 high, and the
// run centres the lower cells in it.
SkeletonNode hotLeadRow()
{
    SkeletonDecoration bottomLine;
    bottomLine.border = QColor::fromRgba(0xFFF0F2F5);
    bottomLine.borderWidths = QMarginsF(0, 0, 0, 1);
    std::vector<SkeletonNode> cells;
    cells.push_back(run({shimmerCircle(32), gap(10), stack({shimmerBox(12, 140), gap(6), shimmerBox(10, 180)}).flexible()}));
    cells.push_back(shimmerBox(12));
    cells.push_back(shimmerBox(18));
    cells.push_back(shimmerBox(12));
    cells.push_back(shimmerBox(12));
    cells.push_back(shimmerBox(18));
    return hotLeadColumns(std::move(cells))
        .inset(insets(16, 10))
        .decorated(bottomLine)
        .named(QStringLiteral("hotLeadRow"));
}

// The panel gets no padding because the title, header band and rows bring their own 16 at the
// sides; the band's fill and the row lines can then reach the card's edges.
SkeletonNode hotLeadsTable()
{
    std::vector<SkeletonNode> header;
    for (qreal width : {50, 40, 40, 40, 70, 40})
        header.push_back(headerBlock(width));
    std::vector<SkeletonNode> rows{
        run({shimmerBox(14, 80), spring(), shimmerBox(12, 60)}).inset(insets(16, 14, 16, 10)),
        hotLeadColumns(std::move(header))
            .inset(insets(16, 8))
            .decorated(SkeletonDecoration::filled(QColor::fromRgba(0xFFF8F9FA))),
    };
    for (int i = 0; i < 6; ++i)
        rows.push_back(hotLeadRow());
    return linkedinPanel(stack(std::move(rows)).alignCross(SkeletonAlign::Stretch), insets(0));
}

SkeletonNode dashboard()
{
    // In 1016 the two charts share 1000 as 400 and 600. The last gap adds to the inset and leaves
    // 40 under the table.
    return stack({filterRow(), gap(16), linkedinStatsRow(), gap(16), pipelineFunnel(), gap(16),
                  run({scoreDistribution().flexible(4), gap(16), leadsChart().flexible(6)})
                      .alignCross(SkeletonAlign::Start),
                  gap(16), hotLeadsTable(), gap(20)})
        .alignCross(SkeletonAlign::Stretch)
        .inset(insets(20));
}

SkeletonNode leadsTable(int rowCount)
{
    std::vector<SkeletonNode> rows{run({dtHeaderLabels()})
                                       .fixedHeight(36)
                                       .inset(insets(16, 0))
                                       .decorated(SkeletonDecoration::filled(QColor::fromRgba(0xFFF8F9FA)))
                                       .named(QStringLiteral("headerStrip"))};
    for (int i = 0; i < rowCount; ++i)
        rows.push_back(dtRowStrip(QStringLiteral("leadsRow")));
    return sweep(stack(std::move(rows)).alignCross(SkeletonAlign::Stretch), kDesktopShimmer);
}

} // namespace

LinkedinDashboardShimmer::LinkedinDashboardShimmer(QWidget *parent)
    : SkeletonScrollView(dashboard(), parent)
{
}

// A negative count becomes 0, which leaves the header band alone.
LinkedinLeadsTableShimmer::LinkedinLeadsTableShimmer(int rowCount, QWidget *parent)
    : SkeletonView(leadsTable(std::max(rowCount, 0)), parent)
{
    setHeightMode(Height::Fill);
}
