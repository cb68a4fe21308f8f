// The small-screen LinkedIn pages on their routes against the loopback
// backend: what each route's binding registers, what the pages show and
// what their controls send.

#include "tests/app/linkedin/linkedin_mobile_fixture.h"
#include "tests/support/shown_icons.h"
#include "app/lists/table/showing_list_count.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/linkedin_dialogs.h"
#include "app/linkedin/linkedin_leads_controller.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/mobile/linkedin_agent_screens.h"
#include "app/linkedin/ui/mobile/linkedin_dashboard_screen.h"
#include "app/ui_kit/widgets/date_range_picker.h"
#include "app/lead_screens/mobile/ai_journey_sheet.h"
#include "app/linkedin/ui/mobile/linkedin_lead_screens.h"
#include "app/linkedin/ui/mobile/linkedin_live_monitor_sheet.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/circular_avatars.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/url_launching_plugin.h"
#include "app/ui_kit/widgets/growing_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"
#include "tests/support/keeps_place.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Opens the small-screen pages through the router and checks them from both sides: the named
// widgets they show and the requests that reach the loopback backend. A test sets the backend's
// answers first, opens a route, waits for the page's state() and then acts, changing an answer
// just before the step that is meant to meet it. Pages share their controllers through the
// Locator, so a test can change a controller and watch the page, or click the page and watch the
// controller. Tests about polling or dates hold a TestClock and step it instead of waiting.
QJsonObject mobileAgent(qint64 id, const QString &name, bool active, const QString &account, QJsonObject counts = {})
{
    QJsonObject agent = agentJson(id, name, active, account);
    agent.insert(u"linkedin_username"_s, name.toLower());
    agent.insert(u"daily_invite_limit"_s, 20);
    agent.insert(u"daily_message_limit"_s, 30);
    agent.insert(u"lead_counts"_s, counts);
    return agent;
}

// Prefers the label's accessible name and falls back to its drawn text. A null root or a missing
// label gives an empty string, so a wrong widget name fails the comparison instead of crashing the
// test.
QString labelText(QWidget *root, const QString &name)
{
    auto *label = root ? root->findChild<QLabel *>(name) : nullptr;
    return label ? label->accessibleName().isEmpty() ? label->text() : label->accessibleName() : QString();
}

// Records the addresses it opens; `opens` is its answer.
class RecordingLauncher final : public platform::UrlLaunchingPlugin
{
public:
    // Grows with each launch in call order; the test clears it between cases.
    QStringList launched;
    bool opens = true;
    // Says yes to any address, so a failure can come only from launch() itself.
    QCoro::Task<bool> canLaunch(QUrl) override { co_return true; }
    QCoro::Task<bool> launch(QUrl url, platform::LaunchMode) override
    {
        // Recorded before the answer is given, so a refused launch still shows which address was
        // tried.
        launched.append(url.toString());
        co_return opens;
    }
};

} // namespace

TEST_F(LinkedinMobileTest, ManagedAccountsFilterAndOpenTheTappedAgent)
{
    // One active and one paused agent with an account, and one active agent without name or
    // account. That gives the chips below: 3 in total, 2 active, 1 paused and 2 connected.
    answerAgents({mobileAgent(1, u"North Star"_s, true, u"a1"_s), mobileAgent(2, u"Northwind"_s, false, u"a2"_s),
                  mobileAgent(3, u""_s, true, u""_s)});
    ASSERT_TRUE(mobileRouter->toNamed(u"/manage-linkedin-accounts"_s));
    auto *screen = page<ManageLinkedinAccountsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"list"; }));
    TestClock::flush();
    // Keyed by label, so the comparison does not depend on the order of the chips.
    QMap<QString, int> chips;
    for (QPushButton *chip : screen->findChildren<QPushButton *>(u"statChip"_s))
        chips.insert(chip->property("label").toString(), chip->property("count").toInt());
    EXPECT_EQ(chips, (QMap<QString, int>{{u"Total"_s, 3}, {u"Active"_s, 2}, {u"Paused"_s, 1}, {u"Connected"_s, 2}}));
    ASSERT_EQ(screen->cards().size(), 3);
    EXPECT_EQ(labelText(screen->cards().at(2), u"agentCardName"_s), u"Unnamed Agent"_s);
    // isVisibleTo() asks whether the label would show if its card did, so the result does not
    // depend on the card being on screen. An agent without a user name hides the line.
    EXPECT_FALSE(screen->cards().at(2)->findChild<QLabel *>(u"agentCardUser"_s)->isVisibleTo(screen->cards().at(2)));
    shot(screen, u"manage_accounts"_s);

    auto &hub = platform::Locator::instance().find<LinkedinMainController>();
    hub.statusFilter.set(u"Paused"_s);
    // "NORTH" matches both named agents whatever their case, and the filter keeps the paused ones,
    // so agent 2 alone passes both.
    hub.searchText.set(u"NORTH"_s);
    TestClock::flush();
    ASSERT_EQ(screen->cards().size(), 1);
    EXPECT_EQ(screen->cards().at(0)->agent()->id, 2);
    hub.searchText.set(u"zzz"_s);
    TestClock::flush();
    EXPECT_EQ(screen->state(), u"noMatch"_s);
    // The search row and the chips stay above the no-match line.
    EXPECT_NE(screen->findChild<QWidget *>(u"manageAccountsSearch"_s), nullptr);
    EXPECT_EQ(screen->findChildren<QPushButton *>(u"statChip"_s).size(), 4);
    auto *noMatch = screen->findChild<QLabel *>(u"manageAccountsNoMatch"_s);
    ASSERT_NE(noMatch, nullptr);
    EXPECT_GT(noMatch->height(), 400) << "the line fills the page under the chips";
    shot(screen, u"manage_accounts_no_match"_s);
    // Search and filter are reset before the cards are remembered; the comparisons below need all
    // three.
    hub.searchText.set(QString());
    hub.statusFilter.set(u"Total"_s);
    TestClock::flush();

    // Pulling the list down reloads the accounts; the rows, the search row
    // and the pull itself are the ones the user had.
    const QList<LinkedinAgentCard *> rows = screen->cards();
    auto *searchRow = screen->findChild<QWidget *>(u"manageAccountsSearch"_s);
    ASSERT_NE(searchRow, nullptr);
    auto *search = searchRow->findChild<QLineEdit *>();
    ASSERT_NE(search, nullptr);
    // Counted beforehand, so that the wait below can ask for exactly one load more.
    const qsizetype loads = backend.countOf("GET", u"/ai-sdr/agents/"_s);
    auto *pull = screen->findChild<AppSmartRefresh *>();
    ASSERT_NE(pull, nullptr);
    // A pull starts from the top of the list: the field is what is checked.
    answerAgents({mobileAgent(1, u"North Star"_s, true, u"a1"_s), mobileAgent(2, u"Northwind West"_s, false, u"a2"_s),
                  mobileAgent(3, u""_s, true, u""_s)});
    // The reload brings a new name for agent 2, so the page has a real change to take in while the
    // search field is watched.
    EXPECT_TRUE(keepsPlace({.field = search, .typed = QString(), .reload = [&] {
        // Pulls a little past the threshold; the release then starts the reload.
        pull->pullDown(AppSmartRefresh::kThreshold + 10);
        pull->releasePull();
        // Inside a lambda a failed ASSERT leaves the lambda and not the test. Waiting for the
        // request and for the end of loading keeps the check from running on the old list.
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/ai-sdr/agents/"_s) == loads + 1 && !hub.isLoading(); }));
        TestClock::flush();
    }, .scrolls = false}));
    EXPECT_EQ(screen->cards(), rows);
    // A kept card follows a new name: its avatar shows the new initial.
    answerAgents({mobileAgent(1, u"Bright Star"_s, true, u"a1"_s), mobileAgent(2, u"Northwind"_s, false, u"a2"_s),
                  mobileAgent(3, u""_s, true, u""_s)});
    // Held in a variable and not waited for directly; the wait below watches the card instead,
    // which is what has to change.
    [[maybe_unused]] auto renaming = hub.fetchAgents();
    ASSERT_TRUE(waitUntil([&] { return labelText(screen->cards().at(0), u"agentCardName"_s) == u"Bright Star"_s; }));
    TestClock::flush();
    // Runs the deletions still queued by deleteLater(). A replaced avatar would otherwise still be
    // found and spoil the count of one below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen->cards(), rows);
    auto *face = screen->cards().at(0)->findChild<CircularCommonWidget *>(u"agentCardAvatar"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->letter(), u"B"_s);
    EXPECT_EQ(screen->cards().at(0)->findChildren<CircularCommonWidget *>().size(), 1);
    EXPECT_EQ(screen->findChild<QWidget *>(u"manageAccountsSearch"_s), searchRow);
    EXPECT_EQ(screen->findChild<AppSmartRefresh *>(), pull);
    // The search row and the chips are the top of the pulled column: they
    // scroll with the cards.
    auto *column = screen->findChild<QScrollArea *>();
    ASSERT_NE(column, nullptr);
    // Being inside the scroll area's widget is what makes the row and the chips move with the
    // cards; beside the area they would stay fixed.
    EXPECT_TRUE(column->widget()->isAncestorOf(searchRow));
    EXPECT_TRUE(column->widget()->isAncestorOf(screen->findChild<QPushButton *>(u"statChip"_s)));

    // A refused pause flips the switch back.
    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::detail(400, u"no"_s));
    click(screen->cards().at(0)->findChild<QCheckBox *>(u"agentCardSwitch"_s));
    // Read straight after the click: the hub shows the new state before the backend answers. The
    // wait after it sees the refusal put the old state back.
    EXPECT_FALSE(hub.getAgentById(1)->isActive);
    ASSERT_TRUE(waitUntil([&] { return hub.getAgentById(1)->isActive; }));

    // The detail page works on the same hub and reloads the tapped agent.
    QJsonObject fresh = mobileAgent(1, u"North Star"_s, true, u"a1"_s,
                                    {{u"replied"_s, u"7"_s}, {u"connected"_s, 2.9}, {u"invited"_s, 4}});
    // The counts come in mixed forms. "7" as text reads 7 and the whole number 4 stays 4, while
    // 2.9 is no valid count and reads 0, as does "warmed", which is absent.
    backend.answer("GET", u"/ai-sdr/agents/1/"_s, Answer::json(fresh));
    auto *first = screen->cards().at(0);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(30, 10));
    ASSERT_EQ(mobileRouter->currentRoute(), u"/agent-detail"_s);
    // Compares addresses: the detail page has to use the very hub the list uses, or a change made
    // on one would not reach the other.
    EXPECT_EQ(&platform::Locator::instance().find<LinkedinMainController>(), &hub);
    auto *detail = page<AgentDetailScreen>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->state(), u"agent"_s); // the handed-over copy shows meanwhile
    ASSERT_TRUE(waitUntil([&] { return !hub.isDetailLoading(); }));
    TestClock::flush();
    EXPECT_EQ(labelText(detail, u"pipelineCount_replied"_s), u"7"_s);
    EXPECT_EQ(labelText(detail, u"pipelineCount_connected"_s), u"0"_s);
    EXPECT_EQ(labelText(detail, u"pipelineCount_warmed"_s), u"0"_s);
    EXPECT_EQ(labelText(detail, u"pipelineCount_invited"_s), u"4"_s);
    shot(detail, u"agent_detail"_s);

    // Leaving the list resets its search and filter for the next visit.
    hub.statusFilter.set(u"Active"_s);
    // The first step leaves the detail page, the second the list, which brings back the home
    // route.
    mobileRouter->back();
    mobileRouter->back();
    ASSERT_TRUE(waitUntil([&] { return mobileRouter->currentRoute() == u"/home"; }));
    TestClock::flush();
}

