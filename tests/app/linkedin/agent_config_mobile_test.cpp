// The small-screen agent configuration: what it loads from the agent, the
// one update it sends, how a save ends and where it leads, and its page.

#include "app/linkedin/ui/linkedin_parts.h"
#include "tests/support/keeps_place.h"
#include "app/linkedin/ui/setup/messaging_preferences_content.h"
#include "tests/support/stored_fixture.h"
#include "platform/clock/clock.h"
#include "tests/support/shown_icons.h"
#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/core/app_pages.h"
#include "app/linkedin/agent_config_mobile_controller.h"
#include "app/linkedin/agent_setup_controller.h"
#include "app/linkedin/agent_setup_pages.h"
#include "app/linkedin/ui/setup/agent_screen.h"
#include "app/linkedin/ui/linkedin_slider_row.h"
#include "app/linkedin/ui/setup/agent_configuration_screen.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "tests/support/task_runner.h"
#include "tests/support/screen_shots.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The id and name are inserted last, so they win over whatever the caller passed. Id 7 has to
// match the "/ai-sdr/agents/7/" path that the save tests answer.
LinkedinAgent agentConfigAgent(QJsonObject json)
{
    json.insert(u"id"_s, 7);
    json.insert(u"agent_name"_s, u"Ann"_s);
    return LinkedinAccountModel::shared(StoredRecord::fromAnswer(json));
}

// Builds the update a save would send and reads it back from its JSON text, without sending a
// request, so a test can look at it after each round of edits.
QJsonObject agentConfigBody(const AgentConfigurationController &controller)
{
    return QJsonDocument::fromJson(controller.body().body().toJson()).object();
}

} // namespace

// Opens the controller through the Locator with route arguments, so the tests cover how it reads
// its agent as well as what it saves.
class AgentConfigMobileTest : public LinkedinTest
{
protected:
    // The Locator owns the controller behind the returned reference. Tests that open it more than
    // once reset the Locator first, so each round starts from a new controller.
    AgentConfigurationController &open(const QVariant &agent)
    {
        auto &locator = platform::Locator::instance();
        const QVariantMap args{{u"agent"_s, agent}};
        // The factory runs only at the find below, so it keeps its own copy of the arguments.
        locator.lazyPut<AgentConfigurationController>(
            [args] { return std::make_unique<AgentConfigurationController>(args); });
        return locator.find<AgentConfigurationController>();
    }
};

