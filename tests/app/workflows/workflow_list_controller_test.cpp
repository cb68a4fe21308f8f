/*
 * Checks how workflow rows are read from JSON and how the list controller pages, pauses,
 * duplicates and deletes them against a scripted backend. A controller test sets the answers it
 * needs, gets a controller with its first page loaded from loadedList(), and then runs the
 * controller's tasks. Results are read from three places: the controller's own state, the requests
 * the backend received and the messages shown to the user. Answers for the first page must be set
 * before loadedList(), and a later answer for a route replaces the earlier one. runTask() sees a
 * task through to its end; tests that need two requests at once start a task first and run it
 * later.
 */
#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/task_runner.h"

#include "app/core/api_path.h"
#include "app/workflows/list/workflow_list_model.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

TEST(WorkflowListModelTest, ReadsTolerantly)
{
    struct Case {
        const char *what;
        QJsonObject json;
        QString id;
        int nodeCount;
        bool hasUpdatedAt;
    };
    // Whole numbers count even as text, so "12" gives 12, but 12.5 and "7.0" give 0 instead of
    // being rounded. A numeric id 7 becomes the text "7", a missing one stays empty, and a date
    // that cannot be read leaves updatedAt unset.
    const QList<Case> cases{
        {"text count", {{u"id"_s, 7}, {u"node_count"_s, u"12"_s}, {u"updated_at"_s, u"2026-12-01T10:00:00Z"_s}}, u"7"_s, 12, true},
        {"fraction", {{u"id"_s, u"a"_s}, {u"node_count"_s, 12.5}}, u"a"_s, 0, false},
        {"not a number", {{u"node_count"_s, u"x"_s}, {u"updated_at"_s, u"yesterday"_s}}, QString(), 0, false},
        {"text with fraction", {{u"node_count"_s, u"7.0"_s}, {u"updated_at"_s, QJsonValue::Null}}, QString(), 0, false},
    };
    for (const Case &c : cases) {
        const WorkflowListModel item = WorkflowListModel::fromJson(c.json);
        EXPECT_EQ(item.id, c.id) << c.what;
        EXPECT_EQ(item.nodeCount, c.nodeCount) << c.what;
        EXPECT_EQ(item.updatedAt.has_value(), c.hasUpdatedAt) << c.what;
    }
}

class WorkflowListControllerTest : public WorkflowsTest
{
};

TEST_F(WorkflowListControllerTest, FirstPageAsksNewestFirstAndTwentyItemsMeanMore)
{
    // A plain array has no next link, so the size decides: 20 rows fill the page of 20 asked for,
    // and more are expected.
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 20)));
    WorkflowListController &ctrl = loadedList();
    EXPECT_EQ(ctrl.workflows.size(), 20);
    EXPECT_TRUE(ctrl.hasMore());
    // The whole query is compared as text, so the order of its parameters counts too.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=20&ordering=-created_on"_s);

    // An empty next page appends nothing and ends the paging.
    backend.answer("GET", u"/workflows/"_s, Answer::json(QJsonArray()));
    runTask(ctrl.onLoadMore());
    EXPECT_EQ(ctrl.workflows.size(), 20);
    EXPECT_FALSE(ctrl.hasMore());
    // The page number moves on even though the page came back empty.
    EXPECT_EQ(ctrl.page, 2);
}

TEST_F(WorkflowListControllerTest, ObjectPagesFollowTheirNextLink)
{
    WorkflowListController &ctrl = loadedList();
    struct Case {
        const char *what;
        QJsonObject body;
        int count;
        bool hasMore;
    };
    // The link outranks the row count: 3 rows with a link mean more, while a full 20 with a null
    // link do not. An answer without "results" empties the list.
    const QList<Case> cases{
        {"next link", {{u"results"_s, workflowRows(1, 3)}, {u"next"_s, u"http://x/?page=2"_s}}, 3, true},
        {"next null", {{u"results"_s, workflowRows(1, 20)}, {u"next"_s, QJsonValue::Null}}, 20, false},
        {"next empty", {{u"results"_s, workflowRows(1, 2)}, {u"next"_s, u""_s}}, 2, false},
        {"no results", {{u"count"_s, 4}}, 0, false},
    };
    for (const Case &c : cases) {
        backend.answer("GET", u"/workflows/"_s, Answer::json(c.body));
        // Without an argument the first page is loaded and replaces the rows of the case before,
        // so the counts do not add up.
        runTask(ctrl.fetchWorkflows());
        EXPECT_EQ(ctrl.workflows.size(), c.count) << c.what;
        EXPECT_EQ(ctrl.hasMore(), c.hasMore) << c.what;
    }
}

