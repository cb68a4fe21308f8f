#pragma once

// The desktop preview of one built-in template: its header, description,
// numbered steps and the draft note, with "Close" and "Use Template" (busy
// while a workflow is being created). Using it closes the dialog first.

#include "app/workflows/templates/workflow_template_model.h"

#include <QCoro/QCoroTask>

class QWidget;

class WorkflowTemplatePreviewDialog
{
public:
    static inline const QString kObjectName = QStringLiteral("workflowTemplatePreview");
    // Completes once the dialog has closed (and a creation it started ended).
    static QCoro::Task<void> show(QWidget *context, WorkflowTemplateModel workflowTemplate);
};

// The emoji in a circle of the category colour at 12 %.
class QLabel;
QLabel *workflowTemplateEmojiCircle(const WorkflowTemplateModel &workflowTemplate, int size, QWidget *parent);
QLabel *workflowCategoryPill(const QString &category, qreal opacity, QWidget *parent);

// The rail of a template's step: its number in a circle of `size` drawn with
// `numberSheet`, and under it a thin line of `lineColor` down to the next
// step's circle (none under the last step).
QWidget *workflowStepRail(int number, bool last, int size, const QString &numberSheet, const QString &lineColor,
                          QWidget *parent);
