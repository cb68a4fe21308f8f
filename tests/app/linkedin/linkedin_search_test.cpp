// A LinkedIn search run: the job bodies of the three kinds of search, the
// 1500 ms progress poll on the test clock until the job completes or fails,
// one progress request at a time, closing, and adding or discarding the
// leads found.

#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/linkedin/linkedin_search.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// A run uses the first three paths in turn: it creates a job, triggers it, then reads its progress
// once a poll period until the job ends. Adding a found lead posts to the last path. The tests
// script an answer for each path they need, start a controller through the locator, and step the
// test clock to make polls fall due. They then compare the requests recorded by the backend with
// the state the controller shows.
const QString kSearchJobs = u"/ai-sdr/jobs/"_s;
const QString kSearchTrigger = u"/api/sdr/jobs/trigger/"_s;
// The 7 is the job id which the scripted job answers hand out. With another id there the polls
// would go to a path that is not counted here.
const QString kSearchProgress = u"/ai-sdr/jobs/7/progress/"_s;
const QString kSearchPipeline = u"/api/sdr/leads/trigger-pipeline/"_s;

// With no ids the answer still has a "leads" key holding an empty array, which is a different case
// from an answer without the key.
QJsonObject searchProgress(const QString &status, double percent, const QList<qint64> &ids)
{
    QJsonArray leads;
    for (qint64 id : ids)
        leads.append(leadJson(id));
    return QJsonObject{{u"status"_s, status}, {u"percent"_s, percent}, {u"leads"_s, leads}};
}

// Keeps the order of the list, so a comparison with it checks the order of the leads as well as
// which ones are there.
QList<qint64> searchLeadIds(const LinkedinLeadsResultController &c)
{
    QList<qint64> ids;
    for (const LinkedinLeadModel &lead : c.leads)
        ids.append(lead.id);
    return ids;
}

class LinkedinSearchTest : public LinkedinTest
{
protected:
    // Covers the two requests that start a run. The progress answer is left to the test, which
    // must script it before the clock reaches the first poll.
    void answerJobAndTrigger()
    {
        backend.answer("POST", kSearchJobs, Answer::json(QJsonObject{{u"id"_s, 7}, {u"status"_s, u"pending"_s}}, 201));
        backend.answer("POST", kSearchTrigger, Answer::json(QJsonObject{{u"success"_s, true}}));
    }
    // A started run whose job was created and triggered.
    static LinkedinLeadsResultController *startRun(QVariantMap args)
    {
        // The locator takes ownership through the unique_ptr. The pointer returned below is
        // borrowed, and must not be used once the run has been removed and its deletion has been
        // carried out.
        platform::Locator::instance().put(std::make_unique<LinkedinLeadsResultController>(args));
        return &platform::Locator::instance().find<LinkedinLeadsResultController>();
    }
    static void closeRun()
    {
        platform::Locator::instance().remove<LinkedinLeadsResultController>();
        // Lets the work left queued by the removal run now, before another case puts a new run in
        // the locator.
        TestClock::flush();
    }
    LinkedinLeadsResultController *startPolling(QVariantMap args = {})
    {
        answerJobAndTrigger();
        auto *c = startRun(args);
        // ASSERT can't be used here, since it returns without a value and this function has to
        // return the controller.
        EXPECT_TRUE(waitUntil([&] { return c->isPolling(); }));
        return c;
    }
    // Moves the clock a poll period on and waits for that poll's answer.
    void nextPoll(TestClock &clock, const LinkedinLeadsResultController &c, qsizetype expectedRequests)
    {
        // expectedRequests is the total recorded so far, not the number for this step. The count
        // shows that the request arrived, and the flag that its answer has been taken in, so both
        // are needed before the leads can be read.
        clock.step(LinkedinLeadsResultController::kPollMs);
        ASSERT_TRUE(waitUntil([&] {
            return backend.countOf("GET", kSearchProgress) == expectedRequests && !c.isFetchingProgress();
        }));
    }
};

} // namespace

