/*
 * Puts the task board on a page and turns clicks on it into controller calls, menus and dialogs.
 * Changes in the controller's watched fields go through scheduleRebuild, which folds them into one
 * queued rebuild; that picks placeholder, error panel or board and then places the composer.
 * Grouping and expansion are the screen's own state, in m_groupBy and m_expanded, and are handed
 * to the board at each rebuild. Clicks on cells arrive in activateCell and are sent on by row kind
 * and column. The coroutines that change a task check that screen and controller still exist
 * before they use the answer.
 */
#include "app/tasks/board/tasks_screen_desktop.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_row_menu.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/tasks/board/task_board_view.h"
#include "app/tasks/board/task_filter_drawer.h"
#include "app/tasks/board/task_inline_composer.h"
#include "app/tasks/board/task_option_menu.h"
#include "app/tasks/board/task_row_dialogs.h"
#include "app/tasks/board/task_edit_screen_desktop.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace task_board;

namespace {

QString toolbarButtonStyle()
{
    return u"QPushButton, QToolButton { background: white; border: 1px solid #E2E8F0; border-radius: 8px;"
           " padding: 0 14px; min-height: 42px; color: #334155; font-size: 13px; }"
           " QToolButton::menu-indicator { image: none; }"_s;
}

} // namespace

TasksScreenDesktop::TasksScreenDesktop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(kPageId);
    // The controller is shared through the locator: one that is already there is taken over with
    // its tasks, filters and search text, and only otherwise is a new one made.
    m_ctrl = &platform::Locator::instance().findOrPut<TaskController>([] { return std::make_unique<TaskController>(); });
    // Seeds the search field from the controller, so the field shows the search that the listed
    // tasks come from.
    m_searchText.set(m_ctrl->searchQuery());
    // Groups with these keys start open. The keys belong to one way of grouping, so setGroupBy
    // replaces the whole set.
    m_expanded = {u"to-do"_s, u"in_progress"_s, u"completed"_s, u"other"_s};
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"TasksScreenDesktop { background: #F5F7FA; }"_s);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 0);
    layout->setSpacing(12);
    auto *addNew = new DtPrimaryButton(DtGlyph::Plus, u"Add New"_s, [this] { openNewTask(); }, 40, this);
    layout->addWidget(new DtListHeader(u"Manage Tasks"_s, u"Browse, search, and manage tasks"_s, {addNew}, this));

    auto *toolbar = new QHBoxLayout;
    toolbar->setSpacing(8);
    auto *search = new DtSearchBar(m_searchText, [this](const QString &text) { m_ctrl->onSearchChanged(text); },
                                   u"Search by name, email, phone, designation"_s, 44, std::nullopt, this);
    toolbar->addWidget(search, 1);
    toolbar->addWidget(new DtRefreshButton([this] { [[maybe_unused]] auto loading = m_ctrl->fetchTasks(); }, 44, this));
    toolbar->addWidget(new DtFilterButton([this] { [[maybe_unused]] auto drawer = showTaskFilterDrawerDesktop(this); },
                                          u"Filter"_s, 44, this));
    m_toggleAll = new QPushButton(this);
    m_toggleAll->setObjectName(u"toggleAllGroups"_s);
    m_toggleAll->setStyleSheet(toolbarButtonStyle());
    connect(m_toggleAll, &QPushButton::clicked, this, [this] { toggleAll(); });
    toolbar->addWidget(m_toggleAll);
    m_groupButton = new QToolButton(this);
    m_groupButton->setObjectName(u"groupByButton"_s);
    m_groupButton->setToolTip(u"Group by"_s);
    m_groupButton->setStyleSheet(toolbarButtonStyle());
    m_groupButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_groupButton->setLayoutDirection(Qt::RightToLeft); // the arrow after the label
    app_icon::setIcon(m_groupButton, u"arrow_down"_s, 14, QColor(0x47, 0x55, 0x69));
    connect(m_groupButton, &QToolButton::clicked, this, [this] { openGroupByMenu(); });
    toolbar->addWidget(m_groupButton);
    layout->addLayout(toolbar);

    m_chips = new DtAppliedFiltersBar(
        m_ctrl->appliedFilters,
        [this](const QString &key, const QVariant &) { [[maybe_unused]] auto removing = m_ctrl->removeAppliedFilter(key); },
        [this] {
            m_ctrl->clearFilterForm();
            [[maybe_unused]] auto applying = m_ctrl->applyTaskFilters();
        },
        QMargins(0, 0, 0, 0), this);
    layout->addWidget(m_chips);
    auto chipsVisible = [this] { m_chips->setVisible(!m_ctrl->appliedFilters.isEmpty()); };
    m_ctrl->appliedFilters.watch(this, chipsVisible);
    // Run once by hand for the filters in force when the page opens; the watch takes care of later
    // changes.
    chipsVisible();

    m_body = new QStackedWidget(this);
    // Not inside a table frame: it stands 24 in from the sides in its own card.
    m_shimmer = new DtListShimmer(20, false, m_body);
    m_board = new TaskBoardView(*m_ctrl, m_body);
    m_board->onToggleGroup = [this](const QString &key) { toggleGroup(key); };
    m_board->onCellClicked = [this](int row, int column, QPoint local) { activateCell(row, column, local); };
    // A failed load says so instead of showing every group with no task.
    m_failed = new DtLoadErrorPanel(u"tasks"_s, [this] { [[maybe_unused]] auto loading = m_ctrl->fetchTasks(); }, m_body);
    m_body->addWidget(m_shimmer);
    m_body->addWidget(m_board);
    m_body->addWidget(m_failed);
    layout->addWidget(m_body, 1);

    // The option lists go into the grouping as well as the menus, so a change in them can alter
    // the groups even if no task has changed.
    for (auto *list : {&m_ctrl->taskStatusOptions, &m_ctrl->taskTypeOptions, &m_ctrl->taskPriorityOptions})
        list->watch(this, [this] { scheduleRebuild(); });
    m_ctrl->tasks.watch(this, [this] { scheduleRebuild(); });
    m_ctrl->tasksRevision.watch(this, [this] { scheduleRebuild(); });
    m_ctrl->isLoading.watch(this, [this] { scheduleRebuild(); });
    m_ctrl->loadError.watch(this, [this] { scheduleRebuild(); });
    m_ctrl->openComposerKey.watch(this, [this] { scheduleRebuild(); });
    // Called directly and not queued, so the page has its content and button texts as soon as it
    // is built.
    rebuild();
}

