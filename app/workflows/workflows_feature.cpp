#include "app/workflows/workflows_feature.h"

#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"
#include "app/workflows/desktop/workflow_list_screen_desktop.h"
#include "app/workflows/list/workflow_list_controller.h"

void registerWorkflowsFeature()
{
    DependencyCatalog::provide<WorkflowListController>();
    ShellPages::registerPage(WorkflowListScreenDesktop::kPageId,
                             [](const QVariantMap &) { return new WorkflowListScreenDesktop; });
}
