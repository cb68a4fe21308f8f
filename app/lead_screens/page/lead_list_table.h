#pragma once

// The table of the Lead List tab: the saved lead lists loaded so far,
// sorted on the client and cut into the page the leads page keeps, with a
// select box per row, the list's name opening its detail page and a bin
// deleting it; and the bar shown while lists are selected.

#include "app/leads/lead_list.h"
#include "app/leads/lead_list_controller.h"
#include "app/lists/table/saved_list_table.h"

// A list time as the table shows it: "yyyy-MM-dd HH:mm" in local time; "—"
// for none or an empty text; a text that is not a date as it is.
QString leadListTimeText(const std::optional<QString> &text);
// `lists` in `sort` order (stable; unchanged without a known key).
QList<LeadList> sortedLeadLists(QList<LeadList> lists, const DtSort &sort);

// Asks for the deletion of the selected lists and deletes them on yes.
QCoro::Task<void> confirmDeleteSelectedLists(QWidget *context, LeadListController &controller);

class LeadListTable : public SavedListTable<LeadList, LeadListController>
{
    Q_OBJECT
public:
    LeadListTable(LeadListController &controller, int page, int pageSize, QWidget *parent = nullptr);
};

// "<n> selected" with "Deselect" and "Delete" over the list selection.
class LeadListSelectionBar : public SavedListSelectionBar<LeadListController>
{
    Q_OBJECT
public:
    explicit LeadListSelectionBar(LeadListController &controller, QWidget *parent = nullptr);
};
