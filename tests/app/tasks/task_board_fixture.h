/*
 * Runs a sample backend on a local port, signs a user in and puts the desktop task page into a
 * shown window, so that a test starts with tasks, options, users and tags loaded. Tests act
 * through `page` and `ctrl` and read the result from the board's model; the row helpers turn a
 * group or a task into the row number that activateCell() takes. Row numbers go stale when rows
 * change, so look them up again after a change. The data is served in the background, so tests
 * wait on a condition and then call settle() before they look at widgets.
 */
#pragma once
// The desktop task board against the sample backend's tasks, signed in,
// on a 1440 x 900 window: the fixture of the board's and the editor's tests.

#include "tests/app/tasks/tasks_fixture.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_row_menu.h"
#include "app/tasks/board/task_board_view.h"
#include "app/tasks/board/task_edit_screen_desktop.h"
#include "app/tasks/board/task_filter_drawer.h"
#include "app/tasks/board/task_inline_composer.h"
#include "app/tasks/board/task_row_dialogs.h"
#include "app/tasks/board/tasks_screen_desktop.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/tasks/mobile/task_detail_screen.h"
#include "app/tasks/mobile/task_filter_sheet.h"
#include "app/tasks/mobile/task_screen.h"
#include "app/tasks/mobile/task_tag_field.h"
#include "app/tasks/tasks_feature.h"
#include "app/ui_kit/ui_kit_settings.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/removable_chip.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include "platform/json/json_read.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/keeps_place.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"
#include "tests/support/screen_shots.h"
#include "tests/support/stored_fixture.h"
#include "tests/support/shown_icons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QMenu>
#include <QScrollBar>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace task_board;

inline bool waitFor(const std::function<bool()> &condition) { return waitUntil(condition); }

class TaskBoardTest : public TasksTest
{
protected:
    // The order matters: routes before listen(), address and session before the page that starts
    // loading with them, and the navigation controller before showEditor() looks it up.
    void SetUp() override
    {
        TasksTest::SetUp();
        UiKitSettings::current().assetsDir = QStringLiteral(RIVEVAD_SOURCE_DIR "/assets");
        // The backend's data directory is temporary and is removed together with the fixture.
        data.dataDir = dir.path();
        registerAllRoutes(sample, data);
        ASSERT_TRUE(sample.listen());
        EnvSettings::setBaseUrl(sample.baseUrl().toString());
        // The token and the session must name the same user, 1. Tests rely on it: a task added
        // without picking an assignee is expected to belong to user 1.
        signIn(QString::fromLatin1(sample.tokens().issue(SampleTokens::Kind::Access, 1)));
        SessionCache::userId = 1;
        SessionCache::userName = u"Sam Carter"_s;
        window = std::make_unique<QWidget>();
        window->resize(1440, 900);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        platform::OverlayHost::install(window.get());
        ShellPages::clear();
        registerTasksFeature();
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());
        // The layout hands the page to the window, which owns it from then on. `page` is a plain
        // pointer and dangles after window.reset().
        page = new TasksScreenDesktop;
        layout->addWidget(page);
        window->show();
        ctrl = &platform::Locator::instance().find<TaskController>();
        // The lists arrive separately, so all of them are awaited. Tests go straight to
        // groups().at(0).tasks.at(0), which needs loaded tasks.
        ASSERT_TRUE(waitFor([this] {
            return !ctrl->isLoading() && !ctrl->tasks.isEmpty() && !ctrl->taskStatusOptions.isEmpty()
                   && ctrl->assignableUsersLoaded() && !ctrl->allTaskTags.isEmpty() && !page->showsPlaceholder();
        }));
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // The window goes first, because its widgets use the controller and services that the base
        // teardown comes after.
        window.reset();
        ShellPages::clear();
        TasksTest::TearDown();
    }

    void screenshot(const QString &name) const
    {
        saveShot(*window, u"tasks"_s, u"tasks_"_s + name);
    }

    TaskBoardModel *model() const { return page->board()->boardModel(); }

    // Pushes the editor of `task` (a new task without one) and shows it in
    // the board's place.
    TaskEditScreenDesktop *showEditor(const std::optional<Task> &task = std::nullopt)
    {
        auto &nav = platform::Locator::instance().find<DesktopNavController>();
        if (task)
            page->openTask(*task);
        else
            page->openNewTask();
        // The editor is on top of the navigation stack but in no window. Another page there, or an
        // empty stack, gives null, which callers have to check.
        auto *editor = nav.stackPages().isEmpty() ? nullptr
                                                  : qobject_cast<TaskEditScreenDesktop *>(nav.stackPages().last());
        if (editor) {
            window->layout()->addWidget(editor);
            // The board page is hidden, not deleted, so its composer and model stay usable while
            // the editor shows.
            page->hide();
        }
        return editor;
    }

    // Finds the first row of that kind in the group. The answer is -1 for an unknown group and
    // also for a row that a collapsed group does not show.
    int rowOf(RowKind kind, const QString &groupKey) const
    {
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->row(r).kind == kind && model()->groups().at(model()->row(r).group).key == groupKey)
                return r;
        return -1;
    }

    // Subtasks have task rows of their own, so their ids are found here as well.
    int rowOfTask(qint64 id) const
    {
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->row(r).kind == RowKind::TaskRow && model()->row(r).task.id == id)
                return r;
        return -1;
    }

    QStringList groupLabels() const
    {
        QStringList labels;
        for (const TaskGroup &group : model()->groups())
            labels << group.label;
        return labels;
    }

    // The second pass handles events that were posted while the first one ran.
    void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }

    // Members are destroyed in reverse order: the window, then the server, then the data its
    // routes use, and the directory last.
    QTemporaryDir dir;
    SampleData data;
    SampleServer sample;
    std::unique_ptr<QWidget> window;
    TasksScreenDesktop *page = nullptr;
    TaskController *ctrl = nullptr;
};