TEST_F(LinkedinSearchTest, JobBodiesOfTheThreeKindsOfSearch)
{
    // The empty values are there on purpose: an empty industry is still sent, while the empty url
    // is left out of a people search.
    const QVariantMap people{{u"keyword"_s, u"head of sales & ops"_s}, {u"agent"_s, 3},
                             {u"unipile_account_id"_s, u"uni-3"_s},     {u"auto_pipeline"_s, true},
                             {u"company"_s, u"Acme"_s},                 {u"industry"_s, u""_s},
                             {u"job_title"_s, u"VP"_s},                 {u"location"_s, u"Berlin"_s},
                             {u"max_results"_s, 30},                    {u"network_distance"_s, u"2nd"_s},
                             {u"source_type"_s, u"build_search"_s},     {u"url"_s, u""_s}};
    // Differs from the people search in the source type alone, so any difference between the two
    // bodies comes from that.
    QVariantMap post = people;
    post[u"source_type"_s] = u"build_via_post_search"_s;
    // The keyword given here must not turn up in the body: a search by address sends the address
    // and no search words.
    const QVariantMap byUrl{{u"url"_s, u"https://www.linkedin.com/search/results/people/?keywords=cfo"_s},
                            {u"keyword"_s, u"ignored"_s},
                            {u"agent"_s, 3},
                            {u"source_type"_s, u"build_via_url"_s}};
    // The argument "keyword" is sent as "keywords", wrapped in a people search address. The words
    // are percent-encoded, so a space becomes %20 and "&" becomes %26; a bare "&" would end the
    // keywords parameter and cut the search to "head of sales ".
    const QJsonObject peopleBody{{u"agent"_s, 3},
                                 {u"auto_pipeline"_s, true},
                                 {u"company"_s, u"Acme"_s},
                                 {u"industry"_s, u""_s},
                                 {u"job_title"_s, u"VP"_s},
                                 {u"keywords"_s, u"https://www.linkedin.com/search/results/people/?keywords="
                                                 "head%20of%20sales%20%26%20ops"_s},
                                 {u"location"_s, u"Berlin"_s},
                                 {u"max_results"_s, 30},
                                 {u"network_distance"_s, u"2nd"_s},
                                 {u"source_type"_s, u"build_search"_s},
                                 {u"unipile_account_id"_s, u"uni-3"_s}};
    // A post search sends the words as they were typed, neither encoded nor wrapped in an address.
    QJsonObject postBody = peopleBody;
    postBody[u"keywords"_s] = u"head of sales & ops"_s;
    postBody[u"source_type"_s] = u"build_via_post_search"_s;
    // Left-out keys take their defaults: 10 results, no pipeline, 1st degree.
    const QJsonObject urlBody{{u"agent"_s, 3},
                              {u"auto_pipeline"_s, false},
                              {u"max_results"_s, 10},
                              {u"source_type"_s, u"build_via_url"_s},
                              {u"unipile_account_id"_s, u""_s},
                              {u"url"_s, u"https://www.linkedin.com/search/results/people/?keywords=cfo"_s}};
    // With no arguments at all the body has the shape of a people search: the source type is
    // empty, and the address ends right after "keywords=".
    const QJsonObject emptyBody{{u"agent"_s, 0},
                                {u"auto_pipeline"_s, false},
                                {u"company"_s, u""_s},
                                {u"industry"_s, u""_s},
                                {u"job_title"_s, u""_s},
                                {u"keywords"_s, u"https://www.linkedin.com/search/results/people/?keywords="_s},
                                {u"location"_s, u""_s},
                                {u"max_results"_s, 10},
                                {u"network_distance"_s, u"1st"_s},
                                {u"source_type"_s, u""_s},
                                {u"unipile_account_id"_s, u""_s}};
    // Refusing the job ends each run after a single request. The last request recorded is
    // therefore the job body under test, and no trigger may follow.
    backend.answer("POST", kSearchJobs, Answer::detail(400, u"no"_s));
    // Naming std::pair in the first entry gives the list its element type, and the plain braces
    // after it are then read as the same pair.
    for (const auto &[args, body] : {std::pair{people, peopleBody}, {post, postBody}, {byUrl, urlBody},
                                     {QVariantMap{}, emptyBody}}) {
        auto *c = startRun(args);
        ASSERT_TRUE(waitUntil([&] { return !c->isLoading(); }));
        EXPECT_EQ(backend.lastRequest().jsonObject(), body) << body.value(u"source_type"_s).toString().toStdString();
        // The locator is asked for the run by its type, so one run is closed before the next is
        // put there.
        closeRun();
    }
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to create search job (400)"_s); }));
    EXPECT_EQ(backend.countOf("POST", kSearchTrigger), 0);
}