// An account list that is truly empty leads to the offer to connect, unlike a load that failed.
TEST_F(LinkedinMobileTest, ManagedAccountsWithoutAgentsOfferTheConnection)
{
    // A successful answer with no agents in it.
    answerAgents({});
    ASSERT_TRUE(mobileRouter->toNamed(u"/manage-linkedin-accounts"_s));
    auto *screen = page<ManageLinkedinAccountsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"empty"; }));
    TestClock::flush();
    auto *offer = screen->findChild<EmptyStateWidget *>();
    ASSERT_NE(offer, nullptr);
    // All of the offer's texts are collected, so that a failure can print what was shown instead.
    QStringList texts;
    for (QLabel *label : offer->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"No LinkedIn Accounts"_s)) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(offer->showsDescription());
    ASSERT_NE(offer->primaryButton(), nullptr);
    EXPECT_EQ(offer->primaryButton()->title(), u"Connect Account"_s);
    shot(screen, u"manage_accounts_empty"_s);

    // The button starts the connection: the sign-in address is asked for.
    auto &hub = platform::Locator::instance().find<LinkedinMainController>();
    // Stands in for the sign-in page and returns at once without a result, as if it had been
    // closed, so no web page is opened here.
    hub.showConnectPage = [](QString) -> QCoro::Task<std::optional<QVariantMap>> { co_return std::nullopt; };
    backend.answer("GET", u"/api/mobile/linkedin/connect/"_s, Answer::json(QJsonObject{{u"auth_url"_s, u"https://x/"_s}}));
    click(offer->primaryButton());
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/api/mobile/linkedin/connect/"_s) == 1; }));
    // Lets the connection run to its end, so that it is not still under way when the fixture is
    // taken down.
    ASSERT_TRUE(waitUntil([&] { return !hub.isConnecting(); }));
    TestClock::flush();
}

TEST_F(LinkedinMobileTest, AgentDetailWithoutAChosenAgent)
{
    answerAgents({mobileAgent(1, u"Ann"_s, true, u"a1"_s)});
    // The hub is made before the route opens, with its agents loaded, so the page finds a list but
    // no chosen agent.
    auto &hub = findOrRegisterLinkedinHub();
    ASSERT_TRUE(waitUntil([&] { return !hub.isLoading(); }));
    ASSERT_TRUE(mobileRouter->toNamed(u"/agent-detail"_s));
    auto *detail = page<AgentDetailScreen>();
    ASSERT_NE(detail, nullptr);
    // Without a chosen agent the first of the list shows, and nothing is
    // asked for.
    EXPECT_EQ(detail->state(), u"agent"_s);
    EXPECT_EQ(labelText(detail, u"agentDetailName"_s), u"Ann"_s);
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/agents/1/"_s), 0);
    // Without agents at all the page says so.
    mobileRouter->back();
    TestClock::flush();
    // Kept aside because the list is emptied for the next check and needed again after it.
    const QList<LinkedinAgent> held = hub.agents.values();
    // Both have to go: with agents left in the list, the page would show the first of them, as it
    // did above.
    hub.agentDetail.set({});
    hub.agents.clear();
    ASSERT_TRUE(mobileRouter->toNamed(u"/agent-detail"_s));
    detail = page<AgentDetailScreen>();
    EXPECT_EQ(detail->state(), u"notFound"_s);
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/agents/1/"_s), 0);
    shot(detail, u"agent_not_found"_s);
    hub.agents.assignAll(held);

    // A reload that could not be made keeps the copy the card handed over.
    mobileRouter->back();
    // A server error says nothing about the agent itself, so the page has to keep what it shows.
    // Compare the 404 further down, which does mean that the agent is gone.
    backend.answer("GET", u"/ai-sdr/agents/1/"_s, Answer::detail(500, u"x"_s));
    hub.onAgentDetailTap(hub.agents.at(0));
    detail = page<AgentDetailScreen>();
    ASSERT_NE(detail, nullptr);
    // Nothing was requested until here, so a count of 1 is the reload this tap started. Waiting
    // for the end of loading makes sure the refusal has been handled.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/ai-sdr/agents/1/"_s) == 1 && !hub.isDetailLoading(); }));
    TestClock::flush();
    EXPECT_EQ(detail->state(), u"agent"_s) << "a failed reload is not a missing agent";
    // The chosen agent is still the one handed over from the list.
    EXPECT_EQ(hub.agentDetail(), hub.agents.at(0));

    // A reload that answers 404 replaces the shown agent.
    mobileRouter->back();
    backend.answer("GET", u"/ai-sdr/agents/1/"_s, Answer::notFound());
    hub.onAgentDetailTap(hub.agents.at(0));
    detail = page<AgentDetailScreen>();
    ASSERT_NE(detail, nullptr);
    // The handed-over copy shows first, so the state turns from "agent" to "notFound" only when
    // the answer arrives.
    ASSERT_TRUE(waitUntil([&] { return detail->state() == u"notFound"; }));
}

TEST_F(LinkedinMobileTest, AgentDetailSwitchAndDisconnect)
{
    // The agent starts paused, so the switch turns it on.
    answerAgents({mobileAgent(1, u"Ann"_s, false, u"acc-1"_s)});
    auto &hub = findOrRegisterLinkedinHub();
    ASSERT_TRUE(waitUntil([&] { return !hub.isLoading(); }));
    backend.answer("GET", u"/ai-sdr/agents/1/"_s, Answer::json(mobileAgent(1, u"Ann"_s, false, u"acc-1"_s)));
    hub.onAgentDetailTap(hub.agents.at(0));
    auto *detail = page<AgentDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return !hub.isDetailLoading(); }));
    TestClock::flush();
    EXPECT_EQ(labelText(detail, u"activePillText"_s), u"PAUSED"_s);
    // The switch flips the page in place: the scroll area and the reader's
    // place stay.
    window->resize(400, 420);
    auto *area = detail->findChild<QScrollArea *>();
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(waitUntil([&] { return area->verticalScrollBar()->maximum() >= 60; }));
    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::json(QJsonObject{}));
    // The click is the reload here: it redraws the pill while the scroll position is being
    // watched.
    EXPECT_TRUE(keepsPlace({.page = detail, .reload = [&] {
                                click(detail->findChild<QCheckBox *>(u"agentDetailSwitch"_s));
                                TestClock::flush();
                                // At once, before the answer.
                                EXPECT_EQ(labelText(detail, u"activePillText"_s), u"ACTIVE"_s);
                            }}));
    // The same scroll area as before, so the page was updated and not rebuilt.
    EXPECT_EQ(detail->findChild<QScrollArea *>(), area);
    window->resize(420, 860);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/ai-sdr/agents/1/"_s) == 1; }));
    // Only the changed field is sent, so the agent's other settings cannot be overwritten by an
    // old copy.
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{u"is_active"_s, true}}));

    // Replaces the question to the user with a yes and checks that the right question was asked.
    hub.confirm = [](LinkedinConfirmRequest request) -> QCoro::Task<bool> {
        EXPECT_EQ(request.title, u"Disconnect Account"_s);
        co_return true;
    };
    backend.answer("POST", u"/api/linkedin/disconnect/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    click(detail->findChild<QAbstractButton *>(u"agentDetailDisconnect"_s));
    ASSERT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Account disconnected successfully"_s); }));
    // The account is named by its own id, "acc-1", not by the agent's id 1. Reading the last
    // request also means that nothing else was sent after the disconnection.
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{u"account_id"_s, u"acc-1"_s}}));
    // The detail page has nothing left to show, so it closes and the route beneath it appears.
    EXPECT_EQ(mobileRouter->currentRoute(), u"/home"_s);
    EXPECT_TRUE(hub.agents.isEmpty());
}

