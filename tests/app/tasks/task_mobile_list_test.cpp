// The small-screen task list: its chips, picking, pull to refresh and
// load more, quick add, and the detail page kept across its routes.

#include "tests/app/tasks/task_pages_fixture.h"

#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "tests/support/swipe.h"

#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

DropdownOptionModel option(const QString &value, const QString &label, int order)
{
    return DropdownOptionModel::fromJson(StoredRecord::fromAnswer(statusOption(value, label, order)));
}

// The entry of an open option menu with `value`, or null.
QWidget *menuEntry(QWidget *window, const QString &value)
{
    for (QWidget *entry : window->findChildren<QWidget *>(u"menuEntry"_s))
        if (entry->property("entryValue").toString() == value && entry->isVisible())
            return entry;
    return nullptr;
}

// Runs what is waiting, deferred deletes included.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

class TaskListTest : public TaskPagesTest
{
protected:
    // "/tasks" over `ctrl`, with its status and priority options.
    TaskScreen *openList(TaskController &ctrl)
    {
        ctrl.taskStatusOptions.assignAll({option(u"to-do"_s, u"To Do"_s, 0), option(u"in_progress"_s, u"In Progress"_s, 1),
                                          option(u"completed"_s, u"Completed"_s, 2)});
        ctrl.taskPriorityOptions.assignAll(
            {option(u"low"_s, u"Low"_s, 0), option(u"medium"_s, u"Medium"_s, 1), option(u"high"_s, u"High"_s, 2)});
        router->toNamed(u"/tasks"_s);
        settle();
        return qobject_cast<TaskScreen *>(router->currentPage());
    }
};

// The four tabs are pages of their own: a swipe moves to the next and loads
// it once it comes to rest, the tab labels follow, and each page keeps its
// own scroll.
TEST_F(TaskListTest, TabsArePagesThatSwipeAndKeepTheirOwnScroll)
{
    QJsonArray rows;
    for (int i = 0; i < 30; ++i)
        rows.append(taskRow(100 + i, i % 2 ? u"to-do"_s : u"in_progress"_s));
    TaskController &ctrl = registered(rows);
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    SwipeTabView *views = list->tabViews();
    ASSERT_EQ(views->count(), 4);
    EXPECT_EQ(list->tabContent(0)->tiles().size(), 30);
    EXPECT_EQ(list->tabContent(1)->tiles().size(), 15) << "each page lists its own status";
    QScrollBar *first = list->tabContent(0)->scrollArea()->verticalScrollBar();
    ASSERT_GT(first->maximum(), 0);
    first->setValue(first->maximum() / 2);
    const int kept = first->value();
    const auto tabButton = [&](const QString &label) -> QPushButton * {
        for (QPushButton *button : list->findChild<QWidget *>(u"taskTabs"_s)->findChildren<QPushButton *>())
            if (button->text() == label)
                return button;
        return nullptr;
    };

    backend.clearRequests();
    swipeToNext(views->currentView());
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(views->currentIndex(), 1);
    EXPECT_EQ(ctrl.selectedStatusTab(), u"to-do"_s);
    EXPECT_TRUE(tabButton(u"Todo"_s)->isChecked());
    EXPECT_FALSE(tabButton(u"All"_s)->isChecked());
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("GET", u"/tasks/"_s).isEmpty() && !ctrl.isLoading(); }));
    EXPECT_EQ(backend.requestsTo("GET", u"/tasks/"_s).last().queryValue(u"status"_s), u"to-do"_s);
    settle();
    EXPECT_EQ(first->value(), kept) << "the first page keeps its place";

    tabButton(u"All"_s)->click();
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(views->currentIndex(), 0);
    EXPECT_EQ(ctrl.selectedStatusTab(), u"all"_s);
    EXPECT_EQ(first->value(), kept);

    // Picking: no tab labels, and no swipe.
    ctrl.toggleSelectionMode();
    settle();
    EXPECT_FALSE(list->findChild<QWidget *>(u"taskTabs"_s)->isVisibleTo(list));
    swipeToNext(views->currentView());
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(views->currentIndex(), 0);
    ctrl.toggleSelectionMode();
}

