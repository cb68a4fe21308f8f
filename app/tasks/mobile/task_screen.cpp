/*
 * Shows one shared TaskController's tasks as four tab pages and sends the user's actions back to
 * it. Data runs one way: a page watches the controller's fields, its TaskListModel filters the
 * task ids by status, and rebuildList() matches the cards to those ids. Actions run the other way:
 * a card's signal reaches TaskScreen with the task's id, and the screen calls the controller. A
 * tab change ends in applyTab(), which stores the tab and fetches only if the controller's tab
 * differs. Slow actions are coroutines, so what they touch after a co_await is held by QPointer or
 * by value.
 */
#include "app/tasks/mobile/task_screen.h"

#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/small_selection_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/panels/small_cards.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/tasks/mobile/inline_task_quick_add.h"
#include "app/tasks/mobile/task_filter_chips.h"
#include "app/tasks/mobile/task_filter_sheet.h"
#include "app/tasks/mobile/task_list_tile.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

// The click is bound to `parent`, so the connection ends with the page as well as with the button.
// Without a router a click does nothing.
QPushButton *taskBackButton(QWidget *parent)
{
    auto *back = new QPushButton(parent);
    back->setObjectName(u"taskBack"_s);
    back->setFlat(true);
    back->setToolTip(u"Back"_s);
    back->setCursor(Qt::PointingHandCursor);
    back->setFixedSize(40, 40);
    back->setStyleSheet(u"QPushButton{border:none;background:transparent;}"_s);
    app_icon::setIcon(back, u"arrow_left"_s, 20, QColor(0x1E9BE1));
    QObject::connect(back, &QPushButton::clicked, parent, [] {
        if (auto *router = platform::Router::instance())
            router->back();
    });
    return back;
}

// The limits test the unrounded value and the text shows the rounded one. Due 100 minutes ago
// gives m = 100 and h = 1.67, so "2 hours ago"; 36 hours ahead gives "in a day". Each counted unit
// starts at 1.5 or more (90 s is 1.5 minutes, shown as 2), so the plural words never meet a 1.
// Move a limit and that has to be checked again.
QString relativeDueText(const QDateTime &due, const QDateTime &now)
{
    // Positive once the due date has passed. Equal times give 0, which counts as past: "a moment
    // ago". Qt also returns 0 from msecsTo() when either time is invalid, so callers must rule out
    // a missing date themselves.
    const double seconds = double(due.msecsTo(now)) / 1000.0;
    const bool future = seconds < 0;
    const double s = std::abs(seconds), m = s / 60, h = m / 60, d = h / 24;
    auto n = [](double value) { return QString::number(qRound64(value)); };
    QString text;
    if (s < 45)
        text = u"a moment"_s;
    else if (s < 90)
        text = u"a minute"_s;
    else if (m < 45)
        text = n(m) + u" minutes"_s;
    else if (m < 90)
        text = u"about an hour"_s;
    else if (h < 24)
        text = n(h) + u" hours"_s;
    else if (h < 48)
        text = u"a day"_s;
    else if (d < 30)
        text = n(d) + u" days"_s;
    else if (d < 60)
        text = u"about a month"_s;
    else if (d < 365)
        text = n(d / 30) + u" months"_s;
    else if (d / 365 < 2)
        text = u"about a year"_s;
    else
        text = n(d / 365) + u" years"_s;
    return future ? u"in "_s + text : text + u" ago"_s;
}

// ---- List model -------------------------------------------------------------------

TaskListModel::TaskListModel(TaskController &controller, QString status, QObject *parent)
    : QAbstractListModel(parent), m_controller(&controller), m_status(std::move(status))
{
}

// Takes a snapshot of ids only, so the rows don't follow the controller until the next reload.
// Both sides are lowercased: with tasks 5 "To-Do", 8 "completed" and 9 "to-do", the "to-do" tab
// holds 5 and 9. If the controller is gone the list becomes empty.
void TaskListModel::reload()
{
    beginResetModel();
    m_ids.clear();
    if (m_controller) {
        const QString tab = m_status.toLower();
        for (const Task &task : m_controller->tasks())
            if (tab == u"all" || task.status.toLower() == tab)
                m_ids.append(task.id);
    }
    endResetModel();
}

int TaskListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_ids.size()); }

// A row out of range gives 0 rather than an assert, as QList::value() returns a default-made id.
qint64 TaskListModel::taskIdAt(int row) const { return m_ids.value(row); }

QVariant TaskListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size() || role != Qt::DisplayRole || !m_controller)
        return {};
    // The task is looked up afresh because it may have left the controller since the ids were
    // taken; such a row gives an empty value until the next reload.
    const auto task = m_controller->findTask(m_ids.at(index.row()));
    if (!task)
        return {};
    return task->title.isEmpty() ? u"Untitled Task"_s : task->title;
}

// ---- One tab ----------------------------------------------------------------------

TaskTabContent::TaskTabContent(TaskScreen &screen, TaskController &ctrl, QString status,
                               std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent), m_screen(screen), m_ctrl(&ctrl), m_status(std::move(status))
{
    setObjectName(u"taskTab_"_s + m_status);
    m_model = new TaskListModel(ctrl, m_status, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // m_scroll and m_selectionBar are null up to here and are filled by this call. The floating
    // header, the pull-to-refresh and followSelection() use them, so this must come before those.
    QVBoxLayout *column = smallCardsColumn(
        m_scroll, m_selectionBar, std::move(onDelete),
        [this] {
            if (m_ctrl)
                m_ctrl->clearTaskSelection();
        });
    column->setContentsMargins(12, 8, 12, 16);

    // The four pages pass the controller's one searchController to their bars, so the search
    // belongs to the whole screen and not to a tab.
    m_search = new InlineSearchBar(
        ctrl.searchController,
        [this](const QString &text) {
            if (m_ctrl)
                m_ctrl->onSearchChanged(text);
        },
        u"Search"_s,
        [this] {
            [[maybe_unused]] auto showing = CustomBottomSheet::showCustom(new TaskFilterSheet, this, QString(), 0.85);
        },
        true);
    m_search->setObjectName(u"taskSearch"_s);
    // The search floats: it scrolls away with the list and slides back in
    // as soon as the user scrolls up.
    auto *searchBlock = new QWidget;
    searchBlock->setObjectName(u"taskSearchBlock"_s);
    searchBlock->setStyleSheet(u"QWidget#taskSearchBlock{background:#F7F7F7;}"_s);
    auto *searchColumn = new QVBoxLayout(searchBlock);
    searchColumn->setContentsMargins(0, 4, 0, 4);
    searchColumn->addWidget(m_search);
    m_searchHeader = new FloatingHeader(m_scroll, searchBlock);
    column->addWidget(m_searchHeader->slot());

    m_quickRow = new InlineTaskQuickAdd(ctrl);
    column->addWidget(m_quickRow);

    m_chips = new TaskFilterChipsRow(ctrl);
    column->addWidget(m_chips);

    m_list = addSmallCardsList(column, m_count, u"taskCount"_s);
    m_failed = new DtLoadErrorPanel(u"tasks"_s, [this] {
        if (m_ctrl)
            [[maybe_unused]] auto loading = m_ctrl->fetchTasks();
    });
    m_failed->hide();
    column->addWidget(m_failed, 1);

    // Pulling down reloads the first page, pulling up the next; the footer
    // follows the next pages however they began.
    m_smart = new AppSmartRefresh(m_scroll, pagedRefreshLoads(ctrl, &TaskController::refreshTasks, &TaskController::fetchTasks));
    layout->addWidget(m_smart, 1);

    // The watches are set up after the widgets because refresh() and followSelection() use nearly
    // all of them without null checks. Selection changes run only followSelection(), which spares
    // the list a rebuild for each card picked.
    for (auto *field : {&ctrl.isLoading, &ctrl.hasMore})
        field->watch(this, [this] { refresh(); });
    ctrl.isSelectionMode.watch(this, [this] { followSelection(); });
    ctrl.loadError.watch(this, [this] { refresh(); });
    ctrl.selectedTaskIds.watch(this, [this] { followSelection(); });
    ctrl.tasks.watch(this, [this] { refresh(); });
    ctrl.totalTasks.watch(this, [this] { refresh(); });
    for (auto *options : {&ctrl.taskStatusOptions, &ctrl.taskPriorityOptions})
        options->watch(this, [this] { refresh(); });
    // Draws the state the controller already has; a page made after the tasks were loaded shows
    // them without waiting for a change.
    refresh();
}

// Read from the layout and not from m_tiles, since a hash has no order. Placeholders, the empty
// state and the closing stretch fail the cast and are left out.
QList<TaskListTile *> TaskTabContent::tiles() const
{
    QList<TaskListTile *> shown;
    for (int i = 0; i < m_list->count(); ++i)
        if (auto *tile = qobject_cast<TaskListTile *>(m_list->itemAt(i)->widget()))
            shown.append(tile);
    return shown;
}

// The order matters: the error panel's visibility is read by rebuildList(), and the model must be
// reloaded first because rebuildList() walks its rows.
void TaskTabContent::refresh()
{
    if (!m_ctrl)
        return;
    followSelection();
    const std::optional<QString> failure = m_ctrl->loadError();
    // A failure takes the list's place only when there is nothing else to show. If 20 tasks are
    // loaded and the next page fails, the cards stay and the panel remains hidden; while a retry
    // is loading it is hidden too.
    const bool failed = failure && m_ctrl->tasks.isEmpty() && !m_ctrl->isLoading();
    if (failed)
        m_failed->setReason(*failure);
    m_failed->setVisible(failed);
    m_count->setVisible(!m_ctrl->isLoading() && !failed);
    // The controller's total, not the number of cards: with 20 of 57 tasks loaded it reads 57.
    m_count->setText(u"Showing <b>%1</b> Tasks"_s.arg(m_ctrl->totalTasks()));
    m_model->reload();
    rebuildList();
}

void TaskTabContent::followSelection()
{
    if (!m_ctrl)
        return;
    const bool selecting = m_ctrl->isSelectionMode();
    m_searchHeader->setVisible(!selecting);
    m_quickRow->setVisible(!selecting);
    m_selectionBar->setVisible(selecting);
    m_selectionBar->setCount(int(m_ctrl->selectedTaskIds.size()));
    // m_tiles holds the live cards, so the existing ones change their look in place.
    for (TaskListTile *tile : std::as_const(m_tiles))
        tile->setSelection(selecting, m_ctrl->selectedTaskIds().contains(tile->taskId()));
}

void TaskTabContent::rebuildList()
{
    // The cards stay while their tasks read the same: only a changed, new
    // or gone task makes or drops a card; the rest are put back in order,
    // the new ones shown at once, the reader's place held.
    const ColumnChange change(m_list, m_ctrl->isLoading() && m_ctrl->tasks.isEmpty() ? ColumnChange::Placeholder
                                                                                     : ColumnChange::Rows);
    QList<QWidget *> keep;
    // takeAt() hands over the layout item, and deleting that leaves its widget alive. Cards that
    // m_tiles still points to are spared for reuse; other widgets go. They are hidden at once
    // because deleteLater() waits for the event loop, which also lets a widget finish a handler of
    // its own that led here.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        QWidget *widget = item->widget();
        delete item;
        if (auto *tile = qobject_cast<TaskListTile *>(widget); tile && m_tiles.value(tile->taskId()) == tile)
            continue;
        if (widget) {
            widget->hide();
            widget->deleteLater();
        }
    }
    // The old widgets are now only waiting to be deleted, so the pointers are cleared before
    // placeholder() or emptyState() can return them.
    m_placeholder = nullptr;
    m_empty = nullptr;
    // Removes the cards whose ids are not in `kept`; an empty set removes them all. erase()
    // already returns the next entry, so the iterator is advanced by hand only past a kept card.
    const auto dropTiles = [this](const QSet<qint64> &kept) {
        for (auto it = m_tiles.begin(); it != m_tiles.end();) {
            if (kept.contains(it.key())) {
                ++it;
                continue;
            }
            it.value()->hide();
            it.value()->deleteLater();
            it = m_tiles.erase(it);
        }
    };
    if (m_failed->isVisible()) {
        dropTiles({});
        return;
    }
    // Tested before the empty case, or a first load would read "No tasks found" until it ended. A
    // reload with tasks still in the controller skips this and keeps the cards.
    if (m_ctrl->isLoading() && m_ctrl->tasks.isEmpty()) {
        // It fills the height left under the rows above and scrolls by
        // itself, without a bar of its own.
        auto *placeholder = new DealsListShimmer(TaskScreen::kPlaceholderTiles);
        placeholder->setObjectName(u"taskListPlaceholder"_s);
        placeholder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        placeholder->setMinimumHeight(0);
        placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_placeholder = placeholder;
        m_list->addWidget(m_placeholder, 1);
        dropTiles({});
        return;
    }
    // The test is on this tab's rows, not on the controller's tasks: if those are all completed,
    // the "to-do" page comes here while "all" shows cards.
    if (m_model->rowCount() == 0) {
        dropTiles({});
        EmptyStateWidget::Options empty;
        empty.imagePath = u"assets/svg/task.svg"_s;
        empty.buttonText = u"Refresh"_s;
        empty.isPrimaryBtnShow = true;
        empty.prefixIconShow = false;
        // The page is held by QPointer, so a press does nothing once the page or its controller is
        // gone.
        empty.onButtonPressed = [self = QPointer<TaskTabContent>(this)] {
            if (self && self->m_ctrl)
                [[maybe_unused]] auto loading = self->m_ctrl->refreshTasks();
        };
        m_empty = new EmptyStateWidget(u"No tasks found"_s, empty);
        // Whole: the page scrolls when the screen is short of room.
        if (auto *inner = m_empty->findChild<QScrollArea *>(u"scroll"_s); inner && inner->widget())
            m_empty->setMinimumHeight(inner->widget()->sizeHint().height());
        m_list->addWidget(m_empty);
        m_list->addStretch(1);
        return;
    }
    QSet<qint64> shown;
    // With cards 5, 7 and 8, new ids 7, 9, 5 and a changed task 5: card 7 is put back, 9 is made,
    // 5 is replaced, and 8 is left for dropTiles() below. m_tilesMade grows by 2.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const auto task = m_ctrl->findTask(m_model->taskIdAt(row));
        // An id listed twice gets one card. A second pass would add the same widget to the layout
        // again and move it from its first place.
        if (!task || shown.contains(task->id))
            continue;
        shown.insert(task->id);
        // kept->task() is the copy the card was made with. A kept card goes on holding that copy,
        // so fields that drawsSame() does not compare may be older than the controller's.
        if (TaskListTile *kept = m_tiles.value(task->id); kept && TaskListTile::drawsSame(kept->task(), *task)) {
            m_list->addWidget(kept);
            continue;
        }
        if (TaskListTile *old = m_tiles.take(task->id)) {
            old->hide();
            old->deleteLater();
        }
        auto *tile = new TaskListTile(*m_ctrl, *task);
        m_tiles.insert(task->id, tile);
        ++m_tilesMade;
        // The handlers carry the id and not the task, so the screen acts on the task as it is when
        // the card is used.
        const qint64 id = task->id;
        connect(tile, &TaskListTile::tapped, this, [this, id] { m_screen.tap(id); });
        connect(tile, &TaskListTile::longPressed, this, [this, id] { m_screen.longPress(id); });
        connect(tile, &TaskListTile::statusChosen, this,
                [this, id](const QString &value) { [[maybe_unused]] auto changing = m_screen.changeStatus(id, value); });
        connect(tile, &TaskListTile::priorityChosen, this,
                [this, id](const QString &value) { [[maybe_unused]] auto changing = m_screen.changePriority(id, value); });
        m_list->addWidget(tile);
    }
    // Comes after the loop, when `shown` holds each id that has a card in the new list; what
    // remains in m_tiles belongs to tasks no longer in this tab.
    dropTiles(shown);
    m_list->addStretch(1);
}

