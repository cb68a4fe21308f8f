// EmailMainController: the list queries and paging of both lead lists, the
// newest load of a list winning, the debounced search, the statistics range
// and the template save.

#include "tests/app/email_agent/email_agent_fixture.h"

#include "tests/support/test_clock.h"

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

// Runs the controller against prepared loopback answers and checks both the state it ends in and
// the exact queries it sent. A test sets the answers first, because started() creates the
// controller and with it the start-up loads, then changes an answer and triggers the next load.
// Tests about overlapping loads use TestClock: they hold the tasks, wait until a request is
// recorded, and step the clock to choose which answer lands first. Request counts are taken
// relative to the start-up ones, or include them, so an added start-up request shifts these
// numbers.
TEST_F(EmailAgentTest, ListQueriesInOrderAndFormEncoded)
{
    backend.answer("GET", kContacts, Answer::json(emailPage(false, 1, 20, 45, true)));
    backend.answer("GET", kCompanies, Answer::json(emailPage(true, 1, 20, 30, true)));
    EmailMainController &c = started();
    EXPECT_EQ(contactRequests().last().rawQuery, u"page=1&page_size=20"_s);
    EXPECT_EQ(c.leads.size(), 20);
    EXPECT_EQ(c.leadsTotal(), 45);
    // The field holds the page to ask for next, not the one last read, so it is 2 after the first
    // page.
    EXPECT_EQ(c.leadsPage, 2);
    EXPECT_EQ(c.companyLeads.size(), 20);

    c.statusFilter.set(u"opened"_s);
    c.searchText.set(u"  a b&c "_s);
    c.leadsDateFrom.set(QDateTime(QDate(2025, 3, 7), QTime(0, 0)));
    // The search is trimmed and form-encoded: "  a b&c " becomes a+b%26c, with the ampersand
    // escaped so it cannot start a new parameter. A start date without an end is sent alone here,
    // unlike in the statistics query.
    EXPECT_EQ(c.buildListQuery(3), u"page=3&page_size=20&status_filter=opened&search=a+b%26c&run_date_after=2025-03-07"_s);
    c.leadsDateTo.set(QDateTime(QDate(2025, 3, 9), QTime(0, 0)));
    c.statusFilter.set(u"all"_s);
    c.searchText.set(u"   "_s);
    // The status "all" and a search of blanks mean no filter, so their keys are left out rather
    // than sent empty.
    EXPECT_EQ(c.buildListQuery(1), u"page=1&page_size=20&run_date_after=2025-03-07&run_date_before=2025-03-09"_s);

    // A preset filter reloads both lists from their first page.
    c.onDateFilterApplied(std::nullopt, u"all"_s, std::nullopt);
    // The filter change is not awaited, so the busy flags of both lists tell when its loads have
    // ended.
    ASSERT_TRUE(waitUntil([&] { return !c.isLeadsLoading() && !c.isCompaniesLoading(); }));
    // The dates set earlier are gone from the query, as the preset was applied with no dates.
    EXPECT_EQ(contactRequests().last().rawQuery, u"page=1&page_size=20"_s);
    EXPECT_EQ(companyRequests().last().rawQuery, u"page=1&page_size=20"_s);
    EXPECT_EQ(c.leadsDatePreset(), u"all"_s);
}