TasksScreenDesktop::~TasksScreenDesktop() = default;

QWidget *TasksScreenDesktop::composer() const { return m_composer; }

bool TasksScreenDesktop::showsPlaceholder() const { return m_body->currentWidget() == m_shimmer; }

// Null unless the panel is the page now showing, although the panel exists all the time.
DtLoadErrorPanel *TasksScreenDesktop::loadErrorPanel() const
{
    return m_body->currentWidget() == m_failed ? m_failed : nullptr;
}

void TasksScreenDesktop::scheduleRebuild()
{
    // One rebuild for the several fields one change touches.
    if (m_rebuildPending)
        return;
    // Set until the queued rebuild starts. If one answer changes the tasks, the loading flag and
    // the error, the first schedules and the other two return early.
    m_rebuildPending = true;
    // Queued, so it runs after the code that is changing the fields has finished with all of them.
    // Qt drops the call if the screen is destroyed first.
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void TasksScreenDesktop::rebuild()
{
    // Cleared before the work, so that a change caused by this rebuild can schedule the next one.
    m_rebuildPending = false;
    if (m_ctrl->isLoading() && m_ctrl->tasks.isEmpty()) {
        // The placeholder stands for the first load only: a reload (a
        // search, a refresh, a save) leaves the board and what the user is
        // doing on it (an open composer, the scroll) until its answer is in.
        if (!m_boardShown)
            m_body->setCurrentWidget(m_shimmer);
    } else if (const std::optional<QString> failure = m_ctrl->loadError(); failure && m_ctrl->tasks.isEmpty()) {
        // Reached only with no tasks to show. If a reload fails while tasks are present, the board
        // stays with the rows it has.
        m_failed->setReason(*failure);
        m_body->setCurrentWidget(m_failed);
    } else {
        m_body->setCurrentWidget(m_board);
        m_boardShown = true;
        // Fills the board's model, on which the steps after it depend: the composer needs its row
        // from it and toggleAllLabel its groups.
        m_board->rebuild(m_groupBy, m_expanded);
        placeComposer();
    }
    m_groupButton->setText(u"Group: "_s + groupByLabel(m_groupBy));
    m_toggleAll->setText(toggleAllLabel());
}

void TasksScreenDesktop::placeComposer()
{
    // The composer is made once when a composer key opens and kept while the
    // rows change (a reload, another row's status, a search), so the title
    // being typed, its caret and the picked chips stay where they are. Only
    // a composer that has just opened (or shows again after its group was
    // collapsed) takes the focus and is scrolled to.
    const std::optional<QString> key = m_ctrl->openComposerKey();
    // Hides at once, so the old composer does not lie over the new rows, and deletes once control
    // is back in the event loop, as it may still be handling an event.
    const auto drop = [](TaskInlineComposer *composer) {
        if (composer) {
            composer->hide();
            composer->deleteLater();
        }
    };
    // No key means that no composer is open; pointer and key are cleared together, so the next key
    // counts as new.
    if (!key) {
        drop(m_composer);
        m_composer = nullptr;
        m_composerKey.clear();
        return;
    }
    // The same key keeps the composer as it is. Another key, say of a different group, replaces
    // it, and what was typed in the old one goes with it.
    if (!m_composer || m_composerKey != *key) {
        drop(m_composer);
        // A key such as "sub:42" opens a subtask composer, and what follows the four characters of
        // the prefix is the parent's id, 42. Any other key makes a composer without a parent.
        const bool subtask = key->startsWith(u"sub:");
        auto *composer = new TaskInlineComposer(
            *m_ctrl, subtask ? std::optional<qint64>(key->mid(4).toLongLong()) : std::nullopt);
        m_composer = composer;
        m_composerKey = *key;
        // Makes the new composer count as not yet shown, so that it gets the focus below.
        m_composerShown = false;
        m_board->setComposer(composer);
    }
    const int row = m_board->boardModel()->composerRow();
    m_board->placeComposer();
    // The composer has no row at the moment. It is kept with its content, and clearing the flag
    // lets it take the focus when its row is back.
    if (row < 0) {
        m_composerShown = false;
        return;
    }
    // True once per appearance. Without the flag each reload would scroll the board and pull the
    // focus away from wherever the user is.
    if (!m_composerShown) {
        m_composerShown = true;
        m_board->scrollTo(m_board->boardModel()->index(row, 0));
        m_composer->focusTitle();
    }
}

void TasksScreenDesktop::setGroupBy(const QString &key)
{
    // Choosing the current grouping again must not open the groups the user has collapsed.
    if (key == m_groupBy)
        return;
    m_groupBy = key;
    m_expanded.clear();
    // Opens all groups of the new grouping. They are built here from the controller's data,
    // because the board's model holds the old groups until the rebuild.
    for (const TaskGroup &group : buildGroups(key, m_ctrl->topLevelTasks(), m_ctrl->taskStatusOptions(),
                                              m_ctrl->taskTypeOptions(), m_ctrl->taskPriorityOptions()))
        m_expanded.insert(group.key);
    rebuild();
}

void TasksScreenDesktop::toggleGroup(const QString &key)
{
    // remove tells whether the key was there: if so the group is now collapsed, if not it is added
    // and so expanded.
    if (!m_expanded.remove(key))
        m_expanded.insert(key);
    rebuild();
}

QString TasksScreenDesktop::toggleAllLabel() const
{
    const QList<TaskGroup> &groups = m_board->boardModel()->groups();
    // all_of is true for an empty list, so the emptiness test keeps a board without groups from
    // offering "Collapse all".
    const bool all = !groups.isEmpty() && std::all_of(groups.begin(), groups.end(), [this](const TaskGroup &g) {
        return m_expanded.contains(g.key);
    });
    return all ? u"Collapse all"_s : u"Expand all"_s;
}

void TasksScreenDesktop::toggleAll()
{
    const QList<TaskGroup> groups = buildGroups(m_groupBy, m_ctrl->topLevelTasks(), m_ctrl->taskStatusOptions(),
                                                m_ctrl->taskTypeOptions(), m_ctrl->taskPriorityOptions());
    // With three of four groups open the click opens the fourth; only with all four open does it
    // close them.
    const bool all = std::all_of(groups.begin(), groups.end(), [this](const TaskGroup &g) { return m_expanded.contains(g.key); });
    // Emptied in both cases, which also drops keys of groups that no longer exist.
    m_expanded.clear();
    if (!all)
        for (const TaskGroup &group : groups)
            m_expanded.insert(group.key);
    rebuild();
}

void TasksScreenDesktop::openGroupByMenu()
{
    // A caption, then the choices: the current one in blue, bold, with a check mark.
    QList<QAbstractButton *> rows;
    auto *caption = new DtMenuRow(32);
    // The caption is a row like the others and takes index 0, but being disabled it can't be
    // chosen.
    caption->setEnabled(false);
    auto *captionText = new QLabel(u"GROUP BY"_s, caption);
    captionText->setStyleSheet(u"color: #94A3B8; font-size: 11px; font-weight: 600;"_s);
    caption->content()->addWidget(captionText, 1);
    rows << caption;
    const auto choices = groupByChoices();
    for (const auto &[key, label] : choices) {
        const bool current = key == m_groupBy;
        auto *row = new DtMenuRow(36);
        row->setObjectName(u"groupByChoice_"_s + key);
        auto *text = new QLabel(label, row);
        text->setStyleSheet(current ? u"color: #2196F3; font-size: 13px; font-weight: 700;"_s
                                    : u"color: #1B1B1B; font-size: 13px;"_s);
        row->content()->addWidget(text, 1);
        if (current)
            row->content()->addWidget(app_icon::view(u"check_mark"_s, 16, QColor(0x21, 0x96, 0xF3), row));
        rows << row;
    }
    QPointer<TasksScreenDesktop> self(this);
    openDtRowMenu(m_groupButton, rows, 220, 320, [self, choices](int index) {
        // The choices start after the caption, so index 1 stands for choice 0. The range check
        // leaves out the caption and anything outside the list. The screen may be gone by the time
        // of the pick, hence the guarded pointer.
        if (self && index >= 1 && index <= int(choices.size()))
            self->setGroupBy(choices.at(index - 1).first);
    });
}

void TasksScreenDesktop::openNewTask()
{
    // Without a navigation controller in the locator the click does nothing.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(new TaskEditScreenDesktop(std::nullopt), u"New Task"_s);
}

void TasksScreenDesktop::openTask(const Task &task)
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(new TaskEditScreenDesktop(task), task.title.isEmpty() ? u"Task"_s : task.title);
}

