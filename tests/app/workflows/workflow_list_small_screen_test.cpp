/*
 * Drives the small-screen workflow list against a loopback backend, from the shimmer through
 * cards, search and card menus to the failure panel. Here the page starts its own load when it is
 * opened, so tests set their answers first and then wait until the cards or the panel appear.
 * Later changes come through the search field, a card's menu or the shared WorkflowListController.
 * The checks then look at which cards are visible, which were kept as the same widgets, and
 * whether the scroll position held.
 */
#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/task_runner.h"

#include "app/lists/panels/small_list_elements.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/workflows/list/workflow_list_controller.h"
#include "app/workflows/mobile/workflow_list_screen.h"
#include "app/workflows/mobile/workflow_template_cards.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using loopback::Answer;

// The menu's label ignores case and offers Resume for a paused workflow only; a draft or a missing
// status still reads Pause. The badge raises the first letter and leaves the rest, so "paused"
// becomes "Paused" while "PAUSED" stays as it is. An empty status gives an empty badge.
TEST(WorkflowListCardTest, MenuAndStatusTexts)
{
    struct Case {
        QString status;
        QString pause;
        QString badge;
    };
    for (const Case &c : {Case{u"PAUSED"_s, u"Resume"_s, u"PAUSED"_s}, Case{u"paused"_s, u"Resume"_s, u"Paused"_s},
                          Case{u"draft"_s, u"Pause"_s, u"Draft"_s}, Case{u"active"_s, u"Pause"_s, u"Active"_s},
                          Case{QString(), u"Pause"_s, QString()}}) {
        EXPECT_EQ(WorkflowListCard::pauseLabel(c.status), c.pause) << c.status.toStdString();
        EXPECT_EQ(WorkflowListCard::statusText(c.status), c.badge) << c.status.toStdString();
    }
}

class WorkflowListSmallScreenTest : public WorkflowsTest
{
protected:
    // Returns without waiting for the load, unlike a page opened over a finished list, so a test
    // can still catch the shimmer. The window is the page's parent and owns it.
    WorkflowListScreen *openPage()
    {
        page = new WorkflowListScreen(window.get());
        window->layout()->addWidget(page);
        // The width of 400 is what the template strip's card widths are worked out from later.
        window->resize(400, 800);
        return page;
    }

    // The cards a person sees (a card whose workflow went is hidden first).
    QList<WorkflowListCard *> cards() const
    {
        // isVisibleTo() asks whether a card would show if the page did, so the result does not
        // depend on the window being on screen.
        QList<WorkflowListCard *> shown;
        for (WorkflowListCard *card : page->findChildren<WorkflowListCard *>())
            if (card->isVisibleTo(page))
                shown.append(card);
        return shown;
    }
    // The named widget while it is shown, else null.
    template <typename W>
    W *shownChild(const QString &name) const
    {
        // Only the first widget with that name is looked at. If that one is hidden the result is
        // null, even if another of the same name is shown.
        W *found = page->findChild<W *>(name);
        return found && found->isVisibleTo(page) ? found : nullptr;
    }

    // Null until openPage(); the helpers above read it, so they come after that call.
    WorkflowListScreen *page = nullptr;
};

