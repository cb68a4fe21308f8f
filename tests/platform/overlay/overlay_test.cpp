/*
 * Drives OverlayHost from outside, the way a user and a caller meet it, over a real 1000 by 700
 * window whose whole area is covered by a page button. Each test opens drawers, sheets, dialogs or
 * toasts, then reads back geometry with mapTo, finds the widget under a point with childAt, and
 * follows handles and awaited results until the layer is gone. Layers opened with a zero duration
 * settle at once. Tests of movement create a ManualClock first and step it by hand. Content
 * deletion and result delivery may come later through the event loop, so the tests wait for those
 * instead of checking them straight after a close.
 */
#include "platform/overlay/overlay_host.h"

#include "platform/clock/clock.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

using platform::DialogOptions;
using platform::DrawerOptions;
using platform::OverlayHandle;
using platform::OverlayHost;
using platform::SheetOptions;

namespace {

// Stores the awaited value in `out`, which gives a test three states to tell apart: an empty
// optional means the layer is still open, an engaged one holding an invalid QVariant means it
// closed without a value, and anything else is the value it closed with. `out` is a bare pointer,
// so the optional has to outlive the coroutine.
QCoro::Task<> overlayCapture(QCoro::Task<QVariant> task, std::optional<QVariant> *out)
{
    *out = co_await std::move(task);
}

// The fixed size keeps font metrics out of the position arithmetic. The box has no parent; the
// caller passes it on to the overlay.
QLabel *fixedBox(const QString &text, QSize size)
{
    auto *box = new QLabel(text);
    box->setFixedSize(size);
    return box;
}

// The widget the user would hit at `pos` of the window.
bool hits(QWidget &window, QPoint pos, const QWidget *target)
{
    // childAt gives the deepest visible child, which may be a part inside `target`, so descendants
    // count as a hit too. It gives null where only the bare window lies, and that counts as a
    // miss.
    QWidget *child = window.childAt(pos);
    return child && (child == target || target->isAncestorOf(child));
}

// Shared window, page and host for the overlay tests. `page` belongs to `window` as its child.
// Both raw pointers are set anew in SetUp, since GoogleTest builds a new fixture object for each
// test.
class OverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected coordinates in the tests are worked out from this size, so changing it
        // means recalculating them.
        window.resize(1000, 700);
        page = new QPushButton(QStringLiteral("page"), &window);
        page->setGeometry(window.rect());
        overlay = OverlayHost::install(&window);
        // Toasts take their final place at once, so their rectangles can be read right after
        // showToast.
        overlay->setToastTransitionDuration(0);
        window.show();
        // A fatal failure here makes GoogleTest skip the test body, so no test probes a window
        // that is not on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // deleteLater only posts an event. Delivering those events here destroys closed content while
    // `window` still exists, before the fixture members go.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget window;
    QPushButton *page = nullptr;
    OverlayHost *overlay = nullptr;
};

} // namespace

TEST_F(OverlayTest, InstallOnceAndFindFromAnyWidget)
{
    EXPECT_EQ(OverlayHost::install(&window), overlay);
    EXPECT_EQ(OverlayHost::of(page), overlay);
    EXPECT_EQ(OverlayHost::of(nullptr), nullptr);
    QWidget elsewhere;
    EXPECT_EQ(OverlayHost::of(&elsewhere), nullptr);
    // Null content opens nothing, and the returned handle says so.
    EXPECT_FALSE(overlay->showDrawer(nullptr).isValid());
}

