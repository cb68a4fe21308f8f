/*
 * Holds the gallery state that the template tabs share and turns a chosen template into a draft
 * workflow. useTemplate() posts the template's body, waits for the answer, reports the result to
 * the user and opens the new workflow's analysis page if the answer carries an id. Being a
 * coroutine, it can outlive the controller and checks for that after the wait.
 */
#include "app/workflows/templates/workflow_template_controller.h"

#include "app/core/api_path.h"
#include "app/core/user_messages.h"
#include "app/workflows/list/workflow_list_model.h"
#include "app/workflows/workflow_open.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QJsonDocument>
#include <QPointer>

using namespace Qt::StringLiterals;

// Returns the instance registered with the locator and creates it on first use, so every caller
// shares the same search text and tab.
WorkflowTemplateController &WorkflowTemplateController::findOrPut()
{
    return platform::Locator::instance().findOrPut<WorkflowTemplateController>(
        [] { return std::make_unique<WorkflowTemplateController>(); });
}

void WorkflowTemplateController::onTabChanged(int index, const QString &category)
{
    selectedTab.set(index);
    selectedCategory.set(category);
}

QCoro::Task<void> WorkflowTemplateController::useTemplate(WorkflowTemplateModel workflowTemplate)
{
    isCreating.set(true);
    const platform::OrderedJsonObject body = workflowTemplate.createBody();
    const QString address = ApiPath::getWorkflowList();
    // The controller may be destroyed while the request is under way. The check after the wait
    // must come before any member is touched; if the controller is gone, the answer is dropped
    // without a message.
    const QPointer<WorkflowTemplateController> self(this);
    const ApiResponse response = co_await m_api.postRequest(body, address, true);
    if (!self)
        co_return;
    // Cleared before the answer is examined, so that each of the exits below leaves it false.
    isCreating.set(false);
    if (response.statusCode == 200 || response.statusCode == 201) {
        // The workflow exists now: telling anything else would invite a
        // second one.
        UserMessages::show(u"Workflow created successfully"_s, MessageKind::Success);
        // A body that is not a JSON object parses to an empty object, so it ends up in the branch
        // for a missing id and not in a failure.
        const QJsonObject created = QJsonDocument::fromJson(response.body).object();
        const QString id = workflow_status::textOf(created.value(u"id"));
        if (id.isEmpty()) {
            platform::log::debug(u"workflow_templates", u"Use template: the answer names no workflow id"_s);
            co_return;
        }
        openWorkflowAnalysis(id, workflow_status::textOf(created.value(u"name")));
        co_return;
    }
    if (response.isTransportError()) {
        platform::log::debug(u"workflow_templates", u"Use template error: "_s + response.transportError);
        UserMessages::show(u"Something went wrong. Please try again."_s, MessageKind::Failed);
        co_return;
    }
    // Logs the status and the size of the body, not its content.
    platform::log::debug(u"workflow_templates", u"Use template failed: %1 (%2 bytes)"_s
        .arg(QString::number(response.statusCode), QString::number(response.body.size())));
    UserMessages::show(u"Failed to create workflow"_s, MessageKind::Failed);
}
