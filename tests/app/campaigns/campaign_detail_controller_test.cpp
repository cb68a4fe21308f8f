// CampaignDetailController against the loopback backend: the three loads
// failing apart, paging on through the recipients, and a newer fetchAll
// winning over an older one.

#include "tests/app/campaigns/campaigns_fixture.h"

#include "app/campaigns/campaign_detail_controller.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Tests how CampaignDetailController loads a campaign, its summary and its recipients, with this
// helper building one page of recipients and its next link. Each test scripts the three paths,
// sets the campaign id and runs fetchAll, which fills the three parts. Where loads overlap, the
// older task is kept unawaited, a newer one is run to its end, and only then is the clock advanced
// to let the old answer in. The old request must have reached the backend before its answer is
// replaced.
QJsonObject recipientsPage(int first, int size, int total)
{
    QJsonArray rows;
    for (int i = 0; i < size; ++i)
        rows.append(QJsonObject{{u"id"_s, first + i}, {u"recipient_name"_s, u"R%1"_s.arg(first + i)},
                                {u"message_status"_s, u"SENT"_s}});
    // Compares the page's last id with the total: 20 rows from 1 end at 20 of 45, so more follow;
    // 5 rows from 41 end at 45, so none do.
    const bool more = first + size - 1 < total;
    return QJsonObject{{u"count"_s, total},
                       {u"next"_s, more ? QJsonValue(u"http://x/?page=n"_s) : QJsonValue()},
                       {u"results"_s, rows}};
}

TEST_F(CampaignsTest, DetailLoadsFailApart)
{
    backend.answer("GET", u"/campaigns/42/"_s, Answer::json(campaignRow(42)));
    // Only the summary fails; campaign and recipients must still arrive, with the summary's error
    // kept as the message.
    backend.answer("GET", u"/campaigns/42/recipients_summary/"_s, Answer::json(QJsonObject{}, 500));
    backend.answer("GET", u"/campaigns/42/recipients/"_s, Answer::json(recipientsPage(1, 3, 3)));
    auto &controller = CampaignDetailController::replaceRegistered();
    controller.setCampaignId(42);
    runTask(controller.fetchAll());
    ASSERT_TRUE(controller.campaign().has_value());
    EXPECT_EQ(controller.campaign()->id, 42);
    EXPECT_FALSE(controller.summary().has_value());
    EXPECT_EQ(controller.errorMessage(), u"Server error"_s);
    EXPECT_EQ(controller.recipients.size(), 3);
    EXPECT_FALSE(controller.hasMoreRecipients());
    EXPECT_FALSE(controller.isLoadingAll());
    // The id is set once for a controller; a different one throws instead of mixing two campaigns.
    EXPECT_THROW(controller.setCampaignId(43), std::logic_error);
}

TEST_F(CampaignsTest, RecipientsPageOnToTheEnd)
{
    backend.answer("GET", u"/campaigns/7/"_s, Answer::json(campaignRow(7)));
    backend.answer("GET", u"/campaigns/7/recipients_summary/"_s, Answer::json(QJsonObject{}));
    // Builds the answer from the page asked for: page 3 starts at id 41 and holds the last 5 rows.
    backend.handle("GET", u"/campaigns/7/recipients/"_s, [](const loopback::RecordedRequest &request) {
        const int page = request.queryValue(u"page"_s).toInt();
        return Answer::json(recipientsPage((page - 1) * 20 + 1, page < 3 ? 20 : 5, 45));
    });
    auto &controller = CampaignDetailController::replaceRegistered();
    controller.setCampaignId(7);
    runTask(controller.fetchAll());
    EXPECT_EQ(controller.recipients.size(), 20);
    // Ends when a page comes without a next link, here the third.
    while (controller.hasMoreRecipients())
        runTask(controller.loadMoreRecipients());
    EXPECT_EQ(controller.recipients.size(), 45);
    EXPECT_EQ(controller.recipients[44].id, 45);
    EXPECT_EQ(controller.recipientsPage(), 3);
    // One request for each page: none repeated and none past the end.
    EXPECT_EQ(backend.requestsTo("GET", u"/campaigns/7/recipients/"_s).size(), 3);
}

TEST_F(CampaignsTest, ANewerFetchAllWins)
{
    Answer slow = Answer::json(QJsonObject{{u"id"_s, 5}, {u"campaign_name"_s, u"Old"_s}});
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("GET", u"/campaigns/5/"_s, slow);
    backend.answer("GET", u"/campaigns/5/recipients_summary/"_s, Answer::json(QJsonObject{}));
    backend.answer("GET", u"/campaigns/5/recipients/"_s, Answer::json(recipientsPage(1, 1, 1)));
    auto &controller = CampaignDetailController::replaceRegistered();
    controller.setCampaignId(5);
    // The task is kept so that it can be awaited after the newer load is done.
    QCoro::Task<void> older = controller.fetchAll();
    // Until this request is recorded, the answer scripted next could reach the older load too, and
    // nothing stale would be left to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("GET", u"/campaigns/5/"_s) == 1; }));
    backend.answer("GET", u"/campaigns/5/"_s, Answer::json(QJsonObject{{u"id"_s, 5}, {u"campaign_name"_s, u"New"_s}}));
    runTask(controller.fetchAll());
    clock.advance(300);
    runTask(std::move(older)); // its slow answer arrives last and is dropped
    ASSERT_TRUE(controller.campaign().has_value());
    EXPECT_EQ(controller.campaign()->campaignName, u"New"_s);
    // The flag must be down once both loads are over, the overtaken one included.
    EXPECT_FALSE(controller.isLoadingAll());
}

// A reload of the recipients while a next page is out: the next page's
// answer lands last and joins nothing.
TEST_F(CampaignsTest, AFirstPageOfRecipientsVoidsANextPageOnItsWay)
{
    backend.answer("GET", u"/campaigns/6/"_s, Answer::json(campaignRow(6)));
    backend.answer("GET", u"/campaigns/6/recipients_summary/"_s, Answer::json(QJsonObject{}));
    backend.answer("GET", u"/campaigns/6/recipients/"_s, Answer::json(recipientsPage(1, 20, 60)));
    auto &controller = CampaignDetailController::replaceRegistered();
    controller.setCampaignId(6);
    runTask(controller.fetchAll());
    ASSERT_EQ(controller.recipients.size(), 20);
    // Rows 21 to 40, held back until the clock moves 300 ms.
    backend.answer("GET", u"/campaigns/6/recipients/"_s,
                   Answer::json(recipientsPage(21, 20, 60)).withDelay(std::chrono::milliseconds(300)));
    QCoro::Task<void> nextPage = controller.loadMoreRecipients();
    // The first page was one request and the next page is the second, so it is now on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("GET", u"/campaigns/6/recipients/"_s) == 2; }));
    // Fresh ids, 101 to 105, tell the reloaded rows from those of the late page.
    backend.answer("GET", u"/campaigns/6/recipients/"_s, Answer::json(recipientsPage(101, 5, 5)));
    runTask(controller.fetchRecipients());
    clock.advance(300);
    runTask(std::move(nextPage));
    // A late page that joined would make 25 rows.
    ASSERT_EQ(controller.recipients.size(), 5);
    EXPECT_EQ(controller.recipients[0].id, 101);
    // The page number stays with the reload as well, so paging would go on from page 2.
    EXPECT_EQ(controller.recipientsPage(), 1);
    // Dropping the answer must still end the loading state.
    EXPECT_FALSE(controller.isLoadingMoreRecipients());
    EXPECT_FALSE(controller.isLoadingAll());
}

} // namespace
