// The small-screen brain pages offscreen: loads on tab choice, the identity
// and knowledge cards, the template preview, the profile list, card and page,
// and the lead plan cards and page.

#include "tests/app/brain/brain_fixture.h"
#include "tests/support/stored_fixture.h"
#include "tests/support/keeps_place.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/icp_detail_controller.h"
#include "app/brain/mobile/brain_screen.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/brain/mobile/icp_detail_screen.h"
#include "app/brain/mobile/lead_plan_mobile.h"

#include "app/brain/desktop/tabs/brain_identity_tab.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "platform/router/router.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/brain/mobile/brain_mobile_tabs.h"
#include "app/brain/mobile/brain_preview_sheets.h"
#include "app/brain/mobile/icp_mobile.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/chip_input_field.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "platform/overlay/overlay_host.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

// Drives the phone-sized pages and cards with clicks, typed text and direct controller calls, then
// checks the widgets and the requests that the fixture's loopback backend has counted. Apart from
// the tag colour test, the tests take the controller from startBrain, and the widgets on show
// follow that one shared state, so a change made through one view or the controller shows in the
// others. An answer has to be registered before the step that sends its request. After a change,
// TestClock::flush lets the widgets be redrawn before they are looked up, settleAnimations ends
// the slides, and waitUntil or stepUntil waits for a load.
TEST_F(BrainTest, SmallScreenTabsLoadWhenShown)
{
    BrainController &brain = startBrain();
    auto *page = new BrainScreen;
    window->layout()->addWidget(page);
    EXPECT_EQ(page->currentTab(), 0);
    // Counts are compared with a figure taken after the start, so loads made by startBrain or by
    // opening the page don't disturb the checks below.
    const qsizetype icps = backend.countOf("GET", u"/leads/user-icps/"_s);
    page->showTab(3);
    // The first load has to be over before the tab is left, so that the total of icps + 2 stands
    // for two separate loads, one for each showTab(3).
    ASSERT_TRUE(waitUntil([&] { return !brain.isLoadingIcps(); }));
    page->showTab(2);
    page->showTab(3);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/leads/user-icps/"_s) == icps + 2; }));
    // The answer is in place before the tab is shown, because showing tab 4 is what sends the
    // request for the stage prompts.
    backend.answer("GET", u"/api/sdr/stage-prompts"_s, Answer::json(QJsonObject{}));
    page->showTab(4);
    ASSERT_TRUE(waitUntil([&] { return brain.stagePrompts().has_value(); }));
    EXPECT_EQ(backend.countOf("GET", u"/leads/user-icps/"_s), icps + 2); // nothing loaded on the way
    // The call goes to the controller and not to the page, yet the page must end on tab 0: other
    // parts of the app send the user there through the controller alone.
    brain.goToOnboardingTab();
    EXPECT_EQ(page->currentTab(), 0);

    // The tab views slide to the tab chosen, and a swipe moves the strip.
    window->resize(400, 760);
    // The views and the strip are separate widgets that both have to agree with currentTab, so
    // each is checked by itself after a tap and after a swipe.
    auto *views = page->findChild<SwipeTabView *>(u"brainTabBodies"_s);
    ASSERT_NE(views, nullptr);
    // The strip is the small screens' row of round pills.
    auto *strip = page->findChild<AppTabBarCommonWidget *>(u"brainTabStrip"_s);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->count(), 6);
    // The two spaces on each side belong to the pill's text, so the comparison has to include
    // them.
    EXPECT_EQ(strip->pill(4)->text(), u"  Conversation  "_s);
    page->findChild<TabPill *>(u"brainTab1"_s)->click();
    TestClock::flush();
    // The page reports the new tab at once, while the slide still runs. The views' own index is
    // read only after settleAnimations.
    EXPECT_EQ(page->currentTab(), 1);
    settleAnimations();
    EXPECT_EQ(views->currentIndex(), 1);
    EXPECT_TRUE(page->tabBody(1)->isVisible());
    // This goes the opposite way to the tap above: the views move first, and the page and the
    // strip must follow. The body of tab 2 must exist at the end of it too, whichever way the tab
    // was reached.
    views->setCurrentIndex(2, false); // where a swipe to the left ends
    EXPECT_EQ(page->currentTab(), 2);
    EXPECT_EQ(strip->currentIndex(), 2);
    EXPECT_TRUE(page->findChild<TabPill *>(u"brainTab2"_s)->isSelectedLook());
    EXPECT_FALSE(page->findChild<TabPill *>(u"brainTab1"_s)->isSelectedLook());
    ASSERT_NE(page->tabBody(2), nullptr) << "the tab swiped to is built";

    // On screen, a tap loads its tab once the slide has finished.
    settleAnimations();
    // Counted again after the slide has settled, so that the visits made earlier in this test
    // can't be mistaken for the one load expected below.
    const qsizetype icpsNow = backend.countOf("GET", u"/leads/user-icps/"_s);
    page->findChild<TabPill *>(u"brainTab3"_s)->click();
    TestClock::flush();
    // The count on the next line says something only while the slide is still running, so the test
    // stops here if it has already ended.
    ASSERT_TRUE(views->isSettling());
    EXPECT_EQ(backend.countOf("GET", u"/leads/user-icps/"_s), icpsNow) << "no load while sliding";
    settleAnimations();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/leads/user-icps/"_s) == icpsNow + 1; }));
}

// A tab left behind keeps its widgets: coming back to the profiles tab
// loads the list again into the same cards, and the reader's scroll place
// and the keyword field's caret are where they were.
TEST_F(BrainTest, SmallScreenTabsKeepTheirPlaceAcrossASwitch)
{
    // Six profiles with a description make the tab taller than the 760 pixel window, so that half
    // of the scroll range is a real place to come back to.
    QJsonArray icps;
    for (int id = 1; id <= 6; ++id)
        icps.append(QJsonObject{{u"id"_s, id}, {u"name"_s, u"ICP %1"_s.arg(id)},
                                {u"description"_s, u"Software companies that sell to finance teams."_s}});
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(icps));
    BrainController &brain = startBrain();
    window->resize(400, 760);
    auto *page = new BrainScreen;
    window->layout()->addWidget(page);
    page->showTab(1);
    // The body of tab 1 is remembered so that the last check can compare the pointer: after the
    // switches it must be the same widget, not one built again.
    QWidget *identity = page->tabBody(1);
    page->showTab(3);
    // The loading flag falling isn't enough, as the cards are made from the loaded list. The test
    // waits for both before it looks for a card to follow.
    ASSERT_TRUE(waitUntil([&] { return !brain.isLoadingIcps() && page->findChildren<IcpCard *>().size() == 6; }));
    auto *scroll = qobject_cast<QScrollArea *>(page->tabBody(3));
    ASSERT_NE(scroll, nullptr);
    // A QPointer turns null when its object is deleted, so a pointer still set at the end proves
    // that this very card outlived both reloads.
    const QPointer<IcpCard> card = page->tabBody(3)->findChild<IcpCard *>();
    auto *keywords = page->tabBody(3)->findChild<ChipInputField *>(u"targetingKeywords"_s);
    ASSERT_NE(keywords, nullptr);
    // Coming back to the tab loads the profiles again (one more here): the
    // field typed in has the focus back with its text and caret, and the
    // list its place. (Leaving the tab takes the focus, and with it the
    // field's selection, as any line edit's.)
    const qsizetype loads = backend.countOf("GET", u"/leads/user-icps/"_s);
    auto *typedInto = qobject_cast<QLineEdit *>(keywords->input()->editor());
    ASSERT_NE(typedInto, nullptr);
    window->activateWindow();
    // Qt gives the keyboard focus only to a widget in the active window, so the focus checks
    // further down depend on the window being active first.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
    typedInto->setFocus();
    // Three keys put the caret after the third letter, which is the position 3 expected once the
    // tab has been left and shown again.
    QTest::keyClicks(typedInto, u"acq"_s);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    const int place = scroll->verticalScrollBar()->value();
    // The reload brings a seventh profile, so the list really changes. An answer equal to the one
    // on show could leave the widgets alone for that reason and prove little.
    icps.append(QJsonObject{{u"id"_s, 7}, {u"name"_s, u"ICP 7"_s}});
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(icps));
    page->showTab(1);
    page->showTab(3);
    // The flag alone could be false because the load hasn't begun yet, so the wait asks for the
    // extra request as well as for the end of loading.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/leads/user-icps/"_s) == loads + 1 && !brain.isLoadingIcps(); }));
    settleAnimations(); // the views slide back to the tab
    TestClock::flush();
    EXPECT_EQ(QApplication::focusWidget(), typedInto);
    EXPECT_EQ(typedInto->text(), u"acq"_s);
    EXPECT_EQ(typedInto->cursorPosition(), 3);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), place);
    // A reload while the tab shows keeps all of it, the selection too.
    icps.append(QJsonObject{{u"id"_s, 8}, {u"name"_s, u"ICP 8"_s}});
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(icps));
    // keepsPlace compares the page before and after the reload function it is given. The flush
    // inside that function gets the cards redrawn before the second look.
    EXPECT_TRUE(keepsPlace({.page = page->tabBody(3), .field = typedInto, .reload = [&] {
                                runTask(brain.fetchUserIcps());
                                TestClock::flush();
                            }}));
    EXPECT_TRUE(card);
    EXPECT_EQ(page->tabBody(1), identity);
    // The window became the page's parent through the layout. The page is taken out and deleted
    // here, at the end of the test body, instead of being left to the window.
    page->setParent(nullptr);
    delete page;
}

