// The LinkedIn page against the sample backend's seeded agents and leads:
// what a user of scripts/run sees. With RIVEVAD_SHOTS_DIR set, each step
// saves what the window shows, the page where the desktop shell puts it.

#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/linkedin_leads_controller.h"
#include "app/linkedin/ui/linkedin_dashboard_tab.h"
#include "app/linkedin/ui/linkedin_lead_chat_dialog.h"
#include "app/linkedin/ui/linkedin_worker_monitor_dialog.h"
#include "app/linkedin/ui/linkedin_stat_screen_desktop.h"
#include "app/linkedin/add_leads.h"
#include "app/linkedin/linkedin_search.h"
#include "app/linkedin/ui/linkedin_add_lead_results.h"
#include "app/linkedin/ui/linkedin_add_lead_tab.h"
#include "tests/support/screen_shots.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"
#include "tests/app/core/sample_backend_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// Both tests drive the page's widgets and controllers over the sample backend, so the figures they
// expect come from its seeded data and not from answers scripted in the test. A step acts on a
// controller or clicks a button, waits with waitUntil for the result to arrive, and then checks
// it. The steps of a test share one backend, so a later step sees what an earlier one sent,
// removed or switched off, and their order matters.
class LinkedinSampleBackendTest : public OnSampleBackend<LinkedinTest, SampleAi::onSample>
{
protected:
    // Checks that the window reads whole and, when pictures are asked for,
    // saves it.
    void shot(const QString &name)
    {
        window->resize(1280, 720);
        // Settling and flushing come between the resize and the reading, so that the check and the
        // picture both see the layout at 1280 by 720 and not one still moving.
        settleAnimations();
        TestClock::flush();
        const QStringList faults = linkedinUnreadable(*window);
        // EXPECT and not ASSERT: the picture is saved even when the text check finds faults, which
        // is when it is most useful.
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ": " << faults.join(u"; "_s).toStdString();
        saveShot(*window, u"linkedin"_s, u"sample_"_s + name);
    }
};

} // namespace

