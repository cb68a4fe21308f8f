#pragma once

// The desktop brain page's onboarding tab and the onboarding chat it opens
// as a dialog.

#include <QString>

class BrainController;
class QWidget;

QWidget *buildBrainOnboardingTab(BrainController &brain, QWidget *parent);

// The onboarding chat as a dialog over the window of `context`.
void showBrainOnboardChatDialog(QWidget *context, qint64 agentId, const QString &agentName,
                                const QString &companyDomain, const QString &companyName);
