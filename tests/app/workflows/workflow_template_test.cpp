#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/task_runner.h"

#include "app/core/desktop_nav_controller.h"
#include "app/workflows/templates/workflow_template_controller.h"
#include "app/workflows/templates/workflow_template_model.h"

#include "platform/router/router.h"

#include <QFile>

using namespace Qt::StringLiterals;
using loopback::Answer;

TEST(WorkflowTemplateModelTest, CatalogueOrderLabelsAndColours)
{
    const QList<WorkflowTemplateModel> all = WorkflowTemplateModel::sampleTemplates();
    ASSERT_EQ(all.size(), 8);
    const QStringList labels{u"Trigger → Meeting Prep"_s, u"Trigger → Send Email"_s,  u"Trigger → Send Email"_s,
                             u"Trigger → Send Email"_s,   u"Trigger → AI Outreach"_s, u"Trigger → Create Record"_s,
                             u"Trigger → Send Email"_s,   u"Trigger → Action"_s};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(all.at(i).triggerLabel(), labels.at(i)) << all.at(i).id.toStdString();
    EXPECT_EQ(all.at(7).categoryColor(), QColor(0xFF0A66C2));
    EXPECT_EQ(all.at(6).categoryColor(), QColor(0xFF800080));
    EXPECT_EQ(workflowCategoryColor(QString()), QColor(0xFF677489));

    // No deciding node: "Automate" with steps, the bare trigger without.
    WorkflowTemplateModel bare;
    bare.nodes.append(platform::OrderedJsonObject{{u"node_type", u"trigger"}});
    bare.nodes.append(platform::OrderedJsonObject{{u"label", u"typeless"}});
    EXPECT_EQ(bare.triggerLabel(), u"Trigger"_s);
    bare.steps = {u"one"_s};
    EXPECT_EQ(bare.triggerLabel(), u"Trigger → Automate"_s);
    bare.nodes.append(platform::OrderedJsonObject{{u"node_type", u"action"}});
    EXPECT_EQ(bare.triggerLabel(), u"Trigger → Action"_s);
}

class WorkflowTemplateControllerTest : public WorkflowsTest
{
protected:
    WorkflowTemplateController &ctrl() { return WorkflowTemplateController::findOrPut(); }
    const WorkflowTemplateModel eighth = WorkflowTemplateModel::sampleTemplates().at(7);
};

TEST_F(WorkflowTemplateControllerTest, TheBodyOfTheEighthTemplateIsSentByteForByte)
{
    QFile golden(QStringLiteral(RIVEVAD_SOURCE_DIR "/tests/app/workflows/fixtures/template8_body.json"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    backend.answer("POST", u"/workflows/"_s, Answer::json(QJsonObject{{u"id"_s, 77}, {u"name"_s, u"Orvith"_s}}, 201));
    runTask(ctrl().useTemplate(eighth));
    EXPECT_EQ(backend.lastRequest().body, golden.readAll().trimmed());
    EXPECT_FALSE(ctrl().isCreating());
}

TEST_F(WorkflowTemplateControllerTest, OutcomesOfTheCreation)
{
    auto &nav = platform::Locator::instance().findOrPut<DesktopNavController>(
        [] { return std::make_unique<DesktopNavController>(); });
    struct Case {
        const char *what;
        Answer answer;
        QString message;
        qsizetype pages;
    };
    const QList<Case> cases{
        {"created", Answer::json(QJsonObject{{u"id"_s, 77}, {u"name"_s, u"Orvith"_s}}, 201), u"Workflow created successfully"_s, 1},
        {"ok", Answer::json(QJsonObject{{u"id"_s, u"78"_s}, {u"name"_s, u"Again"_s}}, 200), u"Workflow created successfully"_s, 2},
        {"unreadable but created", Answer::raw("[1,2]", "application/json", 201), u"Workflow created successfully"_s, 2},
        {"refused", Answer::detail(400, u"Bad graph"_s), u"Failed to create workflow"_s, 2},
    };
    for (const Case &c : cases) {
        messages.clear();
        backend.answer("POST", u"/workflows/"_s, c.answer);
        runTask(ctrl().useTemplate(eighth));
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(nav.entries.size(), c.pages) << c.what;
        EXPECT_FALSE(ctrl().isCreating()) << c.what;
    }
    EXPECT_EQ(nav.entries.values().last().title, u"Again"_s);
}