TEST_F(LinkedinSampleBackendTest, DashboardLeadsAndSettings)
{
    auto *page = new LinkedinStatScreenDesktop;
    showInShellFrame(page);
    LinkedinDashboardController &dashboard = page->controller();
    // Both conditions are needed below: the tab is dereferenced to find its scroll area, and
    // agents.at(0) needs a loaded list.
    ASSERT_TRUE(waitUntil([&] { return page->findChild<LinkedinDashboardTab *>() && dashboard.agents.size() == 3; }));
    ASSERT_TRUE(dashboard.stats().has_value());
    EXPECT_EQ(dashboard.stats()->totalLeads, 60);
    EXPECT_FALSE(dashboard.stats()->hotLeads.isEmpty());
    shot(u"dashboard"_s);
    // The lower half: the score ring, the leads chart and the hot leads.
    if (auto *scroll = page->findChild<LinkedinDashboardTab *>()->findChild<QScrollArea *>()) {
        // Qt clamps a scroll bar value to its range, so on a short page this picture may show the
        // same place as the next one.
        scroll->verticalScrollBar()->setValue(380);
        shot(u"dashboard_charts"_s);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        shot(u"dashboard_lower"_s);
        scroll->verticalScrollBar()->setValue(0);
    }

    // One agent and a range narrow the figures.
    dashboard.onAgentChanged(dashboard.agents.at(0));
    // The total is tested along with the flag: it shows that the figures of all 60 leads have been
    // replaced, which the flag alone can't tell.
    ASSERT_TRUE(waitUntil([&] { return !dashboard.statsLoading() && dashboard.stats()->totalLeads < 60; }));
    dashboard.onDateRangeSelected(u"Last Week"_s);
    ASSERT_TRUE(waitUntil([&] { return !dashboard.statsLoading(); }));
    // The agent chosen above is still set, so the figure is for that agent and that week together.
    EXPECT_LT(dashboard.stats()->totalLeads, 30);
    // An empty agent lifts the agent filter. With the range back at its widest the total must
    // return to the full 60.
    dashboard.onAgentChanged({});
    dashboard.onDateRangeSelected(u"All Time"_s);
    ASSERT_TRUE(waitUntil([&] { return !dashboard.statsLoading() && dashboard.stats()->totalLeads == 60; }));

    page->selectTab(LinkedinStatScreenDesktop::kLeads);
    ASSERT_TRUE(waitUntil([&] {
        auto *tab = page->findChild<LinkedinLeadsTab *>();
        // The tab may not exist at the first look, so the pointer is tested before its rows are
        // counted.
        return tab && tab->pageRows().size() == 20;
    }));
    auto *leadsTab = page->findChild<LinkedinLeadsTab *>();
    runTask(leadsTab->goToPage(2));
    // The controller keeps the pages it has loaded, 2 x 20 = 40 leads, while the tab shows the 20
    // rows of one page.
    EXPECT_EQ(platform::Locator::instance().tryFind<LinkedinLeadsController>()->leads.size(), 40);
    EXPECT_EQ(leadsTab->pageRows().size(), 20);
    shot(u"leads"_s);

    // A lead's chat: the seeded exchange, then a sent message kept by the service.
    auto *chat = new LinkedinLeadChatDialog(leadsTab->pageRows().first(), window.get());
    window->layout()->addWidget(chat);
    ASSERT_TRUE(waitUntil([&] { return chat->controller().messages.size() == 2; }));
    chat->input()->setText(u"Would a call next week work?"_s);
    runTask(chat->send());
    EXPECT_EQ(chat->controller().messages.size(), 3);
    // Loading again asks the service. Three messages after it mean that the sent one was stored,
    // and that it is not listed twice.
    runTask(chat->controller().loadMessages(false));
    EXPECT_EQ(chat->controller().messages.size(), 3);
    EXPECT_TRUE(chat->controller().messages.at(2).isMe);
    // Deleted before the next dialog opens, so that findChild on the window can't return this one.
    delete chat;
    // The same chat as the leads table opens it, over the page.
    auto showingChat = LinkedinLeadChatDialog::show(leadsTab, leadsTab->pageRows().first());
    auto *shownChat = window->findChild<LinkedinLeadChatDialog *>();
    ASSERT_NE(shownChat, nullptr);
    // Three and not two: the message sent from the deleted dialog is still held by the backend.
    ASSERT_TRUE(waitUntil([&] { return shownChat->controller().messages.size() == 3; }));
    shot(u"lead_chat"_s);
    shownChat->finish();
    settleAnimations();

    // The lead's worker: a queued task counting down, then skipped.
    auto showingMonitor = LinkedinWorkerMonitorDialog::show(leadsTab, leadsTab->pageRows().first());
    auto *monitor = window->findChild<LinkedinWorkerMonitorDialog *>();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(waitUntil([&] { return monitor->controller().status().has_value(); }));
    shot(u"worker_monitor"_s);
    EXPECT_GT(monitor->controller().remaining(), 0);
    // Copied before the skip, so that the label can be compared with that of the status which
    // takes its place.
    const QString first = monitor->controller().status()->nextTask->label;
    runTask(monitor->controller().skipNext());
    ASSERT_TRUE(waitUntil([&] {
        const auto &status = monitor->controller().status();
        // The status and its next task may each be empty while the skip is under way, so both are
        // tested before the label is read.
        return status && status->nextTask && status->nextTask->label != first;
    }));
    monitor->findChild<QPushButton *>(u"monitorClose"_s)->click();
    // The task returned by show() is run to its end after the click, which checks that closing the
    // monitor completes it.
    runTask(std::move(showingMonitor));

    page->selectTab(LinkedinStatScreenDesktop::kSettings);
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<QWidget *>(u"agentCard"_s).size() == 3; }));
    shot(u"settings"_s);
    // Questions asked through confirm are answered yes at once, so that no step below waits for a
    // person.
    dashboard.confirm = [](LinkedinConfirmRequest) -> QCoro::Task<bool> { co_return true; };
    auto cards = page->findChildren<QWidget *>(u"agentCard"_s);
    cards.at(0)->findChild<QCheckBox *>(u"activeSwitch"_s)->click();
    // Looks at the record stored in the backend, not at the switch, so the change must really have
    // been sent.
    ASSERT_TRUE(waitUntil([&] { return !data.collections[u"linkedin_agents"_s].find(1)->value(u"is_active"_s).toBool(); }));
    QTest::qWait(10); // the grid is drawn anew
    // The cards are looked up again for each action, because the pointers taken earlier may belong
    // to a grid that has been replaced.
    page->findChildren<QWidget *>(u"agentCard"_s).at(0)->findChild<QPushButton *>(u"update"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Profile updated successfully."_s); }));
    QTest::qWait(10);
    page->findChildren<QWidget *>(u"agentCard"_s).at(2)->findChild<QPushButton *>(u"disconnect"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return dashboard.agents.size() == 2; }));
    delete page;

    auto *hot = new LinkedinHotLeadsScreenDesktop;
    showInShellFrame(hot);
    ASSERT_FALSE(hot->shownLeads().isEmpty());
    shot(u"hot_leads"_s);
    delete hot;
}

