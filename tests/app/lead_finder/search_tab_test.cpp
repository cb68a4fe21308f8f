// The Search tab's two modes: the ICP picker and its read-only view, the
// company filter form shown while no ICP is chosen, and the shared
// submitting flag of both submit buttons.

#include "tests/app/lead_finder/lead_finder_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/keeps_place.h"
#include "app/lead_finder/lead_cards.h"
#include "tests/support/shown_icons.h"

#include "app/lead_finder/mobile/ai_search_tab.h"
#include "app/lead_finder/mobile/companies_tab_body.h"
#include "app/lead_finder/mobile/lead_finder_expandable.h"
#include "app/lead_finder/mobile/search_tab.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/chip_input_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

void searchTabShot(QWidget *page, const QString &name)
{
    saveShot(*page, u"f26b"_s, name);
}

// A profile read from `json` as an answer is: its numbers keep their kind.
UserIcpModel searchTabIcp(const QByteArray &json)
{
    // A parsed JSON number no longer tells 5.0 from 5, so the raw bytes go to keepIcpNumberKinds
    // beside the parsed profile. It works on a list, hence the list of one. The "$5.0 – $7.5" case
    // further down depends on this step.
    QList<UserIcpModel> read{UserIcpModel::fromJson(StoredRecord::fromAnswer(QJsonDocument::fromJson(json).object()))};
    keepIcpNumberKinds(read, json);
    return read.first();
}

// The default profile is deliberately second, so a test that finds "SaaS Buyers" selected shows
// that the flag decides and not the position. It fills all six company sections, while its people
// side yields two: the unnamed persona and the pain points. The "Ops" titles hold nothing but
// commas and spaces.
const QByteArray kSearchTabIcpList = R"({"results": [
  {"id": 3, "name": "Fintech Leaders", "is_default": false, "data": {"firmographic": {"industries": ["Finance"]}}},
  {"id": 4, "name": "SaaS Buyers", "is_default": true, "data": {
     "firmographic": {"industries": ["Software", "Cloud"], "hq": ["Germany"], "revenueMin": 0, "revenueMax": 50,
                      "employeesMin": 50, "employeesMax": 500},
     "techStack": ["HubSpot"], "exclusions": ["Agencies"],
     "personas": [{"name": "", "titles": "CTO, VP Engineering"}, {"name": "Ops", "titles": " , ,"}],
     "painPoints": ["Slow hiring"]}}
]})";

} // namespace

// GoogleTest finds this printer by argument-dependent lookup, so it stands outside the unnamed
// namespace, beside the global type it prints. A failed comparison of sections then shows label,
// chips, text and colour in words. An unset QColor prints as #000000, the same as real black.
void PrintTo(const IcpReadOnlySection &section, std::ostream *out)
{
    *out << section.label.toStdString() << " [" << section.chips.join(u", "_s).toStdString() << "] \""
         << section.text.toStdString() << "\" " << section.color.name().toStdString();
}

