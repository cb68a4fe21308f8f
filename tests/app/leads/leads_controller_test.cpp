// LeadsController against the loopback backend: the list requests, stale and
// superseded answers, paging, delete, filters, stage updates, the form, the
// pickers and the detail and log loading.

#include "tests/app/leads/leads_fixture.h"

#include "app/core/route_bindings.h"
#include "app/leads/lead_form_sources.h"
#include "app/leads/lead_list_controller.h"
#include "app/leads/leads_feature.h"
#include "app/leads/my_leads_controller.h"
#include "app/lists/customization/option_list_refetch.h"
#include "app/ui_kit/country_controller.h"
#include "platform/router/pending_result.h"
#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Starts a LeadsController on a loopback backend and checks what it sends and what it then shows.
// startLeads returns with the start-up loads of leads, stages and remarks behind it, so an answer
// meant for them has to be set earlier, and one set later serves only the requests that follow; it
// is also why a test's own first list request is the second one recorded. Where answers must
// overlap, a TestClock or a delay holds one back. Tests that install fake form sources take them
// out again at the end.
class LeadsControllerTest : public LeadsTest {};

QList<qint64> ids(const platform::RxList<Lead> &leads)
{
    QList<qint64> out;
    for (const Lead &lead : leads)
        out.append(lead.id);
    return out;
}

// ---- the list address -----------------------------------------------------

TEST_F(LeadsControllerTest, AnAdminsFirstRequest)
{
    setRole(UserRole::admin);
    // The admin has a partner id in the session too, but the query carries no partner_id: the role
    // decides the scope, not the presence of an id.
    SessionCache::partnerId = 12;
    startLeads();
    ASSERT_EQ(recordRequests().size(), 1);
    const RecordedRequest request = recordRequests().first();
    EXPECT_EQ(request.rawQuery, u"page=1&page_size=20&ordering=-createdAt&all=false"_s);
    EXPECT_EQ(request.bearerToken(), "access-1");
}

TEST_F(LeadsControllerTest, APartnerIsScopedByTheStoredPartnerId)
{
    setRole(UserRole::partner);
    // Only the box is given the id here; starting the controller puts it in the query and, as the
    // last check shows, in SessionCache.
    box->setInt(BoxKeys::partnerIdKey, 12);
    startLeads();
    EXPECT_EQ(recordRequests().first().rawQuery,
              u"page=1&page_size=20&ordering=-createdAt&all=false&partner_id=12&include_partners=true"_s);
    EXPECT_EQ(SessionCache::partnerId, 12);
}

// A partner is never sent the unscoped list: while the role is not known the
// first page waits (no request), and a partner without an id gets none.
TEST_F(LeadsControllerTest, NoListRequestBeforeThePartnerScopeIsKnown)
{
    AccessController &access = AccessController::ensureRegistered();
    ASSERT_FALSE(access.roleKnown());
    auto owned = std::make_unique<LeadsController>();
    LeadsController &leads = *owned;
    platform::Locator::instance().put(std::move(owned));
    // These two loads do not wait for the role. Their end gives the held-back list request a fair
    // chance to slip out before the check that none did.
    ASSERT_TRUE(waitUntil([&] { return !leads.isLoadingStages() && !leads.isLoadingCallRemarks(); }));
    EXPECT_TRUE(recordRequests().isEmpty());
    EXPECT_TRUE(leads.isLoading()) << "the list shows that it is loading meanwhile";
    const auto pending = runTask(leads.fetchLeadsForPicker(1, QString()));
    EXPECT_FALSE(pending.ok()) << "the picker's page is no list without leads";
    EXPECT_TRUE(recordRequests().isEmpty());

    // The user self-detail tells the role after storing the partner id.
    box->setInt(BoxKeys::partnerIdKey, 57);
    // Naming the role releases the waiting load, which then needs the partner id. The id therefore
    // has to be in the box first; with the order turned round the load could meet a partner
    // without an id, and that ends in an error instead of a list.
    runTask(access.setUserRoleFromGroups(QJsonArray{QJsonObject{{u"name"_s, u"Partner"_s}}}));
    ASSERT_TRUE(waitUntil([&] { return !leads.isLoading(); }));
    ASSERT_EQ(recordRequests().size(), 1);
    EXPECT_EQ(recordRequests().first().rawQuery,
              u"page=1&page_size=20&ordering=-createdAt&all=false&partner_id=57&include_partners=true"_s);

    // The picker has the same partner scope as the list but leaves out `all`; page 2 and the
    // search come from its arguments.
    runTask(leads.fetchLeadsForPicker(2, u"a"_s)).value();
    EXPECT_EQ(recordRequests().last().rawQuery,
              u"page=2&page_size=20&ordering=-createdAt&partner_id=57&include_partners=true&search=a"_s);
}

TEST_F(LeadsControllerTest, APartnerWithoutAnIdGetsNoList)
{
    setRole(UserRole::partner);
    // With the role known and no id to be found, the load fails without a request. An empty table
    // alone would look like a partner who has no leads, hence the check for loadError().
    LeadsController &leads = startLeads();
    EXPECT_TRUE(recordRequests().isEmpty());
    EXPECT_EQ(leads.errorMessage(), u"Failed to load leads"_s);
    EXPECT_TRUE(leads.leads.isEmpty());
    EXPECT_TRUE(leads.loadError().has_value()) << "the table shows the failure, not 'No leads found'";
    const auto picked = runTask(leads.fetchLeadsForPicker(1, QString()));
    ASSERT_FALSE(picked.ok());
    EXPECT_EQ(picked.failure(), u"Failed to load leads"_s);
    EXPECT_TRUE(recordRequests().isEmpty());
}

