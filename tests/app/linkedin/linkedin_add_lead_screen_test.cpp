// The small-screen add-lead route and its results route: the form refilled
// from the first agent, what the modes hide, "Search Leads" opening the
// results with the form's arguments, the found-lead cards, a failed job
// going back, and leaving the route disposing its run.

#include "tests/app/linkedin/linkedin_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/app_look.h"

#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/core/app_pages.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/linkedin/add_leads.h"
#include "app/linkedin/linkedin_search.h"
#include "app/linkedin/ui/linkedin_add_lead_screen.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "tests/support/shown_icons.h"
#include "tests/support/shown_text.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "tests/support/keeps_place.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QFrame>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The 7 is the job id that SetUp() lets the backend return for a new job. The two must stay the
// same, or the polls would ask on a path without an answer.
const QString kAddLeadScreenProgress = u"/ai-sdr/jobs/7/progress/"_s;

// Redraws that are still waiting are carried out first, so the search sees the present state of
// the page. Of several visible widgets with the name the last one counts, and null is returned
// when none is visible.
template <class T>
T *addLeadScreenChild(QWidget *root, const QString &name)
{
    TestClock::flush();
    T *found = nullptr;
    for (T *each : root->findChildren<T *>(name)) {
        // Visibility is asked relative to the root, so a widget in a hidden section is passed over
        // even though findChildren() lists it.
        if (each->isVisibleTo(root))
            found = each;
    }
    return found;
}

// The address field's clear mark at its end, while it shows.
QAction *urlClearMark(QLineEdit *url)
{
    // A null field is allowed and gives null, as does a mark that exists but is hidden. Callers
    // that use the mark at once must know that the field holds text.
    QAction *mark = url ? url->findChild<QAction *>(u"clearUrl"_s) : nullptr;
    return mark && mark->isVisible() ? mark : nullptr;
}

class LinkedinAddLeadScreenTest : public LinkedinTest
{
protected:
    // The base comes first, because the window and the backend used here are its work. The pages
    // must be registered before the router is built, since it takes their route definitions in its
    // constructor.
    void SetUp() override
    {
        LinkedinTest::SetUp();
        AppPages::clearPages();
        registerLinkedinAddLeadPages();
        pages = new QStackedWidget(window.get());
        window->layout()->addWidget(pages);
        router = std::make_unique<platform::Router>(AppPages::routeDefinitions(), pages);
        // With no transition the new page is the current widget as soon as the call that opens it
        // returns; the tests read currentWidget() right after a click.
        router->setTransitionDuration(0);
        // The screens move between routes by the shared instance, so the tests' own router has to
        // stand in its place.
        platform::Router::setInstance(router.get());
        // The saved search is what the form is refilled from. Its keyword "growth" is the sign
        // openForm() waits for, and "Berlin" and the switched-off pipeline turn up again in the
        // job request.
        QJsonObject agent = agentJson(4, u"Maya Patel"_s, true, u"uni-4"_s);
        agent.insert(u"autopilot_search_config"_s,
                     QJsonObject{{u"keywords"_s, u"growth"_s}, {u"location"_s, u"Berlin"_s},
                                 {u"source_type"_s, u"build_search"_s}, {u"auto_pipeline"_s, false}});
        answerAgents({agent});
        backend.answer("POST", u"/ai-sdr/jobs/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}, 201));
        backend.answer("POST", u"/api/sdr/jobs/trigger/"_s, Answer::json(QJsonObject{}));
    }
    // The reverse of SetUp(): the shared pointer is cleared before the router is destroyed, so
    // nothing can reach a dead router, and the router goes before the base takes down its own
    // part.
    void TearDown() override
    {
        platform::Router::setInstance(nullptr);
        router.reset();
        AppPages::clearPages();
        LinkedinTest::TearDown();
    }
    // Returns once the agents have loaded and the form holds the first agent's saved search.
    // Expectations are used and not assertions, because ASSERT_* returns without a value and fits
    // only functions that return void.
    LinkedinAddLeadScreen *openForm()
    {
        EXPECT_TRUE(router->toNamed(u"/linkedin-add-lead"_s));
        auto *screen = qobject_cast<LinkedinAddLeadScreen *>(pages->currentWidget());
        EXPECT_TRUE(screen);
        EXPECT_TRUE(waitUntil([&] { return screen->controller().keywordController() == u"growth"_s; }));
        return screen;
    }
    // Besides saving a picture this sets the window to phone size and leaves it so; the
    // measurements that follow a shot are made at that size.
    void shot(const QString &name)
    {
        window->resize(420, 860);
        TestClock::flush();
        saveShot(*window, u"f24a"_s, name);
    }

    // Owned by the window, its parent; the router only works on it.
    QStackedWidget *pages = nullptr;
    std::unique_ptr<platform::Router> router;
};

} // namespace