TEST_F(OverlayTest, DrawerSitsAtTheRightEdgeAndClosesOnABarrierTapWithNoValue)
{
    auto *content = new QLabel(QStringLiteral("form"));
    QPointer<QLabel> contentWatch = content;
    std::optional<QVariant> result;
    auto waiter = overlayCapture(overlay->showDrawerForResult(content, {.width = 460, .durationMs = 0}), &result);
    ASSERT_EQ(overlay->layerCount(), 1);

    // Content coordinates are mapped to the window because the label sits inside the overlay's own
    // widgets. The left edge is 1000 - 460 = 540.
    const QRect panel(content->mapTo(&window, QPoint(0, 0)), content->size());
    EXPECT_EQ(panel, QRect(540, 0, 460, 700));

    // A tap on the panel itself does not close; one on the dimmed barrier does,
    // and the page under it gets nothing.
    int pageClicks = 0;
    QObject::connect(page, &QPushButton::clicked, [&] { ++pageClicks; });
    // x = 700 lies inside the panel, which spans 540 to 999; the tap at x = 200 further down lies
    // left of it.
    QTest::mouseClick(content, Qt::LeftButton, {}, content->mapFrom(&window, QPoint(700, 300)));
    EXPECT_EQ(overlay->layerCount(), 1);
    QWidget *barrier = window.childAt(200, 300);
    ASSERT_NE(barrier, page) << "the barrier covers the page";
    QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(&window, QPoint(200, 300)));
    EXPECT_EQ(overlay->layerCount(), 0);
    EXPECT_EQ(pageClicks, 0);

    // The layer count drops at once, but the awaiting coroutine may resume later, so the result is
    // waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(result->isValid());
    EXPECT_TRUE(QTest::qWaitFor([&] { return contentWatch.isNull(); })) << "content deleted on close";
}

TEST_F(OverlayTest, DrawerSlidesInOverItsDurationAndFollowsWindowResizes)
{
    // Created before the drawer opens, so the slide moves only when advance is called and not with
    // real time.
    platform::ManualClock clock;
    auto *content = new QLabel(QStringLiteral("form"));
    QPointer<QLabel> contentWatch = content;
    const OverlayHandle drawer = overlay->showDrawer(content, {.width = 360, .durationMs = 1000});
    const auto left = [&] { return content->mapTo(&window, QPoint(0, 0)).x(); };
    EXPECT_EQ(left(), 1000) << "starts outside the window";
    // 300 of 1000 ms have passed. The checks accept any point between the ends, 640 and 1000, so
    // they do not depend on the easing curve.
    clock.advance(300);
    const int midX = left();
    EXPECT_GT(midX, 640) << "still sliding in";
    EXPECT_LT(midX, 1000);
    clock.advance(700);
    EXPECT_EQ(left(), 640);

    window.resize(1200, 800);
    // The right edge is kept after the resize: 1200 - 360 = 840, and the panel takes the full new
    // height of 800.
    EXPECT_EQ(QRect(content->mapTo(&window, QPoint(0, 0)), content->size()), QRect(840, 0, 360, 800));
    // The point at y = 790 lies below the old window height of 700, so only a barrier that was
    // resized can cover it.
    EXPECT_TRUE(hits(window, {10, 790}, content->parentWidget()->parentWidget()))
        << "the barrier grew with the window";

    // Closing slides it back out over the same time, then the content goes.
    drawer.close();
    // Half of the closing time puts the panel between its rest position, 840, and the new window
    // edge, 1200. The edge is that of the resized window, not the 1000 it started from.
    clock.advance(500);
    EXPECT_GT(left(), 840);
    EXPECT_LT(left(), 1200);
    clock.advance(500);
    EXPECT_EQ(left(), 1200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return contentWatch.isNull(); })) << "content deleted once out";
}

TEST_F(OverlayTest, ADrawerClosedWhileSlidingInTurnsBackFromWhereItIs)
{
    platform::ManualClock clock;
    auto *content = new QLabel(QStringLiteral("form"));
    const OverlayHandle drawer = overlay->showDrawer(content, {.width = 400, .durationMs = 1000});
    // Only a fifth of the opening has run, so the way back is short: 300 ms after the close the
    // panel is already at 1000, although a full slide takes 1000 ms.
    clock.advance(200);
    const int turnedAt = content->mapTo(&window, QPoint(0, 0)).x();
    ASSERT_LT(turnedAt, 1000);
    drawer.close();
    clock.advance(100);
    const int x = content->mapTo(&window, QPoint(0, 0)).x();
    EXPECT_GT(x, turnedAt) << "moving out, not on in";
    EXPECT_LT(x, 1000) << "from where it stood, not from the far end";
    clock.advance(200);
    EXPECT_EQ(content->mapTo(&window, QPoint(0, 0)).x(), 1000);
}

