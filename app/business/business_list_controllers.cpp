/*
 * Turns list and record answers into value types and drives the state of two screens from them.
 * The first controller keeps the pages loaded so far, builds each request from its page number and
 * search text, and draws a ticket per load that decides whether the answer may still be applied.
 * The second loads one list whole and derives the shown records from it, so a search there sends
 * no request. The fetches and the delete hold a QPointer across their wait, because the controller
 * can be destroyed while an answer is outstanding.
 */
#include "app/business/business_list_controllers.h"


#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/paged_loads.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/url/query.h"
#include "platform/clock/debounce.h"

#include <QJsonArray>
#include <QPointer>

using namespace Qt::StringLiterals;
namespace json = platform::json;

// ---- records ---------------------------------------------------------------

BusinessRecordData BusinessRecordData::fromJson(const QJsonObject &object)
{
    return {json::optString(object, {u"business_name"}), json::optString(object, {u"email"}),
            json::optString(object, {u"address"}), json::optString(object, {u"city"}),
            json::optString(object, {u"state"})};
}

BusinessRecord BusinessRecord::fromJson(const QJsonObject &object)
{
    BusinessRecord record;
    record.id = json::integer64(object, {u"id"});
    record.objectId = json::integer64(object, {u"object_id"});
    // Without an object under this key recordData stays empty. filterRecords() leaves such a
    // record out of any non-blank search but still shows it when the query is blank.
    if (const auto data = json::optObject(object, {u"record_data"}))
        record.recordData = BusinessRecordData::fromJson(*data);
    return record;
}

BusinessListDetail BusinessListDetail::fromJson(const QJsonObject &object)
{
    BusinessListDetail detail;
    detail.id = json::integer64(object, {u"id"});
    detail.name = json::string(object, {u"list_name", u"name"});
    detail.description = json::optString(object, {u"list_description", u"description"});
    detail.records = json::list(object, {u"list_records"}, &BusinessRecord::fromJson);
    return detail;
}

// ---- the saved lists -------------------------------------------------------

BusinessListController::BusinessListController(QObject *parent)
    : SearchedListController(parent)
{
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] {
        page = 1;
        hasMore.set(true);
        fetchBusinessLists();
    });
}

BusinessListController::~BusinessListController() = default;

BusinessListController &BusinessListController::findOrPut()
{
    return platform::Locator::instance().findOrPut<BusinessListController>(
        [] { return std::make_unique<BusinessListController>(); });
}

void BusinessListController::onInit()
{
    fetchBusinessLists();
    // Typing only starts the timer. The request goes out from the timer's callback and uses the
    // search text as it stands then.
    searchText.watch(this, [this] { m_searchDebounce.start(); });
}

// A first page empties the list and starts again at page 1, while a next page appends. Either way
// the ticket is drawn before the request leaves, so that overlapping loads can be told apart when
// their answers arrive.
QCoro::Task<void> BusinessListController::fetchBusinessLists(bool loadMore)
{
    NewestLoad::Ticket ticket;
    if (loadMore) {
        // A next page waits for the first page it follows and for the one before.
        if (m_loads.isRunning(kFirstPageLoad) || m_loads.isRunning(kNextPageLoad))
            co_return;
        if (!hasMore()) {
            isLoadMore.set(false);
            co_return;
        }
        // Stepped before the request because the address below is built from it; a failed next
        // page takes the step back.
        page += 1;
        ticket = m_loads.begin(isLoadMore, kNextPageLoad);
    } else {
        // A newer first page (another search) supersedes a running one.
        page = 1;
        // The previous search may have ended on a short page, and that must not block paging
        // through the new results.
        hasMore.set(true);
        businessLists.clear();
        ticket = m_loads.begin(isLoading, kFirstPageLoad);
        // A first page can start while a next page is still out, so the next-page flag is dropped
        // here without waiting for that answer.
        isLoadMore.set(false);
    }
    errorMessage.set(QString());
    loadError.set(std::nullopt);
    // arg() applies to the literal alone, and the encoded search text is appended afterwards, so a
    // percent sign in the path or in the search is not taken for a placeholder. Page 2 gives
    // "page=2&page_size=20".
    QString address = ApiPath::getContactLists()
        + u"source_model=lead.BusinessRecord&ordering=-created_on&page=%1&page_size=%2"_s
            .arg(QString::number(page), QString::number(kPageSize));
    if (!searchText().isEmpty())
        address += u"&search="_s + platform::url::componentEncode(searchText());
    QPointer<BusinessListController> alive(this);
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    // Nothing of the controller may be touched once it is gone, m_loads included, so this test
    // comes before the ticket is looked at.
    if (!alive)
        co_return;
    if (m_loads.isCurrent(ticket)) {
        QString failure;
        if (response.statusCode == 200) {
            if (const auto body = json::parseObject(response.body)) {
                const QList<LeadList> lists = json::list(*body, {u"results"}, &LeadList::fromJson);
                if (loadMore)
                    businessLists.addAll(lists);
                else
                    businessLists.assignAll(lists);
                // A full page is taken as a sign of more: 20 rows keep paging on, 7 rows end it. A
                // total of exactly 40 therefore costs one further request after page 2.
                hasMore.set(lists.size() == kPageSize);
            } else {
                failure = u"The answer could not be read"_s;
            }
        } else {
            failure = response.isTransportError() ? response.transportError : u"Server error"_s;
        }
        if (!failure.isEmpty()) {
            // If page 3 was shown and the load of page 4 failed, the counter returns to 3, so the
            // next scroll asks for page 4 again and skips nothing.
            if (loadMore)
                page -= 1;
            errorMessage.set(failure);
            loadError.set(failure);
        }
    }
    // Reached by superseded loads too, each with the flag it began with.
    m_loads.finish(ticket, loadMore ? isLoadMore : isLoading);
}

