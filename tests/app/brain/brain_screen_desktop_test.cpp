// The desktop brain page and the desktop profile editor: the tab rules, the
// save button's tabs, loads on tab choice, the card grid, and the profile
// editor's create-then-update path. Writes screenshots when asked to.

#include "tests/support/keeps_place.h"
#include "tests/app/brain/brain_desktop_fixture.h"
#include "tests/support/stored_fixture.h"
#include "app/core/desktop_nav_controller.h"
#include "platform/locator/locator.h"

#include <QTest>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

// Goes through the tabs in one run, so later request counts have to allow for tabs opened earlier.
// Tabs 0 and 5 hide the save button and tabs 1 to 4 show it. The stage prompts are loaded once and
// kept, while the lead plans are asked for again at each return to their tab.
TEST_F(BrainDesktopTest, TabsSaveButtonAndLoads)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->selectedTab(), 0);
    EXPECT_FALSE(page->showsSaveButton());
    auto *strip = page->findChild<DtTabStrip *>(u"brainTabStrip"_s);
    ASSERT_NE(strip, nullptr);
    // The badge counts the profiles, two from the fixture.
    EXPECT_EQ(strip->pills().first()->badgeText(), u"2"_s);
    EXPECT_FALSE(strip->pills().at(3)->showsBadge()); // no knowledge sections
    // The create menu's plus and down arrow, the stop keywords' sparkles.
    for (const QString &icon : {u"plus"_s, u"arrow_down"_s, u"sparkle"_s, u"groups"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    brainShot(window.get(), u"brain_icp_tab"_s);
    // Two profiles in a grid of more columns stay a column wide each.
    {
        const QList<QFrame *> cards = page->findChildren<QFrame *>(u"icpCard"_s);
        ASSERT_EQ(cards.size(), 2);
        const int area = cards.first()->parentWidget()->width();
        // With just two columns a column's share and half the width would be the same, and the
        // width check below would prove nothing.
        ASSERT_GT(brain_kit::gridColumns(area), 2) << area;
        // A column's share of the width, not half of it.
        EXPECT_NEAR(cards.first()->width(), brain_kit::gridCardWidth(area), 8.0) << area;
        EXPECT_NEAR(cards.first()->width(), cards.last()->width(), 1);
    }

    for (int tab : {1, 2, 3, 4}) {
        page->selectTab(tab);
        EXPECT_TRUE(page->showsSaveButton()) << tab;
        EXPECT_TRUE(page->findChild<BrainPrimaryButton *>(u"brainSaveConfiguration"_s)->isVisible());
    }
    EXPECT_TRUE(test_support::findIcon(page->findChild<BrainPrimaryButton *>(u"brainSaveConfiguration"_s), u"save"_s));
    page->selectTab(5);
    EXPECT_FALSE(page->showsSaveButton());

    // Tab 4 was already opened in the loop above and is chosen three more times below, with a
    // visit to tab 0 between. The prompts must still have been requested once in all.
    backend.answer("GET", u"/api/sdr/stage-prompts"_s, Answer::json(QJsonObject{{u"PITCH"_s, u"p"_s}}));
    page->selectTab(4);
    ASSERT_TRUE(waitUntil([&] { return brain.stagePrompts().has_value(); }));
    page->selectTab(4);
    page->selectTab(0);
    page->selectTab(4);
    TestClock::flush();
    EXPECT_EQ(backend.countOf("GET", u"/api/sdr/stage-prompts"_s), 1);

    // Tab 5 has been opened before this point, so the requests are counted from here and not from
    // zero.
    const qsizetype plans = backend.countOf("GET", u"/ai-sdr/leads/"_s);
    page->selectTab(5);
    // Waiting for the load to end as well as for the request keeps the next visit from falling
    // into a load that is still running.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/ai-sdr/leads/"_s) == plans + 1 && !brain.isLoadingLeadPlans(); }));
    page->selectTab(0);
    page->selectTab(5);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/ai-sdr/leads/"_s) == plans + 2; }));

    // The knowledge banner's link brings the Onboarding tab.
    page->selectTab(3);
    brainShot(window.get(), u"brain_knowledge_tab"_s);
    // The knowledge cards' headers, drop zone and upload and crawl buttons.
    for (const QString &icon : {u"document"_s, u"globe"_s, u"cloud_upload"_s, u"upload"_s, u"forward_arrow"_s, u"info"_s})
        EXPECT_TRUE(test_support::findIcon(window.get(), icon)) << icon.toStdString();
    // The call goes to the controller, not the page: the page has to follow it to tab 1.
    brain.goToOnboardingTab();
    EXPECT_EQ(page->selectedTab(), 1);
    brainShot(window.get(), u"brain_onboarding_tab"_s);
    page->selectTab(2);
    brainShot(window.get(), u"brain_identity_tab"_s);
    page->selectTab(4);
    brainShot(window.get(), u"brain_conversation_tab"_s);
}

// The header's agent box and the tab strip are made once: a choice of agent,
// a reload of the agents and a change of tab update them in place, so an
// open agent menu stays open and a tab's move runs to its end.
TEST_F(BrainDesktopTest, AgentBoxAndTabStripStayThroughAChoiceAndAReload)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    // A QPointer turns null when its object is destroyed. That lets the checks below ask whether
    // this very widget survived, where a plain pointer would be left dangling.
    const QPointer<LinkedinAgentSelectorDesktop> selector = page->findChild<LinkedinAgentSelectorDesktop *>();
    const QPointer<DtTabStrip> strip = page->findChild<DtTabStrip *>(u"brainTabStrip"_s);
    ASSERT_TRUE(selector && strip);
    selector->openMenu();
    ASSERT_TRUE(selector->menu());
    const QPointer<DtRowMenu> menu = selector->menu();

    brain.onAgentChanged(brain.agents.at(1));
    EXPECT_EQ(selector->titleText(), u"Bob"_s);
    runTask(brain.fetchAgents());
    TestClock::flush();
    // A widget given to deleteLater lives on until its DeferredDelete event is delivered. Without
    // this line a box that had been replaced would still be there and the checks below would pass
    // wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(selector) << "the agent box was kept";
    EXPECT_TRUE(menu) << "the open menu stayed";
    // One box in all: the old one was kept and no second one was built beside it.
    EXPECT_EQ(page->findChildren<LinkedinAgentSelectorDesktop *>().size(), 1);

    page->selectTab(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(strip) << "the strip was kept";
    EXPECT_EQ(strip->currentIndex(), 3);
    EXPECT_EQ(page->findChildren<DtTabStrip *>().size(), 1);
    QJsonObject knowledge{{u"sections"_s, QJsonObject{{u"about"_s, QJsonObject{{u"title"_s, u"About"_s}}}}}};
    // The knowledge is handed over for the selected agent's id. Its single "about" section must
    // turn the badge of tab 3 to "1" on the strip that is already there.
    brain.takeOnboardingKnowledge(brain.selectedAgent() ? brain.selectedAgent()->id : 0, knowledge, {});
    EXPECT_EQ(strip->pills().at(3)->badgeText(), u"1"_s) << "the count follows in place";
}

// A reload of the profiles that brings one more keeps the page where the
// reader had scrolled it.
TEST_F(BrainDesktopTest, AReloadOfTheProfilesKeepsThePlace)
{
    // Twelve profiles, the first of them the default one.
    QJsonArray icps;
    for (int id = 1; id <= 12; ++id)
        icps.append(brainIcpJson(id, u"Profile %1"_s.arg(id), id == 1));
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(icps));
    // The low window leaves part of the twelve cards out of view, so there is a place to scroll to
    // and keep.
    window->resize(1280, 520);
    BrainController &brain = startBrain();
    auto *page = new BrainScreenDesktop;
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 12; }));
    TestClock::flush();
    // The thirteenth profile is added after the first load has ended, so the reload is the first
    // to bring it.
    icps.append(brainIcpJson(13, u"Profile 13"_s));
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(icps));
    // The flush belongs inside the reload: the grid has to be rebuilt before the scroll position
    // is compared, or the check would look at the old cards.
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                runTask(brain.fetchUserIcps());
                                TestClock::flush();
                            }}));
}

