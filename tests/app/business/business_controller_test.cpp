/*
 * Runs the business list controller against a fake HTTP backend and checks both the requests it
 * sends and the state it ends up in. A test first registers answers for a method and path, then
 * drives a controller through `runTask` or `waitUntil`, and finally compares the recorded queries
 * with the list, total, chips and error text. Apart from the typing test, the controller is built
 * on the stack and sends nothing until asked, so the request counts are exact. The queries are
 * compared as raw strings in most places, so parameter order and escaping are part of what is
 * pinned.
 */
#include "tests/app/business/business_fixture.h"

#include "app/business/small/business_screen.h"

using namespace Qt::StringLiterals;
using loopback::Answer;
using std::chrono::milliseconds;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class BusinessControllerTest : public BusinessTest {};

// The three arguments of `businessPageJson` are the first id, the number of rows and the reported
// total, so (1, 20, 45) is a full first page out of 45.
TEST_F(BusinessControllerTest, PagesOfTwentyAndAFailedNextPageKeepsItsPlace)
{
    backend.answer("GET", u"/business/"_s, Answer::json(businessPageJson(1, 20, 45)));
    BusinessController controller;
    runTask(controller.fetchBusiness());
    ASSERT_EQ(listRequests().size(), 1);
    EXPECT_EQ(listRequests().last().rawQuery, u"page_size=20&page=1"_s);
    EXPECT_EQ(controller.businessList.size(), 20);
    EXPECT_EQ(controller.total(), 45);
    EXPECT_TRUE(controller.hasMore()); // a full page, though no `next`

    // Registering the same method and path again changes what the next request gets. The server's
    // own text "down" does not reach the user; a 500 shows as "Server error".
    backend.answer("GET", u"/business/"_s, Answer::detail(500, u"down"_s));
    runTask(controller.fetchBusiness(true));
    EXPECT_EQ(controller.page, 1);
    EXPECT_EQ(controller.businessList.size(), 20);
    EXPECT_EQ(controller.errorMessage(), u"Server error"_s);
    EXPECT_FALSE(controller.isLoadMore());

    // The retry must ask for page 2 again. Had the failed attempt moved `page` on, this would ask
    // for 3 and twenty rows would be skipped. The empty answer ends paging even though only 20 of
    // the reported 45 rows are loaded.
    backend.answer("GET", u"/business/"_s, Answer::json(businessPageJson(21, 0, 45)));
    runTask(controller.fetchBusiness(true));
    EXPECT_EQ(listRequests().last().queryValue(u"page"_s), u"2"_s);
    EXPECT_FALSE(controller.hasMore());
    EXPECT_TRUE(controller.errorMessage().isEmpty());
}

TEST_F(BusinessControllerTest, TypingWaitsForOneSecondOfQuiet)
{
    TestClock clock;
    backend.answer("GET", u"/business/"_s, Answer::json(businessPageJson(1, 2, 2)));
    // This controller loads its first page by itself, so that request has to finish before the
    // count of 1 can serve as the baseline.
    BusinessController &controller = BusinessController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading(); }));
    ASSERT_EQ(listRequests().size(), 1);
    QString typed;
    // Each keystroke restarts the wait. Four characters with 900 ms after each make 3600 ms in
    // total, yet no single gap reaches 1000 ms, so nothing is sent. The further 100 ms completes
    // the quiet second after the last one, and a single request carries the whole text.
    for (const QChar c : u"or b"_s) {
        typed += c;
        controller.onSearchChanged(typed);
        clock.step(900);
    }
    EXPECT_EQ(listRequests().size(), 1);
    clock.step(100);
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2 && !controller.isLoading(); }));
    // The space goes out as `+` in this unfiltered address, while the filtered one below writes it
    // as `%20`.
    EXPECT_EQ(listRequests().last().rawQuery, u"page_size=20&page=1&search=or+b"_s);
}

