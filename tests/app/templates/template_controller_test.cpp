// The list side of TemplateController against the loopback backend: the
// list query, paging, the debounced search, stale answers, filters, the
// bulk delete and the details load.

#include "tests/app/templates/templates_fixture.h"
#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Drives the controller through canned answers and checks both the requests it sends and the state
// it ends in. The answer set last for a method and path serves the requests that follow, as often
// as they come, so a test sets it before the call that should draw it. The controller comes from
// started(), whose first load already counts in the request log unless the log is cleared. Waits
// run on the test clock: clock.advance() brings on the debounced search and releases delayed
// answers, and waitUntil() then lets the controller take them in.
TEST_F(TemplatesTest, ListQueryAndPaging)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 20, 45)));
    auto &controller = started();
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=20&ordering=-created_on"_s);
    EXPECT_EQ(controller.templates.size(), 20);
    EXPECT_EQ(controller.totalCount(), 45);
    EXPECT_TRUE(controller.hasMore()); // a full page with an empty next

    // A failed next page must leave the rows and the page number alone. The page stays at 1, so
    // the retry below asks for page 2 again and no rows are skipped.
    backend.answer("GET", u"/templates/"_s, Answer::json(QJsonObject{}, 500));
    runTask(controller.fetchTemplates(true));
    EXPECT_EQ(controller.errorMessage(), u"Server error"_s);
    EXPECT_EQ(controller.page(), 1); // the failed page is asked for again
    EXPECT_EQ(controller.templates.size(), 20);

    // Three rows are short of the page size of 20, so only the next link can keep hasMore() true
    // here. The rows are appended: 20 + 3 = 23.
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(21, 3, 45, u"http://x/?page=3"_s)));
    runTask(controller.fetchTemplates(true));
    EXPECT_EQ(backend.lastRequest().queryValue(u"page"_s), u"2"_s);
    EXPECT_EQ(controller.templates.size(), 23);
    EXPECT_TRUE(controller.hasMore()); // a short page that names a next one

    // An empty page without a next link ends the paging, although only 23 of the 45 counted rows
    // are loaded. The end is therefore not worked out from the count.
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(24, 0, 45)));
    runTask(controller.fetchTemplates(true));
    EXPECT_FALSE(controller.hasMore());
    // With the log emptied, the last check shows that asking for a further page sends nothing once
    // hasMore() is false.
    backend.clearRequests();
    runTask(controller.fetchTemplates(true));
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(TemplatesTest, SearchSendsOneRequestASecondAfterTyping)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 2, 2)));
    auto &controller = started();
    // Forgets the request of the first load, so the sizes below count only what the search causes.
    backend.clearRequests();
    // Each text restarts the wait, so three changes end in one request that carries the last text.
    for (const QString &text : {u"w"_s, u"we"_s, u"wel & co"_s})
        controller.onSearchChanged(text);
    // One millisecond short of the full second; the single step after it reaches 1000 and sets the
    // search off.
    clock.advance(999);
    EXPECT_TRUE(backend.requests().isEmpty());
    clock.advance(1);
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 1 && !controller.isLoading(); }));
    // The ampersand has to travel as %26, or the server would read the text as ending at "wel "
    // and find a second parameter after it.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=20&ordering=-created_on&search=wel%20%26%20co"_s);

    // Clearing an empty search twice reloads once.
    controller.clearSearch();
    controller.clearSearch();
    clock.advance(1000);
    // One request from the search above plus one for both clears makes 2; a reload for each clear
    // would make 3.
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 2 && !controller.isLoading(); }));
    EXPECT_FALSE(backend.lastRequest().rawQuery.contains(u"search"_s));
}

TEST_F(TemplatesTest, ASearchThatSettlesDuringALoadRunsAfterIt)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 2, 2)));
    auto &controller = started();

    // Ids 100 to 104 cannot be mistaken for the 7 of the later answer, so the first row tells
    // which answer the list holds.
    Answer slow = Answer::json(templatesPage(100, 5, 5));
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("GET", u"/templates/"_s, slow);
    // The task is not waited for, which keeps this load under way while the search text changes.
    controller.fetchTemplates();
    ASSERT_TRUE(controller.isLoading());
    // The request must have reached the backend before the answer is replaced below, or it would
    // draw the new answer instead of the slow one. The first load is number 1, this one number 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requests().size() == 2; }));
    controller.onSearchChanged(u"abc"_s);
    clock.advance(1000); // settles while the slow page is still out
    // Meant for the third request, the one that carries the search text.
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(7, 1, 1)));
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 3 && !controller.isLoading(); }));
    EXPECT_EQ(backend.lastRequest().queryValue(u"search"_s), u"abc"_s);
    ASSERT_EQ(controller.templates.size(), 1); // the older text's answer was dropped
    EXPECT_EQ(controller.templates[0].id, 7);
    // The total also comes from the search's answer; a 5 here would mean that the dropped answer
    // had left its count behind.
    EXPECT_EQ(controller.totalCount(), 1);
}