void TasksScreenDesktop::activateCell(int rowIndex, int column, QPoint local)
{
    TaskBoardModel *model = m_board->boardModel();
    if (rowIndex < 0 || rowIndex >= model->rowCount())
        return;
    // Held as a copy, so the task stays the same for the handlers below whatever happens to the
    // model's rows.
    const BoardRow row = model->row(rowIndex);
    // Only sets the controller's composer key. The composer itself appears through the watch on
    // that key and the rebuild it schedules.
    if (row.kind == RowKind::AddTask) {
        m_ctrl->openTaskComposer(model->groups().at(row.group).key);
        return;
    }
    if (row.kind != RowKind::TaskRow)
        return;
    const QRect cell = m_board->cellRect(rowIndex, column);
    switch (column) {
    case Title:
        // `local` counts from the cell's own corner. On a top-level task the first 34 belong to
        // the subtask toggle: x = 20 opens or closes the composer, x = 60 opens the task. A
        // subtask's title opens the task anywhere.
        if (!row.isSubtask && local.x() < 34)
            m_ctrl->toggleSubtaskComposer(row.task.id);
        else
            openTask(row.task);
        break;
    case Status:
    case Priority:
        openOptionMenu(rowIndex, column);
        break;
    case Assigned: {
        [[maybe_unused]] auto assignee = showTaskRowDialog(this, new EditAssigneeDialog(*m_ctrl, row.task));
        break;
    }
    case Tags: {
        [[maybe_unused]] auto tags = showTaskRowDialog(this, new EditTagsDialog(*m_ctrl, row.task));
        break;
    }
    case Notes:
        // Only long notes open the popup, and only outside the last 22 at the right. In a cell 200
        // wide, x = 100 shows the popup and x = 180 the edit dialog. Empty or short notes go to
        // the dialog from any spot.
        if (row.task.notes.isEmpty() || local.x() > cell.width() - 22 || !notesAreLong(row.task.notes)) {
            [[maybe_unused]] auto notes = showTaskRowDialog(this, new EditNotesDialog(*m_ctrl, row.task));
        } else {
            showNotesPopup(row.task, cell);
        }
        break;
    case Actions: {
        [[maybe_unused]] auto deleting = confirmAndDelete(row.task.id);
        break;
    }
    default:
        break;
    }
}

