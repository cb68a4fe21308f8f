#pragma once

// The desktop brain page's ICP tab: the profile cards with their search,
// grid or list view and the "Create ICP" menu, then the targeting rules
// with the stop keywords.

class BrainController;
class QWidget;

QWidget *buildBrainIcpTab(BrainController &brain, QWidget *parent);
