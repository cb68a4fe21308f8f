// The Settings tab of the desktop LinkedIn page: which agents it shows under
// its filters, how the cards read an agent, the grid's columns, and the
// card actions; and the whole-number slider row.

#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "tests/app/linkedin/linkedin_fixture.h"
#include "platform/json/json_key_order.h"

#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/linkedin/ui/linkedin_settings_tab.h"
#include "app/linkedin/ui/linkedin_slider_row.h"
#include "platform/clock/clock.h"
#include "tests/support/task_runner.h"
#include "tests/support/screen_shots.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QStyleOptionSlider>
#include <QPushButton>
#include <QSlider>

using namespace Qt::StringLiterals;
using loopback::Answer;
namespace ls = linkedin_settings;

namespace {

// Builds an agent from answer fields through StoredRecord, so a test lists just the fields that
// matter to it. An id of 1 is filled in when none is given. The JSON is taken by value, so that
// insertion does not touch the caller's object.
LinkedinAgent agentOf(QJsonObject json)
{
    if (!json.contains(u"id"_s))
        json.insert(u"id"_s, 1);
    return LinkedinAccountModel::shared(StoredRecord::fromAnswer(json));
}

// Follows the order of the list, so comparing with it also checks that a filter leaves the agents
// in order.
QStringList namesOf(const QList<LinkedinAgent> &agents)
{
    QStringList names;
    for (const LinkedinAgent &agent : agents)
        names.append(agent->agentName);
    return names;
}

class LinkedinSettingsTabTest : public LinkedinTest
{
protected:
    // Script the agents' answer before calling this, since it waits for the load to end before it
    // returns. The hub's confirm is replaced before the tab is made, so no card action stops at a
    // question. The width decides how many columns the grid gets.
    LinkedinSettingsTab *openTab(int width = 1000)
    {
        auto &hub = findOrRegisterLinkedinHub();
        hub.confirm = [](LinkedinConfirmRequest) -> QCoro::Task<bool> { co_return true; };
        window->resize(width, 800);
        auto *tab = new LinkedinSettingsTab(window.get());
        window->layout()->addWidget(tab);
        EXPECT_TRUE(waitUntil([&] { return !hub.isLoading(); }));
        QCoreApplication::processEvents();
        return tab;
    }
    // Gives the cards now in use. Call it again after a change instead of keeping the list, as the
    // cards in it may have been retired since.
    QList<LinkedinAgentSettingsCard *> cards(QWidget *tab)
    {
        QList<LinkedinAgentSettingsCard *> shown;
        for (auto *card : tab->findChildren<LinkedinAgentSettingsCard *>()) {
            // A replaced grid or a card taken out is hidden at once and deleted later.
            const auto retired = [](QWidget *w) { return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden(); };
            // The parent is asked too, because hiding a whole grid does not mark its cards as
            // hidden themselves. The explicit flag is needed because Qt also calls a child hidden
            // when it has simply not been shown yet.
            if (!retired(card) && !retired(card->parentWidget()))
                shown.append(card);
        }
        return shown;
    }
};

} // namespace

