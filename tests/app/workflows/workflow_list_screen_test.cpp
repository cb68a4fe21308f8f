/*
 * Drives the desktop workflow list page, and the layout, icon and age helpers behind it, against a
 * loopback backend that answers with canned replies. A page test sets its list answer first, opens
 * the page over an already loaded list, then acts through clicks or through the shared
 * WorkflowListController and reads the resulting widgets. Many checks compare widget pointers from
 * before and after a reload, because the page is expected to move and update its cards rather than
 * build new ones. The last fixture shows the same page at the size the shell leaves it, to check
 * what fits and what can be read.
 */
#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/app_look.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/workflows/desktop/workflow_list_parts.h"
#include "app/workflows/desktop/workflow_list_screen_desktop.h"

#include "platform/router/router.h"

#include <QApplication>
#include <QDir>
#include <QTimeZone>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

// Cells are 340 wide at least once there is room for more than one column, with 14 between them.
// At 700 two columns fit and share what the gap leaves: (700 - 14) / 2 = 343. At 353 a second
// column would need 694, so one cell takes the whole width.
TEST(WorkflowListPartsTest, GridColumnsFollowTheWidth)
{
    struct Case {
        qreal width;
        int columns;
        qreal cell;
    };
    // 2110 is the exact fit for six columns: 6 * 340 + 5 * 14. At 4000 eleven columns would fit,
    // but the count stops at six and the cells grow to (4000 - 70) / 6 = 655.
    for (const Case &c : {Case{700, 2, 343}, Case{353, 1, 353}, Case{2110, 6, 340}, Case{4000, 6, (4000 - 70) / 6.0}}) {
        const WorkflowGridMetrics metrics = workflowGridMetrics(c.width, 340);
        EXPECT_EQ(metrics.columns, c.columns) << c.width;
        EXPECT_DOUBLE_EQ(metrics.cellWidth, c.cell) << c.width;
    }
}

// The name and the description both count, and case does not: "NEWSLETTER" in a description gives
// the email icon though the name "Weekly" says nothing. "Onboarding", with no description, comes
// out as the bolt.
TEST(WorkflowListPartsTest, IconKeywordsTakeTheFirstMatchingRow)
{
    struct Case {
        QString name;
        QString description;
        WorkflowIconKind kind;
    };
    const QList<Case> cases{{u"Admin report"_s, {}, WorkflowIconKind::chat},
                            {u"Deal alerts"_s, {}, WorkflowIconKind::deal},
                            {u"Weekly"_s, u"NEWSLETTER for leads"_s, WorkflowIconKind::email},
                            {u"Onboarding"_s, {}, WorkflowIconKind::bolt}};
    for (const Case &c : cases)
        EXPECT_EQ(workflowIconSpec(c.name, c.description).kind, c.kind) << c.name.toStdString();
}

TEST(WorkflowListPartsTest, AgeTexts)
{
    // The present is passed in as a fixed UTC time, so the ages do not depend on when the test
    // runs.
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    struct Case {
        qint64 secondsAgo;
        QString text;
    };
    // The date is formatted in local time, as the expected text must match in whatever time zone
    // the test runs.
    const QString thirtyDays = now.addDays(-30).toLocalTime().toString(u"dd/MM/yyyy"_s);
    // Units are rounded down: 125 s is 2m and 61 minutes is 1h. 29 days is still counted in days,
    // while 30 days turns into a date. The case of -3600 lies an hour in the future and reads
    // "just now" instead of a negative age.
    for (const Case &c : {Case{59, u"just now"_s}, Case{61 * 60, u"1h ago"_s}, Case{29 * 86400, u"29d ago"_s},
                          Case{30 * 86400, thirtyDays}, Case{-3600, u"just now"_s}, Case{125, u"2m ago"_s}})
        EXPECT_EQ(workflowTimeAgo(now.addSecs(-c.secondsAgo), now), c.text) << c.secondsAgo;
    // A workflow without a time gets a dash.
    EXPECT_EQ(workflowTimeAgo(std::nullopt, now), u"—"_s);
}