TEST_F(BusinessControllerTest, FilterAddressAndLaterPagesKeepTheFilter)
{
    backend.answer("GET", u"/business/"_s, Answer::json(businessPageJson(1, 20, 31)));
    BusinessController controller;
    // The surrounding spaces are there to be trimmed: both the query and the chip must read
    // "Orbit".
    controller.businessNameFilter.set(u"  Orbit "_s);
    controller.countryFilter.assignAll({u"India"_s, u"Nepal"_s});
    controller.statusFilter.set(u"New Business"_s);
    runTask(controller.applyFilter());
    EXPECT_EQ(listRequests().last().rawQuery,
              u"business_name=Orbit&country=India%2CNepal&status=New%20Business&page=1&page_size=20&ordering=-createdAt"_s);
    EXPECT_EQ(controller.total(), 31); // the filtered total
    // One chip per country, not per field: Orbit, India, Nepal and New Business make four.
    ASSERT_EQ(controller.appliedFilters.size(), 4);
    EXPECT_EQ(controller.appliedFilters[0].label, u"Orbit"_s);

    runTask(controller.fetchBusiness(true));
    EXPECT_EQ(listRequests().last().rawQuery,
              u"business_name=Orbit&country=India%2CNepal&status=New%20Business&page=2&page_size=20&ordering=-createdAt"_s);
    // The backend repeats the same twenty rows for page 2, and the list still grows to 40, because
    // a next page is appended without dropping ids already present.
    EXPECT_EQ(controller.businessList.size(), 40);

    // A search and a refresh keep the filter too.
    controller.searchText.set(u"a b"_s);
    runTask(controller.refreshBusiness());
    EXPECT_EQ(listRequests().last().queryValue(u"business_name"_s), u"Orbit"_s);
    EXPECT_EQ(listRequests().last().queryValue(u"search"_s), u"a b"_s);

    // Reset: only paging again, at once.
    runTask(controller.clearDealFilterAndReload());
    EXPECT_EQ(listRequests().last().rawQuery, u"page_size=20&page=1"_s);
    EXPECT_TRUE(controller.appliedFilters.isEmpty());
    EXPECT_FALSE(controller.hasAnyFilterSelected());

    // A filter of spaces only adds no parameter, but applying it still uses the filtered form of
    // the address, with its `ordering`.
    controller.emailFilter.set(u"   "_s);
    runTask(controller.applyFilter());
    EXPECT_EQ(listRequests().last().rawQuery, u"page=1&page_size=20&ordering=-createdAt"_s);
}

TEST_F(BusinessControllerTest, TheNewestRequestWins)
{
    // Answers are handed out in the order the requests arrive: the first is held back for 200 ms,
    // the second comes at once, so the older request finishes last.
    backend.answerSequence("GET", u"/business/"_s,
                           {Answer::json(businessPageJson(1, 3, 3)).withDelay(milliseconds(200)),
                            Answer::json(businessPageJson(70, 1, 1))});
    BusinessController controller;
    auto plain = controller.fetchBusiness();
    // The plain request has to reach the backend before the filter is applied, or the filter would
    // take the slow answer and the race would not happen.
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 1; }));
    controller.cityFilter.set(u"Pune"_s);
    auto filtered = controller.applyFilter();
    auto again = controller.applyFilter(); // turned away while the first runs
    runTask(std::move(again));
    runTask(std::move(filtered));
    // The slow task is awaited too, so its three rows have arrived by the time the checks run and
    // are seen to be discarded in favour of id 70.
    runTask(std::move(plain));
    EXPECT_EQ(listRequests().size(), 2);
    EXPECT_EQ(businessIds(controller.businessList.values()), QList<qint64>{70});
    EXPECT_EQ(controller.total(), 1);
    EXPECT_FALSE(controller.isLoading());
    EXPECT_FALSE(controller.isFiltering());
}

// A next page asked for while a filter loads waits for the filtered page
// instead of voiding its answer with a page of the old list.
TEST_F(BusinessControllerTest, AFilterAnswerIsNotLostToANextPageAskedMeanwhile)
{
    backend.answerSequence("GET", u"/business/"_s,
                           {Answer::json(businessPageJson(1, 20, 45)),
                            Answer::json(businessPageJson(70, 20, 25)).withDelay(milliseconds(150)),
                            Answer::json(businessPageJson(90, 5, 25))});
    BusinessController controller;
    runTask(controller.fetchBusiness());
    controller.cityFilter.set(u"Pune"_s);
    auto filtering = controller.applyFilter();
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2; }));
    EXPECT_TRUE(controller.isFiltering());
    runTask(controller.fetchBusiness(true));
    EXPECT_EQ(listRequests().size(), 2) << "no next page before the filtered first page";
    runTask(std::move(filtering));
    EXPECT_EQ(controller.businessList.size(), 20);
    EXPECT_EQ(controller.businessList[0].id, 70);
    EXPECT_EQ(controller.total(), 25);
    EXPECT_FALSE(controller.isFiltering());
    EXPECT_FALSE(controller.isLoading());

    // With the filter loaded, paging works again and carries its city: 20 rows plus the 5 of page
    // 2 give 25.
    runTask(controller.fetchBusiness(true));
    EXPECT_EQ(listRequests().last().queryValue(u"city"_s), u"Pune"_s);
    EXPECT_EQ(listRequests().last().queryValue(u"page"_s), u"2"_s);
    EXPECT_EQ(controller.businessList.size(), 25);
}