TEST_F(LinkedinMobileTest, HubShowsAccountsAndTools)
{
    // Seven agents are two more than the row of avatars shows, and all of them are paused for the
    // checks on the settings button.
    QList<QJsonObject> seven;
    for (int i = 1; i <= 7; ++i)
        seven.append(mobileAgent(i, u"Agent %1"_s.arg(i), false, u"a"_s));
    seven[0].insert(u"agent_avatar_url"_s, u"http://127.0.0.1:1/none.png"_s);
    // The first answer is an empty list, so the page passes from "loading" to "notConnected"
    // before any agent exists.
    backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::json(QJsonArray{}));
    ASSERT_TRUE(mobileRouter->toNamed(u"/linkedin-stat"_s));
    auto *hubPage = page<LinkedinStatScreen>();
    ASSERT_NE(hubPage, nullptr);
    EXPECT_EQ(hubPage->state(), u"loading"_s);
    ASSERT_TRUE(waitUntil([&] { return hubPage->state() == u"notConnected"; }));
    TestClock::flush();
    auto *offer = hubPage->findChild<EmptyStateWidget *>();
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->primaryButton(), nullptr);
    EXPECT_EQ(offer->primaryButton()->title(), u"Connect LinkedIn"_s);
    shot(hubPage, u"hub_not_connected"_s);

    QJsonArray list;
    for (const QJsonObject &agent : seven)
        list.append(agent);
    backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::json(list));
    auto &hub = platform::Locator::instance().find<LinkedinMainController>();
    // The page stays open and is not told to reload; it has to follow the hub's new agents by
    // itself.
    runTask(hub.fetchAgents());
    TestClock::flush();
    ASSERT_EQ(hubPage->state(), u"hub"_s);
    // Counts the linked agents whether they run or not: all seven are paused.
    EXPECT_EQ(labelText(hubPage, u"accountsCount"_s), u"7  Connected"_s);
    auto *stack = hubPage->findChild<AvatarStack *>(u"accountsAvatars"_s);
    ASSERT_NE(stack, nullptr);
    // Five avatars are drawn and the rest are summed up: 7 - 5 = 2 gives "+2".
    EXPECT_EQ(stack->shownCount(), 5);
    EXPECT_EQ(stack->overflowText(), u"+2"_s);
    EXPECT_TRUE(test_support::findIcon(hubPage->findChild<QWidget *>(u"accountsAdd"_s), u"plus"_s));
    EXPECT_TRUE(test_support::findIcon(hubPage->findChild<QWidget *>(u"accountsManage"_s), u"forward_arrow"_s));
    shot(hubPage, u"hub"_s);

    // Every agent is paused: the settings button opens nothing.
    click(hubPage->findChild<QAbstractButton *>(u"linkedinHubSettings"_s));
    TestClock::flush();
    EXPECT_EQ(window->findChild<PickListSheet *>(), nullptr);
    // The search still finds a paused agent, and choosing it opens its configuration.
    const QList<LinkedinAgent> found = linkedinSearchAgents(hub.agents.values(), u"AGENT 7"_s);
    ASSERT_EQ(found.size(), 1);
    // The pick list takes active agents, so with all seven paused it is empty; that is why the
    // settings button had nothing to open.
    EXPECT_TRUE(linkedinPickableAgents(hub.agents.values()).isEmpty());

    // "Add Account" starts the connection, not the manage page; the card body opens it.
    hub.showConnectPage = [](QString) -> QCoro::Task<std::optional<QVariantMap>> { co_return std::nullopt; };
    backend.answer("GET", u"/api/mobile/linkedin/connect/"_s, Answer::json(QJsonObject{{u"auth_url"_s, u"https://x/"_s}}));
    click(hubPage->findChild<QAbstractButton *>(u"accountsAdd"_s));
    TestClock::flush();
    // The button lies on the card, so its click must not count as a tap on the card as well, which
    // would open the manage page.
    EXPECT_EQ(mobileRouter->currentRoute(), u"/linkedin-stat"_s);
    ASSERT_TRUE(waitUntil([&] { return !hub.isConnecting(); }));
    TestClock::flush();
    auto *card = hubPage->findChild<LinkedinAccountsCard *>();
    ASSERT_NE(card, nullptr);
    // Pressed near the card's corner, away from the buttons on it.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(mobileRouter->currentRoute(), u"/manage-linkedin-accounts"_s);
    // The managed page found the hub's controller, not a new one.
    EXPECT_EQ(&platform::Locator::instance().find<LinkedinMainController>(), &hub);
}

// A reload of the agents keeps the hub and the reader's place in it; the
// accounts card shows the new count.
TEST_F(LinkedinMobileTest, TheHubKeepsItsPlaceAcrossAReload)
{
    QJsonArray list;
    for (int i = 1; i <= 3; ++i)
        list.append(mobileAgent(i, u"Agent %1"_s.arg(i), true, u"a"_s));
    backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::json(list));
    // A low window, so that the hub has something to scroll.
    window->resize(400, 420);
    ASSERT_TRUE(mobileRouter->toNamed(u"/linkedin-stat"_s));
    auto *hubPage = page<LinkedinStatScreen>();
    ASSERT_TRUE(waitUntil([&] { return hubPage->state() == u"hub"; }));
    TestClock::flush();
    auto &hub = platform::Locator::instance().find<LinkedinMainController>();
    // One agent more than before, so the reload changes what the page shows and does not merely
    // repeat it.
    list.append(mobileAgent(4, u"Agent 4"_s, true, u"a"_s));
    backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::json(list));
    EXPECT_TRUE(keepsPlace({.page = hubPage, .reload = [&] {
                                runTask(hub.fetchAgents());
                                TestClock::flush();
                            }, .at = 1}));
    EXPECT_EQ(labelText(hubPage, u"accountsCount"_s), u"4  Connected"_s);
}

TEST_F(LinkedinMobileTest, AFailedAgentLoadIsToldNotTakenForNoAccounts)
{
    // The hub: a refused first load shows why with Retry, not the connection offer.
    backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::detail(500, u"Agents are down"_s));
    ASSERT_TRUE(mobileRouter->toNamed(u"/linkedin-stat"_s));
    auto *hubPage = page<LinkedinStatScreen>();
    ASSERT_NE(hubPage, nullptr);
    ASSERT_TRUE(waitUntil([&] { return hubPage->state() == u"failed"; }));
    // To offer a connection here would tell a user with linked accounts that there are none.
    EXPECT_EQ(hubPage->findChild<LinkedinNotConnectScreen *>(), nullptr);
    ASSERT_NE(hubPage->findChild<QWidget *>(u"linkedinAgentsFailure"_s), nullptr);
    shot(hubPage, u"hub_agents_failed"_s);

    // Retry loads again; an answer with agents shows the hub.
    answerAgents({mobileAgent(1, u"North Star"_s, true, u"a1"_s)});
    // The button is found by its text among those of the failure panel.
    QPushButton *retry = nullptr;
    for (auto *button : hubPage->findChild<QWidget *>(u"linkedinAgentsFailure"_s)->findChildren<QPushButton *>())
        if (button->text() == u"Retry")
            retry = button;
    ASSERT_NE(retry, nullptr);
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return hubPage->state() == u"hub"; }));
    auto &hub = platform::Locator::instance().find<LinkedinMainController>();
    // A successful load has to clear the old reason, or it would come up again later. The wait
    // further down relies on it being empty here.
    EXPECT_TRUE(hub.agentsFailure().isEmpty());

    // The managed accounts page: a refused reload keeps the agents it had; with none it tells why.
    backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::detail(500, u"Agents are down"_s));
    ASSERT_TRUE(mobileRouter->toNamed(u"/manage-linkedin-accounts"_s));
    auto *screen = page<ManageLinkedinAccountsScreen>();
    ASSERT_NE(screen, nullptr);
    // The reason was empty before this page opened, so a text in it proves that the page's own
    // load was refused.
    ASSERT_TRUE(waitUntil([&] { return !hub.agentsFailure().isEmpty() && !hub.isLoading(); }));
    TestClock::flush();
    EXPECT_EQ(screen->state(), u"list"_s) << "the agents loaded before stay";
    // Takes the kept agents away while the reason is still there, which separates "failed" from
    // "empty".
    hub.agents.clear();
    TestClock::flush();
    EXPECT_EQ(screen->state(), u"failed"_s);
    EXPECT_EQ(screen->findChild<EmptyStateWidget *>(), nullptr) << "no \"No LinkedIn Accounts\" offer";
}

// Both pages are placeholders: they list what is to come, and their button neither sends a request
// nor leaves the page.
TEST_F(LinkedinMobileTest, ComingSoonPages)
{
    for (const auto &[route, features] : {std::pair{u"/auto-post"_s, AutoPostScreen::features()},
                                          std::pair{u"/grow-your-page"_s, GrowYourPageScreen::features()}}) {
        ASSERT_TRUE(mobileRouter->toNamed(route));
        QWidget *shown = mobileRouter->currentPage();
        QStringList rows;
        // The rows are compared by accessible name and in order, so the page has to show its
        // features as features() lists them.
        for (QWidget *row : shown->findChildren<QWidget *>(u"launchingSoonFeature"_s))
            rows.append(row->accessibleName());
        QStringList expected;
        for (const FeatureItemData &feature : features)
            expected.append(feature.text);
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(rows.size(), 4);
        // The page's picture sits in the kit's round tinted icon box.
        EXPECT_NE(shown->findChild<IconWithRounded *>(u"launchingSoonPicture"_s), nullptr);
        auto *notify = shown->findChild<QAbstractButton *>(u"launchingSoonNotify"_s);
        ASSERT_NE(notify, nullptr);
        EXPECT_TRUE(notify->isEnabled());
        // Compared again after the click, which must not send anything.
        const qsizetype before = backend.requests().size();
        click(notify);
        TestClock::flush();
        EXPECT_EQ(backend.requests().size(), before);
        EXPECT_EQ(mobileRouter->currentRoute(), route);
        // Drops the leading slash to make the route usable as a picture name.
        shot(shown, route.mid(1));
        // Every line fits a phone's width: none runs past the screen's edge.
        window->resize(382, 800);
        QCoreApplication::processEvents();
        auto *body = shown->findChild<QWidget *>(u"launchingSoonBody"_s);
        ASSERT_NE(body, nullptr);
        // QScrollArea puts its widget inside a viewport, so the area is two parents up from the
        // body.
        auto *area = qobject_cast<QScrollArea *>(body->parentWidget()->parentWidget());
        ASSERT_NE(area, nullptr);
        EXPECT_LE(body->width(), area->viewport()->width()) << route.toStdString();
        // Width and route go back to what they were, since the loop opens the next page in the
        // same window.
        window->resize(420, 860);
        mobileRouter->back();
    }
}

