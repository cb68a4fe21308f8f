// The company controllers against the loopback backend: the list address,
// the debounced search, the newest answer winning, bulk delete, the filter
// query and its paging, the open company and its log, My Companies and the
// saved lists.

#include "tests/app/companies/companies_fixture.h"

#include "app/companies/master_company_controller.h"
#include "app/companies/ui/desktop/company_screen_desktop.h"
#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Calls the company controllers directly and judges them by the rows and flags they end on and by
// the exact queries the loopback backend recorded. A test usually starts the controller, sets the
// backend's answers, then either runs a load to its end with runTask() or leaves it going so that
// a second one can overtake it. Searches pass through a debounce timer, which tests drive by
// stepping a TestClock or by stopping the timer and emitting its timeout. The controllers live in
// the shared locator, where findOrPut() creates one on first use and returns the same one
// afterwards, so request counts include the load made at creation.
class CompaniesControllerTest : public CompaniesTest {};

// Keeps the order of the rows, so comparing the result checks their order as well as which rows
// are there.
QList<qint64> idsOf(const platform::RxList<CompanyData> &rows)
{
    QList<qint64> out;
    for (const CompanyData &row : rows)
        out.append(row.id);
    return out;
}

// The whole raw query is compared, so the order and the encoding of its parameters count too.
TEST_F(CompaniesControllerTest, SearchIsEncodedAndWaitsForQuiet)
{
    // Made before the controller, so that the debounce can be stepped by hand instead of waited
    // for.
    TestClock clock;
    CompaniesController &companies = CompaniesController::findOrPut();
    // Creating the controller starts its first load; nothing here asks for one.
    ASSERT_TRUE(waitUntil([&] { return !companies.isLoading(); }));
    ASSERT_EQ(listRequests().size(), 1);
    EXPECT_EQ(listRequests().first().rawQuery, u"&page=1&page_size=20&ordering=-createdAt&all=false"_s);

    companies.onSearchChanged(u"a"_s);
    clock.step(200);
    companies.onSearchChanged(u"a&b"_s);
    // The second text restarted the wait: 549 ms have passed since "a", but only 349 since "a&b".
    // One more millisecond makes 350 and sends the search, and "a" is never sent on its own.
    clock.step(349);
    EXPECT_EQ(listRequests().size(), 1);
    clock.step(1);
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2 && !companies.isLoading(); }));
    // The "&" typed by the user has to go out as %26, or it would end the search value and begin
    // another parameter.
    EXPECT_EQ(listRequests().last().rawQuery, u"&page=1&page_size=20&search=a%26b&ordering=-createdAt&all=false"_s);

    MyCompaniesController &mine = MyCompaniesController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !mine.isLoading(); }));
    // The same address as the other list; all=true is what sets My Companies apart.
    EXPECT_EQ(listRequests().last().rawQuery, u"&page=1&page_size=20&ordering=-createdAt&all=true"_s);
}

// A slow refresh is overtaken by a quick search, and the refresh's late answer must change neither
// the rows nor the total.
TEST_F(CompaniesControllerTest, ASearchDuringALoadSupersedesIt)
{
    CompaniesController &companies = startCompanies();
    // Answers are handed out in the order the requests arrive: the refresh gets rows 1 to 3 after
    // 300 ms and the search gets row 40 at once. They are set after startCompanies(), so the first
    // load doesn't use one up.
    backend.answerSequence("GET", u"/companies/"_s,
                           {Answer::json(companiesPage(companyRows(1, 3), 3)).withDelay(std::chrono::milliseconds(300)),
                            Answer::json(companiesPage(companyRows(40, 1), 1))});
    companies.fetchCompanies(); // a refresh, still loading when the search comes
    // Waits until the refresh has reached the backend, so that it, and not the search, takes the
    // slow answer.
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2; }));
    // Stopping the timer and emitting its timeout runs the search straight away and leaves no
    // second one pending.
    companies.searchDebounceTimer().stop();
    companies.searchQuery.set(u"north"_s);
    emit companies.searchDebounceTimer().timeout(); // the debounce elapses while page 1 loads
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return !companies.isLoading(); }));
    // Longer than the 300 ms delay, so the stale answer has arrived by the time the rows are
    // checked.
    QTest::qWait(400); // the older, slower answer arrives too
    EXPECT_EQ(idsOf(companies.companies), (QList<qint64>{40}));
    EXPECT_EQ(companies.totalCompanies(), 1);
}

