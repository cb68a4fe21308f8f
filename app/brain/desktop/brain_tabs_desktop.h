#pragma once

// The bodies of the six tabs of the desktop brain page and the dialogs they
// open. Each body is built anew when its tab is selected and watches the
// brain controller for what it shows.

#include <QString>

class BrainController;
class QWidget;

QWidget *buildBrainIcpTab(BrainController &brain, QWidget *parent);
QWidget *buildBrainOnboardingTab(BrainController &brain, QWidget *parent);
QWidget *buildBrainIdentityTab(BrainController &brain, QWidget *parent);
QWidget *buildBrainKnowledgeTab(BrainController &brain, QWidget *parent);
QWidget *buildBrainConversationTab(BrainController &brain, QWidget *parent);
QWidget *buildBrainLeadPlanTab(BrainController &brain, QWidget *parent);

// The onboarding chat as a dialog over the window of `context`.
void showBrainOnboardChatDialog(QWidget *context, qint64 agentId, const QString &agentName,
                                const QString &companyDomain, const QString &companyName);

// The questionnaire that drafts a profile from the answers.
void showBrainQuestionnaireDialog(QWidget *context, BrainController &brain);

// The names of a template's `{{name}}` placeholders, each once, in order of
// first use.
QStringList brainTemplateVariables(const QString &text);
// The template with the known placeholders filled with sample values.
QString brainTemplateSample(const QString &text);
