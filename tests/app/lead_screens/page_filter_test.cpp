// The lead filter drawer: applying reloads the first page with the filter
// query, the chips remove filters, "Clear All" resets, and the Company and
// State choices come from the backend.

#include "tests/app/lead_screens/page_fixture.h"

#include "app/lists/table/dt_page_chrome.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/page/lead_filter_drawer.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/filters/search_and_chips.h"
#include "tests/support/keeps_place.h"
#include "tests/support/test_clock.h"

#include <QLineEdit>
#include <QToolButton>

// Drives the drawer through the real page and checks what the loopback backend recorded against
// the chips and the controllers. Most tests put values into `filters`, clear the recorded
// requests, trigger a change, wait for it to end and then read the last request. The clearing has
// to come just before the trigger, or the load made by openPage() would already satisfy the wait
// for a request.
class LeadFilterTest : public LeadPageTest
{
protected:
    // Waits until the body is visible and the slide-in has ended, so that later clicks hit the
    // buttons where they finally rest. The result can be null when no drawer shows up, which is
    // why callers assert on it first.
    LeadFilterBody *openDrawer()
    {
        page->openFilterDrawer();
        auto *body = waitForVisible<LeadFilterBody>();
        settleAnimations(); // the slide-in
        return body;
    }

    // Types key by key into the first line edit of the named row, so the text passes through the
    // widget's own input handling. The label must be one the drawer has. A failed ASSERT leaves
    // this helper but not the test that called it.
    void typeInto(LeadFilterBody *body, const QString &row, const QString &text)
    {
        auto *edit = body->row(row)->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr) << row.toStdString();
        QTest::keyClicks(edit, text);
    }

    // The query of the last first-page "/records/" request.
    loopback::RecordedRequest lastList() const { return recordRequests().last(); }
};

TEST_F(LeadFilterTest, ApplyClosesTheDrawerAndReloadsPageOneWithTheFilters)
{
    // Sixty leads at twenty a page make exactly three pages, so page 3 can be opened.
    leads = leadRows(1, 60);
    openPage();
    // Starting on page 3 gives the later check for page 1 a meaning: the number must come from the
    // apply and not from where the page already stood.
    run(page->goToPage(3));
    LeadFilterBody *body = openDrawer();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->findChildren<QWidget *>(QString(), Qt::FindChildrenRecursively).isEmpty(), false);
    // The blanks around the name are deliberate: the request below must carry the trimmed text.
    typeInto(body, QStringLiteral("Lead Name"), QStringLiteral(" Ada "));
    // The chosen companies are held as one comma-joined string. It goes out as a single query
    // value but makes one chip for each company.
    all().filters.selectedCompanies.set(QStringLiteral("Google,Rivevad"));
    // Both ends lie inside the full range of 0 to 10000, so this counts as a filter and is sent as
    // "500-2000".
    all().filters.employeeRange.set(FilterRange{500, 2000});
    shot(QStringLiteral("drawer"));
    backend.clearRequests();

    QTest::mouseClick(body->findChild<FilterDrawerHeader *>()->applyButton(), Qt::LeftButton);
    // The request is recorded before its reply has been worked in, so the wait also needs
    // isApplyingFilters() to drop before chips and page number are read.
    ASSERT_TRUE(waitUntil([&] { return !recordRequests().isEmpty() && !all().isApplyingFilters(); }));
    // The body does not have to be gone the moment the apply ends, so its removal is waited for.
    EXPECT_TRUE(waitUntil([&] { return window->findChildren<LeadFilterBody *>().isEmpty(); }));
    const auto request = lastList();
    EXPECT_EQ(request.queryValue("name"), QStringLiteral("Ada"));
    EXPECT_EQ(request.queryValue("company"), QStringLiteral("Google,Rivevad"));
    EXPECT_EQ(request.queryValue("employees_range"), QStringLiteral("500-2000"));
    EXPECT_EQ(request.queryValue("page"), QStringLiteral("1"));
    EXPECT_EQ(page->currentPage(), 1);

    // One chip per filter; removing the name chip re-applies without it.
    DtAppliedFiltersBar *chips = page->chipsBar();
    ASSERT_EQ(chips->chips().size(), 4); // name, two companies, employees
    backend.clearRequests();
    // The name chip comes first in the bar; the checks below depend on that order.
    QTest::mouseClick(chips->chips().first()->removeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !recordRequests().isEmpty() && !all().isApplyingFilters(); }));
    EXPECT_FALSE(lastList().hasQueryItem("name"));
    EXPECT_EQ(lastList().queryValue("company"), QStringLiteral("Google,Rivevad"));
    // The bar is asked for again, so the count does not rely on the earlier pointer outliving the
    // second apply. Four chips less the name leaves three.
    EXPECT_EQ(page->chipsBar()->chips().size(), 3);
}

