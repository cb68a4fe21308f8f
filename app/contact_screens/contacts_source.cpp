/*
 * Carries the contacts table's selection and deletion requests to whichever controller owns the
 * rows. The controller-backed sources forward through pointers and lambdas bound to one
 * controller, while the master source calls its controller directly. Rows and selected ids stay in
 * the controllers, so each must outlive the source bound to it.
 */
#include "app/contact_screens/contacts_source.h"

#include "app/contacts/contact_lists_controllers.h"
#include "app/home/controller/home_controller.h"

#include "platform/locator/locator.h"

void ContactsSource::setShownSelected(const QList<qint64> &shownIds, bool select)
{
    // Works on a copy and writes it back once. With 4 and 9 selected and rows 9 and 12 shown,
    // selecting gives 4, 9, 12 and deselecting leaves 4.
    QList<qint64> ids = selectedIds().values();
    for (qint64 id : shownIds) {
        if (select && !ids.contains(id))
            ids.append(id);
        else if (!select)
            ids.removeAll(id);
    }
    if (ids.isEmpty())
        clearSelection();
    else
        selectedIds().assignAll(ids);
}

HomeController *ContactsSource::home() const
{
    return platform::Locator::instance().tryFind<HomeController>();
}

std::unique_ptr<ControllerContactsSource> ControllerContactsSource::home(HomeController &home)
{
    // Inside this class the static home hides the inherited lookup without arguments, which stays
    // reachable through a ContactsSource reference.
    return std::make_unique<ControllerContactsSource>(
        Binding{.items = &home.allContacts,
                .selectedIds = &home.selectedContactIds,
                .pageSize = &home.allContactsPageSize,
                .toggleSelection = [&home](qint64 id) { home.toggleContactSelection(id); },
                .clearSelection = [&home] { home.clearSelection(); },
                .deleteSelected = [&home] { return home.deleteSelectedContacts(); }});
}

std::unique_ptr<ControllerContactsSource> ControllerContactsSource::mine(MyContactsController &mine)
{
    return std::make_unique<ControllerContactsSource>(
        Binding{.items = &mine.contacts,
                .selectedIds = &mine.selectedIds,
                .pageSize = &mine.pageSize,
                .toggleSelection = [&mine](qint64 id) { mine.toggleContactSelection(id); },
                .clearSelection = [&mine] { mine.clearSelection(); },
                .deleteSelected = [&mine] { return mine.deleteSelectedContacts(); }});
}

platform::RxList<ContactData> &MasterContactsSource::items() { return m_master->contacts; }
platform::RxList<qint64> &MasterContactsSource::selectedIds() { return m_master->selectedIds; }

void MasterContactsSource::toggleSelection(qint64 id)
{
    // removeOne reports whether the id was there, so one call both tests and deselects.
    if (!m_master->selectedIds.removeOne(id))
        m_master->selectedIds.add(id);
}

void MasterContactsSource::clearSelection()
{
    m_master->clearSelection();
}