TEST_F(OverlayTest, CloseWithValueFromInsideTheContentOrByHandle)
{
    auto *form = new QWidget;
    auto *save = new QPushButton(QStringLiteral("Save"));
    (new QVBoxLayout(form))->addWidget(save);
    // The form holds no handle. It finds the host from its own button, and closeLayerOf picks the
    // layer that contains that button.
    QObject::connect(
        save, &QPushButton::clicked, save, [save] { OverlayHost::of(save)->closeLayerOf(save, 7); });
    std::optional<QVariant> fromInside;
    auto w1 = overlayCapture(overlay->showSheetForResult(form, {.durationMs = 0}), &fromInside);
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fromInside.has_value(); }));
    EXPECT_EQ(fromInside->toInt(), 7);

    const OverlayHandle dialog
        = overlay->showDialog(fixedBox(QStringLiteral("ok?"), {200, 100}), {.durationMs = 0});
    EXPECT_TRUE(dialog.isOpen());
    std::optional<QVariant> byHandle;
    // The result can also be awaited later through the handle, as long as this happens before the
    // close under test.
    auto w2 = overlayCapture(dialog.result(), &byHandle);
    dialog.close(QStringLiteral("yes"));
    dialog.close(QStringLiteral("again")); // ignored
    EXPECT_FALSE(dialog.isOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return byHandle.has_value(); }));
    EXPECT_EQ(byHandle->toString(), QStringLiteral("yes"));
}

TEST_F(OverlayTest, LayersStackInOpeningOrderAndANonDismissibleBarrierStays)
{
    auto *drawerContent = new QLabel(QStringLiteral("drawer"));
    overlay->showDrawer(drawerContent, {.durationMs = 0});
    auto *dialogContent = fixedBox(QStringLiteral("dialog"), {300, 200});
    DialogOptions options{.durationMs = 0};
    options.barrier.dismissible = false;
    overlay->showDialog(dialogContent, options);

    EXPECT_TRUE(hits(window, {500, 350}, dialogContent)) << "a dialog opened from a drawer is above it";
    // (1000 - 300) / 2 = 350 and (700 - 200) / 2 = 250.
    EXPECT_EQ(dialogContent->mapTo(&window, QPoint(0, 0)), QPoint(350, 250)) << "centred";

    // (20, 20) is well outside the centred dialog, so this is the topmost barrier, and the tap
    // must leave both layers open.
    QWidget *barrier = window.childAt(20, 20);
    QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(&window, QPoint(20, 20)));
    EXPECT_EQ(overlay->layerCount(), 2);

    EXPECT_TRUE(overlay->closeTopLayer());
    EXPECT_TRUE(hits(window, {900, 350}, drawerContent));
    overlay->closeAllLayers();
    EXPECT_EQ(overlay->layerCount(), 0);
    EXPECT_FALSE(overlay->closeTopLayer());
}