// The list answer is logged by its count, with no lead's name or e-mail.
TEST_F(LeadsControllerTest, ALoggedPageCarriesNoRecordValue)
{
    backend.answer("GET", u"/records/"_s, Answer::json(recordsPage(leadRows(1, 3), 40, true)));
    // In place before startLeads, because the page to be logged is loaded there.
    LogCapture log;
    LeadsController &leads = startLeads();
    ASSERT_EQ(leads.leads.size(), 3);
    EXPECT_TRUE(log.contains(u"Leads Data: 3 of 40 leads"_s));
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(u"Lead 1"_s)) << line.toStdString();
        EXPECT_FALSE(line.contains(u"lead1@example.com"_s)) << line.toStdString();
    }
}

TEST_F(LeadsControllerTest, TheSearchIsSentAsTyped)
{
    LeadsController &leads = startLeads();
    leads.onSearchChanged(u"lab two&x"_s);
    ASSERT_TRUE(waitUntil([&] { return recordRequests().size() == 2 && !leads.isLoading(); }));
    // The space becomes + and the ampersand %26; sent bare, the ampersand would end the value at
    // `lab two` and start another parameter. The picker's search and my leads write a space as %20
    // instead.
    EXPECT_EQ(recordRequests().last().rawQuery,
              u"page=1&page_size=20&ordering=-createdAt&all=false&search=lab+two%26x"_s);
}

// ---- superseded and stale answers -----------------------------------------

TEST_F(LeadsControllerTest, ANewerSearchSupersedesTheOneInFlight)
{
    TestClock clock; // the debounce and the slow answer wait for the test
    LeadsController &leads = startLeads();
    // Set after the start-up load, which keeps its own answer. Only the search `lab` is slow; `lab
    // two` is answered at once with different ids, so the rows tell which answer won.
    backend.handle("GET", u"/records/"_s, [](const RecordedRequest &request) {
        if (request.queryValue(u"search"_s) == u"lab")
            return Answer::json(recordsPage(leadRows(1, 3), 3)).withDelay(std::chrono::milliseconds(700));
        return Answer::json(recordsPage(leadRows(10, 2), 2));
    });
    leads.onSearchChanged(u"lab"_s);
    clock.step(LeadsController::kSearchDebounce.count());
    // Start-up and `lab` make two. Waiting for the second puts it in flight; typing on before that
    // would just restart the debounce.
    ASSERT_TRUE(waitUntil([&] { return recordRequests().size() == 2; }));
    leads.onSearchChanged(u"lab two"_s);
    // The slow answer's 700 ms run on the same clock, so this step uses up part of them. The
    // debounce has to be shorter than that delay, or the older answer would be out before the
    // newer one.
    clock.step(LeadsController::kSearchDebounce.count());
    ASSERT_TRUE(waitUntil([&] { return recordRequests().size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return !leads.isLoading(); }));
    EXPECT_EQ(ids(leads.leads), (QList<qint64>{10, 11}));
    clock.step(700); // the older answer goes out now, after the newer one
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    QTest::qWait(50); // it reaches the controller, which drops it
    EXPECT_EQ(ids(leads.leads), (QList<qint64>{10, 11}));
    EXPECT_EQ(leads.totalCount(), 2);
}

TEST_F(LeadsControllerTest, AForcedReloadDuringALoadGivesOneSetOfRows)
{
    LeadsController &leads = startLeads();
    backend.answer("GET", u"/records/"_s,
                   Answer::json(recordsPage(leadRows(1, 3), 3)).withDelay(std::chrono::milliseconds(150)));
    leads.fetchLeads();
    // The first argument forces a load even though one is running. Whichever way the first is set
    // aside, its rows must not be added to the second's, which would give 1, 2, 3, 1, 2, 3.
    leads.fetchLeads(true);
    EXPECT_TRUE(leads.isLoading());
    ASSERT_TRUE(waitUntil([&] { return !leads.isLoading() && backend.answersSent() == backend.requests().size(); }));
    QTest::qWait(50); // a second answer, if one was asked for, lands too
    EXPECT_EQ(ids(leads.leads), (QList<qint64>{1, 2, 3}));
}

TEST_F(LeadsControllerTest, AnIdenticalLoadWhileOneRunsIsNotSent)
{
    LeadsController &leads = startLeads();
    backend.answer("GET", u"/records/"_s,
                   Answer::json(recordsPage(leadRows(1, 1), 1)).withDelay(std::chrono::milliseconds(100)));
    leads.fetchLeads();
    leads.fetchLeads();
    ASSERT_TRUE(waitUntil([&] { return !leads.isLoading(); }));
    EXPECT_EQ(recordRequests().size(), 2); // the start-up load and one more
}

// ---- paging ---------------------------------------------------------------

TEST_F(LeadsControllerTest, AFailedNextPageStepsThePageBack)
{
    backend.handle("GET", u"/records/"_s, [](const RecordedRequest &request) {
        if (request.queryValue(u"page"_s) == u"2")
            return Answer::detail(500, u"boom"_s);
        return Answer::json(recordsPage(leadRows(1, 20), 40, true));
    });
    LeadsController &leads = startLeads();
    ASSERT_EQ(leads.leads.size(), 20);
    // false, true: no forced reload, but the next page. The page counter has to return to 1 after
    // the failure, or a retry would ask for page 3 and leave out the second twenty rows.
    runTask(leads.fetchLeads(false, true));
    EXPECT_EQ(leads.currentPage(), 1);
    EXPECT_EQ(leads.errorMessage(), u"Failed to load leads"_s);
    EXPECT_EQ(leads.leads.size(), 20);
    EXPECT_FALSE(leads.isLoadingMore());
}

TEST_F(LeadsControllerTest, APageWithAnUnreadableRowIsAFailedLoad)
{
    QList<QJsonObject> rows = leadRows(1, 3);
    // A string where the id should be a number, in the second row. The whole page is refused
    // rather than shown with a gap, and the message names the place counting from zero:
    // results[1].id.
    rows[1].insert(u"id"_s, u"2"_s);
    backend.answer("GET", u"/records/"_s, Answer::json(recordsPage(rows, 3)));
    LeadsController &leads = startLeads();
    EXPECT_TRUE(leads.leads.isEmpty()) << "not two rows of three";
    EXPECT_TRUE(leads.errorMessage().startsWith(u"Error fetching leads: results[1].id"_s)) << leads.errorMessage().toStdString();
    EXPECT_TRUE(leads.loadError().has_value());
    EXPECT_FALSE(leads.isLoading());
}