TEST_F(LinkedinMobileTest, DashboardRouteLoadsAndPicks)
{
    answerAgents({mobileAgent(4, u"Ann"_s, true, u"a"_s)});
    // Some rates are left out on purpose, and the trend and the hot leads are empty lists, so the
    // page has to manage with partial figures.
    QJsonObject stats{{u"total_leads"_s, 42},
                      {u"conversion"_s, QJsonObject{{u"connected"_s, 5}, {u"connected_rate"_s, 33.5}, {u"replied_rate"_s, 0}}},
                      {u"daily_leads_trend"_s, QJsonArray{}},
                      {u"hot_leads"_s, QJsonArray{}}};
    backend.answer("GET", u"/ai-sdr/dashboard/stats/"_s, Answer::json(stats));
    ASSERT_TRUE(mobileRouter->toNamed(u"/linkedin-dashboard"_s));
    // The binding started the controller before the page was built.
    EXPECT_TRUE(platform::Locator::instance().isRegistered<LinkedinDashboardController>());
    EXPECT_TRUE(platform::Locator::instance().isRegistered<LinkedinLeadsController>());
    auto *screen = page<LinkedinDashboardScreen>();
    ASSERT_NE(screen, nullptr);
    // Checked without waiting, before the answer can have been handled.
    EXPECT_EQ(screen->state(), u"loading"_s);
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"stats"; }));
    EXPECT_EQ(labelText(screen, u"dashboardTotal"_s), u"42"_s);
    QStringList percentages;
    for (QLabel *label : screen->findChildren<QLabel *>(u"statCardPercentage"_s))
        percentages.append(label->text());
    // The two rates sent read "33.5%" and "0.0%"; the missing ones read "0.0%" too instead of
    // leaving a gap.
    EXPECT_EQ(percentages, (QStringList{u"33.5%"_s, u"0.0%"_s, u"0.0%"_s, u"0.0%"_s}));
    shot(screen, u"dashboard"_s);
    // The page fits a phone's width: no card runs under the scroll bar or
    // past the screen's edge.
    auto *host = screen->findChild<QWidget *>(u"dashboardHost"_s);
    ASSERT_NE(host, nullptr);
    // From the scroll area's widget up over the viewport to the area itself.
    auto *area = qobject_cast<QScrollArea *>(host->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    // (the window's own margins leave the page 22 px less: 360 and 400)
    for (const int width : {382, 422}) {
        window->resize(width, 800);
        QCoreApplication::processEvents();
        // Collects the parts whose minimum width is too large. It decides nothing and only names
        // the culprits when the width check fails.
        QStringList wide;
        for (QWidget *part : host->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (part->isVisible() && part->minimumSizeHint().width() + 32 > area->viewport()->width())
                wide.append(part->metaObject()->className() + u" "_s + part->objectName() + u" "_s
                            + QString::number(part->minimumSizeHint().width()));
        // The host grows with its widest part, so one card that cannot shrink pushes it past the
        // viewport.
        EXPECT_LE(host->width(), area->viewport()->width()) << width << ": " << wide.join(u", "_s).toStdString();
    }
    window->resize(420, 860);

    auto &dashboard = platform::Locator::instance().find<LinkedinDashboardController>();
    // Loading has to be over before the requests are cleared; a late one from the opening would be
    // counted with the picks below.
    ASSERT_TRUE(waitUntil([&] { return !dashboard.isLoading(); }));
    backend.clearRequests();
    click(screen->findChild<QAbstractButton *>(u"dashboardAgentBox"_s));
    pickInSheet(u"Ann"_s);
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"stats" && backend.countOf("GET", u"/ai-sdr/dashboard/stats/"_s) == 1; }));
    // The request carries the agent's id, not the name that was picked.
    EXPECT_EQ(backend.lastRequest().queryValue(u"agent"_s), u"4"_s);
    EXPECT_EQ(screen->agentBoxText(), u"Ann"_s);
    click(screen->findChild<QAbstractButton *>(u"dashboardAgentBox"_s));
    pickInSheet(u"All Agents"_s);
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"stats" && backend.countOf("GET", u"/ai-sdr/dashboard/stats/"_s) == 2; }));
    // For all agents the parameter is left out altogether and not sent empty.
    EXPECT_FALSE(backend.lastRequest().hasQueryItem(u"agent"_s));
    EXPECT_EQ(screen->agentBoxText(), u"All Agents"_s);

    // "Custom Range" cancelled keeps the label and sends nothing.
    click(screen->findChild<QAbstractButton *>(u"dashboardDateBox"_s));
    pickInSheet(u"Custom Range"_s);
    auto *picker = waitFor<DateRangePickerDialog>(u"dateRangePickerDialog"_s);
    ASSERT_NE(picker, nullptr);
    // The calendar reaches back to the start of 2020 and no further.
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
    picker->cancelButton()->click();
    settleAnimations();
    // Waits until the dialog is really gone, since its closing is what could still change the
    // label or start a load.
    ASSERT_TRUE(waitUntil([&] { return window->findChild<DateRangePickerDialog *>() == nullptr; }));
    TestClock::flush();
    EXPECT_EQ(screen->dateBoxText(), u"All Time"_s);
    // Still the two loads of the agent picks, so cancelling has asked for nothing.
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/dashboard/stats/"_s), 2);

    // The total card and "View all" both open the leads.
    for (const QString &control : {u"dashboardTotalCard"_s, u"hotLeadsViewAll"_s}) {
        click(screen->findChild<QWidget *>(control));
        ASSERT_EQ(mobileRouter->currentRoute(), u"/linkedin-leads"_s) << control.toStdString();
        mobileRouter->back();
        TestClock::flush();
    }
}

// A refresh that brings one lead more keeps the list where it was read and
// the search as typed.
TEST_F(LinkedinMobileTest, ARefreshKeepsTheLeadsListsPlace)
{
    QList<QJsonObject> rows;
    for (int i = 1; i <= 12; ++i)
        rows.append(leadJson(i, 1, u"invite_sent"_s));
    // Twelve rows do not fit into this height, so the list can be scrolled.
    window->resize(400, 600);
    auto *screen = openLeadsList<LinkedinLeadsScreen>(mobileAgent(1, u"Ann"_s, true, u"a"_s), rows, 12);
    ASSERT_TRUE(screen);
    // Appended at the end, so the rows above the reader's place do not move.
    rows.append(leadJson(13, 1, u"connected"_s));
    backend.answer("GET", u"/ai-sdr/leads/"_s, Answer::json(leadsPage(rows, 13)));
    auto *search = screen->findChild<QWidget *>(u"leadsSearchBlock"_s)->findChild<QLineEdit *>();
    // Both the page and the search field are watched: the scroll position as well as what was
    // being typed.
    EXPECT_TRUE(keepsPlace({.page = screen, .field = search, .typed = QString(), .reload = [&] {
                                runTask(screen->controller().onRefresh());
                                TestClock::flush();
                            }}));
    EXPECT_EQ(screen->rows().size(), 13);
}

TEST_F(LinkedinMobileTest, LeadsListSelectsAndDeletes)
{
    QList<QJsonObject> rows;
    for (int i = 1; i <= 3; ++i)
        rows.append(leadJson(i, 1, u"invite_sent"_s));
    // The backend reports 30 leads but sends 3, which lets the count line show which of the two it
    // uses.
    auto *screen = openLeadsList<LinkedinLeadsScreen>(mobileAgent(1, u"Ann"_s, true, u"a"_s), rows, 30);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->countText(), u"Showing 3 LinkedIn Leads"_s); // the loaded ones, not the 30 in all
    ASSERT_NE(screen->findChild<ShowingListCount *>(), nullptr) << "the kit's count line";
    EXPECT_EQ(screen->findChild<ShowingListCount *>()->text(), screen->countText());
    EXPECT_TRUE(screen->showsSearch());
    EXPECT_TRUE(test_support::findIcon(screen->findChild<QWidget *>(u"leadsChecklist"_s), u"checklist"_s));
    shot(screen, u"leads_list"_s);
    EXPECT_GE(screen->findChild<QWidget *>(u"leadTileChat"_s)->height(), 24); // twice its corner radius: round ends

    // Pausing one lead redraws its row only; the search row keeps the focus.
    LinkedinLeadsController &leads = screen->controller();
    // The row widgets before the pause, to tell a row that was kept from one that was replaced.
    const QList<QWidget *> shownRows = screen->rows();
    auto *search = screen->findChild<QWidget *>(u"leadsSearchBlock"_s)->findChild<QLineEdit *>();
    ASSERT_NE(search, nullptr);
    QJsonObject paused = rows.at(1);
    paused.insert(u"agent_paused"_s, true);
    // The backend answers with the whole lead, changed; the row is redrawn from it.
    backend.answer("PATCH", u"/ai-sdr/leads/2/"_s, Answer::json(paused));
    // The three leads fit the page: the field is what is checked.
    EXPECT_TRUE(keepsPlace({.field = search, .typed = QString(), .reload = [&] {
        // The second argument is the lead's id, not its row: lead 2 stands in row 1.
        runTask(leads.updateLeadPauseStatus(true, 2));
        TestClock::flush();
    }, .scrolls = false}));
    ASSERT_EQ(screen->rows().size(), 3);
    EXPECT_EQ(screen->rows().at(0), shownRows.at(0));
    // A new widget for the paused lead, while its neighbours above and below are still the old
    // ones.
    EXPECT_NE(screen->rows().at(1), shownRows.at(1));
    EXPECT_EQ(screen->rows().at(2), shownRows.at(2));

    // A long press starts the selection and also selects the row it was made on, so one tap more
    // gives two leads.
    screen->longPressRow(0);
    TestClock::flush();
    EXPECT_TRUE(leads.isSelectionMode());
    EXPECT_FALSE(screen->showsSearch());
    // The count line and the search make room while leads are being selected.
    EXPECT_TRUE(screen->countText().isEmpty());
    screen->tapRow(1);
    TestClock::flush();
    EXPECT_EQ(leads.selectedLeadIds.values(), (QList<qint64>{1, 2}));
    EXPECT_EQ(mobileRouter->currentRoute(), u"/linkedin-leads"_s); // a tap selects rather than opens

    // The star matches any id, so this answer serves both deletions.
    backend.answer("DELETE", u"/ai-sdr/leads/*/"_s, Answer::noContent());
    // Starts the deletion without waiting for it, because it stops at the question answered
    // further down. The screen is passed as a parameter since a capture would not outlive the
    // temporary lambda.
    [](LinkedinLeadsScreen *s) -> QCoro::Task<void> { co_await s->confirmDeleteSelected(); }(screen);
    auto *dialog = waitFor<QWidget>(u"linkedinConfirm"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel *>(u"text"_s)->text(), u"Delete 2 selected leads? This cannot be undone."_s);
    click(dialog->findChild<QAbstractButton *>(u"delete"_s));
    // Each lead is deleted by a request of its own, so both have to be seen before the list is
    // checked.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("DELETE", u"/ai-sdr/leads/1/"_s) == 1
                                       && backend.countOf("DELETE", u"/ai-sdr/leads/2/"_s) == 1; }));
    TestClock::flush();
    EXPECT_FALSE(leads.isSelectionMode());
    // Leads 1 and 2 are gone, which leaves lead 3 in row 0 for the steps that follow.
    EXPECT_EQ(screen->rows().size(), 1);

    // Deselecting the last selected lead leaves selection mode.
    screen->longPressRow(0);
    TestClock::flush();
    screen->tapRow(0);
    TestClock::flush();
    // With nothing selected any more there is nothing the mode could act on, so it ends without a
    // cancel.
    EXPECT_FALSE(leads.isSelectionMode());
    EXPECT_TRUE(screen->showsSearch());

    // A tap outside selection mode opens the details with the lead.
    screen->tapRow(0);
    ASSERT_EQ(mobileRouter->currentRoute(), u"/linkedin-lead-detail"_s);
    auto *details = page<LinkedinLeadDetailsScreen>();
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->showsProgress());
    // Lead 3 is the one left after the deletion.
    EXPECT_EQ(details->controller().lead()->id, 3);
}

