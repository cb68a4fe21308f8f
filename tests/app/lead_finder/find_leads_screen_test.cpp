// The small-screen lead finder as a user sees it: its tabs, the AI search
// form with its suggestions, the "Find Leads" bar and the Add Leads cards.

#include "tests/app/lead_finder/lead_finder_fixture.h"

#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/showing_list_count.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include "app/bulk_import/ui/pickers/add_leads_tab.h"
#include "app/lead_finder/lead_cards.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/lead_finder/mobile/ai_search_tab.h"
#include "platform/overlay/overlay_host.h"
#include "app/lead_finder/mobile/find_leads_screen.h"
#include "app/lead_finder/mobile/find_results_screen.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lead_finder/mobile/history_tab.h"
#include "app/lead_finder/mobile/search_tab.h"
#include "app/lead_finder/mobile/lazy_card_list.h"
#include "app/lead_finder/mobile/lead_finder_expandable.h"
#include "app/lead_finder/mobile/settings_tab.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Drives the small-screen lead finder against a backend with canned answers and a clock the tests
// step by hand, then checks the widgets, the requests sent and the FindLeadsController they share.
// An answer has to be set before the action that asks for it. The usual path is to act, wait until
// the request has arrived, step the clock to release a delayed answer, wait for the controller,
// and flush so that the widgets catch up. Several results tests put their own page in the window
// in place of the screen, and put the screen back at the end.
void findLeadsShot(QWidget *page, const QString &name)
{
    saveShot(*page, u"f26"_s, name);
}

} // namespace

// Opens the screen for an account that has no ICPs, no stored settings and no schedules. A test
// that needs other data sets a new answer for the same address, which serves the requests made
// after that.
class FindLeadsScreenTest : public LeadFinderTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the backend and the window used below come from it.
        LeadFinderTest::SetUp();
        backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
        backend.answer("GET", u"/find-leads/settings/"_s, Answer::json(QJsonObject{}));
        backend.answer("GET", u"/find-leads/schedules/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
        // A phone-sized window. The swipe and the width check on the history cards work with this
        // size.
        window->resize(420, 860);
        screen = new FindLeadsScreen;
        // Adding the screen to the layout makes it a child of the window, which then owns and
        // deletes it.
        window->layout()->addWidget(screen);
        // The tests ask isVisible and read positions, which mean little before the window is on
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        TestClock::flush();
    }

    // Not owned here: the window deletes it as its child.
    FindLeadsScreen *screen = nullptr;
};

TEST_F(FindLeadsScreenTest, OpensOnTheSearchTabWithTheAiForm)
{
    EXPECT_EQ(screen->currentTab(), 0);
    AiSearchTab *tab = screen->aiSearchTab();
    ASSERT_TRUE(tab->isVisible());
    // The clear control shows with any text, spaces included.
    EXPECT_FALSE(tab->clearButton()->isVisible());
    // This is the controller the screen itself uses, so the test can write to it and read the
    // field, and further down do the reverse.
    FindLeadsController &controller = FindLeadsController::findOrPut();
    controller.aiPromptController.set(u"   "_s);
    EXPECT_TRUE(tab->clearButton()->isVisible());
    tab->clearButton()->click();
    EXPECT_EQ(tab->promptField()->text(), QString());
    EXPECT_FALSE(tab->clearButton()->isVisible());

    // A chip replaces the prompt; tapping it twice leaves the same text.
    ASSERT_TRUE(tab->tapSuggestion(u"FinTech CTOs"_s));
    ASSERT_TRUE(tab->tapSuggestion(u"FinTech CTOs"_s));
    // The chip's title and the prompt it fills in are different texts: "FinTech CTOs" stands for
    // this whole sentence.
    EXPECT_EQ(tab->promptField()->text(), u"CTOs at fintech startups in London, series A or B"_s);
    EXPECT_EQ(controller.aiPromptController(), tab->promptField()->text());

    // The row has no check box to ask for its state, so the test tells it by the name of the icon
    // shown.
    EXPECT_TRUE(test_support::findIcon(tab->includePastRow(), u"checkbox_off"_s));
    tab->includePastRow()->click();
    EXPECT_TRUE(controller.includePastResults());
    EXPECT_TRUE(test_support::findIcon(tab->includePastRow(), u"checkbox_on"_s)) << "the filled blue box with its tick";
    findLeadsShot(window.get(), u"find_leads_search"_s);

    // A horizontal swipe over the page leaves the tab where it is: only the tab bar changes it.
    QWidget *page = screen->searchTab();
    // The drag runs along the middle of the page, from 20 pixels inside the right edge to 20
    // inside the left. On a page 420 wide that is from x = 400 to x = 20.
    const QPoint from(page->width() - 20, page->height() / 2);
    const QPoint to(20, page->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, from, page->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(page, &press);
    // Steps of 40 pixels make the movement a gradual drag and not a single jump: 400, 360 and so
    // on down to 40.
    for (int x = from.x(); x >= to.x(); x -= 40) {
        const QPoint at(x, from.y());
        // A move has no button of its own, but the left button is reported as held, which is what
        // marks it as a drag.
        QMouseEvent move(QEvent::MouseMove, at, page->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(page, &move);
    }
    // On release the left button is the one that changed and none is held any more.
    QMouseEvent release(QEvent::MouseButtonRelease, to, page->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(page, &release);
    // A tab change that the swipe had started would still be sliding now; letting animations end
    // first keeps the check below from passing too early.
    settleAnimations();
    EXPECT_EQ(screen->currentTab(), 0);
    EXPECT_TRUE(screen->searchTab()->isVisible());
}

// The description's keyboard action is "done": Enter (either key) ends the
// editing, taking the focus away, and adds no line break to the prompt.
TEST_F(FindLeadsScreenTest, EnterInTheDescriptionEndsTheEditing)
{
    AiSearchTab *tab = screen->aiSearchTab();
    FindLeadsController &controller = FindLeadsController::findOrPut();
    // Keys and focus go to the inner editor, not to the field widget around it.
    QWidget *editor = tab->promptField()->editor();
    // Qt gives keyboard focus to a widget only in the active window, so without this the hasFocus
    // check could not hold.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Key_Return is the main key and Key_Enter the one on the number pad. Qt reports them as
    // different keys, so handling one does not cover the other.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Emptying the prompt gives the second round a fresh start; otherwise its text would join
        // that of the first.
        controller.aiPromptController.set(QString());
        editor->setFocus();
        ASSERT_TRUE(editor->hasFocus());
        QTest::keyClicks(editor, u"CTOs in Pune"_s);
        QTest::keyClick(editor, key);
        EXPECT_FALSE(editor->hasFocus()) << key;
        EXPECT_EQ(tab->promptField()->text(), u"CTOs in Pune"_s) << key;
        EXPECT_EQ(controller.aiPromptController(), u"CTOs in Pune"_s) << key;
    }
}

// "View all >" opens every example; a card fills the prompt and closes the
// sheet, "Close" leaves the prompt as it was.
TEST_F(FindLeadsScreenTest, ExampleSearchesSheetFillsThePrompt)
{
    AiSearchTab *tab = screen->aiSearchTab();
    FindLeadsController &controller = FindLeadsController::findOrPut();
    // A recognisable text, so that closing the sheet without a choice can be told from filling in
    // an example.
    controller.aiPromptController.set(u"mine"_s);
    auto *host = platform::OverlayHost::of(window.get());
    ASSERT_TRUE(host);
    ASSERT_EQ(tab->viewAllLink()->text(), u"View all >"_s);

    tab->viewAllLink()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(u"exampleSearchesSheet"_s) != nullptr; }));
    settleAnimations();
    QWidget *sheet = window->findChild<QWidget *>(u"exampleSearchesSheet"_s);
    const QList<QPushButton *> cards = sheet->findChildren<QPushButton *>(u"exampleSearchCard"_s);
    ASSERT_EQ(cards.size(), 4);
    // The card carries its title as a property, which lets the test identify it without searching
    // its labels.
    EXPECT_EQ(cards[3]->property("suggestionTitle").toString(), u"Funded Startup Founder"_s);
    QStringList texts;
    // Labels on hidden pages are in the tree as well; isVisibleTo leaves them out of the collected
    // texts.
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window.get()))
            texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Example Searches"_s));
    EXPECT_TRUE(texts.contains(u"Select an example to auto-fill your search"_s));
    // The card shows the prompt between curly quotes. The text that a tap puts in the field,
    // checked at the end, has none.
    EXPECT_TRUE(texts.contains(u"\u201CCTOs at fintech startups in London, series A or B\u201D"_s));
    // Each card is as tall as its wrapped prompt: nothing is cut.
    for (QPushButton *card : cards)
        for (QLabel *label : card->findChildren<QLabel *>())
            if (label->wordWrap())
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
    findLeadsShot(window.get(), u"find_leads_example_searches"_s);
    sheet->findChild<PrimaryButton *>(u"exampleSearchesClose"_s)->click();
    settleAnimations();
    // The layer count falls to 0 only once the sheet is off the overlay, so the second opening
    // starts from an empty host.
    ASSERT_TRUE(waitUntil([&] { return host->layerCount() == 0; }));
    EXPECT_EQ(controller.aiPromptController(), u"mine"_s);

    tab->viewAllLink()->click();
    ASSERT_TRUE(waitUntil([&] { return host->layerCount() == 1; }));
    settleAnimations();
    QList<QPushButton *> again;
    // Cards of the first sheet may still be waiting for deletion, so only cards visible to the
    // window count. The list is cleared on every try because waitUntil runs this function
    // repeatedly.
    ASSERT_TRUE(waitUntil([&] {
        again.clear();
        for (QPushButton *card : window->findChildren<QPushButton *>(u"exampleSearchCard"_s))
            if (card->isVisibleTo(window.get()))
                again.append(card);
        return again.size() == 4;
    }));
    again[1]->click();
    // The text expected here is the one the "FinTech CTOs" chip gives: the second example and that
    // chip share a prompt.
    ASSERT_TRUE(waitUntil([&] { return controller.aiPromptController() == u"CTOs at fintech startups in London, series A or B"_s; }));
    settleAnimations();
    EXPECT_EQ(host->layerCount(), 0);
    EXPECT_EQ(tab->promptField()->text(), controller.aiPromptController());
}

