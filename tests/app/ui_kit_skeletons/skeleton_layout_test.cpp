// The layout rules of the placeholders: the width rules alone, then the
// shapes each placeholder lays out, read from its layout.
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/skeletons/footer_two_line_shimmer.h"
#include "app/ui_kit/skeletons/linkedin_shimmers.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/skeletons/skeleton_kit.h"
#include "app/ui_kit/skeletons/skeleton_rules.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

using ::testing::TestWithParam;

// The view that holds a placeholder's shapes.
SkeletonView *viewOf(QWidget *widget)
{
    // The widget may be the view itself, a scroll area that hands out its view, or a container
    // searched at any depth. The result is null when there is none, and Shown uses it without a
    // check.
    if (auto *view = qobject_cast<SkeletonView *>(widget))
        return view;
    if (auto *scroll = qobject_cast<SkeletonScrollView *>(widget))
        return scroll->view();
    return widget->findChild<SkeletonView *>();
}

// A placeholder shown in a window of `size`, laid out.
struct Shown {
    // Adding the placeholder to the layout makes it a child of the window, so the window deletes
    // it and callers pass a fresh one. Events are processed after show() so that sizes are final
    // before a test reads the layout.
    Shown(QWidget *placeholder, QSize size)
        : widget(placeholder)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(placeholder);
        window.resize(size);
        window.show();
        QApplication::processEvents();
    }
    const SkeletonLayout &layout() const { return viewOf(widget)->skeletonLayout(); }
    SkeletonView *view() const { return viewOf(widget); }

    QWidget window;
    QWidget *widget;
};

// Restores the screen-size factors after a test that changes them.
struct ScaleGuard {
    // The destructor goes back to the default scale, not to the one in force before, so guards
    // must not be nested.
    explicit ScaleGuard(const ScreenScale &scale) { ScreenScale::setCurrent(scale); }
    ~ScaleGuard() { ScreenScale::setCurrent(ScreenScale{}); }
};

TEST(SkeletonRules, WorkflowGridColumnsAndCardWidth)
{
    struct Case {
        qreal width;
        int columns;
        qreal cardWidth;
    };
    for (const Case &c : {Case{200, 1, 200}, Case{273, 1, 273}, Case{548, 2, 267}, Case{834, 3, 268.667},
                          Case{1630, 6, 260}, Case{2400, 6, 388.333}}) {
        SCOPED_TRACE(c.width);
        // A column needs 260 plus a gap of 14, and the last needs no gap: (834 + 14) / 274 is
        // 3.09, so 3 columns of (834 − 28) / 3 = 268.667. The count is held between 1 and 6: 200
        // still gives one card, narrowed to 200, and 2400 would hold 8 but stops at 6.
        EXPECT_EQ(workflowGridColumns(c.width, 260, 14), c.columns);
        EXPECT_NEAR(workflowGridCardWidth(c.width, 260, 14), c.cardWidth, 0.01);
    }
}

TEST(SkeletonRules, StatCardWidthIsClampedAndAcademyBreaksAt880)
{
    for (auto [width, card] : {std::pair{600.0, 140.0}, {1000.0, 140.0}, {1052.0, 140.0}, {1400.0, 189.714},
                               {1752.0, 240.0}, {2000.0, 240.0}}) {
        // Seven cards share the width less six gaps of 12: (1400 − 72) / 7 = 189.714. The result
        // is held between 140 and 240, limits that 1052 and 1752 hit exactly.
        EXPECT_NEAR(workflowStatCardWidth(width), card, 0.001) << width;
    }
    EXPECT_FALSE(academySideBySide(879));
    EXPECT_TRUE(academySideBySide(880));
}

TEST(SkeletonRules, BarWidthsByIndex)
{
    // Both rules repeat every three indexes, so each table runs past one full cycle.
    const qreal header[] = {60, 78, 96, 60, 78, 96};
    const qreal names[] = {130, 160, 190, 130, 160, 190, 130, 160};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dtHeaderLabelWidth(i), header[i]) << i;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(customizationNameBarWidth(i), names[i]) << i;
}