// The small knowledge tab read part way down keeps its place as a section is
// saved or a link is added: its cards and lists are drawn again in place.
TEST_F(BrainTest, SmallKnowledgeTabKeepsThePlaceAcrossASaveAndANewLink)
{
    BrainController &brain = startBrainWithLongKnowledge();
    window->resize(400, 760);
    auto *page = new BrainScreen;
    window->layout()->addWidget(page);
    page->showTab(2);
    settleAnimations();
    TestClock::flush();

    // The places are half way down and the very end. A scroll bar's value is clamped to its range,
    // so at the end even a moment of shorter content would move the reader, which the middle might
    // not show.
    for (const double at : {0.5, 1.0})
        for (const auto &[what, reload] : knowledgeReloads(brain))
            EXPECT_TRUE(keepsPlace({.page = page->tabBody(2), .reload = [&] { reload(); TestClock::flush(); }, .at = at})) << what << " at " << at;
}

// The contact link depends on the lead: one with a plan and a crm_record_id shows it with its
// chevron, plain leadJson data shows neither. The regenerate button and its icon are there in both
// cases.
TEST_F(BrainTest, LeadPlanPageContactLink)
{
    startBrain();
    QJsonObject withContact = leadJson(5);
    withContact.insert(u"lead_plan"_s, QJsonArray{u"a"_s, u"b"_s});
    withContact.insert(u"crm_record_id"_s, 42);
    for (const auto &[json, shows] : {std::pair{withContact, true}, std::pair{leadJson(6), false}}) {
        // The page takes its lead from a map under the key "lead", the same form in which the
        // router hands over its arguments, so no router is needed here.
        LeadPlanDetailScreen page({{u"lead"_s, QVariant::fromValue(LinkedinLeadModel::fromJson(json))}});
        EXPECT_EQ(page.showsViewContact(), shows);
        // The result of the icon lookup is turned into a bool and compared with shows, so one line
        // covers both a chevron that must be there and one that must not.
        EXPECT_EQ(test_support::findIcon(page.findChild<QPushButton *>(u"leadPlanViewContact"_s), u"arrow_right_small"_s) != nullptr,
                  shows) << "the link and its chevron";
        EXPECT_TRUE(test_support::findIcon(page.findChild<QPushButton *>(u"leadPlanRegenerate"_s), u"refresh"_s));
    }
}

// Follows a profile from its edit fields to the PATCH of the agent. The user's profile and the
// agent's stored entry share the id 4 but hold different data, and the save has to merge the edits
// into the stored entry without losing what it doesn't know.
TEST_F(BrainTest, SmallScreenProfileEntry)
{
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    // The stored entry holds an industries list, which the edit fields below don't touch, and two
    // explicit nulls. The industries must come back from the save as they are, while the nulls
    // give way to the edited ranges.
    const QJsonObject storedEntry = stored_fixture::record({{u"id"_s, 4},
                                                            {u"name"_s, u"old"_s},
                                                            {u"industries"_s, QJsonArray{u"SaaS"_s}},
                                                            {u"revenue_range_usd_m"_s, QJsonValue()},
                                                            {u"headcount_range"_s, QJsonValue()}});
    agent.insert(u"icps"_s, QJsonArray{storedEntry});
    BrainController &brain = startBrain({agent});
    // The profile is called Mid while the agent's entry is called old. The name isn't edited
    // below, so old is what the save has to send.
    UserIcpModel icp = UserIcpModel::fromJson(StoredRecord::fromAnswer(QJsonObject{
        {u"id"_s, 4}, {u"name"_s, u"Mid"_s},
        {u"data"_s, QJsonObject{{u"firmographic"_s, QJsonObject{{u"revenueMin"_s, 5}}},
                                {u"personas"_s, QJsonArray{QJsonObject{{u"name"_s, u"CFO"_s}, {u"roles"_s, QJsonArray{u"x"_s}}}}}}}}));
    IcpDetailController ctrl(icp);
    // No page is involved, so the test calls onInit itself before it reads the fields.
    ctrl.onInit();
    EXPECT_EQ(ctrl.revenueMinCtrl(), u"5"_s);
    // The profile gives a revenueMin of 5 and no maximum. The missing end reads as 0, in the field
    // as well as in the formatted range.
    EXPECT_EQ(ctrl.revenueMaxCtrl(), u"0"_s);
    EXPECT_EQ(icp_card::fmtRevenue(icp.revenueRangeUsdM()), u"$5M – $0M"_s);
    EXPECT_EQ(icp_card::fmtHeadcount({999, 1000}), u"999 – 1k"_s);
    EXPECT_EQ(icp_card::fmtHeadcount({1000, 12500}), u"1k – 13k"_s);
    // The unit is chosen before the rounding. 999.6 is below 1000 and stays in millions, where it
    // rounds to $1000M, while 1000 itself becomes $1B.
    EXPECT_EQ(icp_card::fmtRevenue({999.6, 1000}), u"$1000M – $1B"_s);

    ctrl.startEdit();
    // A number with a thousands comma isn't read as a number. It ends as 0 just like the letters
    // in the next field, which gives the pair 0, 0 in the entry.
    ctrl.headcountMinCtrl.set(u"1,000"_s);
    ctrl.headcountMaxCtrl.set(u"abc"_s);
    ctrl.revenueMaxCtrl.set(u"12.5"_s);
    // The tag is typed with spaces around it and must be added without them, after the x that the
    // persona's roles already gave.
    ctrl.members.at(0)->tagCtrl.set(u" CFO "_s);
    ctrl.addTag(ctrl.members.at(0));
    EXPECT_EQ(ctrl.members.at(0)->tags(), (QList<QString>{u"x"_s, u"CFO"_s}));
    // The new member is left blank on purpose. The entry still lists it, with empty texts and an
    // empty tag list, so blank members aren't dropped on the way to the backend.
    ctrl.addMember();
    const QJsonObject entry = ctrl.entry();
    // In the entry the id is the text 4, although the stored entry has the number 4. The saved
    // body further down must keep the number.
    EXPECT_EQ(entry.value(u"id").toString(), u"4"_s);
    EXPECT_EQ(entry.value(u"headcount_range").toArray(), (QJsonArray{0, 0}));
    EXPECT_EQ(entry.value(u"revenue_range_usd_m").toArray(), (QJsonArray{5, 12.5}));
    EXPECT_EQ(entry.value(u"buying_committee").toArray().at(1).toObject(),
              (QJsonObject{{u"role"_s, u""_s}, {u"tags"_s, QJsonArray()}, {u"description"_s, u""_s}, {u"value_proposition"_s, u""_s}}));

    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::json(QJsonObject{}));
    // The save finds the agent's entry by the profile's id, sends the agent's profiles in one
    // PATCH and leaves edit mode when that succeeds.
    runTask(ctrl.save());
    EXPECT_FALSE(ctrl.isEditing());
    EXPECT_EQ(backend.countOf("PATCH", u"/ai-sdr/agents/1/"_s), 1);
    // The agent's entry as stored but for what the user changed: its other
    // criteria, its number id and the untouched name go back as they were.
    QJsonObject expected = storedEntry;
    expected.insert(u"headcount_range"_s, QJsonArray{0, 0});
    expected.insert(u"revenue_range_usd_m"_s, QJsonArray{5, 12.5});
    expected.insert(u"buying_committee"_s, entry.value(u"buying_committee"));
    // The whole array is compared, so a key that was lost, added or changed in type fails here,
    // not only a wrong value in one of the edited fields.
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"icps").toArray(), QJsonArray{expected});

    // After a cancel nothing counts as changed: a save sends the entry as stored.
    ctrl.cancelEdit();
    // Starting an edit again takes the present values as the starting point, and changes() lists
    // only what differs from them.
    ctrl.startEdit();
    EXPECT_TRUE(ctrl.changes().isEmpty());

    // No agent entry of that id: the failure is told and edit mode stays.
    IcpDetailController stray(UserIcpModel::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 9}})));
    stray.onInit();
    stray.startEdit();
    // Id 9 has no entry in the agent. No request goes out, so the PATCH count stays at 1, and the
    // user's edits stay open.
    runTask(stray.save());
    EXPECT_TRUE(stray.isEditing());
    EXPECT_EQ(backend.countOf("PATCH", u"/ai-sdr/agents/1/"_s), 1);
    (void)brain;
}