// Each row pairs a profile's JSON with the company sections it must give, compared whole, and with
// the people sections, compared by label alone. Order counts in both lists.
TEST(SearchTabReadOnly, BuildsTheCompaniesAndPeopleSectionsFromTheIcp)
{
    // `name` is what a failure prints to identify the row. `people` holds labels only, so the
    // chips of a persona need the separate check after the loop.
    struct Case
    {
        const char *name;
        QByteArray icp;
        QList<IcpReadOnlySection> companies;
        QStringList people;
    };
    // Sections made of chips carry a colour, blue except for the red of exclusions. Sections made
    // of a text line carry an unset QColor, so the two kinds never compare equal by accident.
    const QColor blue(u"#2196F3"_s);
    // A zero bound is not the same as no bound: 0 to 0 gives no revenue line, but 0 to 50 gives
    // "$0 – $50". With revenueUnlimited set, the bounds 1 and 9 are ignored altogether.
    const QList<Case> cases{
        {"zero revenue bounds show no revenue line", R"({"data": {"firmographic": {"revenueMin": 0, "revenueMax": 0}}})", {}, {}},
        {"a zero minimum is written", R"({"data": {"firmographic": {"revenueMin": 0, "revenueMax": 50}}})",
         {{u"Annual Revenue"_s, {}, u"$0 – $50"_s, QColor()}}, {}},
        {"decimal bounds keep their point", R"({"data": {"firmographic": {"revenueMin": 5.0, "revenueMax": 7.5}}})",
         {{u"Annual Revenue"_s, {}, u"$5.0 – $7.5"_s, QColor()}}, {}},
        {"an integer and a decimal", R"({"id": 4, "data": {"firmographic": {"revenueMin": 5, "revenueMax": 20.0}}})",
         {{u"Annual Revenue"_s, {}, u"$5 – $20.0"_s, QColor()}}, {}},
        {"unlimited revenue shows nothing",
         R"({"data": {"firmographic": {"revenueMin": 1, "revenueMax": 9, "revenueUnlimited": true}}})", {}, {}},
        {"employees and chips in order",
         R"({"data": {"firmographic": {"industries": ["Software"], "hq": ["Germany"], "employeesMin": 0, "employeesMax": 200},
             "techStack": ["HubSpot"], "exclusions": ["Agencies"]}})",
         {{u"Industries"_s, {u"Software"_s}, QString(), blue},
          {u"HQ Countries"_s, {u"Germany"_s}, QString(), blue},
          {u"Employee Count"_s, {}, u"0 – 200"_s, QColor()},
          {u"Tech Stack"_s, {u"HubSpot"_s}, QString(), blue},
          {u"Exclusions"_s, {u"Agencies"_s}, QString(), QColor(u"#DB0000"_s)}},
         {}},
        {"personas before pain points; commas only yield nothing",
         R"({"data": {"personas": [{"name": "", "titles": "CTO, VP Engineering"}, {"name": "Ops", "titles": " , ,"},
             {"name": "Buyer", "titles": "Head of IT"}], "painPoints": ["Slow hiring"]}})",
         {}, {u"Persona"_s, u"Buyer"_s, u"Pain Points"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<IcpReadOnlyCard> cards = SearchTab::readOnlyCards(searchTabIcp(c.icp));
        // This has to stop the test on failure, because at(0) and at(1) below would read past the
        // end of a shorter list.
        ASSERT_EQ(cards.size(), 2);
        EXPECT_EQ(cards.at(0).sections, c.companies);
        QStringList people;
        for (const IcpReadOnlySection &section : cards.at(1).sections)
            people.append(section.label);
        EXPECT_EQ(people, c.people);
    }
    // Titles are split at commas, trimmed, and blank pieces dropped: "CTO, ,VP Engineering "
    // becomes "CTO" and "VP Engineering". at(1) is the people card, and its first section is the
    // persona.
    const QList<IcpReadOnlyCard> personas = SearchTab::readOnlyCards(
        searchTabIcp(R"({"data": {"personas": [{"name": "", "titles": "CTO, ,VP Engineering "}]}})"));
    EXPECT_EQ(personas.at(1).sections.at(0).chips, (QStringList{u"CTO"_s, u"VP Engineering"_s}));
}

TEST(SearchTabReadOnly, CountLinesAndIcpSearch)
{
    // Only the noun changes with the number. The suffix is appended as it stands, so it must bring
    // its own leading space.
    EXPECT_EQ(LeadFinderExpandable::filterCount(1), u"1 filter"_s);
    EXPECT_EQ(LeadFinderExpandable::filterCount(3), u"3 filters"_s);
    EXPECT_EQ(LeadFinderExpandable::filterCount(1, u" applied"_s), u"1 filter applied"_s);
    // The capitals in "SaaS BUYERS" are there for the lower-case query "buyers" to match. An empty
    // query is no filter and keeps both profiles, while a query without a match gives an empty
    // list rather than falling back to all of them.
    const QList<UserIcpModel> icps{searchTabIcp(R"({"id": 1, "name": "SaaS BUYERS"})"),
                                   searchTabIcp(R"({"id": 2, "name": "Fintech"})")};
    EXPECT_EQ(SearchTab::filterIcps(icps, u"buyers"_s).size(), 1);
    EXPECT_EQ(SearchTab::filterIcps(icps, QString()).size(), 2);
    EXPECT_TRUE(SearchTab::filterIcps(icps, u"health"_s).isEmpty());
}

