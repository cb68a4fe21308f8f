#include "app/workflows/workflows_feature.h"

#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"
#include "app/workflows/desktop/workflow_list_screen_desktop.h"
#include "app/workflows/desktop/workflow_template_screen_desktop.h"
#include "app/core/app_pages.h"
#include "app/workflows/list/workflow_list_controller.h"
#include "app/workflows/mobile/workflow_list_screen.h"
#include "app/workflows/mobile/workflow_template_screen.h"
#include "app/workflows/templates/workflow_template_controller.h"

using namespace Qt::StringLiterals;

void registerWorkflowsFeature()
{
    DependencyCatalog::provide<WorkflowListController>();
    DependencyCatalog::provide<WorkflowTemplateController>();
    ShellPages::registerPage(WorkflowListScreenDesktop::kPageId,
                             [](const QVariantMap &) { return new WorkflowListScreenDesktop; });
    ShellPages::registerPage(WorkflowTemplateScreenDesktop::kPageId,
                             [](const QVariantMap &) { return new WorkflowTemplateScreenDesktop; });
    // The list controller is found by type and stays while its route lives.
    AppPages::registerPage(u"/workflow-list"_s, [](const QVariantMap &) { return new WorkflowListScreen; },
                           [](const QVariantMap &args) {
                               runBindingSteps({lazy(u"WorkflowListController"_s)}, args, u"WorkflowListBindings"_s);
                           });
    AppPages::registerPage(u"/workflow-template"_s, [](const QVariantMap &) { return new WorkflowTemplateScreen; },
                           [](const QVariantMap &args) {
                               runBindingSteps({lazy(u"WorkflowTemplateController"_s)}, args,
                                               u"WorkflowTemplateBindings"_s);
                           });
}
