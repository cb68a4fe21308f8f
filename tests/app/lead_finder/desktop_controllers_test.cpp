// The desktop lead-finder controllers: the run history loaded page by page
// with its first run's people, the outreach pipeline's discovered people and
// companies, the leads for outreach, and the analytics reader and its load.

#include "tests/app/lead_finder/lead_finder_fixture.h"

#include "app/contacts/contact_lists_controllers.h"
#include "app/lead_finder/desktop/find_leads_analytics.h"
#include "app/core/env_settings.h"
#include "tests/support/log_capture.h"
#include "app/lead_finder/desktop/find_leads_desktop_controllers.h"
#include "app/lead_finder/lead_finder_feature.h"
#include "app/lead_finder/mobile/history_tab.h"
#include "app/core/route_bindings.h"
#include "app/lists/panels/app_smart_refresh.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Page `page` of `pages`, two runs each: scheduled, then manual.
QJsonObject desktopRunsPage(int page, int pages)
{
    // The page gives the tens digit of the ids: page 1 holds run 11, which is scheduled, and run
    // 12, left with the trigger that findLeadsRun gives it.
    QJsonObject scheduled = findLeadsRun(page * 10 + 1);
    scheduled[u"trigger"_s] = u"scheduled"_s;
    QJsonObject manual = findLeadsRun(page * 10 + 2);
    // The count covers all pages, two runs on each, while "next" is null on the last page and so
    // ends the paging.
    return QJsonObject{{u"count"_s, pages * 2},
                       {u"next"_s, page < pages ? QJsonValue(u"?page=%1"_s.arg(page + 1)) : QJsonValue()},
                       {u"results"_s, QJsonArray{scheduled, manual}}};
}

// One complete page: the count equals the rows and "next" is null. An empty id list gives a valid
// empty answer.
QJsonObject desktopPeople(QList<qint64> ids)
{
    QJsonArray results;
    for (const qint64 id : ids)
        results.append(QJsonObject{{u"id"_s, id},
                                   {u"name"_s, u"Person %1"_s.arg(id)},
                                   {u"company_name"_s, u"Acme"_s},
                                   {u"status"_s, u"discovered"_s},
                                   {u"created_on"_s, u"2026-12-01T10:00:00Z"_s}});
    return QJsonObject{{u"count"_s, results.size()}, {u"next"_s, QJsonValue()}, {u"results"_s, results}};
}

QJsonObject desktopCompanies(QList<qint64> ids)
{
    QJsonArray results;
    for (const qint64 id : ids)
        results.append(QJsonObject{{u"id"_s, id},
                                   {u"company_name"_s, u"Company %1"_s.arg(id)},
                                   {u"status"_s, u"discovered"_s},
                                   {u"created_on"_s, u"2026-12-01T10:00:00Z"_s}});
    return QJsonObject{{u"count"_s, results.size()}, {u"next"_s, QJsonValue()}, {u"results"_s, results}};
}

// Text that is not valid JSON gives an empty object here and so a default model; a slip in a
// test's literal shows up as zeros and not as a parse error.
FindLeadsAnalyticsModel desktopAnalytics(const QByteArray &json)
{
    return FindLeadsAnalyticsModel::fromJson(QJsonDocument::fromJson(json).object());
}

} // namespace