TEST_F(FindLeadsScreenTest, FindLeadsSendsTheAiSearchAndStartsFollowingTheRun)
{
    // The run id in this answer decides the address followed next: 5 leads to
    // /find-leads/runs/5/status/.
    backend.answer("POST", u"/find-leads/find/"_s, Answer::json(QJsonObject{{u"run_id"_s, 5}}, 201));
    backend.answer("GET", u"/find-leads/runs/5/status/"_s, Answer::json(findLeadsStatus(u"running"_s)));
    ASSERT_TRUE(screen->aiSearchTab()->tapSuggestion(u"VP of Sales"_s));
    screen->findLeadsButton()->click();
    FindLeadsController &controller = FindLeadsController::findOrPut();
    // Both conditions are needed: the run id shows that the answer was read, the flag that the
    // submit is over.
    ASSERT_TRUE(waitUntil([&] { return controller.runId == 5 && !controller.isSubmitting(); }));
    // The request has to carry the full prompt, not the short title of the chip that was tapped.
    EXPECT_EQ(bodyOf(backend.requestsTo("POST", u"/find-leads/find/"_s).first()).value(u"prompt"_s).toString(),
              u"VP of Sales at SaaS companies in North America, 50–500 employees"_s);
    ASSERT_NE(screen->resultsScreen(), nullptr);
    EXPECT_TRUE(screen->resultsScreen()->isVisible());
    EXPECT_EQ(screen->resultsScreen()->title(), u"Finding Leads..."_s);
    // Leaving the results stops following the run.
    screen->resultsScreen()->leave();
    // The results page is gone from the screen only after the flush, which is why resultsScreen is
    // read after it.
    TestClock::flush();
    EXPECT_FALSE(controller.isPollTimerActive());
    EXPECT_EQ(screen->resultsScreen(), nullptr);
}