// A test calls open() with the ICP list it wants and then drives the tab through real clicks.
// Backend answers can be replaced at any point in a test, which is how the reload tests make the
// second read differ from the first.
class SearchTabTest : public LeadFinderTest
{
protected:
    void SetUp() override
    {
        LeadFinderTest::SetUp();
        // These answers are in place before the controller is first asked for, which happens
        // later, in open() or in the test itself.
        backend.answer("GET", u"/find-leads/settings/"_s, Answer::json(QJsonObject{}));
        backend.answer("GET", u"/find-leads/schedules/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
        window->resize(420, 860);
    }

    // The order matters: the controller starts reading the ICP list when it is obtained, so the
    // answer must be registered first. The tab is built only once loading has ended, so tests
    // start from a settled selection and not from a loading state.
    void open(const QByteArray &icps)
    {
        backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonDocument::fromJson(icps).object()));
        controller = &FindLeadsController::findOrPut();
        ASSERT_TRUE(waitUntil([&] { return !controller->isLoadingIcps(); }));
        // Adding the tab to the window's layout makes the window its parent, so Qt deletes it
        // together with the window and the tests never do.
        tab = new SearchTab(*controller);
        window->layout()->addWidget(tab);
        TestClock::flush();
    }

    void chooseMode(const QString &mode)
    {
        // Any text other than "AI Search" selects the second segment, so a misspelt mode name
        // quietly means the ICP mode.
        const int index = mode == u"AI Search"_s ? 0 : 1;
        QTest::mouseClick(tab->modeSwitcher()->segment(index), Qt::LeftButton);
        TestClock::flush();
    }

    // Both stay null until open() has run, or until the test has set them itself, as the
    // failed-list test does. Neither is owned by the fixture.
    FindLeadsController *controller = nullptr;
    SearchTab *tab = nullptr;
};

TEST_F(SearchTabTest, WithoutIcpsTheIcpModeShowsTheFilterFormAndRefusesToSubmit)
{
    open(R"({"results": []})");
    ASSERT_NE(tab->aiSearchTab(), nullptr);
    chooseMode(u"ICP Search"_s);
    EXPECT_EQ(controller->searchMode(), u"ICP Search"_s);
    // isVisibleTo asks whether the widget would show if the tab did, so the check doesn't depend
    // on the window being on screen.
    EXPECT_FALSE(tab->aiSearchTab()->isVisibleTo(tab));
    EXPECT_EQ(tab->selectorText(), u"Select ICP"_s);
    ASSERT_NE(tab->companiesBody(), nullptr);

    // No ICPs: the selector opens nothing.
    QTest::mouseClick(tab->icpSelector(), Qt::LeftButton);
    // A sheet on its way in would be caught after this, so the empty result below means that none
    // was opened.
    settleAnimations();
    EXPECT_TRUE(window->findChildren<PickListSheet *>().isEmpty());

    tab->submitButton()->click();
    // The toast shows that the click has been dealt with. Counting requests before it appeared
    // could give zero simply because nothing had happened yet.
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Please select an ICP profile"_s); }));
    EXPECT_EQ(backend.countOf("POST", u"/find-leads/find/"_s), 0);
    searchTabShot(window.get(), u"search_icp_filters"_s);
}