// Answers settings, profiles and schedules with empty data, so that the tests can concentrate on
// runs, people and analytics. Runs have no answer here; a test that needs them calls serveRuns
// first.
class FindLeadsDesktopTest : public LeadFinderTest
{
protected:
    void SetUp() override
    {
        LeadFinderTest::SetUp();
        backend.answer("GET", u"/find-leads/settings/"_s, Answer::json(QJsonObject{}));
        backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
        backend.answer("GET", u"/find-leads/schedules/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    }

    // Serves as many pages of runs as asked for. The handler outlives this call, so it takes the
    // page count by value.
    void serveRuns(int pages)
    {
        backend.handle("GET", u"/find-leads/runs/"_s, [pages](const loopback::RecordedRequest &request) {
            // A request without a page parameter reads as 0 and is served page 1.
            const int page = request.query.queryItemValue(u"page"_s).toInt();
            return Answer::json(desktopRunsPage(std::max(page, 1), pages));
        });
    }

    // Counts the requests for people whichever run they belong to, so a test can compare before
    // and after without knowing the run's id.
    qsizetype leadRequests() const
    {
        qsizetype count = 0;
        for (const loopback::RecordedRequest &request : backend.requests())
            count += request.method == "GET" && request.path.endsWith(u"/leads/"_s) ? 1 : 0;
        return count;
    }

    // Registers the factory and lets find() build the controller from it. Once the controller has
    // been removed, a further call builds a new one, which the paging test uses between its cases.
    FindLeadsHistoryDesktopController &history()
    {
        auto &locator = platform::Locator::instance();
        locator.lazyPut<FindLeadsHistoryDesktopController>([] { return std::make_unique<FindLeadsHistoryDesktopController>(); });
        return locator.find<FindLeadsHistoryDesktopController>();
    }
};

// The history follows the pages by itself, stops at eight, then selects the newest scheduled run
// and loads its people once.
TEST_F(FindLeadsDesktopTest, HistoryLoadsEveryPageUpToEightAndSelectsTheFirstScheduledRun)
{
    struct Case
    {
        int pages;
        qsizetype requests;
    };
    // Three pages are read to the end; of twelve, eight are read, so the limit and not the last
    // page ends the second case.
    for (const Case c : {Case{3, 3}, Case{12, 8}}) {
        SCOPED_TRACE(c.pages);
        // The counts below would otherwise include the requests of the case before.
        backend.clearRequests();
        serveRuns(c.pages);
        backend.answer("GET", u"/find-leads/runs/*/leads/"_s, Answer::json(QJsonArray{findLeadsLead(1, u"Acme"_s)}));
        FindLeadsHistoryDesktopController &controller = history();
        ASSERT_TRUE(waitUntil([&] { return controller.selectedRun().has_value() && !controller.isLoading(); }));
        EXPECT_EQ(backend.countOf("GET", u"/find-leads/runs/"_s), c.requests);
        EXPECT_EQ(controller.selectedRun()->id, 11);
        // Each page brings one scheduled and one manual run, so either tab holds as many runs as
        // there were pages read.
        EXPECT_EQ(controller.currentRuns().size(), c.requests);
        EXPECT_EQ(controller.runsFor(1).size(), c.requests);
        EXPECT_TRUE(controller.runsFor(2).isEmpty());
        EXPECT_EQ(controller.leads().size(), 1);
        EXPECT_EQ(backend.requestsTo("GET", u"/find-leads/runs/11/leads/"_s).size(), 1);
        // Both controllers go, because the run controller holds the list: if it stayed, the second
        // case would begin with the first one's runs. The history, which reads that list, is
        // removed first.
        platform::Locator::instance().remove<FindLeadsHistoryDesktopController>();
        platform::Locator::instance().remove<FindLeadsController>();
    }
}

// The run controller belongs to another route and may go first: the history
// then lists no runs and a load asks for nothing, rather than reading it.
TEST_F(FindLeadsDesktopTest, HistoryOutlivingTheRunControllerReadsNoRuns)
{
    serveRuns(1);
    backend.answer("GET", u"/find-leads/runs/*/leads/"_s, Answer::json(QJsonArray{}));
    FindLeadsHistoryDesktopController &controller = history();
    ASSERT_TRUE(waitUntil([&] { return controller.selectedRun().has_value() && !controller.isLoading(); }));
    ASSERT_FALSE(controller.runsFor(1).isEmpty());
    platform::Locator::instance().remove<FindLeadsController>();
    // Objects given to deleteLater() are destroyed when this event is handled. Sending it now
    // makes sure the run controller is really gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The history's pointer turns null by itself when the run controller is destroyed, and this is
    // what the reads below depend on.
    EXPECT_FALSE(controller.flc);
    EXPECT_TRUE(controller.runsFor(1).isEmpty());
    EXPECT_TRUE(controller.currentRuns().isEmpty());
    // Taken after the removal, so that the check shows the new load() sent no request.
    const qsizetype asked = backend.countOf("GET", u"/find-leads/runs/"_s);
    runTask(controller.load());
    EXPECT_EQ(backend.countOf("GET", u"/find-leads/runs/"_s), asked);
}

// The error text belongs to one load: choosing another run clears it at once, and a tab without
// runs ends with no selection and no request.
TEST_F(FindLeadsDesktopTest, HistoryWithoutAMatchingRunSelectsNoneAndAFailedLoadSaysSo)
{
    serveRuns(1);
    backend.answer("GET", u"/find-leads/runs/*/leads/"_s, Answer::detail(500, u"down"_s));
    FindLeadsHistoryDesktopController &controller = history();
    // The scheduled run's people fail.
    ASSERT_TRUE(waitUntil([&] { return controller.errorText() == u"Failed to load leads"_s; }));
    EXPECT_FALSE(controller.isLoading());
    EXPECT_TRUE(controller.leads().isEmpty());

    // Another run empties the text before its own request.
    backend.answer("GET", u"/find-leads/runs/*/leads/"_s, findLeadsDelayed(Answer::json(QJsonArray()), 500));
    const qsizetype before = leadRequests();
    // The task is kept instead of being run to its end, so the state in the middle of the load can
    // be checked: the old text is already gone and the loading flag is set.
    auto selecting = controller.selectRun(controller.runsFor(1).first());
    EXPECT_EQ(controller.errorText(), QString());
    EXPECT_TRUE(controller.isLoading());
    // Waits until the request has reached the backend before moving the clock, so that its 500 ms
    // delay has begun.
    ASSERT_TRUE(waitUntil([&] { return leadRequests() == before + 1; }));
    clock.advance(500);
    runTask(std::move(selecting));
    EXPECT_EQ(controller.errorText(), QString());

    const qsizetype asked = leadRequests();
    // The served runs are scheduled or manual and none belongs to tab 2, so there is nothing to
    // select and no people to ask for.
    controller.selectedTab.set(2);
    runTask(controller.autoSelectFirst());
    EXPECT_FALSE(controller.selectedRun().has_value());
    EXPECT_EQ(leadRequests(), asked);
}

TEST_F(FindLeadsDesktopTest, APickedRunsPeopleAreNotReplacedByAnEarlierRunsAnswer)
{
    serveRuns(1);
    // The run selected by itself answers late and with one person, the run picked by hand at once
    // and with two. The number of people therefore tells whose answer is shown.
    backend.answer("GET", u"/find-leads/runs/11/leads/"_s,
                   findLeadsDelayed(Answer::json(QJsonArray{findLeadsLead(1, u"Old"_s)}), 900));
    backend.answer("GET", u"/find-leads/runs/12/leads/"_s,
                   Answer::json(QJsonArray{findLeadsLead(2, u"New"_s), findLeadsLead(3, u"New"_s)}));
    FindLeadsHistoryDesktopController &controller = history();
    // The slow request must be out before the other run is picked, or there would be no earlier
    // answer to drop.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/runs/11/leads/"_s) == 1; }));
    runTask(controller.selectRun(controller.runsFor(1).first()));
    EXPECT_EQ(controller.leads().size(), 2);
    // Now the late answer for run 11 arrives, and flush() lets its handling finish. Run 12 and its
    // two people have to be still there.
    clock.advance(900);
    TestClock::flush();
    EXPECT_EQ(controller.selectedRun()->id, 12);
    EXPECT_EQ(controller.leads().size(), 2);
}

// The controller takes the contacts controller that is already registered instead of making its
// own, and a refused load ends with a text and an empty list.
TEST_F(FindLeadsDesktopTest, LeadsForOutreachReuseTheContactsControllerAndReportAFailedLoad)
{
    auto &locator = platform::Locator::instance();
    // Registered before the tested controller is built, since that one looks for it while it is
    // being set up; the addresses are compared below.
    locator.put(std::make_unique<MasterContactsController>());
    MasterContactsController *registered = &locator.find<MasterContactsController>();
    backend.answer("GET", u"/records/"_s, Answer::detail(500, u"down"_s));
    locator.lazyPut<FindLeadsAddLeadsController>([] { return std::make_unique<FindLeadsAddLeadsController>(); });
    FindLeadsAddLeadsController &controller = locator.find<FindLeadsAddLeadsController>();
    EXPECT_EQ(controller.contactsCtrl, registered);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading(); }));
    EXPECT_EQ(controller.errorText(), u"Failed to load leads"_s);
    EXPECT_TRUE(controller.leads().isEmpty());
    EXPECT_EQ(backend.requestsTo("GET", u"/records/"_s).first().rawQuery, u"all=true"_s);
}