TEST_F(FindLeadsScreenTest, ResultsFollowTheRunFromItsStepsToItsPeopleAndCompanies)
{
    FindLeadsController &controller = FindLeadsController::findOrPut();
    // The first status is held for 100 ms of the test clock, which leaves time to see the queued
    // step. The second one comes at once when it is asked for.
    backend.answerSequence("GET", u"/find-leads/runs/5/status/"_s,
                           {findLeadsDelayed(Answer::json(findLeadsStatus(u"running"_s, 4)), 100),
                            Answer::json(findLeadsStatus(u"completed"_s, 3))});
    // Two people at Acme and one without a company give the counts checked below: People (3) and
    // Companies (2), the second company being the dash group.
    backend.answer("GET", u"/find-leads/runs/5/leads/"_s,
                   Answer::json(QJsonArray{findLeadsLead(1, u"Acme"_s), findLeadsLead(2, u"Acme"_s), findLeadsLead(3, QString())}));
    // Holding this answer keeps the add running long enough for the button's spinner to be
    // checked.
    backend.answer("POST", u"/leads/add-to-contacts/"_s, findLeadsDelayed(Answer::json(QJsonObject{}, 201), 100));
    // The page lives on the stack, so it has to leave the layout again before the test returns.
    FindResultsScreen results(controller);
    window->layout()->replaceWidget(screen, &results);
    // replaceWidget swaps the layout's entry but does not hide the old widget, which would stay
    // visible in the window.
    screen->hide();
    controller.startPolling(5);
    TestClock::flush();
    EXPECT_TRUE(results.shownTexts().contains(u"Queued"_s));
    // The step box's dot pulses from 0.25 to full and back, 800 ms each way, for as long as it shows.
    {
        auto *dot = results.findChild<QWidget *>(u"findResultsDot"_s);
        ASSERT_NE(dot, nullptr);
        auto *pulse = dot->findChild<QAbstractAnimation *>(u"pulse"_s);
        ASSERT_NE(pulse, nullptr) << "the dot's pulse starts when it shows";
        EXPECT_EQ(pulse->state(), QAbstractAnimation::Running);
        // A loop count of -1 means that the animation repeats until it is stopped.
        EXPECT_EQ(pulse->loopCount(), -1);
        // While paused, the animation moves only by setCurrentTime, so passing real time cannot
        // disturb the values read.
        pulse->pause();
        // Halfway up, at 400 ms, the opacity is 0.25 + 0.75 × 0.5 = 0.625, and 1200 ms is the same
        // point on the way back. At 1600 ms one round ends and the next begins, again at 0.25.
        for (const auto &[ms, opacity] : {std::pair{0, 0.25}, {400, 0.625}, {800, 1.0}, {1200, 0.625}, {1600, 0.25}}) {
            pulse->setCurrentTime(ms);
            EXPECT_NEAR(dot->property("dotOpacity").toReal(), opacity, 1e-3) << ms << " ms";
        }
        pulse->resume();
    }
    // The clock may move only after the request has arrived, since the 100 ms are counted from
    // then.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/runs/5/status/"_s) == 1; }));
    clock.step(100);
    ASSERT_TRUE(waitUntil([&] { return results.shownTexts().contains(u"Searching companies"_s); }));
    EXPECT_TRUE(results.shownTexts().contains(u"4"_s));
    // The new step cross-fades in over the old one in 350 ms.
    {
        // During the change there are two labels: stepText already has the new step, and
        // stepTextFading keeps the old one until the fade ends.
        auto *fade = results.findChild<QAbstractAnimation *>(u"stepFade"_s);
        auto *fading = results.findChild<QLabel *>(u"stepTextFading"_s);
        ASSERT_TRUE(fade && fading);
        EXPECT_NE(fade->state(), QAbstractAnimation::Stopped);
        EXPECT_EQ(fade->totalDuration(), 350);
        EXPECT_EQ(fading->text(), u"Queued"_s);
        EXPECT_TRUE(fading->isVisibleTo(&results));
        // Once the fade has run out, the label with the old text has to be hidden, or it would lie
        // over the new one.
        settleAnimations();
        EXPECT_FALSE(fading->isVisibleTo(&results));
        EXPECT_EQ(results.findChild<QLabel *>(u"stepText"_s)->text(), u"Searching companies"_s);
    }
    findLeadsShot(window.get(), u"find_results_loading"_s);
    // One poll interval later the controller asks again and gets the second answer of the
    // sequence, the completed run.
    clock.step(FindLeadsController::kPollIntervalMs);
    // The finished run's leads are added to the contacts at once: "Add to Contacts" spins meanwhile.
    ASSERT_TRUE(waitUntil([&] { return results.title() == u"3 Found"_s && controller.isAddingContacts(); }));
    TestClock::flush();
    ASSERT_NE(results.button(u"addToContacts"_s), nullptr);
    // The button is asked for by name after each flush, so the test does not rely on the same
    // button object staying in place.
    EXPECT_NE(buttonSpinner(results.button(u"addToContacts"_s)), nullptr);
    EXPECT_FALSE(results.button(u"addToContacts"_s)->isEnabled());
    // As with the status, the add has to have reached the backend before the step of 100 ms can
    // release its answer.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/leads/add-to-contacts/"_s) == 1; }));
    clock.step(100);
    ASSERT_TRUE(waitUntil([&] { return !controller.isAddingContacts(); }));
    TestClock::flush();
    EXPECT_EQ(buttonSpinner(results.button(u"addToContacts"_s)), nullptr);
    EXPECT_EQ(results.button(u"addToContacts"_s)->text(), u"Add to Contacts"_s);
    EXPECT_TRUE(results.shownTexts().contains(u"People (3)"_s));
    EXPECT_TRUE(results.shownTexts().contains(u"Companies (2)"_s));
    findLeadsShot(window.get(), u"find_results_people"_s);
    // Switching tabs keeps each list where it was read, and its cards.
    QScrollArea *people = results.list(0);
    ASSERT_NE(people, nullptr);
    // Three cards may not fill the page. Making the content 400 pixels taller than the viewport
    // guarantees that a scroll position of 120 exists.
    people->widget()->setMinimumHeight(people->viewport()->height() + 400);
    // The scroll bar's range follows the new height only after the layout has run; before that,
    // setValue could be clamped to a smaller number.
    QCoreApplication::processEvents();
    people->verticalScrollBar()->setValue(120);
    // Kept for comparison by address: the same content widget after two tab changes means that the
    // cards were not rebuilt.
    const QWidget *peopleContent = people->widget();
    controller.resultsTab.set(1);
    TestClock::flush();
    EXPECT_TRUE(results.shownTexts().contains(u"—"_s));
    findLeadsShot(window.get(), u"find_results_companies"_s);
    controller.resultsTab.set(0);
    TestClock::flush();
    EXPECT_EQ(results.list(0), people);
    EXPECT_EQ(people->widget(), peopleContent);
    EXPECT_EQ(people->verticalScrollBar()->value(), 120);
    // The screen goes back into the layout before the local page is destroyed.
    window->layout()->replaceWidget(&results, screen);
}

// The lists of a finished run keep the reader's place when the add of its
// people to the contacts ends under them.
TEST_F(FindLeadsScreenTest, TheResultListsKeepTheReadersPlaceWhenTheAddEnds)
{
    FindLeadsController &controller = FindLeadsController::findOrPut();
    backend.answer("GET", u"/find-leads/runs/5/status/"_s, Answer::json(findLeadsStatus(u"completed"_s, 12)));
    QJsonArray leads;
    // Twelve different company names make the companies list as long as the people list, so both
    // have a place to keep.
    for (qint64 id = 1; id <= 12; ++id)
        leads.append(findLeadsLead(id, u"Company %1"_s.arg(id)));
    backend.answer("GET", u"/find-leads/runs/5/leads/"_s, Answer::json(leads));
    backend.answer("POST", u"/leads/add-to-contacts/"_s, findLeadsDelayed(Answer::json(QJsonObject{}, 201), 100));
    FindResultsScreen results(controller);
    window->layout()->replaceWidget(screen, &results);
    screen->hide();
    controller.startPolling(5);
    // The run's people are added without a tap, so the first add is already under way when the
    // loop begins.
    ASSERT_TRUE(waitUntil([&] { return controller.runLeads().size() == 12 && controller.isAddingContacts(); }));
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/leads/add-to-contacts/"_s) == 1; }));
    TestClock::flush();
    // The people, then the companies: each list while an add of the run's people runs.
    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        controller.resultsTab.set(tab);
        TestClock::flush();
        // The first turn uses the add that started by itself. By the second turn it has ended, so
        // a tap starts another, and the backend's count goes from 1 to 2.
        if (!controller.isAddingContacts()) {
            results.button(u"addToContacts"_s)->click();
            ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/leads/add-to-contacts/"_s) == 2; }));
        }
        // The reload step ends the running add: the clock releases the held answer, and the wait
        // lets the controller take it in before the place is compared.
        EXPECT_TRUE(keepsPlace({.page = &results, .reload = [&] {
                                    clock.step(100);
                                    waitUntil([&] { return !controller.isAddingContacts(); });
                                }}));
    }
    window->layout()->replaceWidget(&results, screen);
}

TEST_F(FindLeadsScreenTest, AFinishedRunSpinsUntilItsLeadsArrive)
{
    FindLeadsController &controller = FindLeadsController::findOrPut();
    backend.answer("GET", u"/find-leads/runs/5/status/"_s, Answer::json(findLeadsStatus(u"completed"_s, 1)));
    // The people are held back while the status comes at once, which opens a gap between a
    // finished run and its list.
    backend.answer("GET", u"/find-leads/runs/5/leads/"_s,
                   findLeadsDelayed(Answer::json(QJsonArray{findLeadsLead(1, u"Acme"_s)}), 100));
    backend.answer("POST", u"/leads/add-to-contacts/"_s, Answer::json(QJsonObject{}, 201));
    FindResultsScreen results(controller);
    window->layout()->replaceWidget(screen, &results);
    screen->hide();
    controller.startPolling(5);
    // This is the state under test: polling has ended, but the request for the people is still
    // open.
    ASSERT_TRUE(waitUntil([&] { return !controller.isPolling() && controller.isLoadingRunLeads(); }));
    TestClock::flush();
    // Not yet an empty result: the leads are still on their way.
    const auto spinning = [&] {
        const QWidget *spinner = results.findChild<QWidget *>(u"findResultsLeadsLoading"_s);
        return spinner && spinner->isVisibleTo(&results);
    };
    EXPECT_TRUE(spinning());
    EXPECT_FALSE(results.shownTexts().contains(u"No leads found"_s));
    // The answer's hold counts from its request's arrival.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/runs/5/leads/"_s) == 1; }));
    clock.step(100);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingRunLeads(); }));
    TestClock::flush();
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(results.shownTexts().contains(u"People (1)"_s));
    window->layout()->replaceWidget(&results, screen);
}