TEST_F(LeadsControllerTest, NoNextPageMeansNoRequest)
{
    LeadsController &leads = startLeads();
    ASSERT_FALSE(leads.hasMore());
    runTask(leads.fetchLeads(false, true));
    EXPECT_EQ(recordRequests().size(), 1);
    EXPECT_FALSE(leads.isLoading() || leads.isLoadingMore());
}

TEST_F(LeadsControllerTest, GoToPageShowsExactlyThatPage)
{
    backend.handle("GET", u"/records/"_s, [](const RecordedRequest &request) {
        const int page = request.queryValue(u"page"_s).toInt();
        // Ids follow the page number, so page 3 gives 300 and 301. Seeing just those two proves
        // that goToPage replaces the rows of page 1, 100 and 101, instead of adding to them.
        return Answer::json(recordsPage(leadRows(page * 100, 2), 90, true));
    });
    LeadsController &leads = startLeads();
    leads.pageSize.set(50);
    runTask(leads.goToPage(3));
    EXPECT_EQ(recordRequests().last().queryValue(u"page"_s), u"3"_s);
    EXPECT_EQ(recordRequests().last().queryValue(u"page_size"_s), u"50"_s);
    EXPECT_EQ(ids(leads.leads), (QList<qint64>{300, 301}));
    EXPECT_EQ(leads.totalCount(), 90);
    EXPECT_EQ(leads.currentPage(), 3);
    const qsizetype sent = recordRequests().size();
    runTask(leads.goToPage(0));
    EXPECT_EQ(recordRequests().size(), sent);
}

TEST_F(LeadsControllerTest, MissingStagesAreFetchedForTheFirstFifteenRows)
{
    // The 20 rows come without a stage. The controller then fills in the first 15 one record at a
    // time, which costs 15 extra requests; the sixteenth row, index 15, stays blank.
    backend.answer("GET", u"/records/"_s, Answer::json(recordsPage(leadRows(1, 20, QString()), 20)));
    backend.handle("GET", u"/records/*/"_s, [](const RecordedRequest &request) {
        // The captured id gives each request its own lead. The blanks around the stage are there
        // to show that it is trimmed before it goes into the row.
        return Answer::json(leadRow(request.captures.first().toLongLong(), u" RESPONDED "_s));
    });
    LeadsController &leads = startLeads();
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", u"/records/15/"_s).size() == 1
                                       && leads.leads[14].leadStage == u"RESPONDED"; }));
    // Time for a sixteenth request to turn up, if one were sent.
    QTest::qWait(50);
    int singleLoads = 0;
    for (const RecordedRequest &request : backend.requests())
        singleLoads += request.path.startsWith(u"/records/") && request.path != u"/records/";
    EXPECT_EQ(singleLoads, 15);
    EXPECT_EQ(leads.leads[0].leadStage, u"RESPONDED"_s);
    EXPECT_EQ(leads.leads[15].leadStage, u""_s);
}

// ---- selection and delete -------------------------------------------------

TEST_F(LeadsControllerTest, BulkDeleteSummary)
{
    backend.answer("GET", u"/records/"_s, Answer::json(recordsPage(leadRows(1, 5), 5)));
    backend.answer("DELETE", u"/records/*/"_s, Answer::noContent());
    backend.answer("DELETE", u"/records/3/"_s, Answer::detail(500, u"no"_s));
    LeadsController &leads = startLeads();
    leads.isSelectionMode.set(true);
    for (qint64 id : {1, 2, 3, 4, 5})
        leads.toggleLeadSelection(id);
    leads.toggleLeadSelection(5); // off again
    // 1 to 4 are selected and 3 fails, so three go: the rows 3 and 5 stay and the total is 5 - 3 =
    // 2. The failed id stays selected and selection mode stays on, so the delete can be tried
    // again.
    EXPECT_EQ(runTask(leads.deleteSelectedLeads()).failure(), u"3 deleted, 1 failed"_s);
    EXPECT_EQ(ids(leads.leads), (QList<qint64>{3, 5}));
    EXPECT_EQ(leads.totalCount(), 2);
    EXPECT_EQ(leads.errorMessage(), u"3 deleted, 1 failed"_s);
    EXPECT_EQ(leads.selectedIds.values(), (QList<qint64>{3}));
    EXPECT_TRUE(leads.isSelectionMode());
    EXPECT_FALSE(leads.isDeleting());
    EXPECT_TRUE(backend.requestsTo("DELETE", u"/records/1/"_s).first().body.isEmpty());

    leads.clearSelection();
    EXPECT_TRUE(runTask(leads.deleteSelectedLeads())); // nothing selected: nothing to do
    EXPECT_FALSE(leads.isSelectionMode());
}

// ---- filters --------------------------------------------------------------

