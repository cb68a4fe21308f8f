#include "app/tasks/tasks_feature.h"

#include "app/core/route_bindings.h"
#include "app/tasks/task_controller.h"

void registerTasksFeature()
{
    DependencyCatalog::provide<TaskController>();
}