// Two loads, the second begun while the first runs. Whichever answers first,
// the list ends on the second's rows with both busy flags off; while only
// the first has answered, the flags are the second's (its placeholder, and
// the filtering spinner only for a filtered load).
TEST_F(CompaniesControllerTest, TheNewestLoadDecidesTheRowsAndTheBusyFlags)
{
    // The delays below are stepped through on this clock, which fixes the order of the answers.
    TestClock clock;
    // Filtered pages hold ids from 100, page 2 ids from 21, page 1 ids from 1.
    auto delays = std::make_shared<QList<int>>();
    // The handler holds the same list as the test through the shared pointer, so the loop below
    // can set new delays for each run.
    backend.handle("GET", u"/companies/"_s, [delays](const loopback::RecordedRequest &request) {
        QList<QJsonObject> rows = companyRows(1, 3);
        // Filtered requests are recognised before the page number is read, so page 2 of a filtered
        // list also holds ids from 100.
        if (request.hasQueryItem(u"is_master"_s))
            rows = companyRows(100, 2);
        else if (request.queryValue(u"page"_s) == u"2"_s)
            rows = companyRows(21, 3);
        // Requests for a field's distinct values take no delay from the list, so its two entries
        // go to the two loads being compared.
        const bool listed = !request.hasQueryItem(u"distinct_field"_s);
        // The list is empty while a new controller makes its first load, which is therefore
        // answered without delay.
        const int delay = listed && !delays->isEmpty() ? delays->takeFirst() : 0;
        return Answer::json(companiesPage(rows, 45, true)).withDelay(std::chrono::milliseconds(delay));
    });
    using Step = std::function<QCoro::Task<void>(CompaniesController &)>;
    // Each step hands its task back unfinished, so the test can begin the second while the first
    // still runs.
    const Step filter = [](CompaniesController &c) {
        c.selectedIndustries.assignAll({u"SaaS"_s});
        return c.fetchFilteredCompanies(); // the filter sheet's "Apply"
    };
    const Step clearChips = [](CompaniesController &c) {
        c.clearFilterForm(); // the chips' "Clear"
        return c.fetchCompanies();
    };
    const Step refresh = [](CompaniesController &c) { return c.fetchCompanies(); };
    const Step pageTwo = [](CompaniesController &c) { return c.goToPage(2); };
    struct Case {
        const char *name;
        Step first, second;
        // What isFiltering() should say while only the second load is still running.
        bool secondFiltered;
        // The id ranges don't overlap, so the first id shown tells which load supplied the rows.
        qint64 firstIdShown;
    };
    const QList<Case> cases{
        {"filtered, then cleared", filter, clearChips, false, 1},
        {"unfiltered, then filtered", refresh, filter, true, 100},
        {"page 1, then page 2", refresh, pageTwo, false, 21},
        {"filtered page 1, then page 2 of it", filter, pageTwo, true, 100},
    };
    for (const Case &c : cases) {
        for (const bool secondAnswersFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (secondAnswersFirst ? ", newest answers first" : ", oldest answers first"));
            // Each run starts with a new controller, so no flags, filters or rows carry over from
            // the one before.
            platform::Locator::instance().reset();
            CompaniesController &companies = CompaniesController::findOrPut();
            ASSERT_TRUE(waitUntil([&] { return !companies.isLoading(); }));
            // Counted after the first load, so the waits below look only for the two requests of
            // this run.
            const qsizetype before = listRequests().size();
            *delays = secondAnswersFirst ? QList<int>{300, 100} : QList<int>{100, 300};
            QCoro::Task<void> first = c.first(companies);
            // The first request has to arrive before the second is sent, because delays are taken
            // in order of arrival.
            ASSERT_TRUE(waitUntil([&] { return listRequests().size() == before + 1; }));
            QCoro::Task<void> second = c.second(companies);
            ASSERT_TRUE(waitUntil([&] { return listRequests().size() == before + 2; }));

            // After 100 ms just one of the two has been answered: the second with delays {300,
            // 100}, the first with {100, 300}.
            clock.step(100);
            ASSERT_TRUE(waitUntil([&] { return (secondAnswersFirst ? second : first).isReady(); }));
            // The older load is done but was overtaken, so its rows are dropped, the list stays
            // empty and the busy flags still describe the newer load.
            if (!secondAnswersFirst) {
                EXPECT_TRUE(companies.isLoading()) << "the newest load still runs";
                EXPECT_EQ(companies.isFiltering(), c.secondFiltered);
                EXPECT_TRUE(companies.companies.isEmpty());
            }
            // This brings the time to 300 ms, when the slower answer arrives as well.
            clock.step(200);
            ASSERT_TRUE(waitUntil([&] { return first.isReady() && second.isReady(); }));
            EXPECT_FALSE(companies.isLoading());
            EXPECT_FALSE(companies.isFiltering());
            ASSERT_FALSE(companies.companies.isEmpty());
            EXPECT_EQ(companies.companies.values().first().id, c.firstIdShown);
        }
    }
}