// Checks the page of a profile without personas: the committee's frame appears with edit mode, and
// a cancel puts the profile's own values back in the fields.
TEST_F(BrainTest, SmallScreenProfilePage)
{
    startBrain();
    const UserIcpModel plain = UserIcpModel::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Plain"_s}}));
    IcpDetailScreen page(plain);
    // Without personas the committee shows only while editing.
    auto committees = [&] {
        int n = 0;
        for (QObject *card : page.findChildren<QFrame *>())
            n += card->property("committee").toBool() && !card->property("committee").isNull() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(committees(), 0);
    // The name is changed before edit mode starts. The cancel at the end must still bring back
    // Plain, so it has to restore from the profile and not from what the field held when the edit
    // began.
    page.controller().nameCtrl.set(u"Changed"_s);
    page.controller().startEdit();
    // The title switches with edit mode, so it serves as the sign that the page has noticed the
    // change. The flush then gets the rest of the page drawn.
    ASSERT_TRUE(waitUntil([&] { return page.title() == u"Edit ICP"_s; }));
    TestClock::flush();
    EXPECT_EQ(committees(), 1);
    page.controller().cancelEdit();
    EXPECT_EQ(page.controller().nameCtrl(), u"Plain"_s);
}

namespace {

// Finds a field by the hint it shows, which must match to the letter. The first match wins, and
// without one the result is nullptr, so a caller that uses the result directly relies on the hint
// being on show.
BrainTextField *brainSmallField(const QWidget *root, const QString &hint)
{
    for (BrainTextField *field : root->findChildren<BrainTextField *>()) {
        // A field has either a one-line or a many-line editor. lineEdit() is null for the second
        // kind, so the hint is then read from textEdit().
        const QString shown = field->lineEdit() ? field->lineEdit()->placeholderText() : field->textEdit()->placeholderText();
        if (shown == hint)
            return field;
    }
    return nullptr;
}

// Gives the tile titles as texts, so that a test can compare the whole list at once and notice an
// extra tile as well as a missing one.
QStringList brainSmallTileTitles(const QWidget *card)
{
    QStringList titles;
    for (QLabel *title : card->findChildren<QLabel *>(u"brainTileTitle"_s))
        titles.append(title->text());
    return titles;
}

// A page is shot at a phone's size, a card at the height it asks for.
void brainSmallShot(QWidget *widget, const QString &name, int height = 0)
{
    // A height of 0, the default, stands for the widget's own size hint. The width is a phone's
    // 390 either way, so texts wrap and are cut as they would be there.
    widget->resize(390, height > 0 ? height : widget->sizeHint().height());
    settleAnimations(); // a tab strip's pill, say, shown as it ends
    saveShot(*widget, u"f25s"_s, name);
}

} // namespace

// The small profile editor changes only the member cards when a member is
// added and only its bar while a save runs: the name being typed keeps its
// focus and caret, and the page its scroll place.
TEST_F(BrainTest, SmallProfileEditorKeepsTheFieldTypedIntoAcrossAMemberAndASave)
{
    BrainController &brain = startBrain();
    window->resize(390, 640);
    const UserIcpModel icp = UserIcpModel::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Plain"_s}}));
    auto *page = new IcpDetailScreen(icp);
    window->layout()->addWidget(page);
    page->controller().startEdit();
    ASSERT_TRUE(waitUntil([&] { return page->title() == u"Edit ICP"_s; }));
    TestClock::flush();
    // Three members are added before the measuring starts, so the form already has cards and the
    // member added during the reload joins existing ones.
    for (int i = 0; i < 3; ++i)
        page->controller().addMember();
    TestClock::flush();
    BrainTextField *name = brainSmallField(page, u"ICP name"_s);
    ASSERT_NE(name, nullptr);
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // The reload passes through each state that could disturb the typing: a new member card, the
    // bar while saving and the bar after it. A flush follows each change, so that the busy state
    // is really drawn and not overtaken by the next one.
    EXPECT_TRUE(keepsPlace({.field = name->lineEdit(),
                            .typed = u" SaaS"_s,
                            .reload = [&] {
                                page->controller().addMember();
                                TestClock::flush();
                                brain.isSaving.set(true);
                                TestClock::flush();
                                brain.isSaving.set(false);
                                TestClock::flush();
                            }}));
    // A profile without personas starts with no members, so the three added at first and the one
    // added in the reload make 4.
    EXPECT_EQ(page->controller().members.size(), 4);
    page->setParent(nullptr);
    delete page;
}

// Edit draws the small profile again in the scroll area on show (as a save
// or a cancel does on the way back): the reader keeps the place.
TEST_F(BrainTest, SmallProfileKeepsItsScrollAreaAndPlaceAcrossAnEdit)
{
    startBrain();
    window->resize(390, 640);
    // Sixteen buyers make the page longer than the 640 pixel window, so there is a scroll place to
    // lose when the page is drawn again.
    QJsonArray personas;
    for (int i = 1; i <= 16; ++i)
        personas.append(QJsonObject{{u"name"_s, u"Buyer %1"_s.arg(i)}, {u"titles"_s, u"VP Sales, CRO"_s}});
    const UserIcpModel icp = UserIcpModel::fromJson(StoredRecord::fromAnswer(QJsonObject{
        {u"id"_s, 3}, {u"name"_s, u"Committee"_s}, {u"data"_s, QJsonObject{{u"personas"_s, personas}}}}));
    auto *page = new IcpDetailScreen(icp);
    window->layout()->addWidget(page);
    TestClock::flush();
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                page->controller().startEdit();
                                ASSERT_TRUE(waitUntil([&] { return page->title() == u"Edit ICP"_s; }));
                                TestClock::flush();
                            }}));
    page->setParent(nullptr);
    delete page;
}

// The small and the desktop identity views are built side by side on one controller. Text typed in
// either must show in the other, and the save must send it.
TEST_F(BrainTest, IdentityCardEditsTheSharedFieldsAndSaveSendsThem)
{
    BrainController &brain = startBrain();
    // Both views are built without a parent, so the unique_ptrs are their only owners.
    std::unique_ptr<QWidget> small(buildBrainIdentityScreen(brain, nullptr));
    std::unique_ptr<QWidget> desktop(buildBrainIdentityTab(brain, nullptr));
    const QString sellHint = u"One short paragraph. What is the product, who it's for, why it matters. Plain English."_s;
    BrainTextField *sell = brainSmallField(small.get(), sellHint);
    ASSERT_NE(sell, nullptr);
    ASSERT_NE(sell->textEdit(), nullptr); // Enter makes a line break
    sell->textEdit()->setPlainText(u"  Analytics\nfor teams  "_s);
    // The other view shows the text exactly as typed, outer spaces included. Trimming belongs to
    // the save: the body sent below has lost the outer spaces but kept the line break inside.
    EXPECT_EQ(brainSmallField(desktop.get(), sellHint)->currentText(), u"  Analytics\nfor teams  "_s);
    // Now the other way round: the desktop field is typed in and the small one has to follow.
    brainSmallField(desktop.get(), u"e.g. Acme Analytics"_s)->lineEdit()->setText(u"Northwind"_s);
    EXPECT_EQ(brainSmallField(small.get(), u"e.g. Acme Analytics"_s)->currentText(), u"Northwind"_s);
    brainSmallShot(small.get(), u"identity"_s, 780);

    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::json(QJsonObject{}));
    runTask(brain.saveConfiguration());
    const QJsonObject body = backend.requestsTo("PATCH", u"/ai-sdr/agents/1/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"product_description").toString(), u"Analytics\nfor teams"_s);
    EXPECT_EQ(body.value(u"company_name").toString(), u"Northwind"_s);
}

// Takes the documents card through its states: nothing picked, a file picked, the upload running
// and the file listed. The picked file is set on the controller, so no file dialog opens.
TEST_F(BrainTest, DocumentsCardUploadsAndLists)
{
    BrainController &brain = startBrain();
    std::unique_ptr<QWidget> card(buildBrainDocumentsCard(brain, nullptr));
    // The button and the count are looked up on each call instead of being kept, since the card
    // takes the button away during an upload and a stored pointer could be out of date.
    auto upload = [&] { return card->findChild<BrainActionButton *>(u"brainUpload"_s); };
    auto count = [&] { return card->findChild<BrainMobileSectionHeader *>()->countText(); };
    EXPECT_EQ(count(), u"0"_s);
    EXPECT_EQ(card->findChild<QLabel *>(u"brainDropText"_s)->text(), u"Click to choose file (.pdf, .txt)"_s);
    // Nothing picked: the tap sends nothing.
    upload()->click();
    TestClock::flush();
    EXPECT_EQ(backend.countOf("POST", u"/api/rag/upload"_s), 0);

    // The picked file is shared state: setting it turns the dashed box blue and puts the file's
    // name where the prompt stood.
    brain.pickedDocument.set(platform::PickedFile{u"deck.PDF"_s, QString(), 3, "pdf"});
    EXPECT_EQ(card->findChild<BrainDashedBox *>()->outline(), brain_kit::blue);
    EXPECT_EQ(card->findChild<QLabel *>(u"brainDropText"_s)->text(), u"deck.PDF"_s);
    // The delay keeps the upload running long enough for the test to see the card without its
    // button.
    backend.answer("POST", u"/api/rag/upload"_s, Answer::json(QJsonObject{}).withDelay(std::chrono::milliseconds(100)));
    TestClock clock;
    upload()->click();
    TestClock::flush();
    // While it runs a progress circle stands in for the button.
    EXPECT_EQ(upload(), nullptr);
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isUploadingDocument(); }, 50));
    TestClock::flush();
    ASSERT_NE(upload(), nullptr);
    EXPECT_EQ(brainSmallTileTitles(card.get()), QStringList{u"deck.PDF"_s}); // no display name: the file name
    EXPECT_EQ(count(), u"1"_s);
    EXPECT_EQ(card->findChild<QToolButton *>(u"brainTileRemove"_s)->toolTip(),
              u"Hide from this list (the uploaded file stays with the agent)"_s);
}