// Gives each test a desktop page inside the base fixture's window. Answers that the first drawing
// should show have to be set before openPage(), and the helpers below it read `page`, so they come
// after it.
class WorkflowListScreenTest : public WorkflowsTest
{
protected:
    WorkflowListScreenDesktop *openPage()
    {
        // The list is loaded before the page is made, so the page draws its first content from a
        // finished load. Tests that want to see a load in progress start another fetch themselves.
        loadedList();
        page = new WorkflowListScreenDesktop(window.get());
        window->layout()->addWidget(page);
        // Lets the posted layout and show events run, so that tests can read children and geometry
        // straight after opening.
        QCoreApplication::processEvents();
        return page;
    }

    // Reads the group headings in the order findChildren() walks the widget tree, so comparing the
    // list checks the order of the groups as well as their texts. An empty list means no group is
    // drawn.
    QStringList sectionLabels() const
    {
        QStringList out;
        for (QLabel *label : page->findChildren<QLabel *>(u"sectionLabel"_s))
            out.append(label->text());
        return out;
    }

    void shot(const QString &name)
    {
        saveShot(*window, u"f27"_s, name);
    }

    // Null until openPage(). The window is its parent and deletes it, so it must not be deleted
    // here.
    WorkflowListScreenDesktop *page = nullptr;
};

TEST_F(WorkflowListScreenTest, GroupsByStatusWithTheDraftToggleInert)
{
    // Statuses are grouped without regard to case, so "PAUSED" and "paused" share a group. An
    // unknown status and an empty one both fall to Draft.
    QJsonArray rows{workflowRow(u"1"_s, u"PAUSED"_s, u"Deal alerts"_s), workflowRow(u"2"_s, u"weird"_s),
                    workflowRow(u"3"_s, u""_s, u"Admin report"_s), workflowRow(u"4"_s, u"paused"_s)};
    backend.answer("GET", u"/workflows/"_s, Answer::json(rows));
    openPage();
    // No active workflow: the page starts with the Paused group.
    EXPECT_EQ(sectionLabels(), (QStringList{u"PAUSED"_s, u"DRAFT"_s}));
    QStringList toggles;
    for (auto *toggle : page->findChildren<WorkflowStatusToggle *>())
        toggles.append(toggle->label() + (toggle->isInert() ? u" inert"_s : QString()));
    // Toggles come in group order, not in the order of the answer: workflows 1 and 4 are paused, 2
    // and 3 are drafts. Only the drafts' toggles are inert.
    EXPECT_EQ(toggles, (QStringList{u"Paused"_s, u"Paused"_s, u"Not deployed inert"_s, u"Not deployed inert"_s}));
    QStringList icons;
    for (auto *icon : page->findChildren<WorkflowLeadingIcon *>())
        icons.append(workflowIconName(icon->kind()));
    // Position 0 is "Deal alerts", first in Paused, and position 3 is "Admin report", last in
    // Draft.
    EXPECT_EQ(icons.at(0), u"deal"_s);
    EXPECT_EQ(icons.at(3), u"chat"_s);
    // Each card's meta line: a chart, a play and a clock icon before its texts.
    for (const QString &name : {u"bar_chart"_s, u"play"_s, u"clock"_s})
        EXPECT_NE(test_support::findIcon(page, name), nullptr) << name.toStdString();
    // Four cards with three icons each.
    EXPECT_EQ(page->findChildren<QLabel *>(u"metaIcon"_s).size(), 12);
    shot(u"workflow_list_grid"_s);

    // Switching the view redraws the same loaded workflows as table rows, with no new fetch in
    // between.
    page->setListView(true);
    EXPECT_EQ(page->findChildren<QWidget *>(u"workflowRow"_s).size(), 4);
    shot(u"workflow_list_table"_s);
}

TEST_F(WorkflowListScreenTest, GridOf700PixelsHasTwoColumns)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 3)));
    openPage();
    auto *grid = page->findChild<WorkflowResponsiveGrid *>(u"workflowGrid"_s);
    ASSERT_NE(grid, nullptr);
    // The height has to follow from the width, because the number of columns decides how many rows
    // there are. The cells are measured right after this call, so the grid must place them during
    // the resize itself.
    grid->resize(700, grid->heightForWidth(700));
    const QList<QWidget *> cells = grid->cells();
    ASSERT_EQ(cells.size(), 3);
    // Two cells and a gap of 14 fill the width: 343 + 14 + 343 = 700. The second cell therefore
    // starts at 357, and the third wraps to the left edge of the next row.
    EXPECT_EQ(cells.at(0)->width(), 343);
    EXPECT_EQ(cells.at(1)->x(), 357);
    EXPECT_EQ(cells.at(2)->x(), 0);
    EXPECT_GT(cells.at(2)->y(), 0);
}

