#include "app/tasks/mobile/task_screen.h"

#include "app/home/controller/home_controller.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/tasks/mobile/task_filter_sheet.h"
#include "app/tasks/board/task_board_groups.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

QPushButton *taskBackButton(QWidget *parent)
{
    auto *back = new QPushButton(u"‹"_s, parent);
    back->setFlat(true);
    QObject::connect(back, &QPushButton::clicked, parent, [] {
        if (auto *router = platform::Router::instance())
            router->back();
    });
    return back;
}

QString relativeDueText(const QDateTime &due, const QDateTime &now)
{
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

TaskListModel::TaskListModel(TaskController &controller, QObject *parent)
    : QAbstractListModel(parent), m_controller(controller)
{
}

void TaskListModel::reload()
{
    beginResetModel();
    m_ids.clear();
    const QString tab = m_controller.selectedStatusTab();
    for (const Task &task : m_controller.tasks())
        if (tab == u"all" || task.status.toLower() == tab.toLower())
            m_ids.append(task.id);
    endResetModel();
}

int TaskListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_ids.size()); }

qint64 TaskListModel::taskIdAt(int row) const { return m_ids.value(row); }

QVariant TaskListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    const auto task = m_controller.findTask(m_ids.at(index.row()));
    if (!task)
        return {};
    if (role == Qt::DisplayRole) {
        QString line = task->title.isEmpty() ? u"Untitled Task"_s : task->title;
        if (task->status.compare(u"completed"_s, Qt::CaseInsensitive) == 0) {
            line += u"   ✔"_s;
        } else if (task->dueDate && !task->dueDate->isEmpty()) {
            const QDateTime due = QDateTime::fromString(*task->dueDate, Qt::ISODate);
            if (due.isValid())
                line += u"   · "_s + relativeDueText(due, platform::Clock::currentDateTime());
        }
        QString second;
        if (task->assignedToDetail)
            second = u"Assigned: "_s + task->assignedToDetail->name + u"\n"_s;
        second += u"Status : "_s + task_board::optionLabel(m_controller.taskStatusOptions(), task->status)
                  + u"    Priority : "_s + task_board::optionLabel(m_controller.taskPriorityOptions(), task->priority);
        return line + u'\n' + second;
    }
    if (role == Qt::BackgroundRole && m_controller.selectedTaskIds().contains(task->id))
        return QColor::fromRgba(0x142196F3);
    return {};
}

// ---- Screen -----------------------------------------------------------------------

