#pragma once

// The table of the Contact List tab: the saved contact lists loaded so far,
// sorted on the client and cut into the page the contacts page keeps, with a
// select box per row, the list's name opening its detail page and a bin
// deleting it; and the bar shown while lists are selected.

#include "app/contacts/contact_list.h"
#include "app/contacts/contact_list_controller.h"
#include "app/lists/table/saved_list_table.h"

// `lists` in `sort` order (stable; unchanged without a known key).
QList<ContactList> sortedContactLists(QList<ContactList> lists, const DtSort &sort);

// Asks for the deletion of the selected lists and deletes them on yes.
QCoro::Task<void> confirmDeleteSelectedContactLists(QWidget *context, ContactListController &controller);

class ContactListTable : public SavedListTable<ContactList, ContactListController>
{
    Q_OBJECT
public:
    ContactListTable(ContactListController &controller, int page, int pageSize, QWidget *parent = nullptr);
};

// "<n> selected" with "Deselect" and "Delete" over the list selection.
class ContactListSelectionBar : public SavedListSelectionBar<ContactListController>
{
    Q_OBJECT
public:
    explicit ContactListSelectionBar(ContactListController &controller, QWidget *parent = nullptr);
};