// ---- Screen -----------------------------------------------------------------------

TaskScreen::TaskScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"TaskScreen"_s);
    setAutoFillBackground(true);
    // Uses the registered controller, or registers a new one if there is none, so the tab, search
    // and selection can outlast this screen.
    TaskController &ctrl =
        platform::Locator::instance().findOrPut<TaskController>([] { return std::make_unique<TaskController>(); });
    m_ctrl = &ctrl;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *selectMode = new QToolButton(this);
    selectMode->setObjectName(u"selectionModeButton"_s);
    app_icon::setIcon(selectMode, u"checklist"_s, 22, QColor(0x21, 0x96, 0xF3));
    selectMode->setToolTip(u"Select tasks"_s);
    selectMode->setAutoRaise(true);
    selectMode->setStyleSheet(u"QToolButton{color:#2196F3;font-size:18px;border:none;padding:4px 8px;}"_s);
    connect(selectMode, &QToolButton::clicked, this, [this] {
        if (m_ctrl)
            m_ctrl->toggleSelectionMode();
    });
    auto *add = new QToolButton(this);
    add->setObjectName(u"addTaskButton"_s);
    app_icon::setIcon(add, u"plus"_s, 22, QColor(0x21, 0x96, 0xF3));
    add->setToolTip(u"New task"_s);
    add->setAutoRaise(true);
    add->setStyleSheet(u"QToolButton{border:none;padding:4px 8px;}"_s);
    connect(add, &QToolButton::clicked, this, [] {
        if (auto *router = platform::Router::instance())
            router->toNamed(u"/add-new-task"_s);
    });
    SecondaryAppBarOptions bar;
    bar.actions = {selectMode, add};
    bar.showBackButton = true;
    bar.onBackPressed = [] {
        if (auto *router = platform::Router::instance())
            router->back();
    };
    layout->addWidget(CustomAppBar::secondary(u"Task"_s, bar));

    m_tabBar = new QWidget(this);
    m_tabBar->setObjectName(u"taskTabs"_s);
    auto *tabs = new QHBoxLayout(m_tabBar);
    tabs->setContentsMargins(8, 0, 8, 0);
    tabs->setSpacing(0);
    // The index ties three lists together: label, value and page. Index 2 is "In-Progress" on the
    // button and "in_progress" in the controller, so kTabLabels and kTabValues must keep the same
    // length and order.
    for (int i = 0; i < kTabLabels.size(); ++i) {
        auto *tab = new QPushButton(platform::mnemonicSafe(kTabLabels.at(i)), m_tabBar);
        tab->setCheckable(true);
        tab->setStyleSheet(u"QPushButton { border: none; padding: 10px 4px; color: #677489; background: transparent; }"
                           " QPushButton:checked { color: #2196F3; border-bottom: 2px solid #2196F3; }"_s);
        connect(tab, &QPushButton::clicked, this, [this, i] { selectTab(i); });
        tabs->addWidget(tab, 1);
        m_tabs.append(tab);
    }
    layout->addWidget(m_tabBar);

    // The four pages, each with its own scroll; a swipe that comes to rest
    // on another tab loads it.
    m_views = new SwipeTabView(this);
    m_views->setObjectName(u"taskTabViews"_s);
    for (const QString &status : kTabValues) {
        auto *page = new TaskTabContent(*this, ctrl, status, [this] { [[maybe_unused]] auto deleting = deleteSelected(); });
        m_pages.append(page);
        m_views->addView(page);
    }
    // currentChanged only updates the tab row; the load waits for settled, so tabs merely passed
    // in a swipe are not fetched.
    connect(m_views, &SwipeTabView::currentChanged, this, [this] { followTabs(); });
    connect(m_views, &SwipeTabView::settled, this, [this](int index) { applyTab(index); });
    layout->addWidget(m_views, 1);

    ctrl.isSelectionMode.watch(this, [this] { followTabs(); });
    // Follows a tab set on the controller from elsewhere. An unknown value gives -1 and leaves the
    // page as it is; when the change came from applyTab(), the view is normally on that index
    // already and is not moved again.
    ctrl.selectedStatusTab.watch(this, [this] {
        const int index = int(kTabValues.indexOf(m_ctrl->selectedStatusTab()));
        if (index >= 0 && index != m_views->currentIndex())
            m_views->setCurrentIndex(index, false);
        followTabs();
    });
    const int shown = int(kTabValues.indexOf(ctrl.selectedStatusTab()));
    m_views->setCurrentIndex(shown < 0 ? 0 : shown, false);
    // The tab last shown, kept by the home shell, comes back on opening and
    // follows a change made elsewhere.
    auto &locator = platform::Locator::instance();
    if (locator.isRegistered<HomeController>()) {
        HomeController &home = locator.find<HomeController>();
        // The saved index is clamped to the tabs there are: 7 becomes 3 and -1 becomes 0.
        const int saved = std::clamp(home.taskTabIndex(), 0, int(kTabValues.size()) - 1);
        if (ctrl.selectedStatusTab() != kTabValues.at(saved))
            selectTab(saved);
        home.taskTabIndex.watch(this, [this, &home] {
            const int index = std::clamp(home.taskTabIndex(), 0, int(kTabValues.size()) - 1);
            if (m_ctrl && m_ctrl->selectedStatusTab() != kTabValues.at(index))
                selectTab(index);
        });
    }
    // Sets the tab row for the opening state, whether or not the steps above caused a change
    // signal.
    followTabs();
}