// The engine itself, on a small tree: flexible shares, fixed widths kept in
// a stack, alignment, wrapping and a bottom-up stack.
TEST(SkeletonEngine, FlexibleSlotsShareTheLeftoverAndFixedShapesKeepTheirWidth)
{
    // At width 250 the first run spends 40 and a gap of 10, leaving 200 to be shared 3 : 1 as 150
    // and 50. The 500 asked for by the flexible box is ignored.
    const SkeletonNode tree = stack({
        run({shimmerBox(10, 40).named("fixed"), gap(10), shimmerBox(10, 500).flexible(3).named("three"),
             shimmerBox(10).flexible(1).named("one")}),
        shimmerBox(10, 500).named("clamped"),
        shimmerBox(10, 50).alignSelf(SkeletonAlign::End).named("right"),
        wrap({shimmerBox(10, 120).named("w"), shimmerBox(10, 120).named("w"), shimmerBox(10, 120).named("w")}, 10, 5),
    });
    const SkeletonLayout layout = layoutSkeleton(tree, 250);
    EXPECT_EQ(layout.rectsNamed("fixed").front(), QRectF(0, 0, 40, 10));
    EXPECT_EQ(layout.rectsNamed("three").front(), QRectF(50, 0, 150, 10));
    EXPECT_EQ(layout.rectsNamed("one").front(), QRectF(200, 0, 50, 10));
    // A fixed width wider than the stack is cut to the stack's 250.
    EXPECT_EQ(layout.rectsNamed("clamped").front().width(), 250);
    EXPECT_EQ(layout.rectsNamed("right").front(), QRectF(200, 20, 50, 10));
    const auto wrapped = layout.rectsNamed("w");
    // Two boxes of 120 and the gap of 10 fill 250 exactly, so the third wraps. The first line
    // starts at 30, below three shapes of 10, and the second at 30 + 10 + 5 = 45, which makes the
    // whole tree 55 high.
    ASSERT_EQ(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[1].topLeft(), QPointF(130, 30));
    EXPECT_EQ(wrapped[2].topLeft(), QPointF(0, 45));
    EXPECT_EQ(layout.size.height(), 55);

    // Filling the height only means something when one is given: with 200 the two boxes are pushed
    // down to end at 200.
    const SkeletonNode bottomUp =
        stack({shimmerBox(10, 20).named("top"), shimmerBox(10, 20).named("bottom")}).alignMain(SkeletonAlign::End).fillingHeight();
    EXPECT_EQ(layoutSkeleton(bottomUp, 100, 200).rectsNamed("bottom").front().bottom(), 200);
    EXPECT_EQ(layoutSkeleton(bottomUp, 100).size.height(), 20) << "without a height it takes its content's";
}

TEST(DtListShimmer, RowCountZeroShowsTheHeaderAlone)
{
    Shown shown(new DtListShimmer(0, true), {1000, 400});
    EXPECT_EQ(shown.layout().countNamed("headerStrip"), 1);
    EXPECT_EQ(shown.layout().countNamed("rowStrip"), 0);
    // 36 is the header strip alone; no space is kept for missing rows.
    EXPECT_EQ(shown.view()->contentHeight(1000), 36);
}