TEST_F(FindLeadsScreenTest, AFailedRunShowsItsErrorWithGoBack)
{
    FindLeadsController &controller = FindLeadsController::findOrPut();
    QJsonObject failed = findLeadsStatus(u"failed"_s);
    // The helper's status gets its reason added here; the page has to show that text next to its
    // own "Search failed".
    failed[u"error"_s] = u"No companies matched this search"_s;
    backend.answer("GET", u"/find-leads/runs/5/status/"_s, Answer::json(failed));
    // This page is never placed in the window. Its texts, title and app bar can be read without
    // being on screen.
    FindResultsScreen results(controller);
    QSignalSpy left(&results, &FindResultsScreen::left);
    controller.startPolling(5);
    ASSERT_TRUE(waitUntil([&] { return results.shownTexts().contains(u"Search failed"_s); }));
    EXPECT_TRUE(results.shownTexts().contains(u"No companies matched this search"_s));
    EXPECT_EQ(results.title(), u"0 Found"_s);
    // The page stands under the kit's app bar, whose title follows the run
    // and whose back arrow leaves the results.
    auto *bar = results.findChild<CustomAppBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->titleLabel()->text(), u"0 Found"_s);
    ASSERT_NE(bar->backButton(), nullptr);
    bar->backButton()->click();
    // One press gives exactly one signal, and with it the polling stops, so that no status request
    // follows a page the user has left.
    EXPECT_EQ(left.count(), 1);
    EXPECT_FALSE(controller.isPollTimerActive());
}

TEST_F(FindLeadsScreenTest, AddLeadsShowsTheContactsCsvAndLeadsCards)
{
    screen->selectTab(1);
    // The tab change is animated, so the new page is checked only after the movement has ended.
    settleAnimations();
    ASSERT_TRUE(screen->addLeadsTab()->isVisible());
    // Comparing the whole list fixes the order of the cards as well as their titles.
    EXPECT_EQ(screen->addLeadsTab()->cardTitles(), (QStringList{u"Add contacts"_s, u"Import CSV"_s, u"Add From Leads"_s}));
    findLeadsShot(window.get(), u"find_leads_add_leads"_s);
}

// ---- Cards ------------------------------------------------------------------

TEST(LeadCardAddresses, OnlyMailtoAndWebAddressesWithAHostOpen)
{
    struct Case
    {
        QString text;
        QString opened; // empty: nothing opens
    };
    const QList<Case> web = {
        {u"acme.example"_s, u"https://acme.example"_s},
        {u"HTTP://acme.example/about"_s, u"http://acme.example/about"_s},
        {u"Https://www.acme.example"_s, u"https://www.acme.example"_s},
        {u"linkedin.com/in/ann"_s, u"https://linkedin.com/in/ann"_s},
        {u"   "_s, {}},
    };
    for (const Case &c : web) {
        const std::optional<QUrl> url = lead_cards::webAddress(c.text);
        // An absent address is compared as empty text, which lets one column of the table cover
        // both outcomes.
        EXPECT_EQ(url ? url->toString() : QString(), c.opened) << c.text.toStdString();
    }
    // Other schemes never open as themselves: at most as an https address.
    for (const QString &hostile : {u"javascript:alert(1)"_s, u"file:///etc/passwd"_s, u"mailto:eve@example.com"_s}) {
        const std::optional<QUrl> url = lead_cards::webAddress(hostile);
        EXPECT_TRUE(!url || url->scheme() == u"https"_s) << hostile.toStdString();
    }
    // The whole text becomes the path, question mark included. As there is no query, "cc=" stays
    // part of the address and adds no second recipient.
    const std::optional<QUrl> mail = lead_cards::mailAddress(u"ann+crm@example.com?cc=eve@example.com"_s);
    ASSERT_TRUE(mail.has_value());
    EXPECT_EQ(mail->scheme(), u"mailto"_s);
    EXPECT_FALSE(mail->hasQuery());
    EXPECT_EQ(mail->path(), u"ann+crm@example.com?cc=eve@example.com"_s);
    // Text of nothing but spaces counts as no address.
    EXPECT_FALSE(lead_cards::mailAddress(u" "_s).has_value());
}

TEST(LeadCardAddresses, DomainCountAndSourceTexts)
{
    EXPECT_EQ(lead_cards::domain(u"https://www.acme.example/about"_s), u"acme.example"_s);
    EXPECT_EQ(lead_cards::domain(u"www.acme.example"_s), QString());
    EXPECT_EQ(lead_cards::domain(QString()), QString());
    EXPECT_EQ(lead_cards::matchingCount(1), u"1 matching contact"_s);
    EXPECT_EQ(lead_cards::matchingCount(0), u"0 matching contacts"_s);
    // The source is matched by exact case: "apollo" gets its own label, while "Apollo" and an
    // empty source fall back to the other one.
    EXPECT_EQ(lead_cards::sourceLabel(u"apollo"_s), u"Apollo"_s);
    EXPECT_EQ(lead_cards::sourceLabel(u"Apollo"_s), u"ScrapeGraph"_s);
    EXPECT_EQ(lead_cards::sourceLabel(QString()), u"ScrapeGraph"_s);
    // With no city the country stands alone, without a leading separator.
    EXPECT_EQ(lead_cards::location(QString(), u"Germany"_s), u"Germany"_s);
}

TEST_F(FindLeadsScreenTest, CardsShowWhatTheRunFoundAndOpenItsLinks)
{
    // A person without data still gets a card: the dash stands in for the name, the source label
    // has its fallback, and the mail button is not created.
    FindLeadsRunLeadModel empty;
    LeadCard bare(empty);
    EXPECT_EQ(bare.shownTexts(), (QStringList{u"—"_s, u"ScrapeGraph"_s}));
    EXPECT_EQ(bare.mailButton(), nullptr);

    // The base record comes from the helper; the two fields set after it add the LinkedIn button
    // and the location line.
    FindLeadsRunLeadModel lead = FindLeadsRunLeadModel::fromJson(findLeadsLead(1, u"Acme"_s));
    lead.linkedinUrl = u"linkedin.com/in/person-1"_s;
    lead.companyCity = u"Berlin"_s;
    // Created with new because the window takes the card over as its child through the layout.
    auto *card = new LeadCard(lead);
    window->layout()->replaceWidget(screen, card);
    // Aligned to the top, the card keeps its own height and is not stretched over the whole
    // window.
    window->layout()->setAlignment(card, Qt::AlignTop);
    screen->hide();
    TestClock::flush();
    ASSERT_NE(card->mailButton(), nullptr);
    ASSERT_NE(card->linkedinButton(), nullptr);
    EXPECT_TRUE(card->shownTexts().contains(u"Apollo"_s));
    // findIcon returns the widget that carries the icon, so equality shows that the icon sits on
    // the button that opens the mail.
    EXPECT_EQ(test_support::findIcon(card, u"mail-line"_s), card->mailButton());
    EXPECT_EQ(test_support::findIcon(card, u"linkedin"_s), card->linkedinButton());
    EXPECT_TRUE(test_support::findIcon(card, u"building"_s));
    EXPECT_TRUE(test_support::findIcon(card, u"location"_s));
    card->mailButton()->click();
    card->linkedinButton()->click();
    // The launcher records what would be opened, in order of the clicks. The LinkedIn text had no
    // scheme, so it arrives here with https added.
    ASSERT_EQ(launcher->attempts.size(), 2);
    EXPECT_EQ(launcher->attempts.at(0).url, u"mailto:p1@example.com"_s);
    EXPECT_EQ(launcher->attempts.at(1).url, u"https://linkedin.com/in/person-1"_s);
    findLeadsShot(window.get(), u"lead_card"_s);

    // The count on the card comes from the group's people: one lead gives the singular text.
    LeadsCompanyGroup group{u"Acme"_s, u"Software"_s, QString(), QString(), u"acme.example"_s, {lead}};
    CompanyLeadCard company(group);
    EXPECT_EQ(company.domainButton(), nullptr); // a bare host shows no domain line
    EXPECT_TRUE(company.shownTexts().contains(u"1 matching contact"_s));
    EXPECT_TRUE(test_support::findIcon(&company, u"multi_person"_s));
    // This second form of the card gets its count as a number. With a full web address it does
    // show the site line, marked by the globe.
    CompanyLeadCard site(u"Acme"_s, QString(), u"Berlin"_s, QString(), u"https://www.acme.example"_s, 2);
    EXPECT_TRUE(test_support::findIcon(&site, u"globe"_s));
    EXPECT_TRUE(test_support::findIcon(&site, u"location"_s));
}