// Companies 1 and 3 are deleted and 2 is refused. The refused one stays in the list and stays
// selected, so the user can see which it was and try again.
TEST_F(CompaniesControllerTest, DeletingThreeWithOneRefused)
{
    backend.answer("GET", u"/companies/"_s, Answer::json(companiesPage(companyRows(1, 3), 3)));
    backend.answer("DELETE", u"/companies/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/companies/2/"_s, Answer::detail(403, u"no"_s));
    // A 403 is retried once after a token refresh; it stays refused.
    backend.answer("POST", u"/token/refresh/"_s, Answer::json(QJsonObject{{u"access"_s, u"access-2"_s}}));
    backend.answer("DELETE", u"/companies/3/"_s, Answer::noContent());
    CompaniesController &companies = startCompanies();
    companies.isSelectionMode.set(true);
    for (qint64 id : {1, 2, 3})
        companies.toggleCompanySelection(id);
    // A partial success counts as a failure, and its text gives both numbers.
    EXPECT_EQ(runTask(companies.deleteSelectedCompanies()).failure(), u"2 deleted, 1 failed"_s);
    EXPECT_EQ(idsOf(companies.companies), (QList<qint64>{2}));
    EXPECT_EQ(companies.selectedCompanyIds.values(), (QList<qint64>{2}));
    EXPECT_TRUE(companies.isSelectionMode());
    EXPECT_EQ(companies.errorMessage(), u"2 deleted, 1 failed"_s);
    // The total drops by the deleted rows only: 3 - 2 = 1.
    EXPECT_EQ(companies.totalCompanies(), 1);
}

TEST_F(CompaniesControllerTest, AFailedNextPageStepsBackAndGoToPageAsksForThatPage)
{
    // Started before the sequence is set, so the first load takes none of its three answers.
    CompaniesController &companies = startCompanies();
    backend.answerSequence("GET", u"/companies/"_s,
                           {Answer::json(companiesPage(companyRows(1, 20), 45, true)), Answer::detail(500, u"x"_s),
                            Answer::json(companiesPage(companyRows(41, 5), 45))});
    runTask(companies.fetchCompanies());
    // Passing true asks for the next page and adds to the rows. It fails here, so the 20 rows
    // stay.
    runTask(companies.fetchCompanies(true));
    EXPECT_EQ(companies.companies.size(), 20);
    EXPECT_EQ(companies.errorMessage(), u"Error loading companies: Exception: Failed to load companies"_s);
    // The page number went back from 2 to 1, so another attempt asks for page 2 again and doesn't
    // skip it.
    EXPECT_EQ(companies.currentPage(), 1);
    // Going to a page replaces the rows instead of adding to them: page 3 of 20 starts at row 41,
    // and only 41 to 45 are left.
    runTask(companies.goToPage(3));
    EXPECT_EQ(listRequests().last().queryValue(u"page"_s), u"3"_s);
    EXPECT_EQ(idsOf(companies.companies), (QList<qint64>{41, 42, 43, 44, 45}));
    EXPECT_EQ(companies.totalCompanies(), 45);
}

