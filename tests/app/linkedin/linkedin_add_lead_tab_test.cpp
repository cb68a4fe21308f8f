// The desktop "+Add Lead" tab: the form refilled from the first agent, the
// Max Results field, the refine card by mode, a search with its inline
// results (progress, cards, selection, add and discard), a second search,
// and reopening the tab.

#include "tests/app/linkedin/linkedin_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include "app/linkedin/add_leads.h"
#include "app/linkedin/linkedin_search.h"
#include "app/linkedin/ui/linkedin_add_lead_results.h"
#include "app/linkedin/ui/linkedin_add_lead_tab.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The 7 is the job id that the stubbed POST to /ai-sdr/jobs/ hands back, so polls of the job the
// search creates land on this address. Change one and the other must follow.
const QString kAddLeadTabProgress = u"/ai-sdr/jobs/7/progress/"_s;

// The id decides which gaps a lead has, so the tests pick a case by number: lead 1 has every
// field, lead 2 has no company, lead 3 has a long title and no profile address. An empty name
// becomes a JSON null, not an empty string. Thus addLeadTabLead(2, {}, …) carries two nulls and
// its card shows "—" over plain "CTO".
QJsonObject addLeadTabLead(qint64 id, const QString &name, const QString &distance)
{
    return QJsonObject{{u"id"_s, id},
                       {u"agent"_s, 4},
                       {u"full_name"_s, name.isEmpty() ? QJsonValue() : QJsonValue(name)},
                       {u"company"_s, id == 2 ? QJsonValue() : QJsonValue(u"Acme"_s)},
                       {u"title"_s, id == 3 ? u"Head of Platform Engineering and Developer Experience for Europe"_s : u"CTO"_s},
                       {u"location"_s, id == 1 ? u"Berlin"_s : QString()},
                       {u"person_linkedin_url"_s, id == 3 ? QJsonValue() : QJsonValue(u"https://www.linkedin.com/in/p%1"_s.arg(id))},
                       {u"raw_unipile_data"_s, QJsonObject{{u"network_distance"_s, distance}}}};
}

void addLeadTabShot(QWidget *widget, const QString &name)
{
    saveShot(*widget, u"f24a"_s, name);
}

// Finds a named part that is shown, taking the last one when several match, and gives nullptr when
// there is none. Hidden parts do not count, so a nullptr check here means "not on show", not "does
// not exist". Visibility is asked relative to root, so a hidden ancestor above root changes
// nothing. Callers that use the result directly rely on the part being shown at that moment.
template <class T>
T *addLeadTabChild(QWidget *root, const QString &name)
{
    TestClock::flush(); // parts added to a shown page show on the next turn
    T *found = nullptr;
    for (T *each : root->findChildren<T *>(name)) {
        if (each->isVisibleTo(root))
            found = each;
    }
    return found;
}

class LinkedinAddLeadTabTest : public LinkedinTest
{
protected:
    // The window is the tab's parent and owns it. A test may still delete the tab itself, since a
    // widget takes itself off its parent's list, and may then open another one in the same window.
    LinkedinAddLeadTab *openTab()
    {
        auto *tab = new LinkedinAddLeadTab(window.get());
        window->layout()->addWidget(tab);
        tab->show();
        return tab;
    }
};

} // namespace