TEST_F(LinkedinAddLeadScreenTest, SearchOpensTheResultsAndLeavingDisposesTheRun)
{
    TestClock clock;
    auto *form = openForm();
    auto &c = form->controller();
    EXPECT_EQ(addLeadScreenChild<QLineEdit>(form, u"locationField"_s)->text(), u"Berlin"_s)
        << "a saved refine value opens the refine section";
    shot(u"add_lead_screen_form"_s);
    // The refine section stands in a bordered card: its left edge is drawn
    // in the border grey, not the ground behind it.
    {
        // The card is drawn by itself into an image. The pixel is taken at half height, away from
        // the corners, so it lies on the straight part of the left border.
        auto *refine = addLeadScreenChild<QFrame>(form, u"refineCard"_s);
        ASSERT_NE(refine, nullptr);
        const QImage drawn = refine->grab().toImage();
        const QColor edge = drawn.pixelColor(0, drawn.height() / 2);
        EXPECT_LT(edge.lightness(), 240) << edge.name().toStdString();
        // Its right edge too stands in view beside the page's scroll bar.
        auto *scroll = qobject_cast<QScrollArea *>(form->findChild<QScrollArea *>());
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << "the form is taller than the small screen";
        // The last pixel column of the card, at width - 1, is mapped into the viewport. It must
        // not lie beyond the viewport's own last column, or the scroll bar would cover or cut off
        // the border.
        EXPECT_LE(refine->mapTo(scroll->viewport(), QPoint(refine->width() - 1, 0)).x(),
                  scroll->viewport()->width() - 1);
        const QColor right = drawn.pixelColor(drawn.width() - 1, drawn.height() / 2);
        EXPECT_LT(right.lightness(), 240) << right.name().toStdString();
        {
            // So it does in the program's own dress, whose scroll bar is thin.
            AppThemeForTest look(window.get());
            shot(u"add_lead_screen_form_themed"_s);
            EXPECT_LE(refine->mapTo(scroll->viewport(), QPoint(refine->width() - 1, 0)).x(),
                      scroll->viewport()->width() - 1);
            // Drawn again, because the image taken before still shows the card in the plain look.
            const QImage themed = refine->grab().toImage();
            EXPECT_LT(themed.pixelColor(themed.width() - 1, themed.height() / 2).lightness(), 240);
        }
        // Its header: the title, then at the right end a chevron that points
        // up while the section is open and down once a tap closes it.
        auto *header = addLeadScreenChild<QPushButton>(form, u"refineHeader"_s);
        auto *chevron = header->findChild<QWidget *>(u"refineChevron"_s);
        ASSERT_NE(chevron, nullptr);
        EXPECT_GT(chevron->geometry().left(), header->width() * 3 / 4);
        EXPECT_EQ(app_icon::iconNameOf(chevron), u"arrow_up"_s);
        header->click();
        EXPECT_EQ(app_icon::iconNameOf(chevron), u"arrow_down"_s);
        EXPECT_FALSE(c.isRefineExpanded());
        // Opened again so that the steps below start from an open section. The location field
        // missing for "Post" is then due to the search type and not to a folded card.
        header->click();
        EXPECT_EQ(app_icon::iconNameOf(chevron), u"arrow_up"_s);
    }
    {
        // "Search Leads" writes its label in white on the blue.
        const QImage drawn = addLeadScreenChild<PrimaryButton>(form, u"searchLeads"_s)->grab().toImage();
        // Counts bright pixels in the middle third of the button, both across and down, where the
        // label stands. Each comparison adds 0 or 1; more than 20 bright ones show that the text
        // is drawn in white.
        int white = 0;
        for (int y = drawn.height() / 3; y < drawn.height() * 2 / 3; ++y)
            for (int x = drawn.width() / 3; x < drawn.width() * 2 / 3; ++x)
                white += drawn.pixelColor(x, y).lightness() > 235;
        EXPECT_GT(white, 20);
    }
    for (const QString &icon : {u"search"_s, u"document"_s, u"comment"_s, u"arrow_right_small"_s, u"auto_pilot"_s})
        EXPECT_TRUE(test_support::findIcon(form, icon)) << icon.toStdString();

    // The tone sheet marks the current tone; the agent sheet lists the active agents.
    addLeadScreenChild<QPushButton>(form, u"commentTone"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !window->findChildren<PickListSheet *>().isEmpty(); }));
    // The newest sheet is the last one in the list, as sheets closed earlier may still be among
    // the window's children.
    auto *tones = window->findChildren<PickListSheet *>().last();
    settleAnimations();
    shot(u"add_lead_screen_tone_sheet"_s);
    EXPECT_NE(tones->findChild<QFrame *>(u"sheetDragHandle"_s), nullptr) << "the tone sheet's drag handle";
    EXPECT_EQ(tones->shownLabels().first(), u"Professional"_s);
    EXPECT_EQ(tones->shownLabels().size(), 6);
    // Row 0 is "Professional", the tone in force, so it alone of the two rows compared carries the
    // mark.
    EXPECT_TRUE(static_cast<SheetRow *>(tones->row(0))->showsTrailingCheck()) << "the current tone's blue check mark";
    EXPECT_FALSE(static_cast<SheetRow *>(tones->row(1))->showsTrailingCheck());
    tones->row(4)->click();
    ASSERT_TRUE(waitUntil([&] { return c.commentTone() == u"Marketing"_s; }));
    settleAnimations();
    QTest::mouseClick(addLeadScreenChild<QWidget>(form, u"accountsSectionCard"_s), Qt::LeftButton);
    // The tone sheet may still be there while it closes, so the wait goes by what the last sheet
    // lists and not merely by there being a sheet.
    ASSERT_TRUE(waitUntil([&] {
        const auto sheets = window->findChildren<PickListSheet *>();
        return !sheets.isEmpty() && sheets.last()->shownLabels() == QStringList{u"Maya Patel"_s};
    }));
    window->findChildren<PickListSheet *>().last()->closeButton()->click();
    settleAnimations();
    c.searchType.set(u"Post"_s);
    EXPECT_EQ(addLeadScreenChild<QLineEdit>(form, u"locationField"_s), nullptr);
    // Set back to "People" before the mode changes, so that what is hidden next comes from the
    // mode alone.
    c.searchType.set(u"People"_s);
    c.modeIndex.set(1);
    EXPECT_EQ(addLeadScreenChild<QLineEdit>(form, u"keywordField"_s), nullptr);
    EXPECT_EQ(addLeadScreenChild<QPushButton>(form, u"importCsv"_s), nullptr);
    auto *url = addLeadScreenChild<QLineEdit>(form, u"urlField"_s);
    ASSERT_NE(url, nullptr);
    EXPECT_TRUE(test_support::findIcon(url, u"link"_s));
    // An empty field has no clear mark yet.
    EXPECT_EQ(urlClearMark(url), nullptr);
    // The field typed in stays the field on screen: focus and caret go on
    // through the form's own redraw of the clear mark.
    const QString typed = u"https://www.linkedin.com/search/results/people/?keywords=cto"_s;
    // No answer here: the typing itself redraws the form, which brings the mark.
    EXPECT_TRUE(keepsPlace({.field = url, .typed = typed, .reload = [] { TestClock::flush(); }, .scrolls = false,
                            .landed = [&] { return urlClearMark(url) != nullptr; }}));
    // The same widget as before the typing: a redraw that replaced the field would have lost focus
    // and caret with it.
    EXPECT_EQ(addLeadScreenChild<QLineEdit>(form, u"urlField"_s), url);
    EXPECT_EQ(c.urlController(), typed) << "every character reached the form";
    ASSERT_NE(urlClearMark(url), nullptr);
    // Deleted by hand, the text takes its clear mark with it.
    url->selectAll();
    QTest::keyClick(url, Qt::Key_Backspace);
    EXPECT_EQ(urlClearMark(url), nullptr);
    // One character brings the mark back, so there is something to trigger in the next step.
    QTest::keyClicks(url, u"x"_s);
    urlClearMark(url)->trigger();
    // Both sides have to be empty, the text on screen and the value the form keeps; clearing one
    // alone would let the other be searched.
    EXPECT_TRUE(url->text().isEmpty());
    EXPECT_FALSE(c.hasUrlText());
    // Back to the keyword mode, so the request is built from "growth" and not from the address
    // typed above.
    c.modeIndex.set(0);
    addLeadScreenChild<QPushButton>(form, u"decrement"_s)->click();
    // The 9 is followed further on: it has to reach the job request and still stand in the form
    // after coming back.
    EXPECT_EQ(c.maxResults(), 9);

    // The polls get these answers in turn, first a job half done and then the finished one. The
    // first lead has a long headline and a network distance, the second nothing but a name, which
    // covers both the full and the bare card.
    backend.answerSequence("GET", kAddLeadScreenProgress,
                           {Answer::json(QJsonObject{{u"status"_s, u"running"_s}, {u"percent"_s, 50}}),
                            Answer::json(QJsonObject{
                                {u"status"_s, u"completed"_s},
                                {u"leads"_s, QJsonArray{QJsonObject{{u"id"_s, 1},
                                                                    {u"full_name"_s, u"Ann Lee"_s},
                                                                    {u"location"_s, u"Berlin"_s},
                                                                    {u"raw_unipile_data"_s,
                                                                     QJsonObject{{u"headline"_s, u"CTO at Acme, leading platform engineering, developer experience and the data teams across Europe"_s},
                                                                                 {u"network_distance"_s, u"DISTANCE_2"_s}}}},
                                                        QJsonObject{{u"id"_s, 2}, {u"full_name"_s, u"Ben Ode"_s}}}}})});
    backend.answer("POST", u"/api/sdr/leads/trigger-pipeline/"_s, Answer::json(QJsonObject{}));
    addLeadScreenChild<PrimaryButton>(form, u"searchLeads"_s)->click();
    auto *results = qobject_cast<LinkedinLeadsResultScreen *>(pages->currentWidget());
    ASSERT_NE(results, nullptr);
    // Polling begins after the service has accepted the job, so once it runs the job request is
    // certain to be among those recorded.
    ASSERT_TRUE(waitUntil([&] { return platform::Locator::instance().find<LinkedinLeadsResultController>().isPolling(); }));
    const QJsonObject sent = backend.requestsTo("POST", u"/ai-sdr/jobs/"_s).first().jsonObject();
    // The plain keyword is sent as a LinkedIn people search address with "growth" as its query,
    // not as the bare word.
    EXPECT_EQ(sent.value(u"keywords"_s).toString(), u"https://www.linkedin.com/search/results/people/?keywords=growth"_s);
    EXPECT_EQ(sent.value(u"location"_s).toString(), u"Berlin"_s);
    EXPECT_EQ(sent.value(u"max_results"_s).toInt(), 9);
    EXPECT_FALSE(sent.value(u"auto_pipeline"_s).toBool());
    EXPECT_TRUE(results->tiles().isEmpty()) << "placeholders while the job runs";

    // The controller belongs to the results route and is gone once that route is left, so this
    // reference must not be used after router->back().
    auto &run = platform::Locator::instance().find<LinkedinLeadsResultController>();
    clock.step(1500);
    // Waits until the first answer has been taken in full. Time is moved on only then, so the next
    // poll asks for the second answer and does not meet a request still open.
    ASSERT_TRUE(waitUntil([&] { return run.jobStatus() == u"running"_s && !run.isFetchingProgress(); }));
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return results->tiles().size() == 2; }));
    // Made from the location and the distance: DISTANCE_2 is shown as "2nd". The other lead has
    // neither and gets an empty line, without a lone separator.
    EXPECT_EQ(results->tiles().first()->detailText(), u"Berlin • 2nd"_s);
    EXPECT_EQ(results->tiles().last()->detailText(), QString());
    // Adding one lead redraws its tile only; the other stays as it was.
    SearchResultTile *other = results->tiles().last();
    addLeadScreenChild<PrimaryButton>(results->tiles().first(), u"add"_s)->click();
    // The answer to the request comes later through the event loop, so the wait is for lead id 1,
    // the first tile's, to be counted as added.
    ASSERT_TRUE(waitUntil([&] {
        return platform::Locator::instance().find<LinkedinLeadsResultController>().addedIds().contains(1);
    }));
    TestClock::flush();
    ASSERT_EQ(results->tiles().size(), 2);
    // The same pointer as before the click. A list built anew would show the same names but fail
    // here.
    EXPECT_EQ(results->tiles().last(), other);
    // The button is looked up afresh, since the redraw may have replaced the one that was clicked.
    EXPECT_EQ(addLeadScreenChild<PrimaryButton>(results->tiles().first(), u"add"_s)->text(), u"Added"_s);
    shot(u"add_lead_screen_results"_s);
    // A headline longer than the card keeps to one line, cut with "…".
    auto *headline = addLeadScreenChild<ElidedLabel>(results->tiles().first(), u"headline"_s);
    ASSERT_NE(headline, nullptr);
    EXPECT_TRUE(headline->shownText().endsWith(u"…"_s)) << headline->shownText().toStdString();
    EXPECT_FALSE(headline->shownText().contains(u'\n'));
    EXPECT_LE(results->tiles().first()->width(), window->width()) << "the card keeps to the page's width";

    router->back();
    TestClock::flush();
    // Leaving the route has to take the controller out of the locator, or the run would outlive
    // its page.
    EXPECT_FALSE(platform::Locator::instance().isRegistered<LinkedinLeadsResultController>());
    // The form's controller is still valid here, because its route stayed beneath the results the
    // whole time.
    EXPECT_EQ(c.maxResults(), 9) << "the form keeps its values";
    EXPECT_EQ(router->currentRoute(), u"/linkedin-add-lead"_s);
}

