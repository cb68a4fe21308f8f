#pragma once

// The small-screen Master Contacts page (route "/master-contacts"): the
// master contacts as tiles with search, pull-to-refresh and endless
// loading; a tap opens the contact's small-screen profile in master mode.
// Everything it shows is MasterContactsController's, which the route's
// binding registers.

#include "platform/rx/rx.h"

#include <QPointer>
#include <QWidget>

class AppSmartRefresh;
class MasterContactsController;
class CommonListCountSortWidget;
class PageStates;
class QVBoxLayout;

class MasterContactsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MasterContactsScreen(QWidget *parent = nullptr);

    QWidget *searchBar() const { return m_search; }
    // The shared count line ("Showing <n> Contacts").
    CommonListCountSortWidget *countLine() const { return m_count; }
    // "loading", "list", "empty" or "failed".
    QString shownState() const;
    QList<QWidget *> tiles() const;

private:
    void rebuild();
    void updateTiles();

    QPointer<MasterContactsController> m_ctrl;
    QWidget *m_search = nullptr;
    CommonListCountSortWidget *m_count = nullptr;
    PageStates *m_body = nullptr;
    AppSmartRefresh *m_list = nullptr;
    QWidget *m_listContent = nullptr;
    QVBoxLayout *m_tiles = nullptr;
};
