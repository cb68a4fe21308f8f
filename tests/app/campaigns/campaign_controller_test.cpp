// CampaignController against the loopback backend: the list query and
// paging, the debounced search and stale answers, the filters that narrow
// the loaded rows and their chips, and the deletes.

#include "tests/app/campaigns/campaigns_fixture.h"

#include "tests/app/ui_kit/local_zone.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Runs CampaignController against the loopback backend and reads its rows, flags and recorded
// requests. Each test scripts its answers before started() makes the first load, then awaits
// further calls with runTask. Time moves by advancing the fixture's clock, which drives both the
// search's wait and the delayed answers. Filters and chips work on the rows already loaded, while
// requests carry only paging, ordering and search. The tests of overlapping loads depend on order:
// the slow request has to reach the backend before the next answer is scripted.
TEST_F(CampaignsTest, ListQueryAndPaging)
{
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(1, 20, 45)));
    auto &controller = started();
    // Compares the whole query, so the order of the parameters counts as well.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"ordering=-created_on&page_size=20&page=1"_s);
    EXPECT_EQ(controller.campaigns.size(), 20);
    EXPECT_EQ(controller.totalCount(), 45);
    EXPECT_TRUE(controller.hasMore()); // a full page without a next

    // A next page that fails changes nothing but the message: rows, page number and hasMore stay,
    // so the following call asks for page 2 again.
    backend.answer("GET", u"/campaigns/"_s, Answer::json(QJsonObject{}, 500));
    runTask(controller.fetchCampaigns(true));
    EXPECT_EQ(controller.errorMessage(), u"Server error"_s);
    EXPECT_EQ(controller.currentPage(), 1);
    EXPECT_EQ(controller.campaigns.size(), 20);
    EXPECT_TRUE(controller.hasMore());

    // Seven rows from id 21 join the twenty, making 27. The page is short, yet its next link keeps
    // the paging open.
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(21, 7, 45, u"http://x/?page=3"_s)));
    runTask(controller.fetchCampaigns(true));
    EXPECT_EQ(backend.lastRequest().queryValue(u"page"_s), u"2"_s);
    EXPECT_EQ(controller.errorMessage(), u""_s);
    EXPECT_EQ(controller.campaigns.size(), 27);
    EXPECT_TRUE(controller.hasMore()); // a short page that names a next one

    // An empty page without a next link ends the paging, although 27 rows are fewer than the total
    // of 45: the total does not decide.
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(28, 0, 45)));
    runTask(controller.fetchCampaigns(true));
    EXPECT_FALSE(controller.hasMore());
    // Emptied so that the check below sees only what the coming call sends, which is nothing once
    // hasMore is false.
    backend.clearRequests();
    runTask(controller.fetchCampaigns(true));
    EXPECT_TRUE(backend.requests().isEmpty());

    // Selects the 27 loaded rows, not the 45 the backend counts.
    controller.selectAllCampaigns();
    EXPECT_EQ(controller.selectedCampaignIds.size(), 27);
}

TEST_F(CampaignsTest, UnreadableAnswerIsAFailedLoad)
{
    // The status is fine, but a result that is a number and not an object cannot be read as a
    // campaign. The load then fails with a message instead of passing for an empty list.
    backend.answer("GET", u"/campaigns/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{1}}}));
    auto &controller = started();
    EXPECT_TRUE(controller.campaigns.isEmpty());
    EXPECT_FALSE(controller.errorMessage().isEmpty());
}

TEST_F(CampaignsTest, SearchReloadsASecondAfterTheLastKey)
{
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(1, 2, 2)));
    auto &controller = started();
    // Drops the first load's request, so the counts below start from zero.
    backend.clearRequests();
    controller.onSearchChanged(u"sp"_s);
    clock.advance(600);
    controller.onSearchChanged(u"spring & co"_s);
    // By now 1599 ms have passed since the first key and 999 since the second. Silence shows that
    // the second key started the wait afresh.
    clock.advance(999);
    EXPECT_TRUE(backend.requests().isEmpty());
    clock.advance(1);
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 1 && !controller.isLoading(); }));
    // The ampersand goes out as %26; sent bare, it would end the search value and start another
    // parameter.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"ordering=-created_on&page_size=20&page=1&search=spring%20%26%20co"_s);

    controller.clearSearch();
    // Clearing goes through the same one-second wait as typing.
    clock.advance(1000);
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 2 && !controller.isLoading(); }));
    // An empty search leaves the parameter out altogether.
    EXPECT_FALSE(backend.lastRequest().rawQuery.contains(u"search"_s));
}