TEST_F(OverlayTest, ToastsStackAtTheCornerStayOnTopAndNeverBlockTheRest)
{
    auto *first = fixedBox(QStringLiteral("first"), {300, 60});
    auto *second = fixedBox(QStringLiteral("second"), {300, 60});
    // A time of 0 sets no expiry, so the toast stays until it is closed.
    overlay->showToast(first, 0);
    overlay->showToast(second, 0);
    const QRect firstRect(first->mapTo(&window, QPoint(0, 0)), first->size());
    const QRect secondRect(second->mapTo(&window, QPoint(0, 0)), second->size());
    // With a margin of 20 the newest toast starts at (680, 620). The older one is a toast height
    // and a gap of 10 higher, at 620 - 10 - 60 = 550.
    EXPECT_EQ(secondRect, QRect(1000 - 20 - 300, 700 - 20 - 60, 300, 60)) << "the newest at the corner";
    EXPECT_EQ(firstRect, QRect(680, 700 - 20 - 60 - 10 - 60, 300, 60)) << "older ones above it";

    auto *drawerContent = new QLabel(QStringLiteral("drawer"));
    overlay->showDrawer(drawerContent, {.durationMs = 0});
    EXPECT_TRUE(hits(window, secondRect.center(), second)) << "a toast stays above a drawer opened after it";
    // x = 600 is left of the toast, which starts at 680, and still inside the drawer at its
    // default width.
    EXPECT_TRUE(hits(window, {600, secondRect.center().y()}, drawerContent))
        << "beside the toast the drawer gets input";
    overlay->closeAllLayers();
    EXPECT_TRUE(hits(window, {100, 100}, page)) << "toasts alone block nothing";
}

TEST_F(OverlayTest, ToastLeavesAfterItsTimeAndTheOthersCloseUp)
{
    auto *first = fixedBox(QStringLiteral("first"), {300, 60});
    auto *second = fixedBox(QStringLiteral("second"), {300, 60});
    QPointer<QLabel> firstWatch = first;
    platform::ManualClock clock;
    const OverlayHandle handle = overlay->showToast(first, 0);
    overlay->showToast(second, 80);
    EXPECT_EQ(overlay->toastCount(), 2);

    // The check at 79 ms and the one a millisecond later pin the expiry to exactly 80 ms.
    clock.advance(79);
    EXPECT_EQ(overlay->toastCount(), 2);
    clock.advance(1);
    EXPECT_EQ(overlay->toastCount(), 1);
    // Pending deletions are delivered first, so the position is read with the expired toast gone.
    // The remaining one drops from y = 550 to 620.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first->mapTo(&window, QPoint(0, 0)), QPoint(680, 620)) << "moved down to the corner";

    handle.close();
    EXPECT_FALSE(handle.isOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstWatch.isNull(); }));
    EXPECT_EQ(overlay->toastCount(), 0);
}

TEST_F(OverlayTest, DestroyingTheHostCompletesWhatIsStillOpen)
{
    std::optional<QVariant> result;
    auto waiter = overlayCapture(overlay->showDrawerForResult(new QLabel, {.durationMs = 0}), &result);
    const OverlayHandle toast = overlay->showToast(new QLabel(QStringLiteral("t")), 0);
    // Destroying the host has to complete the pending result, or the coroutine awaiting it would
    // stay suspended for good.
    delete overlay;
    overlay = nullptr;
    EXPECT_FALSE(toast.isOpen());
    toast.close(); // harmless now
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(result->isValid());
}

TEST_F(OverlayTest, ADrawerClosedAsItOpensComesToRestAndGoes)
{
    // 0 closes the drawer before its slide has moved at all, 50 closes it part of the way in; both
    // must end with the content deleted.
    for (int waitMs : {0, 50}) {
        SCOPED_TRACE(waitMs);
        platform::ManualClock clock;
        auto *content = new QLabel(QStringLiteral("form"));
        QPointer<QLabel> contentWatch = content;
        const OverlayHandle drawer = overlay->showDrawer(content, {.width = 360, .durationMs = 220});
        clock.advance(waitMs);
        QCoreApplication::processEvents();
        drawer.close();
        // Steps of 16 ms, up to 63 of them, cover far more than the 220 ms slide. The bound turns
        // an animation that does not end into a failed check below instead of a hang.
        for (int ms = 0; ms < 1000 && platform::Clock::runningAnimations() > 0; ms += 16)
            clock.advance(16);
        EXPECT_EQ(platform::Clock::runningAnimations(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return contentWatch.isNull(); }));
    }
}