// A chip's menu changes the task in place and says so; the current value
// sends nothing; a refusal shows the reason.
TEST_F(TaskListTest, ChipsChangeStatusAndPriority)
{
    TaskController &ctrl = registered({taskRow(11), taskRow(12)});
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->tiles().size(), 2);
    TaskListTile *tile = list->tiles().at(0);
    EXPECT_EQ(tile->statusChip()->shownLabel(), u"Status : To Do"_s);
    EXPECT_EQ(tile->priorityChip()->shownLabel(), u"Priority : Medium"_s);
    EXPECT_EQ(tile->statusChip()->menuEntries().size(), 3); // no entry for adding options

    runTask(tile->priorityChip()->choose(u"medium"_s));
    EXPECT_TRUE(backend.requestsTo("PATCH", u"/tasks/11/"_s).isEmpty());

    backend.answer("PATCH", u"/tasks/11/"_s, loopback::Answer::json(taskRow(11, u"completed"_s)));
    tile->statusChip()->openMenu();
    ASSERT_TRUE(waitUntil([&] { return menuEntry(window.get(), u"completed"_s) != nullptr; }));
    QTest::mouseClick(menuEntry(window.get(), u"completed"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(u"Status updated successfully"_s); }));
    const auto patches = backend.requestsTo("PATCH", u"/tasks/11/"_s);
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(patches.at(0).jsonObject(), (QJsonObject{{u"status"_s, u"completed"_s}}));
    EXPECT_FALSE(backend.requestsTo("GET", u"/tasks/"_s).isEmpty()); // the list reloads

    backend.answer("PATCH", u"/tasks/12/"_s, loopback::Answer::detail(400, u"Not allowed"_s));
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isLoading() && list->tiles().size() == 2; }));
    settle();
    runTask(list->tiles().at(1)->priorityChip()->choose(u"high"_s));
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isUpdatingInline(); }));
    const QString expected = ctrl.errorMessage().isEmpty() ? u"Failed to update priority"_s : ctrl.errorMessage();
    EXPECT_TRUE(waitUntil([&] { return toasts().contains(expected); })) << toasts().join(u"|"_s).toStdString();
    EXPECT_EQ(backend.requestsTo("PATCH", u"/tasks/12/"_s).at(0).jsonObject(), (QJsonObject{{u"priority"_s, u"high"_s}}));
}

// A long press starts picking with that task; picking hides the tabs,
// search and quick add and stills the chips. An empty tab offers "Refresh",
// and the placeholder tiles stand in while the list loads.
TEST_F(TaskListTest, LongPressPicksAndEmptyTabRefreshes)
{
    TaskController &ctrl = registered({taskRow(11), taskRow(12)});
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->tiles().size(), 2);
    {
        TestClock clock;
        TaskListTile *tile = list->tiles().at(0);
        QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(80, 20));
        clock.step(TaskListTile::kLongPressMs + 50);
        QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(80, 20));
    }
    EXPECT_TRUE(ctrl.isSelectionMode());
    EXPECT_EQ(ctrl.selectedTaskIds(), QList<qint64>{11});
    settle();
    EXPECT_FALSE(list->quickAddRow()->isVisibleTo(list));
    EXPECT_TRUE(list->tiles().at(0)->isSelected());
    EXPECT_TRUE(list->tiles().at(1)->statusChip()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(list->tiles().at(1), Qt::LeftButton, {}, QPoint(80, 20));
    EXPECT_EQ(ctrl.selectedTaskIds(), (QList<qint64>{11, 12}));
    settle();
    EXPECT_EQ(list->deleteButton()->text(), u"Delete (2)"_s);
    ctrl.clearTaskSelection();

    backend.answer("GET", u"/tasks/"_s, loopback::Answer::json(tasksPage({})));
    list->selectTab(3);
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isLoading() && list->emptyState() != nullptr; }));
    EXPECT_FALSE(test_support::labelsShowing(list->emptyState(), u"No tasks found"_s).isEmpty());
    ASSERT_NE(list->emptyState()->primaryButton(), nullptr);
    EXPECT_EQ(list->emptyState()->primaryButton()->text(), u"Refresh"_s);

    backend.answer("GET", u"/tasks/"_s,
                   loopback::Answer::json(tasksPage({taskRow(13, u"completed"_s)})).withDelay(std::chrono::milliseconds(300)));
    backend.clearRequests();
    list->emptyState()->primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return list->placeholder() != nullptr; }));
    EXPECT_TRUE(list->tiles().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isLoading() && list->tiles().size() == 1; }));
    EXPECT_EQ(list->placeholder(), nullptr);
    EXPECT_TRUE(list->tiles().at(0)->showsCompletedCheck());
    EXPECT_EQ(backend.requestsTo("GET", u"/tasks/"_s).size(), 1);
}

