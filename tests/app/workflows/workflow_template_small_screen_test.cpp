/*
 * Exercises the template gallery, its preview sheet and the template strip of the workflow list at
 * phone size. The tests put a real screen in the fixture's window and drive it by clicks, keys and
 * the template controller, which holds the category, recorded tab, search query and creation flag
 * that the views follow. Creating from the sheet ends in a POST, so the backend's answer is set up
 * before the page is built.
 */
#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/tab_row.h"
#include "tests/support/task_runner.h"

#include "app/workflows/mobile/workflow_list_screen.h"
#include "app/workflows/mobile/workflow_template_cards.h"
#include "app/workflows/mobile/workflow_template_screen.h"
#include "app/workflows/templates/workflow_template_controller.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/workflows/templates/workflow_template_filters.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

TEST(WorkflowTemplateStripTest, CardWidthFollowsTheScreen)
{
    // The card gets the screen width less 32, divided by a step factor: 400 gives 368 / 1.35,
    // about 272.6, and 480 gives 448 / 1.75 = 256. The values 479 and 480 pin the first step
    // exactly, while the second may lie anywhere above 480 up to 720.
    for (auto [screen, divisor] : {std::pair{400.0, 1.35}, std::pair{479.0, 1.35}, std::pair{480.0, 1.75},
                                   std::pair{720.0, 2.35}, std::pair{1000.0, 2.35}})
        EXPECT_DOUBLE_EQ(workflowTemplateStripCardWidth(screen), (screen - 32) / divisor) << screen;
}

class WorkflowTemplateSmallScreenTest : public WorkflowsTest
{
protected:
    // Visibility is asked relative to the tab, so a tab that is not in front still reports the
    // cards its filter leaves, while cards hidden by a filter are skipped.
    QStringList shownIds(QWidget *tab) const
    {
        QStringList out;
        for (auto *card : tab->findChildren<WorkflowTemplateCard *>())
            if (card->isVisibleTo(tab))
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
    // A swipe of the views moves the tab row with them; the tab last tapped
    // stays recorded.
    auto *views = page->findChild<SwipeTabView *>();
    ASSERT_TRUE(views);
    // The index is set on the views directly instead of through showTab, so the row follows to 2
    // while the controller keeps 4.
    views->setCurrentIndex(2, false);
    EXPECT_EQ(tabRowFault(*page, 2), std::string());
    EXPECT_EQ(WorkflowTemplateController::findOrPut().selectedTab(), 4);
    // The card clicked further down belongs to the Outreach tab, which has to be in front and at
    // rest again by then.
    page->showTab(4);
    settleAnimations();

    // The text goes into the Outreach field only, yet both tabs narrow, because they share one
    // query. The brief shows up under all templates but not here, so each tab still applies its
    // own category on top.
    QTest::keyClicks(outreach->findChild<QWidget *>(u"templateSearch"_s)->findChild<QLineEdit *>(), u"CRM"_s);
    EXPECT_EQ(shownIds(outreach), QStringList{u"orvith_social_intelligence"_s});
    EXPECT_EQ(shownIds(all), (QStringList{u"meeting_prep_brief"_s, u"orvith_social_intelligence"_s}));
    saveShot(*window, u"f27"_s, u"template_gallery_small"_s);

    // Takes the first card still shown, since cards the search has hidden can remain among the
    // tab's children.
    WorkflowTemplateCard *card = nullptr;
    for (auto *shown : outreach->findChildren<WorkflowTemplateCard *>())
        if (!card && shown->isVisibleTo(outreach))
            card = shown;
    ASSERT_TRUE(card);
    QTest::mouseClick(card, Qt::LeftButton);
    QWidget *sheet = waitForVisible<QWidget>(WorkflowTemplatePreviewSheet::kObjectName);
    ASSERT_NE(sheet, nullptr);
    settleAnimations();
    saveShot(*window, u"f27"_s, u"template_sheet_small"_s);
    // Opens at 75 % of the height, with a drag handle, a divider below the
    // title and the steps as a timeline whose lines join the circles.
    EXPECT_NEAR(sheet->height(), window->height() * 0.75, 2);
    QWidget *dragHandle = sheet->findChild<QWidget *>(u"dragHandle"_s);
    ASSERT_NE(dragHandle, nullptr);
    // Dragged down, it stops at half the height; dragged to the top, at 92 %.
    const auto dragTo = [&](int windowY) {
        // The point is mapped to the handle anew on each call, because the handle moves with the
        // sheet's height. The left button is passed as held, which makes the move a drag, and
        // sendEvent returns after delivery, so the height can be read at once.
        const QPoint global = window->mapToGlobal(QPoint(10, windowY));
        QMouseEvent move(QEvent::MouseMove, dragHandle->mapFromGlobal(QPointF(global)), QPointF(global),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dragHandle, &move);
    };
    // In a window 800 high this asks for a sheet of 40, and the lower limit holds it at 400.
    dragTo(window->height() - 40);
    EXPECT_NEAR(sheet->height(), window->height() * 0.5, 2);
    dragTo(0);
    EXPECT_NEAR(sheet->height(), window->height() * 0.92, 2);
    // A quarter down leaves three quarters for the sheet, 600 of 800, so between the limits the
    // top edge follows the pointer.
    dragTo(window->height() / 4);
    EXPECT_NEAR(sheet->height(), window->height() * 0.75, 2);
    EXPECT_NE(sheet->findChild<CustomDivider *>(), nullptr);
    const QList<QLabel *> numbers = sheet->findChildren<QLabel *>(u"stepNumber"_s);
    const QList<QFrame *> lines = sheet->findChildren<QFrame *>(u"stepLine"_s);
    ASSERT_EQ(numbers.size(), 6);
    ASSERT_EQ(lines.size(), 5);
    for (int i = 0; i < lines.size(); ++i) {
        // The foot is the first row below the line, so it equals the next circle's top when the
        // two touch without gap or overlap.
        const int lineFoot = lines.at(i)->mapTo(sheet, QPoint(0, lines.at(i)->height())).y();
        EXPECT_EQ(lineFoot, numbers.at(i + 1)->mapTo(sheet, QPoint(0, 0)).y()) << i;
    }
    // While a creation runs the use button spins and takes no click.
    auto *use = sheet->findChild<QPushButton *>(u"useTemplateButton"_s);
    // The flag is set by hand to show the busy state without holding a request open. It must be
    // cleared before the click below, or the disabled button would swallow it.
    WorkflowTemplateController::findOrPut().isCreating.set(true);
    EXPECT_NE(buttonSpinner(use), nullptr);
    EXPECT_FALSE(use->isEnabled());
    WorkflowTemplateController::findOrPut().isCreating.set(false);
    EXPECT_EQ(use->text(), u"Use Template"_s);
    QTest::mouseClick(use, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return messages.texts() == QStringList{u"Workflow created successfully"_s}; }));
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"status"_s).toString(), u"draft"_s);
}