TEST_F(FindLeadsDesktopTest, TheRoutesBindingLoadsDiscoveredPeopleAndCompaniesTogether)
{
    // Both answers wait for the clock. Loading one list after the other would leave the second
    // request unsent, and the wait for both below would fail.
    backend.answer("GET", u"/outreach/discovered-peoples/"_s, findLeadsDelayed(Answer::json(desktopPeople({1, 2})), 300));
    backend.answer("GET", u"/outreach/discovered-companies/"_s, findLeadsDelayed(Answer::detail(500, u"down"_s), 300));
    registerLeadFinderFeature();
    // Goes through the binding the route runs, so this also covers the registration by the
    // feature.
    ASSERT_TRUE(RouteBindings::run(u"FindLeadsBinding"_s));
    auto &controller = platform::Locator::instance().find<FindLeadsLeadsDesktopController>();

    // Both requests are out before either answers.
    ASSERT_TRUE(waitUntil([&] {
        return backend.countOf("GET", u"/outreach/discovered-peoples/"_s) == 1
            && backend.countOf("GET", u"/outreach/discovered-companies/"_s) == 1;
    }));
    EXPECT_TRUE(controller.isPeopleLoading());
    EXPECT_TRUE(controller.isCompaniesLoading());
    // The two lists ask for pages of different sizes, 500 people and 200 companies.
    EXPECT_EQ(backend.requestsTo("GET", u"/outreach/discovered-peoples/"_s).first().rawQuery, u"page_size=500"_s);
    EXPECT_EQ(backend.requestsTo("GET", u"/outreach/discovered-companies/"_s).first().rawQuery, u"page_size=200"_s);
    clock.advance(300);
    ASSERT_TRUE(waitUntil([&] { return !controller.isPeopleLoading() && !controller.isCompaniesLoading(); }));
    EXPECT_EQ(controller.people().size(), 2);
    // During the first load a refusal stays quiet: the companies are empty, no toast appears, and
    // the people are shown all the same.
    EXPECT_TRUE(controller.companies().isEmpty());
    EXPECT_TRUE(toastTexts().isEmpty());

    // A later refusal is no empty list: it reaches the caller and the people
    // read before stay; a later answer fills a list.
    backend.answer("GET", u"/outreach/discovered-peoples/"_s, Answer::detail(404, u"gone"_s));
    backend.answer("GET", u"/outreach/discovered-companies/"_s, Answer::json(desktopCompanies({4, 5, 6})));
    // Called directly, the fetch throws its failure to the caller; the checks below show that the
    // flag is cleared and the two people stay.
    EXPECT_ANY_THROW(runTask(controller.fetchPeople()));
    runTask(controller.fetchCompanies());
    EXPECT_EQ(controller.people().size(), 2);
    EXPECT_FALSE(controller.isPeopleLoading());
    EXPECT_EQ(controller.companies().size(), 3);
}