TEST_F(EmailAgentTest, PagingAdvancesOnlyOnSuccess)
{
    backend.answer("GET", kContacts, Answer::json(emailPage(false, 1, 20, 25, true)));
    EmailMainController &c = started();
    ASSERT_EQ(c.leadsPage, 2);

    backend.answer("GET", kContacts, Answer::detail(500, u"boom"_s));
    // A failed page leaves the page number, the 20 rows and the "more" flag alone, so the next
    // call can ask for the same page again.
    EXPECT_FALSE(runTask(c.loadMore())) << "the next page tells it failed";
    EXPECT_EQ(c.leadsPage, 2);
    EXPECT_EQ(c.leads.size(), 20);
    EXPECT_TRUE(c.leadsHasMore());

    // An unreadable answer is a failure too.
    backend.answer("GET", kContacts, Answer::json(QJsonObject{{u"count"_s, u"5"_s}}));
    // The count is a text, which the strict reader rejects, so an answer with a good status still
    // must not advance the page.
    runTask(c.loadMore());
    EXPECT_EQ(c.leadsPage, 2);

    // The same page is asked again; the last one ends the paging.
    backend.answer("GET", kContacts, Answer::json(emailPage(false, 21, 5, 25, false)));
    EXPECT_TRUE(runTask(c.loadMore()));
    // Page 2 is asked for a third time, after two failures, and its 5 rows join the first 20.
    EXPECT_TRUE(contactRequests().last().rawQuery.startsWith(u"page=2&"_s));
    EXPECT_EQ(c.leads.size(), 25);
    EXPECT_EQ(c.leadsPage, 3);
    EXPECT_FALSE(c.leadsHasMore());

    // A page without results appends nothing but still advances.
    backend.answer("GET", kContacts, Answer::json(QJsonObject{{u"count"_s, 25}}));
    // The "more" flag is already false, yet the call still sends a request and moves from page 3
    // to 4: stopping at the end is left to the caller.
    runTask(c.loadMore());
    EXPECT_EQ(c.leads.size(), 25);
    EXPECT_EQ(c.leadsPage, 4);

    // A failed refresh keeps the list empty and reports the failure.
    backend.answer("GET", kContacts, Answer::detail(502, u"down"_s));
    // A reset empties the list and goes back to page 1 before it asks, so a failure here leaves no
    // rows, unlike a failed next page.
    EXPECT_FALSE(runTask(c.fetchLeads(true)));
    EXPECT_TRUE(c.leads().isEmpty());
    EXPECT_EQ(c.leadsPage, 1);
    EXPECT_FALSE(c.leadsError().isEmpty()) << "the page shows why";
}

TEST_F(EmailAgentTest, ResetEmptiesAtOnceAndAStaleAnswerIsDropped)
{
    // Delayed answers arrive as this clock is stepped, which fixes their order without real
    // waiting.
    TestClock clock;
    backend.answer("GET", kCompanies, Answer::json(emailPage(true, 1, 20, 40, true)));
    EmailMainController &c = started();
    ASSERT_EQ(c.companyLeads.size(), 20);

    // A slow first page, then a reset while it is on its way.
    backend.answer("GET", kCompanies, Answer::json(emailPage(true, 100, 20, 40, true)).withDelay(500ms));
    // Kept in a variable and not run to its end, so the load stays under way while the others
    // start.
    auto slow = c.fetchCompanyLeads(false);
    // The slow request has to reach the backend before its answer is replaced below; otherwise it
    // could be given the reset's answer. The count is 2 with the start-up load.
    ASSERT_TRUE(waitUntil([&] { return companyRequests().size() == 2; }));
    // A load-more during that load is ignored.
    auto ignored = c.fetchCompanyLeads(false);
    EXPECT_EQ(companyRequests().size(), 2);

    backend.answer("GET", kCompanies, Answer::json(emailPage(true, 500, 3, 3, false)).withDelay(100ms));
    // A reset goes ahead although a load is running, where the load-more above was turned away.
    auto reset = c.fetchCompanyLeads(true);
    EXPECT_TRUE(c.companyLeads().isEmpty()) << "a reset empties the list before asking";
    EXPECT_EQ(c.companiesPage, 1);
    ASSERT_TRUE(waitUntil([&] { return companyRequests().size() == 3; }));
    // The reset's answer is due after 100 ms; the older one still has 400 ms to go.
    clock.step(100);
    ASSERT_TRUE(waitUntil([&] { return c.companyLeads.size() == 3; }));
    // Now 100 + 400 = 500 ms have passed and the older answer arrives, after the list was filled
    // by the newer one.
    clock.step(400);
    // All three tasks are run to their end before the checks, so the late answer has had its
    // chance to do harm.
    runTask(std::move(slow));
    runTask(std::move(ignored));
    runTask(std::move(reset));
    EXPECT_EQ(c.companyLeads.size(), 3) << "the older answer never lands";
    EXPECT_EQ(c.companyLeads().first().id, 500);
    // The reset moved the page from 1 to 2; a stale answer that still counted would have made it
    // 3.
    EXPECT_EQ(c.companiesPage, 2);
    EXPECT_FALSE(c.companiesHasMore());
    EXPECT_FALSE(c.isCompaniesLoading());
}

