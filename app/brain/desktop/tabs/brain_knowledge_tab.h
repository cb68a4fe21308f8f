#pragma once

// The desktop brain page's knowledge tab: the general-knowledge sections,
// edited in place, then the documents and web links.

class BrainController;
class QWidget;

QWidget *buildBrainKnowledgeTab(BrainController &brain, QWidget *parent);