// The page's chip close reloads with the other filters as applied: an
// edit left in a drawer closed without Apply is neither sent nor shown.
TEST_F(LeadFilterTest, ARemovedChipTakesNoEditLeftInTheDrawer)
{
    openPage();
    all().filters.nameFilter.set(QStringLiteral("Ada"));
    all().filters.selectedCompanies.set(QStringLiteral("Google"));
    // Applying through the controller sets up the filters in force without opening a drawer. Both
    // values are now applied and have chips.
    runTask(all().applyLeadFilters());
    // Set after the apply, this value sits in `filters` but not in the applied ones, just as an
    // edit does when the drawer is closed without Apply.
    all().filters.emailFilter.set(QStringLiteral("x@y"));
    backend.clearRequests();

    QTest::mouseClick(page->chipsBar()->chips().first()->removeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !recordRequests().isEmpty() && !all().isApplyingFilters(); }));
    EXPECT_FALSE(lastList().hasQueryItem("name"));
    EXPECT_FALSE(lastList().hasQueryItem("email"));
    EXPECT_EQ(lastList().queryValue("company"), QStringLiteral("Google"));
    // Two chips were applied and one was removed. A count of two would mean that the email edit
    // had slipped in.
    EXPECT_EQ(page->chipsBar()->chips().size(), 1);
}

TEST_F(LeadFilterTest, FullEmployeeRangeSendsNoEmployeeFilter)
{
    openPage();
    // These are the two ends of the whole range, which excludes no lead. It must therefore count
    // as no filter at all, with neither a query item nor an applied entry.
    all().filters.employeeRange.set(FilterRange{0, 10000});
    backend.clearRequests();
    runTask(all().applyLeadFilters());
    EXPECT_FALSE(lastList().hasQueryItem("employees_range"));
    EXPECT_TRUE(all().appliedFilters.isEmpty());
}

TEST_F(LeadFilterTest, ClearAllInTheDrawerResetsAndReloadsAtOnce)
{
    openPage();
    all().filters.nameFilter.set(QStringLiteral("Ada"));
    runTask(all().applyLeadFilters());
    ASSERT_EQ(page->chipsBar()->chips().size(), 1);
    LeadFilterBody *body = openDrawer();
    ASSERT_NE(body, nullptr);
    // The drawer opens with the applied name in its field. Without this check, the empty field at
    // the end could also mean that the name was never shown.
    EXPECT_EQ(body->row(QStringLiteral("Lead Name"))->findChild<QLineEdit *>()->text(), QStringLiteral("Ada"));
    backend.clearRequests();

    QTest::mouseClick(body->findChild<FilterDrawerHeader *>()->clearButton(), Qt::LeftButton);
    // No Apply click follows Clear All, so the request waited for here can come only from the
    // clear itself.
    ASSERT_TRUE(waitUntil([&] { return !recordRequests().isEmpty() && !all().isLoading(); }));
    EXPECT_FALSE(lastList().hasQueryItem("name"));
    EXPECT_TRUE(page->chipsBar()->chips().isEmpty());
    EXPECT_TRUE(body->row(QStringLiteral("Lead Name"))->findChild<QLineEdit *>()->text().isEmpty());
    EXPECT_FALSE(window->findChildren<LeadFilterBody *>().isEmpty()); // still open
}

TEST_F(LeadFilterTest, DrawerFromMyLeadsFiltersAllLeadsOnly)
{
    leads = leadRows(1, 3);
    openPage();
    // Kept to show below that changing tabs reuses this strip and does not build another.
    DtTabStrip *strip = page->tabStrip();
    page->selectTab(LeadsScreenDesktop::MyLeads);
    // The strip stays and its choice follows the tab the page shows.
    EXPECT_EQ(page->tabStrip(), strip);
    // The strip's index is compared with the enum value itself, so the order of the tabs must
    // match the order of the enum.
    EXPECT_EQ(strip->currentIndex(), int(LeadsScreenDesktop::MyLeads));
    // The My Leads load sends all=true. It has to end before the requests are cleared, or it could
    // land among those that the loop below expects to carry all=false.
    ASSERT_TRUE(waitUntil([&] { return !mine().isLoading(); }));
    LeadFilterBody *body = openDrawer();
    ASSERT_NE(body, nullptr);
    typeInto(body, QStringLiteral("Email"), QStringLiteral("x@y"));
    backend.clearRequests();
    // Calls the body's apply directly and runs it to its end, without going through the header's
    // button.
    runTask(body->apply());
    ASSERT_TRUE(waitUntil([&] { return !all().isApplyingFilters(); }));
    for (const auto &request : recordRequests())
        EXPECT_EQ(request.queryValue("all"), QStringLiteral("false"));
    EXPECT_EQ(lastList().queryValue("email"), QStringLiteral("x@y"));
    // The filter was applied while My Leads was showing, yet that tab's controller must hold none
    // of it.
    EXPECT_TRUE(mine().appliedFilters.isEmpty());
}

