/*
 * Builds the contact picking page, a search strip above a list, and connects it to two
 * controllers: one for selecting and adding, one for the contact data. Taps in the list reach them
 * through the actions, and their observable fields drive the redraw. New contact data rebuilds the
 * rows, while a change in selection or add progress only pushes new states to the list. The master
 * contacts may be absent or go first, so they are held weakly and tested before use.
 */
#include "app/bulk_import/ui/pickers/add_contact_picker_screen.h"

#include "app/bulk_import/ui/pickers/person_list_view.h"
#include "app/contacts/add_contact_list_controller.h"
#include "app/lists/filters/search_and_chips.h"

#include "platform/locator/locator.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace import_pickers {

AddContactScreen::AddContactScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AddContactListScreen"_s);
    auto &locator = platform::Locator::instance();
    // The route's binding registers the controller with the opener's callback;
    // starting it registers (or shares) the master contacts.
    m_ctrl = &locator.findOrPut<AddContactListController>([] { return std::make_unique<AddContactListController>(); });
    // Must come after findOrPut: looked up earlier, contacts that are not registered yet would
    // come back null and the page would stay without data.
    m_contacts = locator.tryFind<MasterContactsController>();
    QVBoxLayout *column = person_import::pageColumn(this, u"Add contacts"_s);
    // Static, so that it outlives any search bar bound to it when there are no master contacts.
    static platform::Rx<QString> unbound;
    QPointer<MasterContactsController> contacts = m_contacts;
    m_search = new InlineSearchBar(
        m_contacts ? m_contacts->searchQuery : unbound,
        [contacts](const QString &text) {
            if (contacts)
                contacts->onSearchChanged(text);
        },
        u"Search contacts…"_s, {}, false, u"assets/svg/filter.svg"_s, 4);
    person_import::addSearchStrip(column, m_search);

    AddContactListController *ctrl = m_ctrl;
    PersonListView::Actions actions;
    actions.toggle = [ctrl](qint64 id) { ctrl->toggleSelect(id); };
    actions.add = [ctrl](qint64 id) {
        // The list reports just an id, so the full contact is looked up among the visible ones; an
        // id that is no longer there is ignored.
        for (const ContactData &contact : ctrl->visibleContacts())
            if (contact.id == id) {
                ctrl->addContact(contact);
                return;
            }
    };
    actions.addSelected = [ctrl] { ctrl->addSelected(); };
    actions.clearSelected = [ctrl] { ctrl->clearSelected(); };
    actions.retry = [contacts] {
        if (contacts)
            [[maybe_unused]] auto loading = contacts->refreshMasterContacts();
    };
    actions.nearEnd = [this] {
        // Repeated calls near the end start nothing while a first load or a further page is
        // running, or when no page is left.
        if (m_contacts && m_contacts->hasMore() && !m_contacts->isLoading() && !m_contacts->isLoadingMore())
            m_ctrl->loadMore();
    };
    m_list = new PersonListView(u"contact"_s, std::move(actions), this);
    m_list->setEmptyText(u"No contacts found"_s);
    column->addWidget(m_list, 1);

    if (m_contacts) {
        m_contacts->isLoading.watch(this, [this] { rebuildList(); });
        m_contacts->contacts.watch(this, [this] { rebuildList(); });
        m_contacts->errorMessage.watch(this, [this] { rebuildList(); });
        m_contacts->isLoadingMore.watch(this, [this] { m_list->setLoadingMore(m_contacts && m_contacts->isLoadingMore()); });
    }
    for (auto *ids : {&ctrl->selectedIds, &ctrl->addingIds, &ctrl->addedIds})
        ids->watch(this, [this] { refreshStates(); });
    ctrl->isAdding.watch(this, [this] { refreshStates(); });
    // Draws the current state at once, since shared master contacts may have finished loading
    // before the watches were set.
    rebuildList();
}

void AddContactScreen::rebuildList()
{
    if (m_contacts && m_contacts->isLoading()) {
        m_list->showSpinner();
    } else {
        QList<PersonCardData> people;
        for (const ContactData &contact : m_ctrl->visibleContacts())
            people.append({contact.id, AddContactListController::fullName(contact), contact.title,
                           contact.businessName.value_or(QString()), contact.email});
        // A first page that failed says why (the master contacts' error)
        // where "No contacts found" would stand; without the master contacts
        // there is nothing to load.
        std::optional<QString> failure;
        if (!m_contacts)
            failure = u"The contacts are not available."_s;
        else if (m_contacts->contacts.isEmpty() && !m_contacts->errorMessage().isEmpty())
            failure = m_contacts->errorMessage();
        m_list->showLoaded(failure, people);
    }
    // Runs after the spinner too, so the list has the current states whichever branch was taken.
    refreshStates();
}

void AddContactScreen::refreshStates()
{
    m_list->setStates(m_ctrl->selectedIds(), m_ctrl->addingIds(), m_ctrl->addedIds(), m_ctrl->isAdding());
}

} // namespace import_pickers