// Shows the menu for a status or priority cell. Everything the pick needs is copied into the
// handler, because the rows may have moved by the time the user chooses.
void TasksScreenDesktop::openOptionMenu(int rowIndex, int column)
{
    const Task task = m_board->boardModel()->row(rowIndex).task;
    const bool isStatus = column == Status;
    const QList<DropdownOptionModel> options = isStatus ? m_ctrl->taskStatusOptions() : m_ctrl->taskPriorityOptions();
    const QString current = isStatus ? task.status : task.priority;
    // One row per option: its dot and label (a priority's label in its own
    // colour), and a blue check mark on the current value.
    const QList<QAbstractButton *> rows = task_board::optionMenuRows(
        options, {.height = 36, .dot = 10, .current = current, .ink = [isStatus](const DropdownOptionModel &option) {
                      return isStatus ? QColor(0x1B, 0x1B, 0x1B) : option.color();
                  }});
    // The menu opens just below the cell: a bare stand-in marks where it is.
    auto *anchor = new QWidget(m_board->viewport());
    anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchor->setGeometry(m_board->cellRect(rowIndex, column));
    anchor->show();
    QPointer<TasksScreenDesktop> self(this);
    AnchoredPopup *popup = openDtRowMenu(anchor, rows, 180, 280, [self, options, id = task.id, isStatus, current](int index) {
        // `index` points into the copied options, whose order the rows follow. Picking the value
        // the task already has sends no request.
        if (!self || index < 0 || index >= options.size() || options.at(index).value == current)
            return;
        const QString value = options.at(index).value;
        if (isStatus)
            [[maybe_unused]] auto changing = self->changeStatus(id, value);
        else
            [[maybe_unused]] auto changing = self->changePriority(id, value);
    });
    connect(popup, &QObject::destroyed, anchor, &QObject::deleteLater);
    m_optionMenu = popup;
}