TEST_F(WorkflowListScreenTest, EmptyListShowsItsTextAndAReloadKeepsTheCards)
{
    // No list answer is set here, and the page is expected to come up with an empty list.
    openPage();
    auto *empty = page->findChild<QLabel *>(u"emptyText"_s);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), u"No workflows yet. Click \"+ New Workflow\" to get started."_s);

    // The delay keeps the request open long enough to look at the page between the start of the
    // fetch and its end.
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 2)).withDelay(std::chrono::milliseconds(200)));
    WorkflowListController &ctrl = WorkflowListController::findOrPut();
    // The fetch is started but not waited for; the task stays in `first` until runTask() finishes
    // it. The placeholder is looked for at once, so the loading state has to be set before the
    // fetch first waits for the network.
    auto first = ctrl.fetchWorkflows();
    EXPECT_NE(page->findChild<QWidget *>(u"workflowSkeleton"_s), nullptr);
    // The grid's placeholder cards are at least 260 wide: two to a row at 548.
    if (auto *grid = page->findChild<WorkflowListGridSkeleton *>()) {
        // Two cards and the gap need 2 * 260 + 14 = 534, and a third would need 808. At 548 the
        // two share the rest: (548 - 14) / 2 = 267.
        grid->resize(548, 900);
        const auto cards = grid->skeletonLayout().rectsNamed(u"card"_s);
        // Stops the test here if the count is off, since the next lines index the first two cards.
        ASSERT_EQ(cards.size(), 8u);
        EXPECT_EQ(cards[0].width(), 267);
        EXPECT_EQ(cards[1].top(), cards[0].top());
    } else {
        ADD_FAILURE() << "the grid view's placeholder";
    }
    runTask(std::move(first));
    // The second fetch starts with two cards on the page. It counts as loading as well, but the
    // placeholder is only for a list with nothing to show, so the cards stay in view until the
    // answer comes.
    auto again = ctrl.fetchWorkflows();
    EXPECT_TRUE(ctrl.isLoading());
    EXPECT_EQ(page->findChild<QWidget *>(u"workflowSkeleton"_s), nullptr);
    EXPECT_EQ(page->findChildren<WorkflowLeadingIcon *>().size(), 2);
    runTask(std::move(again));
}