TEST_F(LeadsControllerTest, TypingASearchWhileFiltersAreAppliedSearches)
{
    LeadsController &leads = startLeads();
    leads.filters.nameFilter.set(u"Ann"_s);
    EXPECT_TRUE(leads.hasPendingFilterChanges());
    runTask(leads.applyLeadFilters());
    EXPECT_FALSE(leads.hasPendingFilterChanges());
    EXPECT_TRUE(leads.hasAppliedFilters());
    // `ordering` stands in the query twice: once inside the filter part, which filterQuery()
    // holds, and once in the paging part added behind it.
    EXPECT_EQ(recordRequests().last().rawQuery,
              u"name=Ann&ordering=-createdAt&all=false&is_master=false&page=1&page_size=20&ordering=-createdAt"_s);
    EXPECT_EQ(leads.appliedFilters.size(), 1);

    leads.onSearchChanged(u"bo"_s);
    ASSERT_TRUE(waitUntil([&] { return recordRequests().last().hasQueryItem(u"search"_s) && !leads.isLoading(); }));
    EXPECT_EQ(recordRequests().last().queryValue(u"search"_s), u"bo"_s);
    EXPECT_EQ(recordRequests().last().queryValue(u"name"_s), u"Ann"_s);
    // The search travels beside the filters and is not part of filterQuery(), so clearing the
    // filters below leaves `bo` in the request. After that filterQuery() has no value at all,
    // rather than an empty one.
    EXPECT_EQ(leads.filterQuery(), u"name=Ann&ordering=-createdAt&all=false&is_master=false"_s);

    leads.clearLeadFilter();
    ASSERT_TRUE(waitUntil([&] { return !recordRequests().last().hasQueryItem(u"name"_s) && !leads.isLoading(); }));
    EXPECT_EQ(recordRequests().last().queryValue(u"search"_s), u"bo"_s);
    EXPECT_TRUE(leads.appliedFilters.isEmpty());
    EXPECT_FALSE(leads.filterQuery().has_value());
}

TEST_F(LeadsControllerTest, ClosingAChipReappliesAndTheSlidersCount)
{
    LeadsController &leads = startLeads();
    leads.filters.employeeRange.set({0, 5000});
    // Companies are one comma-separated string, but each name gets its own chip. With the employee
    // range that makes three; closing Acme leaves two and sends company=Beta.
    leads.filters.selectedCompanies.set(u"Acme,Beta"_s);
    runTask(leads.applyLeadFilters());
    EXPECT_EQ(recordRequests().last().queryValue(u"employees_range"_s), u"0-5000"_s);
    QStringList keys;
    for (const AppliedFilter &chip : leads.appliedFilters)
        keys.append(chip.key + u'=' + chip.label);
    EXPECT_EQ(keys, (QStringList{u"company=Acme"_s, u"company=Beta"_s, u"employees=0-5000"_s}));

    leads.removeAppliedFilter(u"company"_s, u"Acme"_s);
    ASSERT_TRUE(waitUntil([&] { return leads.appliedFilters.size() == 2 && !leads.isApplyingFilters(); }));
    EXPECT_EQ(recordRequests().last().queryValue(u"company"_s), u"Beta"_s);
}

// A drawer dismissed by its dimmed area keeps its edits in the fields: the
// next page, a refresh and a closed chip still ask for what Apply took, and
// the chips say so.
TEST_F(LeadsControllerTest, AnEditLeftInADismissedDrawerIsNotSentNorShown)
{
    backend.answer("GET", u"/records/"_s, Answer::json(recordsPage(leadRows(1, 20), 45, true)));
    LeadsController &leads = startLeads();
    leads.filters.selectedCompanies.set(u"Acme,Beta"_s);
    leads.filters.nameFilter.set(u"Ann"_s);
    runTask(leads.applyLeadFilters());
    // What Apply took. The comma between the companies is encoded as %2C, and the string is the
    // prefix of the requests checked below until the chip is closed.
    const QString applied = u"name=Ann&company=Acme%2CBeta&ordering=-createdAt&all=false&is_master=false"_s;
    ASSERT_EQ(leads.filterQuery(), applied);
    const QList<AppliedFilter> chips = leads.appliedFilters.values();

    leads.filters.nameFilter.set(u"Bo"_s);
    leads.filters.selectedCountries.set(u"India"_s);
    leads.filters.employeeRange.set({0, 100});
    leads.filters.takeRangeBounds(); // a slider moved

    runTask(leads.fetchLeads(false, true));
    EXPECT_EQ(recordRequests().last().rawQuery, applied + u"&page=2&page_size=20&ordering=-createdAt"_s);
    runTask(leads.refreshLeads());
    EXPECT_EQ(recordRequests().last().rawQuery, applied + u"&page=1&page_size=20&ordering=-createdAt"_s);
    EXPECT_EQ(leads.appliedFilters.values(), chips);

    leads.removeAppliedFilter(u"company"_s, u"Acme"_s);
    ASSERT_TRUE(waitUntil([&] { return !leads.isApplyingFilters(); }));
    // Closing the chip edits the applied filters: Acme goes, while Ann stays, not the Bo in the
    // field, and neither the country nor the range gets in.
    EXPECT_EQ(recordRequests().last().rawQuery,
              u"name=Ann&company=Beta&ordering=-createdAt&all=false&is_master=false&page=1&page_size=20&ordering=-createdAt"_s);
    EXPECT_EQ(leads.appliedFilters.values(),
              (QList<AppliedFilter>{{u"name"_s, u"Ann"_s, {}}, {u"company"_s, u"Beta"_s, u"Beta"_s}}));
    // The closed company is taken out of the drawer's field as well, or the next Apply would bring
    // Acme back. The name edit is left alone.
    EXPECT_EQ(leads.filters.selectedCompanies(), u"Beta"_s);
    EXPECT_EQ(leads.filters.nameFilter(), u"Bo"_s) << "the drawer keeps its edit";
}

// ---- stages and remarks ---------------------------------------------------