TEST_F(LinkedinSearchTest, PollsEveryPeriodUntilTheJobCompletes)
{
    TestClock clock;
    // One answer for each poll, in order. The last one lists lead 1 again, after the test has
    // discarded it, and the third has neither a status nor leads.
    backend.answerSequence("GET", kSearchProgress,
                           {Answer::json(searchProgress(u"running"_s, 42.9, {1, 2})),
                            Answer::json(searchProgress(u"running"_s, 60, {})),
                            Answer::json(QJsonObject{{u"percent"_s, 70}}),
                            Answer::json(searchProgress(u"completed"_s, 100, {1, 2, 3}))});
    auto c = startPolling();
    // No poll is due yet, so the trigger is still the last request. It carries the id taken from
    // the job's answer.
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{u"job_id"_s, 7}}));
    EXPECT_TRUE(c->isLoading());
    // Stops one millisecond short of the period; the single millisecond stepped below then makes
    // the poll due.
    clock.step(LinkedinLeadsResultController::kPollMs - 1);
    EXPECT_EQ(backend.countOf("GET", kSearchProgress), 0) << "the first poll comes one period after the trigger";

    clock.step(1);
    ASSERT_TRUE(waitUntil([&] { return c->leads.size() == 2; }));
    EXPECT_EQ(c->jobStatus(), u"running"_s);
    // The percentage is cut, not rounded: 42.9 shows as 42, where rounding would give 43.
    EXPECT_EQ(c->progressPercent(), 42);
    // Lead 1 goes, which leaves lead 2 alone until the final answer offers 1, 2 and 3.
    c->discardLead(c->leads.at(0).id);

    // The total is 2, as the poll stepped by hand above was the first.
    nextPoll(clock, *c, 2);
    EXPECT_EQ(searchLeadIds(*c), QList<qint64>{2}) << "an empty list keeps the leads found so far";
    nextPoll(clock, *c, 3);
    EXPECT_EQ(c->jobStatus(), QString()) << "a reply without a status keeps polling";
    EXPECT_TRUE(c->isPolling());
    nextPoll(clock, *c, 4);
    EXPECT_EQ(searchLeadIds(*c), (QList<qint64>{2, 3})) << "a discarded lead stays discarded";
    EXPECT_FALSE(c->isPolling());
    EXPECT_FALSE(c->isLoading());
    // Three more periods pass with no further request, so the polling has really ended and the
    // count stays at 4.
    clock.step(3 * LinkedinLeadsResultController::kPollMs);
    EXPECT_EQ(backend.countOf("GET", kSearchProgress), 4);
    closeRun();
}