// Sends the new status and, on success, writes it into the local task. `value` is taken by copy,
// because the coroutine goes on after the caller's variable is gone.
QCoro::Task<void> TasksScreenDesktop::changeStatus(qint64 taskId, QString value)
{
    QPointer<TasksScreenDesktop> self(this);
    // Guarded apart from the screen, since the controller belongs to the locator and the two need
    // not end together.
    const QPointer<TaskController> ctrl(m_ctrl);
    auto updating = m_ctrl->quickUpdateTask(taskId, value, std::nullopt, true);
    const bool done = co_await updating;
    // Past this point both objects exist, so the lines below may use `this` and m_ctrl again.
    if (!self || !ctrl) {
        // The board was left meanwhile: a failure is told in the window.
        if (!done)
            customSnackBar(ctrl ? ctrl->errorMessage() : u"Failed to update task"_s, ToastType::failed);
        co_return;
    }
    if (done)
        m_ctrl->applyQuickFieldLocally(taskId, value, std::nullopt);
    else
        customSnackBar(this, m_ctrl->errorMessage(), ToastType::failed);
}

// Runs like changeStatus with the two optional arguments swapped: the field that is not being
// changed is passed as nullopt, in the request and in the local update.
QCoro::Task<void> TasksScreenDesktop::changePriority(qint64 taskId, QString value)
{
    QPointer<TasksScreenDesktop> self(this);
    const QPointer<TaskController> ctrl(m_ctrl);
    auto updating = m_ctrl->quickUpdateTask(taskId, std::nullopt, value, true);
    const bool done = co_await updating;
    if (!self || !ctrl) {
        // The board was left meanwhile: a failure is told in the window.
        if (!done)
            customSnackBar(ctrl ? ctrl->errorMessage() : u"Failed to update task"_s, ToastType::failed);
        co_return;
    }
    if (done)
        m_ctrl->applyQuickFieldLocally(taskId, std::nullopt, value);
    else
        customSnackBar(this, m_ctrl->errorMessage(), ToastType::failed);
}