TEST_F(LeadsControllerTest, StageUpdateOfARow)
{
    backend.answer("GET", u"/leads/lead_stage/"_s,
                   Answer::json(QJsonArray{option(1, u"LOST"_s, u"Lost"_s, 2), option(2, u"NEW"_s, u"New"_s, 1),
                                           option(3, u"X"_s, u"x"_s, 0, QJsonValue::Undefined)}));
    backend.answer("GET", u"/records/"_s, Answer::json(recordsPage(leadRows(5, 1), 1)));
    backend.answer("GET", u"/records/5/"_s, Answer::json(leadRow(5)));
    backend.answer("POST", u"/records/5/update_business_stage/"_s, Answer::json(QJsonObject{}, 201));
    LeadsController &leads = startLeads();
    // Three options came. The one built with an undefined last value is left out, and the other
    // two are ordered by their number, NEW (1) before LOST (2), not by their order in the answer.
    EXPECT_EQ(leads.leadStages.size(), 2);
    EXPECT_EQ(leads.leadStages[0].value, u"NEW"_s);
    EXPECT_EQ(leads.getStageLabel(u"lost"_s), u"Lost"_s);

    runTask(leads.updateBusinessStageWithId(5, {.stage = u"LOST"_s}));
    const RecordedRequest post = backend.requestsTo("POST", u"/records/5/update_business_stage/"_s).first();
    // Only the field that was set is sent next to the id; the remark is absent, not null.
    EXPECT_EQ(post.body, R"({"id":5,"stage":"LOST"})");
    EXPECT_EQ(leads.leads[0].leadStage, u"LOST"_s);
    // The stage is kept in two places, the row and its businessInfo, and both have to be updated
    // by the one call.
    EXPECT_EQ(leads.leads[0].businessInfo->leadStage, u"LOST"_s);
    // The details reload only for a profile that shows the lead.
    EXPECT_EQ(backend.countOf("GET", u"/records/5/"_s), 0);
    EXPECT_EQ(messages.texts().last(), u"Updated successfully"_s);
    EXPECT_FALSE(leads.isUpdatingStage());
    // Marks lead 5 as the one a profile shows; the same update now also fetches the record, once.
    leads.selectedLeadId.set(5);
    runTask(leads.updateBusinessStageWithId(5, {.stage = u"LOST"_s}));
    EXPECT_EQ(backend.countOf("GET", u"/records/5/"_s), 1);
    EXPECT_TRUE(leads.leadDetails().has_value());

    backend.answer("POST", u"/records/5/update_business_stage/"_s, Answer::detail(400, u"no"_s));
    runTask(leads.updateBusinessStageWithId(5, {.callRemark = u"REFERRED"_s}));
    EXPECT_EQ(leads.leads[0].businessInfo->callRemark, std::nullopt);
    EXPECT_EQ(messages.texts().last(), u"Something went wrong. Please try again later"_s);
}

TEST_F(LeadsControllerTest, AProfileFlagUpdateThatFailsDoesNotReload)
{
    backend.answer("POST", u"/records/5/update_business_stage/"_s, Answer::detail(500, u"no"_s));
    LeadsController &leads = startLeads();
    runTask(leads.setBusinessFlag(5, u"no_show"_s, true));
    // This call names the lead `lead_id`, where the stage update to the same address sends `id`.
    EXPECT_EQ(backend.requestsTo("POST", u"/records/5/update_business_stage/"_s).first().body,
              R"({"lead_id":5,"no_show":true})");
    EXPECT_EQ(backend.countOf("GET", u"/records/5/"_s), 0);
    EXPECT_EQ(messages.texts().last(), u"Something went wrong. Please try again later"_s);
}

// ---- the form -------------------------------------------------------------