TEST_F(WorkflowListSmallScreenTest, ShimmerWhileLoadingThenCardsAndSearchByName)
{
    QJsonArray rows{workflowRow(u"1"_s, u"active"_s, u"Welcome drip"_s), workflowRow(u"2"_s, u"paused"_s, u"Deal won"_s)};
    QJsonObject noDate = workflowRow(u"3"_s, u"draft"_s, u"Welcome back"_s);
    // Without an update time the card has no last run to tell, and the text must fall back to a
    // dash.
    noDate.remove(u"updated_at"_s);
    noDate[u"description"_s] = u"Sends the welcome series to every new lead, waits two days between mails, then hands "
                               "the replies to the owner and closes the run when the lead books a call"_s;
    noDate[u"created_by_name"_s] = u"Maximilian Alexander Worthington-Bancroft of the Outreach Team"_s;
    rows.append(noDate);
    // The delay holds the answer back so that the shimmer can be seen before the cards replace it.
    backend.answer("GET", u"/workflows/"_s, Answer::json(rows).withDelay(std::chrono::milliseconds(100)));
    openPage();
    EXPECT_NE(shownChild<QWidget>(u"workflowShimmer"_s), nullptr);
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 3; }));
    EXPECT_EQ(cards().at(2)->findChild<QLabel *>(u"lastRun"_s)->text(), u"Last run —"_s);
    // Where a text is cut depends on the label's final width, so movement and layout have to
    // finish before the elided labels are read.
    settleAnimations();
    QCoreApplication::processEvents();
    // A long description takes two lines, the second cut with "…".
    auto *description = cards().at(2)->findChild<ElidedLabel *>(u"workflowDescription"_s);
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->isCut());
    // One line break means two lines.
    EXPECT_EQ(description->shownText().count(u'\n'), 1);
    EXPECT_TRUE(description->shownText().endsWith(u"…"_s));
    EXPECT_EQ(cards().at(2)->findChild<ElidedLabel *>(u"workflowName"_s)->maxLines(), 2);
    // A long creator keeps to one line beside the steps chip, cut with "…",
    // and the menu stays on the card.
    auto *creator = cards().at(2)->findChild<ElidedLabel *>(u"createdBy"_s);
    ASSERT_NE(creator, nullptr);
    EXPECT_TRUE(creator->isCut());
    EXPECT_FALSE(creator->shownText().contains(u'\n'));
    auto *menu = cards().at(2)->findChild<QWidget *>(u"workflowMenu"_s);
    // Maps the menu's right edge into the card's coordinates: a long creator name must not push it
    // past the card's own edge.
    EXPECT_LE(menu->mapTo(cards().at(2), QPoint(menu->width(), 0)).x(), cards().at(2)->width());
    // The strip's cards take the small screen's width: (400 - 32) / 1.35.
    const QList<WorkflowTemplateCard *> stripCards = page->findChildren<WorkflowTemplateCard *>();
    ASSERT_EQ(stripCards.size(), 3);
    // The fraction is dropped: 368 / 1.35 is about 272.6, so each card is 272 wide.
    for (WorkflowTemplateCard *card : stripCards)
        EXPECT_EQ(card->width(), int(workflowTemplateStripCardWidth(400)));
    saveShot(*window, u"f27"_s, u"workflow_list_small"_s);

    // The name belongs to the search box as a whole; the field to type in is a child of it.
    QLineEdit *search = page->findChild<QWidget *>(u"workflowSearch"_s)->findChild<QLineEdit *>();
    // The match ignores case: "welcome" keeps "Welcome drip" and "Welcome back" and drops "Deal
    // won".
    QTest::keyClicks(search, u"welcome"_s);
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 2; }));
    // The keys are added to what is already there, so the field now holds "welcome nothing", which
    // no name contains.
    QTest::keyClicks(search, u" nothing"_s);
    ASSERT_TRUE(waitUntil([&] { return shownChild<QLabel>(u"emptyText"_s) != nullptr; }));
    EXPECT_EQ(page->findChild<QLabel *>(u"emptyText"_s)->text(), u"No workflows found."_s);
}

TEST_F(WorkflowListSmallScreenTest, MenuResumesAPausedWorkflow)
{
    // The capital letter in "Paused" is deliberate input: the menu must still see the workflow as
    // paused and offer Resume.
    backend.answer("GET", u"/workflows/"_s, Answer::json(QJsonArray{workflowRow(u"5"_s, u"Paused"_s)}));
    backend.answer("POST", u"/workflows/*/activate/"_s, Answer::json(QJsonObject{{u"status"_s, u"active"_s}}));
    openPage();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 1; }));
    auto *menu = cards().at(0)->findChild<CommonPopMenu *>(u"workflowMenu"_s);
    ASSERT_NE(menu, nullptr);
    // The entries are read after the menu is opened, and the click goes to the entry itself.
    menu->openMenu();
    const QList<QAbstractButton *> entries = menu->entries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0)->text(), u"Resume"_s);
    entries.at(0)->click();
    // The message marks the end of the resume, so the request count and the stored status are read
    // after it.
    ASSERT_TRUE(waitUntil([&] { return messages.texts() == QStringList{u"Workflow resumed successfully"_s}; }));
    EXPECT_EQ(backend.countOf("POST", u"/workflows/5/activate/"_s), 1);
    // The list answer still says "Paused", so the new status has to come from the resume and not
    // from the list as first loaded.
    EXPECT_EQ(WorkflowListController::findOrPut().workflows.at(0).status, u"active"_s);
    // The card follows the new status: its menu now offers Pause.
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 1; }));
    // The menu is looked up again because a changed workflow gets a new card, and the earlier
    // pointer may belong to the one it replaced.
    auto *again = cards().at(0)->findChild<CommonPopMenu *>(u"workflowMenu"_s);
    ASSERT_NE(again, nullptr);
    again->openMenu();
    ASSERT_FALSE(again->entries().isEmpty());
    EXPECT_EQ(again->entries().at(0)->text(), u"Pause"_s);
}

// A change of one workflow remakes its card only: the others and the list's
// place stay.
TEST_F(WorkflowListSmallScreenTest, AChangedWorkflowRemakesOnlyItsCard)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 12)));
    openPage();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 12; }));
    QCoreApplication::processEvents();
    // Taken after the layout has settled, as the pointers to compare with later.
    const QList<WorkflowListCard *> before = cards();
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 400);
    scroll->verticalScrollBar()->setValue(400);
    WorkflowListController &c = WorkflowListController::findOrPut();
    QList<WorkflowListModel> changed = c.workflows();
    // Index 10 is the eleventh workflow; its status is the only thing that changes.
    changed[10] = changed[10].copyWith(u"paused"_s);
    // Assigns straight to the controller's observed list, so the page reacts to the change itself,
    // with no request or loading state in between.
    c.workflows.assignAll(changed);
    QCoreApplication::processEvents();
    const QList<WorkflowListCard *> after = cards();
    ASSERT_EQ(after.size(), 12);
    // Only addresses are compared, so the old card at index 10 is never touched even if it is
    // already deleted. The other eleven must be the very same widgets.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(after.contains(before[i]), i != 10) << i;
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 400);
}