TEST(BrainDesktopKitTest, GridColumnsAndRoleColours)
{
    struct Case {
        qreal width;
        int columns;
        qreal cardWidth;
    };
    // Cards share the width left after gaps of 16. At 1000 two columns have one gap, (1000 - 16) /
    // 2 = 492; at 2000 five columns have four, (2000 - 64) / 5 = 387.2. A single column takes the
    // full 300.
    for (const Case &c : {Case{300, 1, 300}, Case{1000, 2, 492}, Case{2000, 5, 387.2}}) {
        EXPECT_EQ(brain_kit::gridColumns(c.width), c.columns) << c.width;
        EXPECT_NEAR(brain_kit::gridCardWidth(c.width), c.cardWidth, 0.01) << c.width;
    }
    // Roles are matched without regard to case but are not trimmed: "ChAmPiOn" gets the champion's
    // green, while " champion" with its leading space gets blue.
    EXPECT_EQ(brain_kit::roleColor(u"ChAmPiOn"_s), QColor(0x00, 0x90, 0x56));
    EXPECT_EQ(brain_kit::roleColor(u" champion"_s), brain_kit::blue);
    EXPECT_EQ(brain_kit::roleColor(u"Budget Controller"_s), QColor(0xE6, 0x51, 0x00));

    // A variable used twice is listed once, at the place where it first appears.
    EXPECT_EQ(brainTemplateVariables(u"Hi {{first_name}} at {{company}}, {{first_name}}"_s),
              (QStringList{u"first_name"_s, u"company"_s}));
    // Spaces inside the braces, single braces and a hyphen in the name each keep a text from being
    // a variable. In "{{{x}}}" the inner pair still counts, so x is the one name found.
    EXPECT_EQ(brainTemplateVariables(u"{{ first_name }} {single} {{a-b}} {{{x}}}"_s), QStringList{u"x"_s});
    // A variable without a sample value stays in the text as written, braces included.
    EXPECT_EQ(brainTemplateSample(u"Hi {{first_name}} {{other}}"_s), u"Hi Alex {{other}}"_s);
}