TEST_F(LeadsControllerTest, CreateAndUpdate)
{
    backend.answer("POST", u"/records/"_s, Answer::detail(400, u"bad"_s));
    LeadsController &leads = startLeads();
    leads.form.nameField.set(u"Ann"_s);
    EXPECT_FALSE(runTask(leads.saveLead()));
    EXPECT_EQ(leads.errorMessage(), u"Failed to create lead (400)"_s);
    EXPECT_EQ(leads.totalCount(), 0);
    EXPECT_EQ(backend.requestsTo("POST", u"/records/"_s).first().body, R"({"name":"Ann"})");

    backend.answer("POST", u"/records/"_s, Answer::json(leadRow(77), 201));
    EXPECT_TRUE(runTask(leads.saveLead()));
    EXPECT_EQ(ids(leads.leads), (QList<qint64>{77}));
    EXPECT_EQ(leads.totalCount(), 1);

    QJsonObject changed = leadRow(77);
    // The name is changed only in the answer, so finding it in the row shows that the row is
    // rebuilt from what the backend returns, not from the form.
    changed.insert(u"name"_s, u"Changed"_s);
    backend.answer("PUT", u"/records/77/"_s, Answer::json(changed, 201));
    EXPECT_TRUE(runTask(leads.saveLead(77)));
    EXPECT_EQ(leads.leads[0].name, u"Changed"_s);
    // An answer without a body still counts as a saved lead, though it holds no row to read.
    backend.answer("PUT", u"/records/77/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(leads.updateLead(77, leads.form.editBody())));
}

TEST_F(LeadsControllerTest, ASecondSaveWhileOneRunsSendsNothing)
{
    backend.answer("POST", u"/records/"_s, Answer::json(leadRow(1), 201).withDelay(std::chrono::milliseconds(100)));
    LeadsController &leads = startLeads();
    // Held so that the first POST is still unanswered when the second save is tried. That one is
    // turned down with false, and the first still succeeds.
    auto first = leads.saveLead();
    EXPECT_FALSE(runTask(leads.saveLead()));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(backend.countOf("POST", u"/records/"_s), 1);
}

// Stands in for the lists and sheets behind the form's pickers. A test fills the lists, failures
// and `answer` beforehand, and afterwards reads which options and preselection the controller
// passed in. The sheets work with positions in the list, not with ids.
class FakeSources final : public LeadFormSources
{
public:
    QList<LeadContactOption> contactList;
    // Unset means the contacts loaded, so an empty contactList is then really empty; set, it holds
    // the reason they did not load.
    std::optional<QString> contactsFailed;
    QList<LeadCompanyOption> companyList{{4, u"Acme"_s}, {9, u"Beta"_s}};
    std::optional<QString> companiesFailed;
    QStringList shownOptions;
    QList<qsizetype> shownPreselection;
    std::optional<QList<qsizetype>> answer;
    int singleSheetsShown = 0;

    QList<LeadContactOption> contacts() const override { return contactList; }
    std::optional<QString> contactsFailure() const override { return contactsFailed; }
    // Set: the companies come once it is resolved.
    std::shared_ptr<platform::PendingResult> companiesGate;

    // Without a gate this finishes without suspending. With one it stops until the test resolves
    // it, which leaves room to change things during the load.
    QCoro::Task<QList<LeadCompanyOption>> companies() override
    {
        if (companiesGate)
            co_await companiesGate->wait();
        co_return companyList;
    }
    std::optional<QString> companiesFailure() const override { return companiesFailed; }
    // Always picks position 1, which with the default companies is Beta, id 9; a test that gets
    // here needs at least two. The options come by value because a coroutine may outlive the
    // caller's variables once it suspends.
    QCoro::Task<std::optional<qsizetype>> pickOne(QWidget *, QString, QStringList options) override
    {
        ++singleSheetsShown;
        shownOptions = options;
        co_return 1;
    }
    QCoro::Task<std::optional<QList<qsizetype>>> pickMany(QWidget *, QString, QStringList options,
                                                            QList<qsizetype> preselected) override
    {
        shownOptions = options;
        shownPreselection = preselected;
        co_return answer;
    }
};

TEST_F(LeadsControllerTest, ContactsArePickedAndLinkedById)
{
    auto sources = std::make_shared<FakeSources>();
    // Two contacts share a name. Only those get their id appended, `Ann (#1)` and `Ann (#3)`, so
    // they can be told apart; Bo stays plain.
    sources->contactList = {{1, u"Ann"_s}, {2, u"Bo"_s}, {3, u"Ann"_s}};
    sources->answer = QList<qsizetype>{0};
    LeadFormSources::install(sources);
    LeadsController &leads = startLeads();
    // Id 3 is at position 2, which is what the sheet gets as preselection. The answer, position 0,
    // turns back into id 1 and replaces the 3; the name is stored without the (#1).
    leads.form.selectedContactIds.assignAll({3});
    runTask(leads.pickContactMulti(nullptr));
    EXPECT_EQ(sources->shownOptions, (QStringList{u"Ann (#1)"_s, u"Bo"_s, u"Ann (#3)"_s}));
    EXPECT_EQ(sources->shownPreselection, (QList<qsizetype>{2}));
    EXPECT_EQ(leads.form.selectedContactIds.values(), (QList<qint64>{1}));
    EXPECT_EQ(leads.form.selectedContactNames.values(), (QStringList{u"Ann"_s}));
    EXPECT_FALSE(leads.isPickingContacts());

    runTask(leads.pickCompany(nullptr));
    EXPECT_EQ(leads.form.selectedCompanyId(), 9);
    EXPECT_EQ(leads.form.selectedCompanyName(), u"Beta"_s);

    sources->contactList.clear();
    runTask(leads.pickContactMulti(nullptr));
    // A brief plain bar at the foot of the screen, not a toast.
    EXPECT_EQ(messages.messages().last(), (RecordingUserMessages::Message{u"No contacts available"_s, MessageKind::Failed, 4000}));
    // The fake was installed through a static call, so it would otherwise still be there for the
    // next test.
    LeadFormSources::install(nullptr);
}

TEST_F(LeadsControllerTest, APickerWhoseListFailedToLoadSaysSoInsteadOfNone)
{
    auto sources = std::make_shared<FakeSources>();
    // contactList is empty here as well; the failure text is what turns `No contacts available`
    // into a load error. It gets a lead-in for contacts, while the company text is shown as it is.
    sources->contactsFailed = u"The server answered 500."_s;
    sources->companyList.clear();
    sources->companiesFailed = u"Error loading companies: The server answered 502."_s;
    LeadFormSources::install(sources);
    LeadsController &leads = startLeads();

    runTask(leads.pickContactMulti(nullptr));
    ASSERT_FALSE(messages.messages().isEmpty());
    EXPECT_EQ(messages.messages().last(),
              (RecordingUserMessages::Message{u"Could not load contacts: The server answered 500."_s,
                                              MessageKind::Failed}));
    EXPECT_FALSE(leads.isPickingContacts());

    runTask(leads.pickCompany(nullptr));
    EXPECT_EQ(messages.messages().last(),
              (RecordingUserMessages::Message{u"Error loading companies: The server answered 502."_s,
                                              MessageKind::Failed}));
    EXPECT_EQ(sources->singleSheetsShown, 0);
    EXPECT_FALSE(leads.form.selectedCompanyId().has_value());
    LeadFormSources::install(nullptr);
}

// The page that asked for the company sheet may close while the companies
// load: no sheet opens over it and nothing is picked.
TEST_F(LeadsControllerTest, NoCompanySheetOpensForAPageClosedWhileTheCompaniesLoad)
{
    auto sources = std::make_shared<FakeSources>();
    sources->companiesGate = platform::PendingResult::create();
    LeadFormSources::install(sources);
    LeadsController &leads = startLeads();
    auto page = std::make_unique<QWidget>();
    auto picking = leads.pickCompany(page.get());
    // Destroyed while pickCompany waits at the gate, so when it resumes the page it was given is
    // gone, and it has to notice that before showing a sheet. The company list is not empty, so an
    // empty list cannot be what keeps the sheet closed.
    page.reset();
    sources->companiesGate->resolve();
    runTask(std::move(picking));
    EXPECT_EQ(sources->singleSheetsShown, 0);
    EXPECT_FALSE(leads.form.selectedCompanyId().has_value());
    LeadFormSources::install(nullptr);
}

// ---- pickers and allocation -----------------------------------------------

TEST_F(LeadsControllerTest, PickerPagesAndAllocation)
{
    backend.answer("GET", u"/partners/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 4}}}}}));
    backend.answer("PUT", u"/records/bulk_assign_partners/"_s, Answer::json(QJsonObject{}));
    backend.answer("DELETE", u"/records/unassign_partners_from_lead/"_s, Answer::noContent());
    backend.answer("PATCH", u"/records/42/"_s, Answer::json(leadRow(42)));
    LeadsController &leads = startLeads();

    EXPECT_EQ(runTask(leads.fetchLeadsForPicker(2, u"a b"_s)).value().size(), 0);
    EXPECT_EQ(recordRequests().last().rawQuery, u"page=2&page_size=20&ordering=-createdAt&search=a%20b"_s);

    EXPECT_EQ(runTask(leads.fetchPartners(3, u"x y"_s)).value().size(), 1);
    EXPECT_EQ(backend.lastRequest().rawQuery, u"user_group=Partner&all=false&page_size=20&page=3&search=x%20y"_s);

    // The lead comes first here, but second in assignCompanyToLead and assignContactToLead. The
    // ids are plain numbers, so a swapped pair would compile; the bodies and the /records/42/
    // address pin the order.
    EXPECT_TRUE(runTask(leads.assignPartnersToLead(42, {4, 5})).ok());
    EXPECT_EQ(backend.lastRequest().body, R"({"lead_ids":[42],"partners_id":[4,5]})");
    EXPECT_TRUE(runTask(leads.unassignPartnerFromLead(42, 4)).ok());
    EXPECT_EQ(backend.lastRequest().body, R"({"lead_id":42,"partner_id":4})");
    EXPECT_TRUE(runTask(leads.assignCompanyToLead(7, 42)).ok());
    EXPECT_EQ(backend.lastRequest().body, R"({"associated_company":7})");
    EXPECT_TRUE(runTask(leads.assignContactToLead(9, 42)).ok());
    EXPECT_EQ(backend.lastRequest().body, R"({"contact_id":9})");
    backend.answer("PATCH", u"/records/42/"_s, Answer::detail(404, u"gone"_s));
    EXPECT_FALSE(runTask(leads.assignContactToLead(9, 42)).ok());
}

// ---- details and logs -----------------------------------------------------

TEST_F(LeadsControllerTest, DetailsWithoutLinksTakeOneRequest)
{
    backend.answer("GET", u"/records/8/"_s, Answer::json(leadRow(8)));
    LeadsController &leads = startLeads();
    runTask(leads.fetchLeadById(8));
    EXPECT_EQ(leads.leadDetails()->id, 8);
    EXPECT_EQ(leads.detailsError(), u""_s);
    EXPECT_EQ(backend.requests().size(), 4); // the three start-up loads and this one
}

TEST_F(LeadsControllerTest, LinkedRecordProblemsStillShowTheLead)
{
    // One round: what the two linked records answer, the error to be shown, and which of them must
    // end up in the lead's details.
    struct Case {
        Answer company;
        Answer contact;
        QString error;
        bool companyFolded;
        bool contactFolded;
    };
    // One link fails in each round and the other must still be there. For the contact, a 404 with
    // a detail reads as not found, but a 404 carrying HTML as a data error, since its body cannot
    // be read as JSON.
    const QList<Case> cases{
        {Answer::detail(500, u"x"_s), Answer::json(QJsonObject{{u"id"_s, 3}}), u"Failed to load associated company"_s,
         false, true},
        {Answer::json(QJsonObject{{u"id"_s, 2}}), Answer::detail(404, u"none"_s), u"Associated contact not found"_s,
         true, false},
        {Answer::json(QJsonObject{{u"id"_s, 2}}), Answer::raw("<html>", "text/html", 404),
         u"Error loading contact data"_s, true, false},
        {Answer::json(QJsonObject{{u"id"_s, 2}}), Answer::detail(500, u"x"_s), u"Failed to load associated contact"_s,
         true, false},
    };
    LeadsController &leads = startLeads();
    QJsonObject lead = leadRow(8);
    lead.insert(u"associated_company"_s, 2);
    // The contact id is a string and the company id a number; both forms have to lead to the right
    // address.
    lead.insert(u"associated_contact"_s, u"3"_s);
    backend.answer("GET", u"/records/8/"_s, Answer::json(lead));
    // The same controller serves all the rounds, so an error or a linked record left over from the
    // round before would be caught.
    for (const Case &c : cases) {
        backend.answer("GET", u"/companies/2/"_s, c.company);
        backend.answer("GET", u"/contacts/3/"_s, c.contact);
        runTask(leads.fetchLeadById(8));
        EXPECT_EQ(leads.detailsError(), c.error);
        ASSERT_TRUE(leads.leadDetails());
        EXPECT_EQ(leads.leadDetails()->associatedCompanyInfo.has_value(), c.companyFolded) << c.error.toStdString();
        EXPECT_EQ(leads.leadDetails()->associatedContactInfo.has_value(), c.contactFolded) << c.error.toStdString();
    }
}

TEST_F(LeadsControllerTest, AFailedDetailLoadKeepsTheEarlierLead)
{
    backend.answer("GET", u"/records/8/"_s, Answer::json(leadRow(8)));
    backend.answer("GET", u"/records/9/"_s, Answer::detail(404, u"No record matches."_s));
    // Not JSON, so there is no detail to quote and a general message is shown; for lead 9 the
    // backend's own words are used.
    backend.answer("GET", u"/records/10/"_s, Answer::raw("oops", "text/plain"));
    LeadsController &leads = startLeads();
    runTask(leads.fetchLeadById(8));
    runTask(leads.fetchLeadById(9));
    EXPECT_EQ(leads.detailsError(), u"No record matches."_s);
    EXPECT_EQ(leads.leadDetails()->id, 8);
    runTask(leads.fetchLeadById(10));
    EXPECT_EQ(leads.detailsError(), u"Something went wrong while loading lead"_s);
    EXPECT_FALSE(leads.isLoadingDetails());
}

TEST_F(LeadsControllerTest, OpeningAnotherLeadWhileOneLoadsShowsTheOther)
{
    backend.answer("GET", u"/records/1/"_s, Answer::json(leadRow(1)).withDelay(std::chrono::milliseconds(200)));
    backend.answer("GET", u"/records/2/"_s, Answer::json(leadRow(2)));
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(QJsonArray{}));
    LeadsController &leads = startLeads();
    TestClock clock; // lead 1 answers when the test says so
    // Not awaited: lead 1 has to be under way when lead 2 is opened. With the clock standing still
    // its 200 ms do not run out before step(200).
    leads.fetchLeadById(1);
    runTask(leads.fetchLeadById(2));
    EXPECT_FALSE(leads.isLoadingDetails());
    clock.step(200); // now lead 1's answer comes, late
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    QTest::qWait(50); // it reaches the controller, which drops it
    EXPECT_EQ(leads.leadDetails()->id, 2);
    EXPECT_FALSE(leads.isLoadingDetails());
}

TEST_F(LeadsControllerTest, LogLoadingAndCustomEntries)
{
    // The string is no log entry and is skipped, so one of the two remains.
    backend.answer("GET", u"/records/get_lead_logs/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"action"_s, u"created"_s}}, u"noise"_s}));
    LeadsController &leads = startLeads();
    runTask(leads.fetchLeadLogs(42));
    EXPECT_EQ(backend.lastRequest().rawQuery, u"lead_id=42"_s);
    EXPECT_EQ(leads.leadLogs()->logs.size(), 1);

    // A number where a list belongs counts as no logs; the entry from before is gone, not kept.
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(7));
    runTask(leads.fetchLeadLogs(42));
    EXPECT_TRUE(leads.leadLogs()->logs.isEmpty());

    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::detail(404, u"Not yours"_s));
    runTask(leads.fetchLeadLogs(42));
    EXPECT_EQ(leads.logsError(), u"Not yours"_s);
    // A refused load, by contrast, sets the error and leaves the earlier logs object in place.
    EXPECT_TRUE(leads.leadLogs().has_value());

    backend.answer("POST", u"/records/custom_log/"_s, Answer::json(QJsonObject{}, 201));
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(QJsonArray{}));
    EXPECT_TRUE(runTask(leads.addCustomLeadLog(42, u"Called <b>them</b>"_s)));
    EXPECT_EQ(backend.requestsTo("POST", u"/records/custom_log/"_s).first().body,
              R"({"lead_id":42,"message":"Called <b>them</b>"})");
    backend.answer("POST", u"/records/custom_log/"_s, Answer::json(QJsonObject{}, 500));
    EXPECT_FALSE(runTask(leads.addCustomLeadLog(42, u"x"_s)));
    EXPECT_EQ(messages.texts().last(), u"Failed to add custom log"_s);
}