// A failed ICP list is not "no ICPs": the selector says it could not load
// them, and its tap reads them again instead of opening nothing.
TEST_F(SearchTabTest, AFailedIcpListSaysSoUnderTheSelectorAndATapReadsItAgain)
{
    // open() registers a successful answer, so this test goes through the same steps by hand with
    // a 500 in its place.
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::detail(500, u"down"_s));
    controller = &FindLeadsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !controller->isLoadingIcps(); }));
    tab = new SearchTab(*controller);
    window->layout()->addWidget(tab);
    TestClock::flush();
    chooseMode(u"ICP Search"_s);
    // findChild also returns hidden children, so finding the label proves little by itself and its
    // visibility is checked separately. The pointer is used again after the retry, where the same
    // label must be hidden.
    auto *failed = tab->icpSelector()->findChild<QLabel *>(u"icpSelectorFailed"_s);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->isVisibleTo(tab));
    EXPECT_EQ(failed->text(), u"Could not load ICPs. Tap to retry."_s);
    searchTabShot(window.get(), u"search_icp_failed"_s);

    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonDocument::fromJson(kSearchTabIcpList).object()));
    QTest::mouseClick(tab->icpSelector(), Qt::LeftButton);
    // A selection appears only after the second read succeeds, since the first one left no
    // profiles to choose from.
    ASSERT_TRUE(waitUntil([&] { return controller->selectedIcp().has_value(); }));
    TestClock::flush();
    // One read came from creating the controller and one from the tap. A count of 3 would mean
    // that the tap had read the list twice.
    EXPECT_EQ(backend.countOf("GET", u"/leads/user-icps/"_s), 2);
    EXPECT_TRUE(window->findChildren<PickListSheet *>().isEmpty());
    EXPECT_FALSE(failed->isVisibleTo(tab));
    // The default profile has a second line under its name. A profile without the flag shows its
    // name alone, as the picker test checks with "Fintech Leaders".
    EXPECT_EQ(tab->selectorText(), u"SaaS Buyers\nDefault Profile"_s);
}

TEST_F(SearchTabTest, TheDefaultIcpShowsReadOnlyAndThePickerSearchesIgnoringCase)
{
    open(kSearchTabIcpList);
    chooseMode(u"ICP Search"_s);
    EXPECT_EQ(tab->selectorText(), u"SaaS Buyers\nDefault Profile"_s);
    // The filter form and the read-only cards exclude each other: with a profile chosen there is
    // no form at all.
    EXPECT_EQ(tab->companiesBody(), nullptr);
    const QList<LeadFinderExpandable *> cards = tab->readOnlyCardViews();
    ASSERT_EQ(cards.size(), 2);
    // Sections are counted here, not values: "Software" and "Cloud" together are one filter. The
    // six are industries, countries, revenue, employees, tech stack and exclusions.
    EXPECT_EQ(cards.at(0)->countText(), u"6 filters"_s);
    EXPECT_EQ(cards.at(1)->countText(), u"2 filters"_s); // the persona "Ops" has no titles
    EXPECT_TRUE(cards.at(0)->isExpanded());
    cards.at(0)->toggle();
    // The chevron turns with the animation, so its angle reaches exactly 0.0 only once that has
    // finished.
    settleAnimations();
    EXPECT_FALSE(cards.at(0)->isExpanded());
    EXPECT_DOUBLE_EQ(cards.at(0)->chevronTurn(), 0.0);
    searchTabShot(window.get(), u"search_icp_readonly"_s);

    tab->openIcpPicker();
    PickListSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->shownLabels(), (QStringList{u"Fintech Leaders"_s, u"SaaS Buyers"_s}));
    searchTabShot(window.get(), u"search_icp_picker"_s);
    QTest::keyClicks(sheet->searchField(), u"fintech"_s);
    // The sheet waits for a pause in typing before it filters, and that pause runs on the test
    // clock. Without this step the list would keep showing both names.
    clock.advance(PickListSheet::kSearchDelayMs);
    ASSERT_TRUE(waitUntil([&] { return sheet->shownLabels() == QStringList{u"Fintech Leaders"_s}; }));
    QTest::mouseClick(sheet->row(0), Qt::LeftButton);
    settleAnimations();
    ASSERT_TRUE(waitUntil([&] { return controller->selectedIcp() && controller->selectedIcp()->id == 3; }));
    EXPECT_EQ(tab->selectorText(), u"Fintech Leaders"_s);
    // The cards are fetched again because the earlier pointers belong to the previous profile's
    // view. "Fintech Leaders" has no personas or pain points, so its people card carries no count,
    // not "0 filters".
    EXPECT_EQ(tab->readOnlyCardViews().at(1)->countText(), QString());
}

