/*
 * Loads, searches and filters two paged contact lists and keeps their state in observable fields.
 * A load is begun first, then its address is built from page, search and filter, and after the
 * wait its answer counts only while the load is still current. The master list does all this in
 * one coroutine; the user's own list shares its begin and end steps with other tabs and has a
 * service that reports failure by throwing. Search text waits 500 ms before it causes a request.
 * After a request the controllers check a guarded pointer, since they can be destroyed meanwhile.
 */
#include "app/contacts/contact_lists_controllers.h"
#include "platform/clock/debounce.h"

#include "app/contacts/contact_list_controller.h"
#include "app/contacts/contact_page_loads.h"
#include "app/core/api_path.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"
#include "platform/url/query.h"

#include <QPointer>
#include <QVariantMap>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Repeated calls return the instance the locator already holds, so callers share one state. put()
// takes over the unique_ptr, so the reference is looked up again afterwards.
template <class T>
T &findOrPutController()
{
    auto &locator = platform::Locator::instance();
    if (auto *existing = locator.tryFind<T>())
        return *existing;
    locator.put(std::make_unique<T>());
    return locator.find<T>();
}

// Works on its own copy, so the caller's list stays as it was. Ids without a row have no effect:
// rows 4, 7, 9 with ids 7 and 12 give 4, 9.
QList<ContactData> withoutIds(QList<ContactData> rows, const QList<qint64> &ids)
{
    rows.removeIf([&ids](const ContactData &row) { return ids.contains(row.id); });
    return rows;
}

} // namespace

// ---- MasterContactsController -----------------------------------------------

MasterContactsController::MasterContactsController(QObject *parent)
    : Controller(parent)
{
    platform::makeDebounce(m_debounce, kSearchDebounce, [this] {
        m_loads.setPage(1);
        hasMore.set(true);
        // The task is not awaited: a QCoro task starts at the call and runs on after its handle is
        // gone.
        fetchMasterContacts();
    });
}

MasterContactsController::~MasterContactsController() = default;

MasterContactsController &MasterContactsController::findOrPut()
{
    return findOrPutController<MasterContactsController>();
}

void MasterContactsController::onInit()
{
    fetchMasterContacts();
}

void MasterContactsController::onClose()
{
    m_debounce.stop();
}

// Reads the page counter as it stands, so a load must have begun before it asks for its address.
// Page 2 with the search "ann" gives ?page=2&page_size=20&search=ann; the filter text follows
// directly and has to bring its own leading "&".
QString MasterContactsController::pageUrl() const
{
    QString url = ApiPath::getMasterContacts() + u"?page=%1&page_size=%2"_s.arg(QString::number(m_loads.page()),
                                                                                QString::number(kPageSize));
    if (!searchQuery().isEmpty())
        url += u"&search="_s + platform::url::componentEncode(searchQuery());
    return url + filterController.generateFilterParams();
}