TEST_F(LinkedinAddLeadTabTest, SearchWithInlineResults)
{
    // Polling waits on this clock, so a poll comes due when the test steps it and the states
    // between two polls can be checked at leisure.
    TestClock clock;
    QJsonObject agent = agentJson(4, u"Maya Patel"_s, true, u"uni-4"_s);
    // The agent's saved search is what the form is refilled from. Its keywords, job title and
    // limit of 50 all differ from blank, so each check below proves that a value really came
    // across.
    agent.insert(u"autopilot_search_config"_s,
                 QJsonObject{{u"keywords"_s, u"sales director"_s}, {u"max_results"_s, 50},
                             {u"source_type"_s, u"build_search"_s}, {u"job_title"_s, u"VP Sales"_s},
                             {u"auto_pipeline"_s, true}});
    answerAgents({agent});
    backend.answer("POST", u"/ai-sdr/jobs/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}, 201));
    backend.answer("POST", u"/api/sdr/jobs/trigger/"_s, Answer::json(QJsonObject{}));
    // The answers are handed out in order, one for each poll: the first has a percentage but no
    // leads, the second completes the job with three leads, each lacking something different.
    backend.answerSequence("GET", kAddLeadTabProgress,
                           {Answer::json(QJsonObject{{u"status"_s, u"running"_s}, {u"percent"_s, 40}}),
                            Answer::json(QJsonObject{{u"status"_s, u"completed"_s},
                                                     {u"percent"_s, 100},
                                                     {u"leads"_s, QJsonArray{addLeadTabLead(1, u"Ann Lee"_s, u"DISTANCE_2"_s),
                                                                             addLeadTabLead(2, {}, u"OUT_OF_NETWORK"_s),
                                                                             addLeadTabLead(3, u"Cy Dunn"_s, u"DISTANCE_3"_s)}}})});
    auto *tab = openTab();
    // This reference is used until the end of the test, even after the tab is deleted. That works
    // because the controller belongs to the locator and not to the tab.
    auto &c = tab->controller();
    EXPECT_EQ(tab->results(), nullptr) << "no search yet, no panel";
    // The form fills only once the agents' answer has arrived, so the field checks must come after
    // this wait.
    ASSERT_TRUE(waitUntil([&] { return c.keywordController() == u"sales director"_s; }));
    EXPECT_EQ(tab->maxResultsField()->text(), u"50"_s) << "the refill shows at once";
    EXPECT_EQ(addLeadTabChild<QLineEdit>(tab, u"jobTitleField"_s)->text(), u"VP Sales"_s);
    EXPECT_EQ(addLeadTabChild<LinkedinAgentSelectorDesktop>(tab, u"agentSelector"_s)->titleText(), u"Maya Patel"_s);

    // Max Results keeps the last positive whole number.
    for (const QString &typed : {u"0"_s, u"-3"_s, u"ten"_s, u""_s})
        tab->maxResultsField()->setText(typed);
    // Zero, a negative number, a word and an empty text are each refused, so the 50 from the
    // refill survives all four.
    EXPECT_EQ(c.maxResults(), 50);
    // Leading zeros are accepted and tidied: "007" is stored as 7 and the field itself is
    // rewritten to "7".
    tab->maxResultsField()->setText(u"007"_s);
    EXPECT_EQ(c.maxResults(), 7);
    EXPECT_EQ(tab->maxResultsField()->text(), u"7"_s);

    // The refine card only for people searches; hidden texts stay.
    addLeadTabChild<QPushButton>(tab, u"option_Post"_s)->click();
    // Choosing posts hides the refine card without clearing it. The job title typed there is
    // checked again once People is back.
    EXPECT_EQ(addLeadTabChild<QWidget>(tab, u"refineCard"_s), nullptr);
    // The two modes swap one field for the other: mode_1 shows the address field in place of the
    // keyword field, and mode_0 further down swaps them back.
    addLeadTabChild<QPushButton>(tab, u"mode_1"_s)->click();
    EXPECT_EQ(addLeadTabChild<QLineEdit>(tab, u"keywordField"_s), nullptr);
    ASSERT_NE(addLeadTabChild<QLineEdit>(tab, u"urlField"_s), nullptr);
    EXPECT_TRUE(test_support::findIcon(addLeadTabChild<QLineEdit>(tab, u"urlField"_s), u"link"_s)) << "a link icon leads the address";
    {
        // The close mark stands at the field's end while it holds text.
        auto *url = addLeadTabChild<QLineEdit>(tab, u"urlField"_s);
        // The mark is an action and not a widget, so it is looked up with findChild;
        // addLeadTabChild asks isVisibleTo, which only widgets have.
        QAction *mark = url->findChild<QAction *>(u"clearUrl"_s);
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->isVisible());
        EXPECT_TRUE(test_support::findIcon(url, u"close"_s));
        // Key events go the way a user's typing does, which also emits textEdited; setText would
        // emit textChanged alone.
        QTest::keyClicks(url, u"https://www.linkedin.com/search/results/people/"_s);
        EXPECT_TRUE(mark->isVisible());
        addLeadTabShot(window.get(), u"add_lead_tab_url"_s);
        // One trigger must empty the field and the controller's text together and then hide the
        // mark. If the controller kept the old address, the form would look empty while still
        // holding one.
        mark->trigger();
        EXPECT_TRUE(url->text().isEmpty());
        EXPECT_FALSE(c.hasUrlText());
        EXPECT_FALSE(mark->isVisible());
    }
    addLeadTabChild<QPushButton>(tab, u"mode_0"_s)->click();
    addLeadTabChild<QPushButton>(tab, u"option_People"_s)->click();
    ASSERT_NE(addLeadTabChild<QWidget>(tab, u"refineCard"_s), nullptr);
    EXPECT_EQ(addLeadTabChild<QLineEdit>(tab, u"jobTitleField"_s)->text(), u"VP Sales"_s);
    for (const QString &icon : {u"briefcase"_s, u"building"_s, u"location"_s, u"layers"_s})
        EXPECT_TRUE(test_support::findIcon(addLeadTabChild<QWidget>(tab, u"refineCard"_s), icon))
            << "refine caption " << icon.toStdString();
    addLeadTabShot(window.get(), u"add_lead_tab_form"_s);
    EXPECT_EQ(addLeadTabChild<QLabel>(tab, u"dropHint"_s)->text(), u".csv, .txt, .xls"_s);
    for (const QString &icon : {u"folder"_s, u"cloud_upload"_s, u"avatar"_s, u"article"_s, u"thunder"_s, u"circle_check"_s})
        EXPECT_TRUE(test_support::findIcon(window.get(), icon)) << icon.toStdString();

    // An import in flight disables the search.
    c.isImporting.set(true);
    // The button is checked straight after the flag is set, and the flag is put back before the
    // click below, because a disabled button ignores clicks.
    EXPECT_FALSE(addLeadTabChild<QWidget>(tab, u"searchLeads"_s)->isEnabled());
    c.isImporting.set(false);

    // The panel is there as soon as the click returns, before any request is answered, so the
    // checks that follow need no wait.
    addLeadTabChild<QAbstractButton>(tab, u"searchLeads"_s)->click();
    ASSERT_NE(tab->results(), nullptr);
    // The number in the name counts the searches run by this tab: 1 here, 2 after the second
    // search, and 0 for a reopened tab that has not searched yet.
    EXPECT_EQ(tab->results()->objectName(), u"inline-search-results-1"_s);
    // Until the first poll is answered there is no status to show, so a fixed text stands in.
    // After it the line is built from the answer: status "running" and percent 40 give "running  ·
    // 40%", with two spaces on either side of the dot.
    EXPECT_EQ(tab->results()->progressText(), u"Searching…"_s);
    EXPECT_NE(addLeadTabChild<QWidget>(tab->results(), u"bodySpinner"_s), nullptr);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/api/sdr/jobs/trigger/"_s) == 1; }));
    // The job is created with the 7 typed last, not with the agent's saved 50.
    EXPECT_EQ(backend.requestsTo("POST", u"/ai-sdr/jobs/"_s).first().jsonObject().value(u"max_results"_s).toInt(), 7);
    // The clock may be stepped only once polling has begun. A step taken earlier would pass before
    // the pause was set, and the expected poll would not come due.
    ASSERT_TRUE(waitUntil([&] { return platform::Locator::instance().find<LinkedinLeadsResultController>().isPolling(); }));
    // Each step of 1500 ms brings one poll and so uses up one answer of the sequence, which is why
    // every step is followed by a wait for its effect.
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return tab->results()->progressText() == u"running  ·  40%"_s; }));
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return tab->results()->cards().size() == 3; }));
    TestClock::flush();
    auto *results = tab->results();
    EXPECT_EQ(addLeadTabChild<QLabel>(results, u"countPill"_s)->text(), u"3 leads"_s);
    // This list is a copy taken now. It does not shrink when cards are discarded, so the counts
    // further down ask the panel again.
    const auto cards = results->cards();
    // Lead 2 has neither name nor company: the name falls back to a dash, and the subtitle drops
    // the separator along with the company.
    EXPECT_EQ(cards.at(1)->nameText(), u"—"_s);
    EXPECT_EQ(cards.at(1)->subtitleText(), u"CTO"_s);
    EXPECT_EQ(cards.at(0)->subtitleText(), u"CTO · Acme"_s);
    // DISTANCE_2 reads as "2nd" on the chip, while OUT_OF_NETWORK shows no chip at all.
    EXPECT_EQ(addLeadTabChild<QLabel>(cards.at(0), u"degreeChip"_s)->text(), u"2nd"_s);
    EXPECT_EQ(addLeadTabChild<QLabel>(cards.at(1), u"degreeChip"_s), nullptr);
    // Lead 3 has no profile address, so its card offers no button to open one.
    EXPECT_EQ(addLeadTabChild<QPushButton>(cards.at(2), u"openProfile"_s), nullptr);
    // A long subtitle takes two lines at most, the second cut with "…".
    auto *longSubtitle = addLeadTabChild<ElidedLabel>(cards.at(2), u"subtitle"_s);
    ASSERT_NE(longSubtitle, nullptr);
    // A single line break in the shown text means exactly two lines.
    EXPECT_EQ(longSubtitle->shownText().count(u'\n'), 1) << longSubtitle->shownText().toStdString();
    EXPECT_TRUE(longSubtitle->shownText().endsWith(u"…"_s));

    // A card being added shows its spinner; once added, both buttons rest.
    backend.answer("POST", u"/api/sdr/leads/trigger-pipeline/"_s,
                   Answer::json(QJsonObject{}).withDelay(std::chrono::milliseconds(200)));
    // The delayed answer keeps the request open, so the disabled button and its spinner can be
    // seen before the lead counts as added.
    addLeadTabChild<QPushButton>(cards.at(0), u"add"_s)->click();
    auto *adding = addLeadTabChild<QPushButton>(cards.at(0), u"add"_s);
    EXPECT_FALSE(adding->isEnabled());
    EXPECT_NE(adding->findChild<QWidget *>(u"busy"_s), nullptr);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/api/sdr/leads/trigger-pipeline/"_s) == 1; }));
    clock.step(200);
    // The 1 is the lead's id, not its place in the list; its card is at index 0.
    ASSERT_TRUE(waitUntil([&] {
        return platform::Locator::instance().find<LinkedinLeadsResultController>().addedIds().contains(1);
    }));
    EXPECT_EQ(addLeadTabChild<QPushButton>(cards.at(0), u"add"_s)->text(), u"Added"_s);
    EXPECT_TRUE(test_support::findIcon(addLeadTabChild<QPushButton>(cards.at(0), u"add"_s), u"check_mark"_s));
    EXPECT_TRUE(test_support::findIcon(addLeadTabChild<QPushButton>(cards.at(1), u"add"_s), u"person_add"_s));
    EXPECT_TRUE(test_support::findIcon(cards.at(0), u"visit_icon"_s)) << "the open-profile icon";
    EXPECT_FALSE(addLeadTabChild<QPushButton>(cards.at(0), u"discard"_s)->isEnabled());

    EXPECT_TRUE(test_support::findIcon(addLeadTabChild<QPushButton>(results, u"selectAll"_s), u"double_check"_s));
    // Select All takes in lead 1 although it was already added, so the count reads 3 and not 2.
    // The same button then offers the way back.
    addLeadTabChild<QPushButton>(results, u"selectAll"_s)->click();
    TestClock::flush();
    EXPECT_EQ(addLeadTabChild<QPushButton>(results, u"selectAll"_s)->text(), u"Deselect All"_s);
    EXPECT_TRUE(test_support::findIcon(addLeadTabChild<QPushButton>(results, u"selectAll"_s), u"remove_done"_s));
    EXPECT_EQ(addLeadTabChild<QLabel>(results, u"selectedCount"_s)->text(), u"3 selected"_s);
    tab->resize(1280, 1400);
    addLeadTabShot(tab, u"add_lead_tab_results"_s);

    // Discard from a card, then from the bar.
    addLeadTabChild<QPushButton>(cards.at(2), u"discard"_s)->click();
    TestClock::flush();
    // Discarding a selected card also takes it out of the selection: three cards with three
    // selected become two and two.
    EXPECT_EQ(results->cards().size(), 2);
    EXPECT_EQ(addLeadTabChild<QLabel>(results, u"selectedCount"_s)->text(), u"2 selected"_s);
    // The bar discards the two leads still selected, which empties the list and brings up the "no
    // results" text.
    addLeadTabChild<QPushButton>(results, u"discardSelected"_s)->click();
    TestClock::flush();
    EXPECT_TRUE(results->cards().isEmpty());
    EXPECT_NE(addLeadTabChild<QLabel>(results, u"noResults"_s), nullptr);

    // A second search replaces the run and the panel.
    auto *firstRun = &platform::Locator::instance().find<LinkedinLeadsResultController>();
    tab->runSearch();
    EXPECT_EQ(tab->results()->objectName(), u"inline-search-results-2"_s);
    EXPECT_NE(&platform::Locator::instance().find<LinkedinLeadsResultController>(), firstRun);
    EXPECT_TRUE(firstRun->isClosed());
    TestClock::flush();

    // Reopening the tab finds the same form and the last run's panel.
    c.keywordController.set(u"kept"_s);
    // Only the widgets go with the tab. The keyword was set on the controller just before, so the
    // new tab can show "kept" only by reading the controller as it is built.
    delete tab;
    auto *again = openTab();
    EXPECT_EQ(&again->controller(), &c);
    EXPECT_EQ(addLeadTabChild<QLineEdit>(again, u"keywordField"_s)->text(), u"kept"_s);
    ASSERT_NE(again->results(), nullptr);
    // The panel is rebuilt from the run that is still held, without a new search, so the new tab's
    // count is still 0.
    EXPECT_EQ(again->results()->objectName(), u"inline-search-results-0"_s);
}