TEST_F(WorkflowTemplateSmallScreenTest, TheListShowsThreeTemplatesBelowItsCards)
{
    auto *page = new WorkflowListScreen(window.get());
    window->layout()->addWidget(page);
    window->resize(400, 800);
    // The fixture answers the list request with an empty array, so the empty text marks the end of
    // loading.
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget *>(u"emptyText"_s) != nullptr; }));
    EXPECT_EQ(page->findChildren<WorkflowTemplateCard *>().size(), 3);
}

// A search applied over the whole gallery (one that leaves out two
// templates) keeps the cards where the reader had scrolled them.
TEST_F(WorkflowTemplateSmallScreenTest, ASearchKeepsTheGallerysPlace)
{
    auto *page = new WorkflowTemplateScreen(window.get());
    window->layout()->addWidget(page);
    window->resize(400, 800);
    QCoreApplication::processEvents();
    QWidget *all = page->findChild<QWidget *>(u"AllTemplatesTab"_s);
    ASSERT_TRUE(all);
    // Counted before the search, so the checks at the end can prove that the query really took
    // cards away and left some; otherwise an unmoved gallery would prove nothing.
    const qsizetype before = shownIds(all).size();
    EXPECT_TRUE(keepsPlace({.page = all, .reload = [&] {
                                WorkflowTemplateController::findOrPut().searchQuery.set(u"email"_s);
                            }, .at = 0.25}));
    EXPECT_LT(shownIds(all).size(), before);
    EXPECT_FALSE(shownIds(all).isEmpty());
}