TaskScreen::TaskScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"TaskScreen"_s);
    m_ctrl = &platform::Locator::instance().findOrPut<TaskController>([] { return std::make_unique<TaskController>(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);

    auto *appBar = new QHBoxLayout;
    auto *title = new QLabel(u"Task"_s, this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(u"font-size: 18px; font-weight: 600;"_s);
    appBar->addWidget(title, 1);
    auto *selectMode = new QPushButton(u"☑"_s, this);
    selectMode->setObjectName(u"selectionModeButton"_s);
    selectMode->setFlat(true);
    connect(selectMode, &QPushButton::clicked, this, [this] { m_ctrl->toggleSelectionMode(); });
    appBar->addWidget(selectMode);
    auto *add = new QPushButton(u"+"_s, this);
    add->setObjectName(u"addTaskButton"_s);
    add->setFlat(true);
    connect(add, &QPushButton::clicked, this, [] {
        if (auto *router = platform::Router::instance())
            router->toNamed(u"/add-new-task"_s);
    });
    appBar->addWidget(add);
    layout->addLayout(appBar);

    m_tabBar = new QWidget(this);
    auto *tabs = new QHBoxLayout(m_tabBar);
    tabs->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kTabLabels.size(); ++i) {
        auto *tab = new QPushButton(kTabLabels.at(i), m_tabBar);
        tab->setCheckable(true);
        tab->setStyleSheet(u"QPushButton { border: none; padding: 8px; color: #677489; }"
                           " QPushButton:checked { color: #2196F3; border-bottom: 2px solid #2196F3; }"_s);
        connect(tab, &QPushButton::clicked, this, [this, i] { selectTab(i); });
        tabs->addWidget(tab);
        m_tabs.append(tab);
    }
    layout->addWidget(m_tabBar);

    m_selectionBar = new QWidget(this);
    auto *bar = new QHBoxLayout(m_selectionBar);
    m_selectedCount = new QLabel(m_selectionBar);
    bar->addWidget(m_selectedCount, 1);
    m_delete = new QPushButton(m_selectionBar);
    m_delete->setStyleSheet(u"QPushButton { color: #EF4444; border: none; } QPushButton:disabled { color: #FCA5A5; }"_s);
    connect(m_delete, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto deleting = deleteSelected(); });
    bar->addWidget(m_delete);
    auto *cancel = new QPushButton(u"✕ Cancel"_s, m_selectionBar);
    cancel->setFlat(true);
    connect(cancel, &QPushButton::clicked, this, [this] { m_ctrl->clearTaskSelection(); });
    bar->addWidget(cancel);
    layout->addWidget(m_selectionBar);

    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(u"Search"_s);
    m_search->setText(m_ctrl->searchQuery());
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_ctrl->searchController.set(text);
        m_ctrl->onSearchChanged(text);
    });
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    auto *filter = new QPushButton(u"⛃"_s, this);
    filter->setObjectName(u"filterButton"_s);
    filter->setFlat(true);
    connect(filter, &QPushButton::clicked, this, [this] {
        [[maybe_unused]] auto showing = CustomBottomSheet::showCustom(new TaskFilterSheet, this, QString(), 0.85);
    });
    searchRow->addWidget(filter);
    layout->addLayout(searchRow);

    m_quickRow = new QWidget(this);
    auto *quick = new QHBoxLayout(m_quickRow);
    quick->setContentsMargins(0, 0, 0, 0);
    m_quickAdd = new QLineEdit(m_quickRow);
    m_quickAdd->setPlaceholderText(u"Task name"_s);
    connect(m_quickAdd, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_ctrl->composerTitleController.set(text);
        if (text.size() < 3)
            m_ctrl->setInlineTaskAddRowFalse();
        else
            m_ctrl->setInlineTaskAddRowTrue();
    });
    quick->addWidget(m_quickAdd, 1);
    m_confirm = new QPushButton(u"✔"_s, m_quickRow);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        QPointer<TaskScreen> self(this);
        [[maybe_unused]] auto saving = [](QPointer<TaskScreen> screen, TaskController *ctrl) -> QCoro::Task<void> {
            auto save = ctrl->saveInlineTaskOnly();
            co_await save;
            ctrl->setInlineTaskAddRowFalse();
            if (screen)
                screen->m_quickAdd->setText(ctrl->composerTitleController());
        }(self, m_ctrl);
    });
    quick->addWidget(m_confirm);
    layout->addWidget(m_quickRow);

    auto *chips = new DtAppliedFiltersBar(
        m_ctrl->appliedFilters,
        [this](const QString &key, const QVariant &) { [[maybe_unused]] auto removing = m_ctrl->removeAppliedFilter(key); },
        [this] {
            m_ctrl->clearFilterForm();
            [[maybe_unused]] auto loading = m_ctrl->fetchTasks();
        },
        QMargins(0, 0, 0, 0), this);
    layout->addWidget(chips);
    m_ctrl->appliedFilters.watch(chips, [this, chips] { chips->setVisible(!m_ctrl->appliedFilters.isEmpty()); });
    chips->setVisible(!m_ctrl->appliedFilters.isEmpty());

    m_count = new QLabel(this);
    layout->addWidget(m_count);
    m_model = new TaskListModel(*m_ctrl, this);
    m_list = new QListView(this);
    m_list->setModel(m_model);
    m_list->setSpacing(4);
    m_list->setWordWrap(true);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        const qint64 id = m_model->taskIdAt(index.row());
        if (m_ctrl->isSelectionMode()) {
            m_ctrl->toggleTaskSelection(id);
        } else if (const auto task = m_ctrl->findTask(id)) {
            if (auto *router = platform::Router::instance())
                router->toNamed(u"/task-detail"_s, {{u"task"_s, QVariant::fromValue(*task)}});
        }
    });
    layout->addWidget(m_list, 1);
    m_failed = new DtLoadErrorPanel(u"tasks"_s, [this] { [[maybe_unused]] auto loading = m_ctrl->fetchTasks(); }, this);
    m_failed->hide();
    layout->addWidget(m_failed, 1);
    m_ctrl->loadError.watch(this, [this] { refresh(); });

    for (auto watch : {&m_ctrl->isSelectionMode, &m_ctrl->isLoading, &m_ctrl->isInlineTaskAddRow})
        watch->watch(this, [this] { refresh(); });
    m_ctrl->selectedTaskIds.watch(this, [this] { refresh(); });
    m_ctrl->tasks.watch(this, [this] { refresh(); });
    m_ctrl->totalTasks.watch(this, [this] { refresh(); });
    m_ctrl->selectedStatusTab.watch(this, [this] { refresh(); });
    // The tab last shown, kept by the home shell, comes back on opening and
    // follows a change made elsewhere.
    auto &locator = platform::Locator::instance();
    if (locator.isRegistered<HomeController>()) {
        HomeController &home = locator.find<HomeController>();
        const int saved = std::clamp(home.taskTabIndex(), 0, int(kTabValues.size()) - 1);
        if (m_ctrl->selectedStatusTab() != kTabValues.at(saved))
            selectTab(saved);
        home.taskTabIndex.watch(this, [this, &home] {
            const int index = std::clamp(home.taskTabIndex(), 0, int(kTabValues.size()) - 1);
            if (m_ctrl->selectedStatusTab() != kTabValues.at(index))
                selectTab(index);
        });
    }
    refresh();
}

