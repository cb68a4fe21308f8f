/*
 * Fills three registries with what the workflow screens need. DependencyCatalog learns how to make
 * each controller, ShellPages maps a desktop page id to a factory, and AppPages maps a
 * small-screen route to a factory and a binding function. The page widgets are made inside the
 * factories and not while registering. On a route the binding names its controller by a string,
 * and that name stands for a type provided to the catalogue at the top.
 */
#include "app/workflows/workflows_feature.h"

#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"
#include "app/workflows/analysis/desktop/workflow_analysis_screen_desktop.h"
#include "app/workflows/analysis/mobile/workflow_analysis_dashboard.h"
#include "app/workflows/analysis/workflow_analysis_controller.h"
#include "app/workflows/chat/chat_workflow_controller.h"
#include "app/workflows/chat/chat_workflow_screens.h"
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
    // The small-screen route hands its arguments over; the desktop openers
    // register one without arguments, which each page then reloads.
    DependencyCatalog::provide<ChatWorkflowController>();
    // Spelled out because this controller is built from the argument map: a route opened with
    // {"workflowId"} passes that map straight to the constructor.
    DependencyCatalog::provide<WorkflowAnalysisController>(
        [](const QVariantMap &args) { return std::make_unique<WorkflowAnalysisController>(args); });
    ShellPages::registerPage(WorkflowListScreenDesktop::kPageId,
                             [](const QVariantMap &) { return new WorkflowListScreenDesktop; });
    // A missing "workflowId" does not fail here: value() gives an invalid QVariant, its toString()
    // is an empty string, and the page is built with an empty id.
    ShellPages::registerPage(WorkflowAnalysisScreenDesktop::kPageId, [](const QVariantMap &args) {
        auto *page = new WorkflowAnalysisScreenDesktop(args.value(u"workflowId"_s).toString());
        // Unless the class declares pageKey itself this is a dynamic property, and with no "key"
        // argument the invalid QVariant leaves it unset.
        page->setProperty("pageKey", args.value(u"key"_s));
        return page;
    });
    ShellPages::registerPage(ChatWorkflowScreenDesktop::kPageId, [](const QVariantMap &) { return new ChatWorkflowScreenDesktop; });
    ShellPages::registerPage(WorkflowTemplateScreenDesktop::kPageId,
                             [](const QVariantMap &) { return new WorkflowTemplateScreenDesktop; });
    // The list controller is found by type and stays while its route lives.
    AppPages::registerPage(u"/workflow-list"_s, [](const QVariantMap &) { return new WorkflowListScreen; },
                           [](const QVariantMap &args) {
                               // The controller is named as text, which the compiler cannot check
                               // against the class, so renaming the class means changing this
                               // string too.
                               runBindingSteps({lazy(u"WorkflowListController"_s)}, args, u"WorkflowListBindings"_s);
                           });
    AppPages::registerPage(u"/workflow-template"_s, [](const QVariantMap &) { return new WorkflowTemplateScreen; },
                           [](const QVariantMap &args) {
                               runBindingSteps({lazy(u"WorkflowTemplateController"_s)}, args,
                                               u"WorkflowTemplateBindings"_s);
                           });
    // The route's controller reads its arguments and goes with the route.
    AppPages::registerPage(u"/workflow-analysis-details"_s, [](const QVariantMap &) { return new WorkflowAnalysisDashboard; },
                           [](const QVariantMap &args) {
                               runBindingSteps({lazy(u"WorkflowAnalysisController"_s)}, args, u"WorkflowAnalysisBinding"_s);
                           });
    // Both chat screens share the one controller while the list's route lives.
    auto chatBinding = [](const QVariantMap &args) {
        // One lambda without captures is given to both chat routes, so they name the same
        // controller whichever of them opens first.
        runBindingSteps({lazy(u"ChatWorkflowController"_s)}, args, u"ChatWorkflowBindings"_s);
    };
    AppPages::registerPage(u"/workflow-chat"_s, [](const QVariantMap &) { return new ChatWorkflowScreen; }, chatBinding);
    AppPages::registerPage(u"/workflow-chat-details"_s, [](const QVariantMap &) { return new ChatWorkflowDetailsScreen; }, chatBinding);
}