QCoro::Task<void> BusinessListController::refreshBusinessLists()
{
    page = 1;
    hasMore.set(true);
    co_await fetchBusinessLists();
}

// The text is stored at once and its watcher delays the request, unlike the detail controller,
// which delays the text itself.
void BusinessListController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

void BusinessListController::clearSearch()
{
    searchText.set(QString());
}

void BusinessListController::onScrolledToEnd()
{
    if (hasMore() && !isLoadMore() && !isLoading())
        fetchBusinessLists(true);
}

void BusinessListController::toggleListSelection(qint64 id)
{
    toggleSelected(selectedIds, id);
}

void BusinessListController::toggleSelectionMode()
{
    isSelectionMode.set(!isSelectionMode());
    // Leaving the mode drops the selection, so no id stays selected unseen until the mode is next
    // turned on.
    if (!isSelectionMode())
        selectedIds.clear();
}

void BusinessListController::clearSelection()
{
    endSelection(selectedIds, isSelectionMode);
}

QCoro::Task<ActionResult> BusinessListController::deleteSelectedLists()
{
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedIds.isEmpty())
        co_return ActionResult::failed(u"No lists are selected."_s);
    // Set before the first wait, so a second call made meanwhile is turned away at the top.
    isDeleting.set(true);
    errorMessage.set(QString());
    QPointer<BusinessListController> alive(this);
    // Named first: a lambda made inside the co_await would be destroyed twice.
    const auto request = [](qint64 id) { return ApiService().deleteRequest(ApiPath::getBusinessListById(id)); };
    // Takes an id out of both the lists and the selection. Ids that never reach it stay selected,
    // and the check after the wait then leaves selection mode on for them.
    const auto dropped = [this](qint64 id) {
        businessLists.removeIf([id](const LeadList &list) { return list.id == id; });
        selectedIds.removeIf([id](qint64 selected) { return selected == id; });
    };
    auto deleting = deleteEach(this, selectedIds.values(), request, isOkOrNoContent, dropped);
    const DeleteEachOutcome outcome = co_await deleting;
    // The outcome is a local value, so it can still be returned when the controller is gone.
    if (!alive)
        co_return outcome.result();
    if (selectedIds.isEmpty())
        isSelectionMode.set(false);
    isDeleting.set(false);
    co_return outcome.result();
}

// ---- one saved list ----------------------------------------------------------

BusinessListDetailController::BusinessListDetailController(QObject *parent)
    : SearchedListController(parent)
{
    // Copying the pending text into searchText sets off the watcher below, which filters.
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] { searchText.set(m_pendingSearch); });
    searchText.watch(this, [this] { filterRecords(); });
}

BusinessListDetailController::~BusinessListDetailController() = default;

void BusinessListDetailController::onInit() {}

QCoro::Task<void> BusinessListDetailController::fetchBusinessListDetail(qint64 id)
{
    // Remembered before the request, so a refresh can repeat a load that failed.
    m_listId = id;
    const NewestLoad::Ticket ticket = m_loads.begin(isLoading);
    errorMessage.set(QString());
    QPointer<BusinessListDetailController> alive(this);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::getBusinessListById(id), true);
    if (!alive)
        co_return;
    // A newer load has taken over, so neither the list nor the error of this one is shown.
    if (!m_loads.isCurrent(ticket)) {
        m_loads.finish(ticket, isLoading);
        co_return;
    }
    if (response.statusCode == 200) {
        if (const auto body = json::parseObject(response.body)) {
            // The detail must be set before filterRecords() reads it. Filtering again keeps a
            // search that is active during a refresh applied to the new records. A failed load
            // leaves the earlier detail and records in place.
            listDetail.set(BusinessListDetail::fromJson(*body));
            filterRecords();
        } else {
            errorMessage.set(u"The answer could not be read"_s);
        }
    } else {
        errorMessage.set(response.isTransportError() ? response.transportError
                                                     : u"Failed to load business list details"_s);
    }
    m_loads.finish(ticket, isLoading);
}

QCoro::Task<void> BusinessListDetailController::refreshBusinessListDetail()
{
    if (m_listId)
        co_await fetchBusinessListDetail(*m_listId);
}

void BusinessListDetailController::onSearchChanged(const QString &text)
{
    m_pendingSearch = text;
    m_searchDebounce.start();
}

void BusinessListDetailController::clearSearch()
{
    // Stopping the timer and emptying the pending text keeps anything typed in the last 300 ms
    // from being applied after the clear, which itself takes effect without delay.
    m_searchDebounce.stop();
    m_pendingSearch.clear();
    searchText.set(QString());
}

void BusinessListDetailController::filterRecords()
{
    if (!listDetail()) {
        shownRecords.clear();
        return;
    }
    const QString query = searchText().trimmed().toLower();
    if (query.isEmpty()) {
        shownRecords.assignAll(listDetail()->records);
        return;
    }
    QList<BusinessRecord> shown;
    for (const BusinessRecord &record : listDetail()->records) {
        if (!record.recordData)
            continue;
        const BusinessRecordData &data = *record.recordData;
        // The state is not among the searched fields: "mum" finds a record in Mumbai by its city,
        // while "mahar" does not find one by its state alone. Pointers avoid copying the
        // optionals.
        for (const auto *field : {&data.businessName, &data.email, &data.address, &data.city}) {
            if (field->value_or(QString()).toLower().contains(query)) {
                shown.append(record);
                // One matching field is enough; going on would append the same record again for a
                // second match.
                break;
            }
        }
    }
    shownRecords.assignAll(shown);
}