// An index of -1 is read as the first page. The header's accessors use the result without a null
// check, which relies on the constructor having added the pages.
TaskTabContent *TaskScreen::currentTab() const
{
    return m_pages.value(std::max(0, m_views->currentIndex()));
}

// Loads at once instead of waiting for the slide to end. If the view then reports the same tab as
// settled, applyTab() finds it already set and does not fetch twice.
void TaskScreen::selectTab(int index)
{
    if (!m_ctrl)
        return;
    index = std::clamp(index, 0, int(kTabValues.size()) - 1);
    m_views->setCurrentIndex(index, true);
    applyTab(index);
}

void TaskScreen::applyTab(int index)
{
    if (!m_ctrl || index < 0 || index >= kTabValues.size())
        return;
    // Saved before the comparison below, so the home shell's index is brought into line even when
    // the controller already has this tab. It also means that if a watcher of the index switches
    // the tab during set(), the comparison stops a second fetch.
    if (auto &locator = platform::Locator::instance(); locator.isRegistered<HomeController>())
        locator.find<HomeController>().taskTabIndex.set(index);
    if (m_ctrl->selectedStatusTab() == kTabValues.at(index))
        return;
    m_ctrl->selectedStatusTab.set(kTabValues.at(index));
    [[maybe_unused]] auto loading = m_ctrl->fetchTasks();
}

