/*
 * Builds placeholder trees for the contact profile, option-list, workflow and academy pages and
 * passes them to skeleton views. Trees that adapt through flexible nodes alone are built once; the
 * workflow dashboard, the workflow grid and the academy page are passed as functions of the width,
 * because card sizes or the arrangement depend on it. Constructors raise negative row and card
 * counts to 0, so the tree functions loop on them unchecked. Where a list has separators, they go
 * before each item but the first.
 */
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"

#include "app/ui_kit/skeletons/skeleton_kit.h"
#include "app/ui_kit/skeletons/skeleton_rules.h"

namespace {

SkeletonNode desktopCard(std::vector<SkeletonNode> children, QMarginsF padding)
{
    // The padding is the caller's choice: cards whose rows carry their own insets pass 0, so that
    // dividers and bands reach the card's edges.
    return card(std::move(children), shimmerCardDecoration(), padding).alignCross(SkeletonAlign::Stretch);
}

SkeletonNode divider(QRgb colour)
{
    return lineAcross(QColor::fromRgba(colour)).named(QStringLiteral("divider"));
}

// Contact profile.

SkeletonNode leftColumn()
{
    // The three springs share the spare width, which spreads the four circles from one edge of the
    // panel to the other.
    const auto actions = run({shimmerCircle(44), spring(), shimmerCircle(44), spring(), shimmerCircle(44), spring(),
                              shimmerCircle(44)});
    // One sweep wraps the whole column, panels included, whereas panelWithSweep puts a separate
    // one inside its panel.
    return sweep(stack({shimmerPanel(stack({shimmerCircle(130), gap(16), shimmerBox(16, 180), gap(8), shimmerBox(10, 140), gap(6),
                                            shimmerBox(10, 120), gap(16), actions})
                                         .alignCross(SkeletonAlign::Center),
                                     insets(16, 22, 16, 18)),
                        gap(14),
                        shimmerPanel(stack({shimmerBox(12, 90), gap(10), shimmerBox(14), gap(6), shimmerBox(14), gap(6), shimmerBox(14, 200)})),
                        gap(14),
                        shimmerPanel(stack({shimmerBox(12, 130), gap(12),
                                            run({shimmerBox(50).flexible(), gap(8), shimmerBox(50).flexible(), gap(8),
                                                 shimmerBox(50).flexible()})}))})
                     .alignCross(SkeletonAlign::Stretch),
                 kDesktopShimmer);
}

SkeletonNode middleColumn()
{
    const auto activity = [] {
        return run({shimmerCircle(30), gap(10), stack({shimmerBox(12, 200), gap(6), shimmerBox(12, 100)}).flexible()})
            .alignCross(SkeletonAlign::Start)
            .below(12);
    };
    const auto field = [] { return stack({shimmerBox(10, 60), gap(6), shimmerBox(12)}).flexible(); };
    // The two gaps take 48 and the three fields split the rest evenly: a width of 648 gives 200 to
    // each.
    const auto fields = [&] { return run({field(), gap(24), field(), gap(24), field()}); };
    // The card itself has no padding, so the line spans it from edge to edge while the tab row and
    // the body bring their own insets.
    return sweep(desktopCard({run({shimmerBox(14, 70), gap(16), shimmerBox(14, 70), gap(16), shimmerBox(14, 50), gap(16), shimmerBox(14, 60),
                                   spring(), shimmerBox(30, 90, 14)})
                                  .inset(insets(16, 12, 12, 12)),
                              lineAcross(QColor::fromRgba(0xFFE5E7EB)),
                              stack({run({shimmerBox(8, 8, 4), gap(8), shimmerBox(12, 130)}), gap(12), activity(), activity(),
                                     gap(14), shimmerBox(14, 160), gap(14), fields(), gap(18), fields()})
                                  .inset(insets(20))},
                             insets(0)),
                 kDesktopShimmer);
}

SkeletonNode rightColumn()
{
    std::vector<SkeletonNode> items{shimmerBox(14, 120), gap(14)};
    for (int i = 0; i < 4; ++i) {
        // Putting the gap before the item leaves no trailing space in the panel: four items get
        // three gaps.
        if (i > 0)
            items.push_back(gap(12));
        items.push_back(run({shimmerBox(7, 7, 4), gap(10), stack({shimmerBox(10, 80), gap(4), shimmerBox(12, 140)}).flexible()})
                            .alignCross(SkeletonAlign::Start));
    }
    // The gap after the first panel is already in this list. The loop below therefore skips its
    // own for i == 0; otherwise 28 would open there instead of 14.
    std::vector<SkeletonNode> column{shimmerPanel(stack(std::move(items))), gap(14)};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            column.push_back(gap(14));
        column.push_back(shimmerPanel(
            stack({run({shimmerBox(14).flexible(), shimmerBox(12, 30)}), gap(10), shimmerBox(12), gap(6), shimmerBox(12, 200)})));
    }
    return sweep(stack(std::move(column)).alignCross(SkeletonAlign::Stretch), kDesktopShimmer);
}

