// A signed-in start warms the dashboard before the splash waits: the
// controller is made for the whole run and starts its loads at once, and a
// controller already there is the one kept.

#include "tests/app/core/data_layer_fixture.h"

#include "app/core/splash_screen.h"
#include "app/dashboard/dashboard_controller.h"
#include "app/dashboard/dashboard_feature.h"
#include "app/home/shell/shell_pages.h"
#include "platform/locator/locator.h"

using namespace Qt::StringLiterals;

namespace {

class DashboardPrewarmTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        SplashScreen::clearPrewarmHooks();
        registerDashboardFeature();
    }

    void TearDown() override
    {
        SplashScreen::clearPrewarmHooks();
        ShellPages::clear();
        platform::Locator::instance().reset();
        DataLayerTest::TearDown();
    }
};

TEST_F(DashboardPrewarmTest, ThePrewarmMakesTheDashboardForTheRunAndStartsItsLoads)
{
    auto &locator = platform::Locator::instance();
    ASSERT_EQ(locator.tryFind<DashboardController>(), nullptr);
    SplashScreen::prewarmHomeData();
    DashboardController *made = locator.tryFind<DashboardController>();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/dashboard/stats/"_s) == 1; }));

    // A second warm-up (a later sign-in) keeps the controller there.
    SplashScreen::prewarmHomeData();
    EXPECT_EQ(locator.tryFind<DashboardController>(), made);
}

} // namespace