TEST_F(LeadFilterTest, CompanyAndStateChoicesComeFromTheBackend)
{
    // The companies are put in reverse alphabetical order, so the sorted list expected further
    // down shows that the loader does the sorting.
    QList<QJsonObject> rows = leadRows(1, 3);
    rows[0].insert(QStringLiteral("company"), QStringLiteral("Zeta"));
    rows[1].insert(QStringLiteral("company"), QStringLiteral("Acme"));
    leads = rows;
    openPage();

    // The states of every lead, not of the page loaded: the records
    // endpoint's distinct states, asked for once and searched here, with the
    // chosen ones.
    bool statesFail = true;
    // Takes the place of the fixture's handler. It captures by reference, so changing `statesFail`
    // later changes the next answer without registering again.
    backend.handle("GET", QStringLiteral("/records/"), [&](const loopback::RecordedRequest &request) {
        // Requests for other purposes share this path and get all the leads as one last page.
        if (request.queryValue(QStringLiteral("distinct_field")) != QStringLiteral("state"))
            return loopback::Answer::json(recordsPage(leads, int(leads.size()), false));
        if (statesFail)
            return loopback::Answer::json(QJsonObject{{QStringLiteral("detail"), QStringLiteral("Busy")}}, 503);
        // Mixes the shapes the loader has to accept: plain strings, a spelling that differs in
        // case and blanks, and an object with a "state" key. "Goa" and " goa " must come out as
        // one entry, "Goa".
        return loopback::Answer::json(QJsonArray{QStringLiteral("Goa"), QStringLiteral(" goa "),
                                                 QJsonObject{{QStringLiteral("state"), QStringLiteral("Assam")}}});
    });
    // The backend never names this state. As it is already chosen, it must still be offered.
    all().filters.selectedStates.set(QStringLiteral("Kerala"));
    // One loader serves all the state calls below, so the single request counted at the end covers
    // a list that was fetched once and then reused.
    const LeadFilterOptionLoader states = leadStateOptionLoader(all());
    // The failure must not be remembered as the answer either: the next call has to ask the
    // backend again and succeed.
    EXPECT_FALSE(runTask(states(1, QString())).ok()) << "a failure is no empty list";
    statesFail = false;
    backend.clearRequests();
    EXPECT_EQ(runTask(states(1, QString())).value(),
              (QStringList{QStringLiteral("Assam"), QStringLiteral("Goa"), QStringLiteral("Kerala")}));
    // All three names contain an "a", so nothing drops out.
    EXPECT_EQ(runTask(states(1, QStringLiteral("a"))).value(),
              (QStringList{QStringLiteral("Assam"), QStringLiteral("Goa"), QStringLiteral("Kerala")}));
    // The chosen state is searched like the others: it has no "oa", so it is left out here.
    EXPECT_EQ(runTask(states(1, QStringLiteral("oa"))).value(), QStringList{QStringLiteral("Goa")});
    // Three calls since the clearing, one with no search and two with one, cost a single request.
    EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("/records/")).size(), 1);

    // Without the home controller: the companies of the leads returned.
    EXPECT_EQ(runTask(leadCompanyOptionLoader(all())(1, QString())).value(), (QStringList{QStringLiteral("Acme"), QStringLiteral("Zeta")}));
    // The lower-case search finds the capitalised name, so case does not matter here.
    EXPECT_EQ(runTask(leadCompanyOptionLoader(all())(1, QStringLiteral("ze"))).value(), QStringList{QStringLiteral("Zeta")});

    // With it: the backend's companies, searched on the server.
    backend.answer("GET", QStringLiteral("/companies/"),
                   loopback::Answer::json(QJsonObject{
                       {QStringLiteral("count"), 2},
                       {QStringLiteral("results"), QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("company_name"), QStringLiteral("Initech")}},
                                                              QJsonObject{{QStringLiteral("id"), 2}, {QStringLiteral("company_name"), QStringLiteral("Globex")}}}}}));
    // From here on the loader finds a home controller in the locator and takes the companies from
    // it instead of from the leads.
    platform::Locator::instance().put(std::make_unique<HomeController>());
    backend.clearRequests();
    // "Globex" does not contain "in", and the two names are not in alphabetical order. The
    // server's result is therefore handed on as it came, neither searched nor sorted again.
    EXPECT_EQ(runTask(leadCompanyOptionLoader(all())(2, QStringLiteral("in"))).value(),
              (QStringList{QStringLiteral("Initech"), QStringLiteral("Globex")}));
    const auto companies = backend.requestsTo("GET", QStringLiteral("/companies/"));
    ASSERT_FALSE(companies.isEmpty());
    // More than one companies request is allowed, so the loop looks for a single one that carries
    // both the search text and page 2.
    bool sawSearch = false;
    for (const auto &request : companies)
        sawSearch = sawSearch || (request.queryValue("search") == QStringLiteral("in") && request.queryValue("page") == QStringLiteral("2"));
    EXPECT_TRUE(sawSearch);
}