// The company card's industry pill takes the room its name leaves: whole
// where that is enough, cut with "…" inside the pill where it is not.
TEST(CompanyLeadCardIndustry, ThePillTakesTheRoomTheNameLeaves)
{
    const QString industry = u"Information Technology and Services"_s;
    struct Case
    {
        const char *what;
        QString name;
        int width;
        bool cut;
    };
    // The same industry text is used throughout, so the first two rows differ by the name alone
    // and the outer two by the width alone.
    const QList<Case> cases{{"a short name on a phone", u"Acme"_s, 390, false},
                            {"a long name on a phone", u"Acme Worldwide Holdings International Group"_s, 390, true},
                            {"a narrow card", u"Acme"_s, 220, true}};
    for (const Case &c : cases) {
        CompanyLeadCard card(c.name, industry, QString(), QString(), QString(), 2);
        card.resize(c.width, card.sizeHint().height());
        card.show();
        // Showing a widget only schedules its layout; the text's width, and with it isCut, is
        // settled once the events have run.
        QCoreApplication::processEvents();
        auto *pill = card.findChild<QWidget *>(u"industryBadge"_s);
        auto *text = card.findChild<ElidedLabel *>(u"industryText"_s);
        ASSERT_TRUE(pill && text) << c.what;
        EXPECT_EQ(text->isCut(), c.cut) << c.what;
        EXPECT_EQ(text->shownText().endsWith(u"…"_s), c.cut) << c.what;
        // However long the text, the pill may not reach past the card's inner right edge.
        EXPECT_LE(pill->geometry().right(), card.contentsRect().right()) << c.what;
        // shownTexts gives the full industry even where the label on screen is cut.
        EXPECT_TRUE(card.shownTexts().contains(industry)) << c.what;
    }
}

// ---- Settings ---------------------------------------------------------------

TEST_F(FindLeadsScreenTest, SettingsShowTheLoadedValuesAndSaveATypedPassword)
{
    FindLeadsController &controller = FindLeadsController::findOrPut();
    // The screen asks for the settings without help from the test. Waiting for the record and for
    // the end of loading keeps a late answer from overwriting what the test changes.
    ASSERT_TRUE(waitUntil([&] { return controller.settings().has_value() && !controller.isLoadingSettings(); }));
    screen->selectTab(FindLeadsScreen::kSettingsTab);
    settleAnimations();
    SettingsTab *tab = screen->settingsTab();
    ASSERT_TRUE(tab->isVisible());
    QStringList texts = tab->shownTexts();
    EXPECT_TRUE(texts.contains(u"Search volume"_s));
    EXPECT_TRUE(texts.contains(u"Select a sequence"_s));
    EXPECT_TRUE(texts.contains(u"All people without email will be enriched. Credits depend on how many are found each run."_s));
    // The four toggle rows and the enrichment header carry switches, not check boxes; flipping one writes the flag.
    const QList<QAbstractButton *> switches = tab->findChildren<QAbstractButton *>(u"settingsSwitch"_s);
    // The switches are used by their position below, and the one at index 1 writes slackAlerts.
    ASSERT_EQ(switches.size(), 5);
    for (QAbstractButton *toggle : switches)
        EXPECT_NE(qobject_cast<LeadFinderSwitch *>(toggle), nullptr);
    const bool slack = controller.slackAlerts();
    switches.at(1)->click();
    EXPECT_EQ(controller.slackAlerts(), !slack);
    // The second click puts the flag back, so the rest of the test and its save start from the
    // loaded value.
    switches.at(1)->click();
    findLeadsShot(window.get(), u"find_leads_settings"_s);
    // Each section's title carries its icon.
    for (const QString &icon : {u"search"_s, u"megaphone"_s, u"play_circle"_s, u"mail"_s, u"manage_search"_s})
        EXPECT_TRUE(test_support::findIcon(tab, icon)) << icon.toStdString();
    // The sequence box carries its downward chevron.
    EXPECT_TRUE(test_support::findIcon(tab->findChild<QWidget *>(u"sequenceSelector"_s), u"arrow_down"_s));
    // A known sequence id is shown by its name and steps, an unknown one as the id itself.
    EXPECT_EQ(SettingsTab::sequenceLabel(u"sq2"_s), u"Founder-led Intro — 3 steps"_s);
    EXPECT_EQ(SettingsTab::sequenceLabel(u"sq9"_s), u"sq9"_s);

    // A choice changes its part of the page in place: the fields stay, with
    // the page's scroll position.
    auto *password = tab->findChild<AppTextField *>(u"outreachPassword"_s);
    ASSERT_NE(password, nullptr);
    // The scroll area is found by climbing from the field, because between them lie the content
    // widget and the viewport.
    auto *scroll = password->parentWidget();
    while (scroll && !qobject_cast<QScrollArea *>(scroll))
        scroll = scroll->parentWidget();
    ASSERT_NE(scroll, nullptr);
    QScrollBar *bar = static_cast<QScrollArea *>(scroll)->verticalScrollBar();
    // Halfway down, a jump to the top or to the end would both change the value.
    bar->setValue(bar->maximum() / 2);
    const int readAt = bar->value();
    // This choice limits enrichment to the first 10 people, and the same 10 has to arrive in the
    // save request below.
    tab->findChild<QAbstractButton *>(u"enrichLimited"_s)->click();
    TestClock::flush();
    EXPECT_FALSE(controller.emailEnrichUnlimited());
    EXPECT_TRUE(tab->shownTexts().contains(u"Only the first 10 people per run will be enriched."_s));
    // The same address means that the field was not rebuilt, so typed text and focus would survive
    // the choice.
    EXPECT_EQ(tab->findChild<AppTextField *>(u"outreachPassword"_s), password);
    EXPECT_EQ(bar->value(), readAt);
    // The two choice buttons are 90 by 34, side by side.
    for (const QString &name : {u"enrichLimited"_s, u"enrichAll"_s})
        EXPECT_EQ(tab->findChild<QWidget *>(name)->size(), QSize(90, 34)) << name.toStdString();
    // This scrolls only for the picture, and the earlier position is set again afterwards.
    static_cast<QScrollArea *>(scroll)->ensureWidgetVisible(tab->findChild<QWidget *>(u"enrichLimited"_s), 0, 200);
    findLeadsShot(window.get(), u"find_leads_settings_enrichment"_s);
    bar->setValue(readAt);

    // The field keeps the spaces as typed; they are trimmed when the request is built, so the
    // backend gets "pw1".
    controller.outreachPasswordController.set(u" pw1 "_s);
    TestClock::flush();
    EXPECT_EQ(password->text(), u" pw1 "_s);
    backend.answer("PATCH", u"/find-leads/settings/"_s, Answer::json(QJsonObject{}));
    ASSERT_NE(tab->saveButton(), nullptr);
    // The spinner is part of the button from the start and is shown or hidden, not created for
    // each save.
    auto *saving = tab->saveButton()->findChild<QWidget *>(u"saveSettingsSpinner"_s);
    ASSERT_TRUE(saving);
    EXPECT_FALSE(saving->isVisibleTo(tab));
    EXPECT_FALSE(tab->saveButton()->icon().isNull()) << "the white save icon";
    // The checks after the click wait for nothing: the button has to change within the click
    // itself, or a quick second press could send another save.
    tab->saveButton()->click();
    // While the save runs: the small white spinner in place of the icon, and no second press.
    EXPECT_TRUE(saving->isVisibleTo(tab));
    EXPECT_TRUE(tab->saveButton()->icon().isNull());
    EXPECT_FALSE(tab->saveButton()->isEnabled());
    findLeadsShot(window.get(), u"find_leads_settings_saving"_s);
    // The request having arrived is not enough; the button returns to normal only when the
    // controller has finished the save.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/find-leads/settings/"_s) == 1 && !controller.isSavingSettings(); }));
    EXPECT_FALSE(saving->isVisibleTo(tab));
    EXPECT_TRUE(tab->saveButton()->isEnabled());
    EXPECT_EQ(bodyOf(backend.requestsTo("PATCH", u"/find-leads/settings/"_s).first()).value(u"outreach_password"_s).toString(), u"pw1"_s);
    EXPECT_EQ(bodyOf(backend.requestsTo("PATCH", u"/find-leads/settings/"_s).first()).value(u"email_enrich_limit"_s).toInt(), 10);
    TestClock::flush();
    // A saved password is cleared from the form.
    EXPECT_EQ(password->text(), QString());
}

