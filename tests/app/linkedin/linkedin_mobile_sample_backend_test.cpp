// The small-screen LinkedIn pages against the sample backend's seeded
// agents and leads, as a user of scripts/run on a small screen walks them.

#include "tests/app/linkedin/linkedin_mobile_fixture.h"

#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/mobile/linkedin_agent_screens.h"
#include "app/linkedin/ui/mobile/linkedin_dashboard_screen.h"
#include "app/linkedin/ui/mobile/linkedin_lead_screens.h"
#include "tests/app/core/sample_backend_fixture.h"

#include <QScrollArea>
#include <QScrollBar>


using namespace Qt::StringLiterals;

// Follows a single visit from the hub to the dashboard, then to the leads, a lead's details and
// back to the list, with every step relying on the pages left open by the one before. The class
// adds nothing of its own; it names the mobile fixture combined with the sample data.
class LinkedinMobileSampleTest : public OnSampleBackend<LinkedinMobileTest, SampleAi::onSample>
{
};

TEST_F(LinkedinMobileSampleTest, HubDashboardLeadsAndDetails)
{
    ASSERT_TRUE(mobileRouter->toNamed(u"/linkedin-stat"_s));
    auto *hubPage = page<LinkedinStatScreen>();
    ASSERT_TRUE(waitUntil([&] { return hubPage->state() == u"hub"; }));
    // This reference is used again after the dashboard closes, so the hub's controller has to stay
    // registered.
    auto &hub = platform::Locator::instance().find<LinkedinMainController>();
    EXPECT_EQ(hub.totalAgents(), 3);

    hub.onCardTap(0);
    auto *dashboard = page<LinkedinDashboardScreen>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(waitUntil([&] { return dashboard->state() == u"stats"; }));
    TestClock::flush();
    shot(dashboard, u"sample_dashboard"_s);
    // Further down: the pipeline, the score doughnut and the lead trend.
    if (auto *scroll = dashboard->findChild<QScrollArea *>()) {
        for (int step : {1, 2, 3}) {
            // Moves to one, two and three thirds of the scroll range, the last being the very
            // bottom.
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() * step / 3);
            shot(dashboard, u"sample_dashboard_part"_s + QString::number(step));
        }
    }
    mobileRouter->back();

    hub.onCardTap(1);
    auto *leads = page<LinkedinLeadsScreen>();
    ASSERT_NE(leads, nullptr);
    ASSERT_TRUE(waitUntil([&] { return leads->state() == u"list"; }));
    TestClock::flush();
    EXPECT_EQ(leads->rows().size(), int(leads->controller().filteredLeads.size()));
    EXPECT_GT(leads->rows().size(), 0);
    shot(leads, u"sample_leads"_s);

    leads->tapRow(0);
    auto *details = page<LinkedinLeadDetailsScreen>();
    ASSERT_NE(details, nullptr);
    runTask(details->controller().scheduleInvite());
    EXPECT_TRUE(toasts->texts.contains(u"Connection invite scheduled successfully"_s));
    // Read before the toggle, so the check holds whichever state the seeded lead starts in.
    const bool wasPaused = details->controller().lead()->agentPaused;
    runTask(details->controller().togglePause());
    EXPECT_NE(details->controller().lead()->agentPaused, wasPaused);
    shot(details, u"sample_lead_details"_s);
    // Back on the list the lead shows its new state.
    mobileRouter->back();
    TestClock::flush();
    // The details changed their own lead; the list's entry has to have followed without a reload
    // asked for here.
    EXPECT_EQ(leads->controller().filteredLeads.at(0).agentPaused, !wasPaused);
}