// An option list that arrives while the drawer is open changes its own row
// alone: the stage row takes new stages in place, and a country list or a
// call-remark list makes only its row again (the same list makes nothing).
TEST_F(LeadFilterTest, AnArrivingOptionListChangesOnlyItsOwnRow)
{
    openPage();
    LeadFilterBody *body = openDrawer();
    ASSERT_NE(body, nullptr);
    // The rows are remembered by address: the same pointer later means the row was kept, a
    // different one that it was made again.
    QWidget *stage = body->row(QStringLiteral("Lead Stage"));
    QWidget *country = body->row(QStringLiteral("Country"));
    QWidget *remark = body->row(QStringLiteral("Call Remark"));
    ASSERT_TRUE(stage && country && remark);

    DropdownOptionModel won;
    won.value = QStringLiteral("WON");
    won.label = QStringLiteral("Won");
    all().leadStages.assignAll({won});
    EXPECT_EQ(body->row(QStringLiteral("Lead Stage")), stage);
    EXPECT_EQ(body->row(QStringLiteral("Country")), country);
    EXPECT_EQ(body->row(QStringLiteral("Call Remark")), remark);

    // Assigns the list its own values, so nothing differs and the row must stay.
    all().countries.assignAll(all().countries.values());
    EXPECT_EQ(body->row(QStringLiteral("Country")), country);
    all().countries.assignAll({QStringLiteral("India"), QStringLiteral("Nepal")});
    // The old pointer is only compared here and not followed, as its row may be gone.
    EXPECT_NE(body->row(QStringLiteral("Country")), country);
    EXPECT_EQ(body->row(QStringLiteral("Call Remark")), remark);
    EXPECT_EQ(body->row(QStringLiteral("Lead Stage")), stage);
}

// A name being typed keeps its focus and caret, and the drawer where it is
// read at its foot, as each option list arrives and fills its row.
TEST_F(LeadFilterTest, TheDrawerKeepsThePlaceAsItsOptionListsArrive)
{
    openPage();
    LeadFilterBody *body = openDrawer();
    ASSERT_NE(body, nullptr);
    auto *name = body->row(QStringLiteral("Lead Name"))->findChild<QLineEdit *>();
    ASSERT_NE(name, nullptr);
    // Looks the row up by its label on every call, because an arriving list can replace the row
    // and leave an older pointer dangling. A missing row, or one of another kind, counts as not
    // offering the option.
    const auto offers = [&](const QString &row, const QString &option) {
        auto *csv = qobject_cast<FilterCsvMultiSelectRow *>(body->row(row));
        return csv && csv->localPage(1, QString()).contains(option);
    };
    DropdownOptionModel won;
    won.value = QStringLiteral("WON");
    won.label = QStringLiteral("Won");
    // Value and label differ on purpose: the call-remark row is checked for the value, the stage
    // row for its label.
    DropdownOptionModel later;
    later.value = QStringLiteral("CALL_LATER");
    later.label = QStringLiteral("Call later");
    // Each case pairs the change that delivers a list with a check that its options have reached
    // the row.
    const struct {
        const char *name;
        std::function<void()> reload;
        std::function<bool()> landed;
    } cases[] = {
        {"stages", [&] { all().leadStages.assignAll({won}); },
         [&] {
             auto *stage = qobject_cast<FilterChoiceRow *>(body->row(QStringLiteral("Lead Stage")));
             // findText gives -1 when no entry matches, so 0 and above mean the stage is there.
             return stage && stage->comboBox()->findText(QStringLiteral("Won")) >= 0;
         }},
        {"countries", [&] { all().countries.assignAll({QStringLiteral("India"), QStringLiteral("Nepal")}); },
         [&] { return offers(QStringLiteral("Country"), QStringLiteral("Nepal")); }},
        {"call remarks", [&] { all().leadCallRemarks.assignAll({later}); },
         [&] { return offers(QStringLiteral("Call Remark"), QStringLiteral("CALL_LATER")); }},
    };
    // The cases run one after another on the same open drawer and the same name field, so that
    // field has to survive each list.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(keepsPlace({.page = body, .field = name, .typed = QStringLiteral("an"), .reload = c.reload,
                                .at = 1, .landed = c.landed}));
    }
}