TEST(DtListShimmer, RowsFollowTheHeaderWithoutGapsAndTheLabelsFollowTheRule)
{
    Shown shown(new DtListShimmer(5, true), {1000, 600});
    const auto rows = shown.layout().rectsNamed("rowStrip");
    ASSERT_EQ(rows.size(), 5u);
    // Rows touch each other: with a header of 36 and rows of 56, the third starts at 36 + 2 × 56 =
    // 148.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], QRectF(0, 36 + 56 * qreal(i), shown.view()->width(), 56)) << i;
    const auto labels = shown.layout().rectsNamed("headerLabel");
    ASSERT_EQ(labels.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(labels[size_t(i)].width(), dtHeaderLabelWidth(i));
    // QRectF::right() is the true edge, unlike QRect's, so the gap of 20 needs no correction by 1.
    EXPECT_EQ(labels[1].left() - labels[0].right(), 20);
}

TEST(DtListShimmer, MarginsOnlyWhenNotEmbeddedAndTheListScrollsInsideTheCard)
{
    for (bool embedded : {true, false}) {
        SCOPED_TRACE(embedded);
        auto *shimmer = new DtListShimmer(20, embedded);
        Shown shown(shimmer, {1000, 400});
        auto *frame = shimmer->findChild<SkeletonCardFrame *>();
        ASSERT_TRUE(frame);
        // Not embedded, the card has 24 free on each side and is 1000 − 48 = 952 wide; embedded,
        // it takes the full 1000.
        const int side = embedded ? 0 : 24;
        EXPECT_EQ(frame->geometry(), QRect(side, 0, 1000 - 2 * side, 400));
        // Twenty rows do not fit in 400: the list scrolls, the card stays put.
        EXPECT_GT(shimmer->list()->verticalScrollBar()->maximum(), 0);
    }
}

// A new page size gives as many row strips as the page will show, in the
// same card.
TEST(DtListShimmer, FollowsANewPageSize)
{
    auto *shimmer = new DtListShimmer(20, false);
    Shown shown(shimmer, {1000, 600});
    shimmer->setRowCount(5);
    // processEvents() does not carry out deleteLater() here, so deferred deletions are sent by
    // hand. Otherwise a replaced view still waiting to be deleted could be the one viewOf() finds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(shimmer->rowCount(), 5);
    EXPECT_EQ(viewOf(shimmer)->skeletonLayout().countNamed("rowStrip"), 5);
    EXPECT_EQ(shimmer->findChild<SkeletonCardFrame *>()->geometry().left(), 24) << "not embedded keeps its margins";
}

// "n items give n − 1 dividers", and dividers stand only between items.
struct DividerCase {
    const char *name;
    // A factory, not a widget, so that each placeholder is built while its test runs and can be
    // handed over to Shown.
    std::function<QWidget *()> make;
    // The name given to the repeated shape, which differs from one placeholder to the next.
    const char *item;
    int items;
    int dividers;
};

// GoogleTest finds this overload by the argument's namespace and prints the name in its messages
// instead of the struct's raw bytes.
void PrintTo(const DividerCase &c, std::ostream *out)
{
    *out << c.name;
}

class Dividers : public TestWithParam<DividerCase>
{
};

TEST_P(Dividers, StandOnlyBetweenNeighbours)
{
    const DividerCase &c = GetParam();
    Shown shown(c.make(), {1000, 2000});
    const auto items = shown.layout().rectsNamed(c.item);
    const auto dividers = shown.layout().rectsNamed("divider");
    // Both counts are asserted before the loop, because it reads items[i + 1]; that stays in range
    // only while there is one divider fewer than items.
    ASSERT_EQ(int(items.size()), c.items);
    ASSERT_EQ(int(dividers.size()), c.dividers);
    for (size_t i = 0; i < dividers.size(); ++i) {
        // Divider i must lie between item i and item i + 1, which also rules out one above the
        // first item or below the last.
        EXPECT_GE(dividers[i].top(), items[i].bottom()) << i;
        EXPECT_LE(dividers[i].bottom(), items[i + 1].top()) << i;
    }
}

// Footer and Invite take no count, so their numbers are fixed by the placeholder itself. One item
// and no items both give zero dividers; the empty list must not come out as −1 or draw a stray
// line.
INSTANTIATE_TEST_SUITE_P(
    Skeletons, Dividers,
    ::testing::Values(
        DividerCase{"ContactsCompaniesList", [] { return new ContactsCompaniesListShimmer(10); }, "tile", 10, 9},
        DividerCase{"ContactsCompaniesListOne", [] { return new ContactsCompaniesListShimmer(1); }, "tile", 1, 0},
        DividerCase{"Footer", [] { return new FooterTwoLineShimmer; }, "tile", 2, 1},
        DividerCase{"TeamList", [] { return new TeamListShimmer(8); }, "tile", 8, 7},
        DividerCase{"Invite", [] { return new InviteShimmer; }, "tile", 8, 7},
        DividerCase{"Customization", [] { return new CustomizationSubCategoryDesktopSkeleton(8); }, "optionRow", 8, 7},
        DividerCase{"WorkflowTable", [] { return new WorkflowListTableSkeleton(8); }, "row", 8, 7},
        DividerCase{"AcademyPlaylist", [] { return new AcademyDesktopSkeleton(6); }, "video", 6, 5},
        DividerCase{"EmptyList", [] { return new ContactsCompaniesListShimmer(0); }, "tile", 0, 0}),
    [](const ::testing::TestParamInfo<DividerCase> &info) { return std::string(info.param.name); });

TEST(FooterTwoLineShimmer, IsAsTallAsTwoTilesAndOneDivider)
{
    Shown shown(new FooterTwoLineShimmer, {360, 400});
    const auto tiles = shown.layout().rectsNamed("tile");
    ASSERT_EQ(tiles.size(), 2u);
    // The 1 is the divider's own height; there is no other space around the tiles.
    EXPECT_EQ(shown.view()->heightForWidth(360), int(tiles[0].height() + tiles[1].height() + 1));
}

TEST(RoleDetailShimmer, TenPermissionRunsWithDividersOnlyInsideTheTable)
{
    Shown shown(new RoleDetailShimmer, {360, 1400});
    const SkeletonLayout &layout = shown.layout();
    EXPECT_EQ(layout.countNamed("permissionRun"), 10);
    const QRectF table = layout.rectsNamed("permissionTable").front();
    const QRectF header = layout.rectsNamed("headerRun").front();
    const QRectF final = layout.rectsNamed("finalRun").front();
    // The table's border is 1 thick, so the first and last runs sit 1 inside its edges.
    EXPECT_EQ(header.top(), table.top() + 1) << "the header run opens the table, inside its border";
    EXPECT_EQ(final.bottom(), table.bottom() - 1);
    const auto dividers = layout.rectsNamed("divider");
    // The header, ten permission runs and the final run make twelve, with eleven gaps between
    // them.
    EXPECT_EQ(dividers.size(), 11u);
    for (const QRectF &divider : dividers) {
        EXPECT_GE(divider.top(), header.bottom());
        EXPECT_LE(divider.bottom(), final.top());
    }
}

TEST(CustomizationSubCategoryDesktopSkeleton, PillOnTheFirstRowOnlyAndNameBarsByIndex)
{
    Shown shown(new CustomizationSubCategoryDesktopSkeleton(8), {900, 800});
    const auto rows = shown.layout().rectsNamed("optionRow");
    const auto pills = shown.layout().rectsNamed("pill");
    // Exactly one pill is asserted first, since front() on an empty list is undefined.
    ASSERT_EQ(pills.size(), 1u);
    EXPECT_TRUE(rows.front().contains(pills.front()));
    const auto names = shown.layout().rectsNamed("nameBar");
    ASSERT_EQ(names.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(names[size_t(i)].width(), customizationNameBarWidth(i));
}

TEST(LinkedinLeadsTableShimmer, ShowsWhatFitsOfFiftyRowsWithoutScrolling)
{
    Shown shown(new LinkedinLeadsTableShimmer(50), {1100, 400});
    // Fifty rows of 56 need 2800, yet the widget stays at the 400 it is given.
    EXPECT_EQ(shown.widget->height(), 400) << "takes the tab's height, not its rows'";
    const auto rows = shown.layout().rectsNamed("leadsRow");
    // Rows past the bottom edge are still laid out and counted; they are simply not in view.
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front().top(), 36);
    for (const QRectF &row : rows)
        EXPECT_EQ(row.height(), 56);
}

TEST(WidthRules, FollowTheWidgetWhenTheWindowResizes)
{
    auto *grid = new WorkflowListGridSkeleton(8, 260, 14);
    Shown shown(grid, {548, 900});
    auto cards = shown.layout().rectsNamed("card");
    ASSERT_EQ(cards.size(), 8u);
    // 548 holds two columns of (548 − 14) / 2 = 267, so the second card starts at 267 + 14 = 281
    // and the third opens a new row.
    EXPECT_EQ(cards[0].width(), 267);
    EXPECT_EQ(cards[1].left(), 281);
    EXPECT_EQ(cards[2].top(), cards[1].bottom() + 14);

    shown.window.resize(2400, 900);
    QApplication::processEvents();
    // cards is a copy of the earlier rectangles, so it has to be read again after the resize.
    cards = shown.layout().rectsNamed("card");
    EXPECT_NEAR(cards[0].width(), 388.33, 0.01);
    EXPECT_EQ(cards[5].top(), cards[0].top()) << "six to a row";
    EXPECT_GT(cards[6].top(), cards[0].top());
}

TEST(WidthRules, WorkflowStatCardsWrapBelow1052AndStayOnOneLineAbove)
{
    struct Case {
        int available;
        qreal card;
        int onFirstLine;
    };
    // At 1000 the cards stay at their least width of 140, and seven would need 7 × 140 + 6 × 12 =
    // 1052, so only six fit on the first line. From 1052 up the width is worked out to hold all
    // seven.
    for (const Case &c : {Case{1000, 140, 6}, Case{1400, 189.714, 7}, Case{2000, 240, 7}}) {
        SCOPED_TRACE(c.available);
        Shown shown(new WorkflowAnalysisDashboardSkeleton, {c.available + 40, 3000});
        // The 40 added to the window is the dashboard's side padding. This makes sure nothing
        // else, such as a scroll bar, takes width away from the cards.
        ASSERT_EQ(shown.view()->width(), c.available + 40);
        const auto cards = shown.layout().rectsNamed("statCard");
        ASSERT_EQ(cards.size(), 7u);
        EXPECT_NEAR(cards[0].width(), c.card, 0.001);
        EXPECT_EQ(std::count_if(cards.begin(), cards.end(), [&](const QRectF &r) { return r.top() == cards[0].top(); }),
                  c.onFirstLine);
    }
}

TEST(WidthRules, AcademyStacksBelow880AndSitsSideBySideFrom880)
{
    for (auto [width, sideBySide] : {std::pair{879, false}, {880, true}}) {
        SCOPED_TRACE(width);
        Shown shown(new AcademyDesktopSkeleton(6), {width, 2000});
        const QRectF hero = shown.layout().rectsNamed("hero").front();
        const QRectF playlist = shown.layout().rectsNamed("playlist").front();
        if (sideBySide) {
            EXPECT_EQ(hero.top(), playlist.top());
            // The gap of 16 comes off first, then 864 is split 7 : 3 into 604.8 and 259.2. Only
            // the 880 case gets here, so the number can stand in the formula.
            EXPECT_NEAR(hero.width(), (880 - 16) * 0.7, 0.01);
            EXPECT_NEAR(playlist.width(), (880 - 16) * 0.3, 0.01);
        } else {
            EXPECT_EQ(hero.width(), width);
            EXPECT_EQ(playlist.top(), hero.bottom() + 16);
        }
        // The player keeps its 16 : 9 frame at any width.
        const QRectF frame = shown.layout().rectsNamed("videoFrame").front();
        EXPECT_NEAR(frame.height(), frame.width() * 9 / 16, 0.01);
    }
}

TEST(ContactProfileDesktopSkeleton, SideColumnsStay280Wide)
{
    for (int width : {1000, 1600}) {
        Shown shown(new ContactProfileDesktopSkeleton, {width, 1000});
        EXPECT_EQ(shown.layout().rectsNamed("leftColumn").front().width(), 280);
        EXPECT_EQ(shown.layout().rectsNamed("rightColumn").front().width(), 280);
        // The middle takes what is left after the two side columns (560) and 64 of padding and
        // gaps: 376 at 1000 and 976 at 1600.
        EXPECT_EQ(shown.layout().rectsNamed("middleColumn").front().width(), width - 32 - 560 - 32);
    }
}

// The centred 402 column of the team and template skeletons.
TEST(CentredColumn, Stays402WideOnWideScreensAndTakesTheWidthOnNarrowOnes)
{
    const std::function<QWidget *()> makers[] = {[] { return new TeamListShimmer(8); },
                                                 [] { return new TeamDetailShimmer; },
                                                 [] { return new TemplatePreviewShimmer; }};
    // Each width gets a placeholder of its own, because the window of the previous Shown has
    // deleted the last one.
    for (const auto &make : makers) {
        for (int width : {1000, 360}) {
            Shown shown(make(), {width, 3000});
            const qreal viewWidth = shown.view()->width();
            const QRectF column = shown.layout().rectsNamed("column").front();
            SCOPED_TRACE(viewWidth);
            // When both sides are equal, the view's width less twice the left edge is the column's
            // own width. This holds for whatever side padding a skeleton uses, and caps the column
            // at 402.
            EXPECT_EQ(column.width(), std::min<qreal>(402, viewWidth - (column.left() * 2)));
            EXPECT_NEAR(column.center().x(), viewWidth / 2, 0.5);
            if (width == 1000) {
                EXPECT_EQ(column.width(), 402);
            }
        }
    }
}

TEST(ContactDetailShimmer, ActivityRowsAlternateInABoxOf300)
{
    Shown shown(new ContactDetailShimmer, {360, 1400});
    const SkeletonLayout &layout = shown.layout();
    const auto box = layout.rectsNamed("activityBox");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box.front().height(), 300);

    // The avatar of each row: at its left for incoming rows, its right for outgoing.
    std::vector<std::pair<QString, QRectF>> rows;
    // Rectangles are fetched by name, so the order on screen is lost; the rows are collected with
    // their names and sorted from the top down.
    for (const QString &name : {QStringLiteral("incomingRow"), QStringLiteral("outgoingRow")})
        for (const QRectF &rect : layout.rectsNamed(name))
            rows.emplace_back(name, rect);
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.second.top() < b.second.top(); });
    ASSERT_EQ(rows.size(), 3u);
    const QStringList order{rows[0].first, rows[1].first, rows[2].first};
    EXPECT_EQ(order, QStringList({"incomingRow", "outgoingRow", "incomingRow"}));
    for (const auto &[name, rect] : rows) {
        // The avatar has no name to look for. It is the first circle that lies inside the row, and
        // decoration is tested first because a shape may have none.
        auto avatar = std::find_if(layout.pieces.begin(), layout.pieces.end(), [&](const SkeletonPiece &piece) {
            return piece.node->decoration && piece.node->decoration->circle && rect.contains(piece.rect);
        });
        ASSERT_NE(avatar, layout.pieces.end());
        // Edges are compared exactly, so no padding may come between the avatar and its side of
        // the row.
        if (name == "incomingRow")
            EXPECT_EQ(avatar->rect.left(), rect.left());
        else
            EXPECT_EQ(avatar->rect.right(), rect.right());
    }
}

