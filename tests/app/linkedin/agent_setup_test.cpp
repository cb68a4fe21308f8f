// The agent set-up wizard: the checks of its first step, the one update
// it sends and to which agent, how a save ends, its pages and the job-title
// chip field.

#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/core/desktop_nav_controller.h"
#include "app/core/shared_pref.h"
#include "app/linkedin/agent_setup_controller.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/setup/agent_screen.h"
#include "app/linkedin/ui/setup/messaging_preferences_content.h"
#include "app/linkedin/ui/setup/setup_chip_input_field.h"
#include "app/linkedin/ui/setup/setup_parts.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "tests/support/task_runner.h"
#include "tests/support/screen_shots.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The body is written to JSON text and parsed again, so the checks read plain JSON values. A
// parsed QJsonObject lists its keys sorted, so a check on the order of the keys has to ask the
// model's own toJson() instead, as the body test does.
QJsonObject agentSetupBody(const AgentController &controller)
{
    return QJsonDocument::fromJson(controller.buildModel().toJson().toJson()).object();
}

// Files a picture of the given widget in the linkedin group. The tone sheet's picture calls
// saveShot itself because it takes the whole window at a set size.
void agentSetupShot(QWidget *widget, const QString &name) { saveShot(*widget, u"linkedin"_s, name); }

} // namespace

// Adds two helpers to the LinkedIn fixture: one puts a wizard in place through the locator, the
// other reads back the updates that reached the backend. Tests that need no agent build an
// AgentController directly and work on its values alone.
class AgentSetupTest : public LinkedinTest
{
protected:
    // The hub with agents, as the connection leaves it, and the wizard's
    // controller started the way the route's binding starts it.
    AgentController &startWizard(const QString &storedAccount, const QList<QJsonObject> &agents)
    {
        // An empty agent list registers no hub at all, which is how a test makes the controller
        // look its agent up at the backend.
        auto &locator = platform::Locator::instance();
        if (!agents.isEmpty()) {
            auto hub = std::make_unique<LinkedinMainController>();
            QList<LinkedinAgent> list;
            for (const QJsonObject &json : agents)
                list.append(LinkedinAccountModel::shared(StoredRecord::fromAnswer(json)));
            // The list is filled before the hub is registered, so whoever finds the hub finds its
            // agents too.
            hub->agents.assignAll(list);
            locator.put(std::move(hub));
        }
        // An empty account leaves the preference as it is and does not clear it. A test that
        // starts a second wizard without an account must empty the stored value itself.
        if (!storedAccount.isEmpty())
            SharedPref::saveString(PrefKeys::linkedinAccountId, storedAccount);
        // lazyPut only registers the factory, and the controller is built by the find below. The
        // hub and the stored account must therefore be in place before this point. The locator
        // owns the controller, so the returned reference ends with a reset of the locator.
        locator.lazyPut<AgentController>([] { return std::make_unique<AgentController>(); });
        return locator.find<AgentController>();
    }

    // Keeps only the PATCH requests, in the order they came, so that a count of saves is not
    // disturbed by other calls such as fetching the agents.
    QList<loopback::RecordedRequest> patches() const
    {
        QList<loopback::RecordedRequest> out;
        for (const loopback::RecordedRequest &request : backend.requests()) {
            if (request.method == "PATCH")
                out.append(request);
        }
        return out;
    }
};

