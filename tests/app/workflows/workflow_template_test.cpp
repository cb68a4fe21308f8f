/*
 * Checks the template catalogue, the creation request and its outcomes, the filters and the
 * desktop gallery with its preview dialog. The first tests call the model, controller and filter
 * functions directly, and the gallery tests reach the same code through widgets. A creation runs
 * from the chosen template through the controller to a POST, then to a message and, if the reply
 * can be read, a new navigation entry. Controllers live in the locator, which the fixture resets
 * after each test, so no state passes from one test to the next.
 */
#include "tests/support/keeps_place.h"
#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/task_runner.h"

#include "app/core/desktop_nav_controller.h"
#include "app/workflows/desktop/workflow_template_preview_dialog.h"
#include "app/workflows/desktop/workflow_template_screen_desktop.h"
#include "app/workflows/templates/workflow_template_controller.h"
#include "app/workflows/templates/workflow_template_filters.h"
#include "app/workflows/templates/workflow_template_model.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/router/router.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

TEST(WorkflowTemplateModelTest, CatalogueOrderLabelsAndColours)
{
    const QList<WorkflowTemplateModel> all = WorkflowTemplateModel::sampleTemplates();
    ASSERT_EQ(all.size(), 8);
    // The labels stand in catalogue order, so moving a template in the catalogue breaks this list
    // as well as the tests that pick templates by position.
    const QStringList labels{u"Trigger → Meeting Prep"_s, u"Trigger → Send Email"_s,  u"Trigger → Send Email"_s,
                             u"Trigger → Send Email"_s,   u"Trigger → AI Outreach"_s, u"Trigger → Create Record"_s,
                             u"Trigger → Send Email"_s,   u"Trigger → Action"_s};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(all.at(i).triggerLabel(), labels.at(i)) << all.at(i).id.toStdString();
    // The seventh and eighth templates differ in colour although the Outreach tab lists both, so a
    // colour cannot be derived from the tab. An empty category gets the grey checked last.
    EXPECT_EQ(all.at(7).categoryColor(), QColor(0xFF0A66C2));
    EXPECT_EQ(all.at(6).categoryColor(), QColor(0xFF800080));
    EXPECT_EQ(workflowCategoryColor(QString()), QColor(0xFF677489));

    // No deciding node: "Automate" with steps, the bare trigger without.
    WorkflowTemplateModel bare;
    // Neither node decides the label: one is the trigger itself and the other has no node_type.
    // The steps are therefore consulted next, until the action node added at the end takes
    // precedence over them.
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
    // Looked up on each call; a member initialiser would run in the constructor, before SetUp has
    // prepared the data layer.
    WorkflowTemplateController &ctrl() { return WorkflowTemplateController::findOrPut(); }
    const WorkflowTemplateModel eighth = WorkflowTemplateModel::sampleTemplates().at(7);
};

