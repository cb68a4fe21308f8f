#pragma once
#include <QtGlobal>

// The width rules of the skeletons, kept apart so they can be checked alone.

// Width of the i-th header label of the desktop table skeletons: 60, 78, 96, repeating.
qreal dtHeaderLabelWidth(int index);

// Width of the name bar on row i of the option-list skeleton: 130, 160, 190, repeating.
qreal customizationNameBarWidth(int index);

// Columns of the workflow card grid in `width`: as many cards of at least
// `minCardWidth` as fit with `cardSpacing` between them, from 1 to 6.
int workflowGridColumns(qreal width, qreal minCardWidth, qreal cardSpacing);
// The width each card of that grid takes so that a full row fills `width`.
qreal workflowGridCardWidth(qreal width, qreal minCardWidth, qreal cardSpacing);

// Width of the seven stat cards of the workflow dashboard skeleton: seven to
// a line with 12 between, kept from 140 to 240.
qreal workflowStatCardWidth(qreal width);

// Whether the desktop academy skeleton puts player and playlist side by side.
bool academySideBySide(qreal width);
