// The two other tabs of the leads page: my leads and the saved lead lists,
// and one opened list.

#include "tests/app/leads/leads_fixture.h"

#include "app/leads/lead_list_controller.h"
#include "app/leads/my_leads_controller.h"
#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Drives the my-leads, saved-lists and opened-list controllers against a loopback backend with
// scripted answers, then checks the query strings that went out and the rows, totals and messages
// that came of them. runTask carries a returned task to its end, while waitUntil covers work such
// as a typed search that hands back nothing to await. The saved lists load as soon as their
// controller is registered, so their answers must be in place before startLeadLists; my leads send
// nothing until a fetch is called.
class LeadTabsTest : public LeadsTest
{
protected:
    // The raw pointer is taken before the move, which leaves `owned` null. The locator owns the
    // controller from then on, so the reference holds only while it stays registered.
    MyLeadsController &startMyLeads()
    {
        auto owned = std::make_unique<MyLeadsController>();
        MyLeadsController *controller = owned.get();
        platform::Locator::instance().put(std::move(owned));
        return *controller;
    }

    // Returns once the load that begins with registration is over, whether it succeeded or failed,
    // so a test can check the rows or the error at once.
    LeadListController &startLeadLists()
    {
        auto owned = std::make_unique<LeadListController>();
        LeadListController *controller = owned.get();
        EXPECT_TRUE(platform::Locator::instance().put(std::move(owned)));
        EXPECT_TRUE(waitUntil([&] { return !controller->isLoading(); }));
        return *controller;
    }
};

// `total` and `next` are independent of the rows, so a page can claim more than it holds:
// listsPage(21, 5, 25, ...) gives ids 21 to 25 and a count of 25. `next` is a QJsonValue because
// the tests pass null, an empty string and an address.
QJsonObject listsPage(int first, int count, int total, const QJsonValue &next)
{
    QJsonArray results;
    for (int i = 0; i < count; ++i)
        results.append(QJsonObject{{u"id"_s, first + i}, {u"list_name"_s, u"List %1"_s.arg(first + i)}});
    return QJsonObject{{u"count"_s, total}, {u"next"_s, next}, {u"previous"_s, QJsonValue()}, {u"results"_s, results}};
}

// ---- my leads -------------------------------------------------------------

TEST_F(LeadTabsTest, MyLeadsAskForAllWithoutScope)
{
    setRole(UserRole::partner);
    // A partner id is at hand, yet the query expected below has no partner_id: this tab asks with
    // all=true instead.
    SessionCache::partnerId = 12;
    MyLeadsController &mine = startMyLeads();
    // Lets the event loop run, so that a request started at registration would show up before the
    // list is checked for being empty.
    QTest::qWait(10);
    EXPECT_TRUE(recordRequests().isEmpty()); // the tab loads when it is chosen
    backend.answer("GET", u"/records/"_s, Answer::json(recordsPage(leadRows(1, 20), 30)));
    runTask(mine.fetchMyLeads());
    EXPECT_EQ(recordRequests().last().rawQuery, u"page=1&page_size=20&ordering=-createdAt&all=true"_s);
    EXPECT_EQ(mine.leads.size(), 20);
    // 20 rows of 30 are loaded and there is still no more to fetch, so hasMore() is not worked out
    // from the count.
    EXPECT_FALSE(mine.hasMore());
    EXPECT_FALSE(mine.countries.isEmpty());
}

TEST_F(LeadTabsTest, MyLeadsSearchWhileFiltered)
{
    MyLeadsController &mine = startMyLeads();
    mine.filters.selectedLeadStage.set(u"LOST"_s);
    runTask(mine.applyLeadFilters());
    EXPECT_EQ(recordRequests().last().rawQuery, u"page=1&page_size=20&ordering=-createdAt&all=true&lead_stage=LOST"_s);
    mine.onSearchChanged(u"ann b"_s);
    // isLoading() alone could be false before the search's request has even gone out, so the
    // request count is awaited as well. Two also means that setting the stage field sent nothing
    // by itself.
    ASSERT_TRUE(waitUntil([&] { return recordRequests().size() == 2 && !mine.isLoading(); }));
    EXPECT_EQ(recordRequests().last().rawQuery,
              u"page=1&page_size=20&ordering=-createdAt&all=true&search=ann%20b&lead_stage=LOST"_s);
    EXPECT_EQ(mine.appliedFilters.size(), 1);
}

TEST_F(LeadTabsTest, MyLeadsNextPageFailure)
{
    backend.handle("GET", u"/records/"_s, [](const RecordedRequest &request) {
        if (request.queryValue(u"page"_s) == u"2")
            return Answer::detail(500, u"x"_s);
        return Answer::json(recordsPage(leadRows(1, 20), 40, true));
    });
    MyLeadsController &mine = startMyLeads();
    runTask(mine.fetchMyLeads());
    runTask(mine.fetchMyLeads(true));
    // Back on 1, so a retry asks for page 2 again and skips nothing.
    EXPECT_EQ(mine.currentPage(), 1);
    EXPECT_EQ(mine.errorMessage(), u"Error loading my leads: Exception: Failed to load my leads"_s);
    EXPECT_EQ(mine.leads.size(), 20);
}

