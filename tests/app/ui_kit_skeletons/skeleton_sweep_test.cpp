// The one sweep animation: who it drives, when it stops, and what the
// sweep paints over.
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/skeletons/footer_two_line_shimmer.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/skeletons/shimmer_clock.h"
#include "app/ui_kit/skeletons/skeleton_kit.h"
#include "app/ui_kit/skeletons/skeleton_view.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Checks the shared sweep animation from two sides. Tests with real widgets show, hide, destroy
// and scroll skeletons, and watch the clock's client count and running flag follow. Others render
// small node trees straight into an image at a chosen phase and probe single pixels, which needs
// no clock. The clock is one object for the whole process, so a skeleton left attached by one test
// would spoil the counts of the next.
ShimmerClock &clock()
{
    return ShimmerClock::instance();
}

class Sweep : public ::testing::Test
{
protected:
    // Runs after the test body has returned, when its local windows and their skeletons are
    // already destroyed, so the count must be back to zero.
    void TearDown() override { EXPECT_EQ(clock().clientCount(), 0) << "a test left a skeleton attached"; }
};

TEST_F(Sweep, RunsWhileShownAndStopsWhenHidden)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new ContactsCompaniesListShimmer(10);
    auto *second = new InvoiceKpiShimmer;
    layout->addWidget(first);
    layout->addWidget(second);
    window.resize(360, 724);
    EXPECT_FALSE(clock().isRunning()) << "nothing shown yet";

    window.show();
    // Polled, because a skeleton need not attach within show() itself. Hiding is checked at once
    // further down, so detaching there must be immediate.
    EXPECT_TRUE(waitUntil([] { return clock().isRunning(); }));
    EXPECT_EQ(clock().clientCount(), 2) << "both skeletons share the one clock";

    first->hide();
    // This list is asked through its inner view, while the KPI skeleton answers for itself. One
    // client is left, so the clock must keep running.
    EXPECT_FALSE(first->view()->isSweeping());
    EXPECT_TRUE(clock().isRunning());

    second->hide();
    EXPECT_EQ(clock().clientCount(), 0);
    EXPECT_FALSE(clock().isRunning()) << "nothing visible: the animation stops";

    second->show();
    EXPECT_TRUE(waitUntil([&] { return second->isSweeping(); }));
    EXPECT_TRUE(clock().isRunning());
    // Only the window is hidden here; its child has to notice through the hide event Qt passes
    // down.
    window.hide();
    EXPECT_FALSE(clock().isRunning()) << "hiding the page hides its skeletons";
}

TEST_F(Sweep, DestroyingAShownSkeletonStopsIt)
{
    auto window = std::make_unique<QWidget>();
    // Not a leak: the window is the parent and deletes the skeleton.
    new DtListShimmer(5, true, window.get());
    window->show();
    EXPECT_TRUE(waitUntil([] { return clock().isRunning(); }));
    // No hide call comes first, so destruction alone has to detach the skeleton, and without
    // waiting for the event loop.
    window.reset();
    EXPECT_FALSE(clock().isRunning());
}

TEST_F(Sweep, AScrolledAwaySkeletonDetachesUntilItIsPaintedAgain)
{
    QScrollArea area;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *spacer = new QWidget;
    // Far taller than the 400 high area, so scrolling to the end moves the footer wholly out of
    // view.
    spacer->setFixedHeight(2000);
    auto *footer = new FooterTwoLineShimmer;
    column->addWidget(footer);
    column->addWidget(spacer);
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.resize(360, 400);
    area.show();
    EXPECT_TRUE(waitUntil([&] { return footer->isSweeping(); }));

    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    // The footer is never hidden here, only clipped, so no hide event tells it to stop. The test
    // therefore waits for it to find out.
    EXPECT_TRUE(waitUntil([&] { return !footer->isSweeping(); })) << "out of sight";
    EXPECT_FALSE(clock().isRunning());

    area.verticalScrollBar()->setValue(0);
    EXPECT_TRUE(waitUntil([&] { return footer->isSweeping(); })) << "back in sight";
}