TEST_F(AgentSetupTest, FirstStepNeedsBothNamesAgentNameFirst)
{
    // stepAfter is 1 where Continue is refused and 2 where it moves on. An empty warning means
    // that no toast may show.
    struct Case {
        QString agent, company, warning;
        int stepAfter;
    };
    // The first row leaves both names blank and expects the agent's warning, which fixes the order
    // of the checks. Spaces and tabs count as blank: " \t" as a company is refused just like an
    // empty one.
    const Case cases[] = {
        {u"   "_s, u""_s, u"Please enter the agent name"_s, 1},
        {u""_s, u"Norvale"_s, u"Please enter the agent name"_s, 1},
        {u"Maya"_s, u" \t"_s, u"Please enter the company name"_s, 1},
        {u"Maya"_s, u"Norvale"_s, QString(), 2},
    };
    for (const Case &c : cases) {
        // Each case gets its own controller, so it starts on step 1 with no values from the case
        // before. The toasts are shared by the cases and have to be cleared by hand.
        AgentController controller;
        toasts->texts.clear();
        controller.agentNameController.set(c.agent);
        controller.companyNameController.set(c.company);
        controller.onContinue();
        EXPECT_EQ(controller.currentStep(), c.stepAfter) << c.agent.toStdString() << "/" << c.company.toStdString();
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(toasts->texts.isEmpty());
        } else {
            // The warning is waited for because it need not be there the moment onContinue
            // returns. The step, by contrast, is settled at once and is read without a wait.
            EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(c.warning); })) << c.warning.toStdString();
        }
    }
    // Nothing on the targeting step is needed; back keeps the values and
    // back on the first step leaves the wizard.
    AgentController controller;
    controller.agentNameController.set(u"Maya"_s);
    controller.companyNameController.set(u"Norvale"_s);
    // The first call passes the name check, 1 to 2, and the second passes the targeting step with
    // nothing filled in, 2 to 3. Two steps back then end on 1.
    controller.onContinue();
    controller.onContinue();
    EXPECT_EQ(controller.currentStep(), 3);
    controller.onBack();
    controller.onBack();
    EXPECT_EQ(controller.currentStep(), 1);
    EXPECT_EQ(controller.agentNameController(), u"Maya"_s);
}

TEST_F(AgentSetupTest, UpdateBodyFromTheWizardsValues)
{
    // No hub, account or agent is set up here: buildModel works from the wizard's values alone.
    AgentController controller;
    controller.agentNameController.set(u"  Maya "_s);
    controller.companyNameController.set(u"Norvale"_s);
    const QJsonObject minimal = agentSetupBody(controller);
    // The list is compared in order and in full, so it also shows what is left out: an untouched
    // wizard sends no industries, titles, monitored pages or tone.
    EXPECT_EQ(controller.buildModel().toJson().keys(),
              (QStringList{u"agent_name"_s, u"company_name"_s, u"allowed_languages"_s, u"daily_invite_limit"_s,
                           u"daily_message_limit"_s, u"daily_lead_cap"_s, u"daily_comment_limit"_s,
                           u"auto_generate_enabled"_s, u"auto_comment_enabled"_s, u"auto_invite_enabled"_s,
                           u"auto_reply_enabled"_s, u"send_invite_with_note"_s}));
    // Spaces around the typed name are gone: "  Maya " is sent as "Maya".
    EXPECT_EQ(minimal.value(u"agent_name").toString(), u"Maya"_s);
    EXPECT_EQ(minimal.value(u"allowed_languages").toArray(), QJsonArray{u"English"_s});
    // 5 invites and 10 messages are the limits before an account age is picked. Picking index 3
    // further down turns the same two keys into 25 and 40.
    EXPECT_EQ(minimal.value(u"daily_invite_limit").toInt(), 5);
    EXPECT_EQ(minimal.value(u"daily_message_limit").toInt(), 10);
    EXPECT_EQ(minimal.value(u"daily_lead_cap").toInt(), 10);
    EXPECT_EQ(minimal.value(u"daily_comment_limit").toInt(), 10);
    EXPECT_TRUE(minimal.value(u"auto_generate_enabled").toBool());
    EXPECT_FALSE(minimal.value(u"auto_reply_enabled").toBool());
    EXPECT_TRUE(minimal.value(u"send_invite_with_note").toBool());

    // The age is not checked as a key of its own here; its effect is read from the invite and
    // message limits.
    controller.onAgeSelected(3);
    // Industries are split at commas, trimmed, and blank parts dropped: " SaaS, ,Healthcare ,"
    // gives SaaS and Healthcare. The pages on the next line are treated the same way but split at
    // line breaks, so the empty line between the two addresses adds no entry.
    controller.industriesController.set(u" SaaS, ,Healthcare ,"_s);
    controller.monitoredPagesController.set(u"https://linkedin.com/company/a\n\n  https://linkedin.com/in/b \n"_s);
    // English is chosen from the start, so this toggle switches it off and leaves no language at
    // all.
    controller.toggleLanguage(u"English"_s);
    controller.selectedTone.set(u"Formal"_s);
    // The cap is a fraction in the wizard and a whole number in the body. It is rounded, not cut:
    // 42.6 is sent as 43.
    controller.leadsPerDay.set(42.6);
    controller.autoGenerateLeads.set(false);
    // Four adds leave two titles. "  CTO " is trimmed and added, the second "CTO" is a duplicate,
    // "cto" counts as a different title because case matters, and the blank one adds nothing.
    controller.jobTitleController.set(u"  CTO "_s);
    controller.addJobTitle();
    controller.jobTitleController.set(u"CTO"_s);
    controller.addJobTitle();
    EXPECT_TRUE(controller.jobTitleController().isEmpty()) << "a duplicate still clears the input";
    controller.jobTitleController.set(u"cto"_s);
    controller.addJobTitle();
    controller.jobTitleController.set(u"   "_s);
    controller.addJobTitle();
    const QJsonObject edited = agentSetupBody(controller);
    EXPECT_EQ(edited.value(u"daily_invite_limit").toInt(), 25);
    EXPECT_EQ(edited.value(u"daily_message_limit").toInt(), 40);
    EXPECT_EQ(edited.value(u"icp_industries").toArray(), (QJsonArray{u"SaaS"_s, u"Healthcare"_s}));
    EXPECT_EQ(edited.value(u"monitored_pages").toArray(),
              (QJsonArray{u"https://linkedin.com/company/a"_s, u"https://linkedin.com/in/b"_s}));
    EXPECT_EQ(edited.value(u"icp_titles").toArray(), (QJsonArray{u"CTO"_s, u"cto"_s}));
    EXPECT_FALSE(edited.contains(u"allowed_languages")) << "no language chosen sends no key, not []";
    EXPECT_EQ(edited.value(u"comment_tone").toString(), u"Formal"_s);
    EXPECT_EQ(edited.value(u"daily_lead_cap").toInt(), 43);
    // The default of true matters: were the key missing, toBool(true) would give true and fail the
    // check. So this shows that false is really sent, not just that the key is absent.
    EXPECT_FALSE(edited.value(u"auto_generate_enabled").toBool(true));

    // Text made only of separators and spaces has no entries left after the split, so the key is
    // dropped rather than sent as an empty list.
    controller.industriesController.set(u" , "_s);
    EXPECT_FALSE(agentSetupBody(controller).contains(u"icp_industries"));
    controller.toggleLanguage(u"English"_s);
    EXPECT_EQ(controller.selectedLanguages(), QStringList{u"English"_s});
}