TEST_F(CompaniesControllerTest, EveryChipReachesTheQueryAndPagesKeepTheFilter)
{
    CompaniesController &companies = startCompanies();
    companies.selectedCountry.set(u"United Kingdom"_s);
    // The comma that joins the two values is sent as it is, while the "&" inside one becomes %26,
    // so the two can be told apart.
    companies.selectedIndustries.assignAll({u"Food & Drink"_s, u"SaaS"_s});
    // Ranges are held as decimals but sent as whole numbers, here 100-10000.
    companies.updateRange({100.0, 10000.0});
    companies.updateAnnualRange({0.0, 5000000.0});
    // The outer id is 107 for user 7. The query below has created_by=7, so it is the user's own id
    // that is sent.
    const auto partner = [](int id, const QString &name) {
        return QJsonObject{{u"id"_s, id + 100}, {u"user"_s, QJsonObject{{u"id"_s, id}, {u"name"_s, name}}}};
    };
    companies.selectedCreatedBy.assignAll({partner(7, u"Ann"_s), partner(8, u"Bo"_s)});
    // The spaces around the name are trimmed before it is sent.
    companies.companyNameFilter.set(u" Acme "_s);
    companies.createdFromText.set(u"2024-01-01"_s);
    // Keeps a waiting search from sending a request of its own among those checked here.
    companies.searchDebounceTimer().stop();
    backend.answer("GET", u"/companies/"_s, Answer::json(companiesPage(companyRows(1, 20), 30, true)));
    runTask(companies.fetchFilteredCompanies());
    // The filters come first, then paging and order. The closing is_master=true marks a filtered
    // load and is missing from the plain queries.
    EXPECT_EQ(listRequests().last().rawQuery,
              u"company_country=United%20Kingdom&employees=100-10000&annual_revenue=0-5000000"
              "&industry=Food%20%26%20Drink,SaaS&created_by=7,8&created_on_after=2024-01-01&company_name=Acme"
              "&page=1&page_size=20&ordering=-createdAt&all=false&is_master=true"_s);
    QStringList chips;
    // Each industry and each creator has a chip of its own, which makes nine. Their order is not
    // that of the query.
    for (const AppliedFilter &chip : companies.appliedFilters)
        chips.append(chip.key);
    EXPECT_EQ(chips, (QStringList{u"industry"_s, u"industry"_s, u"country"_s, u"employees"_s, u"revenue"_s,
                                  u"created_by"_s, u"created_by"_s, u"company_name"_s, u"created_on_after"_s}));
    EXPECT_EQ(companies.totalCompanies(), 30);

    runTask(companies.fetchCompanies(true));
    // The next page sends the filters again; without them it would add unfiltered rows to a
    // filtered list.
    EXPECT_TRUE(listRequests().last().rawQuery.startsWith(u"company_country=United%20Kingdom"_s));
    EXPECT_EQ(listRequests().last().queryValue(u"page"_s), u"2"_s);

    // A failed filtered load says so.
    backend.answer("GET", u"/companies/"_s, Answer::detail(500, u"x"_s));
    // With no value given, both creators go at once, as the query without created_by shows.
    companies.removeAppliedFilter(u"created_by"_s, QVariant());
    ASSERT_TRUE(waitUntil([&] { return !companies.isLoading() && !companies.isFiltering(); }));
    EXPECT_FALSE(listRequests().last().rawQuery.contains(u"created_by"_s));
    EXPECT_TRUE(companies.errorMessage().startsWith(u"Error loading companies"_s));
}

// A drawer dismissed by its dimmed area keeps its edits in the inputs: the
// next page, a refresh and a removed chip still ask for what Apply took,
// and the chips say so.
TEST_F(CompaniesControllerTest, AnEditLeftInADismissedDrawerIsNotSentNorShown)
{
    CompaniesController &companies = startCompanies();
    backend.answer("GET", u"/companies/"_s, Answer::json(companiesPage(companyRows(1, 20), 30, true)));
    companies.selectedIndustries.assignAll({u"SaaS"_s});
    companies.companyNameFilter.set(u"Acme"_s);
    runTask(companies.fetchFilteredCompanies());
    // Kept as a whole, because the later requests have to match it exactly.
    const QString applied =
        u"industry=SaaS&company_name=Acme&page=1&page_size=20&ordering=-createdAt&all=false&is_master=true"_s;
    ASSERT_EQ(listRequests().last().rawQuery, applied);
    // A copy of the chips, to be compared once the inputs have been edited.
    const QList<AppliedFilter> chips = companies.appliedFilters.values();

    // Edited, then dismissed without Apply.
    companies.selectedIndustries.assignAll({u"SaaS"_s, u"Retail"_s});
    // The edits change two filters that were applied and add two new ones, so any of them leaking
    // into a request would show.
    companies.updateRange({100.0, 500.0});
    companies.companyNameFilter.set(u"Globex"_s);
    companies.selectedCountry.set(u"France"_s);

    runTask(companies.fetchCompanies(true));
    // The next page differs from the applied query in its page number alone.
    EXPECT_EQ(listRequests().last().rawQuery, QString(applied).replace(u"page=1"_s, u"page=2"_s));
    runTask(companies.refreshCompanies());
    // A refresh goes back to page 1 with the applied filters.
    EXPECT_EQ(listRequests().last().rawQuery, applied);
    EXPECT_EQ(companies.appliedFilters.values(), chips);

    // A removed chip drops its own filter only.
    const qsizetype before = listRequests().size();
    // The removal starts from the applied filters, not from the inputs: company_name goes, while
    // Retail, France and the edited employee range stay out of the query.
    companies.removeAppliedFilter(u"company_name"_s, {});
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == before + 1 && !companies.isLoading(); }));
    EXPECT_EQ(listRequests().last().rawQuery,
              u"industry=SaaS&page=1&page_size=20&ordering=-createdAt&all=false&is_master=true"_s);
    EXPECT_EQ(companies.appliedFilters.values(), (QList<AppliedFilter>{{u"industry"_s, u"SaaS"_s, u"SaaS"_s}}));
    // The input held the unsent "Globex"; removing the chip empties it too.
    EXPECT_EQ(companies.companyNameFilter(), QString());
}

