// The schedules and the desktop controllers against the sample backend's
// seeded ICPs, schedules and runs: what a user of scripts/run works with.

#include "tests/app/core/sample_backend_fixture.h"
#include "tests/app/lead_finder/lead_finder_fixture.h"

#include "app/lead_finder/add_schedule_controller.h"
#include "app/lead_finder/desktop/find_leads_analytics.h"
#include "app/lead_finder/desktop/find_leads_desktop_controllers.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the schedule controllers and the desktop controllers end to end on seeded data instead of
// answers scripted by each test. Both tests go through finder(), which gets the shared
// FindLeadsController and waits out its first loads, so later steps start from settled lists. The
// first test then walks one schedule through create, edit, switch off and delete, each step
// building on the one before. The second puts three controllers behind the locator and waits for
// each to finish loading before it reads any data.
class LeadFinderSampleBackendTest : public OnSampleBackend<LeadFinderTest>
{
protected:
    FindLeadsController &finder()
    {
        FindLeadsController &controller = FindLeadsController::findOrPut();
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this method
        // has to return the controller.
        EXPECT_TRUE(waitUntil([&] { return !controller.isLoadingSchedules() && !controller.isLoadingIcps(); }));
        return controller;
    }
};

} // namespace

TEST_F(LeadFinderSampleBackendTest, ASchedulesCreatedEditedSwitchedOffAndDeleted)
{
    FindLeadsController &controller = finder();
    ASSERT_EQ(controller.schedules().size(), 3);
    ASSERT_FALSE(controller.userIcps().isEmpty());

    // Put only after the ICPs are in: the next check needs the form to have an ICP chosen with no
    // step by the user.
    platform::Locator::instance().put(std::make_unique<AddScheduleController>());
    AddScheduleController &fresh = platform::Locator::instance().find<AddScheduleController>();
    ASSERT_TRUE(fresh.icpId().has_value());
    fresh.nameController.set(u"Berlin CTOs"_s);
    fresh.chooseFrequency(u"Weekly"_s);
    EXPECT_TRUE(runTask<bool>(fresh.submit()));
    ASSERT_EQ(controller.schedules().size(), 4);
    const FindLeadsScheduleModel created = controller.schedules().last();
    EXPECT_EQ(created.name, u"Berlin CTOs"_s);
    // The form marks the default ICP with a suffix that the stored schedule does not carry, so it
    // is stripped before the two names are compared.
    EXPECT_EQ(created.userIcpName, fresh.selectedIcpName()->remove(u" (Default)"_s));
    EXPECT_EQ(created.day, u"Monday"_s);

    // Built from the saved model, so submit() has to update that schedule. Had it added a fifth
    // one, the count after remove() would be 4 and not 3.
    AddScheduleController editing(created);
    editing.nameController.set(u"Berlin CTOs weekly"_s);
    editing.cap.set(120);
    EXPECT_TRUE(runTask<bool>(editing.submit()));
    EXPECT_EQ(controller.schedules().last().cap, 120);

    runTask(controller.toggleScheduleActive(created.id, false));
    // Reads the list again, so the flag checked next is what the backend stored and not just the
    // local change.
    runTask(controller.fetchSchedules(true));
    EXPECT_FALSE(controller.schedules().last().active);

    EXPECT_TRUE(runTask<bool>(editing.remove()));
    EXPECT_EQ(controller.schedules().size(), 3);
    EXPECT_TRUE(toastTexts().contains(u"Schedule deleted"_s));
}

TEST_F(LeadFinderSampleBackendTest, TheDesktopControllersLoadRunsPeopleAndAnalytics)
{
    finder();
    auto &locator = platform::Locator::instance();
    locator.lazyPut<FindLeadsHistoryDesktopController>([] { return std::make_unique<FindLeadsHistoryDesktopController>(); });
    FindLeadsHistoryDesktopController &history = locator.find<FindLeadsHistoryDesktopController>();
    ASSERT_TRUE(waitUntil([&] { return history.selectedRun().has_value() && !history.isLoading(); }));
    EXPECT_EQ(history.flc->runs().size(), history.flc->runsTotal());
    EXPECT_EQ(history.selectedRun()->trigger, u"scheduled"_s);
    EXPECT_FALSE(history.leads().isEmpty());
    EXPECT_EQ(history.errorText(), QString());

    locator.lazyPut<FindLeadsAnalyticsDesktopController>([] { return std::make_unique<FindLeadsAnalyticsDesktopController>(); });
    FindLeadsAnalyticsDesktopController &analytics = locator.find<FindLeadsAnalyticsDesktopController>();
    // An error ends the wait too, so a failed load stops at the next line with its own text
    // instead of using up the wait.
    ASSERT_TRUE(waitUntil([&] { return !analytics.isLoading() && (analytics.analytics() || analytics.hasError()); }));
    ASSERT_TRUE(analytics.analytics().has_value()) << analytics.errorText().toStdString();
    EXPECT_GT(analytics.analytics()->people, 0);

    locator.lazyPut<FindLeadsAddLeadsController>([] { return std::make_unique<FindLeadsAddLeadsController>(); });
    FindLeadsAddLeadsController &leads = locator.find<FindLeadsAddLeadsController>();
    ASSERT_TRUE(waitUntil([&] { return !leads.isLoading(); }));
    EXPECT_EQ(leads.errorText(), QString());
    EXPECT_FALSE(leads.leads().isEmpty());
}
