/*
 * Reads saved partner lists from the server into reactive fields and deletes them there. The
 * fromJson readers throw on a malformed value, and the fetch coroutines catch that and turn it
 * into an error text. Search runs through a debounce timer in both controllers, but in opposite
 * directions: for the lists a changed searchQuery starts the timer, which reloads from the server;
 * for one list's records the timer sets searchQuery, whose watcher filters what is already loaded.
 * After a request the controller may be gone or a newer load may have begun, so both are checked
 * before an answer is stored.
 */
#include "app/partners/partner_list_controllers.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/list_requests.h"
#include "app/core/paged_loads.h"

#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QPointer>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

constexpr auto kPartnerListsLog = u"partner lists";

// A key that is absent reads as undefined and an explicit null as null; the readers treat the two
// alike.
bool partnerListsMissing(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

// A JSON integer where one is given; 0 when absent.
qint64 partnerListsStrictId(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (partnerListsMissing(value))
        return 0;
    // A throw here is not handled per record: it ends the reading of the whole list.
    const auto id = json::integerValue(value);
    if (!id)
        throw std::invalid_argument("saved list: an id is not an integer");
    return *id;
}

// The text form of the first of the keys that is not null.
std::optional<QString> partnerListsFirstText(const QJsonObject &json, std::initializer_list<QStringView> keys)
{
    for (QStringView key : keys) {
        const QJsonValue value = json.value(key);
        // Only null or absent values are passed over. An empty string counts as found, so with
        // name "" and partner_name "Ann" the second key is never looked at.
        if (!partnerListsMissing(value))
            return json::toText(value);
    }
    return std::nullopt;
}

} // namespace

PartnerRecordData PartnerRecordData::fromJson(const QJsonObject &json)
{
    PartnerRecordData data;
    data.name = partnerListsFirstText(json, {u"name", u"partner_name"});
    data.email = partnerListsFirstText(json, {u"email"});
    data.businessName = partnerListsFirstText(json, {u"business_name"});
    data.contact = partnerListsFirstText(json, {u"contact", u"phone"});
    return data;
}

PartnerRecord PartnerRecord::fromJson(const QJsonObject &json)
{
    PartnerRecord record;
    record.id = partnerListsStrictId(json, u"id");
    record.objectId = partnerListsStrictId(json, u"object_id");
    record.addedOn = partnerListsFirstText(json, {u"created_on", u"created_at", u"added_at"});
    // Missing record_data leaves data unset, while an empty object gives data whose four fields
    // are unset. filterRecords skips only the first kind outright.
    const QJsonValue data = json.value(u"record_data");
    if (data.isObject())
        record.data = PartnerRecordData::fromJson(data.toObject());
    else if (!partnerListsMissing(data))
        throw std::invalid_argument("saved list: record_data is not an object");
    return record;
}

PartnerListDetail PartnerListDetail::fromJson(const QJsonObject &json)
{
    PartnerListDetail detail;
    detail.id = partnerListsStrictId(json, u"id");
    // The count is read only to check it: the result is dropped, but a record_count that is not an
    // integer still makes the read fail.
    partnerListsStrictId(json, u"record_count");
    detail.name = partnerListsFirstText(json, {u"list_name", u"name"}).value_or(QString());
    detail.description = partnerListsFirstText(json, {u"list_description", u"description"});
    const QJsonValue records = json.value(u"list_records");
    // A list without list_records is valid and simply has no records; any other value that is not
    // an array is an error.
    if (partnerListsMissing(records))
        return detail;
    if (!records.isArray())
        throw std::invalid_argument("saved list: list_records is not a list");
    for (const QJsonValue &entry : records.toArray()) {
        if (!entry.isObject())
            throw std::invalid_argument("saved list: a record is not an object");
        detail.records.append(PartnerRecord::fromJson(entry.toObject()));
    }
    return detail;
}

// ---- PartnerListController ------------------------------------------------------

PartnerListController::PartnerListController()
{
    m_searchDebounce = new platform::Timer(this);
    // The task is not awaited. A QCoro task starts at once and runs on after its Task object is
    // dropped, which is why the fetch has to check that the controller still exists.
    platform::makeDebounce(*m_searchDebounce, kSearchDebounceMs, [this] {
        page = 1;
        hasMore.set(true);
        [[maybe_unused]] auto loading = fetchPartnerLists();
    });
}

PartnerListController::~PartnerListController() = default;

PartnerListController &PartnerListController::findOrPut()
{
    return platform::Locator::instance().findOrPut<PartnerListController>(
        [] { return std::make_unique<PartnerListController>(); });
}

void PartnerListController::onInit()
{
    [[maybe_unused]] auto loading = fetchPartnerLists();
    // This watch is what makes a search reload the lists. onSearchChanged and clearSearch only set
    // the query, and the request follows when the timer fires.
    searchQuery.watch(this, [this] { m_searchDebounce->start(); });
}

void PartnerListController::onClose()
{
    // Keeps a search that is still waiting from starting a request after the controller has
    // closed.
    m_searchDebounce->stop();
}