// ---- wiring ---------------------------------------------------------------

TEST_F(LeadsControllerTest, TheHomeBindingRegistersTheThreeControllers)
{
    registerLeadsFeature();
    // Needed for the wait below: without a known role the list load is held back and isLoading()
    // stays true.
    setRole(UserRole::admin);
    RouteBindings::run(u"HomeBinding"_s);
    auto &locator = platform::Locator::instance();
    EXPECT_TRUE(locator.isRegistered<LeadsController>());
    EXPECT_TRUE(locator.isRegistered<MyLeadsController>());
    EXPECT_TRUE(locator.isRegistered<LeadListController>());
    ASSERT_TRUE(waitUntil([&] { return !locator.find<LeadsController>().isLoading(); }));
    DependencyCatalog::clear();
}

TEST_F(LeadsControllerTest, TheFormTakesTheDetectedDialCodeOnce)
{
    // The delay lets the controller start before the country is known, so the first half covers a
    // detection that arrives later. DE then gives dial code 49 and Germany for both country
    // fields.
    backend.answer("GET", u"/json"_s,
                   Answer::json(QJsonObject{{u"status"_s, u"success"_s}, {u"countryCode"_s, u"DE"_s}})
                       .withDelay(std::chrono::milliseconds(50)));
    CountryController::Options options{QStringLiteral(RIVEVAD_SOURCE_DIR "/assets/files/countries.json"),
                                       QUrl(backend.url(u"/json"_s)), std::chrono::seconds(2)};
    platform::Locator::instance().put(std::make_unique<CountryController>(options));
    LeadsController &leads = startLeads();
    ASSERT_TRUE(waitUntil([&] { return leads.form.phoneDialCode().has_value(); }));
    EXPECT_EQ(leads.form.phoneDialCode(), u"49"_s);
    EXPECT_EQ(leads.form.selectedCountry(), u"Germany"_s);
    EXPECT_EQ(leads.form.phoneCountry(), u"Germany"_s);

    // Detected already: taken at start.
    platform::Locator::instance().remove<LeadsController>();
    // No wait this time: the detection is already done, and the new controller has to have the
    // code when startLeads returns.
    LeadsController &again = startLeads();
    EXPECT_EQ(again.form.phoneDialCode(), u"49"_s);
}

} // namespace

// Saving the stage or call-remark list in the customization pages reloads
// the shared controller's copy from the backend.
TEST_F(LeadsControllerTest, ASavedStageOrRemarkListIsReadAgain)
{
    registerLeadsFeature();
    LeadsController &leads = startLeads();
    // Start-up has read both lists already, so the test compares with these counts and looks for
    // exactly one more of each.
    const auto stagesBefore = backend.requestsTo("GET", QStringLiteral("/leads/lead_stage/")).size();
    const auto remarksBefore = backend.requestsTo("GET", QStringLiteral("/leads/call_remark/")).size();

    EXPECT_TRUE(OptionListRefetch::run(CustomizationSubCategory::leadStage));
    EXPECT_TRUE(OptionListRefetch::run(CustomizationSubCategory::leadCallRemark));
    EXPECT_TRUE(waitUntil([&] { return !leads.isLoadingStages() && !leads.isLoadingCallRemarks(); }));

    EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("/leads/lead_stage/")).size(), stagesBefore + 1);
    EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("/leads/call_remark/")).size(), remarksBefore + 1);
    OptionListRefetch::clear();
}