// A pull on the AI search form reloads the ICPs and picks the default one
// again; a pull on the settings reloads the record over the edited values.
TEST_F(FindLeadsScreenTest, APullReloadsWhatTheTabShows)
{
    FindLeadsController &controller = FindLeadsController::findOrPut();
    // The loads that the screen started have to be over, so that the results below can come only
    // from the pull.
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingIcps() && controller.settings().has_value(); }));
    // The default ICP is placed second, so picking simply the first of the list would give id 1
    // and fail.
    backend.answer("GET", u"/leads/user-icps/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Other"_s}},
                                           QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Main"_s}, {u"is_default"_s, true}}}));
    backend.answer("GET", u"/find-leads/settings/"_s, Answer::json(QJsonObject{{u"leads_per_run"_s, 12}}));
    AppSmartRefresh *ai = screen->searchTab()->aiRefreshList();
    ASSERT_NE(ai, nullptr);
    // A pull has to go past the threshold to count, and it is the release that starts the reload.
    ai->pullDown(AppSmartRefresh::kThreshold + 10);
    ai->releasePull();
    ASSERT_TRUE(waitUntil([&] { return controller.selectedIcp() && !controller.isLoadingIcps(); }));
    EXPECT_EQ(controller.selectedIcp()->id, 2);
    window->resize(400, 760);
    settleAnimations();
    findLeadsShot(window.get(), u"find_leads_ai_search_400x760"_s);

    screen->selectTab(FindLeadsScreen::kSettingsTab);
    settleAnimations();
    // An edit that was not saved: the reload has to replace this 3 with the backend's 12.
    controller.leadsPerRun.set(3);
    AppSmartRefresh *settings = screen->settingsTab()->refreshList();
    ASSERT_NE(settings, nullptr);
    // The screen has already asked for the settings before, so the check is for one request more
    // than now, not for a fixed number.
    const qsizetype before = backend.countOf("GET", u"/find-leads/settings/"_s);
    settings->pullDown(AppSmartRefresh::kThreshold + 10);
    settings->releasePull();
    ASSERT_TRUE(waitUntil([&] {
        return backend.countOf("GET", u"/find-leads/settings/"_s) == before + 1 && !controller.isLoadingSettings();
    }));
    EXPECT_EQ(controller.leadsPerRun(), 12);
    TestClock::flush();
    // The list is asked for again and not kept in a variable across the reload.
    ASSERT_NE(screen->settingsTab()->refreshList(), nullptr) << "the page shows again after the reload";
    findLeadsShot(window.get(), u"find_leads_settings_400x760"_s);
}

// The settings form keeps the address being typed and the reader's place
// while a save is answered.
TEST_F(FindLeadsScreenTest, SettingsKeepTheTypedAddressAcrossASave)
{
    FindLeadsController &controller = FindLeadsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return controller.settings().has_value() && !controller.isLoadingSettings(); }));
    screen->selectTab(FindLeadsScreen::kSettingsTab);
    settleAnimations();
    SettingsTab *tab = screen->settingsTab();
    AppTextField *recipients = nullptr;
    // The field for the addresses is told apart by exclusion: it is the one not named
    // outreachPassword.
    for (AppTextField *field : tab->findChildren<AppTextField *>())
        if (field->objectName() != u"outreachPassword"_s)
            recipients = field;
    ASSERT_NE(recipients, nullptr);
    // A save clears the typed password, so the form really changes while an address is being typed
    // in the field next to it.
    controller.outreachPasswordController.set(u"pw1"_s);
    backend.answer("PATCH", u"/find-leads/settings/"_s, findLeadsDelayed(Answer::json(QJsonObject{}), 100));
    EXPECT_TRUE(keepsPlace({.page = tab,
                            .field = recipients,
                            .typed = u"ann@example.com, bo"_s,
                            .reload = [&] {
                                // The returned task is held while the reload runs. The clock is
                                // stepped only when the request is in, since the answer's 100 ms
                                // start there.
                                [[maybe_unused]] auto saving = controller.saveSettings();
                                waitUntil([&] { return backend.countOf("PATCH", u"/find-leads/settings/"_s) == 1; });
                                clock.step(100);
                                waitUntil([&] { return !controller.isSavingSettings(); });
                            }}));
}

TEST_F(FindLeadsScreenTest, SettingsThatFailedToLoadOfferRetry)
{
    FindLeadsController &controller = FindLeadsController::findOrPut();
    // The first load has to be over, or its answer could fill the settings again after they are
    // emptied.
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingSettings(); }));
    // Emptying the record by hand gives the state of a failed load, without needing a failing
    // answer.
    controller.settings.set(std::nullopt);
    screen->selectTab(FindLeadsScreen::kSettingsTab);
    TestClock::flush();
    EXPECT_TRUE(screen->settingsTab()->shownTexts().contains(u"Failed to load settings"_s));
    EXPECT_TRUE(screen->settingsTab()->shownTexts().contains(u"Retry"_s));
}

// ---- History ------------------------------------------------------------------