TEST_F(LeadTabsTest, MyLeadsDeleteAndInlineUpdate)
{
    backend.answer("GET", u"/records/"_s, Answer::json(recordsPage(leadRows(1, 3), 3)));
    backend.answer("DELETE", u"/records/*/"_s, Answer::json(QJsonObject{}));
    backend.answer("DELETE", u"/records/2/"_s, Answer::detail(409, u"no"_s));
    MyLeadsController &mine = startMyLeads();
    runTask(mine.fetchMyLeads());
    for (qint64 id : {1, 2, 3})
        mine.toggleLeadSelection(id);
    // 1 and 3 meet the wildcard answer and go, 2 gets the 409: three rows and a total of 3 both
    // drop to 1. The refused id stays selected, ready for another try.
    EXPECT_EQ(runTask(mine.deleteSelectedLeads()).failure(), u"2 deleted, 1 failed"_s);
    EXPECT_EQ(mine.leads.size(), 1);
    EXPECT_EQ(mine.totalCount(), 1);
    EXPECT_EQ(mine.selectedIds.values(), (QList<qint64>{2}));
    EXPECT_EQ(mine.errorMessage(), u""_s);

    backend.answer("POST", u"/records/2/update_business_stage/"_s, Answer::json(QJsonObject{}));
    runTask(mine.updateBusinessStageWithId(2, {.callRemark = u"REFERRED"_s}));
    EXPECT_EQ(mine.leads[0].leadStage, u"LEAD_CAPTURED"_s);
    EXPECT_EQ(mine.leads[0].businessInfo->callRemark, u"REFERRED"_s);
    EXPECT_EQ(messages.texts().last(), u"Updated successfully"_s);
    // The answer was an empty object and no single-record GET followed, so the remark in the row
    // was taken from the update itself. The stage, not part of that update, stayed as it was.
    EXPECT_EQ(backend.countOf("GET", u"/records/2/"_s), 0);

    backend.answer("POST", u"/records/2/update_business_stage/"_s, Answer::detail(400, u"no"_s));
    runTask(mine.updateBusinessStageWithId(2, {.stage = u"LOST"_s}));
    EXPECT_EQ(mine.leads[0].leadStage, u"LEAD_CAPTURED"_s);
    EXPECT_EQ(messages.texts().last(), u"Something went wrong. Please try again later"_s);
}

// ---- saved lead lists -----------------------------------------------------

TEST_F(LeadTabsTest, LeadListsPageSearchAndMore)
{
    backend.handle("GET", u"/lists/"_s, [](const RecordedRequest &request) {
        if (request.queryValue(u"page"_s) == u"2")
            return Answer::json(listsPage(21, 5, 25, u""_s));
        return Answer::json(listsPage(1, 20, 25, u"http://more"_s));
    });
    LeadListController &lists = startLeadLists();
    EXPECT_EQ(backend.lastRequest().rawQuery,
              u"source_model=lead.DynamicDataRecord&ordering=-created_on&page=1&page_size=20"_s);
    EXPECT_EQ(lists.totalCount(), 25);
    EXPECT_TRUE(lists.hasMore());
    // The next page is asked for by its number, not by following `next`, and its rows are
    // appended: 20 + 5 = 25.
    runTask(lists.fetchLeadLists(true));
    EXPECT_EQ(lists.leadLists.size(), 25);
    EXPECT_FALSE(lists.hasMore()); // an empty `next`

    lists.onSearchChanged(u"Hot leads"_s);
    ASSERT_TRUE(waitUntil([&] { return backend.lastRequest().hasQueryItem(u"search"_s) && !lists.isLoading(); }));
    EXPECT_TRUE(backend.lastRequest().rawQuery.endsWith(u"&search=Hot%20leads"));
}

TEST_F(LeadTabsTest, ANewerListSearchSupersedesTheOneInFlight)
{
    backend.handle("GET", u"/lists/"_s, [](const RecordedRequest &request) {
        if (request.queryValue(u"search"_s) == u"old")
            return Answer::json(listsPage(1, 3, 3, QJsonValue())).withDelay(std::chrono::milliseconds(500));
        return Answer::json(listsPage(50, 1, 1, QJsonValue()));
    });
    TestClock clock; // the debounce and the slow answer wait for the test
    LeadListController &lists = startLeadLists();
    lists.onSearchChanged(u"old"_s);
    clock.step(LeadListController::kSearchDebounce.count());
    // The old search must have reached the backend before the new one is typed; otherwise the
    // debounce would merely replace the text and no answer would be superseded.
    ASSERT_TRUE(waitUntil([&] { return backend.lastRequest().queryValue(u"search"_s) == u"old"; }));
    lists.onSearchChanged(u"new"_s);
    clock.step(LeadListController::kSearchDebounce.count());
    ASSERT_TRUE(waitUntil([&] { return backend.lastRequest().queryValue(u"search"_s) == u"new" && !lists.isLoading(); }));
    clock.step(500); // the older answer goes out now, after the newer one
    // Proves the late answer has left. Without it the checks below could pass only because ids 1
    // to 3 had not come yet.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    QTest::qWait(50); // it reaches the controller, which drops it
    ASSERT_EQ(lists.leadLists.size(), 1);
    EXPECT_EQ(lists.leadLists[0].id, 50);
    EXPECT_FALSE(lists.isLoading());
}