// The list keeps its cards: picking one changes the looks of the cards in
// place, and a reload whose tasks read the same makes no card anew. The bar
// shows a plus icon, the chips read key " : " label, the search floats, and
// the delete question follows the selection while it stands.
TEST_F(TaskListTest, CardsStayWhilePickingAndTheQuestionFollowsTheCount)
{
    TaskController &ctrl = registered({taskRow(11), taskRow(12)});
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->tiles().size(), 2);
    EXPECT_TRUE(test_support::findIcon(list->findChild<QAbstractButton *>(u"addTaskButton"_s), u"plus"_s));
    ASSERT_NE(list->searchHeader(), nullptr);
    EXPECT_TRUE(list->searchHeader()->header()->isAncestorOf(list->findChild<QWidget *>(u"taskSearch"_s)));
    const QList<TaskListTile *> before = list->tiles();
    const int made = list->tilesMade();

    ctrl.toggleSelectionMode();
    ctrl.toggleTaskSelection(11);
    settle();
    EXPECT_EQ(list->tiles(), before);
    EXPECT_EQ(list->tilesMade(), made);
    EXPECT_TRUE(list->tiles().at(0)->isSelected());
    EXPECT_FALSE(list->tiles().at(1)->isSelected());
    EXPECT_TRUE(list->tiles().at(1)->statusChip()->testAttribute(Qt::WA_TransparentForMouseEvents));

    auto deleting = list->deleteSelected();
    QWidget *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<QWidget *>(u"deleteTasksDialog"_s)) != nullptr; }));
    auto *question = dialog->findChild<QLabel *>(u"text"_s);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), u"Are you sure you want to delete 1 task(s)?"_s);
    ctrl.toggleTaskSelection(12);
    EXPECT_EQ(question->text(), u"Are you sure you want to delete 2 task(s)?"_s);
    for (auto *button : dialog->findChildren<QAbstractButton *>())
        if (button->text() == u"Cancel")
            button->click();
    runTask(std::move(deleting));
    EXPECT_TRUE(backend.requestsTo("DELETE", u"/tasks/11/"_s).isEmpty());
    ctrl.clearTaskSelection();
    if (ctrl.isSelectionMode())
        ctrl.toggleSelectionMode();

    // A change the cards do not show keeps every card; a renamed task
    // makes its own card anew and no other.
    QList<Task> rows = ctrl.tasks();
    rows[0].notes = u"Bring the contract"_s;
    ctrl.tasks.assignAll(rows);
    settle();
    EXPECT_EQ(list->tiles(), before);
    EXPECT_EQ(list->tilesMade(), made);
    rows[1].title = u"Renamed"_s;
    ctrl.tasks.assignAll(rows);
    settle();
    ASSERT_EQ(list->tiles().size(), 2);
    EXPECT_EQ(list->tiles().at(0), before.at(0));
    EXPECT_EQ(list->tiles().at(1)->titleText(), u"Renamed"_s);
    EXPECT_EQ(list->tilesMade(), made + 1);

    ctrl.appliedFilters.assignAll({AppliedFilter{u"Task Type"_s, u"Call"_s, {}}});
    settle();
    ASSERT_EQ(list->chipsRow()->chips().size(), 1);
    EXPECT_EQ(list->chipsRow()->chips().at(0)->label(), u"Task Type : Call"_s);
    EXPECT_TRUE(list->chipsRow()->isVisibleTo(list));
    EXPECT_EQ(list->chipsRow()->clearAllButton()->text(), u"Clear All"_s);
    // A filter that stays applied keeps its chip when another is added.
    AppFilterChip *callChip = list->chipsRow()->chips().at(0);
    ctrl.appliedFilters.assignAll(
        {AppliedFilter{u"Task Type"_s, u"Call"_s, {}}, AppliedFilter{u"Priority"_s, u"High"_s, {}}});
    settle();
    ASSERT_EQ(list->chipsRow()->chips().size(), 2);
    EXPECT_EQ(list->chipsRow()->chips().at(0), callChip);
    EXPECT_EQ(list->chipsRow()->chips().at(1)->label(), u"Priority : High"_s);
    ctrl.appliedFilters.assignAll({AppliedFilter{u"Task Type"_s, u"Call"_s, {}}});
    settle();
    ASSERT_EQ(list->chipsRow()->chips().size(), 1);
    AppLookScope look(*window, QSize(400, 760));
    settle();
    shot(u"task_list_chips"_s);
}