// While picking, the tab row is hidden and swiping is off, which keeps the user on the page where
// the picking began. The checked label follows the view's index, not the controller's tab.
void TaskScreen::followTabs()
{
    if (!m_ctrl)
        return;
    const bool selecting = m_ctrl->isSelectionMode();
    m_tabBar->setVisible(!selecting);
    m_views->setSwipeEnabled(!selecting);
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setChecked(i == m_views->currentIndex());
}

QLineEdit *TaskScreen::quickAdd() const { return quickAddRow()->titleEdit(); }
QAbstractButton *TaskScreen::quickAddConfirm() const { return quickAddRow()->confirmButton(); }
QPushButton *TaskScreen::deleteButton() const { return currentTab()->selectionBar()->deleteButton(); }

// A tap picks or unpicks while selecting and opens the task otherwise. The detail page is given a
// copy of the task in the route's arguments; if the task is gone, nothing opens.
void TaskScreen::tap(qint64 id)
{
    if (!m_ctrl)
        return;
    if (m_ctrl->isSelectionMode()) {
        m_ctrl->toggleTaskSelection(id);
        return;
    }
    if (const auto task = m_ctrl->findTask(id))
        if (auto *router = platform::Router::instance())
            router->toNamed(u"/task-detail"_s, {{u"task"_s, QVariant::fromValue(*task)}});
}