TEST_F(BusinessControllerTest, ChipsRemoveOneCountryOnTheDesktopAndAllOnSmallScreens)
{
    backend.answer("GET", u"/business/"_s, Answer::json(businessPageJson(1, 1, 1)));
    BusinessController controller;
    controller.countryFilter.assignAll({u"India"_s, u"Nepal"_s, u"Chile"_s});
    controller.contactPersonFilter.set(u"Ada"_s);
    runTask(controller.applyFilter());
    const qsizetype sent = listRequests().size();
    // Removing a chip this way changes only the local filter and chips. Three countries and one
    // contact make four chips, three remain, and the request count stays at `sent`.
    controller.removeAppliedFilter(u"country"_s, u"Nepal"_s);
    EXPECT_EQ(controller.countryFilter.values(), (QStringList{u"India"_s, u"Chile"_s}));
    EXPECT_EQ(controller.appliedFilters.size(), 3);
    EXPECT_EQ(listRequests().size(), sent);

    // `removeChip` is given the field alone, so it drops both remaining countries, and it reloads
    // by itself. The contact person filter travels as `name`.
    runTask(controller.removeChip(u"country"_s));
    EXPECT_TRUE(controller.countryFilter.isEmpty());
    EXPECT_EQ(listRequests().last().rawQuery, u"name=Ada&page=1&page_size=20&ordering=-createdAt"_s);
}

// A drawer dismissed by its dimmed area keeps its edits in the inputs:
// the next page, a refresh and a removed chip (desktop or small screen)
// still ask for what Apply took, and the chips say so.
TEST_F(BusinessControllerTest, AnEditLeftInADismissedDrawerIsNotSentNorShown)
{
    backend.answer("GET", u"/business/"_s, Answer::json(businessPageJson(1, 20, 45)));
    BusinessController controller;
    controller.businessNameFilter.set(u"Orbit"_s);
    controller.countryFilter.assignAll({u"India"_s, u"Nepal"_s});
    controller.statusFilter.set(u"New Business"_s);
    runTask(controller.applyFilter());
    // A copy taken before the edits, to compare with the chips after paging and refreshing.
    const QList<AppliedFilter> chips = controller.appliedFilters.values();

    // These edits are never applied. They cover a changed text, a replaced country list and a
    // field that was empty before, so each way of leaking into a request would show.
    controller.businessNameFilter.set(u"Globex"_s);
    controller.countryFilter.assignAll({u"Chile"_s});
    controller.cityFilter.set(u"Pune"_s);

    runTask(controller.fetchBusiness(true));
    EXPECT_EQ(listRequests().last().rawQuery,
              u"business_name=Orbit&country=India%2CNepal&status=New%20Business&page=2&page_size=20&ordering=-createdAt"_s);
    runTask(controller.refreshBusiness());
    EXPECT_EQ(listRequests().last().queryValue(u"business_name"_s), u"Orbit"_s);
    EXPECT_FALSE(listRequests().last().hasQueryItem(u"city"_s));
    EXPECT_EQ(controller.appliedFilters.values(), chips);

    // The small screen's status chip, then the desktop chip of one country.
    runTask(controller.removeChip(u"status"_s));
    EXPECT_EQ(listRequests().last().rawQuery,
              u"business_name=Orbit&country=India%2CNepal&page=1&page_size=20&ordering=-createdAt"_s);
    controller.removeAppliedFilter(u"country"_s, u"Nepal"_s);
    // The desktop path takes two steps, since `removeAppliedFilter` sends nothing; the reload then
    // asks for the applied filter less Nepal, not for the edited Chile.
    runTask(controller.reloadFiltered());
    EXPECT_EQ(listRequests().last().rawQuery,
              u"business_name=Orbit&country=India&page=1&page_size=20&ordering=-createdAt"_s);
    // The third member tells apart chips of one field: a country chip carries its country there,
    // while a single-valued field leaves it empty.
    EXPECT_EQ(controller.appliedFilters.values(),
              (QList<AppliedFilter>{{u"business_name"_s, u"Orbit"_s, {}}, {u"country"_s, u"India"_s, u"India"_s}}));
    EXPECT_EQ(businessFilterChips(controller),
              (QList<std::pair<QString, QString>>{{u"Business: Orbit"_s, u"business_name"_s},
                                                   {u"Country: India"_s, u"country"_s}}));
}

