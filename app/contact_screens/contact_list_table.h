#pragma once

// The table of the Contact List tab: the saved contact lists loaded so far,
// sorted on the client and cut into the page the contacts page keeps, with a
// select box per row, the list's name opening its detail page and a bin
// deleting it; and the bar shown while lists are selected.

#include "app/contacts/contact_list.h"
#include "app/lists/table/dt_table_model.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class ContactListController;
class DtFrozenTableShell;
class DtSelectionBar;
class QLabel;
class QStackedLayout;

// `lists` in `sort` order (stable; unchanged without a known key).
QList<ContactList> sortedContactLists(QList<ContactList> lists, const DtSort &sort);

// Asks for the deletion of the selected lists and deletes them on yes.
QCoro::Task<void> confirmDeleteSelectedContactLists(QWidget *context, ContactListController &controller);

class ContactListTable : public QWidget
{
    Q_OBJECT
public:
    ContactListTable(ContactListController &controller, int page, int pageSize, QWidget *parent = nullptr);

    void setPage(int page, int pageSize);
    void setSort(const DtSort &sort);
    DtSort sort() const { return m_sort; }
    void setSortHandler(std::function<void(const QString &key)> onSort);

    QList<ContactList> shownLists() const;
    // True while the page lies beyond the loaded lists.
    bool showsNoListsOnPage() const;
    DtRowTableModel<ContactList> *model() const { return m_model; }
    DtFrozenTableShell *shell() const { return m_shell; }

    void openDetail(const ContactList &list) const;
    QCoro::Task<void> confirmDelete(ContactList list);

private:
    void rebuildRows();
    QList<DtColumn<ContactList>> columns();

    ContactListController &m_controller;
    DtRowTableModel<ContactList> *m_model;
    DtFrozenTableShell *m_shell = nullptr;
    QLabel *m_noLists = nullptr;
    QStackedLayout *m_stack = nullptr;
    DtSort m_sort;
    int m_page = 1;
    int m_pageSize = 20;
};

// "<n> selected" with "Deselect" and "Delete" over the list selection.
class ContactListSelectionBar : public QWidget
{
    Q_OBJECT
public:
    explicit ContactListSelectionBar(ContactListController &controller, QWidget *parent = nullptr);
    DtSelectionBar *bar() const { return m_bar; }

private:
    DtSelectionBar *m_bar;
};