// The tab shown keeps the reader's place, the search typed and the list's
// scroll, across the search's own reload, a refresh and the next page, each
// answered with a list that differs from the one shown (the first task
// renamed, a page more).
TEST_F(TaskListTest, TheListKeepsTheReadersPlaceAcrossEveryReload)
{
    TestClock clock; // the search's quiet ends when the check steps it
    TaskController &ctrl = registered(QJsonArray());
    int rows = 30;
    int answer = 0;
    backend.handle("GET", u"/tasks/"_s, [&](const loopback::RecordedRequest &request) {
        const bool second = request.queryValue(u"page"_s) == u"2";
        QJsonArray page;
        for (int i = second ? 30 : 0; i < (second ? rows : 30); ++i) {
            QJsonObject row = taskRow(100 + i);
            if (i == 0)
                row[u"title"_s] = u"Task 100 #%1"_s.arg(answer);
            page.append(row);
        }
        return loopback::Answer::json(tasksPage(page, second || rows == 30 ? QJsonValue() : QJsonValue(u"http://next/?page=2"_s)));
    });
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    const auto settled = [&](qsizetype asked) {
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/tasks/"_s) > asked && !ctrl.isLoading(); }));
    };
    const auto run = [&](const std::function<QCoro::Task<void>()> &load) {
        return [&, load] {
            ++answer;
            const qsizetype asked = backend.countOf("GET", u"/tasks/"_s);
            runTask(load());
            settled(asked);
        };
    };
    runTask(ctrl.refreshTasks());
    settle();
    ASSERT_EQ(list->tiles().size(), 30);
    auto *search = list->findChild<InlineSearchBar *>(u"taskSearch"_s);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(keepsPlace({.page = list, .field = search->lineEdit(), .typed = u"Ta"_s, .reload = [&] {
                                ++answer;
                                const qsizetype asked = backend.countOf("GET", u"/tasks/"_s);
                                clock.step(TaskController::kSearchDebounceMs);
                                settled(asked);
                            }}))
        << "the search";
    EXPECT_TRUE(keepsPlace({.page = list, .field = search->lineEdit(), .reload = run([&] { return ctrl.refreshTasks(); })}))
        << "a refresh";
    rows = 45;
    runTask(ctrl.refreshTasks());
    settle();
    EXPECT_TRUE(keepsPlace({.page = list, .reload = run([&] { return ctrl.fetchTasks(true); })})) << "the next page";
    EXPECT_EQ(list->tiles().size(), 45);
}

