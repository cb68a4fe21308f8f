#pragma once

// Small pieces the desktop campaign pages share.

#include "app/ui_kit/widgets/elided_label.h"

#include <QString>

class QWidget;

// One line of plain text cut with "…" to the width it gets, measured with
// the font it draws in; a cut text shows whole in its tooltip.
class CampaignElidedLabel : public ElidedLabel
{
    Q_OBJECT
public:
    explicit CampaignElidedLabel(const QString &text, QWidget *parent = nullptr);

    bool isElided() const { return shownText() != text(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateToolTip();
};

namespace campaign_page {

// A plain-text label in the page font.
QLabel *label(const QString &text, int size, int weight, const QString &color, QWidget *parent);
// The same on one line, cut with "…" (the whole text in its tooltip).
CampaignElidedLabel *elidedLabel(const QString &text, int size, int weight, const QString &color, QWidget *parent);
// The light grey page behind the cards.
void paintPageBackground(QWidget *page);
// The blue circle with the campaign picture above a card's title.
QLabel *badge(QWidget *parent);
// Leaves the page: the in-window page stack when it can pop, else the route.
void leave();

} // namespace campaign_page