TEST_F(CompaniesControllerTest, TheNewestCompanyAndItsOwnLogWin)
{
    // Company 4 answers 200 ms late, so its details arrive after those of company 5, which was
    // opened later.
    backend.answer("GET", u"/companies/4/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 4}, {u"company_name"_s, u"Four"_s}}).withDelay(std::chrono::milliseconds(200)));
    backend.answer("GET", u"/companies/5/"_s, Answer::json(QJsonObject{{u"id"_s, 5}, {u"company_name"_s, u"Five"_s}}));
    backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::json(QJsonObject{
        {u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"company_created"_s}}}}}));
    CompaniesController &companies = startCompanies();
    // Loads a log for company 4, so there is one that could wrongly remain under company 5.
    runTask(companies.fetchCompanyLogs(4));
    ASSERT_TRUE(companies.companyLogs().has_value());

    // Left running on purpose, so that the next call overtakes it.
    companies.fetchCompanyById(4);
    runTask(companies.fetchCompanyById(5));
    // Longer than the 200 ms delay, so the late details of company 4 have come in before the
    // check.
    QTest::qWait(300);
    ASSERT_TRUE(companies.companyDetails().has_value());
    EXPECT_EQ(companies.companyDetails()->companyName, u"Five"_s);
    EXPECT_FALSE(companies.isLoadingDetails());

    // Another company's log is never shown under this one.
    backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::detail(500, u"x"_s));
    // The load for company 5 fails, and the log of company 4 has to be cleared all the same, not
    // kept as the last good one.
    runTask(companies.fetchCompanyLogs(5));
    EXPECT_FALSE(companies.companyLogs().has_value());
    EXPECT_EQ(backend.lastRequest().queryValue(u"company_id"_s), u"5"_s);

    // Reopening the held company sends nothing.
    const auto before = backend.requestsTo("GET", u"/companies/5/"_s).size();
    // The controller already holds company 5, so asking for it again leaves the request count as
    // it was.
    runTask(companies.fetchCompanyById(5));
    EXPECT_EQ(backend.requestsTo("GET", u"/companies/5/"_s).size(), before);
}

// A save's follow-up reads its company again only while that company is the
// one shown: a page of another company opened meanwhile keeps its own.
TEST_F(CompaniesControllerTest, ASavesReloadLeavesAnotherCompanyShown)
{
    backend.answer("GET", u"/companies/4/"_s, Answer::json(QJsonObject{{u"id"_s, 4}, {u"company_name"_s, u"Four"_s}}));
    backend.answer("GET", u"/companies/5/"_s, Answer::json(QJsonObject{{u"id"_s, 5}, {u"company_name"_s, u"Five"_s}}));
    CompaniesController &companies = startCompanies();
    runTask(companies.fetchCompanyById(4));
    companies.reloadShownCompany(4);
    // The first request opened the company and the second is the reload, which happens because 4
    // is still the one shown.
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", u"/companies/4/"_s).size() == 2 && !companies.isLoadingDetails(); }));

    runTask(companies.fetchCompanyById(5));
    companies.reloadShownCompany(4); // the save of company 4 answered late
    // Gives a wrongly started reload the chance to go out before the requests are counted.
    QCoreApplication::processEvents();
    // Still the two from before: with company 5 on show, the reload for 4 is dropped.
    EXPECT_EQ(backend.requestsTo("GET", u"/companies/4/"_s).size(), 2);
    ASSERT_TRUE(companies.companyDetails().has_value());
    EXPECT_EQ(companies.companyDetails()->companyName, u"Five"_s);
}