// Two links with the same address but different labels show that a tile's remove button acts on
// its place in the list and not on its address. The test also covers an empty address field and an
// empty list.
TEST_F(BrainTest, WebLinksCardCrawlsAndRemovesByIndex)
{
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    agent.insert(u"web_links"_s, QJsonArray{QJsonObject{{u"url"_s, u"https://a.example"_s}, {u"label"_s, u"first"_s}},
                                            QJsonObject{{u"url"_s, u"https://a.example"_s}, {u"label"_s, u""_s}}});
    BrainController &brain = startBrain({agent});
    std::unique_ptr<QWidget> card(buildBrainWebLinksCard(brain, nullptr));
    // An entry without a label shows its address alone.
    EXPECT_EQ(card->findChildren<QLabel *>(u"brainTileSubtitle"_s).size(), 1);
    card->findChild<BrainActionButton *>(u"brainCrawl"_s)->click();
    TestClock::flush();
    EXPECT_EQ(backend.countOf("POST", u"/api/rag/agents/1/crawl-url"_s), 0); // no address, no request
    // The second of two equal addresses goes; the labelled one stays.
    card->findChildren<QToolButton *>(u"brainTileRemove"_s).at(1)->click();
    TestClock::flush();
    ASSERT_EQ(brain.webLinks.size(), 1);
    EXPECT_EQ(brain.webLinks.at(0).value(u"label"_s), u"first"_s);
    EXPECT_EQ(card->findChild<BrainMobileSectionHeader *>()->countText(), u"1"_s);
    // The list is emptied on the controller, and the card must follow with its hint for an empty
    // list.
    brain.webLinks.clear();
    TestClock::flush();
    EXPECT_NE(card->findChild<QLabel *>(), nullptr);
    QStringList shown;
    for (QLabel *label : card->findChildren<QLabel *>())
        shown.append(label->text());
    EXPECT_TRUE(shown.contains(u"No web links added yet."_s));
}

// Shows the general knowledge sections in their stored order and edits one of them. The card reads
// its sections from the controller's knowledge base and writes the edit back there.
TEST_F(BrainTest, GeneralKnowledgeCardEditsOneSection)
{
    BrainController &brain = startBrain();
    GeneralKnowledgeCard card(brain);
    EXPECT_TRUE(card.isHidden()); // no sections, no card
    // QJsonObject keeps its keys sorted, so about comes before pitch in the sections. Showing
    // pitch first must therefore come from section_order. That list also names gone, which has no
    // section and is to be skipped.
    brain.knowledgeBase.set(QJsonObject{
        {u"company_name"_s, u"Acme"_s},
        {u"section_order"_s, QJsonArray{u"pitch"_s, u"gone"_s, u"about"_s}},
        {u"sections"_s, QJsonObject{{u"about"_s, QJsonObject{{u"title"_s, u"About"_s}, {u"body_md"_s, u"# We <b>sell</b>"_s}}},
                                    {u"pitch"_s, QJsonObject{{u"body_md"_s, u""_s}}}}}});
    TestClock::flush();
    EXPECT_FALSE(card.isHidden());
    QStringList bodies;
    for (QLabel *body : card.findChildren<QLabel *>(u"knowledgeBody"_s))
        bodies.append(body->text());
    EXPECT_EQ(bodies, (QStringList{u"—"_s, u"# We <b>sell</b>"_s})); // in order, "gone" left out, shown as written
    // The body contains <b> tags. A QLabel left to guess the format could take them as markup, so
    // the format has to be plain text for the tags to show as written.
    EXPECT_EQ(card.findChild<QLabel *>(u"knowledgeBody"_s)->textFormat(), Qt::PlainText);

    // The section's key comes first, then the title and the body to begin with. The pitch section
    // has no title and an empty body, so the edit opens with the key as title and nothing as body.
    card.startEdit(u"pitch"_s, u"pitch"_s, QString());
    TestClock::flush();
    // The section being edited shows its two fields outlined in blue.
    const QList<BrainTextField *> fields = card.findChildren<BrainTextField *>();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields.at(0)->lineEdit()->placeholderText(), u"Section title"_s);
    for (BrainTextField *field : fields) {
        // The two editors are different classes, and the ?: operator needs a common type. The cast
        // to QWidget gives it one, which is enough to read the style sheet.
        QWidget *editor = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->textEdit();
        EXPECT_TRUE(editor->styleSheet().contains(u"border:1px solid #2196F3"_s)) << editor->styleSheet().toStdString();
    }
    card.editTitle.set(u"  Pitch  "_s);
    card.editBody.set(u"  Short.  "_s);
    card.saveEdit();
    TestClock::flush();
    // The saved section is read back from the controller's knowledge base. The title and the body
    // have lost their outer spaces, and the key being edited is empty again, which ends the edit.
    const QJsonObject pitch = brain.knowledgeBase().value(u"sections").toObject().value(u"pitch").toObject();
    EXPECT_EQ(pitch.value(u"title").toString(), u"Pitch"_s);
    EXPECT_EQ(pitch.value(u"body_md").toString(), u"Short."_s);
    EXPECT_TRUE(card.editedKey().isEmpty());
}

// Checks what the template preview does with placeholders: known ones are filled with sample
// values, unknown ones stay as written, and each name is listed once below however often it is
// used.
TEST_F(BrainTest, TemplatePreviewFillsAndListsPlaceholders)
{
    // In each case, chips holds one item for every place in the text, while listed holds each
    // placeholder once, in its raw form.
    struct Case {
        const char *name;
        QString text;
        QStringList chips; // the placeholders in the box, as shown
        QStringList listed;
        bool empty = false;
    };
    // In the first case first_name occurs twice and your_company once. That gives three chips,
    // Alex, Alex and Tolvenark, but only two listed names. A name with spaces inside the braces
    // isn't a placeholder and gives neither.
    const QList<Case> cases{
        {"repeated and known", u"Hi {{first_name}}, {{first_name}} from {{your_company}}"_s,
         {u"Alex"_s, u"Alex"_s, u"Tolvenark"_s}, {u"{{first_name}}"_s, u"{{your_company}}"_s}},
        {"unknown name", u"See {{deal_size}}"_s, {u"{{deal_size}}"_s}, {u"{{deal_size}}"_s}},
        {"spaces inside", u"Hi {{ first_name }}"_s, {}, {}},
        {"white space only", u" \n\t "_s, {}, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BrainTemplatePreviewBottomSheet sheet(c.text);
        EXPECT_EQ(sheet.variableChips(), c.listed);
        EXPECT_EQ(sheet.findChild<QLabel *>(u"brainTemplateEmpty"_s) != nullptr, c.empty);
        // The chips are compared only if the sheet has a text view. For a blank text the check of
        // the empty label above is the one that counts.
        if (auto *view = sheet.findChild<AppHtmlView *>()) {
            EXPECT_EQ(view->chipTexts(), c.chips);
        }
    }
    BrainTemplatePreviewBottomSheet unknown(u"{{deal_size}} {{company}}"_s);
    const QList<QLabel *> chips = unknown.findChildren<QLabel *>(u"brainVariableChip"_s);
    // The chips carry a known flag, in the order of the text: deal_size has no sample value,
    // company has one.
    EXPECT_FALSE(chips.at(0)->property("known").toBool());
    EXPECT_TRUE(chips.at(1)->property("known").toBool());
    // Line breaks, typed or as "<br>", stay line breaks.
    BrainTemplatePreviewBottomSheet lines(u"One\nTwo<br>Three"_s);
    lines.resize(390, 400);
    // A text document may hold a break as a newline or as the paragraph separator U+2029. Both are
    // counted, so the two breaks add up to 2 whichever form they take.
    EXPECT_EQ(lines.findChild<AppHtmlView *>()->shownText().count(u'\n') + lines.findChild<AppHtmlView *>()->shownText().count(QChar(0x2029)), 2);
    brainSmallShot(&unknown, u"template_preview"_s);
}

// The preview of the opening message depends on the mode. A fixed template is filled in on the
// device without a request, while the AI prompt is sent to the backend and the sheet shows the
// answer.
TEST_F(BrainTest, OpeningPreviewFollowsTheMode)
{
    BrainController &brain = startBrain();
    std::unique_ptr<QWidget> tab(buildBrainConversationScreen(brain, window.get()));
    window->layout()->addWidget(tab.get());
    // Both texts are set before the mode is touched, so that each mode can be shown to display and
    // keep its own.
    brain.openingPromptController.set(u"ai words"_s);
    brain.openingTemplateController.set(u"Hi {{first_name}}"_s);
    auto *host = platform::OverlayHost::of(window.get());
    // The button is looked up at each use, as a change of mode may draw the opening stage again
    // with a new one.
    auto openingPreview = [&] {
        return tab->findChild<QWidget *>(u"stage_OPENING"_s)->findChild<BrainPreviewButton *>();
    };
    // The mode is the kit's switcher of two segments; a tap on one sets it.
    auto *modes = tab->findChild<CommonTabSwitcher *>(u"openingModes"_s);
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(modes->count(), 2);
    EXPECT_EQ(modes->segment(1)->text(), u"Fixed Template"_s);
    EXPECT_EQ(modes->selectedIndex(), 0);
    modes->segment(1)->click();
    TestClock::flush();
    EXPECT_EQ(brain.openingMode(), 1);
    EXPECT_EQ(modes->selectedIndex(), 1);
    EXPECT_EQ(tab->findChild<BrainTextField *>(u"opening_template"_s)->currentText(), u"Hi {{first_name}}"_s);
    openingPreview()->click();
    TestClock::flush();
    // One layer on the overlay host means that the sheet has opened, and the count of 0 on the
    // next line shows that it did so without asking the backend.
    EXPECT_EQ(host->layerCount(), 1);
    EXPECT_EQ(backend.countOf("POST", u"/api/sdr/stage-prompts/preview"_s), 0);
    // The template's sheet is closed and its animation ended before the second preview, so the two
    // sheets don't overlap.
    host->closeAllLayers();
    settleAnimations();

    backend.answer("POST", u"/api/sdr/stage-prompts/preview"_s, Answer::json(QJsonObject{{u"preview"_s, u"Hello Alex"_s}}));
    // This time the mode is set on the controller and not by a tap. The stage must still swap the
    // template field for the AI prompt field.
    brain.openingMode.set(0);
    TestClock::flush();
    EXPECT_EQ(tab->findChild<BrainTextField *>(u"opening_ai"_s)->currentText(), u"ai words"_s);
    openingPreview()->click();
    // The loading state is kept per stage, so the wait looks at the OPENING entry alone.
    ASSERT_TRUE(waitUntil([&] { return !brain.stagePreviewLoading().value(u"OPENING"_s); }));
    TestClock::flush();
    auto *sheet = window->findChild<BrainApiPreviewBottomSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->shownText(), u"Hello Alex"_s);
    EXPECT_EQ(backend.countOf("POST", u"/api/sdr/stage-prompts/preview"_s), 1);
    tab.release()->setParent(nullptr);
}

