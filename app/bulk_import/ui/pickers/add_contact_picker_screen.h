#pragma once

// "/add-contact-list": the master contacts, paged and searched by the
// server, to hand to an outreach flow one at a time or as a selection
// (AddContactListController). Not the contact form of the same class name,
// hence its namespace.

#include <QPointer>
#include <QWidget>

class AddContactListController;
class InlineSearchBar;
class MasterContactsController;
class PersonListView;

namespace import_pickers {

class AddContactScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddContactScreen(QWidget *parent = nullptr);

    InlineSearchBar *searchBar() const { return m_search; }
    PersonListView *list() const { return m_list; }

private:
    void rebuildList();
    void refreshStates();

    AddContactListController *m_ctrl = nullptr;
    QPointer<MasterContactsController> m_contacts;
    InlineSearchBar *m_search = nullptr;
    PersonListView *m_list = nullptr;
};

} // namespace import_pickers