// The "+Add Lead" tab against the sample search jobs: the first agent's
// saved search runs to completion over the sample's five polls, an added
// lead becomes a stored lead, and the import queue takes a file's addresses.
TEST_F(LinkedinSampleBackendTest, AddLeadSearchAddAndImport)
{
    // Time moves by clock.step() here, so the test decides when a poll falls due.
    TestClock clock;
    auto *page = new LinkedinStatScreenDesktop;
    showInShellFrame(page);
    page->selectTab(LinkedinStatScreenDesktop::kAddLead);
    auto *tab = qobject_cast<LinkedinAddLeadTab *>(page->tabContent());
    ASSERT_NE(tab, nullptr);
    auto &form = tab->controller();
    // The keyword comes from the agent's saved search, so its arrival shows that the form has been
    // filled in.
    ASSERT_TRUE(waitUntil([&] { return form.keywordController() == u"sales director saas"_s; }));
    shot(u"add_lead"_s);
    EXPECT_EQ(form.maxResults(), 50);
    // A limit below the preset 50 gives an exact number to expect: 6 leads, and later 6 cards.
    form.maxResults.set(6);
    tab->runSearch();
    auto &run = platform::Locator::instance().find<LinkedinLeadsResultController>();
    ASSERT_TRUE(waitUntil([&] { return run.isPolling(); }));
    for (int poll = 1; poll <= 5; ++poll) {
        const int before = run.progressPercent();
        clock.step(LinkedinLeadsResultController::kPollMs);
        // Progress must pass the value noted before the step. The flag alone could be read as idle
        // before this poll's request had even started.
        ASSERT_TRUE(waitUntil([&] { return !run.isFetchingProgress() && run.progressPercent() > before; })) << poll;
    }
    EXPECT_EQ(run.jobStatus(), u"completed"_s);
    EXPECT_FALSE(run.isLoading());
    ASSERT_EQ(run.leads.size(), 6);
    TestClock::flush();
    EXPECT_EQ(tab->results()->cards().size(), 6);
    shot(u"add_lead_results"_s);
    const qint64 picked = run.leads.at(0).id;
    runTask(run.addLead(picked));
    EXPECT_TRUE(run.addedIds().contains(picked));
    // The found lead's id is also the key of the stored lead, so the backend can be asked for it
    // directly.
    EXPECT_TRUE(data.collections[u"linkedin_leads"_s].find(int(picked)).has_value());

    runTask(form.importCSVLeads({u"https://www.linkedin.com/in/a"_s, u"https://www.linkedin.com/in/b"_s}));
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Queued 2 leads successfully"_s); }));
    delete page;
}
