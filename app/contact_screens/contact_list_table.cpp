/*
 * Fits the shared saved-list table, delete confirmation and selection bar to contact lists by
 * giving them field pointers, wording, sizes and the way to open a list. The shared templates do
 * the work; the functions and constructors here pass their arguments on.
 */
#include "app/contact_screens/contact_list_table.h"

#include "app/contact_screens/contact_screen_links.h"

using namespace Qt::StringLiterals;

namespace {

// Pointers to members tell the shared code where a list keeps its name and creator. The sort
// function and the table use this one constant, so they read the same fields.
const SavedListFields<ContactList> kContactListFields{.name = &ContactList::listName,
                                                      .creator = &ContactList::createdBy};

} // namespace

QList<ContactList> sortedContactLists(QList<ContactList> lists, const DtSort &sort)
{
    return sortedSavedLists(std::move(lists), sort, kContactListFields);
}

QCoro::Task<void> confirmDeleteSelectedContactLists(QWidget *context, ContactListController &controller)
{
    // The plural goes before the singular, here and in the selection bar; both are strings, so a
    // swap would still compile. The shared task is returned as it is, without a coroutine of its
    // own.
    return confirmDeleteSelectedSavedLists(context, controller, u"contact lists"_s, u"contact list"_s);
}

ContactListTable::ContactListTable(ContactListController &controller, int page, int pageSize, QWidget *parent)
    : SavedListTable(controller,
                     {.fields = kContactListFields,
                      .lists = &ContactListController::contactLists,
                      .plural = u"contact lists"_s,
                      .singular = u"contact list"_s,
                      .noListsText = u"No contact lists on this page"_s,
                      .headerHeight = 42,
                      .selectWidth = 16 + 44,
                      // The icon is shown without an action: a list's campaign starts elsewhere.
                      .leadingActions = {{DtGlyph::Campaign, u"Send campaign"_s, dt_style::dtColor(dt_style::kAccent),
                                          [](const ContactList &) {}}},
                      .deleteColor = QColor(0xDB, 0x00, 0x00),
                      .openDetail =
                          [](const ContactList &list) {
                              // A list with an empty name opens under "List Records", so the page
                              // still has a title.
                              ContactPages::openListDetail(list.id,
                                                           list.listName.isEmpty() ? u"List Records"_s : list.listName);
                          }},
                     page, pageSize, parent)
{
}

ContactListSelectionBar::ContactListSelectionBar(ContactListController &controller, QWidget *parent)
    : SavedListSelectionBar(controller, u"contact lists"_s, u"contact list"_s, parent)
{
}
