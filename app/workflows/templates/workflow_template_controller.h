#pragma once

// The template gallery's state (search text, tab) and the one place a
// built-in template becomes a workflow: its graph posted as a new draft,
// whose analysis page then opens.

#include "app/core/api_service.h"
#include "app/workflows/templates/workflow_template_model.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

class WorkflowTemplateController : public platform::Controller
{
    Q_OBJECT
public:
    WorkflowTemplateController() = default;
    static WorkflowTemplateController &findOrPut();

    platform::RxInt selectedTab{0};
    platform::RxString selectedCategory{QStringLiteral("all")};
    platform::RxString searchController;
    platform::RxString searchQuery;
    platform::RxBool isCreating{false};

    void onSearch(const QString &text) { searchQuery.set(text); }
    void onTabChanged(int index, const QString &category);
    // Creates the draft and opens it. A 200 or 201 answer is a created
    // workflow whatever its body: the success is told once and the page
    // opens when the answer names the workflow's id.
    QCoro::Task<void> useTemplate(WorkflowTemplateModel workflowTemplate);

private:
    ApiService m_api;
};