TEST(LinkedinSettingsRules, ColumnsCountsAndOwner)
{
    // A column takes 274 pixels: 547 / 274 is just under 2 and gives 1, while 548 gives 2. The
    // result is held between 1 and 5, so 0 still gives one column and 3000, which has room for 10,
    // gives 5.
    for (auto [width, columns] : {std::pair{547, 1}, {548, 2}, {1369, 4}, {1370, 5}, {3000, 5}, {0, 1}})
        EXPECT_EQ(ls::gridColumns(width), columns) << width;

    // One value for each rule: text is not counted even when it reads as a number, 2.7 is cut to
    // 2, and zero or less is dropped.
    const QJsonObject counts =
        QJsonDocument::fromJson(R"({"enriched":3,"queued":0,"replied":"2","invited":2.7,"lost":-1})").object();
    // With no order passed in, the stages come as QJsonObject keeps its keys, sorted by name.
    EXPECT_EQ(ls::stageCounts(counts), (QList<QPair<QString, qint64>>{{u"enriched"_s, 3}, {u"invited"_s, 2}}));
    EXPECT_TRUE(ls::stageCounts(QJsonObject{{u"queued"_s, 0}}).isEmpty());
    // In the order the answer wrote them; a key the order misses comes after.
    EXPECT_EQ(ls::stageCounts(counts, {u"invited"_s, u"gone"_s}),
              (QList<QPair<QString, qint64>>{{u"invited"_s, 2}, {u"enriched"_s, 3}}));

    // That order is read from the answer's text: nested objects and arrays,
    // escaped keys; what cannot be read, or nests too deep, gives none.
    const std::optional<JsonKeyOrder> order =
        readJsonKeyOrder(R"({"b":1, "a\u00e9\"":{"z":1,"y":[2]}, "l":[{"q":1,"p":{}}, 3], "b":2})");
    ASSERT_TRUE(order.has_value());
    // "b" is written twice in the text but listed once, at its first place.
    EXPECT_EQ(order->keys, (QStringList{u"b"_s, u"a\u00e9\""_s, u"l"_s}));
    EXPECT_EQ(order->member(u"a\u00e9\""_s).keys, (QStringList{u"z"_s, u"y"_s}));
    EXPECT_EQ(order->member(u"l"_s).item(0).keys, (QStringList{u"q"_s, u"p"_s}));
    // The second item is the number 3, which has no keys, so asking for them gives an empty list.
    EXPECT_TRUE(order->member(u"l"_s).item(1).keys.isEmpty());
    // The closing brace is missing, so no order is given at all, not even for the key that was
    // read.
    EXPECT_FALSE(readJsonKeyOrder(R"({"a":1)").has_value());
    // These 300 nested arrays are well formed; they are refused for their depth alone.
    EXPECT_FALSE(readJsonKeyOrder(QByteArray(300, '[') + QByteArray(300, ']')).has_value());

    // A lead cap of 0 gives way to the invite limit, here 25. A cap of 40 is shown as it stands,
    // and with neither field the figure is 0.
    EXPECT_EQ(ls::dailyLeads(*agentOf({{u"daily_lead_cap"_s, 0}, {u"daily_invite_limit"_s, 25}})), 25);
    EXPECT_EQ(ls::dailyLeads(*agentOf({{u"daily_lead_cap"_s, 40}, {u"daily_invite_limit"_s, 25}})), 40);
    EXPECT_EQ(ls::dailyLeads(*agentOf({})), 0);

    // The filter shows "All" where the stored value is "Total". The two functions turn one into
    // the other, and pass other names through unchanged.
    EXPECT_EQ(ls::statusLabel(u"Total"_s), u"All"_s);
    EXPECT_EQ(ls::statusLabel(u"Paused"_s), u"Paused"_s);
    EXPECT_EQ(ls::statusValue(u"All"_s), u"Total"_s);
    EXPECT_EQ(ls::statusValue(u"Active"_s), u"Active"_s);

    using Tag = std::optional<QPair<QString, QString>>;
    // The partner comes before the business, and the spaces around a name are trimmed.
    EXPECT_EQ(ls::ownerTag(*agentOf({{u"partner_name"_s, u" P "_s}, {u"business_name"_s, u"B"_s}})),
              Tag({u"PARTNER"_s, u"P"_s}));
    // A partner name made of spaces counts as none, so the business is used.
    EXPECT_EQ(ls::ownerTag(*agentOf({{u"partner_name"_s, u"  "_s}, {u"business_name"_s, u"B"_s}})),
              Tag({u"BUSINESS"_s, u"B"_s}));
    // A blank business name falls back to the company name, still under the BUSINESS tag.
    EXPECT_EQ(ls::ownerTag(*agentOf({{u"business_name"_s, u" "_s}, {u"company_name"_s, u"C"_s}})),
              Tag({u"BUSINESS"_s, u"C"_s}));
    EXPECT_EQ(ls::ownerTag(*agentOf({})), Tag());
}