TEST_F(BusinessControllerTest, BulkDeleteKeepsTheFailedIdSelected)
{
    backend.answer("GET", u"/business/"_s, Answer::json(businessPageJson(1, 4, 4)));
    // The first capture is the part of the path matched by `*`, here the id, so only record 2 is
    // refused.
    backend.handle("DELETE", u"/business/*/"_s, [](const loopback::RecordedRequest &request) {
        return request.captures.value(0) == u"2" ? Answer::detail(404, u"Not found."_s) : Answer::noContent();
    });
    BusinessController controller;
    runTask(controller.fetchBusiness());
    controller.toggleSelectionMode();
    for (const qint64 id : {1, 2, 3})
        controller.toggleBusinessSelection(id);
    // Some went and one did not: not a success, and the summary says so.
    const ActionResult partial = runTask(controller.deleteSelectedBusiness());
    EXPECT_FALSE(partial.ok());
    EXPECT_EQ(partial.failure(), u"2 deleted, 1 failed"_s);
    // A failure does not stop the run: 3 is still requested after 2 was refused.
    const auto deletes = backend.requestsTo("DELETE", u"/business/1/"_s).size()
        + backend.requestsTo("DELETE", u"/business/2/"_s).size() + backend.requestsTo("DELETE", u"/business/3/"_s).size();
    EXPECT_EQ(deletes, 3);
    // Only rows the server really deleted leave the list. Record 2 stays both listed and selected,
    // with selection mode still on, so the user can try again; 4 was never chosen.
    EXPECT_EQ(businessIds(controller.businessList.values()), (QList<qint64>{2, 4}));
    EXPECT_EQ(controller.selectedIds.values(), QList<qint64>{2});
    EXPECT_TRUE(controller.isSelectionMode());
    EXPECT_EQ(controller.errorMessage(), u"2 deleted, 1 failed"_s);

    // Deleting with nothing selected reports failure rather than an empty success.
    controller.clearBusinessSelection();
    EXPECT_FALSE(runTask(controller.deleteSelectedBusiness()).ok());
}

TEST_F(BusinessControllerTest, SavedListsAndAddingToOne)
{
    BusinessController controller;
    // With no selection the call fails before any request is made.
    EXPECT_FALSE(runTask(controller.addBusinessToList(5)));
    EXPECT_TRUE(backend.requests().isEmpty());

    backend.answer("POST", u"/lists/5/add_records/"_s, Answer::json(QJsonObject{}, 201));
    controller.toggleBusinessSelection(8);
    controller.toggleBusinessSelection(3);
    EXPECT_TRUE(runTask(controller.addBusinessToList(5)));
    // The ids are sent in the order they were selected, 8 before 3, not sorted.
    EXPECT_EQ(backend.lastRequest().body, R"({"record_ids":[8,3],"source_model_name":"lead.BusinessRecord"})");
    backend.answer("POST", u"/lists/5/add_records/"_s, Answer::detail(400, u"no"_s));
    EXPECT_FALSE(runTask(controller.addBusinessToList(5)));
    EXPECT_EQ(controller.errorMessage(), u"Failed to add business to list"_s);

    // A bare array is accepted as a page of lists, without an enclosing object.
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}}}));
    EXPECT_EQ(runTask(controller.fetchBusinessLists(2, u"key accounts"_s)).value().size(), 1);
    EXPECT_EQ(backend.lastRequest().rawQuery,
              u"source_model=lead.BusinessRecord&ordering=-created_on&page=2&page_size=20&search=key%20accounts"_s);
    // Here `results` is a string instead of an array. That must count as a failure, not as a page
    // with no lists.
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"results"_s, u"none"_s}}));
    EXPECT_FALSE(runTask(controller.fetchBusinessLists(1, {})).ok()) << "an unreadable page fails";
}

} // namespace