SkeletonNode contactProfile()
{
    // The side columns are fixed and the middle one takes what is left. At a width of 1200, the
    // insets take 32, the gaps 32 and the side columns 560, which leaves 576. Start alignment lets
    // the columns keep their own heights.
    return run({leftColumn().fixedWidth(280).named(QStringLiteral("leftColumn")), gap(16),
                middleColumn().flexible().named(QStringLiteral("middleColumn")), gap(16),
                rightColumn().fixedWidth(280).named(QStringLiteral("rightColumn"))})
        .alignCross(SkeletonAlign::Start)
        .inset(insets(16));
}

// Option-list customization.

SkeletonNode customization(int rowCount)
{
    // With a rowCount of 0 this stays empty, and the page shows its heading, the bar of height 38
    // and an empty frame.
    std::vector<SkeletonNode> rows;
    for (int i = 0; i < rowCount; ++i) {
        if (i > 0)
            rows.push_back(divider(0xFFF1F5F9));
        // The width is taken from the row index, so the name bars can differ in length and still
        // come out the same on each build.
        std::vector<SkeletonNode> cells{shimmerBox(14, 14), gap(14), shimmerBox(14, customizationNameBarWidth(i)).named(QStringLiteral("nameBar"))};
        // The first row has two cells more than the others, which is why the cells are collected
        // in a vector.
        if (i == 0) {
            cells.push_back(gap(10));
            cells.push_back(shimmerBox(14, 46, 10).named(QStringLiteral("pill")));
        }
        // The spring pushes the three small boxes to the right end, so they line up from row to
        // row whatever the length of the name bar.
        cells.push_back(spring());
        cells.push_back(shimmerBox(16, 16));
        cells.push_back(gap(8));
        cells.push_back(shimmerBox(16, 16));
        cells.push_back(gap(8));
        cells.push_back(shimmerBox(16, 16));
        rows.push_back(run(std::move(cells)).inset(insets(12, 14)).named(QStringLiteral("optionRow")));
    }
    // The frame has a border but no fill. Clipping the list to it, further down, keeps rows and
    // dividers inside the rounded corners.
    SkeletonDecoration frame;
    frame.border = QColor::fromRgba(0xFFE5E7EB);
    frame.borderWidths = insets(1);
    frame.corners = SkeletonCorners::all(6);
    return sweep(shimmerPanel(stack({run({stack({shimmerBox(18, 180), gap(8), shimmerBox(12, 220)}).flexible(), shimmerBox(36, 96)})
                                         .alignCross(SkeletonAlign::Start),
                                     gap(18), shimmerBox(38), gap(16),
                                     stack(std::move(rows)).alignCross(SkeletonAlign::Stretch).decorated(frame).clipped()}),
                              insets(20, 18)),
                 kDesktopShimmer);
}

// Workflow detail.

SkeletonNode workflowHeader()
{
    // The flexible title stack takes the spare width, which keeps the two button shapes at the
    // right edge.
    return sweep(run({stack({shimmerBox(18, 240), gap(8), run({shimmerBox(16, 50, 10), gap(10), shimmerBox(12, 120)})}).flexible(), gap(16),
                      shimmerBox(38, 92), gap(10), shimmerBox(40, 82)}),
                 kDesktopShimmer);
}

SkeletonNode panelWithSweep(SkeletonNode content)
{
    // The sweep is inside the panel, so the card's surface and border are not part of it.
    return shimmerPanel(sweep(std::move(content), kDesktopShimmer));
}