TEST_F(AgentSetupTest, FinishUpdatesTheConnectedAgentOnly)
{
    // The stored account picks the second agent.
    {
        // The wanted agent stands second in the list, so taking simply the first one would give 11
        // and fail. The match is on the account id: acc-b belongs to agent 12.
        AgentController &controller =
            startWizard(u"acc-b"_s, {agentJson(11, u"A"_s, true, u"acc-a"_s), agentJson(12, u"B"_s, true, u"acc-b"_s)});
        EXPECT_EQ(controller.agentId(), std::optional<qint64>(12));
        controller.agentNameController.set(u"Maya"_s);
        controller.companyNameController.set(u"Norvale"_s);
        backend.answer("PATCH", u"/ai-sdr/agents/12/"_s, Answer::json(QJsonObject{}, 201));
        runTask(controller.finishSetup());
        EXPECT_EQ(controller.currentStep(), 4) << "201 is saved";
        ASSERT_EQ(patches().size(), 1);
        EXPECT_EQ(patches().first().path, u"/ai-sdr/agents/12/"_s);
        EXPECT_FALSE(controller.isSaving());
    }
    // Clears what the first half left behind: the locator's hub and controller, the recorded
    // requests that patches() would count again, and the stored account, which startWizard does
    // not clear when given an empty one. The block above has ended, so its reference to the old
    // controller is no longer in use.
    platform::Locator::instance().reset();
    backend.clearRequests();
    SharedPref::saveString(PrefKeys::linkedinAccountId, QString());

    // No stored account: the first agent is not touched and step 4 does not
    // show without a save.
    {
        AgentController &controller = startWizard(QString(), {agentJson(11, u"A"_s), agentJson(12, u"B"_s)});
        // The step is set directly, without passing the name check, so that a wrong move to step 4
        // would show up as a change from 3.
        controller.currentStep.set(3);
        runTask(controller.finishSetup());
        EXPECT_EQ(controller.currentStep(), 3);
        EXPECT_TRUE(patches().isEmpty());
        EXPECT_TRUE(waitUntil(
            [&] { return toasts->texts.contains(u"Failed to save agent settings. Please try again."_s); }));
    }
}

