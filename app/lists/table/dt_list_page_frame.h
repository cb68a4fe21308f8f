#pragma once

// The frame of a desktop list page: the light grey ground, the header
// (`DtListHeader`) with its actions, and under it a white card that takes
// the rest of the height and holds the page's tabs, toolbar, table and
// footer.

#include <QList>
#include <QMargins>
#include <QString>

class QVBoxLayout;
class QWidget;

struct DtListPageLook {
    QString title;
    QString subtitle;
    QList<QWidget *> actions; // right of the title, in this order
    QString cardName;
    int cardRadius = 12;
    QMargins cardMargins{1, 8, 1, 1};
    // The header stands flush over the card (`dtFlushPageHeader`) in place
    // of the indented `DtListHeader`; it takes no actions.
    bool flushHeader = false;
};

// Lays `page` out in the frame; gives the card's column (no spacing) for
// its parts.
QVBoxLayout *dtListPageFrame(QWidget *page, const DtListPageLook &look);
