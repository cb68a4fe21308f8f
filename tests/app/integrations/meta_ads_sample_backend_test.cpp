// "/meta-ads" against the sample backend's seeded ad account: what a user of
// scripts/run sees.

#include "app/integrations/integration_controller.h"
#include "app/integrations/meta_ads/meta_ads_controller.h"
#include "app/lists/panels/kpi_card.h"
#include "app/integrations/meta_ads/meta_ads_main_screen.h"

#include "tests/app/home/home_fixture.h"
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Runs the Meta Ads dashboard against a local sample server instead of staged answers. SetUp
// registers the routes, starts listening, points the app at the server's address and signs in with
// a token that server issued, in that order because each step needs the one before.
class MetaAdsSampleBackendTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        data.dataDir = dir.path();
        registerAllRoutes(sample, data);
        ASSERT_TRUE(sample.listen());
        EnvSettings::setBaseUrl(sample.baseUrl().toString());
        signIn(QString::fromLatin1(sample.tokens().issue(SampleTokens::Kind::Access, 1)));
    }

    void TearDown() override
    {
        // The controllers go while the server still runs, since it is a member and is destroyed
        // after TearDown.
        platform::Locator::instance().reset();
        HomeTest::TearDown();
    }

    // Declared first and so destroyed last, after the data and server that use the folder.
    QTemporaryDir dir;
    SampleData data;
    SampleServer sample;
};

TEST_F(MetaAdsSampleBackendTest, TheSeededAccountFillsTheDashboardInRupees)
{
    auto &integration = IntegrationController::findOrPut();
    auto &ctrl = platform::Locator::instance().findOrPut<MetaAdsController>(
        [] { return std::make_unique<MetaAdsController>(); });
    ASSERT_TRUE(waitUntil([&] {
        // The account is awaited by its value as well, since the flags may be down before anything
        // has loaded.
        return !ctrl.isLoading() && !integration.isMetaLoading() && integration.metaAdsAccount().has_value();
    }));
    ASSERT_TRUE(ctrl.analytics().has_value());
    const MetaAdsAnalyticsModel &record = *ctrl.analytics();
    EXPECT_EQ(record.dailySeries.size(), 60);
    EXPECT_EQ(record.campaigns.size(), 5);
    EXPECT_EQ(record.platformBreakdown.size(), 4);
    EXPECT_EQ(record.recentLeads.size(), 10);

    // Built after the load, so its cards are read without another wait.
    MetaAdsMainScreen page;
    auto *spend = page.findChild<CommonKpiCard *>(u"kpi:Total Spend"_s);
    ASSERT_TRUE(spend);
    // A missing currency would show a dollar sign, so the rupee sign proves that the currency
    // arrived.
    EXPECT_TRUE(spend->property("kpiValue").toString().startsWith(u"₹"_s));
}

} // namespace