// Finish sends the limits and the four switches as the wizard shows them,
// touched or not, over an agent that stores others; a value of another key
// the user left alone goes back as stored.
TEST_F(AgentSetupTest, FinishSendsTheLimitsAndSwitchesTheWizardShows)
{
    // Nearly every stored value differs from the wizard's default, so the sent body tells which
    // side a value came from. insert replaces a key that agentJson has already set.
    QJsonObject stored = agentJson(12, u"B"_s, true, u"acc-b"_s);
    for (const auto &[key, value] : std::initializer_list<std::pair<QString, QJsonValue>>{
             {u"daily_invite_limit"_s, 30}, {u"daily_message_limit"_s, 60}, {u"daily_lead_cap"_s, 200},
             {u"daily_comment_limit"_s, 50}, {u"auto_comment_enabled"_s, false}, {u"auto_invite_enabled"_s, false},
             {u"auto_reply_enabled"_s, true}, {u"send_invite_with_note"_s, false},
             {u"allowed_languages"_s, QJsonArray{u"French"_s}}, {u"auto_generate_enabled"_s, false}})
        stored.insert(key, value);
    AgentController &controller = startWizard(u"acc-b"_s, {stored});
    ASSERT_EQ(controller.agentId(), std::optional<qint64>(12));
    // Only the names are filled in. The limits, switches and languages stay untouched, which is
    // the case this test is about.
    controller.agentNameController.set(u"Maya"_s);
    controller.companyNameController.set(u"Norvale"_s);
    backend.answer("PATCH", u"/ai-sdr/agents/12/"_s, Answer::json(QJsonObject{}));
    runTask(controller.finishSetup());
    ASSERT_EQ(patches().size(), 1);
    const QJsonObject sent = patches().first().jsonObject();
    // Both rules can be read from the values. The stored invite limit of 30 goes out as 5, the
    // wizard's own. auto_generate_enabled goes out as the stored false although an untouched
    // wizard without an agent sends true, and the languages stay French, not English.
    const std::pair<QString, QJsonValue> shown[] = {
        {u"daily_invite_limit"_s, 5},       {u"daily_message_limit"_s, 10},     {u"daily_lead_cap"_s, 10},
        {u"daily_comment_limit"_s, 10},     {u"auto_comment_enabled"_s, true},  {u"auto_invite_enabled"_s, true},
        {u"auto_reply_enabled"_s, false},   {u"send_invite_with_note"_s, true}, {u"agent_name"_s, u"Maya"_s},
        {u"allowed_languages"_s, QJsonArray{u"French"_s}}, {u"auto_generate_enabled"_s, false}};
    for (const auto &[key, value] : shown)
        EXPECT_EQ(sent.value(key), value) << key.toStdString();
}

TEST_F(AgentSetupTest, WithoutTheHubTheBackendsListIsSearched)
{
    // The answer has to be ready before the wizard starts, since the controller looks for its
    // agent as it starts. The id is waited for because it comes with the reply, and 9 rather than
    // 5 shows that the account decides, not the position.
    answerAgents({agentJson(5, u"Other"_s, true, u"acc-x"_s), agentJson(9, u"New"_s, true, u"acc-new"_s)});
    AgentController &controller = startWizard(u"acc-new"_s, {});
    ASSERT_TRUE(waitUntil([&] { return controller.agentId().has_value(); }));
    EXPECT_EQ(*controller.agentId(), 9);

    struct Case {
        int status;
        bool saved;
    };
    // Each round goes back to step 3, as the saved one has moved on to 4, and gives the same path
    // a new status. A 400 and a 500 end alike: the step stays and the same general message shows.
    for (const Case c : {Case{204, true}, Case{400, false}, Case{500, false}}) {
        controller.currentStep.set(3);
        toasts->texts.clear();
        backend.answer("PATCH", u"/ai-sdr/agents/9/"_s, Answer::json(QJsonObject{}, c.status));
        runTask(controller.finishSetup());
        EXPECT_EQ(controller.currentStep(), c.saved ? 4 : 3) << c.status;
        if (!c.saved) {
            EXPECT_TRUE(waitUntil(
                [&] { return toasts->texts.contains(u"Failed to save agent settings. Please try again."_s); }));
        }
    }
}