// The mode is switched on before the card is toggled. With the mode already on, a long press works
// as a tap does, so it unpicks a picked card.
void TaskScreen::longPress(qint64 id)
{
    if (!m_ctrl)
        return;
    if (!m_ctrl->isSelectionMode())
        m_ctrl->toggleSelectionMode();
    m_ctrl->toggleTaskSelection(id);
}

// The text is taken by value because the coroutine can outlive the signal argument it came from.
QCoro::Task<void> TaskScreen::changeStatus(qint64 id, QString status)
{
    auto changing = changeField(id, status, std::nullopt);
    co_await changing;
}

QCoro::Task<void> TaskScreen::changePriority(qint64 id, QString priority)
{
    auto changing = changeField(id, std::nullopt, priority);
    co_await changing;
}

// Callers set exactly one of the two values; the messages depend on this, as an empty `status` is
// taken to mean a priority change. After the co_await only locals are used, never a member, so the
// result can still be shown if the screen has closed.
QCoro::Task<void> TaskScreen::changeField(qint64 id, std::optional<QString> status, std::optional<QString> priority)
{
    const QPointer<TaskController> ctrl = m_ctrl;
    const auto task = ctrl ? ctrl->findTask(id) : std::nullopt;
    if (!task || (status && *status == task->status) || (priority && *priority == task->priority))
        co_return;
    auto updating = ctrl->quickUpdateTask(id, status, priority);
    const bool updated = co_await updating;
    // Tested before the controller, since the success message needs nothing from it; the failure
    // text does.
    if (updated) {
        customSnackBar(status ? u"Status updated successfully"_s : u"Priority updated successfully"_s,
                       ToastType::success);
        co_return;
    }
    if (!ctrl)
        co_return;
    const QString error = ctrl->errorMessage();
    customSnackBar(!error.isEmpty() ? error : status ? u"Failed to update status"_s : u"Failed to update priority"_s,
                   ToastType::failed);
}