// Pulling up loads the next page (a failure ends as failed and keeps the
// list); pulling down reloads the first.
TEST_F(TaskListTest, PullsRefreshAndLoadMore)
{
    TaskController &ctrl = registered({taskRow(11), taskRow(12)});
    bool failNext = true;
    backend.handle("GET", u"/tasks/"_s, [&failNext](const loopback::RecordedRequest &request) {
        if (request.queryValue(u"page"_s) == u"2") {
            if (std::exchange(failNext, false))
                return loopback::Answer::detail(500, u"Busy"_s);
            return loopback::Answer::json(tasksPage({taskRow(13)}));
        }
        return loopback::Answer::json(tasksPage({taskRow(11), taskRow(12)}, u"http://next/?page=2"_s));
    });
    runTask(ctrl.fetchTasks());
    ASSERT_TRUE(ctrl.hasMore());
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->smartRefresh()->enablePullUp());

    // The second page fails, then comes, and is the last.
    for (const auto expected : {RefreshController::LoadState::Failed, RefreshController::LoadState::NoMore}) {
        list->smartRefresh()->pullUp(AppSmartRefresh::kThreshold + 20);
        list->smartRefresh()->releasePull();
        ASSERT_TRUE(waitUntil([&] { return list->smartRefresh()->state()->loadState() == expected; }))
            << int(list->smartRefresh()->state()->loadState());
        settle();
    }
    EXPECT_EQ(list->tiles().size(), 3);
    EXPECT_EQ(backend.requestsTo("GET", u"/tasks/"_s).last().queryValue(u"page"_s), u"2"_s);
    EXPECT_FALSE(list->smartRefresh()->enablePullUp());

    backend.clearRequests();
    list->smartRefresh()->pullDown(AppSmartRefresh::kThreshold + 20);
    list->smartRefresh()->releasePull();
    ASSERT_TRUE(waitUntil([&] {
        return list->smartRefresh()->state()->refreshState() == RefreshController::RefreshState::Completed;
    }));
    EXPECT_EQ(backend.requestsTo("GET", u"/tasks/"_s).last().queryValue(u"page"_s), u"1"_s);
    settle();
    EXPECT_EQ(list->tiles().size(), 2);
}

// The quick-add row: its actions from the third character, the fixed
// priority and type choices, a due date within a year, and the assignee
// sheet that falls back to the signed-in user; the check saves it all.
TEST_F(TaskListTest, QuickAddPicksAndSaves)
{
    SessionCache::userId = 8;
    TaskController &ctrl = registered({taskRow(11)});
    ctrl.assignableUsers.assignAll({named(3, u"Ann"_s), named(8, u"Sam"_s)});
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    InlineTaskQuickAdd *row = list->quickAddRow();
    QTest::keyClicks(row->titleEdit(), u"ab"_s);
    EXPECT_FALSE(row->confirmButton()->isVisible());
    QTest::keyClicks(row->titleEdit(), u"c"_s);
    EXPECT_TRUE(row->confirmButton()->isVisible());
    EXPECT_TRUE(row->closeButton()->isVisible());
    row->closeButton()->click();
    EXPECT_TRUE(row->titleEdit()->text().isEmpty());
    EXPECT_FALSE(row->confirmButton()->isVisible());

    struct Pick {
        QAbstractButton *button;
        QStringList labels;
        int index;
        std::function<QString()> stored;
        QString expected;
    };
    const QList<Pick> picks{
        {row->priorityButton(), {u"None"_s, u"Low"_s, u"Medium"_s, u"High"_s}, 3, [&] { return ctrl.selectedPriority(); }, u"High"_s},
        {row->typeButton(), {u"To-Do"_s, u"Email"_s, u"Whatsapp"_s, u"Call"_s}, 2, [&] { return ctrl.selectedTaskType(); }, u"WhatsApp"_s},
    };
    for (const Pick &pick : picks) {
        pick.button->click();
        ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() != nullptr; }));
        auto *sheet = window->findChild<PickListSheet *>();
        EXPECT_EQ(sheet->shownLabels(), pick.labels);
        sheet->row(pick.index)->click();
        ASSERT_TRUE(waitUntil([&] { return pick.stored() == pick.expected; })) << pick.stored().toStdString();
        ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() == nullptr; }));
    }

    const QDate today = platform::Clock::currentDateTime().date();
    row->dueDateButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<DatePickerDialog *>() != nullptr; }));
    auto *calendar = window->findChild<DatePickerDialog *>()->calendar();
    EXPECT_EQ(calendar->minimumDate(), today);
    EXPECT_EQ(calendar->maximumDate(), today.addDays(365));
    answerDatePicker(today.addDays(3));
    ASSERT_TRUE(waitUntil([&] { return ctrl.selectedDueDate().has_value(); }));
    EXPECT_EQ(ctrl.selectedDueDate()->date(), today.addDays(3));

    // Dismissing the sheet without a choice leaves the signed-in user assigned.
    EXPECT_FALSE(ctrl.assigneeId().has_value());
    row->assigneeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<TaskAssigneeSheet *>() != nullptr; }));
    EXPECT_TRUE(settleAnimations());
    overlay->closeTopLayer();
    ASSERT_TRUE(waitUntil([&] { return ctrl.assigneeId() == 8; }));

    backend.answer("POST", u"/tasks/"_s, loopback::Answer::json(taskRow(99), 201));
    QTest::keyClicks(row->titleEdit(), u"Call back"_s);
    row->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("POST", u"/tasks/"_s).isEmpty(); }));
    const QJsonObject body = backend.requestsTo("POST", u"/tasks/"_s).at(0).jsonObject();
    EXPECT_EQ(body.value(u"title"_s).toString(), u"Call back"_s);
    EXPECT_EQ(body.value(u"priority"_s).toString(), u"high"_s);
    EXPECT_EQ(body.value(u"task_type"_s).toString(), u"whatsapp"_s);
    EXPECT_EQ(body.value(u"assigned_to"_s).toInteger(), 8);
    EXPECT_TRUE(body.value(u"due_date"_s).toString().startsWith(today.addDays(3).toString(Qt::ISODate)));
    ASSERT_TRUE(waitUntil([&] { return row->titleEdit()->text().isEmpty(); }));
    SessionCache::userId = 0;
}