TEST(WhatsAppChatShimmer, FirstBubbleAtTheBottomRightAndTheSpaceAbove)
{
    Shown shown(new WhatsAppChatShimmer, {360, 1200});
    const SkeletonLayout &layout = shown.layout();
    std::vector<std::pair<QString, QRectF>> bubbles;
    for (const QString &name : {QStringLiteral("outgoing"), QStringLiteral("incoming")})
        for (const QRectF &rect : layout.rectsNamed(name))
            bubbles.emplace_back(name, rect);
    ASSERT_EQ(bubbles.size(), 7u);
    // Sorted from the bottom up, so the front is the lowest bubble, the reverse of the row order
    // used for activity rows.
    std::sort(bubbles.begin(), bubbles.end(), [](const auto &a, const auto &b) { return a.second.top() > b.second.top(); });
    const qreal width = shown.view()->width();
    EXPECT_EQ(bubbles.front().first, "outgoing");
    EXPECT_EQ(bubbles.front().second.right(), width - 12);
    // 24 stay free under the lowest bubble, in two parts of 16 and 8, while the sides keep 12.
    EXPECT_EQ(bubbles.front().second.bottom(), shown.view()->height() - 16 - 8);
    EXPECT_EQ(bubbles[1].second.left(), 12) << "the second from the bottom is incoming, at the left";
    // The seven bubbles hang from the bottom, so in a window of 1200 even the highest starts below
    // 400.
    EXPECT_GT(bubbles.back().second.top(), 400) << "a tall screen leaves the room above the bubbles";
}