// Each poll of a running search brings the leads found so far: a card whose
// lead reads as it did stays the same card, a gone lead loses its card and a
// new one gets one, in the answer's order.
TEST_F(LinkedinAddLeadTabTest, APollKeepsTheCardsOfLeadsAlreadyFound)
{
    TestClock clock;
    QJsonObject agent = agentJson(4, u"Maya Patel"_s, true, u"uni-4"_s);
    agent.insert(u"autopilot_search_config"_s, QJsonObject{{u"keywords"_s, u"cto"_s}, {u"source_type"_s, u"build_search"_s}});
    answerAgents({agent});
    backend.answer("POST", u"/ai-sdr/jobs/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}, 201));
    backend.answer("POST", u"/api/sdr/jobs/trigger/"_s, Answer::json(QJsonObject{}));
    // Builds one progress answer. The leads stand in the order of the ids given, which matters
    // because the panel is expected to follow that order.
    const auto found = [](const QString &status, const QList<qint64> &ids) {
        QJsonArray leads;
        for (qint64 id : ids)
            leads.append(addLeadTabLead(id, u"Lead %1"_s.arg(id), u"DISTANCE_2"_s));
        return Answer::json(QJsonObject{{u"status"_s, status}, {u"percent"_s, 50}, {u"leads"_s, leads}});
    };
    // The three polls cover the three changes: {1, 2} to {1, 2, 3} adds a lead, and {1, 2, 3} to
    // {3, 1} drops lead 2 and puts lead 3 before lead 1.
    backend.answerSequence("GET", kAddLeadTabProgress,
                           {found(u"running"_s, {1, 2}), found(u"running"_s, {1, 2, 3}), found(u"completed"_s, {3, 1})});
    auto *tab = openTab();
    ASSERT_TRUE(waitUntil([&] { return tab->controller().keywordController() == u"cto"_s; }));
    addLeadTabChild<QAbstractButton>(tab, u"searchLeads"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return platform::Locator::instance().find<LinkedinLeadsResultController>().isPolling(); }));
    // The ids are sorted, so this tells which leads are on show but not their order; the positions
    // are compared separately at the end. Cards that are in the list but hidden are left out.
    const auto ids = [&] {
        QList<qint64> out;
        for (LinkedinResultLeadCard *card : tab->results()->cards())
            if (card->isVisibleTo(tab->results()))
                out.append(card->leadId());
        std::sort(out.begin(), out.end());
        return out;
    };
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return ids() == QList<qint64>{1, 2}; }));
    // A QPointer turns null when its object is destroyed. If a poll rebuilt the card, this pointer
    // would go null even though a card for the same lead still stood there.
    const QPointer<LinkedinResultLeadCard> first = tab->results()->cards().first();
    // The header's parts stay the same widgets across polls.
    const QPointer<QPushButton> selectAll = addLeadTabChild<QPushButton>(tab->results(), u"selectAll"_s);
    const QPointer<QLabel> progress = addLeadTabChild<QLabel>(tab->results(), u"progress"_s);
    ASSERT_TRUE(selectAll && progress);
    // A poll while the user types and has scrolled the tab leaves both alone.
    window->resize(1280, 600);
    TestClock::flush();
    auto *keywords = addLeadTabChild<QLineEdit>(tab, u"keywordField"_s);
    ASSERT_NE(keywords, nullptr);
    EXPECT_TRUE(keepsPlace({.field = keywords,
                            .typed = u" lead"_s,
                            .reload = [&] {
                                // The second poll, run while the field holds the typed text. A
                                // failed ASSERT in here leaves only this lambda, so the test
                                // carries on with the checks after it.
                                clock.step(1500);
                                ASSERT_TRUE(waitUntil([&] { return ids() == (QList<qint64>{1, 2, 3}); }));
                                TestClock::flush();
                            }}));
    EXPECT_TRUE(first) << "the card of a lead already found is kept";
    // These compare the widgets themselves, not their texts, so a new button that looks the same
    // would fail.
    EXPECT_EQ(addLeadTabChild<QPushButton>(tab->results(), u"selectAll"_s), selectAll.data())
        << "a poll leaves the select-all link under the pointer";
    EXPECT_EQ(addLeadTabChild<QLabel>(tab->results(), u"progress"_s), progress.data());
    // The buttons' labels shrink to the card's width instead of being cut,
    // and come back to their size on a card wide enough for them.
    const auto discardAt = [&](int cardWidth) {
        first->resize(cardWidth, LinkedinResultLeadCard::kHeight);
        // Activating the layout gives the button its new width at once; otherwise it would be
        // measured at the old width until the next layout pass.
        first->layout()->activate();
        auto *discard = addLeadTabChild<QPushButton>(first, u"discard"_s);
        // The style's font is applied on polishing, so measuring the label before this could use
        // the wrong font.
        discard->ensurePolished();
        // Label and icon together must fit the button's width, whatever size the font was brought
        // down to.
        EXPECT_LE(discard->fontMetrics().horizontalAdvance(discard->text()) + discard->iconSize().width(),
                  discard->width())
            << "on a card " << cardWidth << " wide";
        // QFontInfo reports the size really in use, whereas QFont::pixelSize gives -1 for a font
        // set in points.
        return QFontInfo(discard->font()).pixelSize();
    };
    // Wide, narrow, wide again: the last step proves that the size is worked out anew for each
    // width and does not stay at the smaller one.
    EXPECT_EQ(discardAt(LinkedinResultLeadCard::kMaxWidth), 12);
    EXPECT_LT(discardAt(110), 12);
    EXPECT_EQ(discardAt(LinkedinResultLeadCard::kMaxWidth), 12);
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return ids() == (QList<qint64>{1, 3}); }));
    // Carries out deletions put off with deleteLater. Without this, a card already marked for
    // deletion would still be alive and the check below would pass for the wrong reason.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->leadId(), 1);
    const QList<LinkedinResultLeadCard *> cards = tab->results()->cards();
    ASSERT_EQ(cards.size(), 2) << "the gone lead's card went";
    // Takes whichever card is not lead 1's, so the test does not depend on the order in which
    // cards() lists them.
    const LinkedinResultLeadCard *third = cards.at(0) == first ? cards.at(1) : cards.at(0);
    // The order is read from the screen: a card comes first if it stands in a higher row, or
    // further left in the same row. With lead 3 at x 0 and lead 1 at x 300 in one row, 0 < 300
    // puts lead 3 first.
    const QPoint before = third->geometry().topLeft(), after = first->geometry().topLeft();
    EXPECT_TRUE(before.y() < after.y() || (before.y() == after.y() && before.x() < after.x()))
        << "Lead 1 now stands after Lead 3";
    delete tab;
}

