#pragma once

// The table of the Lead List tab: the saved lead lists loaded so far,
// sorted on the client and cut into the page the leads page keeps, with a
// select box per row, the list's name opening its detail page and a bin
// deleting it; and the bar shown while lists are selected.

#include "app/leads/lead_list.h"
#include "app/lists/table/dt_table_model.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class DtFrozenTableShell;
class DtSelectionBar;
class LeadListController;
class QLabel;
class QStackedLayout;

// A list time as the table shows it: "yyyy-MM-dd HH:mm" in local time; "—"
// for none or an empty text; a text that is not a date as it is.
QString leadListTimeText(const std::optional<QString> &text);
// `lists` in `sort` order (stable; unchanged without a known key).
QList<LeadList> sortedLeadLists(QList<LeadList> lists, const DtSort &sort);

// Asks for the deletion of the selected lists and deletes them on yes.
QCoro::Task<void> confirmDeleteSelectedLists(QWidget *context, LeadListController &controller);

class LeadListTable : public QWidget
{
    Q_OBJECT
public:
    LeadListTable(LeadListController &controller, int page, int pageSize, QWidget *parent = nullptr);

    void setPage(int page, int pageSize);
    void setSort(const DtSort &sort);
    DtSort sort() const { return m_sort; }
    void setSortHandler(std::function<void(const QString &key)> onSort);

    QList<LeadList> shownLists() const;
    // True while the page lies beyond the loaded lists.
    bool showsNoListsOnPage() const;
    DtRowTableModel<LeadList> *model() const { return m_model; }
    DtFrozenTableShell *shell() const { return m_shell; }

    void openDetail(const LeadList &list) const;
    QCoro::Task<void> confirmDelete(LeadList list);

private:
    void rebuildRows();
    QList<DtColumn<LeadList>> columns();

    LeadListController &m_controller;
    DtRowTableModel<LeadList> *m_model;
    DtFrozenTableShell *m_shell = nullptr;
    QLabel *m_noLists = nullptr;
    QStackedLayout *m_stack = nullptr;
    DtSort m_sort;
    int m_page = 1;
    int m_pageSize = 20;
};

// "<n> selected" with "Deselect" and "Delete" over the list selection.
class LeadListSelectionBar : public QWidget
{
    Q_OBJECT
public:
    explicit LeadListSelectionBar(LeadListController &controller, QWidget *parent = nullptr);
    DtSelectionBar *bar() const { return m_bar; }

private:
    DtSelectionBar *m_bar;
};
