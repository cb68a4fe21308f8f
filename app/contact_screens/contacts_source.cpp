#include "app/contact_screens/contacts_source.h"

#include "app/contacts/contact_lists_controllers.h"
#include "app/home/controller/home_controller.h"

#include "platform/locator/locator.h"

void ContactsSource::setShownSelected(const QList<qint64> &shownIds, bool select)
{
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

platform::RxList<ContactData> &HomeContactsSource::items() { return m_home->allContacts; }
platform::RxList<qint64> &HomeContactsSource::selectedIds() { return m_home->selectedContactIds; }
platform::RxInt &HomeContactsSource::pageSize() { return m_home->allContactsPageSize; }

void HomeContactsSource::toggleSelection(qint64 id)
{
    m_home->toggleContactSelection(id);
}

void HomeContactsSource::clearSelection()
{
    m_home->clearSelection();
}

QCoro::Task<bool> HomeContactsSource::deleteSelected()
{
    co_return co_await m_home->deleteSelectedContacts();
}

platform::RxList<ContactData> &MyContactsSource::items() { return m_mine->contacts; }
platform::RxList<qint64> &MyContactsSource::selectedIds() { return m_mine->selectedIds; }
platform::RxInt &MyContactsSource::pageSize() { return m_mine->pageSize; }

void MyContactsSource::toggleSelection(qint64 id)
{
    m_mine->toggleContactSelection(id);
}

void MyContactsSource::clearSelection()
{
    m_mine->clearSelection();
}

QCoro::Task<bool> MyContactsSource::deleteSelected()
{
    co_return co_await m_mine->deleteSelectedContacts();
}

platform::RxList<ContactData> &MasterContactsSource::items() { return m_master->contacts; }
platform::RxList<qint64> &MasterContactsSource::selectedIds() { return m_master->selectedIds; }

void MasterContactsSource::toggleSelection(qint64 id)
{
    if (!m_master->selectedIds.removeOne(id))
        m_master->selectedIds.add(id);
}

void MasterContactsSource::clearSelection()
{
    m_master->clearSelection();
}