TEST_F(LeadTabsTest, LeadListsFailure)
{
    backend.answer("GET", u"/lists/"_s, Answer::detail(500, u"x"_s));
    LeadListController &lists = startLeadLists();
    EXPECT_EQ(lists.errorMessage(), u"Error loading lead lists: Exception: Failed to load lead lists"_s);
    EXPECT_TRUE(lists.leadLists.isEmpty());
}

TEST_F(LeadTabsTest, DeletingSavedLists)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(listsPage(1, 3, 3, QJsonValue())));
    backend.answer("DELETE", u"/lists/*/"_s, Answer::noContent());
    backend.answer("DELETE", u"/lists/2/"_s, Answer::detail(500, u"x"_s));
    LeadListController &lists = startLeadLists();
    lists.isSelectionMode.set(true);
    for (qint64 id : {1, 2, 3})
        lists.toggleListSelection(id);
    EXPECT_EQ(runTask(lists.deleteSelectedLists()).failure(), u"2 deleted, 1 failed"_s);
    EXPECT_EQ(lists.leadLists.size(), 1);
    EXPECT_EQ(lists.totalCount(), 1);
    EXPECT_EQ(lists.selectedIds.values(), (QList<qint64>{2}));

    backend.answer("DELETE", u"/lists/*/"_s, Answer::detail(500, u"x"_s));
    EXPECT_FALSE(runTask(lists.deleteSelectedLists()));
    EXPECT_EQ(lists.leadLists.size(), 1);
}

TEST_F(LeadTabsTest, OneListWithLocalSearch)
{
    const QJsonObject detail{
        {u"id"_s, 5},
        {u"list_name"_s, u"Hot"_s},
        {u"list_records"_s,
         QJsonArray{QJsonObject{{u"id"_s, 1}, {u"record_data"_s, QJsonObject{{u"email"_s, u"ann@acme.com"_s}}}},
                    QJsonObject{{u"id"_s, 2}, {u"record_data"_s, QJsonObject{{u"name"_s, u"Bo"_s}}}},
                    QJsonObject{{u"id"_s, 3}}}},
    };
    backend.answer("GET", u"/lists/5/"_s, Answer::json(detail));
    backend.answer("GET", u"/lists/6/"_s, Answer::detail(404, u"No list"_s));
    LeadListDetailController controller;
    runTask(controller.fetchLeadListDetail(5));
    EXPECT_EQ(controller.filteredRecords().size(), 3);
    // The search is trimmed and ignores case, so this finds the e-mail in record 1. Blanks alone,
    // further down, restore all three, including record 3, which has no record_data.
    controller.onSearchChanged(u" ACME "_s);
    ASSERT_EQ(controller.filteredRecords().size(), 1);
    EXPECT_EQ(controller.filteredRecords()[0].id, 1);
    controller.onSearchChanged(u"   "_s);
    EXPECT_EQ(controller.filteredRecords().size(), 3);

    runTask(controller.fetchLeadListDetail(6));
    EXPECT_EQ(controller.errorMessage(), u"No list"_s);
    // After a failed load the id is already 6 while the detail is still that of list 5, so the two
    // need not belong together.
    EXPECT_EQ(controller.leadListDetail()->listName, u"Hot"_s);
    EXPECT_EQ(controller.listId(), 6);
}

TEST_F(LeadTabsTest, AListOpenedWhileAnotherLoadsIsTheOneShown)
{
    TestClock clock; // list 5 answers when the test moves time on
    backend.answer("GET", u"/lists/5/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 5}, {u"list_name"_s, u"Hot"_s}}).withDelay(std::chrono::milliseconds(500)));
    backend.answer("GET", u"/lists/6/"_s, Answer::json(QJsonObject{{u"id"_s, 6}, {u"list_name"_s, u"Cold"_s}}));
    LeadListDetailController controller;
    // Kept rather than awaited, so that list 5 is still under way when list 6 is opened.
    auto first = controller.fetchLeadListDetail(5);
    runTask(controller.fetchLeadListDetail(6));
    ASSERT_TRUE(controller.leadListDetail());
    EXPECT_EQ(controller.leadListDetail()->listName, u"Cold"_s);
    EXPECT_FALSE(controller.isLoading());
    clock.step(500);
    // Running the older task to its end makes sure its answer has been handled before the name is
    // checked again.
    runTask(std::move(first));
    EXPECT_EQ(controller.leadListDetail()->listName, u"Cold"_s);
    EXPECT_FALSE(controller.isLoading());
}

} // namespace