TEST(LinkedinSettingsRules, LocalFilters)
{
    // A fixed time keeps the ranges independent of the day the test runs. Measured from it,
    // "Mixed" was added 23 hours ago and "Offline" 20 days ago.
    const QDateTime now(QDate(2025, 6, 30), QTime(12, 0), Qt::UTC);
    // "Offline" has no account id, which is what makes it disconnected. "Undated" has neither a
    // date nor lead counts, so it passes just the filters that need neither.
    const QList<LinkedinAgent> agents{
        agentOf({{u"agent_name"_s, u"Mixed"_s},
                 {u"unipile_account_id"_s, u"acc"_s},
                 {u"lead_counts"_s, QJsonObject{{u"enriched"_s, 3}, {u"queued"_s, 0}, {u"replied"_s, u"2"_s}}},
                 {u"created_at"_s, u"2025-06-29T13:00:00Z"_s}}),
        agentOf({{u"agent_name"_s, u"Offline"_s},
                 {u"lead_counts"_s, QJsonObject{{u"replied"_s, 1}}},
                 {u"created_at"_s, u"2025-06-10T12:00:00Z"_s}}),
        agentOf({{u"agent_name"_s, u"Undated"_s}, {u"unipile_account_id"_s, u"acc2"_s}}),
    };
    struct Case
    {
        QString accounts, stage, range;
        QStringList shown;
    };
    // The filters narrow each other. In the last case "Offline" is disconnected and has a reply,
    // but its 20 days put it outside the last 7.
    const QList<Case> cases{
        {ls::kAllAccounts, ls::kAllStages, ls::kAllTime, {u"Mixed"_s, u"Offline"_s, u"Undated"_s}},
        {ls::kConnectedOnly, ls::kAllStages, ls::kAllTime, {u"Mixed"_s, u"Undated"_s}},
        {ls::kDisconnectedOnly, ls::kAllStages, ls::kAllTime, {u"Offline"_s}},
        {ls::kAllAccounts, u"Enriched"_s, ls::kAllTime, {u"Mixed"_s}},
        // A count given as text or as 0 does not count.
        {ls::kAllAccounts, u"Replied"_s, ls::kAllTime, {u"Offline"_s}},
        {ls::kAllAccounts, u"Queued"_s, ls::kAllTime, {}},
        // The time range keeps agents added within it; an undated one drops.
        {ls::kAllAccounts, ls::kAllStages, u"Last 24 hours"_s, {u"Mixed"_s}},
        {ls::kAllAccounts, ls::kAllStages, u"Last 7 days"_s, {u"Mixed"_s}},
        {ls::kAllAccounts, ls::kAllStages, u"Last 30 days"_s, {u"Mixed"_s, u"Offline"_s}},
        {ls::kDisconnectedOnly, u"Replied"_s, u"Last 7 days"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.accounts + u" / "_s + c.stage + u" / "_s + c.range).toStdString());
        EXPECT_EQ(namesOf(ls::applyLocalFilters(agents, c.accounts, c.stage, c.range, now)), c.shown);
    }
}

TEST_F(LinkedinSettingsTabTest, TheLeadPipelineKeepsTheOrderTheAnswerGave)
{
    // The answer is given as raw text, because a QJsonObject would sort the keys and lose the
    // order under test. Sorted, the badges would begin with Captured.
    backend.answer("GET", u"/ai-sdr/agents/"_s,
                   loopback::Answer::raw(R"({"results":[{"id":1,"agent_name":"Ann","is_active":true,)"
                                         R"("lead_counts":{"replied":2,"enriched":3,"queued":0,"captured":1}}]})",
                                         "application/json"));
    LinkedinSettingsTab *tab = openTab(1000);
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 1; }));
    QStringList shown;
    for (auto *badge : cards(tab).at(0)->findChild<QWidget *>(u"pipelineBadges"_s)->findChildren<LinkedinStatusBadge *>())
        shown.append(badge->text());
    // Three badges for four stages: "queued" is 0 and gets none.
    EXPECT_EQ(shown, (QStringList{u"Replied 2"_s, u"Enriched 3"_s, u"Captured 1"_s}));
}