TEST_F(CompaniesControllerTest, ANoteReloadsTheLogAndContactsAreAllocated)
{
    backend.answer("POST", u"/companies/custom_log/"_s, Answer::json(QJsonObject{}, 201));
    backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, QJsonArray()}}));
    backend.answer("PATCH", u"/companies/7/allocate_contacts/"_s, Answer::json(QJsonObject{}));
    backend.answer("GET", u"/companies/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}));
    CompaniesController &companies = startCompanies();
    EXPECT_TRUE(runTask(companies.addCustomCompanyLog(7, u"Called <b>them</b>"_s)));
    const auto note = backend.requestsTo("POST", u"/companies/custom_log/"_s).first();
    // The bytes are compared as a whole, so the markup in the message has to be sent as it was
    // typed.
    EXPECT_EQ(note.body, QByteArray(R"({"company_id":7,"message":"Called <b>them</b>"})"));
    // No one asked for the log here, so the note itself loaded it. The answer is an empty list,
    // which still counts as a loaded log.
    EXPECT_TRUE(companies.companyLogs().has_value());

    EXPECT_TRUE(runTask(companies.allocateContactsToCompany(7, {3, 4})));
    EXPECT_EQ(backend.requestsTo("PATCH", u"/companies/7/allocate_contacts/"_s).first().body,
              QByteArray(R"({"contact_id":[3,4]})"));
    // Company 7 was not opened before, so its details come from the read that follows the
    // allocation.
    EXPECT_EQ(companies.companyDetails()->id, 7);
}

TEST_F(CompaniesControllerTest, PickerAndNameList)
{
    backend.answer("GET", u"/companies/"_s, Answer::json(companiesPage(
        {companyRow(1, u" Beta"_s), companyRow(2, u"delta"_s), companyRow(3, u"Beta"_s), companyRow(4, u" "_s)}, 4)));
    CompaniesController &companies = startCompanies();
    // Names are trimmed, blank ones left out and repeats merged: " Beta" and "Beta" give one
    // entry, and four rows give two names.
    EXPECT_EQ(companies.companyNameList(), (QStringList{u"Beta"_s, u"delta"_s}));
    // The picker gets the four rows as they are, with none merged or left out.
    EXPECT_EQ(runTask(companies.fetchCompaniesForPicker(2, u"x y"_s)).value().size(), 4);
    EXPECT_EQ(listRequests().last().rawQuery, u"page=2&page_size=20&search=x%20y&ordering=-createdAt&all=false"_s);
    // With nothing selected the add fails before a request is sent, as the empty list of POSTs
    // shows.
    EXPECT_FALSE(runTask(companies.addCompaniesToList(9)).ok());
    EXPECT_TRUE(backend.requestsTo("POST", u"/lists/9/add_records/"_s).isEmpty());

    // Both company lists read the same answers of the same add: 200 to 202
    // are a success, anything else a failure.
    MyCompaniesController &mine = MyCompaniesController::findOrPut();
    // The casts give both pointers the same type, which a braced list in a range-for needs.
    for (CompanyRowsController *rows : {static_cast<CompanyRowsController *>(&companies), static_cast<CompanyRowsController *>(&mine)})
        rows->selectedCompanyIds.assignAll({1});
    // The selection is set once, before the loop, so it has to outlive each successful add; an
    // empty one would make the next add fail.
    for (const int status : {200, 201, 202, 400}) {
        backend.answer("POST", u"/lists/9/add_records/"_s, Answer::json(QJsonObject{}, status));
        EXPECT_EQ(runTask(companies.addCompaniesToList(9)).ok(), status <= 202) << status;
        EXPECT_EQ(runTask(mine.addCompaniesToList(9)).ok(), status <= 202) << status;
    }
}

