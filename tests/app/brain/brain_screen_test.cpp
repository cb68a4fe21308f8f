// The small-screen brain pages offscreen: loads on tab choice and the lead
// plan page's contact link and regeneration control.

#include "tests/app/brain/brain_fixture.h"

#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/mobile/brain_screen.h"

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
