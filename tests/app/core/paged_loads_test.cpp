#include "app/core/paged_loads.h"

#include "tests/support/task_runner.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Loads started in order, each of a kind (0: a record or a first page, 1: a
// next page), and their answers arriving in another order: which answers
// count, and which answers end their kind's busy flag.
struct NewestLoadCase
{
    const char *name;
    QList<int> kinds;
    QList<int> answerOrder;
    QList<int> counted;
    QList<int> clearBusy;
};

TEST(NewestLoadTest, TheNewestRequestWins)
{
    const QList<NewestLoadCase> cases{
        {"one load", {0}, {0}, {0}, {0}},
        {"a search typed while a page loads", {0, 0}, {0, 1}, {1}, {1}},
        {"a reload of the record already loading, old answer after new", {0, 0}, {1, 0}, {1}, {1}},
        {"three reloads, the middle one answering last", {0, 0, 0}, {2, 0, 1}, {2}, {2}},
        {"a next page begun under the old query, then a new first page", {1, 0}, {0, 1}, {1}, {0, 1}},
        {"a first page overtaken by a next page", {0, 1}, {1, 0}, {1}, {1, 0}},
    };
    for (const NewestLoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        NewestLoad loads;
        platform::RxBool busy[NewestLoad::kKinds];
        QList<NewestLoad::Ticket> tickets;
        for (const int kind : c.kinds)
            tickets.append(loads.begin(busy[kind], kind));
        QList<int> counted, cleared;
        for (const int index : c.answerOrder) {
            const NewestLoad::Ticket &ticket = tickets[index];
            if (loads.isCurrent(ticket))
                counted.append(index);
            if (loads.finish(ticket, busy[ticket.kind]))
                cleared.append(index);
        }
        EXPECT_EQ(counted, c.counted);
        EXPECT_EQ(cleared, c.clearBusy);
        for (int kind = 0; kind < NewestLoad::kKinds; ++kind) {
            EXPECT_FALSE(busy[kind]()) << "kind " << kind;
            EXPECT_FALSE(loads.isRunning(kind)) << "kind " << kind;
        }
    }
}

TEST(NewestLoadTest, ALoadEndsOnceAndANeverStartedOneNeverCounts)
{
    NewestLoad loads;
    const NewestLoad::Ticket never;
    EXPECT_FALSE(loads.isCurrent(never));
    EXPECT_FALSE(loads.finish(never));

    const auto load = loads.begin();
    EXPECT_TRUE(loads.isRunning());
    EXPECT_TRUE(loads.finish(load));
    EXPECT_FALSE(loads.finish(load));
    EXPECT_FALSE(loads.isRunning());
    // Ended, it is still the newest: its answer was the one to show.
    EXPECT_TRUE(loads.isCurrent(load));
}

TEST(NewestLoadTest, ACancelVoidsEveryRunningLoadAndClearsTheFlag)
{
    NewestLoad loads;
    platform::RxBool busy;
    const auto first = loads.begin(busy, 0);
    const auto next = loads.begin(1);
    loads.cancel(busy);
    EXPECT_FALSE(busy());
    EXPECT_FALSE(loads.isRunning(0));
    EXPECT_FALSE(loads.isRunning(1));
    EXPECT_FALSE(loads.isCurrent(first));
    EXPECT_FALSE(loads.isCurrent(next));
    EXPECT_FALSE(loads.finish(first, busy)) << "a voided load ends nothing";
    const auto after = loads.begin(busy);
    EXPECT_TRUE(loads.isCurrent(after));
    EXPECT_TRUE(loads.finish(after, busy));
    EXPECT_FALSE(busy());
}