// Adding a lead far down the found leads redraws its card and leaves the
// list where the reader had scrolled it.
TEST_F(LinkedinAddLeadScreenTest, AddingALeadKeepsTheResultsWhereTheyWereRead)
{
    TestClock clock;
    window->resize(420, 700);
    openForm();
    QJsonArray leads;
    // Twelve leads with ids 1 to 12, so the list runs on below the screen and a place far down can
    // be kept or lost.
    for (int i = 1; i <= 12; ++i)
        leads.append(QJsonObject{{u"id"_s, i}, {u"full_name"_s, u"Lead %1"_s.arg(i)}, {u"location"_s, u"Berlin"_s}});
    // The first poll already finds the job finished, so one step of the clock brings the list.
    backend.answer("GET", kAddLeadScreenProgress, Answer::json(QJsonObject{{u"status"_s, u"completed"_s}, {u"leads"_s, leads}}));
    backend.answer("POST", u"/api/sdr/leads/trigger-pipeline/"_s, Answer::json(QJsonObject{}));
    addLeadScreenChild<PrimaryButton>(pages->currentWidget(), u"searchLeads"_s)->click();
    auto *results = qobject_cast<LinkedinLeadsResultScreen *>(pages->currentWidget());
    ASSERT_NE(results, nullptr);
    auto &run = platform::Locator::instance().find<LinkedinLeadsResultController>();
    // The clock may move only once the polling runs; a step made before that would pass without a
    // poll.
    ASSERT_TRUE(waitUntil([&] { return run.isPolling(); }));
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return results->tiles().size() == 12; }));
    TestClock::flush();
    EXPECT_TRUE(keepsPlace({.page = results, .reload = [&] {
                                // Tiles are counted from 0, so at(9) is the tenth lead, whose id
                                // is 10. The wait for that id is what tells keepsPlace() that the
                                // change has arrived.
                                addLeadScreenChild<PrimaryButton>(results->tiles().at(9), u"add"_s)->click();
                                waitUntil([&] { return run.addedIds().contains(10); });
                            }, .at = 0.75}));
}