// With no LinkedIn agent the header offers "Connect LinkedIn" with its plus.
TEST_F(BrainDesktopTest, NoAgentOffersConnectLinkedinWithItsPlus)
{
    // The empty list starts the brain with no agents at all.
    startBrain({});
    auto *page = new BrainScreenDesktop;
    window->layout()->addWidget(page);
    TestClock::flush();
    auto *connect = page->findChild<QPushButton *>(u"brainConnectLinkedin"_s);
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->text(), u"Connect LinkedIn"_s);
    EXPECT_TRUE(test_support::findIcon(connect, u"plus"_s));
    // While agents load, the header shows the sweeping placeholder in its place.
    BrainController &brain = *platform::Locator::instance().tryFind<BrainController>();
    // The flag is set by hand, with no request behind it, so the loading state holds for as long
    // as the checks need it.
    brain.isLoading.set(true);
    TestClock::flush();
    auto *loading = page->findChild<SkeletonView *>(u"brainAgentLoading"_s);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->size(), QSize(300, 48));
    // The placeholder takes the button's place, so that nobody is asked to connect an account
    // before it is known whether there is one.
    EXPECT_EQ(page->findChild<QPushButton *>(u"brainConnectLinkedin"_s), nullptr);
}

// Agents that failed to load are told with Retry, not offered as a LinkedIn to connect.
TEST_F(BrainDesktopTest, FailedAgentLoadIsToldWithRetryNotAsConnect)
{
    // The failing answer has to be in place before the controller exists, because its first load
    // of the agents must meet it. That is why the controller is built here by hand and not by
    // startBrain.
    backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::detail(500, u"agents down"_s));
    auto owned = std::make_unique<BrainController>();
    BrainController &brain = *owned;
    // The locator takes over ownership. The reference taken above stays valid, since moving a
    // unique_ptr does not move the object it points to.
    platform::Locator::instance().put(std::move(owned));
    ASSERT_TRUE(waitUntil([&] { return !brain.isLoading(); }));
    auto *page = new BrainScreenDesktop;
    window->layout()->addWidget(page);
    TestClock::flush();
    // A failed load also leaves the agent list empty, and an empty list alone would bring the
    // connect button. The page has to tell the two apart.
    EXPECT_EQ(page->findChild<QPushButton *>(u"brainConnectLinkedin"_s), nullptr);
    ASSERT_TRUE(page->findChild<QWidget *>(u"brainAgentsFailure"_s));

    // The good answer is set before the click, since Retry sends its request from there.
    answerAgents({brainAgentJson(1, u"Ann"_s)});
    page->findChild<QPushButton *>(u"brainAgentsRetry"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !brain.agents.isEmpty() && !brain.isLoading(); }));
    TestClock::flush();
    EXPECT_EQ(page->findChild<QWidget *>(u"brainAgentsFailure"_s), nullptr);
    // After the retry an agent is selected without the user choosing one.
    EXPECT_EQ(brain.selectedAgent()->agentName, u"Ann"_s);
}