// The save of the quick add answered after the controller ended: nothing of
// it is read (the check stays off, the page keeps its text).
TEST_F(TaskListTest, QuickAddSaveOutlivesItsController)
{
    TaskController &ctrl = registered({taskRow(11)});
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    backend.answer("POST", u"/tasks/"_s,
                   loopback::Answer::json(taskRow(99), 201).withDelay(std::chrono::milliseconds(200)));
    QTest::keyClicks(list->quickAdd(), u"Follow up"_s);
    list->quickAddConfirm()->click();
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("POST", u"/tasks/"_s).isEmpty(); }));
    const qsizetype sent = backend.answersSent();
    platform::Locator::instance().remove<TaskController>();
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() > sent; }));
    settle();
    EXPECT_EQ(list->quickAdd()->text(), u"Follow up"_s);
}

// The detail's delete leaves the page first; when that ends the controller
// the page registered, its late answer is read by no one.
TEST_F(TaskPagesTest, DetailDeleteOutlivesTheRouteThatHeldTheController)
{
    backend.answer("GET", u"/tasks/"_s, loopback::Answer::json(tasksPage({taskRow(31)})));
    backend.answer("DELETE", u"/tasks/31/"_s,
                   loopback::Answer::detail(500, u"Busy"_s).withDelay(std::chrono::milliseconds(200)));
    auto *detail = openDetail(Task::fromJson(StoredRecord::fromAnswer(taskRow(31))));
    ASSERT_NE(detail, nullptr);
    QPointer<TaskController> ctrl(platform::Locator::instance().tryFind<TaskController>());
    ASSERT_TRUE(ctrl);
    ASSERT_TRUE(waitUntil([&] { return detail->deleteButton() != nullptr; }));

    auto deleting = detail->deleteShownTask();
    ASSERT_TRUE(waitUntil([&] { return dialogButton(u"Delete"_s) != nullptr; }));
    dialogButton(u"Delete"_s)->click();
    runTask(std::move(deleting));
    EXPECT_EQ(router->currentRoute(), u"/home"_s);
    EXPECT_FALSE(ctrl);
    EXPECT_EQ(backend.requestsTo("DELETE", u"/tasks/31/"_s).size(), 1);
    settle();
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join(u"|"_s).toStdString();
}

