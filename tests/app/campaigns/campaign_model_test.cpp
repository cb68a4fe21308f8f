// The campaign readers: the loose number and text rules, the nested blocks,
// the strict structure checks, the write form of a campaign, and the list
// address the service builds.

#include "app/campaigns/campaign.h"
#include "app/campaigns/campaign_service.h"
#include "app/core/api_path.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Feeds hand-written JSON to the campaign readers and checks what they keep, what they default and
// what they refuse. Single records go through parsed(), StoredRecord::fromAnswer and
// Campaign::fromJson, while whole answers go as bytes to a fromBody, which throws
// std::invalid_argument when the structure is wrong. The write form and the list address are
// compared as text. The cases share no state, so they can run in any order.
QJsonObject parsed(const char *text)
{
    // Text that does not parse, or whose top level is not an object, gives an empty object and no
    // error, so a mistyped literal would read like {}.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

TEST(CampaignModel, IntegerRules)
{
    struct Case
    {
        const char *json;
        std::optional<qint64> expected;
    };
    // Text is trimmed and read as a whole number, so " 7 " gives 7, but "5.0" gives nothing. A
    // fraction is not rounded, true does not count as 1, and a null and a missing key end the same
    // way.
    const Case cases[] = {
        {R"({"v": 12})", 12},      {R"({"v": "12"})", 12},    {R"({"v": " 7 "})", 7},
        {R"({"v": 5.5})", std::nullopt}, {R"({"v": "5.0"})", std::nullopt}, {R"({"v": "five"})", std::nullopt},
        {R"({"v": null})", std::nullopt}, {R"({})", std::nullopt},      {R"({"v": true})", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(campaigns::_toIntOrNull(parsed(c.json).value(u"v")), c.expected) << c.json;

    // The id is a plain number with no empty state: unreadable text and null both become 0, where
    // the optional spans below become nullopt.
    EXPECT_EQ(Campaign::fromJson(StoredRecord::fromAnswer(parsed(R"({"id": "12"})"))).id, 12);
    EXPECT_EQ(Campaign::fromJson(StoredRecord::fromAnswer(parsed(R"({"id": "abc"})"))).id, 0);
    EXPECT_EQ(Campaign::fromJson(StoredRecord::fromAnswer(parsed(R"({"id": null})"))).id, 0);
    // Qt's parser reads the number 5.0 as 5; the text "5.0" is not an integer.
    const Campaign spans = Campaign::fromJson(StoredRecord::fromAnswer(parsed(R"({"time_span_start_range": "5.0", "time_span_end_range": "5"})")));
    EXPECT_EQ(spans.timeSpanStartRange, std::nullopt);
    EXPECT_EQ(spans.timeSpanEndRange, 5);
}

TEST(CampaignModel, NestedBlocksAndOptionalFields)
{
    // An empty block is not a missing one: recipient_stats as {} gives a set value with every
    // count at zero, while the absent message_template_info stays unset.
    const Campaign bare = Campaign::fromJson(StoredRecord::fromAnswer(parsed(R"({"id": 1, "recipient_stats": {}})")));
    EXPECT_FALSE(bare.messageTemplateInfo);
    // Stops the test here if the block is unset, because the next line dereferences it.
    ASSERT_TRUE(bare.recipientStats);
    EXPECT_EQ(*bare.recipientStats, RecipientStats{});
    EXPECT_FALSE(bare.description);

    const Campaign full = Campaign::fromJson(StoredRecord::fromAnswer(parsed(R"({
        "id": 4, "campaign_name": "Spring", "campaign_type": "BULK_WHATSAPP", "list_name": "VIPs",
        "description": "", "last_executed_at": "2025-03-06T10:00:00.000+0530",
        "message_template_info": {"id": "9", "template_name": "Hello", "template_body": "Hi {{name}}"},
        "recipient_stats": {"pending": 3, "scheduled": "2", "delivered": 1, "failed": null}})")));
    EXPECT_EQ(full.listName, u"VIPs"_s);
    EXPECT_EQ(full.description, u""_s); // read, though empty: an edit keeps it apart from "never sent"
    EXPECT_EQ(full.lastExecutedAt, u"2025-03-06T10:00:00.000+0530"_s);
    ASSERT_TRUE(full.messageTemplateInfo);
    EXPECT_EQ(full.messageTemplateInfo->id, 9);
    EXPECT_EQ(full.messageTemplateInfo->templateBody, u"Hi {{name}}"_s);
    // The braces run pending, scheduled, delivered, failed: 3 stays 3, the text "2" becomes 2, 1
    // stays 1 and null counts as 0.
    EXPECT_EQ(*full.recipientStats, (RecipientStats{3, 2, 1, 0}));
}

TEST(CampaignModel, WrongStructureMakesTheAnswerUnreadable)
{
    // Each body breaks the shape in one place: a number among the rows, an object for the list,
    // text or a list for a block, a list at the top, and no JSON at all. One bad row refuses the
    // whole answer.
    const char *bodies[] = {
        R"({"results": [{"id": 1}, 7]})",
        R"({"results": {"id": 1}})",
        R"({"results": [{"id": 1, "message_template_info": "x"}]})",
        R"({"results": [{"id": 1, "recipient_stats": []}]})",
        R"([])",
        R"(<html>)",
    };
    for (const char *body : bodies)
        EXPECT_THROW(CampaignModel::fromBody(QByteArray(body)), std::invalid_argument) << body;

    // Loose values do not throw as wrong structure does: "3" reads as 3, a number in previous is
    // tolerated, and a body without results gives an empty list.
    const CampaignModel model = CampaignModel::fromBody(R"({"count": "3", "next": null, "previous": 1, "totalData": 9})");
    EXPECT_EQ(model.count, 3);
    EXPECT_FALSE(model.next);
    EXPECT_TRUE(model.results.isEmpty());
}

TEST(CampaignModel, ToJsonWritesEighteenKeysWithNulls)
{
    const Campaign campaign = Campaign::fromJson(StoredRecord::fromAnswer(parsed(R"({"id": 3})")));
    const QByteArray written = campaign.toJson().toJson();
    const QJsonObject back = QJsonDocument::fromJson(written).object();
    EXPECT_EQ(back.size(), 18);
    // Key order is checked on the written bytes, since a QJsonObject sorts its keys and cannot
    // show it. Unread names are written as "", an unread list_name as null.
    EXPECT_TRUE(written.startsWith(R"({"id":3,"campaign_name":"","campaign_type":"","campaign_status":"",)"
                                   R"("source_model_name":"","list_name":null,)"))
        << written.constData();
    EXPECT_TRUE(written.endsWith(R"("message_template_info":null,"recipient_stats":null,"created_on":null,"updated_at":null})"))
        << written.constData();

    Campaign withBlocks = campaign;
    // Four different counts, so two swapped fields would show in the text.
    withBlocks.recipientStats = RecipientStats{1, 2, 3, 4};
    EXPECT_TRUE(withBlocks.toJson().toJson().contains(R"("recipient_stats":{"pending":1,"scheduled":2,"delivered":3,"failed":4})"));
}

TEST(CampaignModel, RecipientsAndSummary)
{
    // The row still reads although its retry_count is not a number, and the absent stats and
    // model_breakdown raise nothing.
    const CampaignRecipientsResponse page = CampaignRecipientsResponse::fromBody(R"({
        "count": 45, "next": "http://x/?page=2",
        "results": [{"id": 1, "recipient_name": "Ann", "message_status": "SENT", "recipient_email": "a@x.io",
                     "recipient_details": {"name": "Ann"}, "retry_count": "x"}]})");
    EXPECT_EQ(page.next, u"http://x/?page=2"_s);
    ASSERT_EQ(page.results.size(), 1);
    EXPECT_EQ(page.results[0].recipientName, u"Ann"_s);
    EXPECT_EQ(page.results[0].messageStatus, u"SENT"_s);
    // Blocks that may be absent must still have the right shape when they are present.
    EXPECT_THROW(CampaignRecipientsResponse::fromBody(R"({"results": [], "stats": 3})"), std::invalid_argument);
    EXPECT_THROW(CampaignRecipientsResponse::fromBody(R"({"results": [], "model_breakdown": [1]})"),
                 std::invalid_argument);
    EXPECT_THROW(CampaignRecipientsResponse::fromBody(R"({"results": [{"recipient_details": "x"}]})"),
                 std::invalid_argument);

    const CampaignSummary empty = CampaignSummary::fromBody("{}");
    EXPECT_EQ(empty.campaignStatus, u""_s);
    EXPECT_EQ(empty.recipientStats.total, 0);
    EXPECT_FALSE(empty.latestProgress);

    const CampaignSummary summary = CampaignSummary::fromBody(R"({"campaign_status": "IN_PROGRESS",
        "recipient_stats": {"total": 45, "pending": "10", "delivered": 30, "failed": 5},
        "latest_execution": {"id": 1, "progress": "0.5"}})");
    EXPECT_EQ(summary.recipientStats.total, 45);
    EXPECT_EQ(summary.recipientStats.pending, 10);
    EXPECT_EQ(summary.latestProgress, 0.5);
    // A progress that is not a number leaves the value unset, whereas a latest_execution that is
    // not an object throws.
    EXPECT_FALSE(CampaignSummary::fromBody(R"({"latest_execution": {"progress": "half"}})").latestProgress);
    EXPECT_THROW(CampaignSummary::fromBody(R"({"latest_execution": 1})"), std::invalid_argument);
}

TEST(CampaignModel, ListAddressEncodesTheSearch)
{
    // Parameters keep the order they are given in. Only the end of the address is compared, so the
    // test does not depend on the host.
    const QString plain = CampaignService::withQuery(
        ApiPath::getCampaigns(), {{u"ordering"_s, u"-created_on"_s}, {u"page_size"_s, u"20"_s}, {u"page"_s, u"2"_s}});
    EXPECT_TRUE(plain.endsWith(u"/campaigns/?ordering=-created_on&page_size=20&page=2"_s)) << plain.toStdString();
    // The & must become %26, or it would end the search value and start another parameter.
    const QString search = CampaignService::withQuery(ApiPath::getCampaigns(), {{u"search"_s, u"a&b c"_s}});
    EXPECT_TRUE(search.endsWith(u"?search=a%26b%20c"_s)) << search.toStdString();
}

} // namespace