QCoro::Task<void> MasterContactsController::fetchMasterContacts(bool loadMore)
{
    if (loadMore && (m_loads.isNextPageRunning() || m_loads.isFirstPageRunning()))
        co_return;
    // Nothing is requested here, yet loadingCompleted is emitted, so the caller sees an end. A
    // call refused by the check above emits nothing.
    if (loadMore && !hasMore()) {
        noMoreData.set(true);
        Q_EMIT loadingCompleted();
        co_return;
    }
    QPointer<MasterContactsController> alive(this);
    // The newest request wins: a first page supersedes every load that runs
    // (its answer is then void); a next page is refused while any load runs,
    // so that it pages the rows shown.
    PagedLoads::Load load;
    if (loadMore) {
        isLoadingMore.set(true);
        load = m_loads.beginNextPage();
    } else {
        isLoading.set(true);
        load = m_loads.beginFirstPage();
        hasMore.set(true);
        noMoreData.set(false);
        // Emptied before the request, so a failed first page leaves an empty list and an error,
        // not the old rows.
        contacts.clear();
    }
    errorMessage.set(QString());
    std::optional<ContactModel> page;
    QString error;
    // pageUrl() is evaluated before the coroutine suspends, so text typed during the wait does not
    // alter this request.
    const ApiResponse response = co_await ApiService().getRequest(pageUrl(), true);
    if (!alive)
        co_return;
    if (response.isTransportError()) {
        error = response.transportError;
    } else if (!response.isSuccess()) {
        error = u"Server error"_s;
    } else {
        try {
            page = ContactModel::fromBody(response.body);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (!m_loads.isCurrent(load)) {
        // void: the newer load fills the list
    } else if (page) {
        if (loadMore) {
            contacts.addAll(page->results);
        } else {
            contacts.assignAll(page->results);
            totalCount.set(page->count);
        }
        // 45 contacts arrive as 20, 20 and 5, and the 5 ends the paging. With exactly 40 the
        // second page is full too, so a third, empty page is needed before hasMore turns false.
        hasMore.set(page->results.size() == kPageSize);
    } else {
        // Reached only by a current load; after a superseded one the counter belongs to the newer
        // load. hasMore is left alone, so a failed next page can be asked for again.
        m_loads.rollBack(load);
        errorMessage.set(error);
    }
    // Called for a superseded load too. When it returns false, a newer load owns the busy flag, so
    // neither flag nor signal is touched.
    if (!m_loads.finish(load))
        co_return;
    if (loadMore) {
        isLoadingMore.set(false);
        if (!hasMore())
            noMoreData.set(true);
        Q_EMIT loadingCompleted();
    } else {
        isLoading.set(false);
        Q_EMIT refreshCompleted();
    }
}

void MasterContactsController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
    m_debounce.start(); // restarts a pending one
}

QCoro::Task<void> MasterContactsController::refreshMasterContacts()
{
    m_loads.setPage(1);
    hasMore.set(true);
    co_await fetchMasterContacts();
}

QCoro::Task<void> MasterContactsController::applyMasterContactsFilters()
{
    // Must come before the fetch, which takes the filter's parameters while it builds the address.
    filterController.calculateAppliedFilters();
    co_await fetchMasterContacts();
}

QCoro::Task<void> MasterContactsController::clearMasterContactsFilter()
{
    filterController.clear();
    co_await fetchMasterContacts();
}

void MasterContactsController::clearSelection()
{
    selectedIds.clear();
}

void MasterContactsController::onContactTap(const ContactData &contact)
{
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/contact-profile"_s, QVariantMap{{u"id"_s, contact.id}, {u"isFromMaster"_s, true}});
}

// ---- MyContactsService --------------------------------------------------------

QString MyContactsService::pageUrl(const QString &filterQuery, int page, int pageSize, const QString &search)
{
    // Unlike the master list's address, no "?" is added here, so the path has to end with its own.
    QString url = ApiPath::getContactData() + u"page=%1&page_size=%2"_s.arg(QString::number(page),
                                                                            QString::number(pageSize));
    if (!search.isEmpty())
        url += u"&search="_s + platform::url::componentEncode(search);
    return url + u"&ordering=-createdAt&all=false&is_master=true"_s + filterQuery;
}

// A status of 500 becomes the exception "Failed to load my contacts: 500"; a transport error puts
// its text in place of the number. The error is logged and rethrown unchanged, leaving its display
// to the controller. Strings are taken by value, so they stay valid while the coroutine is
// suspended.
QCoro::Task<ContactModel> MyContactsService::fetchMyContacts(QString filterQuery, int page, int pageSize,
                                                             QString search) const
{
    try {
        const ApiResponse response = co_await m_api.getRequest(pageUrl(filterQuery, page, pageSize, search), true);
        if (!response.isSuccess()) {
            const QString reason = response.isTransportError() ? response.transportError
                                                               : QString::number(response.statusCode);
            throw std::runtime_error(u"Failed to load my contacts: %1"_s.arg(reason).toStdString());
        }
        co_return ContactModel::fromBody(response.body);
    } catch (const std::exception &error) {
        platform::log::debug(u"Error in fetchMyContacts: ", QString::fromUtf8(error.what()));
        throw;
    }
}

// ---- MyContactsController -------------------------------------------------------

MyContactsController::MyContactsController(QObject *parent)
    : SearchedListController(parent)
{
    platform::makeDebounce(m_searchDebounce, kSearchDebounce, [this] { fetchMyContacts(); });
}

MyContactsController::~MyContactsController() = default;

MyContactsController &MyContactsController::findOrPut()
{
    return findOrPutController<MyContactsController>();
}

void MyContactsController::onInit()
{
    fetchMyContacts();
    // The delay hangs on the field itself, so onSearchChanged() has only to set the text.
    searchQuery.watch(this, [this] { m_searchDebounce.start(); });
}

QCoro::Task<void> MyContactsController::fetchMyContacts(bool loadMore)
{
    // Empty when a next page is asked while a load runs; no field has changed then. Otherwise
    // currentPage is already set for the request.
    const auto started = beginContactPageLoad(pagedRows(contacts), loadMore);
    if (started)
        co_await runPageLoad(*started);
}

QCoro::Task<void> MyContactsController::fetchMyContactsPage(int page)
{
    // Page numbers below 1 are raised: 0 and -3 both load page 1.
    co_await runPageLoad(beginContactPageJump(pagedRows(contacts), std::max(1, page)));
}

// Carries a begun load to its end, for first pages, next pages and jumps alike. `tab` holds
// references into this controller, so after the wait it may be used only once `alive` has been
// checked.
QCoro::Task<void> MyContactsController::runPageLoad(PagedLoads::Load load)
{
    const ContactPagedRows<ContactData> tab = pagedRows(contacts);
    QPointer<MyContactsController> alive(this);
    const QString filterQuery = filterController.generateFilterParams();
    std::optional<ContactModel> page;
    QString error;
    try {
        page = co_await m_service.fetchMyContacts(filterQuery, currentPage(), pageSize(), searchQuery());
    } catch (const std::exception &e) {
        // Kept as text for the shared end step, which adds its own prefix: a 500 shows as "Error
        // loading my contacts: Exception: Failed to load my contacts: 500".
        error = u"Exception: "_s + QString::fromUtf8(e.what());
    }
    if (!alive)
        co_return;
    endContactPageLoad(tab, load, page, error, pageSize(), u"my contacts"_s);
}

void MyContactsController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
}

