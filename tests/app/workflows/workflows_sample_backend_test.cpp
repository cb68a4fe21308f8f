// The workflow list against the sample backend's seeded workflows: what a
// user of scripts/run sees.

#include "tests/app/workflows/workflows_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"
#include "tests/support/task_runner.h"

#include "app/core/api_path.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

class WorkflowsSampleBackendTest : public OnSampleBackend<WorkflowsTest>
{
};

} // namespace

TEST_F(WorkflowsSampleBackendTest, PagesActionsAndPinnedWorkflows)
{
    WorkflowListController &c = loadedList();
    ASSERT_EQ(c.workflows.size(), 20);
    EXPECT_TRUE(c.hasMore());
    EXPECT_EQ(c.workflows.at(0).status, u"ACTIVE"_s);
    runTask(c.onLoadMore());
    EXPECT_EQ(c.workflows.size(), 25);
    EXPECT_FALSE(c.hasMore());

    const WorkflowListModel running = c.workflows.at(0);
    runTask(c.pauseWorkflow(running));
    EXPECT_EQ(c.workflows.at(0).status, u"paused"_s);
    runTask(c.pauseWorkflow(c.workflows.at(0)));
    EXPECT_EQ(c.workflows.at(0).status, u"active"_s);
    runTask(c.duplicateWorkflow(running));
    EXPECT_EQ(c.workflows.size(), 26);
    EXPECT_TRUE(c.workflows.at(0).name.endsWith(u"(copy)"_s));
    EXPECT_EQ(c.workflows.at(0).nodeCount, 4);

    const ApiResponse pinned = runTask(ApiService().getRequest(ApiPath::getWorkflowSidebar(), true));
    const QJsonArray pins = QJsonDocument::fromJson(pinned.body)
                                .object()
                                .value(u"filters"_s)
                                .toObject()
                                .value(u"activeWorkflows"_s)
                                .toArray();
    ASSERT_EQ(pins.size(), 2);
    EXPECT_EQ(pins.at(0).toObject().value(u"id"_s).toString(), running.id);
}
