#include "app/core/rivevad_splash_screen.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace splash_animation;

namespace {
constexpr double kTolerance = 1e-6;
double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}
} // namespace

TEST(SplashAnimationTest, StandardCurvesKeepTheirEndsAndShape)
{
    for (auto curve : {&easeOut, &easeInOut, &entranceCurve}) {
        EXPECT_DOUBLE_EQ(curve(0.0), 0.0);
        EXPECT_DOUBLE_EQ(curve(1.0), 1.0);
    }
    EXPECT_NEAR(easeInOut(0.5), 0.5, kTolerance);
    EXPECT_GT(easeOut(0.5), 0.5);      // fast start
    EXPECT_GT(entranceCurve(0.2), 0.5); // strong overshoot-free rise
    EXPECT_LE(entranceCurve(0.999), 1.0);
}

TEST(SplashAnimationTest, RingsGrowFadeAndRest)
{
    const std::optional<Ring> first = ring(0.0, kRingOffsets[0]);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->radius, 64.0, kTolerance);
    EXPECT_NEAR(first->opacity, 0.45, kTolerance);

    // 2.4 s in: the first ring reaches 416 fully faded, then rests.
    const std::optional<Ring> end = ring(0.6, kRingOffsets[0]);
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->radius, 416.0, kTolerance);
    EXPECT_NEAR(end->opacity, 0.0, kTolerance);
    EXPECT_FALSE(ring(0.61, kRingOffsets[0]));
    EXPECT_FALSE(ring(0.99, kRingOffsets[0]));

    // The second ring is then 1.8 s into its growth.
    const std::optional<Ring> second = ring(0.6, kRingOffsets[1]);
    ASSERT_TRUE(second);
    const double e = easeOut(1.8 / 2.4);
    EXPECT_NEAR(second->radius, (0.4 + 2.2 * e) * 160, kTolerance);
    EXPECT_NEAR(second->opacity, 0.5 * (1 - e) * 0.9, kTolerance);

    // At the start of a loop the rings behind the first are still resting
    // (the second and third) or finishing the previous loop's growth (the fourth).
    EXPECT_FALSE(ring(0.0, kRingOffsets[1]));
    EXPECT_FALSE(ring(0.0, kRingOffsets[2]));
    EXPECT_TRUE(ring(0.0, kRingOffsets[3]));
}

TEST(SplashAnimationTest, EntranceStartsSmallTurnedAndInvisibleAndSettles)
{
    EXPECT_DOUBLE_EQ(entranceOpacity(0.0), 0.0);
    EXPECT_DOUBLE_EQ(entranceScale(0.0), 0.6);
    EXPECT_DOUBLE_EQ(entranceRotateDegrees(0.0), -12.0);

    EXPECT_DOUBLE_EQ(entranceOpacity(0.6), 1.0); // opaque at 60 % and after
    EXPECT_DOUBLE_EQ(entranceOpacity(0.8), 1.0);
    EXPECT_NEAR(entranceScale(0.7), 1.05, kTolerance); // the overshoot
    EXPECT_NEAR(entranceRotateDegrees(0.7), 2.0, kTolerance);

    EXPECT_DOUBLE_EQ(entranceOpacity(1.0), 1.0);
    EXPECT_DOUBLE_EQ(entranceScale(1.0), 1.0);
    EXPECT_DOUBLE_EQ(entranceRotateDegrees(1.0), 0.0);
}

TEST(SplashAnimationTest, LoopDrivenValues)
{
    // The lens mark turns 80 degrees per loop.
    EXPECT_NEAR(degrees(logoLoopTurn(0.0)), 0.0, kTolerance);
    EXPECT_NEAR(degrees(logoLoopTurn(0.5)), 40.0, kTolerance);
    EXPECT_NEAR(degrees(logoLoopTurn(0.999)), 79.92, 1e-3);

    const Glow rest = aurora(0.0);
    EXPECT_NEAR(rest.opacity, 0.525, kTolerance);
    EXPECT_NEAR(rest.scale, 1.075, kTolerance);
    const Glow peak = aurora(0.25);
    EXPECT_NEAR(peak.opacity, 0.70, kTolerance);
    EXPECT_NEAR(peak.scale, 1.15, kTolerance);

    const Dot low = loaderDot(0.0, 0);
    EXPECT_NEAR(low.opacity, 0.4, kTolerance);
    EXPECT_NEAR(low.scale, 0.6, kTolerance);
    // Half a pulse (0.7 of the 1.4 period) later the first dot is at its full size.
    const Dot high = loaderDot(0.7 / 4, 0);
    EXPECT_NEAR(high.opacity, 1.0, kTolerance);
    EXPECT_NEAR(high.scale, 1.0, kTolerance);
    // Each dot trails the one before it by 0.16.
    EXPECT_NEAR(loaderDot(0.16 / 4, 1).opacity, low.opacity, kTolerance);
}

TEST(SplashAnimationTest, StarDust)
{
    const QSizeF size(1000, 500);
    const Star first = star(0, size);
    EXPECT_EQ(first.centre, QPointF(0, 0));
    EXPECT_NEAR(first.opacity, 0.3, kTolerance);
    EXPECT_NEAR(first.radius, 0.4, kTolerance);
    const Star seventh = star(7, size); // 962.5 mod 100, 513.1 mod 100
    EXPECT_NEAR(seventh.centre.x(), 625.0, 1e-6);
    EXPECT_NEAR(seventh.centre.y(), 65.5, 1e-6);
    EXPECT_NEAR(seventh.opacity, 0.5, kTolerance);
    EXPECT_NEAR(seventh.radius, 0.8, kTolerance);
    EXPECT_EQ(centrePoint(size), QPointF(500, 210));
}

TEST(RivevadSplashScreenTest, FooterShowsTheVersion)
{
    RivevadSplashScreen screen;
    EXPECT_EQ(screen.footerText(), QStringLiteral("V "));
    screen.setVersion(QStringLiteral("1.3.0"));
    EXPECT_EQ(screen.footerText(), QStringLiteral("V 1.3.0"));
}

TEST(RivevadSplashScreenTest, FirstRingFollowsTheWindowCentre)
{
    // Before it is shown the clock stands at 0: the first ring has radius 64
    // around (W / 2, 0.42 H) and the logo is still invisible.
    RivevadSplashScreen screen;
    const auto ringIsAt = [&](QSize size) {
        screen.resize(size);
        const QImage frame = screen.grab().toImage();
        const QPointF centre = centrePoint(QSizeF(size));
        const QColor onRing = frame.pixelColor(int(centre.x() + 64), int(centre.y()));
        const QColor inside = frame.pixelColor(int(centre.x() + 40), int(centre.y()));
        return onRing.blue() - onRing.red() > inside.blue() - inside.red() + 10;
    };
    EXPECT_TRUE(ringIsAt(QSize(800, 600)));
    EXPECT_TRUE(ringIsAt(QSize(1200, 900)));
    EXPECT_FALSE(screen.isAnimating());
}

TEST(RivevadSplashScreenTest, AnimatesOnceShown)
{
    RivevadSplashScreen screen;
    screen.resize(400, 400);
    screen.show();
    EXPECT_TRUE(screen.isAnimating());
    EXPECT_GE(screen.entranceValue(), 0.0);
    EXPECT_LE(screen.entranceValue(), 1.0);
}