TEST_F(CampaignsTest, SearchSettlingDuringALoadRunsAfterIt)
{
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(1, 2, 2)));
    auto &controller = started();

    Answer slow = Answer::json(campaignsPage(100, 5, 5));
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("GET", u"/campaigns/"_s, slow);
    // Not awaited: the load has to be still out when the search settles.
    controller.fetchCampaigns();
    // Two requests are the first load and the slow one. Only when the slow one is recorded is it
    // safe to script another answer for the path.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requests().size() == 2; }));
    controller.onSearchChanged(u"abc"_s);
    // Covers both the search's one second and the slow answer's 300 ms.
    clock.advance(1000);
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(7, 1, 1)));
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 3 && !controller.isLoading(); }));
    EXPECT_EQ(backend.lastRequest().queryValue(u"search"_s), u"abc"_s);
    // The search's single row replaces the slow load's five, ids 100 to 104.
    ASSERT_EQ(controller.campaigns.size(), 1);
    EXPECT_EQ(controller.campaigns[0].id, 7);
}

TEST_F(CampaignsTest, ANextPageOvertakenByAFirstPageIsDropped)
{
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(1, 20, 40)));
    auto &controller = started();
    // If this page were joined to the first, the list would hold forty rows.
    Answer slow = Answer::json(campaignsPage(500, 20, 40));
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("GET", u"/campaigns/"_s, slow);
    controller.fetchCampaigns(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requests().size() == 2; }));
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(1, 3, 3)));
    // A first page requested while the next page is out starts the list anew, and with it voids
    // the page on its way.
    runTask(controller.refreshCampaigns());
    clock.advance(300); // the slow next page arrives now
    // The loading flag has to drop even though the answer is thrown away, or paging would stay
    // blocked.
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingMore(); }));
    EXPECT_EQ(controller.campaigns.size(), 3);
    // The dropped page must not move the number on, or the following fetch would skip page 2.
    EXPECT_EQ(controller.currentPage(), 1);
}