// Follows a profile card from its chips and its shortened description to the star that makes it
// the default, then follows the list as it reloads, keeps its cards and opens a profile's page.
TEST_F(BrainTest, ProfileCardsChipsStarAndList)
{
    // Builds a profile from its ranges. A 0 at both ends stands for a range that isn't set.
    auto icp = [](qint64 id, bool isDefault, double revMin, double revMax, qint64 empMin, qint64 empMax) {
        return UserIcpModel::fromJson(StoredRecord::fromAnswer(QJsonObject{
            {u"id"_s, id}, {u"name"_s, u"ICP %1"_s.arg(id)}, {u"is_default"_s, isDefault},
            {u"data"_s, QJsonObject{{u"firmographic"_s, QJsonObject{{u"revenueMin"_s, revMin}, {u"revenueMax"_s, revMax},
                                                                      {u"employeesMin"_s, empMin}, {u"employeesMax"_s, empMax}}}}}}));
    };
    BrainController &brain = startBrain();
    struct Case {
        const char *name;
        UserIcpModel icp;
        QStringList chips;
    };
    // A range with at least one end set gets a chip, so 0 to 50 shows as $0M – $50M and 0 to 0
    // shows nothing. In the last case 1500 and 2500 million are 1.5 and 2.5 billion and round up
    // to $2B and $3B. Revenue comes first, then headcount, then Default.
    const QList<Case> cases{
        {"no ranges", icp(1, false, 0, 0, 0, 0), {}},
        {"revenue from 0", icp(2, false, 0, 50, 0, 0), {u"$0M – $50M"_s}},
        {"default only", icp(3, true, 0, 0, 0, 0), {u"Default"_s}},
        {"all", icp(4, true, 1500, 2500, 50, 1200), {u"$2B – $3B"_s, u"50 – 1k"_s, u"Default"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IcpCard card(brain, c.icp);
        EXPECT_EQ(card.chipLabels(), c.chips);
        // A profile without chips has no row for them at all, so it leaves no empty space on the
        // card.
        EXPECT_EQ(card.findChild<QWidget *>(u"icpCardChips"_s) != nullptr, !c.chips.isEmpty());
    }

    // A long description is cut after three lines.
    UserIcpModel wordy = cases[0].icp;
    wordy.description = QString(u"Mid-market software companies that sell to finance teams. "_s).repeated(8);
    IcpCard wordyCard(brain, wordy);
    auto *description = wordyCard.findChild<ElidedLabel *>(u"icpCardDescription"_s);
    // The label gets exactly the height that it asks for at this width, so the cut comes from its
    // own limit of lines and not from a height chosen by the test.
    description->resize(260, description->heightForWidth(260));
    const QString cut = description->shownText();
    // Two line breaks make three lines. The full description is still there in text(), because
    // only the shown text is shortened.
    EXPECT_EQ(cut.count(u'\n'), 2);
    EXPECT_TRUE(cut.endsWith(u"…"_s));
    EXPECT_EQ(description->text(), wordy.description);

    BrainIcpListCard list(brain);
    EXPECT_EQ(list.state(), u"empty"_s);
    int wentToOnboarding = 0;
    // The button doesn't change tabs itself. It calls the controller's hook, which the test
    // replaces with a counter.
    brain.onGoToOnboardingTab = [&] { ++wentToOnboarding; };
    list.findChild<QPushButton *>(u"icpGoToOnboarding"_s)->click();
    EXPECT_EQ(wentToOnboarding, 1);

    // The default star does nothing; another star asks for the default and
    // the list shows the progress circle while it reloads.
    IcpCard(brain, cases[2].icp).tapStar();
    TestClock::flush();
    EXPECT_EQ(backend.countOf("PATCH", u"/leads/user-icps/3/"_s), 0);
    backend.answer("PATCH", u"/leads/user-icps/1/"_s, Answer::json(QJsonObject{}));
    // The delay gives the test time to see the list in its loading state before the new profiles
    // arrive.
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"A"_s}}}).withDelay(std::chrono::milliseconds(200)));
    TestClock clock;
    // The card is a temporary that is destroyed at the end of this statement, so the PATCH and the
    // reload after it have to get by without the card that started them.
    IcpCard(brain, cases[0].icp).tapStar();
    ASSERT_TRUE(stepUntil(clock, [&] { return brain.isLoadingIcps(); }));
    EXPECT_EQ(list.state(), u"loading"_s);
    EXPECT_EQ(backend.requestsTo("PATCH", u"/leads/user-icps/1/"_s).first().jsonObject(), (QJsonObject{{u"is_default"_s, true}}));
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isLoadingIcps(); }, 50));
    EXPECT_EQ(list.state(), u"cards"_s);
    // A list set again keeps the card of a profile left as it was.
    const QPointer<IcpCard> kept = list.findChild<IcpCard *>();
    // The first profile is passed in again unchanged together with a new one, so one card should
    // be reused and one should be made.
    brain.userIcps.assignAll({brain.userIcps().first(), cases[1].icp});
    TestClock::flush();
    // deleteLater removes a widget only when its deferred delete event is handled. Sending those
    // events now makes sure that a card on its way out is really gone before the QPointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(kept);
    EXPECT_EQ(list.findChildren<IcpCard *>().size(), 2);
    brainSmallShot(&list, u"icp_list"_s);
    // A tap on a card opens its page over the window, with its own editor.
    window->layout()->addWidget(&list);
    TestClock::flush();
    QTest::mouseClick(list.findChild<IcpCard *>(), Qt::LeftButton, {}, QPoint(40, 20));
    TestClock::flush();
    auto *detail = window->findChild<IcpDetailScreen *>();
    ASSERT_NE(detail, nullptr);
    // The page that opens must hold the profile of the card that was tapped, here the one with id
    // 1.
    EXPECT_EQ(detail->controller().icp.id, 1);
    platform::OverlayHost::of(window.get())->closeAllLayers();
    settleAnimations();
    // The list is a local object, so it is taken out of the window before it goes out of scope.
    list.setParent(nullptr);
}