// What a page of one record reads from the loads of a shared controller: its
// own record, or that it must ask again, never another record's outcome.
TEST(RecordLoadTest, APageReadsOnlyItsOwnRecordsState)
{
    using State = RecordLoad::State;
    using Outcome = RecordLoad::Outcome;
    RecordLoad loads;
    platform::RxBool busy;
    EXPECT_EQ(loads.stateOf(7), State::Elsewhere) << "nothing asked yet";

    const RecordLoad::Ticket a = loads.begin(7, busy);
    EXPECT_EQ(loads.stateOf(7), State::Loading);
    EXPECT_EQ(loads.stateOf(8), State::Elsewhere);
    loads.land(a, Outcome::Loaded);
    loads.finish(a, busy);
    EXPECT_EQ(loads.stateOf(7), State::Held);
    EXPECT_EQ(loads.held(), 7);

    // Another record's 404 is no "not found" of this one, and this one
    // stays held until the other's copy lands.
    const RecordLoad::Ticket b = loads.begin(8, busy);
    EXPECT_EQ(loads.stateOf(7), State::Held);
    loads.land(b, Outcome::NotFound);
    loads.finish(b, busy);
    EXPECT_EQ(loads.stateOf(8), State::NotFound);
    EXPECT_EQ(loads.stateOf(7), State::Held);

    // A reload of the held record that fails keeps its copy; a 404 drops it.
    const RecordLoad::Ticket again = loads.begin(7, busy);
    loads.land(again, Outcome::Failed);
    loads.finish(again, busy);
    EXPECT_EQ(loads.stateOf(7), State::Held);
    const RecordLoad::Ticket gone = loads.begin(7, busy);
    loads.land(gone, Outcome::NotFound);
    loads.finish(gone, busy);
    EXPECT_EQ(loads.stateOf(7), State::NotFound);
    EXPECT_FALSE(loads.held());

    // Superseded by another record's load that lands: this page's record is
    // elsewhere, and its own void answer changes nothing.
    const RecordLoad::Ticket mine = loads.begin(7, busy);
    const RecordLoad::Ticket theirs = loads.begin(9, busy);
    loads.land(theirs, Outcome::Loaded);
    loads.finish(theirs, busy);
    loads.land(mine, Outcome::Loaded);
    EXPECT_FALSE(loads.finish(mine, busy));
    EXPECT_EQ(loads.stateOf(7), State::Elsewhere);
    EXPECT_EQ(loads.stateOf(9), State::Held);
    EXPECT_FALSE(busy());
    // The controller's value put over by another record's copy, without a
    // load: elsewhere, and loading once the page asks again.
    EXPECT_EQ(loads.stateOf(9, false), State::Elsewhere);
    const RecordLoad::Ticket asked = loads.begin(9, busy);
    EXPECT_EQ(loads.stateOf(9, false), State::Loading);
    EXPECT_EQ(loads.stateOf(9, true), State::Held);
    loads.land(asked, Outcome::Loaded);
    loads.finish(asked, busy);

    // A failed load of the page's record is told, not asked again; one that
    // ended without landing counts as failed.
    const RecordLoad::Ticket failed = loads.begin(7, busy);
    loads.land(failed, Outcome::Failed);
    loads.finish(failed, busy);
    EXPECT_EQ(loads.stateOf(7), State::Failed);
    const RecordLoad::Ticket silent = loads.begin(5, busy);
    loads.finish(silent, busy);
    EXPECT_EQ(loads.stateOf(5), State::Failed);
}

TEST(PagedLoadsTest, ANewerFirstPageVoidsTheOlderAndKeepsItsBusyFlag)
{
    PagedLoads loads;
    const auto older = loads.beginFirstPage(u"/records/?page=1&search=a"_s);
    const auto newer = loads.beginFirstPage(u"/records/?page=1&search=ab"_s);

    EXPECT_FALSE(loads.isCurrent(older));
    EXPECT_TRUE(loads.isCurrent(newer));
    EXPECT_EQ(loads.firstPageAddress(), u"/records/?page=1&search=ab");
    // The older answer must not clear the flag the newer load still needs.
    EXPECT_FALSE(loads.finish(older));
    EXPECT_TRUE(loads.finish(newer));
    EXPECT_FALSE(loads.finish(newer)); // ends once
    EXPECT_EQ(loads.firstPageAddress(), u"/records/?page=1&search=ab");
}

TEST(PagedLoadsTest, EachKindClearsOnlyItsOwnFlag)
{
    PagedLoads loads;
    const auto first = loads.beginFirstPage(u"/a"_s);
    const auto next = loads.beginNextPage();
    EXPECT_TRUE(loads.isFirstPageRunning());
    EXPECT_TRUE(loads.isNextPageRunning());

    // The next page voids the first page's answer, yet the first page is
    // still the newest load of its kind and ends its own flag.
    EXPECT_FALSE(loads.isCurrent(first));
    EXPECT_TRUE(loads.isCurrent(next));
    EXPECT_TRUE(loads.finish(next));
    EXPECT_FALSE(loads.isNextPageRunning());
    EXPECT_TRUE(loads.finish(first));
    EXPECT_FALSE(loads.isFirstPageRunning());

    const PagedLoads::Load never;
    EXPECT_FALSE(loads.isCurrent(never));
    EXPECT_FALSE(loads.finish(never));
}

TEST(PagedLoadsTest, PagesStepOnAndAFailedNextPageStepsBack)
{
    PagedLoads loads;
    EXPECT_EQ(loads.page(), 1);
    loads.beginNextPage();
    const auto third = loads.beginNextPage();
    EXPECT_EQ(loads.page(), 3);

    loads.rollBack(third);
    EXPECT_EQ(loads.page(), 2);

    loads.setPage(4); // jump to page 5 with the next load
    const auto fifth = loads.beginNextPage();
    EXPECT_EQ(loads.page(), 5);
    loads.finish(fifth);

    const auto first = loads.beginFirstPage();
    EXPECT_EQ(loads.page(), 1);
    loads.rollBack(first); // a failed first page does not move the counter
    EXPECT_EQ(loads.page(), 1);
}