QCoro::Task<void> TasksScreenDesktop::confirmAndDelete(qint64 taskId)
{
    QPointer<TasksScreenDesktop> self(this);
    const QPointer<TaskController> ctrl(m_ctrl);
    auto asking = dtConfirmDelete(this,
                                  {u"Delete task?"_s,
                                   u"Are you sure you want to delete this task? This action cannot be undone."_s},
                                  DtConfirmLook::TextButtons, u"deleteTaskDialog"_s);
    const bool confirmed = co_await asking;
    // If the screen was left while the question stood open, nothing is deleted, even after a yes.
    if (!self || !ctrl || !confirmed)
        co_return;
    auto deleting = m_ctrl->deleteTask(taskId);
    const bool deleted = co_await deleting;
    if (!self || !ctrl) {
        // The board was left meanwhile: a failure is told in the window.
        if (!deleted)
            customSnackBar(ctrl && !ctrl->errorMessage().isEmpty() ? ctrl->errorMessage() : u"Failed to delete task"_s,
                           ToastType::failed);
        co_return;
    }
    if (!deleted) {
        customSnackBar(this, m_ctrl->errorMessage().isEmpty() ? u"Failed to delete task"_s : m_ctrl->errorMessage(),
                       ToastType::failed);
        // After a failed delete the tasks are loaded again, so the board does not rest on what it
        // assumed about this one.
        auto reload = m_ctrl->refreshTasks();
        co_await reload;
    }
}

void TasksScreenDesktop::hideNotesPopup()
{
    if (m_notesPopup) {
        // The close and edit buttons sit inside the popup, so it must outlive their click.
        // Clearing the pointer at once keeps later calls from taking it for an open popup.
        m_notesPopup->hide();
        m_notesPopup->deleteLater();
        m_notesPopup = nullptr;
    }
    // Done even if no popup was open, so the board's mark can't stay behind.
    m_board->setNotesPopupTask(std::nullopt);
}

void TasksScreenDesktop::showNotesPopup(const Task &task, const QRect &cell)
{
    // Read before hideNotesPopup clears the pointer. A second click on the same task's notes
    // therefore only closes the popup, while a click on another task's notes closes it and opens
    // the new one.
    const bool shownForTask = m_notesPopup && m_notesPopup->property("taskId").toLongLong() == task.id;
    hideNotesPopup();
    if (shownForTask)
        return;
    // A child of the screen and not of the board's viewport, so it can reach beyond the board's
    // edges; its position has to be mapped accordingly.
    auto *popup = new QFrame(this);
    popup->setObjectName(u"notesPopup"_s);
    popup->setProperty("taskId", task.id);
    popup->setStyleSheet(u"#notesPopup { background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
    popup->setFixedWidth(360);
    popup->setMaximumHeight(320);
    auto *layout = new QVBoxLayout(popup);
    auto *top = new QHBoxLayout;
    auto *caption = new QLabel(u"Notes"_s, popup);
    caption->setStyleSheet(u"font-weight: 700;"_s);
    top->addWidget(caption, 1);
    auto *close = new QPushButton(popup);
    app_icon::setIcon(close, u"close"_s, 16, QColor(0x64, 0x74, 0x8B));
    close->setToolTip(u"Close"_s);
    close->setObjectName(u"notesPopupClose"_s);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { hideNotesPopup(); });
    top->addWidget(close);
    layout->addLayout(top);
    // Notes are stored as HTML or as plain text: each shown as what it is.
    auto *view = new AppHtmlView(popup);
    view->setHtml(platform::ViewText::stored(task.notes));
    layout->addWidget(view);
    auto *edit = new QPushButton(u"Edit"_s, popup);
    edit->setFlat(true);
    edit->setStyleSheet(u"QPushButton { color: #2196F3; border: none; text-align: left; }"_s);
    // Keeps its own copy of the task, since the reference passed in is long gone when the button
    // is clicked.
    connect(edit, &QPushButton::clicked, this, [this, task] {
        hideNotesPopup();
        [[maybe_unused]] auto notes = showTaskRowDialog(this, new EditNotesDialog(*m_ctrl, task));
    });
    layout->addWidget(edit);
    // The size must be settled before the position, which is worked out from the popup's width and
    // height.
    popup->adjustSize();
    const QPoint at = m_board->viewport()->mapTo(this, cell.bottomLeft()) + QPoint(0, 4);
    // Starts 4 below the cell but stays 8 away from the right and bottom edges. On a screen 1200
    // wide the left edge is at most 1200 - 360 - 8 = 832.
    popup->move(std::min(at.x(), width() - popup->width() - 8), std::min(at.y(), height() - popup->height() - 8));
    popup->show();
    popup->raise();
    m_notesPopup = popup;
    m_board->setNotesPopupTask(task.id);
}