// The form shows some stored values differently from how they are held, so what it displays and
// what it sends are checked apart.
TEST_F(AgentConfigMobileTest, LoadsTheAgentAndSendsUntouchedValuesAsStored)
{
    const LinkedinAgent agent = agentConfigAgent(stored_fixture::record(QJsonObject{
        {u"daily_invite_limit"_s, 0},
        {u"daily_comment_limit"_s, 30},
        {u"daily_message_limit"_s, 80},
        {u"daily_lead_cap"_s, 600},
        {u"auto_generate_enabled"_s, true},
        {u"like_before_invite"_s, true},
        {u"icp_titles"_s, QJsonArray{u"CTO"_s}},
        {u"allowed_languages"_s, QJsonArray{u"English"_s, u"Swahili"_s}},
        {u"comment_tone"_s, u"friendly"_s},
        {u"custom_directions"_s, u"stored"_s},
        {u"sleep_start_hour"_s, 22},
        {u"sleep_end_hour"_s, 7},
    }));
    AgentConfigurationController &c = open(QVariant::fromValue(agent));
    EXPECT_EQ(c.agentId, 7);
    EXPECT_EQ(c.dailyInviteLimit(), 1.0) << "a stored 0 shows as 1";
    EXPECT_EQ(c.dailyLeadCap(), 600.0);
    // The form shows working hours, the record sleeping hours: work starts when sleep ends, at 7,
    // and ends when sleep starts, at 22.
    EXPECT_EQ(c.activeStartTime(), QTime(7, 0));
    EXPECT_EQ(c.activeEndTime(), QTime(22, 0));
    // The stored directions are not shown in the field, so an empty field here does not mean that
    // the user cleared them.
    EXPECT_TRUE(c.customDirectionsController().isEmpty());
    EXPECT_EQ(c.selectedTone(), u"friendly"_s);

    // Untouched: every key the answer held goes exactly as held, no other.
    QJsonObject json = agentConfigBody(c);
    // Walks the keys of the body, so a key the record does not hold compares with an undefined
    // value and fails.
    for (const QString &key : json.keys())
        EXPECT_EQ(json.value(key), agent->stored.value(key)) << qPrintable(key);
    // The default of -1 tells a stored 0 from a missing key, which toInt() would also read as 0.
    EXPECT_EQ(json.value(u"daily_invite_limit").toInt(-1), 0) << "an unmoved slider keeps the stored 0";
    EXPECT_EQ(json.value(u"daily_lead_cap").toInt(), 600);
    EXPECT_EQ(json.value(u"sleep_end_hour").toInt(), 7);
    EXPECT_EQ(json.value(u"sleep_start_hour").toInt(), 22);
    EXPECT_TRUE(json.value(u"like_before_invite").toBool());

    // Edits: a moved slider, a midnight hour, emptied lists, a new list.
    c.dailyInviteLimit.set(12);
    // Midnight is hour 0, the value easiest to mistake for "not set". As the start of work it must
    // be sent as sleep_end_hour 0.
    c.activeStartTime.set(QTime(0, 0));
    // Only the hour is sent, so 22:30 gives sleep_start_hour 22.
    c.activeEndTime.set(QTime(22, 30));
    // Removing the only title leaves an empty list, which has to be sent as such. Leaving the key
    // out would not tell the server that the titles are gone.
    c.removeJobTitle(u"CTO"_s);
    c.removeLanguage(u"English"_s);
    c.removeLanguage(u"Swahili"_s);
    c.industryController.set(u"  SaaS "_s);
    c.addIndustry();
    // The same entry a second time: duplicates are kept, so the body below holds SaaS twice. The
    // first was typed with spaces, which are trimmed on adding.
    c.industryController.set(u"SaaS"_s);
    c.addIndustry();
    c.industryController.set(u"   "_s);
    c.addIndustry();
    EXPECT_EQ(c.industryController(), u"   "_s) << "a blank entry adds nothing and stays typed";
    // Needs no add step: the body reads the field directly and trims it to "Be brief".
    c.customDirectionsController.set(u"  Be brief "_s);
    json = agentConfigBody(c);
    EXPECT_EQ(json.value(u"daily_invite_limit").toInt(), 12);
    EXPECT_EQ(json.value(u"sleep_end_hour").toInt(-1), 0) << "midnight is sent";
    EXPECT_EQ(json.value(u"sleep_start_hour").toInt(), 22);
    EXPECT_EQ(json.value(u"icp_titles").toArray(), QJsonArray{}) << "an emptied list goes as []";
    EXPECT_EQ(json.value(u"allowed_languages").toArray(), QJsonArray{});
    EXPECT_EQ(json.value(u"icp_industries").toArray(), (QJsonArray{u"SaaS"_s, u"SaaS"_s}));
    EXPECT_EQ(json.value(u"custom_directions").toString(), u"Be brief"_s);
    // Set back to the 1 it opened at, the limit is the user's: 1 is sent,
    // not the stored 0.
    c.dailyInviteLimit.set(1);
    // The slider opened at 1, so comparing its value with the opening one would take it for
    // untouched. What counts is that it was set, not where it ended.
    EXPECT_EQ(agentConfigBody(c).value(u"daily_invite_limit").toInt(-1), 1);
}