TEST_F(LinkedinSettingsTabTest, GridCardsAndHeader)
{
    // Of the seven agents the third is paused. The first gets the optional fields that fill a
    // card, and the second loses its names, to show what a card leaves out.
    QList<QJsonObject> agents;
    for (int i = 1; i <= 7; ++i)
        agents.append(agentJson(i, u"Agent %1"_s.arg(i), i != 3));
    agents[0].insert(u"lead_counts"_s, QJsonObject{{u"enriched"_s, 3}, {u"queued"_s, 0}});
    agents[0].insert(u"daily_invite_limit"_s, 25);
    agents[0].insert(u"partner_name"_s, u"Partner Co"_s);
    agents[0].insert(u"created_at"_s, u"2025-03-04T10:00:00Z"_s);
    agents[0].insert(u"linkedin_username"_s, u"ann"_s);
    agents[1].insert(u"agent_name"_s, u""_s);
    agents[1].insert(u"company_name"_s, u""_s);
    answerAgents(agents);
    // 3 columns: (tab width - 40) / 274 = 3.
    LinkedinSettingsTab *tab = openTab(40 + 274 * 3 + 100);
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 7; }));
    // The window is 40 + 822 + 100 = 962 wide. The spare 100 pixels are less than a fourth column
    // would need, so the grid stays at 3.
    EXPECT_EQ(tab->columns(), 3);
    // The label holds marked-up text. With the angle brackets in the pattern a number has to fill
    // its element, so a 7 inside a longer number would not match.
    EXPECT_EQ(tab->findChild<QLabel *>(u"agentCounts"_s)->text().count(u">7<"_s), 1);
    EXPECT_TRUE(tab->findChild<QLabel *>(u"agentCounts"_s)->text().contains(u">6<"_s)) << "six active";

    const auto shown = cards(tab);
    // Lets the layout finish, since the checks below compare positions and sizes.
    QCoreApplication::processEvents();
    // Rows of 3, 3 and 1, the last card as wide as the others.
    EXPECT_EQ(shown.at(0)->y(), shown.at(2)->y());
    EXPECT_LT(shown.at(2)->y(), shown.at(3)->y());
    EXPECT_LT(shown.at(5)->y(), shown.at(6)->y());
    EXPECT_EQ(shown.at(6)->width(), shown.at(0)->width());
    EXPECT_EQ(shown.at(0)->height(), shown.at(1)->height()) << "the cards of a row are equally tall";

    LinkedinAgentSettingsCard *first = shown.at(0);
    EXPECT_EQ(first->findChild<QLabel *>(u"dailyLeads"_s)->text(), u"Daily Leads: 25"_s);
    EXPECT_NE(first->findChild<QLabel *>(u"pipelineCaption"_s), nullptr);
    // The stage with a count of 0 has no badge, so "enriched" is left alone.
    EXPECT_EQ(first->findChild<QWidget *>(u"pipelineBadges"_s)->findChildren<LinkedinStatusBadge *>().size(), 1);
    EXPECT_EQ(first->findChild<QLabel *>(u"ownerTag"_s)->text(), u"PARTNER"_s);
    // The expected date goes through local time like the one shown, so the test holds in any time
    // zone, even where 10:00 UTC falls on another day.
    EXPECT_EQ(first->findChild<QLabel *>(u"addedDate"_s)->text(),
              u"Added "_s + QDateTime(QDate(2025, 3, 4), QTime(10, 0), Qt::UTC).toLocalTime().toString(u"d MMM yyyy"_s));

    LinkedinAgentSettingsCard *unnamed = shown.at(1);
    // With an empty name there is no first letter to show, so the avatar falls back to a question
    // mark.
    EXPECT_EQ(unnamed->findChild<LinkedinMiniAvatar *>(u"cardAvatar"_s)->letter(), u"?"_s);
    EXPECT_EQ(unnamed->findChild<QWidget *>(u"cardFooter"_s), nullptr) << "no owner and no date: no footer";
    EXPECT_EQ(unnamed->findChild<QLabel *>(u"pipelineCaption"_s), nullptr);
    EXPECT_EQ(shown.at(2)->findChild<QLabel *>(u"activeDot"_s)->text(), u"Paused"_s);
    for (const QString &icon : {u"dot"_s, u"setting_icon"_s, u"refresh"_s, u"calender"_s})
        EXPECT_TRUE(test_support::findIcon(first, icon)) << icon.toStdString();
    saveShot(*window, u"linkedin"_s, u"settings_grid"_s);
}