TEST_F(SearchTabTest, BothSubmitButtonsShareTheSubmittingFlagAndModesKeepTheirState)
{
    open(kSearchTabIcpList);
    // The answer is held back for 1000 ms of test time, which keeps the submitting flag up while
    // the other mode is inspected. Advancing the clock by the same amount releases it.
    backend.answer("POST", u"/find-leads/find/"_s, findLeadsDelayed(Answer::json(QJsonObject{{u"run_id"_s, 5}}, 201), 1000));
    backend.answer("GET", u"/find-leads/runs/*/status/"_s, Answer::json(findLeadsStatus(u"running"_s)));
    // With a description present, an empty prompt cannot be the reason why the "Find Leads" click
    // sends nothing.
    controller->aiPromptController.set(u"CTOs in Berlin"_s);
    chooseMode(u"ICP Search"_s);
    tab->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return controller->isSubmitting(); }));
    EXPECT_TRUE(tab->submitButton()->isLoading());
    chooseMode(u"AI Search"_s);
    // "Find Leads" keeps its label, a small white spinner in its mark's place, and takes no press.
    EXPECT_FALSE(tab->findLeadsButton()->isEnabled());
    EXPECT_EQ(tab->findLeadsButton()->title(), u"Find Leads"_s);
    EXPECT_TRUE(lead_cards::visibleTexts(tab->findLeadsButton()).contains(u"Find Leads"_s));
    auto *spinner = tab->findLeadsButton()->findChild<QWidget *>(u"findLeadsSpinner"_s);
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisibleTo(tab->findLeadsButton()));
    EXPECT_EQ(test_support::findIcon(tab->findLeadsButton(), u"ai_icon"_s), nullptr);
    searchTabShot(window.get(), u"search_ai_submitting"_s);
    EXPECT_EQ(tab->aiSearchTab()->promptField()->text(), u"CTOs in Berlin"_s);
    tab->findLeadsButton()->click();
    // One POST is the ICP submit alone. The count is checked again after the answer has arrived,
    // in case the second press had only been postponed.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/find-leads/find/"_s) == 1; }));
    clock.advance(1000);
    ASSERT_TRUE(waitUntil([&] { return !controller->isSubmitting(); }));
    EXPECT_TRUE(tab->findLeadsButton()->isEnabled());
    EXPECT_NE(test_support::findIcon(tab->findLeadsButton(), u"ai_icon"_s), nullptr);
    // "Find Leads" is a flat blue fill; "Submit" keeps the brand gradient.
    EXPECT_FALSE(tab->findLeadsButton()->showsGradient());
    // Its corners are rounded: the fill does not reach the button's corner.
    const QImage drawn = tab->findLeadsButton()->grab().toImage();
    EXPECT_NE(drawn.pixelColor(1, 1).rgb(), QColor(0x21, 0x96, 0xF3).rgb());
    // A tenth of the way across at half height lies on the plain fill, clear of the rounded
    // corners. The position is taken from the image's own size, so it holds at any pixel ratio.
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 10, drawn.height() / 2).rgb(), QColor(0x21, 0x96, 0xF3).rgb());
    EXPECT_EQ(tab->findLeadsButton()->flatBackground(), QColor(0x21, 0x96, 0xF3));
    EXPECT_TRUE(tab->submitButton()->showsGradient());
    EXPECT_EQ(backend.countOf("POST", u"/find-leads/find/"_s), 1);
    // The id 4 is that of the default profile, which shows that the single request came from the
    // ICP mode and not from the description.
    EXPECT_EQ(bodyOf(backend.requestsTo("POST", u"/find-leads/find/"_s).first()).value(u"user_icp_id"_s).toInt(), 4);
    // The run's status is answered as "running" every time, so polling would not end by itself.
    controller->stopPolling();
}