// Pausing a card low on the page reloads the list in place: the page stays
// where it was read.
TEST_F(WorkflowListScreenTest, AnActionOnALowerCardKeepsThePageWhereItWasRead)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 12)));
    openPage();
    // A low window makes twelve cards overflow, which gives the scroll bar the range the test
    // needs.
    window->resize(1280, 720);
    QCoreApplication::processEvents();
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 300);
    scroll->verticalScrollBar()->setValue(300);
    // Kept to prove later that the scroll area still holds the same content widget. A new one
    // would lose the scroll position and the focus.
    QWidget *const content = scroll->widget();
    WorkflowListController &ctrl = WorkflowListController::findOrPut();
    // The switch of another card has the keyboard's focus.
    const QList<WorkflowStatusToggle *> toggles = page->findChildren<WorkflowStatusToggle *>();
    ASSERT_EQ(toggles.size(), 12);
    // A widget gets the application's focus only in an active window, and activation can take a
    // few turns of the event loop, hence the wait below.
    window->activateWindow();
    toggles[5]->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == toggles[5]; }));
    // The answer for the reload that follows the pause: the same twelve, with only the last one
    // paused. It must be in place before pauseWorkflow() runs, or the reload would bring back the
    // old status.
    QJsonArray paused = workflowRows(1, 12);
    paused[11] = workflowRow(u"12"_s, u"paused"_s);
    backend.answer("GET", u"/workflows/"_s, Answer::json(paused));
    backend.answer("POST", u"/workflows/12/pause/"_s, Answer::json(QJsonObject{}));
    runTask(ctrl.pauseWorkflow(ctrl.workflows().last()));
    // The list may still be reloading when the pause task is done, so the checks wait for the
    // controller to be idle.
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->widget(), content);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 300);
    // The cards are the ones that were drawn, the focused switch too; the
    // paused one moved to its group, its switch sliding off over 160 ms.
    const QList<WorkflowStatusToggle *> now = page->findChildren<WorkflowStatusToggle *>();
    ASSERT_EQ(now.size(), 12);
    // Compares pointers: each toggle from before the pause has to be among those on the page now,
    // so a rebuilt card fails even when it looks the same.
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(now.contains(toggles[i])) << i;
    EXPECT_EQ(QApplication::focusWidget(), toggles[5]);
    EXPECT_EQ(sectionLabels(), (QStringList{u"ACTIVE"_s, u"PAUSED"_s}));
    WorkflowStatusToggle *moved = toggles[11];
    EXPECT_EQ(moved->label(), u"Paused"_s);
    EXPECT_FALSE(moved->isOn());
    // The animation and its duration are read before settleAnimations(), and the switch's end
    // position of 0.0, which is off, after it.
    auto *slide = moved->miniSwitch()->findChild<QVariantAnimation *>();
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->duration(), 160);
    settleAnimations();
    EXPECT_EQ(moved->miniSwitch()->position(), 0.0);
    // Two parents up from the toggle is the card, so this finds the badge of the moved card and
    // not that of another one.
    auto *badge = moved->parentWidget()->parentWidget()->findChild<WorkflowStatusBadge *>(u"statusBadge"_s);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->label(), u"Paused"_s);
    // The kept switch acts on the workflow as it is now: it resumes it.
    backend.answer("POST", u"/workflows/12/activate/"_s, Answer::json(QJsonObject{}));
    // The plain rows are all active, so the reload after the resume leaves a single group.
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 12)));
    QTest::mouseClick(moved, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/workflows/12/activate/"_s) == 1; }));
    // Still the one pause from before. A handler that had kept the old status would have sent a
    // second one.
    EXPECT_EQ(backend.countOf("POST", u"/workflows/12/pause/"_s), 1);
    // Two states have to clear: the list's own loading and the busy mark of workflow 12.
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isLoading() && !ctrl.isBusy(u"12"_s); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(moved->isOn());
    EXPECT_EQ(moved->label(), u"Running"_s);
    EXPECT_EQ(sectionLabels(), (QStringList{u"ACTIVE"_s}));

    // A refresh that brings one more workflow keeps the place too.
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                // The answer is changed inside the callback, so the thirteenth
                                // workflow arrives with this reload and not earlier.
                                backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 13)));
                                runTask(ctrl.fetchWorkflows());
                            }}));
}

TEST_F(WorkflowListScreenTest, ClickingACardOrTheInertToggleOpensTheWorkflow)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(QJsonArray{workflowRow(u"7"_s, u"draft"_s, u"Nurture"_s)}));
    // Puts the navigation controller into the locator before the page opens, so the test holds the
    // same instance in which an opened workflow is recorded.
    auto &nav = platform::Locator::instance().findOrPut<DesktopNavController>(
        [] { return std::make_unique<DesktopNavController>(); });
    openPage();
    window->resize(1280, 860);
    QCoreApplication::processEvents();
    auto *toggle = page->findChild<WorkflowStatusToggle *>();
    ASSERT_NE(toggle, nullptr);
    // QTest hands the event to the widget it is given, without looking for the topmost one. The
    // click goes to the toggle's parent at the toggle's centre, as a press does when the inert
    // toggle lets it through.
    QTest::mouseClick(toggle->parentWidget(), Qt::LeftButton, {}, toggle->geometry().center());
    ASSERT_EQ(nav.entries.size(), 1);
    EXPECT_EQ(nav.entries.values().last().title, u"Nurture"_s);
    // The click opens the workflow and nothing else: no status request goes out for a draft.
    EXPECT_EQ(backend.countOf("POST", u"/workflows/7/pause/"_s), 0);
}

