#pragma once
#include "platform/clock/timer.h"

// The saved contact lists tab (ContactListController) and one opened list
// (ContactListDetailController). Both load by the newest-request-wins rule
// (NewestLoad): a search or reload asked while a load runs supersedes it.

#include "app/contacts/contact_list.h"
#include "app/contacts/contact_page_loads.h"

#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

// What these controllers ask of the home shell, which builds on them and so
// cannot be named here; the home feature fills the hooks when it registers.
// An empty hook means the home controller is not registered.
struct ContactListHooks {
    // HomeController.refreshContacts()
    std::function<void()> refreshContacts;
    // HomeController.updateContactStatus(contactId, value, isCallStatus);
    // true when the backend took the change.
    std::function<QCoro::Task<bool>(qint64 contactId, QString value, bool isCallStatus)> updateContactStatus;

    static ContactListHooks &current();
};

class ContactListController : public SearchedListController, public ContactTabState
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSearchDebounce{500};

    explicit ContactListController(QObject *parent = nullptr);
    ~ContactListController() override;

    platform::RxList<ContactList> contactLists;

    static ContactListController &findOrPut();

    QCoro::Task<void> fetchContactLists(bool loadMore = false);
    void onSearchChanged(const QString &text);
    void toggleListSelection(qint64 id);
    void clearSelection();
    QCoro::Task<ActionResult> deleteSelectedLists();


protected:
    void onInit() override;

private:
    ContactListService m_service;
};

class ContactListDetailController : public platform::Controller
{
    Q_OBJECT

public:
    platform::Rx<std::optional<ContactListDetail>> contactListDetail;
    platform::Rx<bool> isLoading{false};
    platform::Rx<QString> errorMessage;
    // Why the last load of the list failed (possibly an empty text); none
    // when it did not.
    platform::Rx<std::optional<QString>> loadError;
    platform::Rx<QString> searchQuery;
    platform::RxList<ContactListRecord> records;

    QCoro::Task<void> fetchContactListDetail(qint64 id);
    // Filters the loaded records at once, locally.
    void onSearchChanged(const QString &text);
    // Patches the record on screen first, then sends the change through the
    // home controller; the patch is undone when nothing could be sent or the
    // backend refused it.
    QCoro::Task<void> updateRecordCallField(qint64 listRecordId, qint64 contactId, QString value, bool isCallStatus);

private:
    void applyFilter();
    QList<ContactListRecord> m_loadedRecords; // the loaded list's records, with local patches
    ContactListService m_service;
    NewestLoad m_load;
};