TEST_F(CompaniesControllerTest, SavedListsAndTheirDetail)
{
    // Set before the controller exists, since creating it starts the load. The older list is sent
    // first, so the order checked below comes from the controller.
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{
        {u"count"_s, 2},
        {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"list_name"_s, u"Old"_s}, {u"created_on"_s, u"2024-01-01"_s}},
                                  QJsonObject{{u"id"_s, 2}, {u"list_name"_s, u"New"_s}, {u"created_on"_s, u"2024-06-01"_s}}}}}));
    CompanyListController &lists = CompanyListController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !lists.isLoading() && lists.companyLists.size() == 2; }));
    EXPECT_EQ(lists.companyLists.values().first().name, u"New"_s); // recently added first
    EXPECT_EQ(backend.requestsTo("GET", u"/lists/"_s).last().rawQuery,
              u"source_model=lead.Company&page=1&page_size=20&ordering=-created_on"_s);

    backend.answer("GET", u"/lists/2/"_s, Answer::json(QJsonObject{
        {u"id"_s, 2},
        {u"list_records"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"record_data"_s, QJsonObject{{u"company_name"_s, u"Acme"_s}}}},
                                       QJsonObject{{u"id"_s, 2}, {u"record_data"_s, QJsonObject{{u"website"_s, u"north.io"_s}}}}}}}));
    CompanyListDetailController detail;
    runTask(detail.fetchCompanyListDetail(2));
    EXPECT_EQ(detail.filteredRecords.size(), 2);
    // The search ignores case and looks into the record's values: "NORTH" finds the record whose
    // website is north.io, though that record has no company name.
    detail.onSearchChanged(u"NORTH"_s);
    EXPECT_EQ(detail.filteredRecords.size(), 1);
    // A search of spaces alone counts as no search and brings both records back.
    detail.onSearchChanged(u"  "_s);
    EXPECT_EQ(detail.filteredRecords.size(), 2);
    // A refresh under a search keeps showing only what the search matches.
    detail.onSearchChanged(u"acme"_s);
    // The refresh receives both records again, and the search still in force has to be applied to
    // them anew.
    runTask(detail.refreshCompanyListDetail());
    ASSERT_EQ(detail.filteredRecords.size(), 1);
    EXPECT_EQ(detail.filteredRecords.values().first().id, 1);
}

// The new page is the one holding the first row of the old. Page 3 of 20 starts at index 40, and
// 40 / 50 = 0 gives page 1; page 2 of 50 starts at index 50, and 50 / 20 = 2 gives page 3. With no
// rows it is page 1.
TEST(CompanyPageMaths, APageSizeChangeKeepsTheFirstRowInView)
{
    EXPECT_EQ(companyPageAfterResize(3, 20, 50, 120), 1);
    EXPECT_EQ(companyPageAfterResize(2, 50, 20, 120), 3);
    EXPECT_EQ(companyPageAfterResize(4, 20, 50, 0), 1);
}

TEST(CompanyDomains, ExtractDomain)
{
    EXPECT_EQ(CompaniesController::extractDomain(u"www.acme.io/about"_s), u"acme.io"_s);
    EXPECT_EQ(CompaniesController::extractDomain(u"https://shop.acme.io"_s), u"shop.acme.io"_s);
    EXPECT_EQ(CompaniesController::extractDomain(QString()), QString());
    // An empty domain gives an empty address, not one with a blank in it.
    EXPECT_EQ(CompaniesController::getFaviconUrl(QString()), QString());
}

// Where the three company lists part: the master database reloads when the
// same search is entered again, the others only when it changes; a refused
// delete is told by all companies and the master database, not by My
// Companies.
TEST_F(CompaniesControllerTest, TheCompanyListsPartOnSearchAndDeleteSummary)
{
    backend.answer("GET", u"/companies/"_s, Answer::json(companiesPage(companyRows(1, 2), 2)));
    backend.answer("GET", u"/mastercompanies/"_s, Answer::json(companiesPage(companyRows(1, 2), 2)));
    backend.answer("DELETE", u"/companies/1/"_s, Answer::detail(400, u"no"_s));
    struct Case {
        const char *name;
        // A function and not a reference, so each controller is created, and makes its first load,
        // only when its turn comes.
        std::function<CompanyRowsController &()> controller;
        QString path;
        bool sameSearchReloads;
        bool tellsRefusedDelete;
    };
    const QList<Case> cases{
        {"all companies", [] -> CompanyRowsController & { return CompaniesController::findOrPut(); }, u"/companies/"_s,
         false, true},
        {"my companies", [] -> CompanyRowsController & { return MyCompaniesController::findOrPut(); },
         u"/companies/"_s, false, false},
        {"master", [] -> CompanyRowsController & { return MasterCompanyController::findOrPut(); },
         u"/mastercompanies/"_s, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CompanyRowsController &list = c.controller();
        ASSERT_TRUE(waitUntil([&] { return !list.isLoading() && list.companies.size() == 2; }));
        // Enters "north" and sends it at once through the timer, so that the same text can be
        // entered a second time.
        list.onSearchChanged(u"north"_s);
        list.searchDebounceTimer().stop();
        emit list.searchDebounceTimer().timeout();
        ASSERT_TRUE(waitUntil([&] { return !list.isLoading(); }));
        list.onSearchChanged(u"north"_s);
        // A running timer means that a reload is on its way, so the difference can be read without
        // sending anything.
        EXPECT_EQ(list.searchDebounceTimer().isActive(), c.sameSearchReloads);
        // Stops the master list's pending reload, which could otherwise run in the middle of the
        // delete below.
        list.searchDebounceTimer().stop();

        list.toggleCompanySelection(1);
        EXPECT_FALSE(runTask(list.deleteSelectedCompanies()));
        // The delete fails for each of the lists; My Companies differs only in leaving the error
        // message empty.
        EXPECT_EQ(list.errorMessage(), c.tellsRefusedDelete ? u"0 deleted, 1 failed"_s : QString());
        list.clearSelection();
    }
}

} // namespace

