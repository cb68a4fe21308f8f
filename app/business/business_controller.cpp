// BusinessController: start-up, the list, search, filters, chips, selection,
// bulk delete and saved lists. The form and the open account live in
// business_controller_form.cpp.

#include "app/business/business_controller.h"

#include "app/core/api_path.h"
#include "app/core/paged_deletes.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"
#include "platform/clock/debounce.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

namespace {

const QString kBusinessControllerLog = u"BusinessController: "_s;

} // namespace

BusinessController::BusinessController(QObject *parent)
    : SearchedListController(parent)
{
    // Typing restarts this timer through the watch set in onInit, so a burst of keys ends in one
    // load, which starts again from the first page.
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] {
        page = 1;
        hasMore.set(true);
        fetchBusiness();
    });
    using Applied = AppliedBusinessFilter;
    m_applied.bind(u"business_name"_s, &Applied::businessName, businessNameFilter);
    m_applied.bind(u"name"_s, &Applied::contactPerson, contactPersonFilter);
    m_applied.bind(u"email"_s, &Applied::email, emailFilter);
    m_applied.bind(u"country"_s, &Applied::countries, countryFilter);
    // A picked state, city or status shows as stored.
    const auto bindStored = [this](const QString &key, QString Applied::*field, platform::RxString &input) {
        m_applied.bindMade<QString>(
            key, field, [&input] { return input().trimmed().isEmpty() ? QString() : input(); },
            [&input] { input.set(QString()); }, [](const QString &text) { return text; });
    };
    bindStored(u"state"_s, &Applied::state, stateFilter);
    bindStored(u"city"_s, &Applied::city, cityFilter);
    bindStored(u"status"_s, &Applied::status, statusFilter);
    // The chips on show are replaced as a whole from the applied filters, so they are never edited
    // on their own.
    m_applied.onChange([this] { appliedFilters.assignAll(m_applied.chips()); });
}

BusinessController::~BusinessController() = default;

BusinessController &BusinessController::findOrPut()
{
    return platform::Locator::instance().findOrPut<BusinessController>(
        [] { return std::make_unique<BusinessController>(); });
}

void BusinessController::onInit()
{
    // The first load runs without being awaited. From the watch on, a change of searchText from
    // whatever source leads to a debounced load, so setting the text is enough to search.
    fetchBusiness();
    searchText.watch(this, [this] { m_searchDebounce.start(); });
}

const QStringList &BusinessController::stateOptions()
{
    // Built on the first call and kept for the program's life, which is why a reference can be
    // returned. The city list takes no account of the state picked.
    static const QStringList states{u"California"_s, u"Texas"_s,       u"New York"_s,      u"Karnataka"_s,
                                    u"Maharashtra"_s, u"Delhi"_s, u"Uttar Pradesh"_s};
    return states;
}

const QStringList &BusinessController::cityOptions()
{
    static const QStringList cities{u"Los Angeles"_s, u"San Francisco"_s, u"Houston"_s, u"Austin"_s,
                                    u"New York City"_s, u"Bengaluru"_s, u"Mumbai"_s, u"Pune"_s,
                                    u"New Delhi"_s, u"Lucknow"_s, u"Noida"_s};
    return cities;
}

const QStringList &BusinessController::statusOptions()
{
    static const QStringList statuses{u"New Business"_s, u"Existing Business"_s};
    return statuses;
}

// ---- list ------------------------------------------------------------------

