// The agent and lead records: the read rules, the written key order and
// the strict reads of the lead.

#include "app/linkedin/linkedin_account_model.h"
#include "app/linkedin/linkedin_lead_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(LinkedinAccountModel, ReadRules)
{
    struct Case {
        const char *json;
        std::function<void(const LinkedinAccountModel &)> check;
    };
    const QList<Case> cases{
        {R"({"id":"42","agent_name":null})",
         [](const LinkedinAccountModel &a) {
             EXPECT_EQ(a.id, 42);
             EXPECT_EQ(a.agentName, u""_s);
             EXPECT_FALSE(a.isActive);
             EXPECT_EQ(a.openingMode, u"ai"_s);
             EXPECT_EQ(a.commentMaxPostAgeDays, 0);
             EXPECT_EQ(a.dailyEmailReportFrequency, u""_s);
             EXPECT_TRUE(a.icps.isEmpty());
             EXPECT_FALSE(a.partner.has_value());
             EXPECT_FALSE(a.autopilotSearchConfig.has_value());
         }},
        {R"({"id":1,"is_active":"TRUE"})", [](const LinkedinAccountModel &a) { EXPECT_TRUE(a.isActive); }},
        {R"({"id":1,"is_active":1})", [](const LinkedinAccountModel &a) { EXPECT_TRUE(a.isActive); }},
        {R"({"id":1,"is_active":"1"})", [](const LinkedinAccountModel &a) { EXPECT_FALSE(a.isActive); }},
        {R"({"id":1,"is_active":2})", [](const LinkedinAccountModel &a) { EXPECT_FALSE(a.isActive); }},
        {R"({"id":1,"daily_lead_cap":12.5})", [](const LinkedinAccountModel &a) { EXPECT_EQ(a.dailyLeadCap, 0); }},
        {R"({"id":1,"daily_lead_cap":"12.0"})", [](const LinkedinAccountModel &a) { EXPECT_EQ(a.dailyLeadCap, 0); }},
        {R"({"id":1,"daily_lead_cap":"25"})", [](const LinkedinAccountModel &a) { EXPECT_EQ(a.dailyLeadCap, 25); }},
        {R"({"id":1,"icp_titles":[" CEO ","CEO","","CTO ",5]})",
         [](const LinkedinAccountModel &a) { EXPECT_EQ(a.icpTitles, (QStringList{u"CEO"_s, u"CTO"_s, u"5"_s})); }},
        {R"({"id":1,"icps":[{"a":1},"x",3]})", [](const LinkedinAccountModel &a) { EXPECT_EQ(a.icps.size(), 1); }},
        {R"({"id":1,"icps":{"a":1}})", [](const LinkedinAccountModel &a) { EXPECT_TRUE(a.icps.isEmpty()); }},
        {R"({"id":1,"partner":"7"})", [](const LinkedinAccountModel &a) { EXPECT_EQ(a.partner, 7); }},
        {R"({"id":1,"created_at":"yesterday"})",
         [](const LinkedinAccountModel &a) { EXPECT_FALSE(a.createdAt.has_value()); }},
        {R"({"id":1,"created_at":"2025-03-01T10:00:00+02:00"})",
         [](const LinkedinAccountModel &a) {
             ASSERT_TRUE(a.createdAt.has_value());
             EXPECT_EQ(a.createdAt->toUTC(), QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC));
         }},
        {R"({"id":1,"autopilot_search_config":{}})",
         [](const LinkedinAccountModel &a) {
             ASSERT_TRUE(a.autopilotSearchConfig.has_value());
             EXPECT_EQ(a.autopilotSearchConfig->maxResults, 0);
             EXPECT_FALSE(a.autopilotSearchConfig->autoPipeline);
         }},
        {R"({"id":1,"messaging_mode":" Full "})",
         [](const LinkedinAccountModel &a) { EXPECT_EQ(a.messagingModeEnum(), LinkedinMessagingMode::fullChitchat); }},
        {R"({"id":1,"messaging_mode":""})",
         [](const LinkedinAccountModel &a) { EXPECT_EQ(a.messagingModeEnum(), LinkedinMessagingMode::openingOnly); }},
        {R"({"id":1,"lead_counts":{"invited":"4","replied":2}})",
         [](const LinkedinAccountModel &a) {
             EXPECT_EQ(a.getLeadCount(u"invited"_s), 4);
             EXPECT_EQ(a.getLeadCount(u"replied"_s), 2);
             EXPECT_EQ(a.getLeadCount(u"queued"_s), 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        c.check(LinkedinAccountModel::fromJson(StoredRecord::fromAnswer(parse(c.json))));
    }
    EXPECT_THROW(LinkedinAccountModel::fromJson(StoredRecord::fromAnswer(parse(R"({"id":1,"autopilot_search_config":[]})"))), LinkedinRecordError);
}

TEST(LinkedinAccountModel, WritesFiftySevenKeysInOrderAndReadsBack)
{
    const QJsonObject source = parse(R"({"id":9,"agent_name":"Ann","business_name":"B","partner":3,
        "icp_titles":["CEO"],"daily_lead_cap":25,"is_active":true,"sleep_start_hour":22,
        "autopilot_search_config":{"name":"S","max_results":50,"auto_pipeline":true},
        "conversion_events":[{"keyword":"demo"}],"daily_email_report_frequency":"weekly",
        "lead_counts":{"invited":3},"created_at":"2025-01-01T00:00:00Z"})");
    const LinkedinAccountModel agent = LinkedinAccountModel::fromJson(StoredRecord::fromAnswer(source));
    const QByteArray written = agent.toJson();
    const QStringList keys = LinkedinAccountModel::writtenKeys();
    ASSERT_EQ(keys.size(), 57);
    EXPECT_EQ(keys.first(), u"business_record"_s);
    EXPECT_EQ(keys.at(19), u"autopilot_search_config"_s);
    EXPECT_EQ(keys.last(), u"daily_email_report_frequency"_s);
    // The bytes keep that order.
    qsizetype last = -1;
    for (const QString &key : keys) {
        const qsizetype at = written.indexOf('"' + key.toUtf8() + "\":");
        ASSERT_GT(at, last) << key.toStdString();
        last = at;
    }
    for (const char *never : {"\"id\"", "business_name", "created_at", "lead_counts", "partner_name"})
        EXPECT_FALSE(written.contains(never)) << never;
    EXPECT_TRUE(written.contains(R"("partner":3)"));

    const LinkedinAccountModel back = LinkedinAccountModel::fromJson(StoredRecord::fromAnswer(QJsonDocument::fromJson(written).object()));
    EXPECT_EQ(back.toJson(), written);
    EXPECT_EQ(LinkedinAccountModel(1, u"x"_s).toJsonObject().value(u"partner"), QJsonValue(QJsonValue::Null));
}

TEST(LinkedinAccountModel, CopyWithChangesOnlyWhatIsGiven)
{
    const auto active = LinkedinAccountModel::fromJson(StoredRecord::fromAnswer(parse(R"({"id":5,"agent_name":"A","is_active":true,
        "lead_counts":{"invited":2},"daily_lead_cap":9})")));
    LinkedinAccountModel::Changes changes;
    changes.isActive = false;
    const LinkedinAccountModel paused = active.copyWith(changes);
    EXPECT_FALSE(paused.isActive);
    EXPECT_TRUE(active.isActive);
    EXPECT_EQ(paused.id, 5);
    EXPECT_EQ(paused.agentName, u"A"_s);
    EXPECT_EQ(paused.getLeadCount(u"invited"_s), 2);
    EXPECT_EQ(paused.dailyLeadCap, 9);
}

TEST(LinkedinLeadModel, StrictReads)
{
    const LinkedinLeadModel empty = LinkedinLeadModel::fromJson({});
    EXPECT_EQ(empty.id, 0);
    EXPECT_FALSE(empty.fullName.has_value());
    EXPECT_FALSE(empty.rawUnipileData.company.has_value());
    EXPECT_TRUE(empty.leadPlan.isEmpty());

    struct Case {
        const char *json;
        std::function<void(const LinkedinLeadModel &)> check;
    };
    const QList<Case> cases{
        {R"({"id":"17"})", [](const LinkedinLeadModel &l) { EXPECT_EQ(l.id, 17); }},
        {R"({"id":17.5})", [](const LinkedinLeadModel &l) { EXPECT_EQ(l.id, 0); }},
        {R"({"hot_lead_score":null})", [](const LinkedinLeadModel &l) { EXPECT_FALSE(l.hotLeadScore.has_value()); }},
        {R"({"hot_lead_score":"x"})", [](const LinkedinLeadModel &l) { EXPECT_EQ(l.hotLeadScore, 0); }},
        {R"({"agent_paused":"True"})", [](const LinkedinLeadModel &l) { EXPECT_TRUE(l.agentPaused); }},
        {R"({"agent_paused":1})", [](const LinkedinLeadModel &l) { EXPECT_FALSE(l.agentPaused); }},
        {R"({"title":5})", [](const LinkedinLeadModel &l) { EXPECT_EQ(l.title, u"5"_s); }},
        {R"({"raw_unipile_data":null})",
         [](const LinkedinLeadModel &l) { EXPECT_FALSE(l.rawUnipileData.headline.has_value()); }},
        {R"({"raw_unipile_data":{"headline":"H","company":null}})",
         [](const LinkedinLeadModel &l) {
             EXPECT_EQ(l.rawUnipileData.headline, u"H"_s);
             EXPECT_FALSE(l.rawUnipileData.company.has_value());
         }},
        {R"({"lead_plan":["a",2]})",
         [](const LinkedinLeadModel &l) { EXPECT_EQ(l.leadPlan, (QStringList{u"a"_s, u"2"_s})); }},
        {R"({"crm_record_id":44})", [](const LinkedinLeadModel &l) { EXPECT_EQ(l.crmRecordId, 44); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        c.check(LinkedinLeadModel::fromJson(parse(c.json)));
    }
    for (const char *bad : {R"({"latest_post":3})", R"({"raw_unipile_data":"x"})",
                            R"({"raw_unipile_data":{"skills":["x"]}})", R"({"lead_plan":"a"})",
                            R"({"raw_unipile_data":{"company":{"logo_url":1}}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(LinkedinLeadModel::fromJson(parse(bad)), LinkedinLeadReadError);
    }

    const auto page = LinkedinLeadsPaginatedModel::fromJson(parse(R"({"count":"3","results":null})"));
    EXPECT_EQ(page.count, 3);
    EXPECT_TRUE(page.results.isEmpty());
    EXPECT_THROW(LinkedinLeadsPaginatedModel::fromJson(parse(R"({"count":1,"results":[{"id":1},{"latest_post":[]}]})")),
                 LinkedinLeadReadError);
}