// An answer that arrives but cannot be read is treated like a refusal: it throws, clears the
// loading flag and leaves the list as it was.
TEST_F(FindLeadsDesktopTest, AnUnreadableDiscoveredListClearsItsFlagReachesTheCallerAndKeepsTheList)
{
    // One row in each list, so that a list kept after the failure can be told from one that was
    // emptied.
    backend.answer("GET", u"/outreach/discovered-peoples/"_s, Answer::json(desktopPeople({1})));
    backend.answer("GET", u"/outreach/discovered-companies/"_s, Answer::json(desktopCompanies({7})));
    auto &locator = platform::Locator::instance();
    locator.lazyPut<FindLeadsLeadsDesktopController>([] { return std::make_unique<FindLeadsLeadsDesktopController>(); });
    auto &controller = locator.find<FindLeadsLeadsDesktopController>();
    ASSERT_TRUE(waitUntil([&] { return !controller.isPeopleLoading() && !controller.isCompaniesLoading(); }));

    // The people's answer is no JSON at all; the companies' is valid JSON with a number where the
    // list should be. Both kinds have to fail.
    backend.answer("GET", u"/outreach/discovered-peoples/"_s, Answer::raw("<html>", "text/html"));
    backend.answer("GET", u"/outreach/discovered-companies/"_s, Answer::json(QJsonObject{{u"results"_s, 3}}));
    EXPECT_ANY_THROW(runTask(controller.fetchPeople()));
    EXPECT_ANY_THROW(runTask(controller.fetchCompanies()));
    EXPECT_FALSE(controller.isPeopleLoading());
    EXPECT_FALSE(controller.isCompaniesLoading());
    EXPECT_EQ(controller.people().size(), 1);
    EXPECT_EQ(controller.companies().size(), 1);
}