TEST_F(BrainDesktopTest, IcpListShowsPlaceholderCardsWhileLoadingAndANoticeWhenEmpty)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    // Emptying the list and raising the flag by hand gives the loading state without a race
    // against a real answer.
    brain.userIcps.assignAll({});
    brain.isLoadingIcps.set(true);
    TestClock::flush();
    auto *skeleton = page->findChild<SkeletonView *>(u"brainIcpSkeleton"_s);
    ASSERT_NE(skeleton, nullptr);
    // Lets running animations end first, so a card on its way out is not taken for one left
    // behind.
    settleAnimations();
    // The cards of the earlier list are gone, not left drawn under the placeholder.
    for (QFrame *stale : page->findChildren<QFrame *>(u"icpCard"_s))
        EXPECT_FALSE(stale->isVisible());
    // The count follows the placeholder's own width: a width with three columns needs six cards.
    EXPECT_EQ(skeleton->skeletonLayout().countNamed(u"icpCardSkeleton"_s), 2 * brain_kit::gridColumns(skeleton->width()))
        << "two rows of placeholder cards";
    brainShot(window.get(), u"brain_icp_loading"_s);
    // Loading has ended and the list is still empty, which is the one state that calls for the
    // notice.
    brain.isLoadingIcps.set(false);
    TestClock::flush();
    EXPECT_EQ(page->findChild<SkeletonView *>(u"brainIcpSkeleton"_s), nullptr);
    auto *notice = page->findChild<QLabel *>(u"brainEmptyIcps"_s);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), u"No ICPs yet. Run the Onboarding chat to generate them, or click Create ICP to add one."_s);
    EXPECT_TRUE(test_support::findIcon(notice->parentWidget(), u"info"_s));

    // A failed load shows the failure with Retry, not the notice.
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::detail(500, u"down"_s));
    // The list is empty here as well, but because the load failed. Saying "No ICPs yet" would be
    // untrue, so the failure must take the notice's place.
    runTask(brain.fetchUserIcps());
    TestClock::flush();
    EXPECT_EQ(page->findChild<QLabel *>(u"brainEmptyIcps"_s), nullptr);
    auto *failure = page->findChild<DtSectionFailure *>();
    ASSERT_NE(failure, nullptr);
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonArray{brainIcpJson(1, u"Back"_s)}));
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 1; }));
}

// Follows one draft through its life in the editor. While it has no id, delete and the default
// star send nothing; the first save creates it and takes over the id from the answer; saves after
// that update the same profile and do not create a second one.
TEST_F(BrainDesktopTest, NewProfileIsCreatedOnceThenUpdated)
{
    BrainController &brain = startBrain();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    UserIcpModel draft;
    draft.name = u"Digital Health"_s;
    draft.firmographic.industries = {u"Health & Wellness"_s};
    IcpDetailScreenDesktop page(draft);
    IcpDetailDesktopController &ctrl = page.controller();
    EXPECT_TRUE(ctrl.isNew());
    // A draft that already has a name and an industry is not dirty: changes are measured from what
    // the page was opened with.
    EXPECT_FALSE(ctrl.isDirty());
    EXPECT_TRUE(runTask(ctrl.deleteIcp())); // nothing stored, nothing sent
    runTask(ctrl.toggleDefault());
    // The draft's id is still 0, so a star sent too early would go to this address.
    EXPECT_EQ(backend.countOf("PATCH", u"/leads/user-icps/0/"_s), 0);

    // The tag is trimmed on the way in, as the "AWS" in the request below shows.
    ctrl.addTag(ctrl.techStack, u" AWS "_s);
    EXPECT_TRUE(ctrl.isDirty());
    backend.answer("POST", u"/leads/user-icps/"_s, Answer::json(brainIcpJson(9, u"Digital Health"_s), 201));
    ASSERT_TRUE(runTask(ctrl.save()));
    const QJsonObject created = backend.requestsTo("POST", u"/leads/user-icps/"_s).first().jsonObject();
    EXPECT_EQ(created.value(u"is_default"), QJsonValue(false));
    EXPECT_EQ(created.value(u"data").toObject().value(u"techStack").toArray(), QJsonArray{u"AWS"_s});
    // The id comes from the server's answer. It is what turns the next save from a POST into a
    // PATCH.
    EXPECT_EQ(ctrl.id(), 9);
    EXPECT_FALSE(ctrl.isNew());
    EXPECT_FALSE(ctrl.isDirty());

    // An empty name is replaced both in the title and in what is sent, so the server gets
    // "Untitled ICP" and not a blank.
    ctrl.nameController.set(QString());
    EXPECT_EQ(ctrl.title(), u"Untitled ICP"_s);
    backend.answer("PATCH", u"/leads/user-icps/9/"_s, Answer::json(brainIcpJson(9, u"x"_s)));
    ASSERT_TRUE(runTask(ctrl.save()));
    const QJsonObject updated = backend.requestsTo("PATCH", u"/leads/user-icps/9/"_s).last().jsonObject();
    // Leaving is_default out means that saving an edit cannot change which profile is the default.
    EXPECT_FALSE(updated.contains(u"is_default"));
    EXPECT_EQ(updated.value(u"name").toString(), u"Untitled ICP"_s);
    EXPECT_EQ(backend.countOf("POST", u"/leads/user-icps/"_s), 1);
}