QString BusinessController::filteredAddress(int pageNumber) const
{
    // Joins the applied filters, the search and the paging into one address. With the city "Pune"
    // applied and no search, page 1 adds "city=Pune&page=1", followed by the page size and the
    // ordering. Blank values are left out.
    QString address = ApiPath::getBusiness();
    const auto addParam = [&address](const QString &key, const QString &value) {
        const QString trimmed = value.trimmed();
        if (trimmed.isEmpty())
            return;
        // No '&' is needed right after the '?'. The '?' has to come with the base address, as it
        // is not added here.
        if (!address.endsWith(u'?'))
            address += u'&';
        address += key + u'=' + platform::url::componentEncode(trimmed);
    };
    // These are the filters as they stood at the last reloadFiltered, not the inputs, so editing
    // the form between two pages does not mix two different queries in one list. The search text,
    // in contrast, is read live.
    for (const auto &[key, value] : m_appliedQuery)
        addParam(key, value);
    addParam(u"search"_s, searchText());
    if (!address.endsWith(u'?'))
        address += u'&';
    // arg() binds to the literal before the addition, so percent escapes already in the address
    // cannot be mistaken for its %1 and %2.
    return address + u"page=%1&page_size=%2&ordering=-createdAt"_s.arg(QString::number(pageNumber),
                                                                       QString::number(kPageSize));
}

QCoro::Task<void> BusinessController::fetchBusiness(bool loadMore)
{
    co_await loadPage(loadMore, isFilterApplied());
}

// Loads either the first page, which empties the list and starts over, or the next one, which
// appends. Each request gets a ticket from m_loads, and an answer counts only while its ticket is
// current, so a slow old answer cannot overwrite a newer list.
QCoro::Task<void> BusinessController::loadPage(bool loadMore, bool filtered)
{
    const auto plainQuery = [this](int pageNumber) {
        BusinessQuery query{{u"page_size"_s, QString::number(kPageSize)}, {u"page"_s, QString::number(pageNumber)}};
        if (!searchText().isEmpty())
            query.append({u"search"_s, searchText()});
        return BusinessService::listAddress(query);
    };
    NewestLoad::Ticket ticket;
    if (loadMore) {
        // A next page waits for the first page it follows (a filtered one
        // too) and for the next page before it.
        if (m_loads.isRunning(kFirstPageLoad) || m_loads.isRunning(kNextPageLoad))
            co_return;
        if (!hasMore()) {
            isLoadMore.set(false);
            co_return;
        }
        // Raised before the request because the address is built from it; a failure takes it back
        // below.
        page += 1;
        ticket = m_loads.begin(isLoadMore, kNextPageLoad);
    } else {
        // Compared before anything is reset: an ask that is already being answered must not empty
        // the list or start a second request. A different search or filter gives a different
        // address and goes on.
        const QString address = filtered ? filteredAddress(1) : plainQuery(1);
        // The same first page already on its way answers this ask too.
        if (m_loads.isRunning(kFirstPageLoad) && address == m_firstPageAddress)
            co_return;
        page = 1;
        hasMore.set(true);
        businessList.clear();
        m_firstPageAddress = address;
        ticket = m_loads.begin(isLoading, kFirstPageLoad);
        // A next page under way is void now: its flag drops with it.
        isLoadMore.set(false);
    }
    errorMessage.set(QString());
    loadError.set(std::nullopt);
    // Remembered so that a first page can tell after the wait whether the user has typed on
    // meanwhile.
    const QString searchAtStart = searchText();
    const QString address = filtered ? filteredAddress(page) : plainQuery(page);
    // The controller can be destroyed during the wait. After it no member may be touched, m_loads
    // included, until this pointer has been checked.
    QPointer<BusinessController> alive(this);
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    if (!alive)
        co_return;
    // A first page typed over is void too: the search's own load follows.
    if (m_loads.isCurrent(ticket) && (loadMore || searchText() == searchAtStart)) {
        QString failure;
        // A 200 with an unreadable body is a failure too. Each failure leaves the list, the total
        // and hasMore as they were before the answer.
        if (response.statusCode == 200) {
            const auto body = platform::json::parseObject(response.body);
            if (body) {
                const BusinessModel model = BusinessModel::fromJson(*body);
                if (loadMore)
                    businessList.addAll(model.results);
                else
                    businessList.assignAll(model.results);
                total.set(int(model.totalData));
                hasMore.set(model.hasMoreAfter(kPageSize));
            } else {
                failure = u"The answer could not be read"_s;
            }
        } else if (response.isTransportError()) {
            failure = response.transportError;
        } else {
            failure = u"Server error"_s;
        }
        // If page 3 fails, the counter returns to 2 and the next scroll to the end asks for page 3
        // again; without this it would be skipped. An answer that no longer counts does not get
        // here, since the load that replaced it has set the counter itself.
        if (!failure.isEmpty()) {
            if (loadMore)
                page -= 1;
            errorMessage.set(failure);
            loadError.set(failure);
        }
        plog::debug(kBusinessControllerLog, u"%1 accounts held of %2"_s.arg(QString::number(businessList.size()),
                                                                            QString::number(total())));
    }
    // Runs for ignored answers as well, so every ticket begun is also finished. The flag must be
    // the one that was given to begin.
    m_loads.finish(ticket, loadMore ? isLoadMore : isLoading);
}