TEST_F(AgentConfigMobileTest, WithoutAnAgentNothingLoadsOrSaves)
{
    // No argument, a number and a text: none of them holds an agent, and the controller must come
    // up with its defaults instead of failing.
    for (const QVariant &argument : {QVariant(), QVariant(42), QVariant(u"agent"_s)}) {
        platform::Locator::instance().reset();
        AgentConfigurationController &c = open(argument);
        EXPECT_EQ(c.agentId, 0);
        // The defaults without an agent: the lead cap sits at 1, the lowest value, and the lists
        // are empty.
        EXPECT_EQ(c.dailyLeadCap(), 1.0);
        EXPECT_TRUE(c.selectedLanguages.isEmpty());
        // Id 0 stands for no agent, so the save must stop before it builds a path from it.
        runTask(c.updateConfigureAgent());
    }
    // An agent handed over as an object is no record the server sent: it
    // loads nothing, so no save can go over it.
    for (const QVariant &argument : {QVariant(QJsonObject{{u"id"_s, 3}, {u"daily_lead_cap"_s, 40}}),
                                     QVariant(QVariantMap{{u"id"_s, 3}})}) {
        platform::Locator::instance().reset();
        AgentConfigurationController &c = open(argument);
        EXPECT_EQ(c.agentId, 0);
        runTask(c.updateConfigureAgent());
    }
    // One check for all five rounds above, since the backend keeps its list of requests while the
    // Locator is reset.
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Each case runs on a new controller and a new page stack, so no outcome depends on the one
// before.
TEST_F(AgentConfigMobileTest, SaveOutcomes)
{
    struct Case {
        int status;
        QByteArray body;
        QString toast;
        bool closes;
    };
    // A refusal shows the server's `detail` if there is one. A JSON object without it gets the
    // save's own message, and a body that is no object, such as a list or HTML, gets the general
    // one. The empty 204 is a success, so the body must not be needed for that.
    const Case cases[] = {
        {200, "{}", u"Agent configuration saved successfully"_s, true},
        {204, "", u"Agent configuration saved successfully"_s, true},
        {400, R"({"detail":"Limit too high"})", u"Limit too high"_s, false},
        {400, R"({"error":"x"})", u"Failed to save configuration"_s, false},
        {400, R"(["x"])", u"Something went wrong"_s, false},
        {502, "<html>", u"Something went wrong"_s, false},
    };
    for (const Case &c : cases) {
        platform::Locator::instance().reset();
        // Puts /login on top of /home in place of the configuration page: a save that closes its
        // page reveals /home, one that fails leaves /login showing.
        router->offAllNamed(u"/home"_s);
        router->toNamed(u"/login"_s);
        // The first two cases show the same text, so the toast left from the first would satisfy
        // the second.
        toasts->texts.clear();
        AgentConfigurationController &controller = open(QVariant::fromValue(agentConfigAgent({})));
        // The content type says JSON even for the HTML body, so the controller cannot rely on the
        // header to tell them apart.
        backend.answer("PATCH", u"/ai-sdr/agents/7/"_s, Answer::raw(c.body, "application/json", c.status));
        runTask(controller.updateConfigureAgent());
        EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(c.toast); })) << c.status << c.body.constData();
        EXPECT_EQ(router->currentRoute(), c.closes ? u"/home"_s : u"/login"_s) << c.status;
    }
}