TEST_F(LinkedinSettingsTabTest, FiltersAndRefresh)
{
    // Bob is paused and has no connected account, so the status filter and the accounts filter can
    // each pick him out alone.
    answerAgents({agentJson(1, u"Ann"_s), agentJson(2, u"Bob"_s, false, QString())});
    LinkedinSettingsTab *tab = openTab();
    auto &hub = findOrRegisterLinkedinHub();
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 2; }));

    auto *status = tab->findChild<LinkedinDesktopDropdown *>(u"statusFilter"_s);
    EXPECT_EQ(status->currentLabel(), u"All"_s);
    // grab() paints the dropdown without the window being on screen, so its arrow has been drawn
    // before it is looked for.
    status->grab();
    EXPECT_TRUE(test_support::findIcon(status, u"arrow_down"_s)) << "the dropdown's down arrow";
    status->choose(u"Paused"_s);
    EXPECT_EQ(hub.statusFilter(), u"Paused"_s);
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 1; }));
    // Choosing "All" stores "Total" in the hub, and the dropdown turns that value back into its
    // own label.
    status->choose(u"All"_s);
    EXPECT_EQ(hub.statusFilter(), u"Total"_s);
    hub.statusFilter.set(u"Total"_s);
    EXPECT_EQ(status->currentLabel(), u"All"_s);

    tab->findChild<LinkedinDesktopDropdown *>(u"accountsFilter"_s)->choose(ls::kDisconnectedOnly);
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 1; }));
    EXPECT_EQ(cards(tab).at(0)->agent()->agentName, u"Bob"_s);
    // The accounts filter is still set, so both apply at once. Bob has no replied leads, which
    // leaves nobody, and the grid gives way to the note.
    tab->findChild<LinkedinDesktopDropdown *>(u"stageFilter"_s)->choose(u"Replied"_s);
    ASSERT_TRUE(waitUntil([&] { return tab->findChild<QLabel *>(u"noAgents"_s) != nullptr; }));
    // Both filters are lifted through the tab's own setters, and the two cards must come back.
    tab->setStageFilter(ls::kAllStages);
    tab->setAccountsFilter(ls::kAllAccounts);
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 2; }));

    // A refresh with agents shown keeps the grid; no spinner.
    auto reload = hub.fetchAgents();
    // Read while the request is still open: the load has begun, yet the two cards stay until its
    // answer arrives.
    EXPECT_TRUE(hub.isLoading());
    EXPECT_EQ(tab->findChild<QWidget *>(u"agentsLoading"_s), nullptr);
    EXPECT_EQ(cards(tab).size(), 2);
    runTask(std::move(reload));
    EXPECT_TRUE(waitUntil([&] { return cards(tab).size() == 2; }));
}

