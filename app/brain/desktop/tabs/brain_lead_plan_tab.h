#pragma once

// The desktop brain page's lead plans tab: one card per connected or active
// lead with its plan's steps and "Regenerate".

class BrainController;
class QWidget;

QWidget *buildBrainLeadPlanTab(BrainController &brain, QWidget *parent);