TEST_F(SearchTabTest, TheFilterFormAddsRemovesAndCountsItsValues)
{
    open(R"({"results": []})");
    chooseMode(u"ICP Search"_s);
    CompaniesTabBody *form = tab->companiesBody();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->sections().size(), 4);
    LeadFinderExpandable *company = form->sections().at(0);
    EXPECT_EQ(company->countText(), QString());

    ChipInputField *industries = form->field(u"Industries to Include"_s);
    ASSERT_NE(industries, nullptr);
    // Three entries leave two values. The first is trimmed to "Software", the second repeats it
    // exactly and is dropped, and the third differs in case and is kept.
    for (const QString &typed : {u"  Software  "_s, u"Software"_s, u"software"_s}) {
        industries->input()->setText(typed);
        industries->submit();
    }
    EXPECT_EQ(controller->includeIndustries(), (QList<QString>{u"Software"_s, u"software"_s}));
    EXPECT_EQ(company->countText(), u"2 filters applied"_s);

    form->revenueMinField()->setText(u"100"_s);
    // The maximum is set on the controller and read back from the field, which shows that the
    // binding runs in that direction too. Neither revenue text adds to the count, which stays at
    // 2.
    controller->revenueMaxController.set(u"abc"_s);
    EXPECT_EQ(form->revenueMaxField()->text(), u"abc"_s);
    EXPECT_EQ(company->countText(), u"2 filters applied"_s);

    // Each section counts its own values, so an excluded city shows up on the second section and
    // leaves the company count alone.
    form->field(u"Cities (Exclude)"_s)->input()->setText(u"Detroit"_s);
    form->field(u"Cities (Exclude)"_s)->submit();
    EXPECT_EQ(form->sections().at(1)->countText(), u"1 filter applied"_s);

    // Three bands from the sheet, in the order ticked.
    EXPECT_EQ(form->sizePlaceholder(), u"Select company sizes..."_s);
    form->pickCompanySizes();
    PickListSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->shownLabels(), CompaniesTabBody::sizeBands());
    // Rows are ticked out of list order on purpose: 5, 0, 2 must come back as "1001-5000", "1-10",
    // "51-200". A result sorted by the sheet's order would fail.
    for (int index : {5, 0, 2})
        QTest::mouseClick(sheet->row(index), Qt::LeftButton);
    sheet->doneButton()->click();
    settleAnimations();
    ASSERT_TRUE(waitUntil([&] { return controller->companySizes().size() == 3; }));
    EXPECT_EQ(controller->companySizes(), (QList<QString>{u"1001-5000"_s, u"1-10"_s, u"51-200"_s}));
    TestClock::flush();
    EXPECT_EQ(form->sizeChipTexts(), (QStringList{u"1001-5000"_s, u"1-10"_s, u"51-200"_s}));
    // Here each value counts, unlike in the read-only cards: two industries and three size bands
    // make 5.
    EXPECT_EQ(company->countText(), u"5 filters applied"_s);
    searchTabShot(window.get(), u"search_company_filters"_s);

    controller->removeCompanySize(u"1-10"_s);
    TestClock::flush();
    EXPECT_EQ(company->countText(), u"4 filters applied"_s);

    // Done with nothing ticked empties the bands.
    form->pickCompanySizes();
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // The sheet opens with the current bands already ticked, so only ticked rows are clicked.
    // Clicking every row would tick the others instead of clearing the choice.
    for (int index = 0; index < sheet->shownLabels().size(); ++index) {
        if (sheet->isTicked(index))
            QTest::mouseClick(sheet->row(index), Qt::LeftButton);
    }
    sheet->doneButton()->click();
    settleAnimations();
    ASSERT_TRUE(waitUntil([&] { return controller->companySizes().isEmpty(); }));
    TestClock::flush();
    EXPECT_EQ(form->sizePlaceholder(), u"Select company sizes..."_s);
    EXPECT_TRUE(form->sizeChipTexts().isEmpty());
}

// The AI description being typed keeps its field, caret and text across the
// pull's reload of the ICP list.
TEST_F(SearchTabTest, TheAiPromptKeepsItsPlaceAcrossTheIcpReload)
{
    open(kSearchTabIcpList);
    ASSERT_NE(tab->aiSearchTab(), nullptr);
    // The pull brings one more profile, which the profile picker offers.
    QJsonObject more = QJsonDocument::fromJson(kSearchTabIcpList).object();
    // toArray returns a copy, so the longer array has to be inserted back into the object for the
    // new profile to be part of the answer.
    QJsonArray results = more.value(u"results"_s).toArray();
    results.append(QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Retail Chains"_s}, {u"is_default"_s, false}});
    more.insert(u"results"_s, results);
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(more));
    EXPECT_TRUE(keepsPlace({.field = tab->aiSearchTab()->promptField(),
                            .typed = u"CTOs in Berlin"_s,
                            .reload =
                                [&] {
                                    runTask(controller->fetchAndPrefillDefaultIcp());
                                    TestClock::flush();
                                },
                            .scrolls = false, // the form fits its page
                            .landed = [&] { return controller->userIcps.size() == 3; }}));
    // The first read is the one made in open(), the second is the reload inside keepsPlace.
    EXPECT_EQ(backend.countOf("GET", u"/leads/user-icps/"_s), 2);
    EXPECT_EQ(controller->aiPromptController(), u"CTOs in Berlin"_s);
}