// A refresh starts the list again at page 1 while page 2 is still out. If the late page were
// appended, the list would hold 3 + 20 = 23 rows from two different loads.
TEST_F(TemplatesTest, ANextPageOvertakenByAFirstPageIsDropped)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 20, 40)));
    auto &controller = started();
    Answer slow = Answer::json(templatesPage(21, 20, 40));
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("GET", u"/templates/"_s, slow);
    controller.fetchTemplates(true);
    // Waits for the next page's request to arrive, so that it is tied to the slow answer and not
    // to the three rows set after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requests().size() == 2; }));
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(500, 3, 3)));
    // The refresh finishes while the clock stands still, so the delayed page cannot come in before
    // it.
    runTask(controller.refreshTemplates());
    clock.advance(300); // the overtaken next page answers now
    // A dropped answer still has to end its load, or isLoadingMore() would stay up.
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingMore(); }));
    EXPECT_EQ(controller.templates.size(), 3);
    EXPECT_EQ(controller.templates[0].id, 500);
    EXPECT_EQ(controller.page(), 1);
}

// The filters narrow the rows already loaded. Setting an input changes nothing until
// applyTemplateFilter() runs, whereas removing a chip or clearing the filter takes effect at once.
TEST_F(TemplatesTest, FiltersAndChips)
{
    QJsonArray rows;
    QJsonObject a = templateRow(1, u"EMAIL"_s);
    a[u"template_status"_s] = u"Active"_s;
    a[u"is_default"_s] = true;
    QJsonObject b = templateRow(2, u"WHATSAPP"_s);
    b[u"template_name"_s] = u"Welcome offer"_s;
    QJsonObject c = templateRow(3, u"EMAIL"_s);
    c[u"template_status"_s] = u"pending"_s;
    rows = {a, b, c};
    backend.answer("GET", u"/templates/"_s, Answer::json(QJsonObject{{u"count"_s, 3}, {u"results"_s, rows}}));
    auto &controller = started();

    const auto ids = [&] {
        QList<qint64> out;
        for (const Template &t : controller.filteredTemplates())
            out.append(t.id);
        return out;
    };
    controller.filterType.set(u"Email"_s);
    controller.filterStatus.set(u"active"_s);
    EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3})) << "inputs not applied narrow nothing";
    controller.applyTemplateFilter();
    // Type and status are compared without case: "Email" finds EMAIL and "active" finds Active.
    // Row 2 fails on the type and row 3 on its pending status.
    EXPECT_EQ(ids(), (QList<qint64>{1}));
    controller.filterStatus.set(QString());
    // The default filter has three states: true keeps default templates, false keeps the others,
    // and nullopt does not filter. With the type still Email, row 1 falls out as a default and row
    // 2 as WhatsApp, which leaves row 3.
    controller.filterDefaultOnly.set(false);
    controller.applyTemplateFilter();
    EXPECT_EQ(ids(), (QList<qint64>{3}));
    controller.filterDefaultOnly.set(std::nullopt);
    controller.filterType.set(QString());
    // The name is trimmed and matched as a part without case, so this finds "Welcome offer". The
    // chip checked further down shows the trimmed text.
    controller.filterName.set(u"  WELCOME "_s);
    controller.applyTemplateFilter();
    EXPECT_EQ(ids(), (QList<qint64>{2}));

    controller.filterType.set(u"WHATSAPP"_s);
    controller.filterDefaultOnly.set(true);
    controller.applyTemplateFilter();
    EXPECT_EQ(controller.appliedFilters(),
              (QList<TemplateFilterChip>{{u"template_name"_s, u"WELCOME"_s},
                                         {u"type"_s, u"WHATSAPP"_s},
                                         {u"default_only"_s, u"Yes"_s}}));
    EXPECT_TRUE(ids().isEmpty()) << "no default WhatsApp template";
    controller.removeAppliedFilter(u"type"_s);
    // A key that has no chip is ignored: of the three chips only the type has gone, which leaves
    // 2.
    controller.removeAppliedFilter(u"other"_s);
    EXPECT_EQ(controller.appliedFilters().size(), 2);
    // Removing a chip empties its input too, so the next apply does not bring the filter back.
    EXPECT_TRUE(controller.filterType().isEmpty());
    EXPECT_TRUE(ids().isEmpty()) << "a default welcome template there is none";
    controller.removeAppliedFilter(u"default_only"_s);
    EXPECT_EQ(ids(), (QList<qint64>{2})) << "a removed chip narrows no more";
    controller.clearTemplateFilter();
    EXPECT_TRUE(controller.appliedFilters.isEmpty());
    EXPECT_EQ(controller.filteredTemplates().size(), 3);
}

