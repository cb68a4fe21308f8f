#include "app/ui_kit/skeletons/desktop_page_skeletons.h"

#include "app/ui_kit/skeletons/skeleton_kit.h"
#include "app/ui_kit/skeletons/skeleton_rules.h"

namespace {

SkeletonNode box(qreal height, std::optional<qreal> width = std::nullopt, qreal radius = 4)
{
    return shimmerBox(height, width, radius);
}

SkeletonNode desktopCard(std::vector<SkeletonNode> children, QMarginsF padding)
{
    return card(std::move(children), shimmerCardDecoration(), padding).alignCross(SkeletonAlign::Stretch);
}

SkeletonNode divider(QRgb colour)
{
    return lineAcross(QColor::fromRgba(colour)).named(QStringLiteral("divider"));
}

// Contact profile.

SkeletonNode leftColumn()
{
    const auto actions = run({shimmerCircle(44), spring(), shimmerCircle(44), spring(), shimmerCircle(44), spring(),
                              shimmerCircle(44)});
    return sweep(stack({shimmerPanel(stack({shimmerCircle(130), gap(16), box(16, 180), gap(8), box(10, 140), gap(6),
                                            box(10, 120), gap(16), actions})
                                         .alignCross(SkeletonAlign::Center),
                                     insets(16, 22, 16, 18)),
                        gap(14),
                        shimmerPanel(stack({box(12, 90), gap(10), box(14), gap(6), box(14), gap(6), box(14, 200)})),
                        gap(14),
                        shimmerPanel(stack({box(12, 130), gap(12),
                                            run({box(50).flexible(), gap(8), box(50).flexible(), gap(8),
                                                 box(50).flexible()})}))})
                     .alignCross(SkeletonAlign::Stretch),
                 kDesktopShimmer);
}

SkeletonNode middleColumn()
{
    const auto activity = [] {
        return run({shimmerCircle(30), gap(10), stack({box(12, 200), gap(6), box(12, 100)}).flexible()})
            .alignCross(SkeletonAlign::Start)
            .below(12);
    };
    const auto field = [] { return stack({box(10, 60), gap(6), box(12)}).flexible(); };
    const auto fields = [&] { return run({field(), gap(24), field(), gap(24), field()}); };
    return sweep(desktopCard({run({box(14, 70), gap(16), box(14, 70), gap(16), box(14, 50), gap(16), box(14, 60),
                                   spring(), box(30, 90, 14)})
                                  .inset(insets(16, 12, 12, 12)),
                              lineAcross(QColor::fromRgba(0xFFE5E7EB)),
                              stack({run({box(8, 8, 4), gap(8), box(12, 130)}), gap(12), activity(), activity(),
                                     gap(14), box(14, 160), gap(14), fields(), gap(18), fields()})
                                  .inset(insets(20))},
                             insets(0)),
                 kDesktopShimmer);
}

SkeletonNode rightColumn()
{
    std::vector<SkeletonNode> items{box(14, 120), gap(14)};
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            items.push_back(gap(12));
        items.push_back(run({box(7, 7, 4), gap(10), stack({box(10, 80), gap(4), box(12, 140)}).flexible()})
                            .alignCross(SkeletonAlign::Start));
    }
    std::vector<SkeletonNode> column{shimmerPanel(stack(std::move(items))), gap(14)};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            column.push_back(gap(14));
        column.push_back(shimmerPanel(
            stack({run({box(14).flexible(), box(12, 30)}), gap(10), box(12), gap(6), box(12, 200)})));
    }
    return sweep(stack(std::move(column)).alignCross(SkeletonAlign::Stretch), kDesktopShimmer);
}

SkeletonNode contactProfile()
{
    return run({leftColumn().fixedWidth(280).named(QStringLiteral("leftColumn")), gap(16),
                middleColumn().flexible().named(QStringLiteral("middleColumn")), gap(16),
                rightColumn().fixedWidth(280).named(QStringLiteral("rightColumn"))})
        .alignCross(SkeletonAlign::Start)
        .inset(insets(16));
}

// Option-list customization.