void TaskScreen::selectTab(int index)
{
    index = std::clamp(index, 0, int(kTabValues.size()) - 1);
    m_ctrl->selectedStatusTab.set(kTabValues.at(index));
    if (auto &locator = platform::Locator::instance(); locator.isRegistered<HomeController>())
        locator.find<HomeController>().taskTabIndex.set(index);
    [[maybe_unused]] auto loading = m_ctrl->fetchTasks();
}

void TaskScreen::refresh()
{
    const bool selecting = m_ctrl->isSelectionMode();
    const int selected = int(m_ctrl->selectedTaskIds.size());
    m_tabBar->setVisible(!selecting);
    m_search->setVisible(!selecting);
    m_quickRow->setVisible(!selecting);
    m_selectionBar->setVisible(selecting);
    m_selectedCount->setText(QString::number(selected) + u" Selected"_s);
    m_delete->setText(selected > 0 ? u"Delete (%1)"_s.arg(selected) : u"Delete"_s);
    m_delete->setEnabled(selected > 0);
    m_confirm->setVisible(m_ctrl->isInlineTaskAddRow());
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setChecked(kTabValues.at(i) == m_ctrl->selectedStatusTab());
    const std::optional<QString> failure = m_ctrl->loadError();
    const bool failed = failure && m_ctrl->tasks.isEmpty() && !m_ctrl->isLoading();
    if (failed)
        m_failed->setReason(*failure);
    m_failed->setVisible(failed);
    m_list->setVisible(!failed);
    m_count->setVisible(!m_ctrl->isLoading() && !failed);
    m_count->setText(u"Showing "_s + QString::number(m_ctrl->totalTasks()) + u" Tasks"_s);
    m_model->reload();
}

QCoro::Task<void> TaskScreen::deleteSelected()
{
    const int count = int(m_ctrl->selectedTaskIds.size());
    if (count == 0)
        co_return;
    QPointer<TaskScreen> self(this);
    auto asking = dtConfirmDelete(this,
                                  {u"Delete Tasks"_s, u"Are you sure you want to delete %1 task(s)?"_s.arg(count)},
                                  DtConfirmLook::TextButtons, u"deleteTasksDialog"_s);
    const bool confirmed = co_await asking;
    if (!self || !confirmed)
        co_return;
    auto deleting = m_ctrl->deleteSelectedTasks();
    const bool deleted = co_await deleting;
    if (!self)
        co_return;
    if (deleted)
        customSnackBar(this, u"Tasks deleted successfully"_s, ToastType::success);
    else
        customSnackBar(this, m_ctrl->errorMessage().isEmpty() ? u"Failed to delete tasks"_s : m_ctrl->errorMessage(),
                       ToastType::failed);
}