// Loads the first page in place of the held rows, or with loadMore the next page after them. A
// first page may start while another load is running, but loadMore gives way to any running load,
// so pages are not skipped or fetched twice.
QCoro::Task<void> PartnerListController::fetchPartnerLists(bool loadMore)
{
    if (loadMore) {
        if (isLoadingMore() || isLoading())
            co_return;
        if (!hasMore()) {
            isLoadingMore.set(false);
            co_return;
        }
        isLoadingMore.set(true);
        ++page;
    } else {
        // A newer first page supersedes a running one: the older answer is
        // dropped when it comes.
        isLoading.set(true);
        page = 1;
        hasMore.set(true);
        partnerLists.clear();
    }
    const NewestLoad::Ticket ticket = m_loads.begin(loadMore ? 1 : 0);
    // Kept in a local because page can change during the wait, for example when a new search sets
    // it back to 1. The address, the log line and the step back after a failure all need the
    // number this call asked for.
    const int asked = page;
    errorMessage.set(QString());
    loadError.set(std::nullopt);
    // The parameters are joined directly to getContactLists(), so that path must already end where
    // a first parameter can follow.
    QString address = ApiPath::getContactLists() + u"source_model=lead.Partners&ordering=-created_on&page="_s
        + QString::number(asked) + u"&page_size="_s + QString::number(kPageSize);
    // Encoding is needed because the text is free input: a raw "a&b" would end the search value at
    // "a".
    if (!searchQuery().isEmpty())
        address += u"&search="_s + platform::url::componentEncode(searchQuery());

    const QPointer<PartnerListController> self(this);
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    // The controller may have been destroyed during the wait. This test must come before any
    // member is used.
    if (!self)
        co_return;
    // A newer load has taken over, so this answer changes no rows, page number or error text; only
    // its own loading flag is handed back for finishing.
    if (!m_loads.isCurrent(ticket)) {
        m_loads.finish(ticket, loadMore ? isLoadingMore : isLoading);
        co_return;
    }
    QString failure;
    if (response.statusCode == 200) {
        try {
            const auto body = json::parseObject(response.body);
            if (!body)
                throw std::invalid_argument("the saved lists are not a JSON object");
            const QList<LeadList> lists = json::list(*body, {u"results"}, &LeadList::fromJson);
            if (loadMore) {
                partnerLists.addAll(lists);
            } else {
                partnerLists.assignAll(lists);
                // Only a first page sets the total. If the server sends no count, the rows
                // received stand in for it: 7 rows give a total of 7.
                const QJsonValue count = body->value(u"count");
                if (partnerListsMissing(count))
                    totalCount.set(int(lists.size()));
                else if (const auto total = json::integerValue(count))
                    totalCount.set(int(*total));
                else
                    throw std::invalid_argument("the list count is not an integer");
            }
            // A full page is taken as a sign that more may follow. 13 rows end the paging; with
            // exactly 40 lists, page 2 is full too and a page 3 will still be asked for.
            hasMore.set(lists.size() == kPageSize);
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    } else {
        failure = serverFailureText(response);
    }
    if (!failure.isEmpty()) {
        // Takes back the step made before the request. If page 3 fails, page returns to 2, so the
        // next loadMore asks for 3 again.
        if (loadMore)
            page = asked - 1;
        failPageLoad(failure);
    }
    platform::log::debug(kPartnerListsLog, u"page %1: status %2, %3 lists held"_s
        .arg(QString::number(asked), QString::number(response.statusCode), QString::number(partnerLists.size())));
    // Only the newest load gets this far, so both flags can be cleared, including one set by a
    // load that this one replaced.
    m_loads.finish(ticket);
    isLoadingMore.set(false);
    isLoading.set(false);
}

QCoro::Task<void> PartnerListController::refreshPartnerLists()
{
    page = 1;
    hasMore.set(true);
    co_await fetchPartnerLists();
}

void PartnerListController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
}

void PartnerListController::clearSearch()
{
    searchController.set(QString());
    searchQuery.set(QString());
}

void PartnerListController::toggleSelectionMode()
{
    isSelectionMode.set(!isSelectionMode());
    // Reads the value just flipped, so the selected ids are dropped on leaving selection mode and
    // kept on entering it.
    if (!isSelectionMode())
        selectedListIds.clear();
}

void PartnerListController::clearSelection()
{
    endSelection(selectedListIds, isSelectionMode);
}

void PartnerListController::toggleListSelection(qint64 id)
{
    toggleSelected(selectedListIds, id);
}