TEST_F(WorkflowListSmallScreenTest, AFailedLoadShowsWhyWithRetryInsteadOfNoWorkflows)
{
    backend.answer("GET", u"/workflows/"_s, Answer::detail(500, u"Try later"_s));
    openPage();
    // Declared outside the lambda so that the panel found by the last, successful try is still at
    // hand after the wait.
    DtLoadErrorPanel *failed = nullptr;
    // The panel is searched by type alone, as a null name matches any object name.
    ASSERT_TRUE(waitUntil([&] { return (failed = shownChild<DtLoadErrorPanel>(QString())) != nullptr; }));
    EXPECT_EQ(failed->title(), u"Could not load workflows"_s);
    EXPECT_EQ(failed->reason(), u"Try later"_s);
    EXPECT_EQ(shownChild<QLabel>(u"emptyText"_s), nullptr);
    saveShot(*window, u"f27"_s, u"workflow_list_small_failed"_s);

    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 2)));
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 2; }));
    EXPECT_EQ(shownChild<DtLoadErrorPanel>(QString()), nullptr);
    // One request from opening the page and one from the retry: a failed load is not repeated by
    // itself.
    EXPECT_EQ(backend.countOf("GET", u"/workflows/"_s), 2);
}

TEST_F(WorkflowListSmallScreenTest, TheSearchScrollsAwayAndComesBackOnTheWayUp)
{
    QJsonArray rows;
    for (int i = 1; i <= 12; ++i)
        rows.append(workflowRow(QString::number(i), u"active"_s, u"Workflow %1"_s.arg(i)));
    backend.answer("GET", u"/workflows/"_s, Answer::json(rows));
    openPage();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 12; }));
    QCoreApplication::processEvents();
    QWidget *search = page->findChild<QWidget *>(u"workflowSearch"_s);
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_TRUE(search && scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    // The list has to be long enough for both the way down and the step of 100 back up.
    ASSERT_GT(bar->maximum(), 250);
    // The search's top edge as seen in the viewport: negative once it has gone above the list's
    // visible part.
    const auto searchTop = [&] { return search->mapTo(scroll->viewport(), QPoint(0, 0)).y(); };
    // The cards' heights settle as they are laid out: scroll to the end of
    // the settled list.
    for (int i = 0; i < 3; ++i) {
        // The maximum is read anew in each pass, because a pass of events can change the heights
        // and with them the end of the list.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    // Top plus height is the bottom edge, so below zero means that no part of the search is left
    // in view.
    EXPECT_LT(searchTop() + search->height(), 0);
    // A little way back up: the search floats in at the top of the list.
    bar->setValue(bar->maximum() - 100);
    QCoreApplication::processEvents();
    // The whole top edge must be in view, and less than one search height from the top, although
    // the list itself is still near its end.
    EXPECT_GE(searchTop(), 0);
    EXPECT_LT(searchTop(), search->height());
}

// A refresh that brings one workflow more keeps the search as typed and the
// list where the reader had it.
TEST_F(WorkflowListSmallScreenTest, ARefreshKeepsTheSearchAndThePlace)
{
    QJsonArray rows;
    for (int i = 1; i <= 12; ++i)
        rows.append(workflowRow(QString::number(i), u"active"_s, u"Workflow %1"_s.arg(i)));
    backend.answer("GET", u"/workflows/"_s, Answer::json(rows));
    openPage();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 12; }));
    // The new name contains "Work" like the others, so the typed search hides none of the thirteen
    // and cannot mask a lost card.
    rows.append(workflowRow(u"13"_s, u"paused"_s, u"Workflow 13"_s));
    backend.answer("GET", u"/workflows/"_s, Answer::json(rows));
    WorkflowListController &ctrl = WorkflowListController::findOrPut();
    // The answer with thirteen is already set, so the new workflow arrives when the callback
    // refreshes, with the text in the field and the list scrolled.
    EXPECT_TRUE(keepsPlace({.page = page,
                            .field = page->findChild<QWidget *>(u"workflowSearch"_s)->findChild<QLineEdit *>(),
                            .typed = u"Work"_s,
                            .reload = [&] { runTask(ctrl.onRefresh()); }}));
    // All thirteen show: the refresh brought the new card in and the kept search still lets each
    // one through.
    EXPECT_EQ(cards().size(), 13);
}