SkeletonNode customization(int rowCount)
{
    std::vector<SkeletonNode> rows;
    for (int i = 0; i < rowCount; ++i) {
        if (i > 0)
            rows.push_back(divider(0xFFF1F5F9));
        std::vector<SkeletonNode> cells{box(14, 14), gap(14), box(14, customizationNameBarWidth(i)).named(QStringLiteral("nameBar"))};
        if (i == 0) {
            cells.push_back(gap(10));
            cells.push_back(box(14, 46, 10).named(QStringLiteral("pill")));
        }
        cells.push_back(spring());
        cells.push_back(box(16, 16));
        cells.push_back(gap(8));
        cells.push_back(box(16, 16));
        cells.push_back(gap(8));
        cells.push_back(box(16, 16));
        rows.push_back(run(std::move(cells)).inset(insets(12, 14)).named(QStringLiteral("optionRow")));
    }
    SkeletonDecoration frame;
    frame.border = QColor::fromRgba(0xFFE5E7EB);
    frame.borderWidths = insets(1);
    frame.corners = SkeletonCorners::all(6);
    return sweep(shimmerPanel(stack({run({stack({box(18, 180), gap(8), box(12, 220)}).flexible(), box(36, 96)})
                                         .alignCross(SkeletonAlign::Start),
                                     gap(18), box(38), gap(16),
                                     stack(std::move(rows)).alignCross(SkeletonAlign::Stretch).decorated(frame).clipped()}),
                              insets(20, 18)),
                 kDesktopShimmer);
}

// Workflow detail.

SkeletonNode workflowHeader()
{
    return sweep(run({stack({box(18, 240), gap(8), run({box(16, 50, 10), gap(10), box(12, 120)})}).flexible(), gap(16),
                      box(38, 92), gap(10), box(40, 82)}),
                 kDesktopShimmer);
}

SkeletonNode panelWithSweep(SkeletonNode content)
{
    return shimmerPanel(sweep(std::move(content), kDesktopShimmer));
}

SkeletonNode workflowDashboard(qreal viewWidth)
{
    const qreal available = std::max<qreal>(0, viewWidth - 40);
    const qreal cardWidth = workflowStatCardWidth(available);
    std::vector<SkeletonNode> stats;
    for (int i = 0; i < 7; ++i) {
        stats.push_back(desktopCard({sweep(stack({box(10, 70), gap(10), box(22, 90), gap(8), box(10, 50)}), kDesktopShimmer)},
                                    insets(13, 14, 14, 14))
                            .fixedWidth(cardWidth)
                            .named(QStringLiteral("statCard")));
    }
    std::vector<SkeletonNode> hours;
    for (int i = 0; i < 24; ++i)
        hours.push_back(box(30, 30));
    std::vector<SkeletonNode> scale{box(8, 24), gap(6)};
    for (int i = 0; i < 5; ++i) {
        scale.push_back(box(14, 14));
        scale.push_back(gap(4));
    }
    return stack({wrap(std::move(stats), 12, 12), gap(20),
                  panelWithSweep(stack({box(10, 180), gap(14),
                                        run({box(12, 70), gap(14), box(12, 56), gap(14), box(12, 60)}), gap(12),
                                        box(220)})),
                  gap(20),
                  panelWithSweep(stack({box(10, 140), gap(14), wrap(std::move(hours), 6, 4), gap(10), run(std::move(scale))})),
                  gap(20),
                  panelWithSweep(stack({box(10, 110), gap(12), box(64, {}, 6).below(10), box(64, {}, 6).below(10)}))})
        .alignCross(SkeletonAlign::Stretch)
        .inset(insets(20, 16, 20, 24));
}

// Workflow list.