// A list can be empty for different reasons: no leads, none that match the filter, or a load that
// failed. The page has to tell them apart.
TEST_F(LinkedinMobileTest, LeadsListEmptyStates)
{
    backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::json(QJsonArray{}));
    backend.answer("GET", u"/ai-sdr/leads/"_s, Answer::json(leadsPage({}, 0)));
    ASSERT_TRUE(mobileRouter->toNamed(u"/linkedin-leads"_s));
    auto *screen = page<LinkedinLeadsScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"empty"; }));
    EXPECT_EQ(screen->emptyTitle(), u"No Leads Yet"_s);
    LeadsFilterOptions hot;
    hot.hotScore = u"hot"_s;
    screen->controller().applyFilters(hot);
    // The state was "empty" before the filter too, so the title is what shows that the new answer
    // has arrived.
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"empty" && screen->emptyTitle() == u"No Results Found"; }));
    EXPECT_TRUE(backend.lastRequest().hasQueryItem(u"hot_lead_score"_s));

    // A refused load is told with Retry, not taken for a list without leads.
    backend.answer("GET", u"/ai-sdr/leads/"_s, Answer::detail(500, u"Leads are down"_s));
    // Clearing the filter loads again, and this time the load is refused.
    screen->controller().clearFilters();
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"failed"; }));
    EXPECT_EQ(screen->findChild<EmptyStateWidget *>(), nullptr);
    // Set before Retry is clicked, so the new attempt finds a working backend.
    backend.answer("GET", u"/ai-sdr/leads/"_s, Answer::json(leadsPage({}, 0)));
    QPushButton *retry = nullptr;
    for (auto *button : screen->findChild<QWidget *>(u"leadsLoadError"_s)->findChildren<QPushButton *>())
        if (button->text() == u"Retry")
            retry = button;
    ASSERT_NE(retry, nullptr);
    retry->click();
    // Back to the title for a list without a filter, so the cleared filter has stayed cleared.
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"empty" && screen->emptyTitle() == u"No Leads Yet"; }));
}

TEST_F(LinkedinMobileTest, LeadDetailsActions)
{
    QJsonObject json = leadJson(7, 1, u"connected"_s);
    json.insert(u"crm_record_id"_s, 55);
    json.insert(u"company"_s, u"Acme"_s);
    const LinkedinLeadModel lead = LinkedinLeadModel::fromJson(json);
    // The lead travels in the route's arguments, and the page shows it without a load of its own
    // being set up here.
    ASSERT_TRUE(mobileRouter->toNamed(u"/linkedin-lead-detail"_s, {{u"lead"_s, QVariant::fromValue(lead)}}));
    auto *screen = page<LinkedinLeadDetailsScreen>();
    ASSERT_NE(screen, nullptr);
    LinkedinLeadDetailsController &ctrl = screen->controller();
    ASSERT_TRUE(ctrl.lead().has_value());
    EXPECT_EQ(labelText(screen, u"leadDetailsStatus"_s), u"Connected"_s);
    // Status and stage are separate: the status comes from the lead's code, the stage from its
    // dates. No connection date was added, so the stage still reads "Invite Schedule" on a
    // connected lead.
    EXPECT_EQ(labelText(screen, u"leadDetailsStage"_s), u"Invite Schedule"_s);
    EXPECT_TRUE(test_support::findIcon(screen->findChild<QWidget *>(u"leadDetailsStageBadge"_s),
                                       u"invite_schedule_icon"_s)) << "the stage badge leads with its icon";
    EXPECT_EQ(app_icon::iconNameOf(screen->findChild<QWidget *>(u"leadDetailsCompanyLogo"_s)), u"building"_s)
        << "a company without a logo shows a building";
    EXPECT_EQ(app_icon::iconNameOf(screen->findChild<QLabel *>(u"leadDetailsContactArrow"_s)), u"arrow_right_small"_s);
    // The action tiles, each with its icon.
    for (const auto &[tile, icon] : {std::pair{u"leadAction_Chat"_s, u"chat"_s}, {u"leadAction_AI Journey"_s, u"flow"_s},
                                     {u"leadAction_Live Monitor"_s, u"thunder"_s}})
        EXPECT_EQ(app_icon::iconNameOf(screen->findChild<QWidget *>(tile)), icon) << tile.toStdString();
    shot(screen, u"lead_details"_s);

    // Each action tile draws its own icon in its own colour, whether it acts
    // or not.
    const QList<std::pair<QString, QColor>> tiles{{u"Chat"_s, QColor(0x21, 0x96, 0xF3)},
                                                  {u"Repeat"_s, QColor(0x67, 0x74, 0x89)},
                                                  {u"AI Journey"_s, QColor(0xE6, 0x51, 0x00)},
                                                  {u"Live Monitor"_s, QColor(0x02, 0x77, 0xBD)}};
    for (const auto &[label, colour] : tiles) {
        auto *tile = screen->findChild<QPushButton *>(u"leadAction_"_s + label);
        ASSERT_NE(tile, nullptr) << label.toStdString();
        // Drawn in the mode the tile is in, since Qt may grey out an icon for a disabled button;
        // the tile has to keep its colour there too.
        const QImage drawn = tile->icon()
                                 .pixmap(tile->iconSize(), tile->isEnabled() ? QIcon::Normal : QIcon::Disabled)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        // Counts the pixels close to the expected colour instead of comparing a picture, so the
        // exact shape of the icon does not matter.
        int inColour = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                // Nearly transparent pixels are left out, and a difference below 8 in each channel
                // allows for rounding when colour and transparency are combined. The comparison
                // adds 1 or 0.
                inColour += pixel.alpha() > 40 && qAbs(pixel.red() - colour.red()) < 8
                            && qAbs(pixel.green() - colour.green()) < 8 && qAbs(pixel.blue() - colour.blue()) < 8;
            }
        EXPECT_GT(inColour, 10) << label.toStdString();
    }

    // The AI Journey tile opens the journey sheet of the lead.
    click(screen->findChild<QAbstractButton *>(u"leadAction_AI Journey"_s));
    auto *journey = waitFor<AiJourneySheet2>(QString());
    ASSERT_NE(journey, nullptr);
    EXPECT_EQ(journey->nameText(), u"Lead 7"_s);
    click(journey->closeButton());
    // The sheet has to be gone before the page beneath it is resized and clicked.
    settleAnimations();

    // A write in flight and its answer keep the scrolled column and the
    // reader's place.
    window->resize(400, 500);
    auto *area = screen->findChild<QScrollArea *>(u"leadDetailsScroll"_s);
    ASSERT_NE(area, nullptr);
    QScrollBar *bar = area->verticalScrollBar();
    // The new height is laid out later than the resize; setting the bar to 150 before it has that
    // range would be cut short.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() >= 150; }));
    bar->setValue(150);

    // A pause answered 201 is a failure and leaves the lead as it was.
    backend.answer("PATCH", u"/ai-sdr/leads/7/"_s, Answer::json(json, 201));
    click(screen->findChild<QAbstractButton *>(u"leadDetailsPause"_s));
    // Seen at once after the click, before any answer; this is what makes the second click below
    // do nothing.
    EXPECT_TRUE(ctrl.isUpdating());
    click(screen->findChild<QAbstractButton *>(u"leadDetailsPause"_s)); // ignored while in flight
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isUpdating(); }));
    // One request for two clicks.
    EXPECT_EQ(backend.countOf("PATCH", u"/ai-sdr/leads/7/"_s), 1);
    EXPECT_TRUE(toasts->texts.contains(u"Failed to update status"_s));
    EXPECT_FALSE(ctrl.lead()->agentPaused);
    QJsonObject paused = json;
    paused.insert(u"agent_paused"_s, true);
    // The same change answered with 200, which does count as success.
    backend.answer("PATCH", u"/ai-sdr/leads/7/"_s, Answer::json(paused));
    // Covers the whole change: the busy state, the answer and the redraw with the new status.
    EXPECT_TRUE(keepsPlace({.page = screen, .reload = [&] {
                                runTask(ctrl.togglePause());
                                TestClock::flush();
                            }}));
    EXPECT_TRUE(ctrl.lead()->agentPaused);
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{u"agent_paused"_s, true}}));
    // The same scroll area: had the column been rebuilt, the place would have been lost with it.
    EXPECT_EQ(screen->findChild<QScrollArea *>(u"leadDetailsScroll"_s), area);
    EXPECT_EQ(labelText(screen, u"leadDetailsAutomation"_s), u"Paused"_s);
    window->resize(420, 860);

    // Scheduling accepts a 202, whereas the pause above took anything but its expected answer for
    // a failure.
    backend.answer("POST", u"/ai-sdr/leads/7/schedule_invite/"_s, Answer::json(QJsonObject{}, 202));
    runTask(ctrl.scheduleInvite());
    EXPECT_TRUE(toasts->texts.contains(u"Connection invite scheduled successfully"_s));
    backend.answer("POST", u"/ai-sdr/leads/7/schedule_comment/"_s, Answer::detail(500, u"x"_s));
    runTask(ctrl.scheduleComment());
    EXPECT_TRUE(toasts->texts.contains(u"Failed to schedule comment"_s));

    // "Deleting lead..." shows only once the user said yes.
    ctrl.confirm = [this](QString title, QString text, QString) -> QCoro::Task<bool> {
        EXPECT_EQ(title, u"Delete Lead"_s);
        EXPECT_EQ(text, u"Remove \"Lead 7\"? This cannot be undone."_s);
        EXPECT_FALSE(toasts->texts.contains(u"Deleting lead..."_s));
        co_return false;
    };
    runTask(ctrl.deleteLead());
    // After a no, nothing is sent and nothing is announced.
    EXPECT_EQ(backend.countOf("DELETE", u"/ai-sdr/leads/7/"_s), 0);
    EXPECT_FALSE(toasts->texts.contains(u"Deleting lead..."_s));
    // Replaced only after the first deletion has ended; a coroutine of the old function must not
    // be running when the function is exchanged.
    ctrl.confirm = [](QString, QString, QString) -> QCoro::Task<bool> { co_return true; };
    backend.answer("DELETE", u"/ai-sdr/leads/7/"_s, Answer::noContent());
    runTask(ctrl.deleteLead());
    EXPECT_TRUE(toasts->texts.contains(u"Deleting lead..."_s));
    EXPECT_TRUE(toasts->texts.contains(u"Lead deleted successfully"_s));
    // The lead no longer exists, so its page closes and the home route is back.
    ASSERT_TRUE(waitUntil([&] { return mobileRouter->currentRoute() == u"/home"; }));
}

