#pragma once

// The dialogs the ICP tab's "Create ICP" menu opens: the draft from the AI,
// the pre-built templates and the questionnaire.

#include "app/brain/user_icp_model.h"
#include <QString>

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class BrainController;
class QWidget;

// A built-in profile to start from. Its description is text only: the
// draft it gives carries the name, the description and the industries.
struct BrainIcpTemplate
{
    QString name;
    QString description;
    QString icon; // the picture's name in the icon set
    QColor accent;
    QStringList industries;
};
// The six built-in templates, in the order of their cards.
const QList<BrainIcpTemplate> &brainIcpTemplates();
UserIcpModel brainIcpTemplateToDraft(const BrainIcpTemplate &from);

// A 36-square rounded tile tinted with `accent` at 12 % holding `icon` in
// `accent` (the menu rows and the template cards).
QWidget *brainIconTile(const QString &icon, const QColor &accent, QWidget *parent);

void showBrainAiGenerateDialog(QWidget *context, BrainController &brain);
void showBrainTemplateDialog(QWidget *context);
// The questionnaire that drafts a profile from the answers.
void showBrainQuestionnaireDialog(QWidget *context, BrainController &brain);
