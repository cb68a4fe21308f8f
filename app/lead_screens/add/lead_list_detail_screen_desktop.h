#pragma once

// The desktop page of one saved lead list: its entries in a sortable, paged
// table with local search, and each entry's name opening the lead's
// profile. The list is loaded once (LeadListDetailController, made anew by
// every opening); search, sort and paging work on the loaded entries.
//
// Entries are not removed here: the backend has no way to take an entry
// out of a saved list, and a removal that only hid rows on screen would
// come back on the next load.

#include "app/lists/table/dt_table_model.h"
#include "app/leads/lead_list_controller.h"
#include "platform/rx/rx.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class DtLoadErrorPanel;
class DtSelectionBar;
class DtTableFooter;
class DtTableShell;
class QLabel;
class QStackedWidget;

class LeadListDetailScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit LeadListDetailScreenDesktop(qint64 listId, QWidget *parent = nullptr);
    ~LeadListDetailScreenDesktop() override;

    qint64 listId() const { return m_listId; }
    // The page's controller; null should something else have removed it.
    LeadListDetailController *controller() const { return m_ctrl; }

    // What the table shows: the search result, sorted, and its current page.
    QList<ListRecord> sortedRecords() const;
    QList<ListRecord> pageRecords() const;
    int currentPage() const { return m_page; }
    int rowsPerPage() const { return m_rowsPerPage; }
    DtSort sort() const { return m_sort; }
    const QList<qint64> &selectedIds() const { return m_selected(); }

    // The user's actions, as the header, the footer and the toolbar run them.
    void onSort(const QString &key);
    void setPage(int page);
    void setRowsPerPage(int rowsPerPage);
    void toggleSelection(qint64 entryId);
    void toggleAllOnPage(bool select);
    void clearSelection();
    void refresh();
    // A tap on an entry's name.
    void openRecord(const ListRecord &record);

    DtTableShell *table() const { return m_table; }
    DtRowTableModel<ListRecord> *model() const { return m_model; }
    DtTableFooter *footer() const { return m_footer; }
    DtSelectionBar *selectionBar() const { return m_selectionBar; }
    // "loading", "empty", "emptyPage" or "table".
    QString shownState() const;

private:
    void rebuild();

    qint64 m_listId;
    QPointer<LeadListDetailController> m_ctrl;
    int m_rowsPerPage = 20;
    int m_page = 1;
    DtSort m_sort;
    platform::RxList<qint64> m_selected;
    platform::RxInt m_total{0};

    DtSelectionBar *m_selectionBar = nullptr;
    QStackedWidget *m_area = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_emptyPage = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    DtRowTableModel<ListRecord> *m_model = nullptr;
    DtTableShell *m_table = nullptr;
    DtTableFooter *m_footer = nullptr;
};
