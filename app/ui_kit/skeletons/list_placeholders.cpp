/*
 * Builds the node trees of the small-screen list placeholders. A tile function makes one row, a
 * list function repeats it with gaps or lines between neighbours and adds the sweep, and the
 * constructors pass the tree to their base class. Sizes are taken from ScreenScale while the tree
 * is built and stored as plain numbers, so a later change of scale needs a new tree. The place of
 * the sweep differs: deal tiles carry one each, inside their card, while the other lists have a
 * single sweep around everything.
 */
#include "app/ui_kit/skeletons/list_placeholders.h"

#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/skeletons/skeleton_kit.h"

namespace {

// Margins lie outside the line but count in the stack's height: with 8 above and below, as in
// teamList, the divider takes 17 at scale 1.
SkeletonNode listPlaceholdersDivider(QColor colour, QMarginsF margins)
{
    return lineAcross(colour).margins(margins).named(QStringLiteral("divider"));
}

// Team list.

SkeletonNode teamTile()
{
    // whiteBox takes the height first, so the top bar is 18 high and 200 wide. Bar sizes and the
    // 12 below them are not scaled, the gaps and padding are. At scale 1 the text is 30 + 8 + 26 +
    // 6 + 24 = 94 high and the tile 106.
    const ScreenScale &s = ScreenScale::current();
    return run({stack({whiteBox(18, 200, 6).below(12), gap(s.h(8)), whiteBox(14, 160, 6).below(12), gap(s.h(6)),
                       whiteBox(12, 220, 6).below(12)})
                    .flexible(),
                gap(s.w(12)), whiteBox(12, 12, 3).below(12)})
        .alignCross(SkeletonAlign::Start)
        .inset(insets(s.w(8), s.h(6)))
        .named(QStringLiteral("tile"));
}

SkeletonNode teamList(int itemCount)
{
    const ScreenScale &s = ScreenScale::current();
    std::vector<SkeletonNode> tiles;
    for (int i = 0; i < itemCount; ++i) {
        // The line goes before each tile but the first, so n tiles get n - 1 lines and none trails
        // the list.
        if (i > 0)
            tiles.push_back(listPlaceholdersDivider(Qt::white, insets(0, s.h(8))));
        tiles.push_back(teamTile());
    }
    return sweep(centredColumn(stack(std::move(tiles)), insets(0, 8, 0, 0), insets(s.w(8), s.h(8))), kGreyShimmer);
}

// Task list.

SkeletonNode dealTile()
{
    const ScreenScale &s = ScreenScale::current();
    SkeletonDecoration frame =
        SkeletonDecoration::filled(Qt::white, s.r(4)).withBorder(QColor(0x67, 0x74, 0x89, qRound(0.15 * 255)));
    // skeletonOutline cuts a radius to half the shorter side: 30 on a square of 48 becomes 24,
    // which makes the avatar a circle.
    const SkeletonNode person = run({whiteBox(s.w(48), s.w(48), s.w(30)), gap(s.w(12)),
                                     stack({gap(s.h(8)), whiteBox(18, s.w(220), 6), gap(s.h(8)),
                                            whiteBox(14, s.w(200), 6), gap(s.h(8))})});
    const SkeletonNode actions =
        run({whiteBox(20, s.w(130), 6), gap(s.w(12)), whiteBox(20, s.w(130), 6)}).alignMain(SkeletonAlign::Center);
    // The trailing gap keeps 12 free to the right of the flexible column. The bottom margin of 6
    // is the space between tiles, which is why dealsList adds no gaps of its own.
    return card({sweep(run({stack({person, gap(s.h(10)), actions}).flexible(), gap(s.w(12))})
                           .alignCross(SkeletonAlign::Start),
                       kSmallScreenShimmer)},
                frame, insets(s.w(16), s.h(10)))
        .alignCross(SkeletonAlign::Stretch)
        .margins(insets(s.w(10), 0, s.w(10), s.h(6)))
        .named(QStringLiteral("tile"));
}

SkeletonNode dealsList(int itemCount)
{
    std::vector<SkeletonNode> tiles;
    for (int i = 0; i < itemCount; ++i)
        tiles.push_back(dealTile());
    return stack(std::move(tiles)).alignCross(SkeletonAlign::Stretch);
}

// LinkedIn leads.

SkeletonNode linkedinLeadTile()
{
    // The flexible text columns take the leftover width and so push the shapes after them to the
    // right edge. At scale 1 the three lines are 44, 24 and 32 high; with two gaps of 10 and the
    // padding the tile is 144.
    const ScreenScale &s = ScreenScale::current();
    return card({run({whiteBox(s.r(44), s.r(44), 22), gap(s.w(10)),
                      stack({whiteBox(s.h(14), s.w(140), 6), gap(s.h(6)), whiteBox(s.h(11), s.w(180), 6)}).flexible(),
                      gap(s.w(8)), whiteBox(s.h(32), s.w(60), 10)})
                     .alignCross(SkeletonAlign::Start),
                 gap(s.h(10)), run({whiteBox(s.h(24), s.w(52), 6), gap(s.w(8)), whiteBox(s.h(24), s.w(52), 6)}),
                 gap(s.h(10)),
                 run({stack({whiteBox(s.h(11), s.w(160), 6), gap(s.h(6)), whiteBox(s.h(11), s.w(80), 6)}).flexible(),
                      whiteBox(s.w(32), s.w(32), 16), gap(s.w(8)), whiteBox(s.h(20), s.w(4), 2)})},
                SkeletonDecoration::filled(QColor::fromRgba(0xFFF7F7F7), s.r(12)), insets(s.r(12)))
        .alignCross(SkeletonAlign::Stretch)
        .named(QStringLiteral("tile"));
}

SkeletonNode linkedinLeads(int itemCount)
{
    const ScreenScale &s = ScreenScale::current();
    std::vector<SkeletonNode> tiles;
    for (int i = 0; i < itemCount; ++i) {
        if (i > 0)
            tiles.push_back(gap(s.h(8)));
        tiles.push_back(linkedinLeadTile());
    }
    return sweep(stack(std::move(tiles)).alignCross(SkeletonAlign::Stretch).inset(insets(s.w(12), s.h(12))),
                 kSmallScreenShimmer);
}

// Workflow list.

SkeletonNode workflowCard()
{
    const ScreenScale &s = ScreenScale::current();
    // Scales the height but takes the width ready scaled, because std::nullopt must pass through
    // untouched to mean full width. The flexible bar in the last line gets what its neighbours
    // leave: in 315 at scale 1, 315 - 118 = 197.
    const auto bar = [&](qreal h, std::optional<qreal> w) { return whiteBox(s.h(h), w, 6); };
    return card({run({stack({bar(14, s.w(180)), gap(s.h(6)), bar(12, s.w(240))}).flexible(), gap(s.w(8)),
                      whiteBox(s.h(22), s.w(56), 20)}),
                 gap(s.h(14)),
                 run({bar(12, s.w(12)), gap(s.w(6)), bar(12, s.w(90)), gap(s.w(16)), bar(12, s.w(12)), gap(s.w(6)),
                      bar(12, s.w(60))}),
                 gap(s.h(14)), lineAcross(QColor::fromRgba(0xFFF4F4F5)), gap(s.h(14)),
                 run({whiteBox(s.h(26), s.w(80), 4), gap(s.w(10)), bar(12, std::nullopt).flexible(), gap(s.w(8)),
                      whiteBox(s.h(20), s.w(20), 4)})},
                SkeletonDecoration::filled(Qt::white, s.r(4)), insets(s.r(14)))
        .alignCross(SkeletonAlign::Stretch)
        .margins(insets(s.w(16), 0))
        .named(QStringLiteral("tile"));
}

SkeletonNode workflowList(int itemCount)
{
    const ScreenScale &s = ScreenScale::current();
    std::vector<SkeletonNode> cards;
    for (int i = 0; i < itemCount; ++i) {
        if (i > 0)
            cards.push_back(gap(s.h(8)));
        cards.push_back(workflowCard());
    }
    // The inset has no side part, since workflowCard already keeps 16 free at its sides.
    return sweep(stack(std::move(cards)).alignCross(SkeletonAlign::Stretch).inset(insets(0, s.h(12))),
                 kSmallScreenShimmer);
}

// Invitations.

SkeletonNode inviteRow()
{
    const ScreenScale &s = ScreenScale::current();
    // Here the helper scales the width as well, so callers pass design sizes.
    const auto bar = [&](qreal w) { return whiteBox(s.h(12), s.w(w), s.r(6)); };
    // End puts the right-hand bar level with the lowest one: the column is 50 high at scale 1, so
    // a bar of 12 moves down 38.
    return run({stack({bar(200), gap(s.h(8)), bar(160), gap(s.h(6)), bar(120)}).flexible(), bar(120)})
        .alignCross(SkeletonAlign::End)
        .inset(insets(s.w(16), s.h(12)))
        .named(QStringLiteral("tile"));
}

SkeletonNode invites()
{
    const ScreenScale &s = ScreenScale::current();
    std::vector<SkeletonNode> rows;
    for (int i = 0; i < 8; ++i) {
        if (i > 0)
            rows.push_back(listPlaceholdersDivider(QColor::fromRgba(0xFFD5D5D5), insets(s.w(16), 0)));
        rows.push_back(inviteRow());
    }
    return sweep(stack(std::move(rows)).alignCross(SkeletonAlign::Stretch), kSmallScreenShimmer);
}

// Academy.

SkeletonNode listPlaceholdersAcademy()
{
    const ScreenScale &s = ScreenScale::current();
    // The window's width: the design width through the width factor.
    const qreal screenWidth = ScreenScale::kDesignSize.width() * s.width;
    std::vector<SkeletonNode> column{whiteBox(s.h(200), std::nullopt, s.r(12)).named(QStringLiteral("player")),
                                     gap(s.h(16)),
                                     // The title keeps its own width at the left; the rows fill the column.
                                     whiteBox(s.h(22), s.w(160), s.r(8)).alignSelf(SkeletonAlign::Start).named(QStringLiteral("title")),
                                     gap(s.h(12))};
    for (int i = 0; i < 8; ++i) {
        if (i > 0)
            column.push_back(gap(s.h(12)));
        // The video title asks for 0.85 of the window, but a stack cuts a child to its slot. With
        // a window of 400 at scale 1 it wants 340 and gets 400 - 32 - 80 - 12 = 276.
        column.push_back(run({whiteBox(s.h(60), s.w(80), s.r(8)), gap(s.w(12)),
                              stack({whiteBox(s.h(16), 0.85 * screenWidth, s.r(6)).named(QStringLiteral("videoTitle")),
                                     gap(s.h(8)), whiteBox(s.h(14), s.w(120), s.r(6))})
                                  .flexible()})
                             .alignCross(SkeletonAlign::Start)
                             .named(QStringLiteral("video")));
    }
    column.push_back(gap(s.h(8)));
    return sweep(stack(std::move(column)).alignCross(SkeletonAlign::Stretch).inset(insets(s.w(16), s.h(12))),
                 kSmallScreenShimmer);
}

} // namespace

// A negative count is treated as 0 here and in the other counted lists, which gives a tree without
// tiles.
TeamListShimmer::TeamListShimmer(int itemCount, QWidget *parent)
    : SkeletonScrollView(teamList(std::max(itemCount, 0)), parent)
{
}

DealsListShimmer::DealsListShimmer(int itemCount, QWidget *parent)
    : SkeletonScrollView(dealsList(std::max(itemCount, 0)), parent)
{
}

LinkedinLeadsShimmer::LinkedinLeadsShimmer(int itemCount, QWidget *parent)
    : SkeletonScrollView(linkedinLeads(std::max(itemCount, 0)), parent)
{
}

WorkflowListShimmer::WorkflowListShimmer(int itemCount, QWidget *parent)
    : SkeletonView(workflowList(std::max(itemCount, 0)), parent)
{
}

InviteShimmer::InviteShimmer(QWidget *parent)
    : SkeletonScrollView(invites(), parent)
{
}

AcademyShimmer::AcademyShimmer(QWidget *parent)
    : SkeletonScrollView(listPlaceholdersAcademy(), parent)
{
    // The tree has no filled card behind its shapes, so the white ground has to come from the
    // view.
    view()->setBackground(Qt::white);
}
