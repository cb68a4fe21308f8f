// The small-screen brain pages offscreen: loads on tab choice and the lead
// plan page's contact link and regeneration control.

#include "tests/app/brain/brain_fixture.h"

#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/icp_detail_controller.h"
#include "app/brain/mobile/brain_screen.h"
#include "app/brain/mobile/icp_detail_screen.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

TEST_F(BrainTest, SmallScreenTabsLoadWhenShown)
{
    BrainController &brain = startBrain();
    auto *page = new BrainScreen;
    window->layout()->addWidget(page);
    EXPECT_EQ(page->currentTab(), 0);
    const qsizetype icps = backend.countOf("GET", u"/leads/user-icps/"_s);
    page->showTab(3);
    ASSERT_TRUE(waitUntil([&] { return !brain.isLoadingIcps(); }));
    page->showTab(2);
    page->showTab(3);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/leads/user-icps/"_s) == icps + 2; }));
    backend.answer("GET", u"/api/sdr/stage-prompts"_s, Answer::json(QJsonObject{}));
    page->showTab(4);
    ASSERT_TRUE(waitUntil([&] { return brain.stagePrompts().has_value(); }));
    EXPECT_EQ(backend.countOf("GET", u"/leads/user-icps/"_s), icps + 2); // nothing loaded on the way
    brain.goToOnboardingTab();
    EXPECT_EQ(page->currentTab(), 0);
}

TEST_F(BrainTest, LeadPlanPageContactLink)
{
    startBrain();
    QJsonObject withContact = leadJson(5);
    withContact.insert(u"lead_plan"_s, QJsonArray{u"a"_s, u"b"_s});
    withContact.insert(u"crm_record_id"_s, 42);
    for (const auto &[json, shows] : {std::pair{withContact, true}, std::pair{leadJson(6), false}}) {
        LeadPlanDetailScreen page({{u"lead"_s, QVariant::fromValue(LinkedinLeadModel::fromJson(json))}});
        EXPECT_EQ(page.showsViewContact(), shows);
        EXPECT_EQ(page.findChild<QPushButton *>(u"leadPlanViewContact"_s) != nullptr, shows);
        EXPECT_NE(page.findChild<BrainPrimaryButton *>(u"leadPlanRegenerate"_s), nullptr);
    }
}

TEST_F(BrainTest, SmallScreenProfileEntry)
{
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    agent.insert(u"icps"_s, QJsonArray{QJsonObject{{u"id"_s, 4}, {u"name"_s, u"old"_s}}});
    BrainController &brain = startBrain({agent});
    UserIcpModel icp = UserIcpModel::fromJson(QJsonObject{
        {u"id"_s, 4}, {u"name"_s, u"Mid"_s},
        {u"data"_s, QJsonObject{{u"firmographic"_s, QJsonObject{{u"revenueMin"_s, 5}}},
                                {u"personas"_s, QJsonArray{QJsonObject{{u"name"_s, u"CFO"_s}, {u"roles"_s, QJsonArray{u"x"_s}}}}}}}});
    IcpDetailController ctrl(icp);
    ctrl.onInit();
    EXPECT_EQ(ctrl.revenueMinCtrl(), u"5"_s);
    EXPECT_EQ(ctrl.revenueMaxCtrl(), u"0"_s);
    EXPECT_EQ(icp_card::fmtRevenue(icp.revenueRangeUsdM()), u"$5M – $0M"_s);
    EXPECT_EQ(icp_card::fmtHeadcount({999, 1000}), u"999 – 1k"_s);
    EXPECT_EQ(icp_card::fmtHeadcount({1000, 12500}), u"1k – 13k"_s);
    EXPECT_EQ(icp_card::fmtRevenue({999.6, 1000}), u"$1000M – $1B"_s);

    ctrl.startEdit();
    ctrl.headcountMinCtrl.set(u"1,000"_s);
    ctrl.headcountMaxCtrl.set(u"abc"_s);
    ctrl.revenueMaxCtrl.set(u"12.5"_s);
    ctrl.members.at(0)->tagCtrl.set(u" CFO "_s);
    ctrl.addTag(ctrl.members.at(0));
    EXPECT_EQ(ctrl.members.at(0)->tags(), (QList<QString>{u"x"_s, u"CFO"_s}));
    ctrl.addMember();
    const QJsonObject entry = ctrl.entry();
    EXPECT_EQ(entry.value(u"id").toString(), u"4"_s);
    EXPECT_EQ(entry.value(u"headcount_range").toArray(), (QJsonArray{0, 0}));
    EXPECT_EQ(entry.value(u"revenue_range_usd_m").toArray(), (QJsonArray{5, 12.5}));
    EXPECT_EQ(entry.value(u"buying_committee").toArray().at(1).toObject(),
              (QJsonObject{{u"role"_s, u""_s}, {u"tags"_s, QJsonArray()}, {u"description"_s, u""_s}, {u"value_proposition"_s, u""_s}}));

    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::json(QJsonObject{}));
    runTask(ctrl.save());
    EXPECT_FALSE(ctrl.isEditing());
    EXPECT_EQ(backend.countOf("PATCH", u"/ai-sdr/agents/1/"_s), 1);

    // No agent entry of that id: the failure is told and edit mode stays.
    IcpDetailController stray(UserIcpModel::fromJson(QJsonObject{{u"id"_s, 9}}));
    stray.onInit();
    stray.startEdit();
    runTask(stray.save());
    EXPECT_TRUE(stray.isEditing());
    EXPECT_EQ(backend.countOf("PATCH", u"/ai-sdr/agents/1/"_s), 1);
    (void)brain;
}

TEST_F(BrainTest, SmallScreenProfilePage)
{
    startBrain();
    const UserIcpModel plain = UserIcpModel::fromJson(QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Plain"_s}});
    IcpDetailScreen page(plain);
    // Without personas the committee shows only while editing.
    auto committees = [&] {
        int n = 0;
        for (QObject *card : page.findChildren<BrainCard *>())
            n += card->property("committee").toBool() && !card->property("committee").isNull() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(committees(), 0);
    page.controller().nameCtrl.set(u"Changed"_s);
    page.controller().startEdit();
    ASSERT_TRUE(waitUntil([&] { return page.findChild<QLabel *>(u"icpDetailTitle"_s)->text() == u"Edit ICP"_s; }));
    TestClock::flush();
    EXPECT_EQ(committees(), 1);
    page.controller().cancelEdit();
    EXPECT_EQ(page.controller().nameCtrl(), u"Plain"_s);
}