TEST_F(FindLeadsDesktopTest, TheDiscoveredListAskedForLastWinsAndNothingLandsAfterClosing)
{
    backend.answer("GET", u"/outreach/discovered-peoples/"_s, Answer::json(desktopPeople({})));
    backend.answer("GET", u"/outreach/discovered-companies/"_s, Answer::json(desktopCompanies({})));
    auto &locator = platform::Locator::instance();
    locator.lazyPut<FindLeadsLeadsDesktopController>([] { return std::make_unique<FindLeadsLeadsDesktopController>(); });
    auto &controller = locator.find<FindLeadsLeadsDesktopController>();
    ASSERT_TRUE(waitUntil([&] { return !controller.isPeopleLoading() && !controller.isCompaniesLoading(); }));

    // A slow load, then a quick one: the slow answer arrives last and is dropped.
    backend.answer("GET", u"/outreach/discovered-peoples/"_s, findLeadsDelayed(Answer::json(desktopPeople({1})), 900));
    // Started and held, so that a second load can overtake it.
    auto slow = controller.fetchPeople();
    // The first load and the slow one make two. The wait matters: an answer replaced before the
    // slow request arrived would serve that request as well.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/outreach/discovered-peoples/"_s) == 2; }));
    backend.answer("GET", u"/outreach/discovered-peoples/"_s, Answer::json(desktopPeople({2, 3})));
    runTask(controller.fetchPeople());
    // The newest load is over, so the flag is down although the slow one is still out; the late
    // answer must not raise it again either.
    EXPECT_FALSE(controller.isPeopleLoading());
    clock.advance(900);
    runTask(std::move(slow));
    EXPECT_EQ(controller.people().size(), 2);
    EXPECT_FALSE(controller.isPeopleLoading());

    // A load still out when the page goes away.
    backend.answer("GET", u"/outreach/discovered-companies/"_s, findLeadsDelayed(Answer::json(desktopCompanies({9})), 500));
    auto late = controller.fetchCompanies();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/outreach/discovered-companies/"_s) == 2; }));
    // The controller is destroyed while its load is suspended. When the clock then lets the answer
    // through, the task has to finish without touching it.
    locator.remove<FindLeadsLeadsDesktopController>();
    clock.advance(500);
    runTask(std::move(late));
    EXPECT_FALSE(locator.isRegistered<FindLeadsLeadsDesktopController>());
}

// Needs neither backend nor fixture, as it tests the reader alone: a value of the wrong kind falls
// back to its default and does not spoil the rest of the object.
TEST(FindLeadsAnalyticsReader, ReadsCountsListsAndNestedObjectsLeniently)
{
    const FindLeadsAnalyticsModel empty = desktopAnalytics("{}");
    EXPECT_EQ(empty, FindLeadsAnalyticsModel());

    // Whole numbers count, also as text: "12" and 12.0 are 12, while "12.5", 3.5 and true become
    // 0. An object in place of a list gives an empty list. Of the countries, the bare string is
    // skipped and "4" is read as 4. The numeric label 42 becomes text, and a null object reads as
    // a default one.
    const FindLeadsAnalyticsModel read = desktopAnalytics(R"({
        "companies": "12", "people": 12.0, "total": "12.5", "with_email": 7, "with_linkedin": 3.5, "contacted": true,
        "by_industry": {"label": "SaaS", "value": 3},
        "by_country": ["Germany", {"label": "France", "value": "4"}],
        "top_companies": [{"label": 42, "value": 2}],
        "outreach": null, "prev": {"companies": 5},
        "buckets": [{"label": "Week 1", "total": 3}, {"label": "Week 2", "date": "2026-12-07"}]})");
    EXPECT_EQ(read.companies, 12);
    EXPECT_EQ(read.people, 12); // JSON keeps no difference between 12 and 12.0
    EXPECT_EQ(read.total, 0);
    EXPECT_EQ(read.withEmail, 7);
    EXPECT_EQ(read.withLinkedin, 0);
    EXPECT_EQ(read.contacted, 0);
    EXPECT_TRUE(read.byIndustry.isEmpty());
    EXPECT_EQ(read.byCountry, (QList<AnalyticsLabelValue>{{u"France"_s, 4}}));
    EXPECT_EQ(read.topCompanies.first().label, u"42"_s);
    EXPECT_EQ(read.outreach, AnalyticsOutreach());
    EXPECT_EQ(read.prev.companies, 5);
    ASSERT_EQ(read.buckets.size(), 2);
    // A bucket without a date keeps that apart from an empty date, as the optional stays unset.
    EXPECT_FALSE(read.buckets.at(0).date.has_value());
    EXPECT_EQ(read.buckets.at(0).label, u"Week 1"_s);
    EXPECT_EQ(read.buckets.at(1).date, std::optional<QString>(u"2026-12-07"_s));
}