// A save of a stored profile sends it as stored but for what the user
// changed, down to one tag list or one key of the firmographic block.
TEST_F(BrainDesktopTest, ProfileSaveSendsOnlyTheChangedKeysOfItsData)
{
    startBrain();
    const QJsonObject stored = stored_fixture::record(brainIcpJson(9, u"Stored"_s));
    const QJsonObject storedData = stored.value(u"data").toObject();
    // name labels the row, edit makes the user's change, data is the whole data block expected in
    // the request, and touched lists the top-level keys that may differ from the stored record.
    struct Case {
        const char *name;
        std::function<void(IcpDetailDesktopController &)> edit;
        QJsonObject data;
        QJsonObject touched;
    };
    // The expected block is a copy of the stored one with one key put in, so the comparison also
    // fails when a save drops, adds or rewrites some other key.
    QJsonObject withPain = storedData;
    withPain.insert(u"painPoints"_s, QJsonArray{u"churn"_s});
    QJsonObject withIndustry = storedData;
    // The industries sit one level deeper. The firmographic block is copied whole and just its
    // list replaced, so its other keys must come through the save unchanged.
    QJsonObject firmographic = storedData.value(u"firmographic").toObject();
    firmographic.insert(u"industries"_s, QJsonArray{u"SaaS"_s, u"Retail"_s});
    withIndustry.insert(u"firmographic"_s, firmographic);
    const QList<Case> cases{
        {"a tag list", [](IcpDetailDesktopController &c) { c.addTag(c.painPoints, u"churn"_s); }, withPain,
         {{u"data"_s, withPain}}},
        {"an industry", [](IcpDetailDesktopController &c) { c.addTag(c.industries, u"Retail"_s); }, withIndustry,
         {{u"data"_s, withIndustry}}},
        {"the name only", [](IcpDetailDesktopController &c) { c.nameController.set(u"Renamed"_s); }, storedData,
         {{u"name"_s, u"Renamed"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row opens its own page on the same stored record, so the edits do not add up.
        IcpDetailScreenDesktop page(UserIcpModel::fromJson(StoredRecord::fromAnswer(stored)));
        c.edit(page.controller());
        backend.answer("PATCH", u"/leads/user-icps/9/"_s, Answer::json(stored));
        ASSERT_TRUE(runTask(page.controller().save()));
        // Requests from the earlier rows are recorded as well; the last one belongs to this row.
        const loopback::RecordedRequest sent = backend.requestsTo("PATCH", u"/leads/user-icps/9/"_s).last();
        EXPECT_EQ(sent.jsonObject().value(u"data").toObject(), c.data);
        EXPECT_TRUE(stored_fixture::sentPartKeepsStored(sent, stored, c.touched));
    }
}

// The server creates the profile but answers with text that holds no id. The save then has to find
// the id from the reloaded list, or the next save would create the profile a second time.
TEST_F(BrainDesktopTest, UnreadableCreateAdoptsTheNewId)
{
    BrainController &brain = startBrain();
    // The two known profiles must be loaded first, since the new one is recognised as the id that
    // was not there before: 1 and 2 are known, so 7 is new.
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    IcpDetailScreenDesktop page(UserIcpModel{});
    IcpDetailDesktopController &ctrl = page.controller();
    backend.answer("POST", u"/leads/user-icps/"_s, Answer::raw("ok", "text/plain", 201));
    backend.answer("GET", u"/leads/user-icps/"_s,
                   Answer::json(QJsonArray{brainIcpJson(1, u"a"_s), brainIcpJson(2, u"b"_s), brainIcpJson(7, u"new"_s)}));
    ASSERT_TRUE(runTask(ctrl.save()));
    EXPECT_EQ(ctrl.id(), 7);
    EXPECT_FALSE(ctrl.isNew());
    // The result of this save is not checked, just where it goes: a PATCH to the adopted id and no
    // further POST.
    runTask(ctrl.save());
    EXPECT_EQ(backend.countOf("POST", u"/leads/user-icps/"_s), 1);
    EXPECT_EQ(backend.countOf("PATCH", u"/leads/user-icps/7/"_s), 1);
}

TEST_F(BrainDesktopTest, ProfilePageLooks)
{
    BrainController &brain = startBrain();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    auto *page = new IcpDetailScreenDesktop(brain.userIcps.at(0));
    window->layout()->addWidget(page);
    TestClock::flush();
    // The editor puts revenue first and adds the word "revenue", unlike the stat label on the
    // record, which starts with the employees.
    EXPECT_EQ(page->controller().firmographicRevenueEmployees(), u"$5M–$50M revenue · 50–500 employees"_s);
    // The tag sections' marks, the committee's add mark and the save button's picture.
    for (const QString &icon : {u"layers"_s, u"trending_up"_s, u"dollar"_s, u"alert_circle"_s, u"shield"_s, u"plus"_s, u"save"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    brainShot(window.get(), u"icp_detail"_s);
}

TEST_F(BrainDesktopTest, BlankProfilePageShowsItsEmptyCards)
{
    startBrain();
    auto *page = new IcpDetailScreenDesktop(UserIcpModel{});
    window->layout()->addWidget(page);
    TestClock::flush();
    for (const QString &icon : {u"globe"_s, u"groups"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    // The hints are looked up by their text among all labels on the page, so the check does not
    // depend on where in the cards they stand.
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"No filters configured"_s));
    EXPECT_TRUE(texts.contains(u"No personas yet"_s));
    EXPECT_TRUE(texts.contains(u"Add roles Rivevad should speak to in this ICP"_s));
    brainShot(window.get(), u"icp_detail_blank"_s);
}

// A card opens its profile's page titled with the name as stored: an ICP
// without a name reads "Untitled ICP" on its card and gives an empty title;
// a blank profile made from the create menu is titled "Untitled ICP".
TEST_F(BrainDesktopTest, ProfileCardOpensItsPageTitledWithTheStoredName)
{
    backend.answer("GET", u"/leads/user-icps/"_s,
                   Answer::json(QJsonArray{brainIcpJson(1, u"Fintech"_s), brainIcpJson(2, QString())}));
    // The navigation controller has to be in the locator before a card is clicked, because its
    // entries are what the checks below read.
    auto &nav = platform::Locator::instance().findOrPut<DesktopNavController>(
        [] { return std::make_unique<DesktopNavController>(); });
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    // Each row gives the profile's id, the name on its card and the title of the page it opens.
    // For the second profile the last two differ.
    for (const auto &[id, card, title] : {std::tuple{1, u"Fintech"_s, u"Fintech"_s}, std::tuple{2, u"Untitled ICP"_s, QString()}}) {
        SCOPED_TRACE(id);
        QWidget *shown = nullptr;
        // The card is found by its icpId property and not by its place in the grid, so the order
        // of the cards does not matter.
        for (QWidget *each : page->findChildren<QWidget *>(u"icpCard"_s))
            if (each->property("icpId").toLongLong() == id)
                shown = each;
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->findChild<ElidedLabel *>(u"icpCardName"_s)->text(), card);
        QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(shown->width() / 2, shown->height() - 4));
        ASSERT_FALSE(nav.entries.isEmpty());
        // The newest page is the last entry, so each click is checked against the entry it added.
        EXPECT_EQ(nav.entries.values().constLast().title, title);
    }
    openBrainIcpDetail(UserIcpModel(), QString());
    EXPECT_EQ(nav.entries.values().constLast().title, u"Untitled ICP"_s);
}
