// The small-screen lead finder as a user sees it: its tabs, the AI search
// form with its suggestions, the "Find Leads" bar and the Add Leads cards.

#include "tests/app/lead_finder/lead_finder_fixture.h"

#include "app/bulk_import/ui/pickers/add_leads_tab.h"
#include "app/lead_finder/mobile/ai_search_tab.h"
#include "app/lead_finder/mobile/find_leads_screen.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QAbstractButton>
#include <QDir>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

void findLeadsShot(QWidget *page, const QString &name)
{
    const QString folder = u"/work/wt/shots/f26"_s;
    if (QDir().mkpath(folder))
        page->grab().save(folder + u'/' + name + u".png"_s);
}

} // namespace

class FindLeadsScreenTest : public LeadFinderTest
{
protected:
    void SetUp() override
    {
        LeadFinderTest::SetUp();
        backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
        backend.answer("GET", u"/find-leads/settings/"_s, Answer::json(QJsonObject{}));
        backend.answer("GET", u"/find-leads/schedules/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
        window->resize(420, 860);
        screen = new FindLeadsScreen;
        window->layout()->addWidget(screen);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        TestClock::flush();
    }

    FindLeadsScreen *screen = nullptr;
};

TEST_F(FindLeadsScreenTest, OpensOnTheSearchTabWithTheAiForm)
{
    EXPECT_EQ(screen->currentTab(), 0);
    AiSearchTab *tab = screen->aiSearchTab();
    ASSERT_TRUE(tab->isVisible());
    // The clear control shows with any text, spaces included.
    EXPECT_FALSE(tab->clearButton()->isVisible());
    FindLeadsController &controller = FindLeadsController::findOrPut();
    controller.aiPromptController.set(u"   "_s);
    EXPECT_TRUE(tab->clearButton()->isVisible());
    tab->clearButton()->click();
    EXPECT_EQ(tab->promptField()->text(), QString());
    EXPECT_FALSE(tab->clearButton()->isVisible());

    // A chip replaces the prompt; tapping it twice leaves the same text.
    ASSERT_TRUE(tab->tapSuggestion(u"FinTech CTOs"_s));
    ASSERT_TRUE(tab->tapSuggestion(u"FinTech CTOs"_s));
    EXPECT_EQ(tab->promptField()->text(), u"CTOs at fintech startups in London, series A or B"_s);
    EXPECT_EQ(controller.aiPromptController(), tab->promptField()->text());

    tab->includePastRow()->click();
    EXPECT_TRUE(controller.includePastResults());
    findLeadsShot(window.get(), u"find_leads_search"_s);
}

TEST_F(FindLeadsScreenTest, FindLeadsSendsTheAiSearchAndStartsFollowingTheRun)
{
    backend.answer("POST", u"/find-leads/find/"_s, Answer::json(QJsonObject{{u"run_id"_s, 5}}, 201));
    backend.answer("GET", u"/find-leads/runs/5/status/"_s, Answer::json(findLeadsStatus(u"running"_s)));
    ASSERT_TRUE(screen->aiSearchTab()->tapSuggestion(u"VP of Sales"_s));
    screen->findLeadsButton()->click();
    FindLeadsController &controller = FindLeadsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return controller.runId == 5 && !controller.isSubmitting(); }));
    EXPECT_EQ(bodyOf(backend.requestsTo("POST", u"/find-leads/find/"_s).first()).value(u"prompt"_s).toString(),
              u"VP of Sales at SaaS companies in North America, 50–500 employees"_s);
    controller.stopPolling();
}

TEST_F(FindLeadsScreenTest, AddLeadsShowsTheContactsCsvAndLeadsCards)
{
    screen->selectTab(1);
    settleAnimations();
    ASSERT_TRUE(screen->addLeadsTab()->isVisible());
    EXPECT_EQ(screen->addLeadsTab()->cardTitles(), (QStringList{u"Add contacts"_s, u"Import CSV"_s, u"Add From Leads"_s}));
    findLeadsShot(window.get(), u"find_leads_add_leads"_s);
}
