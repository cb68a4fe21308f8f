/*
 * Opens a workflow's analysis page in whichever shell is running: pushed as a page where a desktop
 * navigation controller is registered, otherwise through the router by route name.
 */
#include "app/workflows/workflow_open.h"

#include "app/core/desktop_nav_controller.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

using namespace Qt::StringLiterals;

void openWorkflowAnalysis(const QString &workflowId, const QString &title, bool fromChat)
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>()) {
        // The binding step for the page's controller runs before the page is created.
        runBindingSteps({eagerUnlessRegistered(u"WorkflowAnalysisController"_s)}, {}, u"openWorkflowAnalysis"_s);
        // The key is derived from the id, so workflow "42" gets "workflow-42".
        const QVariantMap args{{u"workflowId"_s, workflowId}, {u"key"_s, QString(u"workflow-"_s + workflowId)}};
        nav->push(ShellPages::create(u"WorkflowAnalysisScreenDesktop"_s, title, args), title);
        return;
    }
    QVariantMap args{{u"workflowId"_s, workflowId}};
    if (fromChat)
        args.insert(u"fromChat"_s, true);
    // Without a router the call does nothing. The title is used only on the desktop path, and
    // fromChat only on this one.
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(u"/workflow-analysis-details"_s, args);
}