// The scheme decides, in any letter case: http and https open, other schemes do not. An address
// without a scheme is refused too, even when it names a web host, and so is an empty one.
TEST(LinkedinAddLeadParts, ScrapedAddressesOpenOnlyAsWebAddresses)
{
    for (const auto &[address, opens] : {std::pair{u"https://www.linkedin.com/in/a"_s, true},
                                         {u"HTTP://linkedin.com/in/a"_s, true},
                                         {u"javascript:alert(1)"_s, false},
                                         {u"file:///etc/passwd"_s, false},
                                         {u"www.linkedin.com/in/a"_s, false},
                                         {u""_s, false}})
        EXPECT_EQ(linkedinOpensAsWebAddress(address), opens) << address.toStdString();
}

TEST_F(LinkedinAddLeadTabTest, ControllersThatGoLeaveTheTabAtRest)
{
    TestClock clock;
    answerAgents({agentJson(4, u"Maya Patel"_s, true, u"uni-4"_s)});
    backend.answer("POST", u"/ai-sdr/jobs/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}, 201));
    backend.answer("POST", u"/api/sdr/jobs/trigger/"_s, Answer::json(QJsonObject{}));
    // The job never reports completion, so the run does not end by itself and only the removals
    // below can end it.
    backend.answer("GET", kAddLeadTabProgress, Answer::json(QJsonObject{{u"status"_s, u"running"_s}, {u"percent"_s, 10}}));
    auto *tab = openTab();
    ASSERT_TRUE(waitUntil([&] { return tab->controller().selectedAgent() != nullptr; }));
    // This agent has no saved search to refill from, so the keyword is set by hand, and only after
    // the agent is selected.
    tab->controller().keywordController.set(u"cto"_s);
    tab->runSearch();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/ai-sdr/jobs/"_s) == 1; }));
    QPointer<LinkedinInlineSearchResults> results(tab->results());
    ASSERT_TRUE(results);
    ASSERT_NE(results->controller(), nullptr);

    // The search's controller goes (its route closed): the panel reads nothing more.
    platform::Locator::instance().remove<LinkedinLeadsResultController>();
    // The panel outlives its controller: it drops its pointer, hides and clears its text, but
    // stays in the tab.
    ASSERT_TRUE(waitUntil([&] { return results->controller() == nullptr; }));
    EXPECT_TRUE(results->isHidden());
    EXPECT_TRUE(results->progressText().isEmpty());

    // The form's controller goes: the form rests and a search sends nothing.
    platform::Locator::instance().remove<LinkedinAddLeadController>();
    ASSERT_TRUE(waitUntil([&] { return !tab->findChild<QWidget *>(u"addLeadPage"_s)->isEnabled(); }));
    // Called directly, this goes past the disabled button, so the tab itself has to notice that
    // its controller is gone. The click on the pill must be just as harmless.
    tab->runSearch();
    if (auto *pill = tab->findChild<QPushButton *>(u"mode_1"_s))
        pill->click();
    TestClock::flush();
    EXPECT_EQ(backend.countOf("POST", u"/ai-sdr/jobs/"_s), 1) << "only the first search started a job";
}

TEST_F(LinkedinAddLeadTabTest, AFailedSearchShowsWhyWithRetryNotNoResults)
{
    TestClock clock;
    answerAgents({agentJson(4, u"Maya Patel"_s, true, u"uni-4"_s)});
    // The job is refused when it is created, so this run never gets as far as polling.
    backend.answer("POST", u"/ai-sdr/jobs/"_s, Answer::detail(500, u"x"_s));
    auto *tab = openTab();
    ASSERT_TRUE(waitUntil([&] { return tab->controller().selectedAgent() != nullptr; }));
    tab->controller().keywordController.set(u"cto"_s);
    tab->runSearch();
    // The same panel is watched through the failure and the retry: a retry gives it a new run
    // instead of building another panel.
    QPointer<LinkedinInlineSearchResults> results(tab->results());
    ASSERT_TRUE(results);
    ASSERT_TRUE(waitUntil([&] { return results->findChild<QWidget *>(u"searchFailure"_s) != nullptr; }));
    EXPECT_EQ(addLeadTabChild<QLabel>(results, u"noResults"_s), nullptr) << "a failure is not an empty result";
    addLeadTabShot(tab, u"add_lead_tab_search_failed"_s);

    // Retry runs the search again; a job that completes empty reads "No results found".
    backend.answer("POST", u"/ai-sdr/jobs/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}, 201));
    backend.answer("POST", u"/api/sdr/jobs/trigger/"_s, Answer::json(QJsonObject{}));
    // The answer has no "leads" at all, which has to read as an empty result and not as a failure.
    backend.answer("GET", kAddLeadTabProgress, Answer::json(QJsonObject{{u"status"_s, u"completed"_s}, {u"percent"_s, 100}}));
    QPushButton *retry = nullptr;
    for (auto *button : results->findChild<QWidget *>(u"searchFailure"_s)->findChildren<QPushButton *>())
        if (button->text() == u"Retry")
            retry = button;
    ASSERT_NE(retry, nullptr);
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/ai-sdr/jobs/"_s) == 2; }));
    // The controller is tested for null first, as the panel's pointer to it can be empty, and
    // polling must have begun before the clock is stepped.
    ASSERT_TRUE(waitUntil([&] { return results->controller() && results->controller()->isPolling(); }));
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return addLeadTabChild<QLabel>(results, u"noResults"_s) != nullptr; }));
    // findChild sees hidden widgets too, so this proves that the failure notice was removed and
    // not just hidden.
    EXPECT_EQ(results->findChild<QWidget *>(u"searchFailure"_s), nullptr);
}