TEST_F(EmailAgentTest, SearchIsDebouncedAndRefreshReloadsBothLists)
{
    TestClock clock;
    EmailMainController &c = started();
    const qsizetype contacts = contactRequests().size();
    // Counted after start-up, so the checks below look at the added requests alone.
    const qsizetype companies = companyRequests().size();
    // Each change starts the 400 ms pause anew. By the check below 300 + 399 + 399 = 1098 ms have
    // passed since the first letter, but 399 since the last, so nothing has been asked yet.
    c.onSearchChanged(u"a"_s);
    clock.step(300);
    c.onSearchChanged(u"ab"_s);
    clock.step(399);
    c.onSearchChanged(u"ab c"_s);
    clock.step(399);
    EXPECT_EQ(contactRequests().size(), contacts);
    // The 400th millisecond since the last change sends one request per list, with the final text.
    clock.step(1);
    ASSERT_TRUE(waitUntil([&] { return contactRequests().size() == contacts + 1 && companyRequests().size() == companies + 1; }));
    EXPECT_EQ(c.searchText(), u"ab c"_s);
    EXPECT_EQ(contactRequests().last().rawQuery, u"page=1&page_size=20&search=ab+c"_s);
    EXPECT_EQ(companyRequests().last().rawQuery, u"page=1&page_size=20&search=ab+c"_s);
    ASSERT_TRUE(waitUntil([&] { return !c.isLeadsLoading() && !c.isCompaniesLoading(); }));
    // Another second brings no further request, so the earlier letters left no timer behind.
    clock.step(1000);
    EXPECT_EQ(contactRequests().size(), contacts + 1);

    c.onStatusFilterChanged(u"pending"_s);
    c.onRefresh();
    // One load from the search, one from the status change and one from the refresh make three per
    // list. The clock is not stepped here, so the last two do not wait for the search pause.
    ASSERT_TRUE(waitUntil([&] { return companyRequests().size() == companies + 3; }));
    EXPECT_EQ(contactRequests().size(), contacts + 3);
    EXPECT_EQ(companyRequests().last().queryValue(u"status_filter"_s), u"pending"_s);
}

TEST_F(EmailAgentTest, StatisticsRangeAndFailure)
{
    const QJsonObject stats{{u"emails_sent"_s, 12}, {u"opened_companies"_s, 4}};
    backend.answer("GET", kStats, Answer::json(stats));
    EmailMainController &c = started();
    // With no range chosen at start-up, the query carries no dates at all.
    EXPECT_EQ(backend.requestsTo("GET", kStats).last().rawQuery, QString());
    ASSERT_TRUE(c.funnelStats());
    EXPECT_EQ(c.funnelStats()->openedCompanies, 4);

    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    runTask(c.onDateRangeSelected(u"Today"_s));
    // Both ends fall on the same day, so the one date fills both parameters.
    EXPECT_EQ(backend.requestsTo("GET", kStats).last().rawQuery,
              u"run_date_after=%1&run_date_before=%1"_s.arg(today));
    EXPECT_FALSE(c.isStatsLoading());

    const QDateTime from(QDate(2025, 1, 2), QTime(0, 0));
    const QDateTime to(QDate(2025, 1, 9), QTime(0, 0));
    runTask(c.onDateRangeSelected(u"Custom Range"_s, from, to));
    EXPECT_EQ(c.selectedDateRange(), u"Custom Range"_s);
    EXPECT_EQ(backend.requestsTo("GET", kStats).last().rawQuery,
              u"run_date_after=2025-01-02&run_date_before=2025-01-09"_s);
    // A custom range with one end missing is dropped whole: both stored dates are cleared and the
    // statistics are asked for without dates.
    runTask(c.onDateRangeSelected(u"Custom Range"_s, from, std::nullopt));
    EXPECT_FALSE(c.dateFrom() || c.dateTo());
    EXPECT_EQ(backend.requestsTo("GET", kStats).last().rawQuery, QString());
    // Only a start: no date at all.
    c.dateFrom.set(from);
    EXPECT_TRUE(c.buildDateFilters().isEmpty());

    backend.answer("GET", kStats, Answer::detail(500, u"boom"_s));
    runTask(c.fetchStats());
    // The message carries the HTTP status, and the figures of the last good answer stay available
    // beside it.
    EXPECT_EQ(c.statsError(), u"Failed to load stats (500)"_s);
    ASSERT_TRUE(c.funnelStats());
    EXPECT_EQ(c.funnelStats()->emailsSent, 12);

    // An unreadable answer is a failure too; the next good one clears it.
    backend.answer("GET", kStats, Answer::raw("[1,2]", "application/json"));
    // Valid JSON, but an array where an object is expected. Just the start of the message is
    // compared, since its detail is not fixed by this test.
    runTask(c.fetchStats());
    EXPECT_TRUE(c.statsError().startsWith(u"Failed to load stats ("_s)) << c.statsError().toStdString();
    backend.answer("GET", kStats, Answer::json(stats));
    runTask(c.retryStats());
    EXPECT_TRUE(c.statsError().isEmpty());
}