// Here a save has to close two pages, the configuration and the agent detail below it, where
// SaveOutcomes sees only one go.
TEST_F(AgentConfigMobileTest, SavedFromTheAgentDetailReturnsToTheManagedAccounts)
{
    // Declared before the router that uses it, so it is destroyed after it.
    QStackedWidget host;
    // Only the route names matter here, so every route builds a bare widget.
    const auto page = [](const QVariantMap &) { return new QWidget; };
    QList<platform::RouteDefinition> routes;
    for (const QString &name : {u"/home"_s, u"/manage-linkedin-accounts"_s, u"/agent-detail"_s,
                                u"/linkedin-agent-configuration"_s})
        routes.append({name, {}, page});
    platform::Router local(routes, &host);
    // Without a transition a page change is complete at once, and the stack can be read right
    // after the save.
    local.setTransitionDuration(0);
    // The controller navigates through the global instance, so the local router has to take that
    // place before the save.
    platform::Router::setInstance(&local);
    local.offAllNamed(u"/home"_s);
    local.toNamed(u"/manage-linkedin-accounts"_s);
    local.toNamed(u"/agent-detail"_s);
    local.toNamed(u"/linkedin-agent-configuration"_s);
    AgentConfigurationController &controller = open(QVariant::fromValue(agentConfigAgent({})));
    backend.answer("PATCH", u"/ai-sdr/agents/7/"_s, Answer::json(QJsonObject{}));
    runTask(controller.updateConfigureAgent());
    EXPECT_EQ(local.stackNames(), (QStringList{u"/home"_s, u"/manage-linkedin-accounts"_s}));
    // Gives the place back to the fixture's router before `local` goes out of scope; otherwise the
    // instance would point to a destroyed object.
    platform::Router::setInstance(router.get());
}