QCoro::Task<void> TaskScreen::deleteSelected()
{
    const QPointer<TaskController> ctrl = m_ctrl;
    const int count = ctrl ? int(ctrl->selectedTaskIds.size()) : 0;
    if (count == 0)
        co_return;
    QPointer<TaskScreen> self(this);
    const auto question = [](int n) { return u"Are you sure you want to delete %1 task(s)?"_s.arg(n); };
    // The dialog is looked up by this name just below, so the two names must match. The call is
    // awaited only later, leaving time to attach the live count: with 3 picked it asks about 3,
    // and if one drops out it asks about 2.
    auto asking = dtConfirmDelete(this, {u"Delete Tasks"_s, question(count)}, DtConfirmLook::TextButtons,
                                  u"deleteTasksDialog"_s);
    // The number follows the selection while the dialog stands.
    if (QWidget *dialog = window()->findChild<QWidget *>(u"deleteTasksDialog"_s))
        if (auto *text = dialog->findChild<QLabel *>(u"text"_s))
            ctrl->selectedTaskIds.watch(text, [ctrl, text, question] {
                if (ctrl)
                    text->setText(question(int(ctrl->selectedTaskIds.size())));
            });
    const bool confirmed = co_await asking;
    // The screen or the controller may have gone while the dialog was open, so both are checked
    // again before either is used.
    if (!self || !ctrl || !confirmed)
        co_return;
    // Takes no ids or count, so the number read before the dialog serves only the question and the
    // early exit.
    auto deleting = ctrl->deleteSelectedTasks();
    const bool deleted = co_await deleting;
    // Without the screen, `this` can't be the toast's parent. The controller may be the one
    // missing, so it is tested before its message is read.
    if (!self || !ctrl) {
        // Left meanwhile: the outcome is told in the window.
        customSnackBar(deleted ? u"Tasks deleted successfully"_s
                       : ctrl && !ctrl->errorMessage().isEmpty() ? ctrl->errorMessage()
                                                                 : u"Failed to delete tasks"_s,
                       deleted ? ToastType::success : ToastType::failed);
        co_return;
    }
    if (deleted)
        customSnackBar(this, u"Tasks deleted successfully"_s, ToastType::success);
    else
        customSnackBar(this, ctrl->errorMessage().isEmpty() ? u"Failed to delete tasks"_s : ctrl->errorMessage(),
                       ToastType::failed);
}