// The ICP mode keeps the reader's place: the profile shown read only while
// the list is read again with one more of its industries, and the filter
// form (no profile) with the revenue being typed while a search is refused.
TEST_F(SearchTabTest, TheIcpModeKeepsTheReadersPlace)
{
    // A shorter window than the fixture's leaves the read-only page something to scroll, so that
    // there is a place to keep.
    window->resize(420, 560);
    open(kSearchTabIcpList);
    chooseMode(u"ICP Search"_s);
    ASSERT_EQ(tab->companiesBody(), nullptr);
    settleAnimations();
    QByteArray more = kSearchTabIcpList;
    // This is a plain text replacement, so the searched text must match kSearchTabIcpList to the
    // space. If the two drift apart, nothing is replaced and the reload brings the same profile as
    // before.
    more.replace(R"(["Software", "Cloud"])", R"(["Software", "Cloud", "Fintech"])");
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonDocument::fromJson(more).object()));
    EXPECT_TRUE(keepsPlace({.page = tab, .reload = [&] {
                                runTask(controller->fetchAndPrefillDefaultIcp());
                                TestClock::flush();
                            }}));
    ASSERT_TRUE(controller->selectedIcp().has_value());

    // Clearing the selection swaps the read-only cards for the filter form without needing a
    // backend that has no profiles.
    controller->selectedIcp.set(std::nullopt);
    TestClock::flush();
    ASSERT_NE(tab->companiesBody(), nullptr);
    settleAnimations();
    // What could disturb the form here is a refused submit rather than a new list, so the toast is
    // the sign that the refusal has taken place.
    EXPECT_TRUE(keepsPlace({.page = tab,
                            .field = tab->companiesBody()->revenueMinField(),
                            .typed = u"20"_s,
                            .reload = [&] {
                                tab->submitButton()->click();
                                waitUntil([&] { return toastTexts().contains(u"Please select an ICP profile"_s); });
                            },
                            .at = 1,
                            .landed = [&] { return toastTexts().contains(u"Please select an ICP profile"_s); }}));
}

// A switch of mode hides the mode left rather than rebuilding it: the AI
// description's field comes back the same, with its text and caret.
TEST_F(SearchTabTest, SwitchingModesKeepsTheFieldsOfTheModeLeft)
{
    open(kSearchTabIcpList);
    auto *prompt = qobject_cast<QPlainTextEdit *>(keeps_place_detail::inputOf(tab->aiSearchTab()->promptField()));
    ASSERT_NE(prompt, nullptr);
    QTest::keyClicks(prompt, u"CTOs in Berlin"_s);
    QTextCursor caret = prompt->textCursor();
    // Position 4 is just after "CTOs". Typing left the caret at 14, the end of the text, so a
    // caret merely put back at the start or the end would be noticed.
    caret.setPosition(4);
    prompt->setTextCursor(caret);
    // A QPointer turns null when its widget is deleted. If the field were rebuilt, the assertion
    // below would fail cleanly instead of reading a dangling pointer.
    const QPointer<QPlainTextEdit> kept(prompt);
    chooseMode(u"ICP Search"_s);
    EXPECT_TRUE(tab->submitButton()->isVisibleTo(tab));
    EXPECT_FALSE(tab->findLeadsButton()->isVisibleTo(tab));
    chooseMode(u"AI Search"_s);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isVisibleTo(tab));
    EXPECT_EQ(kept->toPlainText(), u"CTOs in Berlin"_s);
    EXPECT_EQ(kept->textCursor().position(), 4);
    EXPECT_FALSE(tab->submitButton()->isVisibleTo(tab));
}