TEST_F(WorkflowTemplateControllerTest, TheBodyOfTheEighthTemplateIsSentByteForByte)
{
    QFile golden(QStringLiteral(RIVEVAD_SOURCE_DIR "/tests/app/workflows/fixtures/template8_body.json"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    backend.answer("POST", u"/workflows/"_s, Answer::json(QJsonObject{{u"id"_s, 77}, {u"name"_s, u"Orvith"_s}}, 201));
    runTask(ctrl().useTemplate(eighth));
    // Bytes are compared, not parsed JSON, so key order, spacing and number format all count. Only
    // whitespace at the ends of the golden file, such as a final newline, is dropped.
    EXPECT_EQ(backend.lastRequest().body, golden.readAll().trimmed());
    EXPECT_FALSE(ctrl().isCreating());
}

TEST_F(WorkflowTemplateControllerTest, OutcomesOfTheCreation)
{
    // The test holds the same navigation controller that the creation adds its page to, so opened
    // pages can be counted here.
    auto &nav = platform::Locator::instance().findOrPut<DesktopNavController>(
        [] { return std::make_unique<DesktopNavController>(); });
    // The pages field is the running total of navigation entries after the case, not the number
    // that the case adds.
    struct Case {
        const char *what;
        Answer answer;
        QString message;
        qsizetype pages;
    };
    // The totals run 1, 2, 2, 2. An id may come as a number or a string. A 201 whose body is not
    // an object still counts as created but opens no page, and a refusal shows the general message
    // instead of the server's "Bad graph".
    const QList<Case> cases{
        {"created", Answer::json(QJsonObject{{u"id"_s, 77}, {u"name"_s, u"Orvith"_s}}, 201), u"Workflow created successfully"_s, 1},
        {"ok", Answer::json(QJsonObject{{u"id"_s, u"78"_s}, {u"name"_s, u"Again"_s}}, 200), u"Workflow created successfully"_s, 2},
        {"unreadable but created", Answer::raw("[1,2]", "application/json", 201), u"Workflow created successfully"_s, 2},
        {"refused", Answer::detail(400, u"Bad graph"_s), u"Failed to create workflow"_s, 2},
    };
    for (const Case &c : cases) {
        // Messages are cleared because the whole list is compared below; the navigation entries
        // are kept, which is why the page counts add up over the cases.
        messages.clear();
        backend.answer("POST", u"/workflows/"_s, c.answer);
        runTask(ctrl().useTemplate(eighth));
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(nav.entries.size(), c.pages) << c.what;
        EXPECT_FALSE(ctrl().isCreating()) << c.what;
    }
    // The newest entry is still the one from the second case, so neither of the later cases
    // replaced it.
    EXPECT_EQ(nav.entries.values().last().title, u"Again"_s);
}

TEST(WorkflowTemplateFiltersTest, TabsAndSearchesPickTheirTemplates)
{
    // Turns templates into their positions in the catalogue, counted from 1, and keeps the order
    // of the given list, so the expected lists check the order too.
    const auto ids = [](const QList<WorkflowTemplateModel> &list) {
        QList<int> out;
        const QList<WorkflowTemplateModel> all = WorkflowTemplateModel::sampleTemplates();
        for (const WorkflowTemplateModel &t : list) {
            for (int i = 0; i < all.size(); ++i)
                if (all.at(i).id == t.id)
                    out.append(i + 1);
        }
        return out;
    };
    struct Case {
        bool desktop;
        QString category;
        QString query;
        QList<int> expected;
    };
    // The two searches look at different text: "crm" finds templates 1 and 8 on the small screen
    // and none on the desktop. Case is ignored, and an empty query leaves the category's templates
    // as they are.
    const QList<Case> cases{
        {true, u"all"_s, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {true, u"Deals"_s, {}, {5, 6}},
        {true, u"Contacts"_s, {}, {3, 4}},
        {true, u"Leads"_s, {}, {1, 2}},
        {true, u"Outreach"_s, {}, {7, 8}},
        {false, u"Outreach"_s, {}, {7, 8}},
        {false, u"all"_s, u"crm"_s, {1, 8}},
        {false, u"all"_s, u"CRM"_s, {1, 8}},
        {true, u"all"_s, u"crm"_s, {}},
        {true, u"all"_s, u"LEAD"_s, {1, 2, 8}},
    };
    for (const Case &c : cases) {
        const auto found = c.desktop ? workflowDesktopTemplates(c.category, c.query) : workflowSmallTemplates(c.category, c.query);
        EXPECT_EQ(ids(found), c.expected) << c.category.toStdString() << " " << c.query.toStdString() << " " << c.desktop;
    }
    // Each step is tested on both sides: 699 still gives two columns and 700 three, 1099 still
    // three and 1100 four.
    for (auto [width, columns] : {std::pair{699, 2}, std::pair{700, 3}, std::pair{1099, 3}, std::pair{1100, 4}})
        EXPECT_EQ(workflowTemplateGridColumns(width), columns) << width;
}

class WorkflowTemplateGalleryTest : public WorkflowsTest
{
protected:
    QWidget *waitForPreview() { return waitForVisible<QWidget>(WorkflowTemplatePreviewDialog::kObjectName); }
    // Waits until the dialog can no longer be found in the window; one that was merely hidden
    // would still be found and would not count as gone.
    bool previewGone()
    {
        return waitUntil([&] { return !window->findChild<QWidget *>(WorkflowTemplatePreviewDialog::kObjectName); });
    }
};

TEST_F(WorkflowTemplateGalleryTest, ACardPreviewsAndUseCreatesTheDraftAfterClosing)
{
    backend.answer("POST", u"/workflows/"_s, Answer::json(QJsonObject{{u"id"_s, 91}, {u"name"_s, u"Draft"_s}}, 201));
    auto *page = new WorkflowTemplateScreenDesktop(window.get());
    window->layout()->addWidget(page);
    QCoreApplication::processEvents();
    // A click on a tab chooses it; the tabs stay the same buttons (the one
    // clicked is not deleted inside its own click).
    const QList<QPushButton *> tabs = page->findChildren<QPushButton *>(u"galleryTab"_s);
    ASSERT_GE(tabs.size(), 2);
    QTest::mouseClick(tabs.at(1), Qt::LeftButton);
    EXPECT_EQ(page->selectedTab(), 1);
    // The lists hold pointers, so equality means the very same button objects in the same order,
    // not just equal labels.
    EXPECT_EQ(page->findChildren<QPushButton *>(u"galleryTab"_s), tabs);
    // One 32 by 2 underline shows, under the chosen tab.
    QStringList underlined;
    for (QFrame *line : page->findChildren<QFrame *>(u"galleryTabUnderline"_s)) {
        EXPECT_EQ(line->size(), QSize(32, 2));
        // Every tab has an underline of the full size, and the property tells which one is chosen.
        // Comparing the whole list then rules out a second chosen tab.
        if (line->property("selected").toBool())
            underlined.append(line->parentWidget()->findChild<QPushButton *>(u"galleryTab"_s)->text());
    }
    EXPECT_EQ(underlined, QStringList{u"Deals"_s});
    QList<QFrame *> cards = shownTemplateCards(page);
    ASSERT_EQ(cards.size(), 2);
    QTest::mouseClick(shownTemplateCards(page).at(0), Qt::LeftButton);
    QWidget *preview = waitForPreview();
    ASSERT_NE(preview, nullptr);
    settleAnimations();
    saveShot(*window, u"f27"_s, u"template_preview"_s);
    EXPECT_EQ(preview->findChildren<QLabel *>(u"stepText"_s).size(), 7);
    // A line under every circle but the last runs to the next circle.
    const QList<QFrame *> lines = preview->findChildren<QFrame *>(u"stepLine"_s);
    ASSERT_EQ(lines.size(), 6);
    const QList<QLabel *> numbers = preview->findChildren<QLabel *>(u"stepNumber"_s);
    for (int i = 0; i < lines.size(); ++i) {
        const QRect line(lines.at(i)->mapTo(preview, QPoint(0, 0)), lines.at(i)->size());
        const QPoint nextCircle = numbers.at(i + 1)->mapTo(preview, QPoint(0, 0));
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: a line from 40 with
        // height 20 has its bottom at 59 and meets a circle starting at 60.
        EXPECT_EQ(line.bottom() + 1, nextCircle.y()) << i;
    }
    // While a creation runs, "Use Template" spins in place of its label and takes no click.
    auto *use = preview->findChild<QPushButton *>(u"useTemplateButton"_s);
    WorkflowTemplateController &templates = WorkflowTemplateController::findOrPut();
    templates.isCreating.set(true);
    EXPECT_NE(buttonSpinner(use), nullptr);
    EXPECT_FALSE(use->isEnabled());
    templates.isCreating.set(false);
    EXPECT_EQ(buttonSpinner(use), nullptr);
    EXPECT_EQ(use->text(), u"Use Template"_s);
    EXPECT_TRUE(use->isEnabled());

    // "Close" creates nothing.
    QTest::mouseClick(preview->findChild<QPushButton *>(u"closeButton"_s), Qt::LeftButton);
    EXPECT_TRUE(previewGone());
    // Checked after the dialog has gone, so a request sent while it was closing would be counted
    // too.
    EXPECT_EQ(backend.countOf("POST", u"/workflows/"_s), 0);

    page->findChild<QLineEdit *>(u"templateSearch"_s)->setText(u"PALLUMI"_s);
    // The cards are fetched again because the search refills the grid, and the earlier pointers
    // may belong to cards on their way to deletion.
    cards = shownTemplateCards(page);
    ASSERT_EQ(cards.size(), 1);
    QTest::mouseClick(cards.at(0), Qt::LeftButton);
    preview = waitForPreview();
    ASSERT_NE(preview, nullptr);
    settleAnimations();
    QTest::mouseClick(preview->findChild<QPushButton *>(u"useTemplateButton"_s), Qt::LeftButton);
    EXPECT_TRUE(previewGone());
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/workflows/"_s) == 1; }));
    // The request carries the template's own name; "Draft" is only the name in the backend's
    // answer.
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"name"_s).toString(), u"Pallumi — Lookalike Outbound Agent"_s);
    // The message follows the reply, which may still be under way when the request has been
    // counted, so it needs a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return !messages.texts().isEmpty(); }));
    EXPECT_EQ(messages.texts(), QStringList{u"Workflow created successfully"_s});

    page->findChild<QLineEdit *>(u"templateSearch"_s)->setText(u"no such template"_s);
    EXPECT_EQ(page->findChild<QLabel *>(u"emptyText"_s)->text(), u"No templates found."_s);
    saveShot(*window, u"f27"_s, u"template_gallery_empty"_s);
}

// A search typed over the gallery (one that leaves out two templates)
// keeps the grid where the reader had scrolled it.
TEST_F(WorkflowTemplateGalleryTest, ASearchKeepsTheGridsPlace)
{
    auto *page = new WorkflowTemplateScreenDesktop(window.get());
    window->layout()->addWidget(page);
    // The small window makes the eight cards overflow, so that there is a scrolled place to keep.
    window->resize(640, 480);
    QCoreApplication::processEvents();
    ASSERT_EQ(shownTemplateCards(page).size(), 8);
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] { page->searchBox()->setText(u"email"_s); }, .at = 0.25}));
    EXPECT_EQ(shownTemplateCards(page).size(), 6);
}
