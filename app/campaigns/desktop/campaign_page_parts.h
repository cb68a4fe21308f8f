#pragma once

// Small pieces the desktop campaign pages share.

#include "app/ui_kit/widgets/elided_label.h"

#include <QString>

class QWidget;

namespace campaign_page {

// A plain-text label in the page font.
QLabel *label(const QString &text, int size, int weight, const QString &color, QWidget *parent);
// The same on one line, cut with "…" (the whole text in its tooltip).
ElidedLabel *elidedLabel(const QString &text, int size, int weight, const QString &color, QWidget *parent);
// The light grey page behind the cards.
void paintPageBackground(QWidget *page);
// The blue circle with the campaign picture above a card's title.
QLabel *badge(QWidget *parent);
// Leaves the page: the in-window page stack when it can pop, else the route.
void leave();

} // namespace campaign_page