// The detail page is drawn again only when its own task changed: another
// task's change (or a reload bringing it back as it was) keeps the page.
TEST_F(TaskPagesTest, DetailKeepsItsWidgetsWhileItsTaskStaysTheSame)
{
    TaskController &ctrl = registered({taskRow(51), taskRow(52)});
    auto *detail = openDetail(ctrl.tasks().first());
    ASSERT_NE(detail, nullptr);
    auto *title = detail->findChild<QLabel *>(u"taskDetailTitle"_s);
    ASSERT_NE(title, nullptr);
    QList<Task> rows = ctrl.tasks();
    rows[1].title = u"Another"_s;
    ctrl.tasks.assignAll(rows);
    QCoreApplication::processEvents();
    EXPECT_EQ(detail->findChild<QLabel *>(u"taskDetailTitle"_s), title);
    rows[0].title = u"Renamed"_s;
    ctrl.tasks.assignAll(rows);
    QCoreApplication::processEvents();
    bool renamedShown = false;
    for (QLabel *label : detail->findChildren<QLabel *>(u"taskDetailTitle"_s))
        renamedShown |= label->text() == u"Renamed"_s;
    EXPECT_TRUE(renamedShown);

    // A change to its own task draws the detail again where it is read.
    window->resize(390, 200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(keepsPlace({.page = detail, .reload = [&] {
                                rows[0].title = u"Renamed again"_s;
                                ctrl.tasks.assignAll(rows);
                                QCoreApplication::processEvents();
                            }}));
}

// Names, assignees and tags from the server show as typed on the detail.
TEST_F(TaskPagesTest, DetailShowsOutsideTextAsTyped)
{
    using test_support::kMarkupValue;
    QJsonObject row = taskRow(51);
    row[u"title"_s] = kMarkupValue;
    row[u"assigned_to"_s] = 4;
    row[u"assigned_to_detail"_s] = QJsonObject{{u"id"_s, 4}, {u"name"_s, kMarkupValue}};
    row[u"tags"_s] = QJsonArray{tagOf(6, kMarkupValue)};
    // Notes are saved as plain text: every word and line break stays.
    row[u"notes"_s] = u"Call <after 5pm>\nbring &lt;docs&gt;"_s;
    registered({row});
    auto *detail = openDetail(Task::fromJson(StoredRecord::fromAnswer(row)));
    ASSERT_NE(detail, nullptr);
    for (const char *name : {"taskDetailTitle", "taskDetailAssignee", "taskDetailTag"}) {
        auto *label = detail->findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(test_support::shownText(label), kMarkupValue) << name;
    }
    auto *notes = detail->findChild<AppHtmlView *>(u"taskDetailNotes"_s);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->document()->toPlainText(), u"Call <after 5pm>\nbring &lt;docs&gt;"_s);
    for (QLabel *label : test_support::labelsShowing(detail, u"Mk"_s))
        EXPECT_EQ(test_support::shownText(label), kMarkupValue) << label->objectName().toStdString();
    AppLookScope look(*window, QSize(400, 760));
    settle();
    shot(u"task_detail_markup"_s);
}

// Saving the tags sends back, by id, every tag of the task the user left
// alone, also those the loaded catalogue does not name.
TEST_F(TaskPagesTest, TagsDialogKeepsTagsTheCatalogueLacks)
{
    TaskController &ctrl = registered({taskRow(61)});
    ctrl.allTaskTags.assignAll({tagOf(1, u"Billing"_s), tagOf(2, u"Urgent"_s)});
    QJsonObject row = taskRow(61);
    row[u"tags"_s] = QJsonArray{tagOf(1, u"Billing"_s), QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Legacy"_s}},
                                QJsonObject{{u"id"_s, 9}}};
    backend.answer("PATCH", u"/tasks/61/"_s, loopback::Answer::json(row));
    auto *dialog = new EditTagsDialog(ctrl, Task::fromJson(StoredRecord::fromAnswer(row)));
    window->layout()->addWidget(dialog);
    dialog->show();
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text().contains(u"Edit"_s) && button->isVisibleTo(dialog))
            button->click();
    ASSERT_NE(dialog->input(), nullptr);
    EXPECT_EQ(dialog->selectedNames(), (QStringList{u"Billing"_s, u"Legacy"_s}));
    dialog->addByName(u"urgent"_s);
    dialog->primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("PATCH", u"/tasks/61/"_s).isEmpty(); }));
    EXPECT_EQ(backend.requestsTo("PATCH", u"/tasks/61/"_s).at(0).jsonObject().value(u"tags"_s),
              (QJsonArray{1, 7, 9, 2}));
}