TEST(HistoryViews, FilterByExactTriggerAndCountAllByTheServersTotal)
{
    QList<FindLeadsRunModel> runs;
    // The "import" trigger belongs to none of the filtered views, so that run may appear under the
    // first view alone.
    for (const QString &trigger : {u"manual"_s, u"scheduled"_s, u"ai_search"_s, u"import"_s, u"manual"_s}) {
        FindLeadsRunModel run;
        run.id = runs.size() + 1;
        run.trigger = trigger;
        runs.append(run);
    }
    const QList<HistoryTab::View> &views = HistoryTab::views();
    // In the order of the views: 5 in total, 2 manual, 1 AI and 1 scheduled. The last three add up
    // to 4, because the import run is in none of them.
    const QList<qsizetype> expected{5, 2, 1, 1};
    for (qsizetype i = 0; i < views.size(); ++i)
        EXPECT_EQ(HistoryTab::runsOf(views[i], runs).size(), expected[i]) << views[i].label.toStdString();
    // The first view shows the server's total of 37 though only 5 runs are loaded. The filtered
    // views can count just the loaded ones, so 37 has no effect there.
    EXPECT_EQ(HistoryTab::countLine(views[0], runs, 37), u"Showing 37 runs"_s);
    EXPECT_EQ(HistoryTab::countLine(views[1], runs, 37), u"Showing 2 manual runs"_s);
    EXPECT_EQ(HistoryTab::countLine(views[2], runs, 37), u"Showing 1 AI runs"_s);
}

TEST_F(FindLeadsScreenTest, HistoryLoadsItsFirstPageWhenShownAndOpensARun)
{
    QJsonObject page = findLeadsRunsPage({1, 2}, 25, true);
    // Qt's JSON values are copies: changing the second run takes effect only after it is written
    // back to the array, and the array to the page.
    QJsonArray results = page.value(u"results"_s).toArray();
    QJsonObject scheduled = results.at(1).toObject();
    scheduled[u"trigger"_s] = u"scheduled"_s;
    scheduled[u"schedule_name"_s] = u"Weekly DACH SaaS"_s;
    scheduled[u"status"_s] = u"running"_s;
    // Long enough to need more than two lines on the card, which the check of the cut text below
    // relies on.
    scheduled[u"search_query"_s] = u"Heads of sales and revenue operations at software companies in Germany, Austria "
                                   u"and Switzerland with fifty to five hundred employees and a recent funding round"_s;
    results[1] = scheduled;
    page[u"results"_s] = results;
    backend.answer("GET", u"/find-leads/runs/"_s, Answer::json(page));
    screen->selectTab(FindLeadsScreen::kHistoryTab);
    ASSERT_NE(screen->historyTab(), nullptr);
    // The total in the answer is 25 although the page holds two runs, so this text shows that the
    // server's number is used.
    ASSERT_TRUE(waitUntil([&] { return screen->historyTab()->shownTexts().contains(u"Showing 25 runs"_s); }));
    settleAnimations();
    // The lists' count line stands over the refreshable list: it stays while the runs scroll under it.
    {
        auto *count = screen->historyTab()->currentView()->findChild<ShowingListCount *>(u"historyCount"_s);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->text(), u"Showing 25 runs"_s);
        EXPECT_FALSE(screen->historyTab()->currentList()->isAncestorOf(count));
        // Both edges are mapped to the screen's coordinates, since the label and the list have
        // different parents. The label's bottom may not lie below the list's top.
        EXPECT_LE(count->mapTo(screen, QPoint(0, count->height())).y(),
                  screen->historyTab()->currentList()->mapTo(screen, QPoint(0, 0)).y());
        // The cards start at the top of the list, right under the count.
        const QList<QWidget *> cards = screen->historyTab()->currentList()->findChildren<QWidget *>(u"historyRunCard"_s);
        ASSERT_FALSE(cards.isEmpty());
        // The nearest card is found by its position, so the check does not depend on the order in
        // which findChildren lists the cards.
        int top = INT_MAX;
        for (const QWidget *card : cards)
            top = std::min(top, card->mapTo(screen, QPoint(0, 0)).y() - count->mapTo(screen, QPoint(0, count->height())).y());
        EXPECT_LT(top, 40);
    }
    QStringList texts = screen->historyTab()->shownTexts();
    EXPECT_TRUE(texts.contains(u"Weekly DACH SaaS"_s));
    EXPECT_TRUE(texts.contains(u"running"_s));
    EXPECT_FALSE(texts.contains(u"Load more"_s));
    for (const QString &icon : {u"company"_s, u"person_add"_s, u"coins"_s})
        EXPECT_TRUE(test_support::findIcon(screen->historyTab(), icon)) << icon.toStdString();
    findLeadsShot(window.get(), u"find_leads_history"_s);
    // A run's query: at most two lines 1.4 times its type size apart, cut with "…".
    auto *query = screen->historyTab()->currentList()->findChild<ElidedLabel *>(u"historyRunQuery"_s);
    ASSERT_NE(query, nullptr);
    EXPECT_TRUE(query->isCut());
    // The card's right edge goes through global coordinates to the window's own, where it may not
    // pass the window's width.
    EXPECT_LE(query->window()->mapFromGlobal(query->mapToGlobal(QPoint(query->width(), 0))).x(), window->width())
        << "the card stays within the screen";
    // One line break in the shown text means two lines.
    EXPECT_EQ(query->shownText().count(u'\n'), 1);
    EXPECT_TRUE(query->shownText().endsWith(u"…"_s));
    // 12 × 1.4 = 16.8, rounded to 17 whole pixels.
    EXPECT_EQ(query->lineStep(), 17); // 12-pixel type

    // Pulling up loads the next page under the cards shown, which stay;
    // with no further page the pull is closed. Pulling down loads the
    // first page again.
    FindLeadsController &controller = FindLeadsController::findOrPut();
    AppSmartRefresh *list = screen->historyTab()->currentList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->enablePullUp());
    const QList<QWidget *> cardsBefore = list->findChildren<QWidget *>(u"historyRunCard"_s);
    ASSERT_EQ(cardsBefore.size(), 2);
    // From now on the same address answers with runs 3 and 4 and no further page, so it has to be
    // set before the pull.
    backend.answer("GET", u"/find-leads/runs/"_s, Answer::json(findLeadsRunsPage({3, 4}, 25, false)));
    list->pullUp(AppSmartRefresh::kThreshold + 10);
    list->releasePull();
    // The two new runs are added to the two loaded ones, which makes four.
    ASSERT_TRUE(waitUntil([&] { return controller.runs().size() == 4 && !controller.isLoadingRuns(); }));
    TestClock::flush();
    const QList<QWidget *> cardsAfter = list->findChildren<QWidget *>(u"historyRunCard"_s);
    ASSERT_EQ(cardsAfter.size(), 4);
    // The comparison is by address: the first two cards are still the same widgets, not new ones
    // with equal content.
    EXPECT_TRUE(cardsAfter.contains(cardsBefore.at(0)) && cardsAfter.contains(cardsBefore.at(1)));
    EXPECT_FALSE(list->enablePullUp());
    // Counted here so that the wait below sees the request of this pull, not one of the earlier
    // two.
    const qsizetype asked = backend.countOf("GET", u"/find-leads/runs/"_s);
    backend.answer("GET", u"/find-leads/runs/"_s, Answer::json(page));
    list->pullDown(AppSmartRefresh::kThreshold + 10);
    list->releasePull();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/runs/"_s) == asked + 1 && !controller.isLoadingRuns(); }));
    TestClock::flush();
    // The first page replaces the four loaded runs and is not added to them. Since it announces
    // more pages, pulling up is open again.
    EXPECT_EQ(controller.runs().size(), 2);
    EXPECT_TRUE(list->enablePullUp());

    screen->historyTab()->selectView(2); // AI Search: the scheduled run is not there
    TestClock::flush();
    EXPECT_TRUE(screen->historyTab()->shownTexts().contains(u"No runs yet"_s));
    screen->historyTab()->selectView(3);
    TestClock::flush();
    // The filtered view counts its one loaded run, not the 25 of the server.
    EXPECT_TRUE(screen->historyTab()->shownTexts().contains(u"Showing 1 scheduled runs"_s));
    QSignalSpy opened(screen->historyTab(), &HistoryTab::runOpened);
    // The argument is the run's id: the view shows a single card, and the signal carries the run
    // with id 2.
    EXPECT_TRUE(screen->historyTab()->tapRun(2));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first().value<FindLeadsRunModel>().id, 2);
}