// A range asked for later wins: the late answer to the range before it is dropped.
TEST_F(FindLeadsDesktopTest, AnalyticsShowTheNewestRangeWhenAnEarlierAnswerComesLate)
{
    backend.handle("GET", u"/find-leads/analytics/"_s, [](const loopback::RecordedRequest &request) {
        const int range = request.queryValue(u"range"_s).toInt();
        // The count repeats the range that was asked for, so the model shown tells which request
        // it came from.
        const Answer answer = Answer::json(QJsonObject{{u"companies"_s, range}});
        return range == 30 ? findLeadsDelayed(answer, 200) : answer;
    });
    auto &locator = platform::Locator::instance();
    locator.lazyPut<FindLeadsAnalyticsDesktopController>([] { return std::make_unique<FindLeadsAnalyticsDesktopController>(); });
    FindLeadsAnalyticsDesktopController &controller = locator.find<FindLeadsAnalyticsDesktopController>();
    ASSERT_TRUE(waitUntil([&] { return controller.analytics().has_value() && !controller.isLoading(); }));
    controller.range.set(30);
    // Left open with range 30, whose answer is held for 200 ms, while the next fetch asks for 7
    // and is answered at once.
    auto late = controller.fetch();
    controller.range.set(7);
    runTask(controller.fetch());
    EXPECT_EQ(controller.analytics()->companies, 7);
    // Passes the 200 ms, so the answer for 30 does arrive; the count has to stay at 7.
    clock.advance(250);
    runTask(std::move(late));
    EXPECT_EQ(controller.analytics()->companies, 7);
    EXPECT_FALSE(controller.isLoading());
}

// One controller goes through a good load and then three kinds of failure: an error status, an
// answer of the wrong shape and no answer. In each of them the last good figures stay on display.
TEST_F(FindLeadsDesktopTest, AnalyticsLoadTheRangeAndKeepTheLastGoodAnswerOnFailure)
{
    backend.answer("GET", u"/find-leads/analytics/"_s, Answer::json(QJsonObject{{u"companies"_s, 9}}));
    auto &locator = platform::Locator::instance();
    locator.lazyPut<FindLeadsAnalyticsDesktopController>([] { return std::make_unique<FindLeadsAnalyticsDesktopController>(); });
    FindLeadsAnalyticsDesktopController &controller = locator.find<FindLeadsAnalyticsDesktopController>();
    ASSERT_TRUE(waitUntil([&] { return controller.analytics().has_value() && !controller.isLoading(); }));
    EXPECT_EQ(controller.analytics()->companies, 9);
    // A new controller asks for a range of 90 without anyone choosing it.
    EXPECT_EQ(backend.requestsTo("GET", u"/find-leads/analytics/"_s).first().rawQuery, u"range=90"_s);

    backend.answer("GET", u"/find-leads/analytics/"_s, Answer::detail(503, u"busy"_s));
    runTask(controller.fetch());
    EXPECT_TRUE(controller.hasError());
    // An HTTP status gives the text with its code; the server's own "busy" is not shown.
    EXPECT_EQ(controller.errorText(), u"Server error 503"_s);
    EXPECT_EQ(controller.analytics()->companies, 9);

    // Valid JSON, but a list where an object is expected. It fails as unreadable, so the text must
    // no longer be the one about the status.
    backend.answer("GET", u"/find-leads/analytics/"_s, Answer::json(QJsonArray{1, 2}));
    runTask(controller.fetch());
    EXPECT_TRUE(controller.hasError());
    EXPECT_NE(controller.errorText(), u"Server error 503"_s);

    // A good answer clears the flag but leaves the old text.
    backend.answer("GET", u"/find-leads/analytics/"_s, Answer::json(QJsonObject{{u"companies"_s, 10}}));
    const QString before = controller.errorText();
    runTask(controller.fetch());
    EXPECT_FALSE(controller.hasError());
    EXPECT_EQ(controller.errorText(), before);
    EXPECT_EQ(controller.analytics()->companies, 10);

    // No answer at all: the error's own text, and the log line, not "Server error 0".
    LogCapture capture;
    // Points the app away from the loopback backend so that the request gets no HTTP status. The
    // log capture already exists by then and so catches the line the fetch writes.
    EnvSettings::setBaseUrl(u"http://127.0.0.1:9"_s);
    runTask(controller.fetch());
    EXPECT_TRUE(controller.hasError());
    EXPECT_FALSE(controller.errorText().isEmpty());
    EXPECT_FALSE(controller.errorText().startsWith(u"Server error"_s)) << controller.errorText().toStdString();
    EXPECT_TRUE(capture.contains(u"Analytics fetch error: "_s));
    // Still the 10 of the last good answer, not the 9 from the start.
    EXPECT_EQ(controller.analytics()->companies, 10);
}

