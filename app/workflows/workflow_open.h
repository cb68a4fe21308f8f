#pragma once

// Opening one workflow's analysis page: on the desktop a new analysis page
// pushed onto the page stack (the analysis controller registered first when
// missing); without a desktop page stack the small-screen route
// "/workflow-analysis-details" with {"workflowId"} (and "fromChat" when the
// chat opens it).

#include <QString>

void openWorkflowAnalysis(const QString &workflowId, const QString &title, bool fromChat = false);