// The list at its size, with a task whose names hold markup.
TEST_F(TaskListTest, ListLooksAtItsSize)
{
    using test_support::kMarkupValue;
    QJsonObject marked = taskRow(71);
    marked[u"title"_s] = kMarkupValue;
    marked[u"assigned_to_detail"_s] = QJsonObject{{u"id"_s, 4}, {u"name"_s, kMarkupValue}};
    marked[u"due_date"_s] = platform::Clock::currentDateTime().addDays(-3).toString(Qt::ISODate);
    QJsonObject done = taskRow(72, u"completed"_s);
    done[u"task_type"_s] = u"whatsapp"_s;
    QJsonObject todo = taskRow(73, u"in_progress"_s);
    todo[u"task_type"_s] = u"to-do"_s;
    todo[u"priority"_s] = u"high"_s;
    TaskController &ctrl = registered({marked, done, todo});
    AppLookScope look(*window, QSize(400, 760));
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    settle();
    ASSERT_EQ(list->tiles().size(), 3);
    EXPECT_EQ(list->tiles().at(0)->titleText(), kMarkupValue);
    EXPECT_EQ(list->tiles().at(0)->assigneeText(), kMarkupValue);
    EXPECT_EQ(list->tiles().at(0)->dueText(), u"3 days ago"_s);
    EXPECT_EQ(list->tiles().at(1)->discColor(), QColor::fromRgba(0xFF009056));
    EXPECT_EQ(list->tiles().at(2)->discColor(), QColor::fromRgba(0xFFFF6F00));
    shot(u"task_list_cards"_s);
    ctrl.toggleSelectionMode();
    ctrl.toggleTaskSelection(72);
    settle();
    shot(u"task_list_cards_selecting"_s);
    ctrl.toggleSelectionMode();
    backend.answer("GET", u"/tasks/"_s, loopback::Answer::json(tasksPage({})).withDelay(std::chrono::milliseconds(300)));
    [[maybe_unused]] auto loading = ctrl.refreshTasks();
    ASSERT_TRUE(waitUntil([&] { return list->placeholder() != nullptr; }));
    settle();
    shot(u"task_list_cards_loading"_s);
    ASSERT_TRUE(waitUntil([&] { return list->emptyState() != nullptr; }));
    settle();
    shot(u"task_list_cards_empty"_s);
}

// A filter applied while the chips already scroll sideways adds its chip
// and reloads the list: the list and the chips' strip stay where they were.
TEST_F(TaskListTest, AFilterAppliedKeepsTheListAndTheChipsWhereTheyWere)
{
    QJsonArray rows;
    for (int i = 0; i < 30; ++i)
        rows.append(taskRow(100 + i));
    TaskController &ctrl = registered(rows);
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    const auto applied = [&] {
        const qsizetype asked = backend.countOf("GET", u"/tasks/"_s);
        runTask(ctrl.applyTaskFilters());
        waitUntil([&] { return backend.countOf("GET", u"/tasks/"_s) > asked && !ctrl.isLoading(); });
    };
    ctrl.filterTitleController.set(u"A rather long title to filter by"_s);
    ctrl.filterNotesController.set(u"Notes that say a great deal"_s);
    ctrl.filterStatus.set(u"to-do"_s);
    applied();
    settle();
    EXPECT_TRUE(keepsPlace({.page = list, .reload = [&] {
                                ctrl.filterPriority.set(u"high"_s);
                                applied();
                            }}));
}