TEST_F(AgentSetupTest, PagesFollowTheSteps)
{
    AgentController &controller =
        startWizard(u"acc-b"_s, {agentJson(12, u"B"_s, true, u"acc-b"_s)});
    auto *screen = new AgentScreen(controller, window.get());
    window->layout()->addWidget(screen);
    window->resize(420, 860);
    QTest::qWait(1);

    // Collects only labels that are not hidden within the screen, so text on a hidden part does
    // not count as shown.
    const auto texts = [screen] {
        QStringList out;
        for (QLabel *label : screen->findChildren<QLabel *>())
            if (label->isVisibleTo(screen))
                out.append(label->text());
        return out;
    };
    auto cards = screen->findChildren<SetupAgeOptionCard *>();
    ASSERT_EQ(cards.size(), 5);
    EXPECT_TRUE(cards.at(0)->isSelected());
    EXPECT_EQ(cards.at(2)->limitsText(), u"15 Invites • 25 Messages/Day"_s);
    QTest::mouseClick(cards.at(4), Qt::LeftButton);
    EXPECT_EQ(controller.selectedAgeIndex(), 4);
    EXPECT_FALSE(cards.at(0)->isSelected());
    EXPECT_TRUE(cards.at(4)->isSelected());
    // The looks move over 200 ms, the new one towards blue, the old to white.
    EXPECT_LT(cards.at(4)->shownSelection(), 1.0);
    EXPECT_GT(cards.at(0)->shownSelection(), 0.0);
    settleAnimations();
    EXPECT_EQ(cards.at(4)->shownSelection(), 1.0);
    EXPECT_EQ(cards.at(0)->shownSelection(), 0.0);
    EXPECT_TRUE(test_support::findIcon(cards.at(4), u"circle_check_filled"_s)) << "the selected card's check circle";
    EXPECT_EQ(screen->findChild<SetupProgressBar *>()->filledSegments(), 1);

    // A meeting link without a scheme is flagged, and Continue still moves on.
    auto *meeting = screen->findChild<AppTextField *>(u"meetingLinkField"_s);
    QTest::keyClicks(meeting->editor(), u"calendly.com/maya"_s);
    EXPECT_TRUE(meeting->hasError());
    QTest::keyClicks(screen->findChild<AppTextField *>(u"agentNameField"_s)->editor(), u"Maya"_s);
    QTest::keyClicks(screen->findChild<AppTextField *>(u"companyNameField"_s)->editor(), u"Norvale"_s);
    agentSetupShot(screen, u"wizard_step1"_s);
    QTest::mouseClick(screen->findChild<PrimaryButton *>(u"continueButton"_s), Qt::LeftButton);
    ASSERT_EQ(controller.currentStep(), 2);
    // The next page's buttons are waited for after a change of step, because currentStep changes
    // before they can be found.
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<PrimaryButton *>(u"skipButton"_s) != nullptr; }));

    // Tapping the empty area of the open monitor card closes it.
    auto *monitor = screen->findChild<SetupExpandableCard *>(u"monitorPagesCard"_s);
    // The point near the top left corner lies on the card's header and opens it. The later click,
    // 4 pixels in from the bottom right corner, uses the size of the open card, so the layout must
    // have run in between.
    QTest::mouseClick(monitor, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_TRUE(controller.isMonitorPagesExpanded());
    EXPECT_TRUE(test_support::findIcon(monitor, u"arrow_up"_s)) << "an open card's arrow points up";
    QTest::qWait(1);
    agentSetupShot(screen, u"wizard_step2"_s);
    QTest::mouseClick(monitor, Qt::LeftButton, {}, QPoint(monitor->width() - 4, monitor->height() - 4));
    EXPECT_FALSE(controller.isMonitorPagesExpanded());

    // Skip while a save runs does nothing; once answered it jumps to step 4.
    controller.isSaving.set(true);
    QTest::mouseClick(screen->findChild<PrimaryButton *>(u"skipButton"_s), Qt::LeftButton);
    controller.isSaving.set(false);
    EXPECT_TRUE(patches().isEmpty());
    controller.onContinue();
    ASSERT_TRUE(waitUntil([&] {
        // Steps 2 and 3 use the same object name for this button, so the title tells them apart.
        // It is looked up anew on each try and may be missing for a moment.
        auto *finish = screen->findChild<PrimaryButton *>(u"continueButton"_s);
        return finish && finish->title() == u"Finish"_s;
    }));
    controller.isMessagingExpanded.set(true);
    controller.isLimitsExpanded.set(true);
    QTest::qWait(1);
    EXPECT_TRUE(test_support::findIcon(screen, u"alert_triangle"_s)) << "the limits warning's icon";
    agentSetupShot(screen, u"wizard_step3"_s);
    // Skip belongs to step 2, so the wizard goes back there first. The single PATCH counted
    // afterwards comes from this click alone, which also confirms that the Skip made during the
    // save sent nothing.
    controller.onBack();
    backend.answer("PATCH", u"/ai-sdr/agents/12/"_s, Answer::json(QJsonObject{}));
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<PrimaryButton *>(u"skipButton"_s) != nullptr; }));
    QTest::mouseClick(screen->findChild<PrimaryButton *>(u"skipButton"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return controller.currentStep() == 4; }));
    EXPECT_EQ(patches().size(), 1);
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<PrimaryButton *>(u"dashboardButton"_s) != nullptr; }));
    // The closing step has neither progress bar nor Continue. These checks come after the wait for
    // the dashboard button, when the closing page is in place.
    EXPECT_EQ(screen->findChild<SetupProgressBar *>(), nullptr);
    EXPECT_EQ(screen->findChild<PrimaryButton *>(u"continueButton"_s), nullptr);
    EXPECT_TRUE(texts().contains(u"Maya from Norvale"_s)) << texts().join(u'|').toStdString();
    EXPECT_TRUE(test_support::findIcon(screen, u"flask"_s)) << "the first What happens next row";
    agentSetupShot(screen, u"wizard_step4"_s);
}