// When the same first page is already on its way, this returns without waiting for it.
QCoro::Task<void> BusinessController::refreshBusiness()
{
    page = 1;
    hasMore.set(true);
    co_await fetchBusiness();
}

// Only stores the text; the load follows from the watch in onInit after the debounce.
void BusinessController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

void BusinessController::clearSearch()
{
    onSearchChanged(QString());
}

void BusinessController::toggleSearch()
{
    isSearchOpen.set(false);
}

void BusinessController::onScrolledToEnd()
{
    // Scrolling can report the end many times over, so asks that would lead to nothing are dropped
    // here; loadPage keeps its own checks for other callers.
    if (hasMore() && !isLoadMore() && !isLoading())
        fetchBusiness(true);
}

// ---- filters ---------------------------------------------------------------

BusinessQuery BusinessController::filterQuery() const
{
    // Reads the applied filters, not the inputs. Several countries become one value joined by
    // commas, such as "India,Canada", and blank values are left out.
    const AppliedBusinessFilter &applied = m_applied();
    BusinessQuery query;
    const auto add = [&query](const QString &key, const QString &value) {
        if (!value.trimmed().isEmpty())
            query.append({key, value.trimmed()});
    };
    add(u"business_name"_s, applied.businessName);
    add(u"name"_s, applied.contactPerson);
    add(u"email"_s, applied.email);
    add(u"country"_s, applied.countries.join(u','));
    add(u"state"_s, applied.state);
    add(u"city"_s, applied.city);
    add(u"status"_s, applied.status);
    return query;
}

QCoro::Task<void> BusinessController::applyFilter()
{
    // Has to come before the reload, which takes its query from the applied filters.
    calculateAppliedFilters();
    return reloadFiltered();
}

QCoro::Task<void> BusinessController::reloadFiltered()
{
    errorMessage.set(QString());
    page = 1;
    hasMore.set(true);
    // Set before the address is built, because filteredAddress reads m_appliedQuery, here and for
    // each later filtered page.
    m_appliedQuery = filterQuery();
    plog::debugUrl(u"FILTER URL => "_s, filteredAddress(1));
    // The filtered first page is a first page like any other: a later one
    // (another filter, the search, a refresh) supersedes it, and no next
    // page starts before it has answered. The filtering flag follows the
    // newest filter asked for.
    const NewestLoad::Ticket filtering = m_filterLoads.begin(isFiltering);
    QPointer<BusinessController> alive(this);
    co_await loadPage(false, true);
    if (alive)
        m_filterLoads.finish(filtering, isFiltering);
}

void BusinessController::calculateAppliedFilters()
{
    m_applied.apply();
}

void BusinessController::removeAppliedFilter(const QString &key, const std::optional<QString> &value)
{
    // No value travels as an invalid QVariant, which keeps it distinct from a value that is given
    // but empty.
    m_applied.remove(key, value ? QVariant(*value) : QVariant());
}

QCoro::Task<void> BusinessController::removeChip(QString key)
{
    // The search chip has no entry among the applied filters, so it is cleared through the text.
    // Either way the change comes before the reload, which would otherwise still send the removed
    // filter.
    if (key == u"search")
        clearSearch();
    else
        m_applied.remove(key);
    co_await reloadFiltered();
}

void BusinessController::dropFilters()
{
    // Both have to go: the query is a separate copy, and left in place it would still be sent by
    // filteredAddress. Nothing is reloaded here; that is up to the caller.
    m_applied.clearAll();
    m_appliedQuery.clear();
}