TEST_F(AgentConfigMobileTest, PageCardsChipsAndSave)
{
    // 80 lies above the invite slider's maximum of 50, which the pill check below relies on.
    AgentConfigurationController &c = open(QVariant::fromValue(agentConfigAgent(QJsonObject{
        {u"daily_invite_limit"_s, 80},
    })));
    // Two equal entries, so that removing one by tap shows whether only one of them goes.
    c.jobTitles.assignAll({u"CTO"_s, u"CTO"_s, u"VP"_s});
    // The window is its parent and deletes it, so the test never does.
    auto *screen = new AgentConfigurationScreen(c, window.get());
    window->layout()->addWidget(screen);
    window->resize(420, 900);
    QTest::qWait(1);
    // The cards are addressed by position from here on: 0 holds the limits, 2 the targeting and 5
    // the languages. Adding or moving a card shifts these numbers.
    ASSERT_EQ(screen->headers().size(), 6);
    EXPECT_TRUE(screen->findChildren<SliderRow *>().isEmpty()) << "every card starts closed";
    saveShot(*screen, u"linkedin"_s, u"config_closed"_s);

    // Opening a card turns its arrow half a turn, up, over 300 ms.
    auto *arrow = screen->headers().at(0)->findChild<LinkedinTurningArrow *>(u"cardArrow"_s);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->angle(), 0);
    // Created before the click, so the turn runs on this clock and moves only when the test
    // advances it.
    platform::ManualClock clock;
    QTest::mouseClick(screen->headers().at(0), Qt::LeftButton);
    EXPECT_TRUE(arrow->isOpen());
    clock.advance(150);
    // Halfway through the time the angle is only bounded, not fixed at 90, so the test does not
    // depend on the easing.
    EXPECT_GT(arrow->angle(), 0);
    EXPECT_LT(arrow->angle(), 180);
    // 150 and 200 make 350 ms, past the 300 of the turn, so the arrow must have stopped at exactly
    // 180.
    clock.advance(200);
    EXPECT_EQ(arrow->angle(), 180);

    // A limit above its slider shows in the pill while the thumb stops at 50.
    ASSERT_TRUE(waitUntil([&] { return screen->findChildren<SliderRow *>().size() == 4; }));
    SliderRow *invites = screen->findChildren<SliderRow *>().first();
    EXPECT_EQ(invites->pillText(), u"80"_s);
    EXPECT_EQ(invites->slider()->value(), 50);
    // Drawing the thumb at 50 must not write 50 back: the controller keeps 80, or opening the card
    // would change the limit.
    EXPECT_EQ(c.dailyInviteLimit(), 80.0);

    // Targeting chips: a tap removes the first of two equal entries; Add
    // opens the row, Enter adds, closes the row and clears the input.
    QTest::mouseClick(screen->headers().at(2), Qt::LeftButton);
    QList<TargetingChipField *> fields;
    // The condition assigns `fields` on each try, so the list used below is the one that met the
    // count of two.
    ASSERT_TRUE(waitUntil([&] { return (fields = screen->findChildren<TargetingChipField *>()).size() == 2; }));
    TargetingChipField *titles = fields.first();
    EXPECT_TRUE(test_support::findIcon(titles->chips().first(), u"close"_s)) << "a chip's close icon";
    EXPECT_TRUE(test_support::findIcon(titles->confirmButton(), u"check_mark"_s));
    QTest::mouseClick(titles->chips().first(), Qt::LeftButton);
    // From CTO, CTO, VP one tap leaves CTO, VP: one entry goes, not every equal one.
    EXPECT_EQ(c.jobTitles(), (QStringList{u"CTO"_s, u"VP"_s}));
    ASSERT_EQ(titles->chips().size(), 2);
    EXPECT_TRUE(test_support::findIcon(titles->addButton(), u"plus"_s)) << "the Add pill's plus sign";
    QTest::mouseClick(titles->addButton(), Qt::LeftButton);
    ASSERT_TRUE(titles->isAdding());
    EXPECT_EQ(titles->input()->placeholderText(), u"Enter Job Titles..."_s);
    // Typed with spaces on both sides; the title is stored as "Founder".
    QTest::keyClicks(titles->input(), u" Founder "_s);
    QTest::keyClick(titles->input(), Qt::Key_Return);
    EXPECT_FALSE(titles->isAdding());
    EXPECT_EQ(c.jobTitles(), (QStringList{u"CTO"_s, u"VP"_s, u"Founder"_s}));
    EXPECT_TRUE(titles->input()->text().isEmpty());
    QTest::mouseClick(titles->addButton(), Qt::LeftButton);
    QTest::keyClicks(titles->input(), u"  "_s);
    QTest::mouseClick(titles->confirmButton(), Qt::LeftButton);
    EXPECT_FALSE(titles->isAdding()) << "a blank entry adds nothing and closes the row";
    EXPECT_EQ(c.jobTitles().size(), 3);

    // Languages: Add opens the sheet, never an input row.
    QTest::mouseClick(screen->headers().at(5), Qt::LeftButton);
    // Opening this card adds a third chip field to the two of the targeting card, and as the
    // lowest on the page it comes last in the list.
    TargetingChipField *languages = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        fields = screen->findChildren<TargetingChipField *>();
        return fields.size() == 3 && (languages = fields.last()) != nullptr;
    }));
    QTest::mouseClick(languages->addButton(), Qt::LeftButton);
    EXPECT_FALSE(languages->isAdding());
    PickListSheet *sheet = nullptr;
    // Looked up from the window, because the sheet opens over the page and not inside it.
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<PickListSheet *>()) != nullptr; }));
    EXPECT_EQ(sheet->shownLabels().size(), 12);
    // Rows count from 0, so this is the third language, French. The choice reaches the controller
    // after Done, hence the wait below.
    QTest::mouseClick(sheet->row(2), Qt::LeftButton);
    QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return c.selectedLanguages() == QStringList{u"French"_s}; }));
    saveSettledShot(*screen, u"linkedin"_s, u"config_open"_s);

    // While a save runs the button spins and ignores taps.
    backend.answer("PATCH", u"/ai-sdr/agents/7/"_s, Answer::json(QJsonObject{}));
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    // Checked straight after the click, before the event loop can deliver the answer and end the
    // save.
    EXPECT_TRUE(screen->saveButton()->isLoading());
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !c.isSaving(); }));
    // Both taps together may send only one update; the second came while the first was still
    // running.
    EXPECT_EQ(backend.requestsTo("PATCH", u"/ai-sdr/agents/7/"_s).size(), 1);
}