TEST_F(TemplatesTest, BulkDeleteKeepsTheFailedIdSelected)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 3, 3)));
    auto &controller = started();
    // Both a 200 with a body and an answer without content count as deleted; only the 500 for id 2
    // fails.
    backend.answer("DELETE", u"/templates/1/"_s, Answer::json(QJsonObject{}, 200));
    backend.answer("DELETE", u"/templates/2/"_s, Answer::json(QJsonObject{}, 500));
    backend.answer("DELETE", u"/templates/3/"_s, Answer::noContent());
    controller.toggleSelectionMode();
    controller.selectAllTemplates();
    // The task's failure and errorMessage() carry the same summary when some of the deletes
    // succeeded.
    EXPECT_EQ(runTask(controller.deleteSelectedTemplates()).failure(), u"2 deleted, 1 failed"_s);
    EXPECT_EQ(controller.errorMessage(), u"2 deleted, 1 failed"_s);
    EXPECT_EQ(controller.selectedTemplateIds(), (QList<qint64>{2}));
    EXPECT_TRUE(controller.isSelectionMode());
    ASSERT_EQ(controller.templates.size(), 1);
    EXPECT_EQ(controller.templates[0].id, 2);
    // The total drops by the deleted rows alone: 3 - 2 = 1.
    EXPECT_EQ(controller.totalCount(), 1);

    // The retry needs no new selection, because the failed id was kept. With no failure left,
    // selection mode ends.
    backend.answer("DELETE", u"/templates/2/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(controller.deleteSelectedTemplates()));
    EXPECT_FALSE(controller.isSelectionMode());
    EXPECT_TRUE(runTask(controller.deleteSelectedTemplates())); // nothing selected: nothing to do
}

TEST_F(TemplatesTest, BulkDeleteThatFailsEverywhereReturnsFalse)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 3, 3)));
    auto &controller = started();
    backend.answer("DELETE", u"/templates/*/"_s, Answer::json(QJsonObject{}, 500));
    controller.selectAllTemplates();
    // When no delete succeeds, the task fails with the text for the server's answer, while
    // errorMessage() still gives the counts.
    EXPECT_EQ(runTask(controller.deleteSelectedTemplates()).failure(), u"The server answered 500."_s);
    EXPECT_EQ(controller.errorMessage(), u"0 deleted, 3 failed"_s);
    EXPECT_EQ(controller.templates.size(), 3);
}

TEST_F(TemplatesTest, PreviewLoadsOncePerId)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
    auto &controller = started();
    backend.answer("GET", u"/templates/12/"_s, Answer::json(templateRow(12)));
    // The id arrives here as text and further down as a number; both must name the same template,
    // or the second call would load it again.
    controller.initTemplatePreview({{u"id"_s, u"12"_s}});
    ASSERT_TRUE(waitUntil([&] { return controller.previewTemplate().has_value(); }));
    EXPECT_EQ(controller.previewTemplate()->id, 12);
    backend.clearRequests();
    controller.initTemplatePreview({{u"id"_s, 12}});
    controller.initTemplatePreview({});
    EXPECT_TRUE(backend.requests().isEmpty());

    backend.answer("GET", u"/templates/13/"_s, Answer::json(QJsonObject{}, 404));
    controller.initTemplatePreview({{u"id"_s, 13}});
    // Waits on the loading flag, since a failed load brings no template to wait for.
    ASSERT_TRUE(waitUntil([&] { return !controller.isPreviewLoading(); }));
    EXPECT_EQ(controller.previewError(), u"Server error"_s);
    EXPECT_FALSE(controller.previewTemplate()) << "no other template is shown under this one";
}

// Opening B's preview while A's loads shows B, whichever answers last.
TEST_F(TemplatesTest, TheNewestPreviewWins)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
    auto &controller = started();
    // The delay runs on the test clock, so A's answer stays out until the clock is moved below.
    backend.answer("GET", u"/templates/12/"_s, Answer::json(templateRow(12)).withDelay(std::chrono::milliseconds(500)));
    backend.answer("GET", u"/templates/13/"_s, Answer::json(templateRow(13)));
    controller.initTemplatePreview({{u"id"_s, 12}});
    // A's request has to be out before B is opened; otherwise nothing would be overtaken.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/templates/12/"_s) == 1; }));
    controller.initTemplatePreview({{u"id"_s, 13}});
    ASSERT_TRUE(waitUntil([&] { return controller.previewTemplate().has_value(); }));
    EXPECT_EQ(controller.previewTemplate()->id, 13);
    EXPECT_FALSE(controller.isPreviewLoading());
    // Counting the sent answers lets the wait below prove that A's answer has left the backend.
    // Without it the last checks could pass before that answer had a chance to do harm.
    const qsizetype sent = backend.answersSent();
    clock.advance(500); // A's answer lands last and is void
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() > sent; }));
    TestClock::flush();
    EXPECT_EQ(controller.previewTemplate()->id, 13);
    EXPECT_EQ(controller.previewTemplateId(), std::optional<qint64>(13));
    EXPECT_FALSE(controller.isPreviewLoading());
}

} // namespace