QCoro::Task<ActionResult> PartnerListController::deleteSelectedLists()
{
    // isDeleting is tested and then set before the first wait, so a second call made during the
    // deletion is turned away.
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedListIds.isEmpty())
        co_return ActionResult::failed(u"No lists are selected."_s);
    isDeleting.set(true);
    errorMessage.set(QString());
    const QPointer<PartnerListController> self(this);
    // The steps are held here, not written inside the co_await: this
    // compiler destroys a lambda converted there twice.
    const std::function<QCoro::Task<ApiResponse>(qint64)> remove = [](qint64 id) {
        return ApiService().deleteRequest(ApiPath::getPartnerListById(id));
    };
    // Drops each list and its selected id as soon as that one is deleted. Ids this is not called
    // for stay selected and can be tried again.
    const std::function<void(qint64)> deleted = [this](qint64 id) {
        partnerLists.removeIf([id](const LeadList &list) { return list.id == id; });
        selectedListIds.removeOne(id);
    };
    auto deleting = deleteEach(this, selectedListIds(), remove, &isOkOrNoContent, deleted);
    const DeleteEachOutcome outcome = co_await deleting;
    // The outcome is a local, so the caller still gets the result even when the controller is
    // gone.
    if (!self)
        co_return outcome.result();
    // Selection mode ends only when nothing is left: if one of three lists remains selected, the
    // mode stays on with that one.
    if (selectedListIds.isEmpty())
        isSelectionMode.set(false);
    isDeleting.set(false);
    co_return outcome.result();
}

// ---- PartnerListDetailController ------------------------------------------------

PartnerListDetailController::PartnerListDetailController()
{
    m_searchDebounce = new platform::Timer(this);
    // The typed text waits in m_pendingSearch and reaches searchQuery only when the timer fires,
    // so the records are not filtered again at each keystroke.
    platform::makeDebounce(*m_searchDebounce, kSearchDebounceMs, [this] { searchQuery.set(m_pendingSearch); });
}

PartnerListDetailController::~PartnerListDetailController() = default;

void PartnerListDetailController::onInit()
{
    searchQuery.watch(this, [this] { filterRecords(); });
}

void PartnerListDetailController::onClose()
{
    m_searchDebounce->stop();
}

QCoro::Task<void> PartnerListDetailController::fetchPartnerListDetail(qint64 listId)
{
    // Stored before the request, so refreshPartnerListDetail can repeat a load that failed.
    lastListId = listId;
    const NewestLoad::Ticket ticket = m_loads.begin(isLoading);
    errorMessage.set(QString());
    const QPointer<PartnerListDetailController> self(this);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::getPartnerListById(listId), true);
    // Only the newest list asked for is shown.
    if (!self)
        co_return;
    if (!m_loads.isCurrent(ticket)) {
        m_loads.finish(ticket, isLoading);
        co_return;
    }
    if (response.statusCode == 200) {
        try {
            const auto body = json::parseObject(response.body);
            if (!body)
                throw std::invalid_argument("the saved list is not a JSON object");
            // The new detail is read in full before it is set, so a malformed answer leaves the
            // previous one in place. filterRecords has to come after the set, because it reads
            // listDetail.
            listDetail.set(PartnerListDetail::fromJson(*body));
            filterRecords();
        } catch (const std::exception &error) {
            errorMessage.set(QString::fromUtf8(error.what()));
        }
    } else if (response.isTransportError()) {
        errorMessage.set(response.transportError);
    } else {
        errorMessage.set(u"Failed to load partner list details"_s);
    }
    platform::log::debug(kPartnerListsLog, u"list detail: status %1, %2 records"_s
        .arg(QString::number(response.statusCode), QString::number(listDetail() ? listDetail()->records.size() : 0)));
    m_loads.finish(ticket, isLoading);
}

QCoro::Task<void> PartnerListDetailController::refreshPartnerListDetail()
{
    // Does nothing until a list has been asked for once.
    if (lastListId)
        co_await fetchPartnerListDetail(*lastListId);
}

void PartnerListDetailController::onSearchChanged(const QString &text)
{
    m_pendingSearch = text;
    m_searchDebounce->start();
}

void PartnerListDetailController::clearSearch()
{
    // Stopping the timer and emptying the pending text keep a search still waiting from coming
    // back. The query is then set directly, so the full list returns without the delay.
    m_searchDebounce->stop();
    m_pendingSearch.clear();
    searchController.set(QString());
    searchQuery.set(QString());
}

void PartnerListDetailController::filterRecords()
{
    if (!listDetail()) {
        filteredRecords.clear();
        return;
    }
    // Spaces around the text and its case do not count: "  Ann " searches for "ann", and a text of
    // only spaces shows all records.
    const QString needle = searchQuery().toLower().trimmed();
    if (needle.isEmpty()) {
        filteredRecords.assignAll(listDetail()->records);
        return;
    }
    QList<PartnerRecord> matches;
    for (const PartnerRecord &record : listDetail()->records) {
        // A record without data has nothing to match, so it appears only when there is no search.
        if (!record.data)
            continue;
        const PartnerRecordData &data = *record.data;
        for (const auto &field : {data.name, data.email, data.businessName, data.contact}) {
            if (field.value_or(QString()).toLower().contains(needle)) {
                matches.append(record);
                // Stops at the first matching field; otherwise a record with "ann" in both its
                // name and its email would be listed twice.
                break;
            }
        }
    }
    filteredRecords.assignAll(matches);
}