TEST_F(LinkedinMobileTest, LeadChatPageLoadsSendsAndStops)
{
    // Fixes the day to 5 March, so that the two messages fall on "Today" and "Yesterday".
    TestClock clock(QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC));
    QJsonObject json = leadJson(9);
    json.insert(u"person_linkedin_url"_s, u"https://www.linkedin.com/in/lead-9"_s);
    // The newer message comes first in the answer, and just the older one is marked as the user's
    // own.
    backend.answer("GET", u"/api/sdr/chat/leads/9/history"_s,
                   Answer::json(QJsonObject{{u"messages"_s, QJsonArray{
                       QJsonObject{{u"id"_s, 2}, {u"text"_s, u"Thanks"_s}, {u"created_at"_s, u"2025-03-05T10:00:00Z"_s}},
                       QJsonObject{{u"id"_s, 1}, {u"text"_s, u"Hello"_s}, {u"is_me"_s, true}, {u"created_at"_s, u"2025-03-04T10:00:00Z"_s}}}}}));
    ASSERT_TRUE(mobileRouter->toNamed(u"/linkedin-lead-chat"_s, {{u"lead"_s, QVariant::fromValue(LinkedinLeadModel::fromJson(json))}}));
    auto *chat = page<LinkedInLeadChatScreen>();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !chat->controller()->isLoading(); }));
    TestClock::flush();
    // Shown oldest first with a chip ahead of each day. A message without the is_me mark is taken
    // for the lead's.
    EXPECT_EQ(chat->shownEntries(), (QStringList{u"chip:Yesterday"_s, u"me:Hello"_s, u"chip:Today"_s, u"lead:Thanks"_s}));
    EXPECT_EQ(app_icon::iconNameOf(chat->findChild<QAbstractButton *>(u"chatOpenProfile"_s)), u"linkedin2"_s);
    shot(chat, u"lead_chat"_s);
    // The composer grows from one line to five, then scrolls.
    auto *composer = qobject_cast<GrowingTextField *>(chat->input());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->shownLines(), 1);
    // Seven lines of text, of which five show.
    composer->setPlainText(u"a\nb\nc\nd\ne\nf\ng"_s);
    EXPECT_EQ(composer->shownLines(), 5);
    composer->clear();

    // A refused send puts the text back.
    backend.answer("POST", u"/api/sdr/chat/leads/9/send"_s, Answer::detail(500, u"x"_s));
    // Spaces at both ends tell the two texts apart: the request carries the trimmed one, while the
    // field gets back exactly what was typed.
    chat->input()->setPlainText(u"  See you  "_s);
    runTask(chat->send());
    EXPECT_EQ(chat->input()->toPlainText(), u"  See you  "_s);
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{u"text"_s, u"See you"_s}}));
    EXPECT_TRUE(toasts->texts.contains(u"Failed to send message. Please try again."_s));

    // The button is always tappable: a second message goes out while the
    // first is on its way, each shown at once, and the field empties.
    toasts->texts.clear();
    // The delay holds both answers back long enough to look at the page while they are on their
    // way.
    backend.answer("POST", u"/api/sdr/chat/leads/9/send"_s, Answer::json(QJsonObject{}).withDelay(std::chrono::milliseconds(300)));
    const qsizetype shownBefore = chat->controller()->messages.size();
    chat->input()->setPlainText(u"First"_s);
    // send() runs up to its first wait and returns, so the checks below see it in flight. The task
    // is kept in order to finish it later.
    auto first = chat->send();
    EXPECT_TRUE(chat->controller()->isSending());
    EXPECT_TRUE(chat->sendButton()->isEnabled());
    chat->input()->setPlainText(u"Second"_s);
    // The second send starts before the first has been answered, and neither waits for the other.
    auto second = chat->send();
    EXPECT_TRUE(chat->input()->toPlainText().isEmpty());
    // Both messages are in the list before any answer has come.
    ASSERT_EQ(chat->controller()->messages.size(), shownBefore + 2);
    EXPECT_EQ(chat->controller()->messages.at(shownBefore + 1).text, u"Second"_s);
    // The delay applies to the answers, so both requests can be seen here before the clock is
    // stepped.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/api/sdr/chat/leads/9/send"_s) == 3; }))
        << "the refused one, then both at once";
    // Moves past the 300 ms, so both answers are released.
    clock.step(300);
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_FALSE(chat->controller()->isSending());
    EXPECT_TRUE(toasts->texts.isEmpty());
    // The answers add nothing: the messages shown at once are the ones that stay.
    EXPECT_EQ(chat->controller()->messages.size(), shownBefore + 2);

    // The poll runs every 10 seconds while the page is open and stops with
    // it; an unchanged history keeps its rows and the reader's place.
    TestClock::flush();
    // Widgets, position and number of loads as they are before the poll, for the comparisons after
    // it.
    const QList<QWidget *> rows = chat->shownRows();
    QScrollBar *bar = chat->scrollArea()->verticalScrollBar();
    const int place = bar->value();
    const qsizetype loads = backend.countOf("GET", u"/api/sdr/chat/leads/9/history"_s);
    // A reply being typed keeps its focus, caret and text through the poll
    // (the few messages fit the page).
    EXPECT_TRUE(keepsPlace({.field = chat->input(), .typed = u" and more"_s, .reload = [&] {
        clock.step(LinkedInLeadChatController::kPollMs);
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/api/sdr/chat/leads/9/history"_s) == loads + 1; }));
        // The request being counted does not mean its answer was handled; this waits for that too.
        ASSERT_TRUE(waitUntil([&] { return !chat->controller()->isFetching(); }));
        TestClock::flush();
    }, .scrolls = false}));
    // The answered history lacks the message sent meanwhile; the rows it
    // still has are the same widgets.
    EXPECT_EQ(chat->shownRows(), rows.mid(0, 4));
    EXPECT_EQ(bar->value(), place);
    // A QPointer turns null when its object is deleted, which shows that the controller went with
    // the page.
    QPointer<LinkedInLeadChatController> controller(chat->controller());
    mobileRouter->back();
    TestClock::flush();
    ASSERT_TRUE(waitUntil([&] { return controller.isNull(); }));
    // Two full periods, so a timer left running would have fired for sure.
    clock.step(LinkedInLeadChatController::kPollMs * 2);
    TestClock::flush();
    // Still the single load of the poll above.
    EXPECT_EQ(backend.countOf("GET", u"/api/sdr/chat/leads/9/history"_s), loads + 1);
}