// colorsFor needs neither a window nor a controller, so this test does without the fixture. The
// cases show that upper case doesn't matter, and that Economic decision maker gets the same purple
// as Economic Buyer.
TEST(BrainTagPillTest, ColoursByFirstKeyword)
{
    const QColor purple(0x80, 0x00, 0x80), yellow(0xB4, 0x53, 0x09), red(0xEF, 0x44, 0x44), green(0x00, 0x90, 0x56);
    const QList<std::pair<QString, QColor>> cases{
        {u"Economic Buyer"_s, purple},  {u"Budget Controller"_s, yellow}, {u"Risk Owner"_s, red},
        {u"Technical Champion"_s, green}, {u"End User"_s, brain_kit::blue}, {u"Economic decision maker"_s, purple},
        {u"BLOCKER"_s, red},
    };
    for (const auto &[tag, color] : cases)
        EXPECT_EQ(icp_tag::colorsFor(tag).second, color) << tag.toStdString();
}

// Checks the keyword field against the controller's list: typed words are trimmed, doubles are
// left out and suggested words are added at the end.
TEST_F(BrainTest, TargetingRulesKeywords)
{
    BrainController &brain = startBrain();
    TargetingRulesCard card(brain);
    EXPECT_EQ(card.keywords()->shownEmptyText(), u"No keywords yet"_s);
    card.keywords()->input()->setText(u"  pricing "_s);
    card.keywords()->submit();
    // The first entry was stored without its spaces, so this one counts as the same word and the
    // list keeps a single item.
    card.keywords()->input()->setText(u"pricing"_s);
    card.keywords()->submit();
    EXPECT_EQ(brain.stopKeywords(), QList<QString>{u"pricing"_s});
    EXPECT_EQ(card.keywords()->values(), QStringList{u"pricing"_s});
    // One of the two suggestions is in the list already. Only demo is new, so the result is
    // pricing followed by demo. The delay keeps the request open while the test checks that the
    // button is gone.
    backend.answer("POST", u"/api/sdr/agents/generate-text"_s,
                   Answer::json(QJsonObject{{u"items"_s, QJsonArray{u"demo"_s, u"pricing"_s}}}).withDelay(std::chrono::milliseconds(100)));
    TestClock clock;
    card.findChild<BrainPreviewButton *>(u"targetingSuggest"_s)->click();
    TestClock::flush();
    EXPECT_EQ(card.findChild<BrainPreviewButton *>(u"targetingSuggest"_s), nullptr); // the progress circle instead
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isSuggestingStopKeywords(); }, 50));
    EXPECT_EQ(card.keywords()->values(), (QStringList{u"pricing"_s, u"demo"_s}));
}

// Goes through the profile page as a user would: look, edit, add and remove members, save, and
// look again. Here the edits pass through the widgets, not through the controller's fields.
TEST_F(BrainTest, ProfilePageEditsThroughItsFields)
{
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    // The entry's id is the text 4 while the profile below has the number 4. The save still has to
    // match the two.
    agent.insert(u"icps"_s, QJsonArray{QJsonObject{{u"id"_s, u"4"_s}, {u"name"_s, u"old"_s}, {u"headcount_range"_s, QJsonArray{50, 500}}}});
    startBrain({agent});
    const UserIcpModel icp = UserIcpModel::fromJson(StoredRecord::fromAnswer(QJsonObject{
        {u"id"_s, 4}, {u"name"_s, u"Mid"_s}, {u"description"_s, u"Mid-market"_s},
        {u"data"_s, QJsonObject{{u"firmographic"_s, QJsonObject{{u"employeesMin"_s, 50}, {u"employeesMax"_s, 500}}},
                                {u"additional_requirements"_s, u"EU only"_s},
                                {u"personas"_s, QJsonArray{QJsonObject{{u"name"_s, u"CFO"_s}, {u"roles"_s, QJsonArray{u"Economic Buyer"_s}},
                                                                       {u"valueProp"_s, u"Saves money"_s}}}}}}}));
    IcpDetailScreen page(icp);
    window->layout()->addWidget(&page);
    EXPECT_EQ(page.title(), u"Mid"_s);
    // Only the headcount is given, from 50 to 500, so there is one chip. The missing revenue range
    // adds none.
    EXPECT_EQ(page.findChildren<IcpStatChip *>().size(), 1); // headcount only
    EXPECT_EQ(page.findChild<QLabel *>(u"icpTagPill"_s)->text(), u"Economic Buyer"_s);
    brainSmallShot(&page, u"icp_detail_view"_s, 780);
    // Pills at least twice their corner radius high, so their ends are round.
    EXPECT_GE(page.findChild<QLabel *>(u"icpTagPill"_s)->height(), 20);
    EXPECT_GE(page.findChild<IcpStatChip *>()->height(), 20);

    page.findChild<QToolButton *>(u"icpDetailEdit"_s)->click();
    TestClock::flush();
    EXPECT_EQ(page.title(), u"Edit ICP"_s);
    // The name is typed with spaces around it. The save and the title afterwards must both have it
    // without them.
    brainSmallField(&page, u"ICP name"_s)->lineEdit()->setText(u"  Enterprise "_s);
    brainSmallField(&page, u"Add tag…"_s)->lineEdit()->setText(u" Champion "_s);
    page.findChild<QPushButton *>(u"icpMemberAddTag"_s)->click();
    TestClock::flush();
    EXPECT_EQ(page.findChildren<BrainTagChip *>(u"icpEditableTag"_s).size(), 2);
    EXPECT_TRUE(test_support::findIcon(page.findChild<QPushButton *>(u"icpDetailAddMember"_s), u"plus"_s));
    // Adding a member adds its card; the fields and the other card stay,
    // with the focus where the user left it.
    BrainTextField *typedName = brainSmallField(&page, u"ICP name"_s);
    // The name field and the first member's remove button are remembered so that they can be
    // compared by pointer: after the new card arrives they must be the same widgets, not new ones
    // that look alike.
    QToolButton *firstRemove = page.findChild<QToolButton *>(u"icpMemberRemove"_s);
    typedName->lineEdit()->setFocus();
    page.findChild<QPushButton *>(u"icpDetailAddMember"_s)->click();
    TestClock::flush();
    ASSERT_EQ(page.findChildren<QToolButton *>(u"icpMemberRemove"_s).size(), 2);
    EXPECT_EQ(brainSmallField(&page, u"ICP name"_s), typedName);
    EXPECT_EQ(page.findChildren<QToolButton *>(u"icpMemberRemove"_s).first(), firstRemove);
    // Removes the member just added and leaves the one with the tags, which is the one checked in
    // the saved entry.
    page.findChildren<QToolButton *>(u"icpMemberRemove"_s).at(1)->click();
    TestClock::flush();
    EXPECT_EQ(page.controller().members.size(), 1);
    brainSmallShot(&page, u"icp_detail_edit"_s, 780);

    // While any write runs the bar shows a progress circle; the fields stay as typed.
    BrainController &brain = *platform::Locator::instance().tryFind<BrainController>();
    BrainTextField *nameField = brainSmallField(&page, u"ICP name"_s);
    // isSaving is shared by the brain pages, so it may be set by a save that this page didn't
    // start. Setting it here shows the bar's busy look without a request.
    brain.isSaving.set(true);
    TestClock::flush();
    EXPECT_EQ(page.findChild<QPushButton *>(u"icpDetailSave"_s), nullptr);
    EXPECT_NE(page.findChild<QWidget *>(u"icpDetailSaving"_s), nullptr);
    EXPECT_EQ(brainSmallField(&page, u"ICP name"_s), nameField);
    brain.isSaving.set(false);
    TestClock::flush();

    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::json(QJsonObject{}));
    page.findChild<QPushButton *>(u"icpDetailSave"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !page.controller().isEditing(); }));
    const QJsonObject entry =
        backend.requestsTo("PATCH", u"/ai-sdr/agents/1/"_s).first().jsonObject().value(u"icps"_s).toArray().first().toObject();
    EXPECT_EQ(entry.value(u"name").toString(), u"Enterprise"_s);
    // The headcount fields weren't touched and must come back as the numbers 50 and 500, not as
    // the texts that the fields show.
    EXPECT_EQ(entry.value(u"headcount_range").toArray(), (QJsonArray{50, 500}));
    EXPECT_EQ(entry.value(u"buying_committee").toArray().first().toObject().value(u"tags").toArray(),
              (QJsonArray{u"Economic Buyer"_s, u"Champion"_s}));
    TestClock::flush();
    EXPECT_NE(page.findChild<QToolButton *>(u"icpDetailEdit"_s), nullptr);
    // The page shows what was saved, not the profile as it was opened.
    EXPECT_EQ(page.title(), u"Enterprise"_s);
    EXPECT_EQ(page.findChild<QLabel *>(u"icpDetailName"_s)->text(), u"Enterprise"_s);
    EXPECT_EQ(page.findChildren<QLabel *>(u"icpTagPill"_s).size(), 2);
    // A cancel after the save must return to Enterprise. If the controller still held the profile
    // as it was opened, the name would fall back to Mid.
    page.controller().startEdit();
    page.controller().cancelEdit();
    EXPECT_EQ(page.controller().nameCtrl(), u"Enterprise"_s);
    page.setParent(nullptr);
}