TEST_F(LinkedinSettingsTabTest, AFailedAgentLoadShowsWhyWithRetry)
{
    backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::detail(500, u"Agents are down"_s));
    LinkedinSettingsTab *tab = openTab();
    ASSERT_TRUE(waitUntil([&] { return tab->findChild<QWidget *>(u"agentsFailure"_s) != nullptr; }));
    EXPECT_EQ(tab->findChild<QLabel *>(u"noAgents"_s), nullptr) << "a failure is not an empty list";
    saveShot(*window, u"linkedin"_s, u"settings_agents_failed"_s);

    // The new answer is in place before Retry is clicked, so the second load succeeds where the
    // first one failed.
    answerAgents({agentJson(1, u"Ann"_s)});
    QPushButton *retry = nullptr;
    for (auto *button : tab->findChild<QWidget *>(u"agentsFailure"_s)->findChildren<QPushButton *>())
        if (button->text() == u"Retry")
            retry = button;
    // Checked before the click, as the loop leaves the pointer null when no button has that text.
    ASSERT_NE(retry, nullptr);
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 1; }));
    // After a good load the failure panel must be gone, not just covered by the grid.
    EXPECT_EQ(tab->findChild<QWidget *>(u"agentsFailure"_s), nullptr);
}

TEST_F(LinkedinSettingsTabTest, CardActions)
{
    answerAgents({agentJson(1, u"Ann"_s), agentJson(2, u"Bob"_s)});
    // The answer returns Ann as inactive, which is the state that the hub and the card must both
    // show after the click.
    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::json(agentJson(1, u"Ann"_s, false)));
    backend.answer("POST", u"/api/sdr/agents/1/sync-profile"_s, Answer::json(QJsonObject{}));
    backend.answer("DELETE", u"/ai-sdr/agents/2/"_s, Answer::noContent());
    LinkedinSettingsTab *tab = openTab();
    auto &hub = findOrRegisterLinkedinHub();
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 2; }));

    // The switch pressed stays the same widget: the card follows in place.
    const QPointer<LinkedinAgentSettingsCard> first = cards(tab).at(0);
    // QPointers turn null when their widget is deleted, so they can tell a card updated in place
    // from one built anew.
    const QPointer<QCheckBox> pressed = first->findChild<QCheckBox *>(u"activeSwitch"_s);
    pressed->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/ai-sdr/agents/1/"_s) == 1; }));
    EXPECT_FALSE(hub.getAgentById(1)->isActive);
    // Carries out the pending deletions now. Without this a card that had been replaced could
    // still be alive, and the check below would pass by luck.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first && pressed);
    // The card found now is the same object as before the click, so the grid did not swap it for a
    // new one.
    EXPECT_EQ(cards(tab).at(0), first.data());
    EXPECT_FALSE(pressed->isChecked());
    EXPECT_EQ(first->findChild<QLabel *>(u"activeDot"_s)->text(), u"Paused"_s);

    // A second press while syncing sends nothing more.
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 2; }));
    LinkedinAgentSettingsCard *card = cards(tab).at(0);
    auto *update = card->findChild<QPushButton *>(u"update"_s);
    update->click();
    EXPECT_TRUE(card->isSyncing());
    EXPECT_FALSE(update->isEnabled());
    // Called directly, because the disabled button no longer passes on a click. The card itself
    // has to turn down the second call.
    card->syncProfile();
    ASSERT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Profile updated successfully."_s); }));
    // One request for the two attempts. It is counted after the success message, when the first
    // sync has ended.
    EXPECT_EQ(backend.countOf("POST", u"/api/sdr/agents/1/sync-profile"_s), 1);

    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 2; }));
    // Bob's card is the second. The question before disconnecting is answered by the confirm that
    // openTab() put in the hub.
    cards(tab).at(1)->findChild<QPushButton *>(u"disconnect"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 1; }));
    EXPECT_EQ(backend.countOf("DELETE", u"/ai-sdr/agents/2/"_s), 1);
}

