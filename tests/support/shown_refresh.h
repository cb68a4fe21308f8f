#pragma once
// Presses the refresh button of the search row a desktop list page shows, as
// a user does (a page with tabs shows the row of the tab shown).

#include "app/lists/table/dt_page_chrome.h"

#include <QTest>
#include <QWidget>

// False when the page shows no search row.
inline bool clickShownRefresh(QWidget *page)
{
    for (DtSearchToolbar *toolbar : page->findChildren<DtSearchToolbar *>()) {
        if (toolbar->isVisible()) {
            QTest::mouseClick(toolbar->refreshButton(), Qt::LeftButton);
            return true;
        }
    }
    return false;
}