// Each failure is shown with the most exact reason the answer offers, and a later success or
// failure replaces whatever stood there before.
TEST_F(WorkflowListScreenTest, AFailedLoadSaysSoInTheListsPlaceAndRetryLoadsIt)
{
    struct Case {
        Answer answer;
        QString reason;
    };
    // The first answer carries its own message, which is shown word for word. The second has a
    // body that is not a list. The third has neither message nor list, so the status code is
    // named.
    const QList<Case> cases{{Answer::detail(500, u"Workflows are resting"_s), u"Workflows are resting"_s},
                            {Answer::raw("<html>", "text/html"), u"The answer is not a list of workflows."_s},
                            {Answer::json(QJsonObject{}, 503), u"The server answered 503."_s}};
    // openPage() already loads once, so the first failure has to be set before it. The loop then
    // loads again for each case.
    backend.answer("GET", u"/workflows/"_s, cases.first().answer);
    openPage();
    for (const Case &c : cases) {
        backend.answer("GET", u"/workflows/"_s, c.answer);
        runTask(WorkflowListController::findOrPut().fetchWorkflows());
        // Looked up anew in each round, since a reload may replace the panel.
        auto *failed = page->findChild<DtLoadErrorPanel *>();
        ASSERT_NE(failed, nullptr) << c.reason.toStdString();
        EXPECT_EQ(failed->title(), u"Could not load workflows"_s);
        EXPECT_EQ(failed->reason(), c.reason);
        // Neither the empty-list text nor a group count stands beside it.
        EXPECT_EQ(page->findChild<QLabel *>(u"emptyText"_s), nullptr);
        EXPECT_TRUE(sectionLabels().isEmpty());
    }
    shot(u"workflow_list_failed"_s);

    // A failed reload of a shown list claims none of the old rows.
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 2)));
    // The button only starts the load, so the test waits for cards to appear. The panel has to be
    // gone by then.
    page->findChild<DtLoadErrorPanel *>()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !page->findChildren<WorkflowLeadingIcon *>().isEmpty(); }));
    EXPECT_EQ(page->findChild<DtLoadErrorPanel *>(), nullptr);
    EXPECT_EQ(sectionLabels(), QStringList{u"ACTIVE"_s});
    // Cards stay during a reload but not after a failed one: the panel takes their place, along
    // with the group headings.
    backend.answer("GET", u"/workflows/"_s, Answer::detail(502, u"Gateway"_s));
    runTask(WorkflowListController::findOrPut().fetchWorkflows());
    EXPECT_NE(page->findChild<DtLoadErrorPanel *>(), nullptr);
    EXPECT_TRUE(sectionLabels().isEmpty());
    EXPECT_TRUE(page->findChildren<WorkflowLeadingIcon *>().isEmpty());
}

// In the table too, a paused workflow keeps its row: it moves to the Paused
// table and the rows around it stay.
TEST_F(WorkflowListScreenTest, APausedRowMovesToItsTable)
{
    // The list answer is not changed later and has all three active. The Paused table checked
    // below therefore rests on the status that pauseWorkflow() itself sets in the controller.
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 3)));
    backend.answer("POST", u"/workflows/2/pause/"_s, Answer::json(QJsonObject{}));
    openPage();
    page->setListView(true);
    window->resize(1280, 720);
    QCoreApplication::processEvents();
    // Held in row order, so before[1] belongs to workflow 2, the one that is paused.
    const QList<WorkflowStatusToggle *> before = page->findChildren<WorkflowStatusToggle *>();
    ASSERT_EQ(before.size(), 3);
    WorkflowListController &ctrl = WorkflowListController::findOrPut();
    runTask(ctrl.pauseWorkflow(ctrl.workflows().at(1)));
    QCoreApplication::processEvents();
    EXPECT_EQ(sectionLabels(), (QStringList{u"ACTIVE"_s, u"PAUSED"_s}));
    const QList<WorkflowStatusToggle *> after = page->findChildren<WorkflowStatusToggle *>();
    ASSERT_EQ(after.size(), 3);
    for (WorkflowStatusToggle *toggle : before)
        EXPECT_TRUE(after.contains(toggle));
    // The toggle sits in a cell and the cell in the row, so the row is two parents up; one more
    // parent is the table.
    QWidget *row = before[1]->parentWidget()->parentWidget();
    EXPECT_EQ(row->objectName(), u"workflowRow"_s);
    EXPECT_TRUE(row->isVisibleTo(page));
    // Rows 1 and 2 began in the same table. Different parents now show that the kept row was moved
    // rather than relabelled where it stood.
    EXPECT_NE(row->parentWidget(), before[0]->parentWidget()->parentWidget()->parentWidget()) << "in the Paused table";
    EXPECT_EQ(before[1]->label(), u"Paused"_s);
}