// Checks the stage name, the step count and the bar that a lead plan card works out from the
// lead's phase and the length of its plan.
TEST_F(BrainTest, LeadPlanCardStageAndProgress)
{
    // Makes a lead with the given phase and a plan of that many steps. With 0 steps the plan is an
    // empty list.
    auto lead = [](qint64 phase, int steps) {
        QJsonObject json = leadJson(7);
        json.insert(u"message_phase"_s, phase);
        QJsonArray plan;
        for (int i = 0; i < steps; ++i)
            plan.append(u"step %1"_s.arg(i + 1));
        json.insert(u"lead_plan"_s, plan);
        return LinkedinLeadModel::fromJson(json);
    };
    struct Case {
        qint64 phase;
        int steps;
        QString stage;
        QString progress;
        qreal fill;
    };
    // Phases count from 0, so phase 2 of 5 steps is the third step, 3/5, and fills 0.6 of the bar.
    // A phase past the end is held at the last step: 9 with 3 steps gives 3/3. An empty plan shows
    // a dash and an empty bar, so nothing is divided by 0.
    for (const Case &c : {Case{2, 5, u"Pitch"_s, u"3/5"_s, 0.6}, Case{3, 5, u"Follow-up"_s, u"4/5"_s, 0.8},
                          Case{9, 3, u"Close"_s, u"3/3"_s, 1.0}, Case{0, 0, u"Rapport"_s, u"—"_s, 0.0}}) {
        SCOPED_TRACE(c.phase);
        LeadPlanCard card(lead(c.phase, c.steps));
        EXPECT_EQ(card.stageText(), c.stage);
        EXPECT_EQ(card.progressText(), c.progress);
        EXPECT_DOUBLE_EQ(card.progressFill(), c.fill);
    }
    EXPECT_EQ(lead_plan::cardStage(3).text, QColor(0xEF, 0x44, 0x44));
    // Pictures come over the web only.
    EXPECT_EQ(brain_mobile::webImage(u"https://cdn.example/a.jpg"_s), u"https://cdn.example/a.jpg"_s);
    // An address that isn't let through comes back as an empty text, so the caller has no picture
    // to load.
    EXPECT_EQ(brain_mobile::webImage(u"file:///etc/passwd"_s), QString());
    EXPECT_EQ(brain_mobile::webImage(u"javascript:x"_s), QString());
}

// Checks the page of a single plan: the journey line with its stations, the roadmap of steps, the
// look during a regeneration and the scroll place when a new plan arrives.
TEST_F(BrainTest, LeadPlanDetailJourneyAndRoadmap)
{
    BrainController &brain = startBrain();
    auto open = [&](qint64 phase, int steps) {
        QJsonObject json = leadJson(8);
        json.insert(u"message_phase"_s, phase);
        QJsonArray plan;
        for (int i = 0; i < steps; ++i)
            plan.append(u"step %1"_s.arg(i + 1));
        json.insert(u"lead_plan"_s, plan);
        // The selected lead lives in the controller and outlasts a page, so it is cleared before
        // each page is opened. Otherwise the lead of the case before could be the one shown.
        brain.selectedLeadPlanLead.set(std::nullopt);
        return std::make_unique<LeadPlanDetailScreen>(QVariantMap{{u"lead"_s, QVariant::fromValue(LinkedinLeadModel::fromJson(json))}});
    };
    struct Case {
        qint64 phase;
        int steps;
        QString header;
        QList<bool> stations;
        int currentEntry; // -1: none marked
        QString stage;
    };
    // Phase 2 of 5 fills three stations and marks entry 2. Seven steps count as 2/7 but still have
    // only five stations, and an empty plan shows the same five with a header of 1/5. Phase 9 lies
    // past a plan of three, so no entry is marked. The stage names aren't the card's: phase 3 is
    // Close here and Follow-up there.
    const QList<Case> cases{
        {2, 5, u"3/5 step"_s, {true, true, true, false, false}, 2, u"Pitch"_s},
        {3, 5, u"4/5 step"_s, {true, true, true, true, false}, 3, u"Close"_s},
        {9, 3, u"3/3 step"_s, {true, true, true}, -1, u"Follow-Up"_s},
        {1, 7, u"2/7 step"_s, {true, true, false, false, false}, 1, u"Discovery"_s},
        {0, 0, u"1/5 step"_s, {true, false, false, false, false}, -1, u"Rapport"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header.toStdString() + " of " + std::to_string(c.steps));
        auto page = open(c.phase, c.steps);
        EXPECT_EQ(page->journeyHeader(), c.header);
        EXPECT_EQ(page->stationsFilled(), c.stations);
        EXPECT_EQ(page->currentStageText(), c.stage);
        EXPECT_EQ(page->roadmap().size(), c.steps);
        // Each entry is a title with a mark for the current step. With currentEntry at -1 no index
        // matches, so the loop then demands that no entry is marked.
        for (int i = 0; i < page->roadmap().size(); ++i)
            EXPECT_EQ(page->roadmap()[i].second, i == c.currentEntry);
        if (c.steps == 7) {
            // Entries past the fifth are titled by their number, counted from 1, so index 5 reads
            // Step 6.
            EXPECT_EQ(page->roadmap()[5].first, u"Step 6"_s);
            EXPECT_EQ(page->roadmap()[6].first, u"Step 7"_s);
            brainSmallShot(page.get(), u"lead_plan_detail"_s, 780);
            EXPECT_GE(page->findChild<QLabel *>(u"roadmapCurrent"_s)->height(), 18); // a round pill
            // The captions read as their words, spaced apart by the font.
            QStringList captions;
            for (QLabel *caption : page->findChildren<QLabel *>(u"leadPlanCaption"_s)) {
                captions.append(caption->text());
                EXPECT_GT(caption->font().letterSpacing(), 0.0);
            }
            EXPECT_EQ(captions, (QStringList{u"CURRENT STAGE"_s, u"ENGAGEMENT ROADMAP"_s}));
        }
    }
    // A lead without a name or picture: "?" and "Unknown".
    brain.selectedLeadPlanLead.set(std::nullopt);
    // The lead has nothing but an id, so both the letter in the picture's place and the name have
    // to come from the page's fallbacks.
    LeadPlanDetailScreen nameless({{u"lead"_s, QVariant::fromValue(LinkedinLeadModel::fromJson(QJsonObject{{u"id"_s, 9}}))}});
    EXPECT_EQ(nameless.findChild<LinkedinMiniAvatar *>()->letter(), u"?"_s);
    QStringList texts;
    for (QLabel *label : nameless.findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Unknown"_s));
    // Going back leaves the opened lead selected.
    EXPECT_EQ(brain.selectedLeadPlanLead()->id, 9);
    // While a regeneration runs the button is a progress ring; the rest of
    // the page stays as it was, so the reader keeps their place.
    const QPointer<QWidget> journey = nameless.findChild<QWidget *>(u"leadPlanJourney"_s);
    brain.isRegeneratingPlan.set(true);
    TestClock::flush();
    // The button that was replaced may still wait for its deferred deletion, and findChild would
    // find it until then. The events are sent now so that the lookup shows what is really left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nameless.findChild<QPushButton *>(u"leadPlanRegenerate"_s), nullptr);
    EXPECT_NE(nameless.findChild<QWidget *>(u"leadPlanRegenerating"_s), nullptr);
    brain.isRegeneratingPlan.set(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(nameless.findChild<QPushButton *>(u"leadPlanRegenerate"_s), nullptr);
    EXPECT_EQ(nameless.findChild<QWidget *>(u"leadPlanRegenerating"_s), nullptr);
    EXPECT_TRUE(journey);

    // The regenerated plan draws the page again where the reader had it.
    auto page = open(1, 7);
    // The page is kept low enough for a plan of seven steps to need scrolling.
    page->resize(400, 520);
    page->show();
    TestClock::flush();
    QJsonObject regenerated = leadJson(8);
    regenerated.insert(u"message_phase"_s, 2);
    regenerated.insert(u"lead_plan"_s, QJsonArray{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s});
    EXPECT_TRUE(keepsPlace({.page = page.get(), .reload = [&] {
                                // The page learns of the new plan through the controller's
                                // selected lead. It has the same id 8 but the phase 2, so the
                                // journey and the roadmap really change.
                                brain.selectedLeadPlanLead.set(LinkedinLeadModel::fromJson(regenerated));
                                TestClock::flush();
                            }}));
}

// Takes the card of active plans from its empty state to one lead and then two, and checks that
// the list reuses the card of a lead that didn't change.
TEST_F(BrainTest, ActivePlansCardStates)
{
    BrainController &brain = startBrain();
    BrainActivePlansCard card(brain);
    EXPECT_EQ(card.state(), u"empty"_s);
    EXPECT_TRUE(test_support::findIcon(&card, u"info"_s));
    QJsonObject one = leadJson(1);
    one.insert(u"lead_plan"_s, QJsonArray{u"a"_s, u"b"_s});
    brain.leadPlanLeads.assignAll({LinkedinLeadModel::fromJson(one)});
    TestClock::flush();
    EXPECT_EQ(card.state(), u"cards"_s);
    // The heading puts the number before a fixed word, so a single lead also reads Leads.
    EXPECT_EQ(card.findChild<QLabel *>(u"activePlansCount"_s)->text(), u"1 Leads"_s);
    EXPECT_TRUE(test_support::findIcon(card.findChild<QWidget *>(u"leadPlanActive"_s), u"dot"_s));
    brainSmallShot(&card, u"active_plans"_s);
    for (const QString &pill : {u"leadPlanActive"_s, u"leadPlanStage"_s})
        EXPECT_GE(card.findChild<QWidget *>(pill)->height(), 20) << pill.toStdString() << ": round ends";

    // A reload or a next page keeps the card of a lead left as it was.
    const QPointer<LeadPlanCard> first = card.findChild<LeadPlanCard *>();
    // The steps are those of a reload: the flag goes up, the list is replaced, the flag goes down.
    // The first lead is the same in both lists, so its card must pass through all of it.
    brain.isLoadingLeadPlans.set(true);
    brain.leadPlanLeads.assignAll({LinkedinLeadModel::fromJson(one), LinkedinLeadModel::fromJson(leadJson(2))});
    brain.isLoadingLeadPlans.set(false);
    TestClock::flush();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first);
    EXPECT_EQ(card.findChildren<LeadPlanCard *>().size(), 2);
    EXPECT_EQ(card.findChild<QLabel *>(u"activePlansCount"_s)->text(), u"2 Leads"_s);
}

// The save button follows isSaving at once, without a flush. The test then walks through the tabs
// for the screenshots and ends with the agent section that stands above them.
TEST_F(BrainTest, SaveButtonFollowsTheSharedBusyFlag)
{
    BrainController &brain = startBrain();
    BrainScreen page;
    EXPECT_TRUE(page.saveButton()->isEnabled());
    brain.isSaving.set(true);
    EXPECT_FALSE(page.saveButton()->isEnabled());
    brain.isSaving.set(false);
    // A tab's content is built when the tab is first shown, so there is no lead plan list until
    // tab 5 has been chosen.
    EXPECT_EQ(page.leadPlanList(), nullptr);
    page.showTab(5);
    ASSERT_NE(page.leadPlanList(), nullptr);
    // Gives the knowledge tab a section to show when its turn comes in the loop below.
    brain.knowledgeBase.set(QJsonObject{{u"sections"_s, QJsonObject{{u"about"_s, QJsonObject{{u"title"_s, u"About"_s},
                                                                                            {u"body_md"_s, u"We sell analytics."_s}}}}}});
    for (int i = 0; i < BrainScreen::tabLabels().size(); ++i) {
        page.showTab(i);
        brainSmallShot(&page, u"brain_tab_%1"_s.arg(i), 780);
        // A field laid out while its tab was narrow never keeps a sideways
        // scroll bar over its text.
        for (BrainTextField *field : page.findChildren<BrainTextField *>())
            if (field->textEdit())
                EXPECT_TRUE(!field->textEdit()->horizontalScrollBar()->isVisibleTo(field)) << i;
    }
    // Every tab opens with the agent section: the selected agent on a card
    // whose sheet offers the agents, and a pick goes to the controller.
    auto *section = page.findChild<LinkedinAccountsSection *>(u"brainAgentPicker"_s);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->shownName(), u"Ann"_s);
    // The pick is made on the controller. The section must show the second agent's name without
    // being told directly.
    brain.onAgentChanged(brain.agents().at(1));
    EXPECT_EQ(section->shownName(), u"Bob"_s);
}