TEST_F(LinkedinSearchTest, ASlowReplyIsNeverOverlappedAndCloseStopsEverything)
{
    TestClock clock;
    // The delay runs on the test clock and outlasts two more periods: the poll goes out at 1500 ms
    // and its answer at 5500 ms, so the ticks at 3000 and 4500 ms fall while it is still open.
    backend.answer("GET", kSearchProgress,
                   Answer::json(searchProgress(u"running"_s, 10, {1})).withDelay(std::chrono::milliseconds(4000)));
    auto c = startPolling();
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kSearchProgress) == 1; }));
    clock.step(1500);
    clock.step(1500);
    // Gives a request wrongly started by those two ticks the chance to go out. Without it the
    // count could be 1 merely because nothing had run yet.
    TestClock::flush();
    EXPECT_EQ(backend.countOf("GET", kSearchProgress), 1);
    clock.step(1000); // the answer goes out
    ASSERT_TRUE(waitUntil([&] { return c->leads.size() == 1; }));

    backend.answer("GET", kSearchProgress,
                   Answer::json(searchProgress(u"running"_s, 90, {1, 2})).withDelay(std::chrono::milliseconds(1000)));
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kSearchProgress) == 2; }));
    // A QPointer turns null when its object is deleted, so it can be asked later whether the run
    // is gone. The bare pointer is read once more right after the removal, before the flush below.
    QPointer<LinkedinLeadsResultController> closed(c);
    platform::Locator::instance().remove<LinkedinLeadsResultController>();
    EXPECT_FALSE(c->isPolling());
    // Counted after closing, so that a message caused by the late answer would show as a
    // difference.
    const qsizetype shown = toasts->texts.size();
    // Long enough for the delayed answer and for four poll periods, had polling gone on.
    clock.step(6000);
    // The late answer must have gone out before the checks below mean anything; until then there
    // is nothing for a closed run to ignore.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    TestClock::flush();
    EXPECT_FALSE(closed) << "the locator deleted the closed run";
    EXPECT_EQ(toasts->texts.size(), shown);
    EXPECT_EQ(backend.countOf("GET", kSearchProgress), 2);
}

TEST_F(LinkedinSearchTest, FailuresStopTheRunWithTheirMessage)
{
    TestClock clock;
    // A case gives the answers of the three stages and the message expected. Stages after the
    // failing one get an ordinary answer that is not reached.
    struct Case
    {
        const char *name;
        Answer job, trigger, progress;
        QString message;
    };
    const Answer created = Answer::json(QJsonObject{{u"id"_s, 7}}, 201);
    const Answer triggered = Answer::json(QJsonObject{});
    // The cases fail one stage later as they go on. An id sent as the text "7" is not taken for a
    // number, and a 201 to the progress request counts as a failure although it is a success code
    // elsewhere. The last case has a good reply whose status says that the job failed.
    for (const Case &k : {Case{"job refused", Answer::detail(500, u"x"_s), triggered, triggered,
                               u"Failed to create search job (500)"_s},
                          Case{"unreadable job", Answer::json(QJsonObject{{u"id"_s, u"7"_s}}, 201), triggered,
                               triggered, u"Something went wrong"_s},
                          Case{"trigger refused", created, Answer::detail(409, u"x"_s), triggered,
                               u"Failed to trigger job (409)"_s},
                          Case{"progress 201", created, triggered, Answer::json(searchProgress(u"running"_s, 5, {}), 201),
                               u"Failed to fetch progress (201)"_s},
                          Case{"job failed", created, triggered, Answer::json(searchProgress(u"failed"_s, 5, {4})),
                               u"Search job failed. Please try again."_s}}) {
        backend.clearRequests();
        // Cleared for each case, because the whole list is compared below: a failure must give
        // exactly one message.
        toasts->texts.clear();
        backend.answer("POST", kSearchJobs, k.job);
        backend.answer("POST", kSearchTrigger, k.trigger);
        backend.answer("GET", kSearchProgress, k.progress);
        auto *c = startRun(QVariantMap{});
        // A run refused at the job or the trigger stops loading, while one that fails later first
        // reaches polling. Either state ends the wait.
        ASSERT_TRUE(waitUntil([&] { return !c->isLoading() || c->isPolling(); })) << k.name;
        if (c->isPolling()) {
            clock.step(1500);
            ASSERT_TRUE(waitUntil([&] { return !c->isLoading(); })) << k.name;
        }
        EXPECT_TRUE(waitUntil([&] { return !toasts->texts.isEmpty(); })) << k.name;
        EXPECT_EQ(toasts->texts, QStringList{k.message}) << k.name;
        EXPECT_EQ(c->searchFailure(), k.message) << k.name << ": the result pages show why";
        EXPECT_FALSE(c->isPolling()) << k.name;
        closeRun();
    }
}