// Each view of the history keeps the reader's place while the next page
// of runs comes in under its cards.
TEST_F(FindLeadsScreenTest, TheHistoryKeepsTheReadersPlaceAcrossLoadMore)
{
    // Ten runs make the list long enough to scroll, so there is a place to lose.
    QList<qint64> first;
    for (qint64 id = 1; id <= 10; ++id)
        first.append(id);
    backend.answer("GET", u"/find-leads/runs/"_s, Answer::json(findLeadsRunsPage(first, 14, true)));
    screen->selectTab(FindLeadsScreen::kHistoryTab);
    ASSERT_TRUE(waitUntil([&] { return screen->historyTab()->shownTexts().contains(u"Showing 14 runs"_s); }));
    settleAnimations();
    FindLeadsController &controller = FindLeadsController::findOrPut();
    // Two more runs follow the ten. The page still says that there is more, so pulling up stays
    // open after it.
    backend.answer("GET", u"/find-leads/runs/"_s, Answer::json(findLeadsRunsPage({11, 12}, 14, true)));
    // runTask sees the fetch through, so the new cards are in before the place is compared.
    EXPECT_TRUE(keepsPlace({.page = screen->historyTab(), .reload = [&] { runTask(controller.fetchRuns()); }}));
    EXPECT_EQ(controller.runs().size(), 12);
}

TEST_F(FindLeadsScreenTest, AnUnreadableHistorySaysItFailedAndRetries)
{
    // The count is text where a number belongs. The whole page is then refused, although its empty
    // result list could have been read.
    backend.answer("GET", u"/find-leads/runs/"_s, Answer::raw(R"({"count":"many","results":[]})", "application/json"));
    screen->selectTab(FindLeadsScreen::kHistoryTab);
    ASSERT_NE(screen->historyTab(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->historyTab()->shownTexts().contains(u"Could not load runs"_s); }));
    // An error must not look like an empty history, which would tell the user that there are no
    // runs.
    EXPECT_FALSE(screen->historyTab()->shownTexts().contains(u"No runs yet"_s));
    settleAnimations();
    findLeadsShot(window.get(), u"find_leads_history_error"_s);
    // The good answer is set before the retry, since the press sends the request straight away.
    backend.answer("GET", u"/find-leads/runs/"_s, Answer::json(findLeadsRunsPage({1, 2}, 2, false)));
    auto *panel = screen->historyTab()->findChild<DtLoadErrorPanel *>(u"historyLoadError"_s);
    ASSERT_TRUE(panel);
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->historyTab()->shownTexts().contains(u"Showing 2 runs"_s); }));
}

TEST_F(LeadFinderTest, ALongResultListBuildsItsCardsAsTheyComeIntoReach)
{
    int built = 0;
    // The list calls this function with a card's index when it needs that card; the counter shows
    // how often that happens.
    auto *list = new LazyCardList(20, [&built](int index) {
        ++built;
        auto *card = new QLabel(u"Card %1"_s.arg(index));
        // Twenty cards of 120 pixels make 2400, far more than the 500-pixel window, so most of
        // them start out of reach.
        card->setFixedHeight(120);
        return card;
    });
    window->layout()->addWidget(list);
    window->resize(420, 500);
    TestClock::flush();
    // The list's own count and the number of builder calls are checked separately: a card built
    // twice would raise only the second.
    EXPECT_EQ(list->builtCount(), LazyCardList::kBatch);
    EXPECT_EQ(built, LazyCardList::kBatch);
    // Scrolling to the end brings the next batches, never past the count.
    for (int turn = 0; turn < 5; ++turn) {
        // Each new batch makes the content taller and moves the maximum further down, so the jump
        // to the end has to be repeated.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        TestClock::flush();
    }
    EXPECT_EQ(list->builtCount(), 20);
    EXPECT_EQ(built, 20);
    // With the last card built there is nothing left to add, and buildMore says so by returning
    // false.
    EXPECT_FALSE(list->buildMore());
}

TEST(LeadFinderChip, ARemovableChipClosesFromItsCloseIcon)
{
    int removed = 0;
    // The chip has no parent, so the test owns it through the unique_ptr.
    std::unique_ptr<QWidget> chip(leadFinderChip(u"Pune"_s, QColor(0x21, 0x96, 0xF3), [&removed] { ++removed; }));
    auto *close = qobject_cast<QAbstractButton *>(test_support::findIcon(chip.get(), u"close"_s));
    ASSERT_NE(close, nullptr);
    // The control shows an icon and no text of its own, so the chip reads as just "Pune".
    EXPECT_TRUE(close->text().isEmpty());
    close->click();
    EXPECT_EQ(removed, 1);
    // The callback decides whether a chip can be removed: without one there is no close icon.
    std::unique_ptr<QWidget> fixed(leadFinderChip(u"Pune"_s, QColor(0x21, 0x96, 0xF3)));
    EXPECT_EQ(test_support::findIcon(fixed.get(), u"close"_s), nullptr);
}

// A chip whose text is longer than its row is cut with "…" inside the chip,
// keeps its close icon in view and leaves the row's width as it is.
TEST(LeadFinderChip, ALongChipIsCutToItsRowAndKeepsItsCloseIcon)
{
    const QString longText = u"Hiring senior engineers takes months in every market the company sells to"_s;
    QWidget box;
    auto *flow = new FlowLayout(&box, 8, 6);
    // Without margins the row is as wide as the box, so the chip's edge can be compared with the
    // box's width directly.
    flow->setContentsMargins(0, 0, 0, 0);
    QWidget *chip = leadFinderChip(longText, QColor(0x21, 0x96, 0xF3), [] {});
    flow->addWidget(chip);
    flow->addWidget(leadFinderChip(u"Pune"_s, QColor(0x21, 0x96, 0xF3)));
    EXPECT_LT(flow->minimumSize().width(), 200) << "a long chip must not set the row's least width";
    // The height of a flow layout depends on its width, so it is asked for at the 240 pixels the
    // box will have.
    box.resize(240, box.heightForWidth(240));
    box.show();
    QCoreApplication::processEvents();
    auto *text = chip->findChild<ElidedLabel *>(u"leadFinderChipText"_s);
    ASSERT_NE(text, nullptr);
    EXPECT_LE(chip->geometry().right(), box.width());
    EXPECT_TRUE(text->isCut());
    EXPECT_TRUE(text->shownText().endsWith(u"…"_s));
    // The full text is still within reach, as the tooltip of the cut label.
    EXPECT_EQ(text->toolTip(), longText);
    QWidget *close = qobject_cast<QWidget *>(test_support::findIcon(chip, u"close"_s));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    // The icon's right edge is mapped into the box, because the icon's own coordinates start
    // inside the chip. Visible alone would not do: it could still lie outside the row.
    EXPECT_LE(close->mapTo(&box, QPoint(close->width(), 0)).x(), box.width());
}