SkeletonNode workflowGrid(qreal width, int cardCount, qreal minCardWidth, qreal cardSpacing)
{
    const qreal cardWidth = workflowGridCardWidth(width, minCardWidth, cardSpacing);
    std::vector<SkeletonNode> cards;
    for (int i = 0; i < cardCount; ++i) {
        cards.push_back(
            shimmerPanel(sweep(stack({run({box(14).flexible(), gap(8), box(14, 44, 10)}), gap(12), box(10), gap(6),
                                      box(10), gap(6), box(10, 160), gap(12),
                                      run({box(10, 60), gap(12), box(10, 50), gap(12), box(10, 70)}), gap(12),
                                      run({box(26, 54), gap(6), box(26, 64), gap(4), box(22, 72), spring(),
                                           box(18, 18)})}),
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
    std::vector<SkeletonNode> labels{box(10).flexible()};
    for (qreal column : kTableColumns) {
        labels.push_back(gap(16));
        labels.push_back(box(10).fixedWidth(column));
    }
    std::vector<SkeletonNode> rows{run({sweep(run(std::move(labels)), kDesktopShimmer).flexible()})
                                       .fixedHeight(42)
                                       .inset(insets(20, 0))
                                       .decorated(SkeletonDecoration::filled(QColor::fromRgba(0xFFF8FAFC)))
                                       .named(QStringLiteral("headerBand"))};
    for (int i = 0; i < rowCount; ++i) {
        if (i > 0)
            rows.push_back(divider(0xFFF0F2F5));
        auto actions = run({box(26, 54), gap(6), box(26, 64), spring(), box(18, 18), gap(6), box(18, 18)});
        rows.push_back(stack({sweep(run({stack({box(14, 240), gap(6), box(10, 320)}).flexible(), gap(16),
                                         box(14, {}, 10).fixedWidth(kTableColumns[0]), gap(16),
                                         box(12).fixedWidth(kTableColumns[1]), gap(16),
                                         box(12).fixedWidth(kTableColumns[2]), gap(16),
                                         box(12).fixedWidth(kTableColumns[3]), gap(16),
                                         std::move(actions).fixedWidth(kTableColumns[4])}),
                                    kDesktopShimmer)})
                           .alignCross(SkeletonAlign::Stretch)
                           .inset(insets(20, 14))
                           .named(QStringLiteral("row")));
    }
    return desktopCard(std::move(rows), insets(0)).clipped();
}

// Academy.

SkeletonNode academyHero()
{
    return desktopCard({box(0, {}, 0).aspect(9.0 / 16.0).named(QStringLiteral("videoFrame")),
                        stack({box(16, 260), gap(8), box(10, 360)}).inset(insets(16, 14))},
                       insets(0))
        .clipped()
        .named(QStringLiteral("hero"));
}

SkeletonNode academyPlaylist(int itemCount)
{
    SkeletonDecoration bottomLine;
    bottomLine.border = QColor::fromRgba(0xFFE5E7EB);
    bottomLine.borderWidths = QMarginsF(0, 0, 0, 1);
    std::vector<SkeletonNode> rows{stack({box(14)}).alignCross(SkeletonAlign::Stretch).inset(insets(16, 14)).decorated(bottomLine)};
    for (int i = 0; i < itemCount; ++i) {
        if (i > 0)
            rows.push_back(divider(0xFFF0F2F5));
        rows.push_back(run({box(56, 96, 6), gap(10), stack({box(12), gap(6), box(10, 60)}).flexible()})
                           .inset(insets(12, 10))
                           .named(QStringLiteral("video")));
    }
    return desktopCard(std::move(rows), insets(0)).named(QStringLiteral("playlist"));
}

SkeletonNode academy(qreal width, int itemCount)
{
    if (academySideBySide(width)) {
        return sweep(run({academyHero().flexible(7), gap(16), academyPlaylist(itemCount).flexible(3)})
                         .alignCross(SkeletonAlign::Start),
                     kDesktopShimmer);
    }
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

WorkflowAnalysisDashboardSkeleton::WorkflowAnalysisDashboardSkeleton(QWidget *parent)
    : SkeletonScrollView(SkeletonView::Builder(workflowDashboard), parent)
{
}

WorkflowListGridSkeleton::WorkflowListGridSkeleton(int cardCount, qreal minCardWidth, qreal cardSpacing,
                                                   QWidget *parent)
    : SkeletonView(
          [cardCount = std::max(cardCount, 0), minCardWidth, cardSpacing](qreal width) {
              return workflowGrid(width, cardCount, minCardWidth, cardSpacing);
          },
          parent)
{
}

WorkflowListTableSkeleton::WorkflowListTableSkeleton(int rowCount, QWidget *parent)
    : SkeletonView(workflowTable(std::max(rowCount, 0)), parent)
{
}

AcademyDesktopSkeleton::AcademyDesktopSkeleton(int itemCount, QWidget *parent)
    : SkeletonView([itemCount = std::max(itemCount, 0)](qreal width) { return academy(width, itemCount); }, parent)
{
}