TEST(HeldFirstPageLoadsTest, AFirstPageAskedMeanwhileIsHeldAndANextPageWaitsByRule)
{
    for (const auto rule : {HeldFirstPageLoads::NextPage::WaitsForNextPage, HeldFirstPageLoads::NextPage::WaitsForAnyLoad}) {
        platform::RxBool isLoading{false}, isLoadingMore{false}, hasMore{true};
        int page = 3;
        int cleared = 0;
        HeldFirstPageLoads loads(isLoading, isLoadingMore, hasMore, page, rule);
        const auto first = loads.begin(false, [&cleared] { ++cleared; });
        ASSERT_TRUE(first);
        EXPECT_EQ(first->page, 1);
        EXPECT_TRUE(isLoading());
        EXPECT_EQ(cleared, 1);

        // Asked again while it runs: nothing goes out now, it follows the end.
        EXPECT_FALSE(loads.begin(false, [&cleared] { ++cleared; }));
        EXPECT_EQ(cleared, 1);

        const auto next = loads.begin(true, [] {});
        if (rule == HeldFirstPageLoads::NextPage::WaitsForAnyLoad) {
            EXPECT_FALSE(next);
            EXPECT_EQ(page, 1);
        } else {
            ASSERT_TRUE(next);
            EXPECT_EQ(next->page, 2);
            EXPECT_TRUE(loads.isCurrent(*next));
            EXPECT_FALSE(loads.end(*next));
            EXPECT_FALSE(isLoadingMore());
        }
        EXPECT_TRUE(loads.end(*first)) << "the held first page is sent now";
        EXPECT_FALSE(isLoading());
        EXPECT_FALSE(loads.end(*first)) << "held once";
    }
}

TEST(HeldFirstPageLoadsTest, ANextPageOvertakenByAFirstPageIsVoidAndNoneFollowsTheLast)
{
    platform::RxBool isLoading{false}, isLoadingMore{false}, hasMore{true};
    int page = 1;
    HeldFirstPageLoads loads(isLoading, isLoadingMore, hasMore, page, HeldFirstPageLoads::NextPage::WaitsForNextPage);
    const auto next = loads.begin(true, [] {});
    ASSERT_TRUE(next);
    const auto first = loads.begin(false, [] {});
    ASSERT_TRUE(first);
    EXPECT_FALSE(loads.isCurrent(*next));
    EXPECT_TRUE(loads.isCurrent(*first));

    hasMore.set(false);
    EXPECT_FALSE(loads.end(*next));
    EXPECT_FALSE(loads.begin(true, [] {})) << "no page after the last";
    EXPECT_FALSE(isLoadingMore());
}

TEST(SelectionTest, ToggleKeepsSelectionOrderAndEndClearsTheMode)
{
    platform::RxList<qint64> ids;
    platform::RxBool mode{true};
    for (const qint64 id : {3, 1, 2, 1})
        toggleSelected(ids, id);
    EXPECT_EQ(ids(), (QList<qint64>{3, 2}));

    endSelection(ids, mode);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_FALSE(mode());
}

QCoro::Task<ApiResponse> answer(int status)
{
    ApiResponse response;
    response.statusCode = status;
    co_return response;
}

TEST(DeleteEachTest, CountsAcceptedAndFailedAnswersInOrder)
{
    QObject owner;
    const QHash<qint64, int> statuses{{1, 204}, {2, 500}, {3, 200}, {4, 201}, {5, 0}};
    QList<qint64> sent;
    QList<qint64> deleted;
    const DeleteEachOutcome outcome = runTask(deleteEach(
        &owner, {1, 2, 3, 4, 5},
        [&](qint64 id) {
            sent.append(id);
            return answer(statuses.value(id));
        },
        isOkOrNoContent, [&](qint64 id) { deleted.append(id); }));

    EXPECT_EQ(sent, (QList<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(deleted, (QList<qint64>{1, 3}));
    EXPECT_EQ(outcome.deleted, 2);
    EXPECT_EQ(outcome.failed, 3);

    // Another notion of success is the caller's.
    deleted.clear();
    runTask(deleteEach(
        &owner, {4, 5}, [&](qint64 id) { return answer(statuses.value(id)); }, &ApiResponse::isSuccess,
        [&](qint64 id) { deleted.append(id); }));
    EXPECT_EQ(deleted, (QList<qint64>{4}));
}

TEST(DeleteEachTest, StopsWhenTheOwnerGoesDuringARequest)
{
    auto owner = std::make_unique<QObject>();
    QList<qint64> sent;
    QList<qint64> deleted;
    const DeleteEachOutcome outcome = runTask(deleteEach(
        owner.get(), {1, 2, 3},
        [&](qint64 id) {
            sent.append(id);
            if (id == 2)
                owner.reset();
            return answer(200);
        },
        isOkOrNoContent, [&](qint64 id) { deleted.append(id); }));

    EXPECT_EQ(sent, (QList<qint64>{1, 2}));
    EXPECT_EQ(deleted, (QList<qint64>{1}));
    EXPECT_EQ(outcome.deleted, 1);
}

} // namespace