void MyContactsController::toggleContactSelection(qint64 id)
{
    toggleSelected(selectedIds, id);
}

void MyContactsController::clearSelection()
{
    selectedIds.clear();
}

QCoro::Task<ActionResult> MyContactsController::deleteSelectedContacts()
{
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedIds.isEmpty())
        co_return ActionResult::done();
    QPointer<MyContactsController> alive(this);
    isDeleting.set(true);
    // A snapshot: the rows and total are corrected by the ids sent, whatever is selected during
    // the wait.
    const QList<qint64> ids = selectedIds.values();
    const ApiResponse response = co_await m_contactService.bulkDelete(ids);
    // With the controller gone the caller still gets the outcome, but no field or hook is touched.
    if (!alive)
        co_return ActionResult::of(response);
    if (response.isSuccess()) {
        contacts.assignAll(withoutIds(contacts.values(), ids));
        // Counts the ids sent, not the rows removed from view: 45 with 3 ids gives 42.
        totalCount.set(totalCount() - ids.size());
        selectedIds.clear();
        errorMessage.set(QString());
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (const auto &refresh = ContactListHooks::current().refreshContacts)
            refresh();
        isDeleting.set(false);
        co_return ActionResult::done();
    }
    // Rows and selection stay after a failure, so the same delete can be tried again.
    errorMessage.set(response.isTransportError() ? response.transportError : u"Failed to delete contacts"_s);
    isDeleting.set(false);
    co_return ActionResult::of(response);
}