QCoro::Task<void> BusinessController::clearDealFilterAndReload()
{
    dropFilters();
    // Setting the text starts the debounce through the watch, so the timer can be stopped only
    // after this line.
    searchText.set(QString());
    m_searchDebounce.stop(); // the reload below already covers the search
    page = 1;
    hasMore.set(true);
    businessList.clear();
    co_await fetchBusiness();
}

bool BusinessController::hasAnyFilterSelected() const
{
    // Looks at the inputs, so a filter that is picked but not yet applied counts as selected.
    return !businessNameFilter().trimmed().isEmpty() || !contactPersonFilter().trimmed().isEmpty()
        || !emailFilter().trimmed().isEmpty() || !countryFilter.isEmpty() || !stateFilter().isEmpty()
        || !cityFilter().isEmpty() || !statusFilter().isEmpty();
}

// ---- selection, delete, saved lists -----------------------------------------

void BusinessController::toggleBusinessSelection(qint64 id)
{
    toggleSelected(selectedIds, id);
}

void BusinessController::toggleSelectionMode()
{
    // Leaving the mode drops the ticked ids, so entering it again starts with none.
    isSelectionMode.set(!isSelectionMode());
    if (!isSelectionMode())
        selectedIds.clear();
}

void BusinessController::clearBusinessSelection()
{
    endSelection(selectedIds, isSelectionMode);
}

QCoro::Task<ActionResult> BusinessController::deleteSelectedBusiness()
{
    // One bulk delete at a time: a second call gets its answer before it can touch the flag or the
    // error of the first.
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedIds.isEmpty())
        co_return ActionResult::failed(u"No businesses are selected."_s);
    isDeleting.set(true);
    errorMessage.set(QString());
    QPointer<BusinessController> alive(this);
    // A copy, so that the request lambda does not depend on the controller still being there.
    const BusinessService service = m_service;
    // Named first: a lambda made inside the co_await would be destroyed twice.
    const auto request = [service](qint64 id) { return service.remove(id); };
    const auto dropped = [this](qint64 id) { dropDeletedRow(businessList, selectedIds, total, id); };
    // values() hands over a list of its own, so rows and ids can be dropped during the run without
    // disturbing the ids still to be deleted.
    auto deleting = deleteEach(this, selectedIds.values(), request, isOkOrNoContent, dropped);
    const DeleteEachOutcome outcome = co_await deleting;
    // The outcome is a local and is still reported; the lists and flags went with the controller.
    if (!alive)
        co_return outcome.result();
    endBulkDelete(outcome, selectedIds, &isSelectionMode, isDeleting, &errorMessage);
    plog::debug(kBusinessControllerLog, u"deleted %1, failed %2"_s.arg(QString::number(outcome.deleted),
                                                                       QString::number(outcome.failed)));
    co_return outcome.result();
}

QCoro::Task<bool> BusinessController::addBusinessToList(qint64 listId)
{
    // An empty selection gives false without a request and without an error message. The selection
    // is not cleared here after a success either.
    if (selectedIds.isEmpty())
        co_return false;
    QPointer<BusinessController> alive(this);
    const ApiResponse response = co_await m_service.addToList(selectedIds.values(), listId);
    if (!alive)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201)
        co_return true;
    // A transport error keeps its own text; other statuses share one general message.
    errorMessage.set(response.isTransportError() ? response.transportError : u"Failed to add business to list"_s);
    co_return false;
}

QCoro::Task<ObjectsPage> BusinessController::fetchBusinessLists(int pageNumber, QString search)
{
    // The page number and size are filled into the literal alone, and the search is appended
    // afterwards in encoded form, so a '%' typed by the user cannot upset the placeholders.
    QString address = ApiPath::getContactLists()
        + u"source_model=lead.BusinessRecord&ordering=-created_on&page=%1&page_size=%2"_s
            .arg(QString::number(pageNumber), QString::number(kPageSize));
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    // No member is used after this wait, so no check that the controller is still alive is needed.
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    co_return resultObjectsPage(response);
}