TEST_F(WorkflowListControllerTest, FailedLoadMoreKeepsTheListAndRollsThePageBack)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 20)));
    WorkflowListController &ctrl = loadedList();
    // One refusal by the server and one body that cannot be parsed: both must leave the controller
    // as it was.
    for (const Answer &failure : {Answer::detail(500, u"boom"_s), Answer::raw("not json", "application/json")}) {
        backend.answer("GET", u"/workflows/"_s, failure);
        // `true` asks for the page after the current one.
        runTask(ctrl.fetchWorkflows(true));
        EXPECT_EQ(ctrl.page, 1);
        EXPECT_EQ(ctrl.workflows.size(), 20);
        EXPECT_TRUE(ctrl.hasMore());
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    // The next try asks page 2 again.
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(21, 5)));
    runTask(ctrl.fetchWorkflows(true));
    // Two tries have failed by now; had the page number not been put back each time, this would
    // ask for page 4.
    EXPECT_EQ(backend.lastRequest().queryValue(u"page"_s), u"2"_s);
    EXPECT_EQ(ctrl.workflows.size(), 25);
}

TEST_F(WorkflowListControllerTest, TheNewestFirstPageWins)
{
    WorkflowListController &ctrl = loadedList();
    // The first request is answered 300 ms late and the second at once, so the older answer
    // arrives after the newer.
    backend.answerSequence("GET", u"/workflows/"_s,
                           {Answer::json(workflowRows(1, 2)).withDelay(std::chrono::milliseconds(300)),
                            Answer::json(workflowRows(50, 1))});
    auto slow = ctrl.fetchWorkflows();
    runTask(ctrl.fetchWorkflows());
    // The late answer must have come in before the check, or the test would pass without ever
    // meeting it.
    runTask(std::move(slow));
    EXPECT_EQ(ids(ctrl), QStringList{u"50"_s});
    EXPECT_FALSE(ctrl.isLoading());
}

TEST_F(WorkflowListControllerTest, PauseOrResumeFollowsTheStatusInAnyCase)
{
    // The three spellings differ in case on purpose: "Paused" must be resumed, while "ACTIVE" and
    // the draft are both paused.
    QJsonArray rows{workflowRow(u"1"_s, u"ACTIVE"_s), workflowRow(u"2"_s, u"Paused"_s), workflowRow(u"3"_s, u"draft"_s)};
    backend.answer("GET", u"/workflows/"_s, Answer::json(rows));
    backend.answer("POST", u"/workflows/*/pause/"_s, Answer::noContent());
    backend.answer("POST", u"/workflows/*/activate/"_s, Answer::noContent());
    WorkflowListController &ctrl = loadedList();

    runTask(ctrl.pauseWorkflow(ctrl.workflows.at(0)));
    EXPECT_EQ(backend.lastRequest().path, u"/workflows/1/pause/"_s);
    EXPECT_EQ(backend.lastRequest().body, "{}");
    runTask(ctrl.pauseWorkflow(ctrl.workflows.at(1)));
    EXPECT_EQ(backend.lastRequest().path, u"/workflows/2/activate/"_s);
    // A draft is paused.
    runTask(ctrl.pauseWorkflow(ctrl.workflows.at(2)));
    EXPECT_EQ(backend.lastRequest().path, u"/workflows/3/pause/"_s);

    // Without a "status" in the answer the status follows the action.
    EXPECT_EQ(ctrl.workflows.at(0).status, u"paused"_s);
    EXPECT_EQ(ctrl.workflows.at(1).status, u"active"_s);
    EXPECT_EQ(messages.texts(), (QStringList{u"Workflow paused successfully"_s, u"Workflow resumed successfully"_s,
                                             u"Workflow paused successfully"_s}));

    // A status in the answer wins; a failure changes nothing.
    backend.answer("POST", u"/workflows/*/pause/"_s, Answer::json(QJsonObject{{u"status"_s, u"PAUSED"_s}}));
    // The earlier steps left row 2 active and row 1 paused, so this call pauses and the next one
    // resumes.
    runTask(ctrl.pauseWorkflow(ctrl.workflows.at(1)));
    backend.answer("POST", u"/workflows/*/activate/"_s, Answer::detail(500, u"down"_s));
    runTask(ctrl.pauseWorkflow(ctrl.workflows.at(0)));
    // The server's spelling is kept as it came, unlike the lower-case status the controller sets
    // itself.
    EXPECT_EQ(ctrl.workflows.at(1).status, u"PAUSED"_s);
    EXPECT_EQ(ctrl.workflows.at(0).status, u"paused"_s);
    EXPECT_EQ(messages.texts().last(), u"Something went wrong. Please try again."_s);
}