TEST_F(CampaignsTest, ChipsAndFiltersNarrowTheLoadedRowsOnly)
{
    // The closing times sit at the edges of their days: row 2 at 23:30 on 9 March, row 4 at 00:30
    // on 5 March. Row 1 is given none.
    QJsonArray rows{
        campaignRow(1, u"BULK_EMAIL"_s, u"PENDING"_s),
        campaignRow(2, u"BULK_WHATSAPP"_s, u"COMPLETED"_s, u"2024-03-09T23:30:00.000Z"_s),
        campaignRow(3, u"BULK_EMAIL"_s, u"COMPLETED"_s, u"2024-03-04T12:00:00.000Z"_s),
        campaignRow(4, u"BULK_EMAIL"_s, u"PAUSED"_s, u"2024-03-05T00:30:00.000Z"_s),
    };
    // Reading an element of a QJsonArray into an object gives a copy, so the changed row has to be
    // put back.
    QJsonObject listed = rows[1].toObject();
    listed.insert(u"list_name"_s, u"Acme Buyers"_s);
    rows[1] = listed;
    backend.answer("GET", u"/campaigns/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 4}, {u"next"_s, QJsonValue()}, {u"results"_s, rows}}));
    // Declared before the load and kept to the end of the test, so that closing times fall on the
    // days written above.
    const LocalZone utc("UTC");
    auto &controller = started();
    // The types come from the loaded rows, each once. The statuses are a fixed set: IN_PROGRESS is
    // offered though no row has it.
    EXPECT_EQ(controller.typeOptions(), (QList<QString>{u"BULK_EMAIL"_s, u"BULK_WHATSAPP"_s}));
    EXPECT_EQ(controller.statusOptions(), (QList<QString>{u"PENDING"_s, u"IN_PROGRESS"_s, u"COMPLETED"_s, u"PAUSED"_s}));

    // Calls the controller anew each time, so it gives the rows for the filters in force at that
    // moment.
    const auto ids = [&] {
        QList<qint64> out;
        for (const Campaign &c : controller.filteredCampaigns())
            out.append(c.id);
        return out;
    };
    // From 5 March on, row 4 at 00:30 is in and row 3 on 4 March is out. Row 1, with no closing
    // time, falls out of any closing range.
    controller.filterClosedFrom.set(QDate(2024, 3, 5));
    controller.calculateAppliedFilters();
    ASSERT_EQ(controller.appliedFilters.size(), 1);
    EXPECT_EQ(controller.appliedFilters[0].label, u"2024-03-05 - "_s);
    EXPECT_EQ(ids(), (QList<qint64>{2, 4}));

    controller.filterClosedFrom.set(std::nullopt);
    controller.filterClosedTo.set(QDate(2024, 3, 9));
    controller.calculateAppliedFilters();
    EXPECT_EQ(controller.appliedFilters[0].label, u" - 2024-03-09"_s);
    EXPECT_EQ(ids(), (QList<qint64>{2, 3, 4})); // the end day counts whole

    controller.filterClosedTo.set(std::nullopt);
    controller.filterName.set(u"  campaign 1 "_s);
    EXPECT_EQ(ids(), (QList<qint64>{2, 3, 4})) << "an input narrows once applied";
    controller.calculateAppliedFilters();
    EXPECT_EQ(ids(), (QList<qint64>{1}));
    controller.filterName.set(QString());

    // A business narrows by the list sent to; a partner, which no row names,
    // leaves none. Chips follow name, business, partner.
    controller.filterName.set(u"campaign"_s);
    // Matches "Acme Buyers": the padding is cut, case is ignored and a part of the name is enough.
    controller.filterBusiness.set(u" acme "_s);
    controller.calculateAppliedFilters();
    EXPECT_EQ(ids(), (QList<qint64>{2}));
    controller.filterPartner.set(u"Northwind"_s);
    controller.calculateAppliedFilters();
    EXPECT_TRUE(ids().isEmpty());
    // A chip is a key, a label and an optional value; these filters hold one text each, so they
    // need no value.
    EXPECT_EQ(controller.appliedFilters(),
              (QList<CampaignFilterChip>{{u"campaign_name"_s, u"campaign"_s, std::nullopt},
                                         {u"business"_s, u"acme"_s, std::nullopt},
                                         {u"partner"_s, u"Northwind"_s, std::nullopt}}));
    // Removing a chip empties its input too, so that the next Apply does not bring it back.
    controller.removeAppliedFilter(u"business"_s);
    controller.removeAppliedFilter(u"partner"_s);
    EXPECT_TRUE(controller.filterBusiness().isEmpty());
    EXPECT_TRUE(controller.filterPartner().isEmpty());
    EXPECT_EQ(controller.appliedFilters.size(), 1);
    controller.filterName.set(QString());
    controller.filterTypes.assignAll({u"BULK_EMAIL"_s});
    // Statuses widen one another while type and status narrow together: e-mail rows that are
    // completed or paused are 3 and 4.
    controller.filterStatuses.assignAll({u"COMPLETED"_s, u"PAUSED"_s});
    controller.calculateAppliedFilters();
    EXPECT_EQ(ids(), (QList<qint64>{3, 4}));
    ASSERT_EQ(controller.appliedFilters.size(), 3);
    // One type and two statuses make three chips, with the type first.
    EXPECT_EQ(controller.appliedFilters[2], (CampaignFilterChip{u"status"_s, u"PAUSED"_s, u"PAUSED"_s}));

    // With a value given, only that status goes and the other keeps its chip.
    controller.removeAppliedFilter(u"status"_s, u"COMPLETED"_s);
    EXPECT_EQ(controller.filterStatuses(), (QList<QString>{u"PAUSED"_s}));
    EXPECT_EQ(controller.appliedFilters.size(), 2);
    EXPECT_EQ(ids(), (QList<qint64>{4}));

    // The request carries paging, ordering and search only.
    backend.clearRequests();
    runTask(controller.refreshCampaigns());
    EXPECT_EQ(backend.lastRequest().rawQuery, u"ordering=-created_on&page_size=20&page=1"_s);

    controller.clearCampaignFilter();
    EXPECT_TRUE(controller.appliedFilters.isEmpty());
    EXPECT_EQ(ids().size(), 4);
}

// An input left in a dismissed drawer is not taken by a reload (a search, a
// refresh) nor by a removed chip: the rows follow the chips.
TEST_F(CampaignsTest, AReloadOrARemovedChipTakesNoInputLeftUnapplied)
{
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(1, 3, 3)));
    auto &controller = started();
    // No row is for this business, so while its chip stands the list is empty.
    controller.filterBusiness.set(u"nobody"_s);
    controller.calculateAppliedFilters();
    controller.filterName.set(u"campaign 2"_s); // typed, never applied
    // The reload keeps the applied chip and does not pick up the typed name.
    runTask(controller.refreshCampaigns());
    ASSERT_EQ(controller.appliedFilters.size(), 1);
    EXPECT_TRUE(controller.filteredCampaigns().isEmpty());
    // Removing the chip works from the chips that remain, not from the inputs; otherwise the typed
    // name would leave one row instead of three.
    controller.removeAppliedFilter(u"business"_s);
    EXPECT_TRUE(controller.appliedFilters.isEmpty());
    EXPECT_EQ(controller.filteredCampaigns().size(), 3);
    EXPECT_EQ(controller.filterName(), u"campaign 2"_s) << "still in the drawer, for its next Apply";
}