// Pulls the lead plan list down to reload it, opens a plan through a router and then checks the
// scroll place when a reload brings one plan more.
TEST_F(BrainTest, LeadPlanTabPullsAndOpensThePlan)
{
    BrainController &brain = startBrain();
    QStackedWidget stack;
    // The router draws its pages in the stack. The stack is declared first, so it is destroyed
    // after the router that points to it.
    platform::Router routes({{u"/home"_s, {}, [](const QVariantMap &) { return new QWidget; }},
                             {u"/lead-plan-detail"_s, {}, [](const QVariantMap &args) { return new LeadPlanDetailScreen(args); }}},
                            &stack);
    // With no transition time the new route is in place right after the click, and the test
    // needn't wait for a slide.
    routes.setTransitionDuration(0);
    routes.offAllNamed(u"/home"_s);
    // The app's code reaches the router through this one instance. It is replaced for the length
    // of the test and set back to the fixture's router at the end, as this local one is about to
    // be destroyed.
    platform::Router::setInstance(&routes);
    BrainScreen page;
    window->layout()->addWidget(&page);
    page.showTab(5);
    ASSERT_TRUE(waitUntil([&] { return !brain.isLoadingLeadPlans(); }));
    // Taken after the tab's own first load has ended, so the one extra request below must come
    // from the pull.
    const qsizetype loads = backend.countOf("GET", u"/ai-sdr/leads/"_s);
    QJsonObject lead = leadJson(3);
    lead.insert(u"lead_plan"_s, QJsonArray{u"hello"_s});
    backend.answer("GET", u"/ai-sdr/leads/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{lead}}, {u"next"_s, QJsonValue()}}));
    // The pull goes 10 past the threshold, and it is the release that sets off the reload.
    page.leadPlanList()->pullDown(AppSmartRefresh::kThreshold + 10);
    page.leadPlanList()->releasePull();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/ai-sdr/leads/"_s) == loads + 1 && !brain.isLoadingLeadPlans(); }));
    TestClock::flush();
    auto *card = page.findChild<LeadPlanCard *>();
    ASSERT_NE(card, nullptr);
    card->findChild<QPushButton *>(u"leadPlanView"_s)->click();
    TestClock::flush();
    EXPECT_EQ(routes.currentRoute(), u"/lead-plan-detail"_s);
    EXPECT_EQ(brain.selectedLeadPlanLead()->id, 3);

    // A pull that brings one plan more keeps the list where it was read.
    const auto plans = [&](int count) {
        QJsonArray rows;
        for (int id = 1; id <= count; ++id) {
            QJsonObject row = leadJson(id);
            row.insert(u"lead_plan"_s, QJsonArray{u"hello"_s, u"meet"_s});
            rows.append(row);
        }
        return Answer::json(QJsonObject{{u"results"_s, rows}, {u"next"_s, QJsonValue()}});
    };
    // Eight plans are loaded before the place is measured. The answer is then changed to nine, so
    // that the measured reload adds exactly one card.
    backend.answer("GET", u"/ai-sdr/leads/"_s, plans(8));
    runTask(brain.fetchLeadPlanLeads());
    window->resize(400, 560);
    TestClock::flush();
    backend.answer("GET", u"/ai-sdr/leads/"_s, plans(9));
    EXPECT_TRUE(keepsPlace({.page = page.tabBody(5), .reload = [&] {
                                runTask(brain.fetchLeadPlanLeads());
                                TestClock::flush();
                            }}));
    platform::Router::setInstance(router.get());
    page.setParent(nullptr);
}

// Outside texts that stand on one line on the small screens are cut with
// "…" at a phone's width (the tooltip holds them whole): the knowledge
// tiles' title and second line, and a lead plan card's name.
TEST_F(BrainTest, SmallScreenOneLineTextsAreCutWithAnEllipsis)
{
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    // The address and the label are both far longer than a phone's width, so the title and the
    // second line of the tile have to be cut.
    agent.insert(u"web_links"_s, QJsonArray{QJsonObject{
                                     {u"url"_s, u"https://www.acme.io/pricing/enterprise/compare-every-plan-and-add-on-in-one-table"_s},
                                     {u"label"_s, u"Pricing of every plan and add-on, with the enterprise terms and the volume discounts"_s}}});
    BrainController &brain = startBrain({agent});
    QJsonObject lead = leadJson(4);
    lead.insert(u"full_name"_s, u"Maximiliane Alexandra Konstantinopoulou-Vanderbilt of Rotterdam"_s);
    window->resize(390, 760);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->addWidget(buildBrainWebLinksCard(brain, column));
    layout->addWidget(new LeadPlanCard(LinkedinLeadModel::fromJson(lead), column));
    window->layout()->addWidget(column);
    TestClock::flush();
    // The labels work out their cut from the width that the layout gives them, so the pending
    // layout events have to be handled before the texts are read.
    QCoreApplication::processEvents();
    for (const QString &name : {u"brainTileTitle"_s, u"brainTileSubtitle"_s, u"leadPlanName"_s}) {
        SCOPED_TRACE(name.toStdString());
        auto *cut = column->findChild<ElidedLabel *>(name);
        ASSERT_NE(cut, nullptr);
        // Three things make a proper cut: the label says that it is cut, the text ends in the
        // ellipsis, and there is no line break, so it didn't wrap instead.
        EXPECT_TRUE(cut->isCut());
        EXPECT_TRUE(cut->shownText().endsWith(u"…"_s));
        EXPECT_FALSE(cut->shownText().contains(u'\n'));
        // The label must also stay within the window's 390 pixels. A long text that kept its
        // natural width would widen the column instead of being cut.
        EXPECT_LE(cut->width(), 390);
    }
    brainSmallShot(column, u"small_cut_texts"_s);
}