SkeletonNode workflowDashboard(qreal viewWidth)
{
    // The 40 is the left and right inset of 20 set at the end of this function; change them
    // together. A viewWidth of 1040 leaves 1000 for the cards, and one below 40 gives 0 rather
    // than a negative width.
    const qreal available = std::max<qreal>(0, viewWidth - 40);
    const qreal cardWidth = workflowStatCardWidth(available);
    std::vector<SkeletonNode> stats;
    for (int i = 0; i < 7; ++i) {
        // The cards go into a wrap, which breaks lines by the widths of its children, so each one
        // gets a fixed width here.
        stats.push_back(desktopCard({sweep(stack({shimmerBox(10, 70), gap(10), shimmerBox(22, 90), gap(8), shimmerBox(10, 50)}), kDesktopShimmer)},
                                    insets(13, 14, 14, 14))
                            .fixedWidth(cardWidth)
                            .named(QStringLiteral("statCard")));
    }
    std::vector<SkeletonNode> hours;
    // One cell for each hour; being in a wrap, they move on to further lines when the panel is
    // narrow.
    for (int i = 0; i < 24; ++i)
        hours.push_back(shimmerBox(30, 30));
    std::vector<SkeletonNode> scale{shimmerBox(8, 24), gap(6)};
    for (int i = 0; i < 5; ++i) {
        scale.push_back(shimmerBox(14, 14));
        scale.push_back(gap(4));
    }
    // In shimmerBox(64, {}, 6) the empty width means the same as leaving it out, the full width;
    // it is written so that the corner radius can follow.
    return stack({wrap(std::move(stats), 12, 12), gap(20),
                  panelWithSweep(stack({shimmerBox(10, 180), gap(14),
                                        run({shimmerBox(12, 70), gap(14), shimmerBox(12, 56), gap(14), shimmerBox(12, 60)}), gap(12),
                                        shimmerBox(220)})),
                  gap(20),
                  panelWithSweep(stack({shimmerBox(10, 140), gap(14), wrap(std::move(hours), 6, 4), gap(10), run(std::move(scale))})),
                  gap(20),
                  panelWithSweep(stack({shimmerBox(10, 110), gap(12), shimmerBox(64, {}, 6).below(10), shimmerBox(64, {}, 6).below(10)}))})
        .alignCross(SkeletonAlign::Stretch)
        .inset(insets(20, 16, 20, 24));
}

// Workflow list.

SkeletonNode workflowGrid(qreal width, int cardCount, qreal minCardWidth, qreal cardSpacing)
{
    // The same cardSpacing has to reach both this calculation and the wrap below. With different
    // values the computed widths would no longer match the space on a line.
    const qreal cardWidth = workflowGridCardWidth(width, minCardWidth, cardSpacing);
    std::vector<SkeletonNode> cards;
    for (int i = 0; i < cardCount; ++i) {
        cards.push_back(
            shimmerPanel(sweep(stack({run({shimmerBox(14).flexible(), gap(8), shimmerBox(14, 44, 10)}), gap(12), shimmerBox(10), gap(6),
                                      shimmerBox(10), gap(6), shimmerBox(10, 160), gap(12),
                                      run({shimmerBox(10, 60), gap(12), shimmerBox(10, 50), gap(12), shimmerBox(10, 70)}), gap(12),
                                      run({shimmerBox(26, 54), gap(6), shimmerBox(26, 64), gap(4), shimmerBox(22, 72), spring(),
                                           shimmerBox(18, 18)})}),
                               kDesktopShimmer),
                         insets(14, 14, 14, 12))
                .fixedWidth(cardWidth)
                .named(QStringLiteral("card")));
    }
    return wrap(std::move(cards), cardSpacing, cardSpacing);
}

// The five fixed columns of the workflow table after its flexible first one.
constexpr qreal kTableColumns[] = {90, 70, 70, 110, 230};

SkeletonNode workflowTable(int rowCount)
{
    // The labels repeat the measures of the rows: kTableColumns, gaps of 16 and side insets of 20.
    // That is what lines them up. The fixed columns take 570 and the five gaps 80, so a table 1090
    // wide, less 40 of insets, leaves 400 for the first column.
    std::vector<SkeletonNode> labels{shimmerBox(10).flexible()};
    for (qreal column : kTableColumns) {
        labels.push_back(gap(16));
        labels.push_back(shimmerBox(10).fixedWidth(column));
    }
    // The sweep is a flexible child, so it spans the band, while the band's fill is set outside it
    // and does not shimmer.
    std::vector<SkeletonNode> rows{run({sweep(run(std::move(labels)), kDesktopShimmer).flexible()})
                                       .fixedHeight(42)
                                       .inset(insets(20, 0))
                                       .decorated(SkeletonDecoration::filled(QColor::fromRgba(0xFFF8FAFC)))
                                       .named(QStringLiteral("headerBand"))};
    for (int i = 0; i < rowCount; ++i) {
        if (i > 0)
            rows.push_back(divider(0xFFF0F2F5));
        // Boxes and gaps take 166 of this column's 230, so the spring is left with 64 between the
        // buttons and the small icons.
        auto actions = run({shimmerBox(26, 54), gap(6), shimmerBox(26, 64), spring(), shimmerBox(18, 18), gap(6), shimmerBox(18, 18)});
        // A row has its own sweep, and the dividers lie between the sweeps, so they stay still.
        rows.push_back(stack({sweep(run({stack({shimmerBox(14, 240), gap(6), shimmerBox(10, 320)}).flexible(), gap(16),
                                         shimmerBox(14, {}, 10).fixedWidth(kTableColumns[0]), gap(16),
                                         shimmerBox(12).fixedWidth(kTableColumns[1]), gap(16),
                                         shimmerBox(12).fixedWidth(kTableColumns[2]), gap(16),
                                         shimmerBox(12).fixedWidth(kTableColumns[3]), gap(16),
                                         std::move(actions).fixedWidth(kTableColumns[4])}),
                                    kDesktopShimmer)})
                           .alignCross(SkeletonAlign::Stretch)
                           .inset(insets(20, 14))
                           .named(QStringLiteral("row")));
    }
    // Clipping keeps the header band's fill within the card's outline, as the card has no padding
    // to hold it back.
    return desktopCard(std::move(rows), insets(0)).clipped();
}