// A tap beside the fields, or a scroll the user starts, takes the keyboard
// focus from the description; the form's own moves of its bar do not.
TEST_F(SearchTabTest, ATapBesideTheFieldsOrAScrollTakesTheFocusFromTheDescription)
{
    open(kSearchTabIcpList);
    AiSearchTab *ai = tab->aiSearchTab();
    ASSERT_NE(ai, nullptr);
    QWidget *input = keeps_place_detail::inputOf(ai->promptField());
    ASSERT_NE(input, nullptr);
    // A widget inside a QScrollArea is a child of the viewport, which is a child of the area,
    // hence the two steps up.
    auto *scroll = qobject_cast<QAbstractScrollArea *>(ai->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    QLabel *title = nullptr;
    for (QLabel *label : ai->findChildren<QLabel *>())
        if (label->text() == u"Finds Leads"_s)
            title = label;
    ASSERT_NE(title, nullptr);
    // A widget has keyboard focus only while its window is the active one, so hasFocus() below
    // would stay false without this.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());

    // triggerAction moves the bar the way a user's step does and emits actionTriggered. Setting
    // the value directly does not emit it, and the last part of the test relies on that
    // difference.
    const QList<std::pair<const char *, std::function<void()>>> drops{
        {"a tap on the title", [&] { QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(4, 4)); }},
        {"a tap on the form's margin", [&] { QTest::mouseClick(ai, Qt::LeftButton, {}, QPoint(4, 4)); }},
        {"a scroll", [&] { scroll->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
    };
    for (const auto &[what, drop] : drops) {
        // Focus is given back before each action, and confirmed, so that no row passes on the loss
        // caused by the one before it.
        input->setFocus();
        ASSERT_TRUE(input->hasFocus()) << what;
        drop();
        EXPECT_FALSE(input->hasFocus()) << what;
    }
    // A tap in the field keeps it; the form's own scrolling leaves it be.
    input->setFocus();
    auto *typed = qobject_cast<QAbstractScrollArea *>(input);
    // A scroll area receives its mouse events on the viewport, so a click sent to the outer widget
    // would not count as a tap in the text.
    QTest::mouseClick(typed ? typed->viewport() : input, Qt::LeftButton, {}, QPoint(6, 6));
    scroll->verticalScrollBar()->setValue(1);
    EXPECT_TRUE(input->hasFocus());
}

// A long profile name is cut in the selector, and a long value in the
// read-only view is cut inside its chip: neither widens the tab.
TEST_F(SearchTabTest, ALongProfileNameAndValueAreCutToTheTabsWidth)
{
    open(kSearchTabIcpList);
    chooseMode(u"ICP Search"_s);
    UserIcpModel icp = searchTabIcp(R"({"id": 9, "name": "Enterprise software buyers across North America and Western Europe",
        "data": {"painPoints": ["Hiring senior engineers takes months in every market the company sells to and beyond"]}})");
    // The profile is handed straight to the controller and was never in the loaded list, so no
    // backend answer has to carry the long texts.
    controller->selectIcp(icp);
    TestClock::flush();
    // Layout changes are delivered as posted events. They must be processed before any width is
    // read, or the labels would still report their old sizes.
    QCoreApplication::processEvents();
    auto *name = tab->findChild<ElidedLabel *>(u"icpSelectorName"_s);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isCut());
    EXPECT_EQ(name->toolTip(), icp.name);
    // A minimum width above the window's would force the window to grow, even with the name itself
    // cut.
    EXPECT_LE(tab->minimumSizeHint().width(), window->width());
    auto *chipText = tab->findChild<ElidedLabel *>(u"leadFinderChipText"_s);
    ASSERT_NE(chipText, nullptr);
    EXPECT_TRUE(chipText->isCut());
    // The chip's right edge is converted to window coordinates, since its own width says nothing
    // about the margins and parents to its left.
    EXPECT_LE(chipText->mapTo(window.get(), QPoint(chipText->width(), 0)).x(), window->width());
    searchTabShot(window.get(), u"search_icp_long_values"_s);
}