TEST_F(LinkedinAddLeadScreenTest, AFailedJobGoesBackToTheForm)
{
    TestClock clock;
    openForm();
    backend.answer("GET", kAddLeadScreenProgress, Answer::json(QJsonObject{{u"status"_s, u"failed"_s}}));
    addLeadScreenChild<PrimaryButton>(pages->currentWidget(), u"searchLeads"_s)->click();
    // Checked before the failure arrives: only a page that was really opened can show that the
    // later route is a way back.
    EXPECT_EQ(router->currentRoute(), u"/linkedin-leads-result"_s);
    ASSERT_TRUE(waitUntil([&] { return platform::Locator::instance().find<LinkedinLeadsResultController>().isPolling(); }));
    // One polling interval, after which the failed state is read and the route is left.
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/linkedin-add-lead"_s; }));
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Search job failed. Please try again."_s); }));
}

TEST_F(LinkedinAddLeadScreenTest, ARefusedJobShowsWhyInPlaceOfNoResults)
{
    TestClock clock;
    openForm();
    // Replaces the accepted answer from SetUp(), so the job is never created and there is nothing
    // to poll.
    backend.answer("POST", u"/ai-sdr/jobs/"_s, Answer::detail(500, u"x"_s));
    addLeadScreenChild<PrimaryButton>(pages->currentWidget(), u"searchLeads"_s)->click();
    auto *results = qobject_cast<LinkedinLeadsResultScreen *>(pages->currentWidget());
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(waitUntil([&] { return results->findChild<QWidget *>(u"searchFailure"_s) != nullptr; }));
    EXPECT_EQ(results->findChild<EmptyStateWidget *>(), nullptr) << "not \"No Results Found\"";
    // The message names the status code of the answer and not its detail text "x".
    EXPECT_TRUE(toasts->texts.contains(u"Failed to create search job (500)"_s));
}

