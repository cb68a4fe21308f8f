#pragma once

// The desktop brain page's conversation tab: the opening, pitch and follow-up
// stages with their previews.

#include <QStringList>

class BrainController;
class QWidget;

QWidget *buildBrainConversationTab(BrainController &brain, QWidget *parent);

// The names of a template's `{{name}}` placeholders, each once, in order of
// first use.
QStringList brainTemplateVariables(const QString &text);
// The template with the known placeholders filled with sample values.
QString brainTemplateSample(const QString &text);