// A refused save tells its reason over the open cards, the reader kept at
// the foot of the page with the custom directions as typed.
TEST_F(AgentConfigMobileTest, ARefusedSaveKeepsThePlaceOnThePage)
{
    // The agent has no stored settings, since only the typed directions and the position on the
    // page matter here.
    AgentConfigurationController &c = open(QVariant::fromValue(agentConfigAgent({})));
    auto *screen = new AgentConfigurationScreen(c, window.get());
    window->layout()->addWidget(screen);
    window->resize(420, 800);
    // Each opened card pushes the headers below it down, so the movement has to settle before the
    // next one is clicked.
    for (QWidget *header : screen->headers()) {
        QTest::mouseClick(header, Qt::LeftButton);
        settleAnimations();
    }
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<MessagingPreferencesContent *>() != nullptr; }));
    // Accepts either kind of Qt text editor, so the test does not depend on which one the card
    // uses.
    QWidget *directions = screen->findChild<MessagingPreferencesContent *>()->findChild<QPlainTextEdit *>();
    if (!directions)
        directions = screen->findChild<MessagingPreferencesContent *>()->findChild<QTextEdit *>();
    ASSERT_TRUE(directions);
    backend.answer("PATCH", u"/ai-sdr/agents/7/"_s, Answer::detail(400, u"Limit too high"_s));
    // `reload` runs the refused save and `landed` waits for its toast, so the place is compared
    // only once the refusal has been shown.
    EXPECT_TRUE(keepsPlace({.page = screen,
                            .field = directions,
                            .typed = u"Keep it short"_s,
                            .reload = [&] { runTask(c.updateConfigureAgent()); },
                            .at = 1,
                            .landed = [&] { return toasts->texts.contains(u"Limit too high"_s); }}));
}

// Uses the app's own route table, so it checks that each route builds its screen and registers the
// matching controller.
TEST_F(AgentConfigMobileTest, RoutesBuildTheirPagesWithTheirControllers)
{
    // Has to come before routeDefinitions() below: the router gets its routes when it is built,
    // and pages registered later would not be among them.
    registerAgentSetupPages();
    QStackedWidget host;
    platform::Router local(AppPages::routeDefinitions(), &host);
    local.setTransitionDuration(0);
    platform::Router::setInstance(&local);

    ASSERT_TRUE(local.toNamed(u"/agent-setup"_s));
    EXPECT_NE(qobject_cast<AgentScreen *>(local.currentPage()), nullptr);
    EXPECT_TRUE(platform::Locator::instance().isRegistered<AgentController>());

    const LinkedinAgent agent = agentConfigAgent(QJsonObject{{u"daily_lead_cap"_s, 40}});
    // Passes the agent as a route argument, the way the page receives it in use; id 7 and the cap
    // of 40 below show that it reached the controller.
    ASSERT_TRUE(local.toNamed(u"/linkedin-agent-configuration"_s, {{u"agent"_s, QVariant::fromValue(agent)}}));
    EXPECT_NE(qobject_cast<AgentConfigurationScreen *>(local.currentPage()), nullptr);
    // tryFind gives a null pointer where nothing is registered, so a missing controller fails the
    // test cleanly at the next line.
    auto *controller = platform::Locator::instance().tryFind<AgentConfigurationController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->agentId, 7);
    EXPECT_EQ(controller->dailyLeadCap(), 40.0);

    // Each controller goes with its route.
    local.back();
    EXPECT_FALSE(platform::Locator::instance().isRegistered<AgentConfigurationController>());
    // After going back, the setup page is on top. Replacing it, rather than stacking over it,
    // takes its route away and AgentController with it.
    ASSERT_TRUE(local.offNamed(u"/linkedin-agent-configuration"_s));
    EXPECT_FALSE(platform::Locator::instance().isRegistered<AgentController>());
    platform::Router::setInstance(router.get());
    // The registered pages are global and would otherwise stay for the tests that run after this
    // one.
    AppPages::clearPages();
}