TEST_F(LinkedinMobileTest, LeadTileButtonsAndMenu)
{
    answerAgents({mobileAgent(1, u"Ann"_s, true, u"a"_s)});
    backend.answer("GET", u"/ai-sdr/leads/"_s,
                   Answer::json(leadsPage({leadJson(1, 1, u"invite_sent"_s), leadJson(2, 1, u"replied"_s)}, 2)));
    ASSERT_TRUE(mobileRouter->toNamed(u"/linkedin-leads"_s));
    auto *screen = page<LinkedinLeadsScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"list"; }));
    TestClock::flush();
    // Looks the tile up anew on each call, because a change to a lead replaces its row and a kept
    // pointer would dangle.
    const auto tile = [&](int row) { return screen->rows().at(row)->findChild<LinkedinLeadListTile *>(); };
    EXPECT_EQ(labelText(tile(0), u"leadTileAgent"_s), u"Ann"_s);

    // The pause button sends the opposite of the lead's paused flag.
    QJsonObject paused = leadJson(1, 1, u"invite_sent"_s);
    paused.insert(u"agent_paused"_s, true);
    // The answer carries the new flag, and the list takes its lead from it.
    backend.answer("PATCH", u"/ai-sdr/leads/1/"_s, Answer::json(paused));
    click(tile(0)->pauseButton());
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/ai-sdr/leads/1/"_s) == 1; }));
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{u"agent_paused"_s, true}}));
    // Waits for the controller's lead and not just for the request, since the menu is opened on
    // the updated list.
    ASSERT_TRUE(waitUntil([&] { return screen->controller().filteredLeads.at(0).agentPaused; }));
    TestClock::flush();

    // The menu's View Details opens the lead; Delete Lead asks, then deletes it.
    click(tile(1)->moreButton());
    // Waits until the menu is there; the picture is taken once it has stopped moving.
    waitFor<QAbstractButton>(u"leadMenuViewDetails"_s);
    settleAnimations();
    saveShot(*window, u"f23s"_s, u"lead_menu_sheet"_s);
    click(waitFor<QAbstractButton>(u"leadMenuViewDetails"_s));
    ASSERT_TRUE(waitUntil([&] { return mobileRouter->currentRoute() == u"/linkedin-lead-detail"; }));
    // Row 1 is lead 2, so the menu has acted on the row it was opened from.
    EXPECT_EQ(page<LinkedinLeadDetailsScreen>()->controller().lead()->id, 2);
    mobileRouter->back();
    ASSERT_TRUE(waitUntil([&] { return mobileRouter->currentRoute() == u"/linkedin-leads"; }));
    ASSERT_TRUE(settleAnimations()); // the first menu has gone
    TestClock::flush();
    backend.answer("DELETE", u"/ai-sdr/leads/2/"_s, Answer::noContent());
    click(tile(1)->moreButton());
    click(waitFor<QAbstractButton>(u"leadMenuDelete"_s));
    // Delete asks first; the request goes out after the answer given below.
    auto *dialog = waitFor<QWidget>(u"linkedinConfirm"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel *>(u"text"_s)->text(), u"Remove \"Lead 2\"? This cannot be undone."_s);
    click(dialog->findChild<QAbstractButton *>(u"delete"_s));
    ASSERT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Lead deleted successfully"_s); }));
    TestClock::flush();
    EXPECT_EQ(screen->rows().size(), 1);
    // The total follows the deletion, from 2 to 1, without a new load.
    EXPECT_EQ(screen->controller().totalCount(), 1);
}

TEST_F(LinkedinMobileTest, DashboardHotLeadMenuOpensTheLead)
{
    answerAgents({mobileAgent(1, u"Ann"_s, true, u"a"_s)});
    // A dashboard with next to nothing but one hot lead.
    QJsonObject stats{{u"total_leads"_s, 1}, {u"hot_leads"_s, QJsonArray{leadJson(5, 1, u"replied"_s)}}};
    backend.answer("GET", u"/ai-sdr/dashboard/stats/"_s, Answer::json(stats));
    ASSERT_TRUE(mobileRouter->toNamed(u"/linkedin-dashboard"_s));
    auto *screen = page<LinkedinDashboardScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"stats"; }));
    TestClock::flush();
    // Pausing a hot lead replaces that lead; the page keeps its scrolled
    // column and the reader's place.
    auto *area = screen->findChild<QScrollArea *>(u"dashboardScroll"_s);
    ASSERT_NE(area, nullptr);
    QScrollBar *bar = area->verticalScrollBar();
    // The place can be tested only once the page is long enough to scroll.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() >= 200; }));
    auto &dashboard = platform::Locator::instance().find<LinkedinDashboardController>();
    QJsonObject paused = leadJson(5, 1, u"replied"_s);
    paused.insert(u"agent_paused"_s, true);
    backend.answer("PATCH", u"/ai-sdr/leads/5/"_s, Answer::json(paused));
    // Pausing goes through the dashboard's own controller. `landed` tells when the change has
    // reached its figures, so the place is not compared too early.
    EXPECT_TRUE(keepsPlace({.page = screen,
                            .reload = [&] { runTask(dashboard.onHotLeadPause(dashboard.stats()->hotLeads.at(0))); },
                            .landed = [&] { return dashboard.stats()->hotLeads.at(0).agentPaused; }}));
    EXPECT_EQ(screen->findChild<QScrollArea *>(u"dashboardScroll"_s), area);
    // A new range brings other figures: the place stays through the reload.
    stats.insert(u"total_leads"_s, 4);
    backend.answer("GET", u"/ai-sdr/dashboard/stats/"_s, Answer::json(stats));
    EXPECT_TRUE(keepsPlace({.page = screen, .reload = [&] {
                                dashboard.onDateRangeSelected(u"Today"_s);
                                // Waits inside the reload step, so the place is compared after the
                                // new figures are in.
                                waitUntil([&] { return !dashboard.statsLoading(); });
                            }}));

    auto *hotTile = screen->findChild<LinkedinLeadListTile *>();
    ASSERT_NE(hotTile, nullptr);
    // Without a hub the tile names the agent from the dashboard's list.
    EXPECT_EQ(labelText(hotTile, u"leadTileAgent"_s), u"Ann"_s);
    click(hotTile->moreButton());
    auto *viewDetails = waitFor<QAbstractButton>(u"leadMenuViewDetails"_s);
    ASSERT_NE(viewDetails, nullptr);
    // The handle is looked for from two parents above the menu entry, in the sheet around it.
    EXPECT_NE(viewDetails->parentWidget()->parentWidget()->findChild<QFrame *>(u"sheetDragHandle"_s), nullptr)
        << "the sheet's drag handle";
    click(viewDetails);
    ASSERT_TRUE(waitUntil([&] { return mobileRouter->currentRoute() == u"/linkedin-lead-detail"; }));
    // The hot lead's id has come through the menu to the details page.
    EXPECT_EQ(page<LinkedinLeadDetailsScreen>()->controller().lead()->id, 5);
}

// Every poll brings a new check time: the sheet keeps the reader's place in
// its list of what comes next.
TEST_F(LinkedinMobileTest, LiveMonitorSheetKeepsTheReadersPlaceAcrossAPoll)
{
    TestClock clock(QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC));
    const LinkedinLeadModel lead = LinkedinLeadModel::fromJson(leadJson(3));
    const QString path = u"/api/sdr/leads/3/worker-status"_s;
    // Builds an answer with fifteen waiting tasks, enough for a list that scrolls. Two answers
    // differ in their check time alone, so the poll brings a change but no other tasks.
    const auto status = [](const QString &checkedAt) {
        QJsonArray pending;
        for (int i = 1; i <= 15; ++i)
            pending.append(QJsonObject{{u"task_name"_s, u"send_invite"_s}, {u"label"_s, u"Invite %1"_s.arg(i)},
                                       {u"seconds_remaining"_s, 600 * i}});
        return QJsonObject{{u"ui_state"_s, u"running"_s},
                           {u"checked_at"_s, checkedAt},
                           {u"next_task"_s, QJsonObject{{u"label"_s, u"Opening message"_s}, {u"seconds_remaining"_s, u"125"_s}}},
                           {u"all_pending"_s, pending}};
    };
    backend.answer("GET", path, Answer::json(status(u"2025-03-05T14:05:00Z"_s)));
    window->resize(400, 600);
    // The window's layout makes the sheet a child of the window. It is still deleted by hand at
    // the end, so that its poll stops while the test's clock exists.
    auto *sheet = new LiveWorkerMonitorSheet(lead);
    window->layout()->addWidget(sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->state() == u"status"; }));
    TestClock::flush();
    EXPECT_TRUE(keepsPlace({.page = sheet, .reload = [&] {
                                backend.answer("GET", path, Answer::json(status(u"2025-03-05T14:15:00Z"_s)));
                                // Counted before the clock moves; the poll it sets off has to come
                                // on top.
                                const qsizetype polls = backend.countOf("GET", path);
                                clock.step(LeadWorkerMonitorController::kPollMs);
                                // Flushes on every try, so that the redraw has happened when the
                                // wait ends and not just the request.
                                ASSERT_TRUE(waitUntil([&] {
                                    TestClock::flush();
                                    return backend.countOf("GET", path) > polls && !sheet->controller().loading();
                                }));
                            }}));
    delete sheet;
}

