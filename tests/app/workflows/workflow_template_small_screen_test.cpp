#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/tab_row.h"
#include "tests/support/task_runner.h"

#include "app/workflows/mobile/workflow_list_screen.h"
#include "app/workflows/mobile/workflow_template_cards.h"
#include "app/workflows/mobile/workflow_template_screen.h"
#include "app/workflows/templates/workflow_template_controller.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

TEST(WorkflowTemplateStripTest, CardWidthFollowsTheScreen)
{
    for (auto [screen, divisor] : {std::pair{400.0, 1.35}, std::pair{479.0, 1.35}, std::pair{480.0, 1.75},
                                   std::pair{720.0, 2.35}, std::pair{1000.0, 2.35}})
        EXPECT_DOUBLE_EQ(workflowTemplateStripCardWidth(screen), (screen - 32) / divisor) << screen;
}

class WorkflowTemplateSmallScreenTest : public WorkflowsTest
{
protected:
    QStringList shownIds(QWidget *tab) const
    {
        QStringList out;
        for (auto *card : tab->findChildren<WorkflowTemplateCard *>())
            out.append(card->property("templateId").toString());
        return out;
    }
};

TEST_F(WorkflowTemplateSmallScreenTest, TabsShareTheSearchAndTheSheetCreatesTheDraft)
{
    backend.answer("POST", u"/workflows/"_s, Answer::json(QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Orvith"_s}}, 201));
    auto *page = new WorkflowTemplateScreen(window.get());
    window->layout()->addWidget(page);
    window->resize(400, 800);
    QCoreApplication::processEvents();
    QWidget *outreach = page->findChild<QWidget *>(u"OutreachTemplatesTab"_s);
    QWidget *all = page->findChild<QWidget *>(u"AllTemplatesTab"_s);
    ASSERT_TRUE(outreach && all);
    EXPECT_EQ(shownIds(outreach), (QStringList{u"meeting_reminder_sequence"_s, u"orvith_social_intelligence"_s}));
    page->showTab(4);
    EXPECT_EQ(WorkflowTemplateController::findOrPut().selectedCategory(), u"Outreach"_s);
    // The tab row highlights the tab shown by code, and shows it.
    EXPECT_EQ(tabRowFault(*page, 4), std::string());

    QTest::keyClicks(outreach->findChild<QWidget *>(u"templateSearch"_s)->findChild<QLineEdit *>(), u"CRM"_s);
    EXPECT_EQ(shownIds(outreach), QStringList{u"orvith_social_intelligence"_s});
    EXPECT_EQ(shownIds(all), (QStringList{u"meeting_prep_brief"_s, u"orvith_social_intelligence"_s}));
    saveShot(*window, u"f27"_s, u"template_gallery_small"_s);

    auto *card = outreach->findChild<WorkflowTemplateCard *>();
    QTest::mouseClick(card, Qt::LeftButton);
    QWidget *sheet = waitForVisible<QWidget>(WorkflowTemplatePreviewSheet::kObjectName);
    ASSERT_NE(sheet, nullptr);
    settleAnimations();
    saveShot(*window, u"f27"_s, u"template_sheet_small"_s);
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"useTemplateButton"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return messages.texts() == QStringList{u"Workflow created successfully"_s}; }));
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"status"_s).toString(), u"draft"_s);
}

TEST_F(WorkflowTemplateSmallScreenTest, TheListShowsThreeTemplatesBelowItsCards)
{
    auto *page = new WorkflowListScreen(window.get());
    window->layout()->addWidget(page);
    window->resize(400, 800);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget *>(u"emptyText"_s) != nullptr; }));
    EXPECT_EQ(page->findChildren<WorkflowTemplateCard *>().size(), 3);
}