TEST(SmallScreenScaling, KpiCardsWidenAndTheirBarsGrowWithTheWidthFactor)
{
    // The scale is set before the placeholder is built and, since locals are destroyed in reverse
    // order, reset only after it is gone.
    ScaleGuard guard(ScreenScale::forWindow({720, 724}));
    Shown shown(new InvoiceKpiShimmer, {720, 600});
    const auto cards = shown.layout().rectsNamed("kpiCard");
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].width(), cards[1].width());
    EXPECT_EQ(cards[0].top(), cards[1].top());
    EXPECT_EQ(cards[2].top(), cards[0].bottom() + 12);
    // Two cards share 720 less 64 and 48, which gives 304 each.
    EXPECT_EQ(cards[0].width(), (720 - 2 * 32 - 48) / 2.0);
    // The first bar of a card: 80 design units at twice the width.
    auto bar = std::find_if(shown.layout().pieces.begin(), shown.layout().pieces.end(), [&](const SkeletonPiece &p) {
        // Bars carry no name, so the bar is the first unnamed piece inside the first card.
        return p.node->name.isEmpty() && cards[0].contains(p.rect);
    });
    ASSERT_NE(bar, shown.layout().pieces.end());
    EXPECT_EQ(bar->rect.width(), 160);
}

TEST(AcademyShimmer, ThePlayerFillsTheColumnAndTheTitleBarKeepsItsWidthAtTheLeft)
{
    Shown shown(new AcademyShimmer, {360, 2000});
    const auto players = shown.layout().rectsNamed("player");
    const auto titles = shown.layout().rectsNamed("title");
    ASSERT_EQ(players.size(), 1u);
    ASSERT_EQ(titles.size(), 1u);
    // The expected width goes through the current scale and not a plain 160, so the check holds
    // under whatever factors are in force.
    EXPECT_NEAR(titles.front().width(), ScreenScale::current().w(160), 0.01);
    EXPECT_LT(titles.front().width(), players.front().width());
    EXPECT_EQ(titles.front().left(), players.front().left());
}

TEST(AcademyShimmer, VideoTitleIs85PercentOfTheScreenButNeverWiderThanItsSlot)
{
    // Built for a 360-wide screen: 85 % is 306.
    for (auto [width, expected] : {std::pair{360, 360.0 - 16 - 16 - 80 - 12}, {1200, 306.0}}) {
        // At 360 the slot is 360 − 16 − 16 − 80 − 12 = 236, less than 306, so the slot decides. At
        // 1200 there is room for the full 306, which does not grow with the window.
        Shown shown(new AcademyShimmer, {width, 2000});
        const auto titles = shown.layout().rectsNamed("videoTitle");
        ASSERT_EQ(titles.size(), 8u);
        // What the view is narrower than its window by is taken off the expected width.
        EXPECT_NEAR(titles.front().width(), expected - (width - shown.view()->width()), 0.01) << width;
    }
}

} // namespace