TEST_F(LinkedinSettingsTabTest, SliderRowShowsClampedAndStoresWholeNumbers)
{
    // Starts below the row's minimum of 10, to show how a stored value outside the range is
    // treated.
    platform::Rx<double> value{5.0};
    auto *row = new SliderRow(u"Daily invites"_s, value, 10, 300, u"Invites a day"_s, QColor(), window.get());
    window->layout()->addWidget(row);
    EXPECT_EQ(row->slider()->minimum(), 10);
    EXPECT_EQ(row->slider()->maximum(), 300);
    EXPECT_EQ(row->slider()->value(), 10) << "the thumb sits at the end";
    // The pill shows the stored number, while the thumb can go no lower than 10.
    EXPECT_EQ(row->pillText(), u"5"_s);
    // Moving the thumb to 10 while the row is set up must not write 10 back over the stored 5.
    EXPECT_EQ(value(), 5.0) << "showing does not store";
    // A change made on the slider does go into the value, and the pill follows.
    row->slider()->setValue(123);
    EXPECT_EQ(value(), 123.0);
    EXPECT_EQ(row->pillText(), u"123"_s);
    // A change from outside reaches the row too, where 42.6 is rounded to 43 for both the pill and
    // the thumb.
    value.set(42.6);
    EXPECT_EQ(row->pillText(), u"43"_s);
    EXPECT_EQ(row->slider()->value(), 43);

    // While the thumb is held its value indicator shows the value above it.
    EXPECT_FALSE(row->showsIndicator());
    // The slider needs its real size before the place of its thumb can be worked out.
    window->show();
    QCoreApplication::processEvents();
    // The option is filled in by hand, because QSlider's own initStyleOption() is protected. Range
    // and position must match the slider's, or the press would miss the thumb.
    QStyleOptionSlider option;
    option.initFrom(row->slider());
    option.minimum = 10;
    option.maximum = 300;
    option.sliderPosition = option.sliderValue = 43;
    const QPoint thumb = row->slider()->style()
                             ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, row->slider())
                             .center();
    // Pressing the centre of the thumb holds it without moving it, so the indicator opens at the
    // current 43.
    QTest::mousePress(row->slider(), Qt::LeftButton, {}, thumb);
    EXPECT_TRUE(row->showsIndicator());
    EXPECT_EQ(row->indicatorText(), u"43"_s);
    // The thumb is still held, so the indicator must follow the new value and not keep the one it
    // opened with.
    row->slider()->setValue(200);
    EXPECT_EQ(row->indicatorText(), u"200"_s);
    QTest::mouseRelease(row->slider(), Qt::LeftButton, {}, thumb);
    EXPECT_FALSE(row->showsIndicator());
}

// A refresh that brings one agent more keeps the search as typed and the
// grid where the reader had scrolled it.
TEST_F(LinkedinSettingsTabTest, ARefreshKeepsTheSearchAndThePlace)
{
    QList<QJsonObject> agents;
    for (int i = 1; i <= 12; ++i)
        agents.append(agentJson(i, u"Agent %1"_s.arg(i)));
    answerAgents(agents);
    LinkedinSettingsTab *tab = openTab();
    auto &hub = findOrRegisterLinkedinHub();
    ASSERT_TRUE(waitUntil([&] { return cards(tab).size() == 12; }));
    // Changed after the first load has been shown, so the thirteenth agent arrives with the reload
    // and not before it.
    agents.append(agentJson(13, u"Agent 13"_s));
    answerAgents(agents);
    // The typed word is part of each agent's name, so the search hides no card and the count below
    // can reach 13.
    EXPECT_TRUE(keepsPlace({.page = tab,
                            .field = tab->findChild<QLineEdit *>(u"agentSearch"_s),
                            .typed = u"Agent"_s,
                            .reload = [&] { runTask(hub.fetchAgents()); }}));
    EXPECT_EQ(cards(tab).size(), 13);
}