// A step that is refused (a name missing on the first, a failed save on
// the last) tells why and leaves the field typed into and the reader's
// place at the foot of the step as they were.
TEST_F(AgentSetupTest, ARefusedStepKeepsThePlace)
{
    AgentController &controller = startWizard(u"acc-b"_s, {agentJson(12, u"B"_s, true, u"acc-b"_s)});
    auto *screen = new AgentScreen(controller, window.get());
    window->layout()->addWidget(screen);
    window->resize(420, 700);
    TestClock::flush();
    auto *name = screen->findChild<AppTextField *>(u"agentNameField"_s);
    // The typed "Maya" reaches the controller through the field and satisfies the first check, so
    // the refusal that follows is about the company. The place is judged once that toast has
    // shown.
    EXPECT_TRUE(keepsPlace({.page = screen,
                            .field = name->editor(),
                            .typed = u"Maya"_s,
                            .reload = [&] { controller.onContinue(); },
                            .at = 1,
                            .landed = [&] { return toasts->texts.contains(u"Please enter the company name"_s); }}));
    EXPECT_EQ(controller.currentStep(), 1);

    controller.companyNameController.set(u"Norvale"_s);
    // With both names present, two calls go from step 1 to step 3, where the second half takes
    // place.
    controller.onContinue();
    controller.onContinue();
    ASSERT_EQ(controller.currentStep(), 3);
    controller.isMessagingExpanded.set(true);
    controller.isLimitsExpanded.set(true);
    settleAnimations();
    QWidget *field = nullptr;
    // The loop has no break, so the last visible text field in the body is kept. The two sections
    // are opened beforehand, since a field hidden in a closed one would be passed over.
    for (AppTextField *text : screen->body()->findChildren<AppTextField *>())
        if (text->isVisibleTo(screen))
            field = text->editor();
    ASSERT_TRUE(field);
    // The backend gives its own reason, "refused", yet the toast waited for below is the wizard's
    // general message.
    backend.answer("PATCH", u"/ai-sdr/agents/12/"_s, Answer::detail(400, u"refused"_s));
    EXPECT_TRUE(keepsPlace({.page = screen,
                            .field = field,
                            .typed = u"short notes"_s,
                            .reload = [&] { runTask(controller.finishSetup()); },
                            .at = 1,
                            .landed = [&] {
                                return toasts->texts.contains(u"Failed to save agent settings. Please try again."_s);
                            }}));
    EXPECT_EQ(controller.currentStep(), 3);
}

TEST(AgentSetupNames, DisplayNameOfTheClosingStep)
{
    struct Case {
        QString agent, company, shown;
    };
    // Names are trimmed before they are judged: " Maya " alone gives "Maya", and two blanks fall
    // back to "Your Agent". Only when both are there are they joined with "from".
    for (const Case &c : {Case{u" Maya "_s, u""_s, u"Maya"_s}, Case{u""_s, u"Norvale"_s, u"Norvale"_s},
                          Case{u" "_s, u" "_s, u"Your Agent"_s}, Case{u"Maya"_s, u"Norvale"_s, u"Maya from Norvale"_s}})
        EXPECT_EQ(AgentScreen::displayName(c.agent, c.company), c.shown);
}

