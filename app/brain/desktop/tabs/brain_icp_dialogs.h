#pragma once

// The dialogs the ICP tab's "Create ICP" menu opens: the draft from the AI,
// the pre-built templates and the questionnaire.

class BrainController;
class QWidget;

void showBrainAiGenerateDialog(QWidget *context, BrainController &brain);
void showBrainTemplateDialog(QWidget *context);
// The questionnaire that drafts a profile from the answers.
void showBrainQuestionnaireDialog(QWidget *context, BrainController &brain);