namespace {

class MasterCompanyTest : public CompaniesTest {};

// The same debounce check as for the company list, but with 500 ms of quiet instead of 350.
TEST_F(MasterCompanyTest, QueryFiltersAndTheLongerDebounce)
{
    TestClock clock;
    backend.answer("GET", u"/mastercompanies/"_s, Answer::json(companiesPage(companyRows(1, 20), 60, true)));
    MasterCompanyController &master = MasterCompanyController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !master.isLoading(); }));
    // The parameters are ordered differently from the company list: all=false leads, and filters,
    // once set, follow the ordering at the end.
    EXPECT_EQ(backend.requestsTo("GET", u"/mastercompanies/"_s).last().rawQuery,
              u"all=false&page=1&page_size=20&ordering=-createdAt"_s);
    EXPECT_EQ(master.totalCompanies(), 60); // from "count"

    master.selectedCountry.set(u"United Kingdom"_s);
    master.selectedIndustries.assignAll({u"A&B"_s, u"Retail"_s});
    master.calculateAppliedFilters(); // a search sends the filters as applied
    master.onSearchChanged(u"ab"_s);
    clock.step(300);
    master.onSearchChanged(u"a&b"_s);
    // 799 ms after "ab" but only 499 after "a&b", so nothing has been sent yet; one more
    // millisecond completes the wait.
    clock.step(499);
    EXPECT_EQ(backend.requestsTo("GET", u"/mastercompanies/"_s).size(), 1);
    clock.step(1);
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", u"/mastercompanies/"_s).size() == 2 && !master.isLoading(); }));
    EXPECT_EQ(backend.requestsTo("GET", u"/mastercompanies/"_s).last().rawQuery,
              u"all=false&page=1&page_size=20&search=a%26b&ordering=-createdAt"
              "&company_country=United%20Kingdom&industry=A%26B,Retail"_s);
}

// The master database pages by a full page of 20 rows, not by a "next" link:
// a full page with none still offers the next one, and a short page with one
// ends the list, so a pull asks nothing more.
TEST_F(MasterCompanyTest, AFullPageOffersTheNextOne)
{
    backend.answer("GET", u"/mastercompanies/"_s, Answer::json(companiesPage(companyRows(1, 20), 20, false)));
    MasterCompanyController &master = MasterCompanyController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !master.isLoading(); }));
    // Twenty rows out of a total of twenty, and no next link: the full page alone makes the
    // controller offer another.
    EXPECT_TRUE(master.hasMore());
    // An empty page that does carry a next link, the opposite of the first answer.
    backend.answer("GET", u"/mastercompanies/"_s, Answer::json(companiesPage({}, 20, true)));
    auto next = master.fetchMasterCompany(true);
    ASSERT_TRUE(waitUntil([&] { return next.isReady(); }));
    // The empty page adds nothing and doesn't clear the 20 rows already there.
    EXPECT_EQ(master.companies.size(), 20);
    EXPECT_FALSE(master.hasMore());
    const qsizetype asked = backend.requestsTo("GET", u"/mastercompanies/"_s).size();
    // The task still finishes, but without a request, because the empty page marked the end of the
    // list.
    auto none = master.fetchMasterCompany(true);
    ASSERT_TRUE(waitUntil([&] { return none.isReady(); }));
    EXPECT_EQ(backend.requestsTo("GET", u"/mastercompanies/"_s).size(), asked);
}

} // namespace