TEST_F(AgentSetupTest, ChipFieldAddsOnEnterAndRemovesByTheCloseIcon)
{
    AgentController controller;
    // The titles live in the controller. The field shows that list, and calls back to add on Enter
    // and to remove on a chip's close button, so the rules for blank and duplicate titles stay
    // with the controller.
    auto *field = new SetupChipInputField(
        controller.jobTitles, controller.jobTitleController, QString(), [&] { controller.addJobTitle(); },
        [&](const QString &title) { controller.removeJobTitle(title); }, window.get());
    window->layout()->addWidget(field);
    QTest::qWait(1);
    EXPECT_TRUE(field->chipTexts().isEmpty());

    field->line()->setFocus();
    QTest::keyClick(field->line(), Qt::Key_Return);
    EXPECT_TRUE(controller.jobTitles.isEmpty()) << "Enter on an empty line adds nothing";
    for (const QString &title : {u"CTO"_s, u"Head of Sales, EMEA"_s, u"Founder"_s}) {
        QTest::keyClicks(field->line(), title);
        QTest::keyClick(field->line(), Qt::Key_Return);
    }
    EXPECT_EQ(field->chipTexts(), (QStringList{u"CTO"_s, u"Head of Sales, EMEA"_s, u"Founder"_s}))
        << "a comma stays inside one chip";
    EXPECT_TRUE(field->line()->text().isEmpty());
    // Focus has to stay on the line after each Enter, so that several titles can be typed one
    // after another.
    EXPECT_TRUE(field->line()->hasFocus());

    EXPECT_TRUE(test_support::findIcon(field->closeButton(1), u"close"_s));
    // Chips are counted from 0, so button 1 removes "Head of Sales, EMEA", and the list and the
    // chips must both be left with CTO and Founder.
    QTest::mouseClick(field->closeButton(1), Qt::LeftButton);
    EXPECT_EQ(controller.jobTitles(), (QStringList{u"CTO"_s, u"Founder"_s}));
    EXPECT_EQ(field->chipTexts(), (QStringList{u"CTO"_s, u"Founder"_s}));

    // A long title is one line cut with an ellipsis, whole in its tip.
    const QString longTitle = u"Senior Vice President of Global Revenue Operations and Strategy"_s;
    QTest::keyClicks(field->line(), longTitle);
    QTest::keyClick(field->line(), Qt::Key_Return);
    QTest::qWait(1);
    const QList<ElidedLabel *> texts = field->findChildren<ElidedLabel *>(u"setupChipText"_s);
    ElidedLabel *shown = nullptr;
    // The chip is found by its full title, because text() keeps the whole string even when the
    // label draws a cut one; shownText() gives what is drawn.
    for (ElidedLabel *text : texts)
        if (text->text() == longTitle && text->isVisibleTo(field))
            shown = text;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(waitUntil([&] { return texts.first()->width() > 0 && shown->width() > 0; }))
        << "the chips' texts are laid out";
    EXPECT_TRUE(shown->isCut());
    EXPECT_LE(shown->width(), 200);
    // 0x2026 is the single ellipsis character, so three separate dots would not pass.
    EXPECT_TRUE(shown->shownText().endsWith(QChar(0x2026))) << shown->shownText().toStdString();
    agentSetupShot(field, u"job_title_chips"_s);
}

