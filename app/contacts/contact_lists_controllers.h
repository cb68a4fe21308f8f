#pragma once
#include "platform/clock/timer.h"

// The two paged contact lists: the business's master contacts and the
// signed-in user's own contacts. Each owns a ContactFilterController whose
// query it appends to every request. Pages hold 20 rows; more rows exist
// exactly when a page came back full; a failed next page rolls the page
// counter back so the next attempt asks for the same page. The newest
// request wins: a search, filter or refresh asked while a page loads
// supersedes that load, whose answer is then void.

#include "app/contacts/contact_data.h"
#include "app/contacts/contact_filter_controller.h"
#include "app/contacts/contact_page_loads.h"
#include "app/contacts/contact_service.h"
#include "app/core/paged_loads.h"

#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <chrono>

class MasterContactsController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    static constexpr std::chrono::milliseconds kSearchDebounce{500};

    explicit MasterContactsController(QObject *parent = nullptr);
    ~MasterContactsController() override;

    platform::RxList<ContactData> contacts;
    platform::Rx<bool> isLoading{false};
    platform::Rx<bool> isLoadingMore{false};
    platform::Rx<bool> hasMore{true};
    platform::Rx<qint64> totalCount{0};
    platform::Rx<QString> errorMessage;
    platform::Rx<QString> searchQuery;
    ContactFilterController filterController;
    platform::RxList<qint64> selectedIds;
    // The small-screen list's footer: set when a next page found no more.
    platform::Rx<bool> noMoreData{false};

    static MasterContactsController &findOrPut();

    int currentPage() const { return m_loads.page(); }
    QString pageUrl() const;

    QCoro::Task<void> fetchMasterContacts(bool loadMore = false);
    void onSearchChanged(const QString &text);
    QCoro::Task<void> refreshMasterContacts();
    QCoro::Task<void> applyMasterContactsFilters();
    QCoro::Task<void> clearMasterContactsFilter();
    void clearSelection();
    // Opens the small-screen profile of a master contact.
    void onContactTap(const ContactData &contact);

    platform::Timer &searchDebounceTimer() { return m_debounce; }

Q_SIGNALS:
    void refreshCompleted();
    void loadingCompleted();

protected:
    void onInit() override;
    void onClose() override;

private:
    PagedLoads m_loads;
    platform::Timer m_debounce;
};

// The requests of the user's own contact list.
class MyContactsService
{
public:
    static QString pageUrl(const QString &filterQuery, int page, int pageSize, const QString &search);
    // Throws std::runtime_error ("Failed to load my contacts: 500") on a
    // status other than 2xx, std::invalid_argument on an unreadable answer.
    QCoro::Task<ContactModel> fetchMyContacts(QString filterQuery, int page, int pageSize, QString search) const;

private:
    ApiService m_api;
};

class MyContactsController : public SearchedListController, public ContactTabState
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSearchDebounce{500};

    explicit MyContactsController(QObject *parent = nullptr);
    ~MyContactsController() override;

    platform::RxList<ContactData> contacts;
    platform::Rx<int> pageSize{20};
    ContactFilterController filterController;

    static MyContactsController &findOrPut();

    QCoro::Task<void> fetchMyContacts(bool loadMore = false);
    // Page `page` in place of the rows shown; it supersedes every load that
    // runs.
    QCoro::Task<void> fetchMyContactsPage(int page);
    void onSearchChanged(const QString &text);
    void toggleContactSelection(qint64 id);
    void clearSelection();
    QCoro::Task<ActionResult> deleteSelectedContacts();


protected:
    void onInit() override;

private:
    QCoro::Task<void> runPageLoad(PagedLoads::Load load);

    MyContactsService m_service;
    ContactService m_contactService;
};