TEST_F(LinkedinSearchTest, AddingAndDiscardingFoundLeads)
{
    TestClock clock;
    // The first poll already completes the job, so the clock steps below set off no more progress
    // requests.
    backend.answer("GET", kSearchProgress, Answer::json(searchProgress(u"completed"_s, 100, {1, 2, 3, 4})));
    auto c = startPolling();
    EXPECT_FALSE(c->allSelected()) << "nothing found yet";
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return c->leads.size() == 4; }));

    // Two quick taps send one request; the lead is added once it answers.
    backend.answer("POST", kSearchPipeline, Answer::json(QJsonObject{{u"success"_s, true}}).withDelay(std::chrono::milliseconds(100)));
    [[maybe_unused]] auto first = c->addLead(1);
    [[maybe_unused]] auto second = c->addLead(1);
    // Read straight after the calls, while the delayed answer is still outstanding. The id held
    // here marks the lead as being added.
    EXPECT_TRUE(c->addingIds().contains(1));
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", kSearchPipeline) == 1; }));
    clock.step(100);
    ASSERT_TRUE(waitUntil([&] { return c->addedIds().contains(1); }));
    EXPECT_FALSE(c->addingIds().contains(1));
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{u"lead_ids"_s, QJsonArray{1}}}));

    // Add Selected skips the added lead, sends the others one by one, and
    // empties the selection even when one fails; the failed one may retry.
    c->toggleSelect(3);
    EXPECT_FALSE(c->allSelected());
    // Part of the list is selected, so this selects the rest rather than clearing. Lead 3 keeps
    // its place at the front and 1, 2 and 4 follow in list order.
    c->toggleSelectAll();
    EXPECT_TRUE(c->allSelected());
    EXPECT_EQ(c->selectedIds(), (QList<qint64>{3, 1, 2, 4}));
    // The answer depends on the lead asked for: lead 2 is refused and the others are accepted, so
    // one failure falls between two successes.
    backend.handle("POST", kSearchPipeline, [](const loopback::RecordedRequest &request) {
        return request.jsonObject().value(u"lead_ids"_s).toArray().first().toInt() == 2
                   ? Answer::detail(500, u"x"_s)
                   : Answer::json(QJsonObject{});
    });
    backend.clearRequests();
    runTask(c->addSelected());
    QList<int> sent;
    for (const auto &request : backend.requestsTo("POST", kSearchPipeline))
        sent.append(request.jsonObject().value(u"lead_ids"_s).toArray().first().toInt());
    // The selection was 3, 1, 2, 4. Lead 1 is left out as already added, and lead 4 is sent
    // although lead 2 failed just before it.
    EXPECT_EQ(sent, (QList<int>{3, 2, 4}));
    EXPECT_TRUE(c->selectedIds().isEmpty());
    // Lead 1 comes from the first part of the test. Lead 2 is missing, so it isn't marked as added
    // after its refusal.
    EXPECT_EQ(c->addedIds(), (QSet<qint64>{1, 3, 4}));
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to add lead (500)"_s); }));

    // Discarding: one lead, then the selection (added leads included).
    c->toggleSelect(2);
    // Index 1 is lead 2, the one just selected. Discarding it must take it out of the selection as
    // well as out of the list.
    c->discardLead(c->leads.at(1).id);
    EXPECT_EQ(searchLeadIds(*c), (QList<qint64>{1, 3, 4}));
    EXPECT_TRUE(c->selectedIds().isEmpty());
    c->toggleSelect(1);
    c->toggleSelect(4);
    c->discardSelected();
    EXPECT_EQ(searchLeadIds(*c), QList<qint64>{3});
    EXPECT_TRUE(c->selectedIds().isEmpty());
    closeRun();
}