TEST_F(AgentSetupTest, MessagingBlockToneAndLanguages)
{
    AgentController controller;
    // Stored in lower case on purpose: the block shows the tone as it is stored, while the sheet
    // has to match it to the listed "Direct".
    controller.selectedTone.set(u"direct"_s);
    // The source ties the block to the controller's tone and directions. The language list and its
    // toggle are optional; the compact block below is built without them and has no language
    // chips.
    MessagingPreferencesSource source{controller.selectedTone, controller.customDirectionsController,
                                      &controller.selectedLanguages,
                                      [&](const QString &language) { controller.toggleLanguage(language); }};
    auto *block = new MessagingPreferencesContent(source, false, window.get());
    window->layout()->addWidget(block);
    EXPECT_EQ(block->toneText(), u"direct"_s);
    EXPECT_TRUE(test_support::findIcon(block->findChild<QWidget *>(u"toneSelector"_s), u"arrow_right_small"_s))
        << "the tone selector's chevron";
    ASSERT_EQ(block->languageChips().size(), 12);
    EXPECT_TRUE(block->languageChips().first()->property("selected").toBool());
    QTest::mouseClick(block->languageChips().at(1), Qt::LeftButton);
    EXPECT_EQ(controller.selectedLanguages(), (QStringList{u"English"_s, u"Spanish"_s}));

    // The sheet marks the stored tone whatever its case; a pick stores the
    // tone as listed.
    [[maybe_unused]] auto picking = block->showTonePicker();
    QWidget *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<QWidget *>(u"tonePicker"_s)) != nullptr; }));
    QList<QPushButton *> rows;
    for (QPushButton *row : sheet->findChildren<QPushButton *>(u"toneRow"_s))
        rows.append(row);
    ASSERT_EQ(rows.size(), 6);
    QTest::qWait(400); // the sheet's rise
    saveShot(*window, u"linkedin"_s, u"tone_sheet"_s, QSize(420, 860));
    // Row 5 is "Direct" and carries the check although "direct" is stored. Each row has a check
    // label of its own, shown or hidden, so visibility is tested and not just presence.
    EXPECT_TRUE(rows.at(5)->findChild<QLabel *>(u"toneCheck"_s)->isVisibleTo(sheet));
    EXPECT_TRUE(test_support::findIcon(rows.at(5), u"check_mark"_s)) << "the current tone's blue check";
    EXPECT_FALSE(rows.at(0)->findChild<QLabel *>(u"toneCheck"_s)->isVisibleTo(sheet));
    QTest::mouseClick(rows.at(5), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return controller.selectedTone() == u"Direct"_s; }));
    EXPECT_EQ(block->toneText(), u"Direct"_s);

    auto *compact = new MessagingPreferencesContent(
        MessagingPreferencesSource{controller.selectedTone, controller.customDirectionsController}, true,
        window.get());
    QStringList shown;
    // Hidden labels are collected too, so the two texts must be absent from the compact block
    // altogether, not merely hidden.
    for (QLabel *label : compact->findChildren<QLabel *>())
        shown.append(label->text());
    EXPECT_FALSE(shown.contains(u"Fine-tune how the agent communicates"_s));
    EXPECT_FALSE(shown.contains(u"Leave empty to allow all languages"_s));
    EXPECT_TRUE(compact->languageChips().isEmpty());
}

TEST_F(AgentSetupTest, GoToDashboardLeavesTheWizard)
{
    QStackedWidget host;
    // The test looks only at route names, so one factory giving an empty widget serves all three
    // routes.
    const auto page = [](const QVariantMap &) { return new QWidget; };
    QList<platform::RouteDefinition> routes;
    for (const QString &name : {u"/home"_s, u"/agent-setup"_s, u"/linkedin-dashboard"_s})
        routes.append({name, {}, page});
    platform::Router local(routes, &host);
    // Without a transition, the stack's names can be checked straight after each call.
    local.setTransitionDuration(0);
    // The controller is given no router, so the local one is made the current instance for this
    // test. The fixture's router is put back at the end, before the local one goes out of scope.
    platform::Router::setInstance(&local);

    // Small screens: the dashboard takes the wizard's place.
    local.offAllNamed(u"/home"_s);
    local.toNamed(u"/agent-setup"_s);
    AgentController controller;
    controller.goToDashboard();
    EXPECT_EQ(local.stackNames(), (QStringList{u"/home"_s, u"/linkedin-dashboard"_s}));

    // Above the desktop shell: the wizard closes and the shell shows the
    // LinkedIn page as its one page.
    local.offAllNamed(u"/home"_s);
    local.toNamed(u"/agent-setup"_s);
    // Registering the desktop controller is what sends the same goToDashboard call down the other
    // path: the wizard is closed and no dashboard route is put on the stack.
    platform::Locator::instance().put(std::make_unique<DesktopNavController>());
    auto &nav = platform::Locator::instance().find<DesktopNavController>();
    // A page is already open in the shell, so a single entry titled LinkedIn afterwards shows that
    // the entries were replaced and not added to.
    nav.push(new QWidget, u"Other"_s);
    controller.goToDashboard();
    EXPECT_EQ(local.stackNames(), QStringList{u"/home"_s});
    ASSERT_EQ(nav.entries.size(), 1);
    EXPECT_EQ(nav.entries.at(0).title, u"LinkedIn"_s);
    platform::Router::setInstance(router.get());
}
