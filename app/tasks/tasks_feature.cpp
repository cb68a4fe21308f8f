#include "app/tasks/tasks_feature.h"

#include "app/core/route_bindings.h"
#include "app/core/app_pages.h"
#include "app/home/shell/shell_pages.h"
#include "app/tasks/mobile/add_task_screen.h"
#include "app/tasks/mobile/task_detail_screen.h"
#include "app/tasks/mobile/task_screen.h"
#include "app/tasks/board/task_edit_screen_desktop.h"
#include "app/tasks/board/tasks_screen_desktop.h"
#include "app/tasks/task_controller.h"

#include <QVariant>

using namespace Qt::StringLiterals;

void registerTasksFeature()
{
    DependencyCatalog::provide<TaskController>();
    AppPages::registerPage(u"/tasks"_s, [](const QVariantMap &) { return new TaskScreen; });
    AppPages::registerPage(u"/task-detail"_s, [](const QVariantMap &args) { return new TaskDetailScreen(args); });
    AppPages::registerPage(u"/add-new-task"_s, [](const QVariantMap &args) { return new AddTaskScreen(args); });
    ShellPages::registerPage(TasksScreenDesktop::kPageId, [](const QVariantMap &) { return new TasksScreenDesktop; });
    // A task under "task" opens it for editing; without one a new task starts.
    ShellPages::registerPage(u"TaskEditScreenDesktop"_s, [](const QVariantMap &args) {
        const QVariant task = args.value(u"task"_s);
        return new TaskEditScreenDesktop(task.canConvert<Task>() ? std::optional<Task>(task.value<Task>()) : std::nullopt);
    });
}
