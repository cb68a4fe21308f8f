// The data-layer fixture itself: what a test leaves running ends in that
// test, so the next one starts from its own state.
#include "tests/app/core/data_layer_fixture.h"

#include <memory>

namespace {

// One fixture's life, run by hand inside a test.
class FixtureRun final : public DataLayerTest
{
public:
    void TestBody() override {}
    void start() { SetUp(); }
    void finish() { TearDown(); }
    using DataLayerTest::auth;
    using DataLayerTest::firebase;
    using DataLayerTest::routeChanges;
};

} // namespace

// A sign-out still waiting on the fake Firebase when its test ends used to
// resume in the next test: on a freed fake (only the sanitized run shows that)
// and on the next test's session and router (this test shows that).
TEST(DataLayerFixtureTest, ASignOutStillRunningAtTheEndOfATestEndsInThatTest)
{
    auto first = std::make_unique<FixtureRun>();
    first->start();
    [[maybe_unused]] auto leaving = first->auth().logout();
    ASSERT_EQ(first->firebase->signOutCalls, 1);
    first->finish();
    EXPECT_EQ(first->firebase->running, 0);
    EXPECT_TRUE(first->routeChanges.contains(QStringLiteral("/login"))) << "it ended in its own test";
    first.reset();

    FixtureRun second;
    second.start();
    SessionCache::userName = QStringLiteral("Sam");
    QTest::qWait(20);
    EXPECT_EQ(SessionCache::userName, QStringLiteral("Sam"));
    EXPECT_TRUE(second.routeChanges.isEmpty());
    EXPECT_EQ(second.firebase->signOutCalls, 0);
    second.finish();
}