// Page and switch follow each other both ways: a click on the switch changes the page, and
// setListView() called from code changes the switch.
TEST_F(WorkflowListScreenTest, TheViewSwitchFollowsEachChoice)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 2)));
    openPage();
    auto *toggle = page->findChild<DtViewToggle *>(u"viewToggle"_s);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isGrid());
    QTest::mouseClick(toggle->listButton(), Qt::LeftButton);
    EXPECT_TRUE(page->isListView());
    EXPECT_FALSE(toggle->isGrid());
    QTest::mouseClick(toggle->gridButton(), Qt::LeftButton);
    EXPECT_FALSE(page->isListView());
    EXPECT_TRUE(toggle->isGrid());
    page->setListView(true);
    EXPECT_FALSE(toggle->isGrid());
}

// The page as the shell shows it at 1280 x 720: the width the sidebar leaves.
class WorkflowListLookTest : public WorkflowListScreenTest
{
protected:
    // The base fixture goes first, because the look is applied to the window it makes. The size
    // comes to 1060 x 656.
    void SetUp() override
    {
        WorkflowListScreenTest::SetUp();
        look = std::make_unique<AppLookScope>(*window, QSize(1280 - 220, 720 - 64));
    }
    void TearDown() override
    {
        // The look refers to the window, so it ends before the base fixture takes the window down.
        look.reset();
        WorkflowListScreenTest::TearDown();
    }

    // Whether `widget` lies whole inside the scroll area's viewport.
    bool wholeInView(QWidget *widget) const
    {
        // The box is mapped into the viewport's coordinates, so the answer follows the current
        // scroll position in both directions. A widget cut by even one pixel does not count.
        auto *scroll = page->findChild<QScrollArea *>(u"workflowScroll"_s);
        const QRect box(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
        return scroll->viewport()->rect().contains(box);
    }

    // Held by pointer so that its life can start after the base SetUp() and end before the base
    // TearDown().
    std::unique_ptr<AppLookScope> look;
};

TEST_F(WorkflowListLookTest, TheTableKeepsItsActionsAndScrollsSidewaysWhenNarrow)
{
    // The long name is there to press on the columns: it must give way before the delete button is
    // pushed off the page.
    QJsonArray rows{workflowRow(u"1"_s, u"active"_s,
                                u"A workflow with a long name that follows every new lead into the nurture sequence"_s)};
    backend.answer("GET", u"/workflows/"_s, Answer::json(rows));
    openPage();
    page->setListView(true);
    QCoreApplication::processEvents();
    auto *remove = page->findChild<QToolButton *>(u"deleteButton"_s);
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(wholeInView(remove)) << "the Actions column is on the page at 1280 px";
    shot(u"workflow_list_table_1280"_s);

    // Only the width shrinks, the height stays at 656, so what changes is the sideways scrolling.
    window->resize(640, 656);
    QCoreApplication::processEvents();
    auto *bar = page->findChild<QScrollArea *>(u"workflowScroll"_s)->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "a table wider than the page scrolls sideways";
    // At the far right end the same button must be whole in view again, so no part of the last
    // column is out of reach.
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    EXPECT_TRUE(wholeInView(remove));
}

TEST_F(WorkflowListLookTest, TemplateButtonsReadOnTheirCards)
{
    // No workflows are set up: the template cards are shown beside an empty list too.
    openPage();
    const QList<QPushButton *> buttons = page->findChildren<QPushButton *>(u"useTemplate"_s)
                                         + page->findChildren<QPushButton *>(u"previewTemplate"_s);
    ASSERT_EQ(buttons.size(), 16);
    // One check is about room, that the text fits its button, and the other about colour, that the
    // drawn text stands out from what is behind it.
    for (QPushButton *button : buttons) {
        EXPECT_TRUE(textFitsButton(*button)) << button->text().toStdString();
        EXPECT_GE(drawnContrast(*button), 3.0) << button->text().toStdString();
    }
    // "Popular" lies over the top-right corner of each popular template's card.
    const QList<QLabel *> flags = page->findChildren<QLabel *>(u"popularFlag"_s);
    EXPECT_EQ(flags.size(), 5);
    for (QLabel *flag : flags) {
        EXPECT_EQ(flag->y(), 0);
        // QRect::right() is the last pixel inside the box, x + width - 1, so a flag flush with the
        // card's edge ends at width - 1.
        EXPECT_EQ(flag->geometry().right(), flag->parentWidget()->width() - 1);
    }
    shot(u"workflow_list_grid_1280"_s);
}
