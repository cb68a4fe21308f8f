// The brain page against the sample backend's seeded agents, profiles and
// AI routes: what a user of scripts/run sees, from identity to a regenerated
// lead plan. With RIVEVAD_SHOTS_DIR set, each step saves what the window shows.

#include "tests/app/brain/brain_fixture.h"

#include "app/brain/desktop/brain_screen_desktop.h"
#include "app/brain/onboard_chat_controller.h"
#include "tests/app/core/sample_backend_fixture.h"
#include "tests/support/screen_shots.h"


using namespace Qt::StringLiterals;

namespace {

// The window, the toasts and the running of tasks come from the base fixtures; this class adds
// just the saving of pictures between steps.
class BrainSampleBackendTest : public OnSampleBackend<LinkedinTest, SampleAi::onSample>
{
protected:
    // Without a folder for pictures it returns at once, so an ordinary run spends no time on
    // animations. Otherwise animations end and pending updates are flushed before the window is
    // saved, or the picture could show a half-drawn state. shot("icp") is saved under
    // "sample_icp".
    void shot(const QString &name)
    {
        if (shotsFolder(u"brain"_s).isEmpty())
            return;
        settleAnimations();
        TestClock::flush();
        saveShot(*window, u"brain"_s, u"sample_"_s + name);
    }
};

} // namespace

// The steps share one page and one controller and build on each other: the save stores what the
// earlier steps entered, and the chat replaces the knowledge sections edited before it. Moving a
// step changes what the later ones find.
TEST_F(BrainSampleBackendTest, WholeBrainAgainstTheSampleData)
{
    auto *page = new BrainScreenDesktop;
    // The layout gives the page to the window as its parent, so the window deletes it.
    window->layout()->addWidget(page);
    BrainController &brain = page->controller();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 3 && brain.selectedAgent() && !brain.isLoadingLeadPlans(); }));
    EXPECT_EQ(brain.openingMode(), 1);
    EXPECT_EQ(BrainController::orderedSectionKeys(brain.knowledgeBase()).size(), 3);
    shot(u"icp"_s);

    // Identity, a knowledge section, a document, a crawl, keywords, save.
    page->selectTab(2);
    brain.companyNameController.set(u"  Sample Company  "_s);
    page->selectTab(3);
    brain.updateKnowledgeSection(u"offer"_s, u"An AI SDR for LinkedIn."_s, u"Offer"_s);
    // Setting pickedDocument takes the place of the file dialog; addDocument then uploads what it
    // finds there.
    brain.pickedDocument.set(platform::PickedFile{u"deck.pdf"_s, {}, 4, "%PDF"});
    runTask(brain.addDocument());
    brain.webLinkUrlController.set(u"https://sample-company.io/about"_s);
    runTask(brain.addWebLink());
    EXPECT_EQ(brain.documents.size(), 1);
    EXPECT_EQ(brain.webLinks.size(), 2);
    shot(u"knowledge"_s);
    runTask(brain.fetchAiStopKeywords());
    EXPECT_GT(brain.stopKeywords.size(), 2);
    runTask(brain.saveConfiguration());
    EXPECT_TRUE(toasts->texts.contains(u"Agent configuration updated successfully."_s));
    // The name was entered with spaces around it. It reads back trimmed from the selected agent,
    // so the save also brought the controller's own agent up to date.
    EXPECT_EQ(brain.selectedAgent()->companyName, u"Sample Company"_s);

    // Profiles: created, starred and deleted.
    const IcpCreateResult created = runTask(brain.createUserIcp(UserIcpModel{}.toWrittenJson(true)));
    // Asserted and not just expected, because the next steps use the new profile's id.
    ASSERT_TRUE(created.icp);
    EXPECT_EQ(brain.userIcps.size(), 4);
    EXPECT_TRUE(runTask(brain.setDefaultUserIcp(created.icp->id, true)));
    EXPECT_TRUE(runTask(brain.deleteUserIcp(created.icp->id)));
    EXPECT_TRUE(runTask(brain.generateIcpFromAi(u"We sell an AI SDR"_s)).has_value());
    const auto loaded = runTask(brain.fetchIcpQuestionnaire(u"SaaS"_s));
    ASSERT_TRUE(loaded.ok());
    const QList<IcpQuestionnaireQuestion> questions = loaded.value();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions.first().isMultiselect());

    // The onboarding chat streams its reply and finalizes.
    auto chat = std::make_unique<OnboardChatController>(brain.selectedAgent()->id, u"sample-company.io"_s);
    bool chatClosed = false;
    // The hook is set before the chat starts, so the close that finalizing asks for is caught in
    // the flag.
    chat->closeChat = [&] { chatClosed = true; };
    chat->onInit();
    ASSERT_TRUE(waitUntil([&] { return !chat->greeting().isEmpty(); }));
    // Choosing a suggested question is enough to send: no text is typed before sendMessage.
    chat->toggleQuestion(chat->followUpQuestions().first());
    runTask(chat->sendMessage());
    ASSERT_EQ(chat->messages.size(), 2);
    // The é takes two bytes in UTF-8, so this also checks that the streamed reply is decoded
    // whole. Index 1 is the reply, after the user's own message.
    EXPECT_TRUE(chat->messages.at(1).content.contains(u"café"_s));
    runTask(chat->finalizeOnboarding());
    EXPECT_TRUE(chatClosed);
    // The "offer" section added earlier is gone: the chat's sections replace the old ones and are
    // not merged into them.
    EXPECT_EQ(BrainController::orderedSectionKeys(brain.knowledgeBase()),
              (QStringList{u"company_overview"_s, u"ideal_buyer"_s, u"differentiators"_s}));
    chat->onClose();

    // Stage previews and a regenerated lead plan.
    page->selectTab(4);
    runTask(brain.fetchStagePreview(brain_stage::pitch));
    EXPECT_FALSE(brain.stagePreviews().value(brain_stage::pitch).isEmpty());
    shot(u"conversation"_s);
    page->selectTab(5);
    ASSERT_TRUE(waitUntil([&] { return !brain.isLoadingLeadPlans() && !brain.leadPlanLeads.isEmpty(); }));
    std::optional<LinkedinLeadModel> planned;
    // The loop does not stop at the first match, so the last lead that has a plan is used.
    for (const LinkedinLeadModel &lead : brain.leadPlanLeads())
        if (!lead.leadPlan.isEmpty())
            planned = lead;
    ASSERT_TRUE(planned);
    brain.selectedLeadPlanLead.set(planned);
    TestClock clock;
    // The task is started but not run to its end here, since it waits on the test clock. The clock
    // is stepped once isWaitingForPlan is true; a step before that would pass before the wait had
    // begun.
    auto regenerating = brain.regenerateLeadPlan();
    ASSERT_TRUE(waitUntil([&] { return brain.isWaitingForPlan(); }));
    clock.step(BrainController::kRegenerationWaitMs);
    ASSERT_TRUE(waitUntil([&] { return !brain.isRegeneratingPlan(); }));
    // planned is a copy taken before the run, so it still holds the old plan to count against.
    EXPECT_EQ(brain.selectedLeadPlanLead()->leadPlan.size(), planned->leadPlan.size() + 1);
    shot(u"lead_plan"_s);
}