TEST_F(CampaignsTest, BulkDeleteTalliesFailures)
{
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(1, 5, 5)));
    auto &controller = started();
    EXPECT_TRUE(runTask(controller.deleteSelectedCampaigns())); // nothing selected: nothing to do
    EXPECT_TRUE(backend.requestsTo("DELETE", u"/campaigns/1/"_s).isEmpty());

    // Both 204 and 200 count as deleted; only campaign 2 fails.
    backend.answer("DELETE", u"/campaigns/1/"_s, Answer::json(QJsonObject{}, 204));
    backend.answer("DELETE", u"/campaigns/2/"_s, Answer::json(QJsonObject{}, 500));
    backend.answer("DELETE", u"/campaigns/3/"_s, Answer::json(QJsonObject{}, 200));
    controller.toggleSelectionMode();
    for (const qint64 id : {1, 2, 3})
        controller.toggleCampaignSelection(id);
    // One failure does not stop the rest: campaign 3 is still deleted after 2 has failed.
    EXPECT_EQ(runTask(controller.deleteSelectedCampaigns()).failure(), u"2 deleted, 1 failed"_s);
    EXPECT_EQ(controller.campaigns.size(), 3);
    // The deleted ids leave the selection and the failed one stays, with selection mode still on,
    // so the delete can be tried again.
    EXPECT_EQ(controller.selectedCampaignIds(), (QList<qint64>{2}));
    // The total follows the two deletes, from five to three.
    EXPECT_EQ(controller.totalCount(), 3);
    EXPECT_EQ(controller.errorMessage(), u"2 deleted, 1 failed"_s);
    EXPECT_TRUE(controller.isSelectionMode());
}

TEST_F(CampaignsTest, ARowDeleteKeepsTheRestOfTheSelection)
{
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(1, 5, 5)));
    auto &controller = started();
    controller.toggleSelectionMode();
    controller.toggleCampaignSelection(2);
    controller.toggleCampaignSelection(4);
    backend.answer("DELETE", u"/campaigns/5/"_s, Answer::json(QJsonObject{}, 204));
    // Campaign 5 was never selected, so the selection and its mode stay as they were.
    EXPECT_TRUE(runTask(controller.deleteCampaign(5)).ok());
    EXPECT_EQ(controller.selectedCampaignIds(), (QList<qint64>{2, 4}));
    EXPECT_TRUE(controller.isSelectionMode());
    EXPECT_EQ(controller.campaigns.size(), 4);

    backend.answer("DELETE", u"/campaigns/4/"_s, Answer::json(QJsonObject{}, 204));
    // A selected row that is deleted by itself leaves the selection.
    EXPECT_TRUE(runTask(controller.deleteCampaign(4)).ok());
    EXPECT_EQ(controller.selectedCampaignIds(), (QList<qint64>{2}));

    // A refused delete touches neither the rows nor the selection.
    backend.answer("DELETE", u"/campaigns/2/"_s, Answer::json(QJsonObject{}, 500));
    EXPECT_EQ(runTask(controller.deleteCampaign(2)).failure(), u"Failed to delete campaign"_s);
    EXPECT_EQ(controller.campaigns.size(), 3);
    EXPECT_EQ(controller.selectedCampaignIds(), (QList<qint64>{2}));
}

} // namespace