// Loading more appends the next page and marks the end after the last one; a refresh starts again
// from page 1 and lifts that mark.
TEST_F(FindLeadsDesktopTest, TheHistoryTabsLoadMoreEndsInNoMoreDataOnTheLastPage)
{
    serveRuns(2);
    auto &locator = platform::Locator::instance();
    locator.lazyPut<HistoryTabController>([] { return std::make_unique<HistoryTabController>(); });
    HistoryTabController &tabs = locator.find<HistoryTabController>();
    // Waits for the first page to be in and idle, so that the call below asks for page 2.
    ASSERT_TRUE(waitUntil([&] { return tabs.flc->runs().size() == 2 && !tabs.flc->isLoadingRuns(); }));
    RefreshController *manual = tabs.refreshController(1);
    runTask(tabs.onLoading(manual));
    EXPECT_EQ(tabs.flc->runs().size(), 4);
    EXPECT_EQ(manual->loadState(), RefreshController::LoadState::NoMore);
    // With the end reached this sends nothing: the count stays at two, one request for each page.
    runTask(tabs.onLoading(manual));
    EXPECT_EQ(backend.countOf("GET", u"/find-leads/runs/"_s), 2);

    runTask(tabs.onRefresh());
    // The refresh replaces the four runs with the first page's two instead of adding to them.
    EXPECT_EQ(tabs.flc->runs().size(), 2);
    EXPECT_NE(manual->loadState(), RefreshController::LoadState::NoMore);
}

// The run list belongs to another route's scope: when it goes while the
// next page is out, the history's load-more ends with no more data instead
// of reading it.
TEST_F(FindLeadsDesktopTest, TheHistoryTabsLoadMoreOutlivingTheRunListEndsInNoMoreData)
{
    serveRuns(3);
    auto &locator = platform::Locator::instance();
    locator.lazyPut<HistoryTabController>([] { return std::make_unique<HistoryTabController>(); });
    HistoryTabController &tabs = locator.find<HistoryTabController>();
    ASSERT_TRUE(waitUntil([&] { return tabs.flc && tabs.flc->runs().size() == 2 && !tabs.flc->isLoadingRuns(); }));
    // Put in place after the first page, so it meets the load-more request. It removes the run
    // controller while that request waits for its answer, and the deferred delete completes the
    // removal before the page is returned.
    backend.handle("GET", u"/find-leads/runs/"_s, [](const loopback::RecordedRequest &) {
        platform::Locator::instance().remove<FindLeadsController>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Answer::json(desktopRunsPage(2, 3));
    });
    RefreshController *manual = tabs.refreshController(1);
    runTask(tabs.onLoading(manual));
    EXPECT_FALSE(tabs.flc);
    // The server still had a third page, so "no more data" comes from the missing run list and not
    // from the paging.
    EXPECT_EQ(manual->loadState(), RefreshController::LoadState::NoMore);
    // Without a run list the refresh has nothing to reload: the count stays at the first page and
    // the load-more.
    runTask(tabs.onRefresh());
    EXPECT_EQ(backend.countOf("GET", u"/find-leads/runs/"_s), 2);
}
