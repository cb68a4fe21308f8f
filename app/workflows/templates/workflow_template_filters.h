#pragma once

// Which templates a gallery tab and search show. The desktop searches name,
// description and category; the small screens name, description and tags.
// The "Outreach" tab gathers the outreach, LinkedIn and meeting templates
// in both.

#include "app/workflows/templates/workflow_template_model.h"

struct WorkflowGalleryTab
{
    QString label;
    QString category;
};
// "All", "Deals", "Contacts", "Leads", "Outreach".
const QList<WorkflowGalleryTab> &workflowGalleryTabs();

bool workflowTemplateInCategory(const WorkflowTemplateModel &workflowTemplate, const QString &categoryKey);
QList<WorkflowTemplateModel> workflowDesktopTemplates(const QString &categoryKey, const QString &query);
QList<WorkflowTemplateModel> workflowSmallTemplates(const QString &categoryKey, const QString &query);
// 2 columns below 700 px, 3 below 1100, 4 from there on.
int workflowTemplateGridColumns(int width);