TEST_F(LinkedinAddLeadScreenTest, APausedAgentIsPickedBySearchingForIt)
{
    TestClock clock;
    // These replace the one agent from SetUp(): agent 4 is active, 5 and 6 are paused. They carry
    // no saved search, so openForm(), which waits for "growth", would not do here and the route is
    // opened directly.
    answerAgents({agentJson(4, u"Maya Patel"_s, true, u"uni-4"_s), agentJson(5, test_support::kMarkupValue, false),
                  agentJson(6, u"Paul Paused"_s, false)});
    ASSERT_TRUE(router->toNamed(u"/linkedin-add-lead"_s));
    auto *form = qobject_cast<LinkedinAddLeadScreen *>(pages->currentWidget());
    ASSERT_TRUE(form);
    auto &c = form->controller();
    // The section shows a name only when an agent is selected, so the wait covers both the loaded
    // list and the choice made from it.
    ASSERT_TRUE(waitUntil([&] { return c.agents.size() == 3 && c.selectedAgent(); }));
    LinkedinAccountsSection *section = form->agentSection();
    EXPECT_EQ(section->shownName(), u"Maya Patel"_s);

    QTest::mouseClick(addLeadScreenChild<QWidget>(form, u"accountsSectionCard"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChildren<PickListSheet *>().isEmpty(); }));
    PickListSheet *sheet = window->findChildren<PickListSheet *>().last();
    EXPECT_EQ(sheet->shownLabels(), QStringList{u"Maya Patel"_s}) << "only the active agents are offered";
    ASSERT_TRUE(sheet->searchField());
    // Capital letters on purpose: "PAU" has to find "Paul Paused" whatever the case, and does not
    // occur in "Maya Patel".
    sheet->searchField()->setText(u"PAU"_s);
    // The sheet searches after a pause in the typing, so without this step the list would stay as
    // it was.
    clock.step(PickListSheet::kSearchDelayMs);
    ASSERT_TRUE(waitUntil([&] { return sheet->shownLabels() == QStringList{u"Paul Paused"_s}; }));
    // The markup in the name is searched as plain characters, which works only if the name is kept
    // as typed.
    sheet->searchField()->setText(u"<b>"_s);
    clock.step(PickListSheet::kSearchDelayMs);
    ASSERT_TRUE(waitUntil([&] { return sheet->shownLabels() == QStringList{test_support::kMarkupValue}; }));
    sheet->row(0)->click();
    // Id 5 is the paused agent with markup in its name, the one row left by the search.
    ASSERT_TRUE(waitUntil([&] { return c.selectedAgent() && c.selectedAgent()->id == 5; }));
    settleAnimations();
    EXPECT_EQ(section->shownName(), test_support::kMarkupValue) << "the paused agent is picked, its name as typed";
    EXPECT_TRUE(test_support::labelsShowing(section, u"Mk"_s).size() == 1);
    shot(u"add_lead_screen_paused_agent"_s);

    // With no active agent the card opens nothing.
    const qsizetype sheets = window->findChildren<PickListSheet *>().size();
    LinkedinAccountsSection none(&c, c.agents, c.selectedAgent, {}, u"LinkedIn Accounts"_s);
    // The list is changed after the section was built, so pick() must go by the agents as they are
    // now: one, and paused.
    c.agents.assignAll({LinkedinAccountModel::shared(StoredRecord::fromAnswer(agentJson(6, u"Paul Paused"_s, false)))});
    // That the task ends at all shows that no sheet is waiting for a choice. The count is compared
    // with the one before, because sheets closed earlier may still exist.
    runTask(none.pick());
    EXPECT_EQ(window->findChildren<PickListSheet *>().size(), sheets);
}
