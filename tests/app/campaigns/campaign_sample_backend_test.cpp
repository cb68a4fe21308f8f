// The campaign controllers against the sample backend's seeded campaigns:
// what a user of scripts/run sees.

#include "tests/app/campaigns/campaigns_fixture.h"

#include "app/campaigns/add_edit_campaign_controller.h"
#include "app/campaigns/campaign_detail_controller.h"
#include "tests/app/core/sample_backend_fixture.h"


using namespace Qt::StringLiterals;

namespace {

// Runs one long scenario against seeded data: it reads the campaign list, pages one campaign's
// recipients to the end, creates a campaign through the set-up controller and deletes two. The
// steps share one backend state, so their order matters and the totals follow from one another: 30
// at first, 31 after the save, 29 after the deletion. Where a controller loads by itself, the test
// polls with waitUntil; where it hands back a task, runTask drives it to its end.
class CampaignSampleBackendTest : public OnSampleBackend<CampaignsTest>
{
};

TEST_F(CampaignSampleBackendTest, SetUpAListedCampaignAndFollowRecipients)
{
    auto &list = CampaignController::findOrPut();
    // Both conditions are needed: a list that is idle but empty has not shown its first page yet.
    // The assertion also guarantees a row for the max_element result read below.
    ASSERT_TRUE(waitUntil([&] { return !list.isLoading() && !list.campaigns.isEmpty(); }));
    EXPECT_EQ(list.errorMessage(), u""_s);
    EXPECT_EQ(list.campaigns.size(), 20);
    EXPECT_EQ(list.totalCount(), 30);
    EXPECT_GE(list.campaigns[0].createdOn, list.campaigns[1].createdOn);

    // The seeded campaign with the long recipient list pages on to its end.
    auto &detail = CampaignDetailController::replaceRegistered();
    const auto longest = std::max_element(list.campaigns().cbegin(), list.campaigns().cend(),
                                          [](const Campaign &a, const Campaign &b) {
                                              // A campaign without a count ranks as 0, so it can
                                              // never beat the one with 45.
                                              return a.totalRecipients.value_or(0) < b.totalRecipients.value_or(0);
                                          });
    ASSERT_EQ(longest->totalRecipients, 45);
    detail.setCampaignId(longest->id);
    runTask(detail.fetchAll());
    EXPECT_EQ(detail.errorMessage(), u""_s);
    while (detail.hasMoreRecipients())
        runTask(detail.loadMoreRecipients());
    EXPECT_EQ(detail.recipients.size(), 45);
    ASSERT_TRUE(detail.summary().has_value());
    EXPECT_EQ(detail.summary()->recipientStats.total, 45);

    CampaignTime::setLocalZone(QTimeZone("Asia/Kolkata"));
    auto &setup = AddEditCampaignController::replaceRegistered();
    setup.closeRouteOnSave = false;
    setup.campaignType.set(u"whatsapp"_s);
    const QDateTime start(QDate(2025, 7, 1), QTime(10, 0), QTimeZone("Asia/Kolkata"));
    setup.saveBasicDetails(u"Sample WhatsApp push"_s, u"From the test"_s, start, start.addDays(3));
    ASSERT_TRUE(waitUntil([&] { return !setup.isListsLoading() && !setup.contactLists.isEmpty(); }));
    EXPECT_GE(setup.contactLists.size(), 5);
    setup.saveRecipients(setup.contactLists[0]);
    ASSERT_TRUE(waitUntil([&] { return !setup.isTemplatesLoading() && !setup.templates.isEmpty(); }));
    for (const Template &t : setup.templates())
        EXPECT_EQ(t.templateType, u"WHATSAPP"_s);
    setup.saveTemplate(setup.templates[0]);
    setup.saveFrequency(u"SECONDS"_s, 30, 60);
    EXPECT_TRUE(runTask(setup.saveCampaign()));
    // Nothing here reloads the list, so the save itself has to bring the new row in: 30 + 1 = 31.
    ASSERT_TRUE(waitUntil([&] { return !list.isLoading() && list.totalCount() == 31; }));
    EXPECT_EQ(list.campaigns[0].campaignName, u"Sample WhatsApp push"_s);
    EXPECT_EQ(list.campaigns[0].campaignStatus, u"PENDING"_s);
    EXPECT_EQ(list.campaigns[0].totalRecipients, setup.contactLists[0].recordCount);
    EXPECT_EQ(list.campaigns[0].description, u"From the test"_s);

    list.toggleCampaignSelection(list.campaigns[0].id);
    list.toggleCampaignSelection(list.campaigns[1].id);
    EXPECT_TRUE(runTask(list.deleteSelectedCampaigns()));
    EXPECT_EQ(list.totalCount(), 29);
    EXPECT_EQ(list.errorMessage(), u""_s);
}

} // namespace