TEST_F(Sweep, TheBandMovesAcrossWhileShown)
{
    // Declared before the window, so the window and its skeleton are destroyed first.
    TestClock time;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DtListShimmer(3, true));
    window.resize(800, 300);
    window.show();
    time.step(200);
    const QImage before = window.grab().toImage();
    // Nothing but time changes between the two grabs, so any difference comes from the sweep.
    time.step(400);
    const QImage after = window.grab().toImage();
    EXPECT_NE(before, after);
}

// What lies under a sweep shows only as coverage: the shapes' own colours
// never show, and space between shapes stays transparent.
QImage paint(const SkeletonNode &tree, QSize size, qreal phase)
{
    // Starting fully transparent makes coverage readable: a pixel nobody painted keeps alpha 0.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const SkeletonLayout layout = layoutSkeleton(tree, size.width(), size.height());
    paintSkeleton(painter, layout, phase, QRectF(QPointF(0, 0), size));
    return image;
}

SkeletonNode pair(QColor left, QColor right)
{
    // Height comes before width: 40 + 20 + 40 fills a picture 100 wide and 20 high. So x = 50
    // falls in the gap (40 to 60) and x = 10 in the left shape.
    return run({shape(20, 40, SkeletonDecoration::filled(left, 4)), gap(20), shape(20, 40, SkeletonDecoration::filled(right, 4))});
}

TEST(SweepCoverage, FillsDoNotShowUnderTheSweep)
{
    const QSize size(100, 20);
    const QImage white = paint(sweep(pair(Qt::white, Qt::white), kSmallScreenShimmer), size, 0.5);
    const QImage grey = paint(sweep(pair(Qt::gray, QColor(0xED, 0xF2, 0xF7)), kSmallScreenShimmer), size, 0.5);
    EXPECT_EQ(white, grey);
    EXPECT_EQ(qAlpha(white.pixel(50, 10)), 0) << "the gap between the shapes stays transparent";
    // Guards against both pictures being equal merely because no sweep colour was applied over the
    // white fill.
    EXPECT_NE(white.pixel(10, 10), qRgb(255, 255, 255));
}

TEST(SweepCoverage, ACardOutsideTheSweepStaysWhiteAndOneInsideShimmersAsABlock)
{
    const SkeletonDecoration plainCard = SkeletonDecoration::filled(Qt::white);
    // The two trees differ only in whether the sweep wraps the whole card or just the box in it.
    const SkeletonNode inside = sweep(card({shimmerBox(10, 20)}, plainCard, insets(10)), kDesktopShimmer);
    const SkeletonNode outside = card({sweep(shimmerBox(10, 20), kDesktopShimmer)}, plainCard, insets(10));
    // The box is 10 high and 20 wide with insets of 10, so the card fills 40 by 30 exactly. The
    // box covers x 10 to 30 and y 10 to 20, which leaves (35, 25) on bare card.
    const QSize size(40, 30);
    // A point of the card away from its shape.
    EXPECT_EQ(paint(outside, size, 0.0).pixel(35, 25), qRgb(255, 255, 255));
    // At phase 0 this point shows the plain base colour. Going through rgb() makes the expected
    // value opaque, as pixel() reports it.
    EXPECT_EQ(paint(inside, size, 0.0).pixel(35, 25), QColor::fromRgba(kDesktopShimmer.base).rgb());
}

TEST(SweepCoverage, DtListHeaderIsOneBandWhileRowGapsStayClear)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DtListShimmer(1, true));
    window.resize(1000, 200);
    window.show();
    TestClock::flush();
    const QImage image = window.grab().toImage();
    // Between the first two header labels, and in the 24 gap after a row's name block.
    const QRgb header = image.pixel(16 + 18 + 12 + 60 + 10, 18);
    // x = 284 and y = 64, below the 36 high header. These are image pixels, so they match layout
    // positions only at a device pixel ratio of 1.
    const QRgb row = image.pixel(16 + 18 + 12 + 36 + 10 + 180 + 12, 36 + 28);
    EXPECT_NE(header, qRgb(255, 255, 255));
    EXPECT_EQ(row, qRgb(255, 255, 255));
}

} // namespace