TEST_F(WorkflowListControllerTest, ASecondClickWhileARequestRunsIsIgnored)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(QJsonArray{workflowRow(u"1"_s)}));
    // The delay keeps the duplication running while the next two calls are made.
    backend.answer("POST", u"/workflows/*/duplicate/"_s,
                   Answer::json(workflowRow(u"9"_s, u"draft"_s), 201).withDelay(std::chrono::milliseconds(200)));
    WorkflowListController &ctrl = loadedList();
    // A copy, because the list changes during the test: the duplicate is put in front, and index 0
    // is then another workflow.
    const WorkflowListModel first = ctrl.workflows.at(0);
    auto duplicating = ctrl.duplicateWorkflow(first);
    // The mark is set as soon as the task starts, before any answer.
    EXPECT_TRUE(ctrl.isBusy(u"1"_s));
    runTask(ctrl.duplicateWorkflow(first));
    // The block is for the workflow, not the action: while it is being duplicated it cannot be
    // paused either.
    runTask(ctrl.pauseWorkflow(first));
    runTask(std::move(duplicating));
    EXPECT_EQ(backend.countOf("POST", u"/workflows/1/duplicate/"_s), 1);
    EXPECT_EQ(backend.countOf("POST", u"/workflows/1/pause/"_s), 0);
    EXPECT_EQ(ids(ctrl), (QStringList{u"9"_s, u"1"_s}));
    EXPECT_EQ(messages.texts(), QStringList{u"Workflow duplicated successfully"_s});
    EXPECT_FALSE(ctrl.isBusy(u"1"_s));
}

TEST_F(WorkflowListControllerTest, IdsTravelAsEncodedPathSegments)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(QJsonArray{workflowRow(u"a/b?c"_s)}));
    WorkflowListController &ctrl = loadedList();
    // No answer is set for this pause, as only the request matters. An unencoded "?" would cut the
    // path there and send the rest as a query.
    runTask(ctrl.pauseWorkflow(ctrl.workflows.at(0)));
    const auto request = backend.lastRequest();
    // One segment: neither the slash nor the question mark splits it.
    EXPECT_TRUE(request.rawQuery.isEmpty());
    // Only the end is compared, since the server's address comes before it.
    EXPECT_TRUE(ApiPath::pauseWorkflow(u"a/b?c"_s).endsWith(u"/workflows/a%2Fb%3Fc/pause/"_s));
    EXPECT_TRUE(ApiPath::getWorkflowDetail(u"a/b?c"_s).endsWith(u"/workflows/a%2Fb%3Fc/"_s));
}

TEST_F(WorkflowListControllerTest, DeleteAsksFirstAndRemovesOnlyOnDelete)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(QJsonArray{workflowRow(u"1"_s), workflowRow(u"2"_s)}));
    backend.answer("DELETE", u"/workflows/*/"_s, Answer::noContent());
    WorkflowListController &ctrl = loadedList();
    // Cancel has to come first: it leaves "Workflow 1" in place for the second round to delete.
    for (const QString button : {u"cancel"_s, u"delete"_s}) {
        // Started but not yet run to its end, because the task waits for an answer to the dialog
        // that the test has still to click.
        auto deleting = ctrl.deleteWorkflow(ctrl.workflows.at(0), window.get());
        QWidget *dialog = waitForVisible<QWidget>(u"workflowDeleteConfirm"_s);
        ASSERT_NE(dialog, nullptr);
        settleAnimations();
        EXPECT_EQ(dialog->findChild<QLabel *>(u"title"_s)->text(), u"Delete Workflow"_s);
        EXPECT_EQ(dialog->findChild<QLabel *>(u"text"_s)->text(),
                  u"Are you sure you want to delete \"Workflow 1\"? This action cannot be undone."_s);
        // "Delete" is written in the list's red.
        EXPECT_TRUE(dialog->findChild<QPushButton *>(u"delete"_s)->styleSheet().contains(u"#f44336"_s));
        QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
        runTask(std::move(deleting));
        // The old dialog must be gone before the next round, which looks for one by the same name.
        EXPECT_TRUE(waitUntil([&] { return !window->findChild<QWidget *>(u"workflowDeleteConfirm"_s); }));
        if (button == u"cancel") {
            EXPECT_EQ(backend.countOf("DELETE", u"/workflows/1/"_s), 0);
            EXPECT_TRUE(messages.texts().isEmpty());
        }
    }
    // Counted over both rounds: the single request belongs to the second.
    EXPECT_EQ(backend.countOf("DELETE", u"/workflows/1/"_s), 1);
    EXPECT_EQ(ids(ctrl), QStringList{u"2"_s});
    EXPECT_EQ(messages.texts(), QStringList{u"Workflow deleted successfully"_s});
}
