#pragma once

// The desktop brain page's Agent Identity tab: the four fields the agent
// uses on every reply.

class BrainController;
class QWidget;

QWidget *buildBrainIdentityTab(BrainController &brain, QWidget *parent);