TEST_F(LinkedinMobileTest, LiveMonitorSheet)
{
    TestClock clock(QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC));
    const LinkedinLeadModel lead = LinkedinLeadModel::fromJson(leadJson(3));
    const QString path = u"/api/sdr/leads/3/worker-status"_s;
    backend.answer("GET", path, Answer::detail(500, u"x"_s));
    {
        // Lives in its own block and is gone before the working sheet is made, so the two do not
        // ask at the same time.
        LiveWorkerMonitorSheet failing(lead);
        ASSERT_TRUE(waitUntil([&] { return failing.state() == u"failed"; }));
        EXPECT_FALSE(failing.controller().isPolling()); // a failed first load starts no poll
    }
    // The next task gives its seconds as text, the waiting one as a number; both forms have to be
    // read.
    const QJsonObject running{
        {u"ui_state"_s, u"running"_s},
        {u"status_message"_s, u"sending the opening message"_s},
        {u"checked_at"_s, u"2025-03-05T14:05:00Z"_s},
        {u"next_task"_s, QJsonObject{{u"label"_s, u"Opening message"_s}, {u"seconds_remaining"_s, u"125"_s},
                                       {u"celery_state"_s, u"scheduled"_s}}},
        {u"all_pending"_s, QJsonArray{QJsonObject{{u"task_name"_s, u"send_invite"_s}, {u"label"_s, u"Invite"_s},
                                                  {u"seconds_remaining"_s, 5400}}}}};
    backend.answer("GET", path, Answer::json(running));
    auto *sheet = new LiveWorkerMonitorSheet(lead);
    window->layout()->addWidget(sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->state() == u"status"; }));
    TestClock::flush();
    EXPECT_EQ(labelText(sheet, u"liveMonitorState"_s), u"Running"_s);
    EXPECT_TRUE(test_support::findIcon(sheet, u"dot"_s));
    EXPECT_TRUE(test_support::findIcon(sheet, u"close"_s));
    // 125 seconds are 2 minutes and 5, with the seconds padded to two digits.
    EXPECT_EQ(labelText(sheet, u"liveMonitorCountdown"_s), u"2m 05s"_s);
    EXPECT_TRUE(sheet->showsSkip());
    EXPECT_TRUE(labelText(sheet, u"liveMonitorChecked"_s).startsWith(u"Checked at "_s));
    EXPECT_EQ(sheet->findChildren<QWidget *>(u"liveMonitorUpNext"_s).size(), 1);
    // The icon follows the task's name whatever its case, and a name that is not recognised gets
    // the thunder icon.
    EXPECT_EQ(live_monitor::upNextIcon(u"send_invite"_s), u"person_add"_s);
    EXPECT_EQ(live_monitor::upNextIcon(u"CONNECT"_s), u"person_add"_s);
    EXPECT_EQ(live_monitor::upNextIcon(u"like_post"_s), u"thumb_up"_s);
    EXPECT_EQ(live_monitor::upNextIcon(u"wait"_s), u"thunder"_s);
    // Five past midnight reads 12:05 AM, not 0:05.
    EXPECT_EQ(live_monitor::checkedTime(QDateTime(QDate(2025, 1, 1), QTime(0, 5), Qt::LocalTime)), u"12:05 AM"_s);
    shot(sheet, u"live_monitor"_s);
    // One second is far too short for a poll, so the sheet counts down by itself in between.
    clock.step(1000);
    EXPECT_EQ(labelText(sheet, u"liveMonitorCountdown"_s), u"2m 04s"_s);
    // A poll that finds the next task due now takes the pill off the card it
    // draws anew, and one that finds it later counts on that card.
    const auto shownPills = [&] {
        QStringList shown;
        for (QLabel *pill : sheet->findChildren<QLabel *>(u"liveMonitorCountdown"_s))
            if (pill->isVisibleTo(sheet))
                shown.append(pill->text());
        return shown;
    };
    // Changes nothing but the seconds of the next task, lets one poll run and waits until exactly
    // the given pills show.
    const auto pollWith = [&](const QJsonValue &seconds, const QStringList &shown) {
        QJsonObject answer = running;
        QJsonObject next = answer.value(u"next_task"_s).toObject();
        next.insert(u"seconds_remaining"_s, seconds);
        answer.insert(u"next_task"_s, next);
        backend.answer("GET", path, Answer::json(answer));
        clock.step(LeadWorkerMonitorController::kPollMs);
        EXPECT_TRUE(waitUntil([&] {
            TestClock::flush();
            return shownPills() == shown;
        })) << shownPills().join(u',').toStdString();
    };
    // 0 seconds means due now, so there is nothing to count down.
    pollWith(0, {});
    // A pill has to come back on the redrawn card, 90 seconds as "1m 30s". The step after it
    // proves that this one is ticking and not merely drawn.
    pollWith(90, {u"1m 30s"_s});
    clock.step(1000);
    EXPECT_EQ(shownPills(), QStringList{u"1m 29s"_s});

    backend.answer("POST", u"/api/sdr/leads/3/skip-next"_s, Answer::json(QJsonObject{}, 202));
    // Set before the click, since the sheet loads the status again after the skip.
    backend.answer("GET", path, Answer::json(QJsonObject{{u"ui_state"_s, u"IDLE"_s}}));
    auto *skip = sheet->findChild<QAbstractButton *>(u"liveMonitorSkip"_s);
    EXPECT_TRUE(test_support::findIcon(skip, u"skip_next"_s));
    EXPECT_EQ(skip->text(), u"Skip Next"_s);
    click(skip);
    // The spinner takes the skip icon's place while the request runs.
    ASSERT_TRUE(sheet->controller().skipping());
    EXPECT_TRUE(skip->icon().isNull());
    EXPECT_TRUE(skip->findChild<LoadingSpinner *>(u"skipSpinner"_s)->isVisibleTo(skip));
    // Disabled meanwhile, so a second click cannot skip another task.
    EXPECT_FALSE(skip->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Next action skipped"_s); }));
    // The state's text keeps its capitals: "running" became "Running", but "IDLE" stays as it is.
    ASSERT_TRUE(waitUntil([&] { return labelText(sheet, u"liveMonitorState"_s) == u"IDLE"; }));
    EXPECT_FALSE(sheet->showsSkip());

    // Closing leaves no timer behind.
    QPointer<LeadWorkerMonitorController> controller(&sheet->controller());
    delete sheet;
    EXPECT_TRUE(controller.isNull());
    const qsizetype polls = backend.countOf("GET", path);
    // Long enough for two polls; the count must not move.
    clock.step(LeadWorkerMonitorController::kPollMs * 2);
    TestClock::flush();
    EXPECT_EQ(backend.countOf("GET", path), polls);

    // Opened as a sheet, the kit's drag handle stands at its top.
    [[maybe_unused]] auto showing = LiveWorkerMonitorBottomSheet::show(window.get(), lead);
    LiveWorkerMonitorSheet *shown = nullptr;
    // Takes the sheet out of the wait through the assignment, so it does not have to be looked up
    // again.
    ASSERT_TRUE(waitUntil([&] { return (shown = window->findChild<LiveWorkerMonitorSheet *>()) != nullptr; }));
    EXPECT_NE(shown->parentWidget()->findChild<QFrame *>(u"sheetDragHandle"_s), nullptr);
    ASSERT_TRUE(waitUntil([&] { return shown->state() == u"status"; }));
    settleAnimations();
    saveShot(*window, u"f23s"_s, u"live_monitor_sheet"_s);
    // Closes it through the sheet's own way out; the animation after that has to end before the
    // fixture goes.
    EXPECT_TRUE(CustomBottomSheet::close(shown));
    settleAnimations();
}


// What the user asks for goes out at once, also while a poll is out: Refresh
// and the reload after a skip show the new status without waiting for the
// poll, whose answer, older, changes nothing when it comes.
TEST_F(LinkedinMobileTest, LiveMonitorRefreshAndSkipLoadWhileAPollIsOut)
{
    TestClock clock(QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC));
    const LinkedinLeadModel lead = LinkedinLeadModel::fromJson(leadJson(3));
    const QString path = u"/api/sdr/leads/3/worker-status"_s;
    const QJsonObject running{{u"ui_state"_s, u"running"_s},
                              {u"next_task"_s, QJsonObject{{u"label"_s, u"Opening message"_s}, {u"seconds_remaining"_s, 125}}}};
    backend.answer("POST", u"/api/sdr/leads/3/skip-next"_s, Answer::json(QJsonObject{}, 202));
    // Both buttons go through the same steps, each on a fresh sheet, so nothing is left over from
    // the first.
    for (const char *button : {"liveMonitorRefresh", "liveMonitorSkip"}) {
        backend.answer("GET", path, Answer::json(running));
        auto *sheet = new LiveWorkerMonitorSheet(lead);
        window->layout()->addWidget(sheet);
        ASSERT_TRUE(waitUntil([&] { return sheet->state() == u"status"; })) << button;
        TestClock::flush();
        // Holds the poll's answer back for five seconds. It still says "running", so it can be
        // told from the newer one.
        backend.answer("GET", path, Answer::json(running).withDelay(std::chrono::seconds(5)));
        const qsizetype before = backend.countOf("GET", path);
        clock.step(LeadWorkerMonitorController::kPollMs);
        // The poll has to have reached the backend before the answer is changed, or it would pick
        // up the new one and there would be no older answer to ignore.
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", path) == before + 1; })) << button << ": the poll is out";
        backend.answer("GET", path, Answer::json(QJsonObject{{u"ui_state"_s, u"IDLE"_s}}));
        click(sheet->findChild<QAbstractButton *>(QString::fromLatin1(button)));
        // The clock is not stepped here, so the poll's answer cannot come; "IDLE" has to be from
        // the load the button started.
        EXPECT_TRUE(waitUntil([&] {
            TestClock::flush();
            return labelText(sheet, u"liveMonitorState"_s) == u"IDLE";
        })) << button << ": shown before the poll answers";
        // Now the held answer is released.
        clock.step(5000);
        // A little real time, because the answer still has to travel through the loopback
        // connection, which the test's clock does not move.
        QTest::qWait(20);
        TestClock::flush();
        EXPECT_EQ(labelText(sheet, u"liveMonitorState"_s), u"IDLE"_s) << button << ": the older poll's answer is void";
        // Ends this sheet's polling before the next round counts requests on the same path.
        delete sheet;
    }
}
TEST_F(LinkedinMobileTest, WebAddressesOpenWithASchemeOrSayTheyFailed)
{
    // Shared with the registry, so the test can read what was launched and set the next answer.
    auto launcher = std::make_shared<RecordingLauncher>();
    platform::PluginRegistry registry;
    registry.registerPlugin<platform::UrlLaunchingPlugin>(launcher);
    // The registry is a local object, so the previous one is put back at the end; otherwise a
    // pointer to a destroyed registry would stay behind.
    platform::PluginRegistry *before = platform::PluginRegistry::instance();
    platform::PluginRegistry::setInstance(&registry);
    // `opens` is what the launcher answers, `fails` whether the user is told. They are separate
    // because blank text opens nothing and yet is no failure.
    struct Case
    {
        QString typed;
        bool opens;
        QString launched; // empty: nothing is opened
        bool fails;
    };
    // A full address goes through as it is. One without a scheme is trimmed and gets https, and a
    // scheme or host in capitals comes out in lower case. The same address is tried once more with
    // a launcher that refuses, and blank text is dropped silently.
    const QList<Case> cases{
        {u"https://www.linkedin.com/in/ada"_s, true, u"https://www.linkedin.com/in/ada"_s, false},
        {u"  example.com/post/1 "_s, true, u"https://example.com/post/1"_s, false},
        {u"HTTP://Example.com"_s, true, u"http://example.com"_s, false},
        {u"https://www.linkedin.com/in/ada"_s, false, u"https://www.linkedin.com/in/ada"_s, true},
        {u"   "_s, true, QString(), false},
    };
    for (const Case &item : cases) {
        // Launches and toasts are cleared for each case; a toast left from an earlier one would be
        // taken for this one's.
        launcher->launched.clear();
        launcher->opens = item.opens;
        toasts->texts.clear();
        runTask(linkedinOpenWebAddress(item.typed));
        // Compares the whole list, so an address that was opened twice fails as well.
        EXPECT_EQ(launcher->launched, item.launched.isEmpty() ? QStringList() : QStringList{item.launched}) << item.typed.toStdString();
        EXPECT_EQ(toasts->texts.contains(u"Failed to launch URL"_s), item.fails) << item.typed.toStdString();
    }
    platform::PluginRegistry::setInstance(before);
}