TEST_F(EmailAgentTest, TemplatesLoadAndSave)
{
    // The renamed template is the second one, so the checks can tell that the first is left alone.
    const QJsonArray templates{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Intro"_s}},
                               QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Follow up"_s}}};
    backend.answer("GET", kTemplates, Answer::json(QJsonObject{{u"results"_s, templates}}));
    EmailMainController &c = started();
    ASSERT_EQ(c.aiTemplates.size(), 2);

    const QJsonObject saved{{u"id"_s, 2}, {u"name"_s, u"Second"_s}, {u"is_default"_s, true}};
    backend.answer("PATCH", u"/email-ai-templates/2/"_s, Answer::json(saved));
    // An edit that changed every field (the table of one field changed is in
    // email_edit_bodies_test.cpp).
    const auto edit = [](const StoredRecord &stored, const QString &name, const QString &subject, const QString &body,
                         bool isDefault) {
        // The key list names what the edit may send, and the stored record is what the new values
        // are set against.
        edit_body::EditBody request(stored, {u"name"_s, u"subject"_s, u"body"_s, u"is_default"_s});
        request.put(u"name"_s, name).put(u"subject"_s, subject).put(u"body"_s, body).put(u"is_default"_s, isDefault);
        return request;
    };
    EXPECT_TRUE(runTask(c.updateTemplate(2, edit(c.aiTemplates().at(1).stored, u"Second"_s, u"<p>Hi</p>"_s,
                                                 u"<p>Body</p>"_s, true))));
    const auto patch = backend.requestsTo("PATCH", u"/email-ai-templates/2/"_s).last();
    // Compared as raw text, so the order of the keys counts as well as their values, and no other
    // key, such as the id, may slip in.
    EXPECT_EQ(patch.body, R"({"name":"Second","subject":"<p>Hi</p>","body":"<p>Body</p>","is_default":true})");
    // The entry with the matching id takes over the server's answer in its old place.
    EXPECT_EQ(c.aiTemplates().at(1).name, u"Second"_s);
    EXPECT_TRUE(c.aiTemplates().at(1).isDefault);
    EXPECT_EQ(c.aiTemplates().at(0).name, u"Intro"_s);

    // Not in the list: saved, list unchanged; a failed save is false.
    backend.answer("PATCH", u"/email-ai-templates/9/"_s, Answer::json(QJsonObject{{u"id"_s, 9}}));
    // Template 9 is saved by the server, so the result is true, but there is no entry to replace
    // and the answer is not added to the list.
    EXPECT_TRUE(runTask(c.updateTemplate(9, edit({}, u"X"_s, {}, {}, false))));
    EXPECT_EQ(c.aiTemplates.size(), 2);
    backend.answer("PATCH", u"/email-ai-templates/2/"_s, Answer::detail(400, u"bad"_s));
    // After a refused save the list still shows the name the server last confirmed, not the "Y"
    // that was tried.
    EXPECT_FALSE(runTask(c.updateTemplate(2, edit(c.aiTemplates().at(1).stored, u"Y"_s, {}, {}, false))));
    EXPECT_EQ(c.aiTemplates().at(1).name, u"Second"_s);
}

TEST_F(EmailAgentTest, TheNewestStatisticsRangeWinsAndAloneEndsTheBusyFlag)
{
    struct Case {
        const char *name;
        // How long the backend holds back the answer to the first range chosen, and below it the
        // answer to the second.
        std::chrono::milliseconds olderDelay;
        std::chrono::milliseconds newerDelay;
    };
    for (const Case &test : {Case{"older answer after the newer", 500ms, 100ms}, Case{"older answer first", 100ms, 500ms}}) {
        SCOPED_TRACE(test.name);
        // Starts each row with a new controller, without the range chosen in the last one.
        platform::Locator::instance().reset();
        // Start-up shows 0, the older range 1 and the newer 2, so the figure on show tells whose
        // answer was taken.
        backend.answer("GET", kStats, Answer::json(QJsonObject{{u"emails_sent"_s, 0}}));
        EmailMainController &c = started();
        TestClock clock;
        // The answers are handed out in the order of the requests, so the older range must be seen
        // at the backend before the newer one is chosen.
        backend.answerSequence("GET", kStats,
                               {Answer::json(QJsonObject{{u"emails_sent"_s, 1}}).withDelay(test.olderDelay),
                                Answer::json(QJsonObject{{u"emails_sent"_s, 2}}).withDelay(test.newerDelay)});
        const qsizetype asked = backend.requestsTo("GET", kStats).size();
        auto older = c.onDateRangeSelected(u"Today"_s);
        ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", kStats).size() == asked + 1; }));
        auto newer = c.onDateRangeSelected(u"Custom Range"_s, QDateTime(QDate(2025, 1, 2), QTime(0, 0)),
                                           QDateTime(QDate(2025, 1, 9), QTime(0, 0)));
        ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", kStats).size() == asked + 2; }));
        EXPECT_TRUE(c.isStatsLoading());

        const bool olderFirst = test.olderDelay < test.newerDelay;
        // Steps to the earlier of the two answers, 100 ms in both rows, and finishes just the task
        // that it belongs to; the other answer is still held back.
        clock.step(int(std::min(test.olderDelay, test.newerDelay).count()));
        runTask(std::move(olderFirst ? older : newer));
        // With the older answer first, the newer load is still under way, so neither the busy flag
        // nor the figures from start-up may change yet.
        if (olderFirst) {
            EXPECT_TRUE(c.isStatsLoading()) << "the older range's answer does not end the newer load";
            ASSERT_TRUE(c.funnelStats());
            EXPECT_EQ(c.funnelStats()->emailsSent, 0) << "nor does it show";
        }
        // The rest of the way to the later answer: 500 - 100 = 400 ms.
        clock.step(int((std::max(test.olderDelay, test.newerDelay) - std::min(test.olderDelay, test.newerDelay)).count()));
        runTask(std::move(olderFirst ? newer : older));
        ASSERT_TRUE(c.funnelStats());
        // Holds in both orders, so the choice made last decides and not the answer that comes
        // last.
        EXPECT_EQ(c.funnelStats()->emailsSent, 2) << "the custom range's figures stay";
        EXPECT_EQ(c.selectedDateRange(), u"Custom Range"_s);
        EXPECT_FALSE(c.isStatsLoading());
    }
}

TEST_F(EmailAgentTest, AResetOvertakingANextPageVoidsIt)
{
    TestClock clock;
    backend.answer("GET", kContacts, Answer::json(emailPage(false, 1, 20, 60, true)));
    EmailMainController &c = started();
    // The next page takes the first, delayed answer and the reset the second, immediate one.
    backend.answerSequence("GET", kContacts,
                           {Answer::json(emailPage(false, 21, 20, 60, true)).withDelay(500ms),
                            Answer::json(emailPage(false, 900, 2, 2, false))});
    auto more = c.loadMore();
    // Makes sure that the next page was asked for before the reset; in the other order the two
    // would swap answers.
    ASSERT_TRUE(waitUntil([&] { return contactRequests().size() == 2; }));
    // The reset runs to its end while the next page is still held back, and leaves its own 2 rows.
    EXPECT_TRUE(runTask(c.fetchLeads(true)));
    EXPECT_EQ(c.leads.size(), 2);
    // The overtaken page of 20 rows arrives now; appended, it would make 22 rows from two
    // different lists.
    clock.step(500);
    EXPECT_TRUE(runTask(std::move(more))) << "a void page is no failure to tell";
    EXPECT_EQ(c.leads.size(), 2) << "the overtaken page is not appended";
    // Page 1 of the reset moved the number to 2, and the void page must not push it to 3, or the
    // real second page would be skipped.
    EXPECT_EQ(c.leadsPage, 2);
    EXPECT_FALSE(c.isLeadsLoading());
}