// Academy.

SkeletonNode academyHero()
{
    // The box has no height of its own (0); the aspect derives it from the width, so the frame
    // grows with the card.
    return desktopCard({shimmerBox(0, {}, 0).aspect(9.0 / 16.0).named(QStringLiteral("videoFrame")),
                        stack({shimmerBox(16, 260), gap(8), shimmerBox(10, 360)}).inset(insets(16, 14))},
                       insets(0))
        .clipped()
        .named(QStringLiteral("hero"));
}

SkeletonNode academyPlaylist(int itemCount)
{
    // QMarginsF goes left, top, right, bottom, so this draws a line under the title row alone. It
    // also separates the title from the first video, which gets no divider in the loop.
    SkeletonDecoration bottomLine;
    bottomLine.border = QColor::fromRgba(0xFFE5E7EB);
    bottomLine.borderWidths = QMarginsF(0, 0, 0, 1);
    std::vector<SkeletonNode> rows{stack({shimmerBox(14)}).alignCross(SkeletonAlign::Stretch).inset(insets(16, 14)).decorated(bottomLine)};
    for (int i = 0; i < itemCount; ++i) {
        if (i > 0)
            rows.push_back(divider(0xFFF0F2F5));
        rows.push_back(run({shimmerBox(56, 96, 6), gap(10), stack({shimmerBox(12), gap(6), shimmerBox(10, 60)}).flexible()})
                           .inset(insets(12, 10))
                           .named(QStringLiteral("video")));
    }
    return desktopCard(std::move(rows), insets(0)).named(QStringLiteral("playlist"));
}

SkeletonNode academy(qreal width, int itemCount)
{
    // Side by side, the two cards share 7 : 3 what the gap of 16 leaves: a width of 1016 gives 700
    // and 300. Start alignment keeps the shorter card from being drawn out to the height of the
    // other.
    if (academySideBySide(width)) {
        return sweep(run({academyHero().flexible(7), gap(16), academyPlaylist(itemCount).flexible(3)})
                         .alignCross(SkeletonAlign::Start),
                     kDesktopShimmer);
    }
    // In a stack the cross direction is the width, so Stretch makes both cards fill it.
    return sweep(stack({academyHero(), gap(16), academyPlaylist(itemCount)}).alignCross(SkeletonAlign::Stretch),
                 kDesktopShimmer);
}

} // namespace

ContactProfileDesktopSkeleton::ContactProfileDesktopSkeleton(QWidget *parent)
    : SkeletonView(contactProfile(), parent)
{
}

CustomizationSubCategoryDesktopSkeleton::CustomizationSubCategoryDesktopSkeleton(int rowCount, QWidget *parent)
    : SkeletonView(customization(std::max(rowCount, 0)), parent)
{
}

WorkflowAnalysisHeaderSkeleton::WorkflowAnalysisHeaderSkeleton(QWidget *parent)
    : SkeletonView(workflowHeader(), parent)
{
}

// Hands over the function and not a finished tree, because the statistic cards are sized from the
// width it is called with.
WorkflowAnalysisDashboardSkeleton::WorkflowAnalysisDashboardSkeleton(QWidget *parent)
    : SkeletonScrollView(SkeletonView::Builder(workflowDashboard), parent)
{
}

// The lambda holds copies of the count and sizes, so it can be called again for a new width after
// the constructor's arguments are gone.
WorkflowListGridSkeleton::WorkflowListGridSkeleton(int cardCount, qreal minCardWidth, qreal cardSpacing,
                                                   QWidget *parent)
    : SkeletonView(
          [cardCount = std::max(cardCount, 0), minCardWidth, cardSpacing](qreal width) {
              return workflowGrid(width, cardCount, minCardWidth, cardSpacing);
          },
          parent)
{
}

// A tree built once is enough here: the flexible first column takes up changes of width.
WorkflowListTableSkeleton::WorkflowListTableSkeleton(int rowCount, QWidget *parent)
    : SkeletonView(workflowTable(std::max(rowCount, 0)), parent)
{
}

// Needs the width at each build, since it decides between the side-by-side and the stacked
// arrangement.
AcademyDesktopSkeleton::AcademyDesktopSkeleton(int itemCount, QWidget *parent)
    : SkeletonView([itemCount = std::max(itemCount, 0)](qreal width) { return academy(width, itemCount); }, parent)
{
}
