/*
 * Pages, searches and deletes saved lists, and loads one list with its entries. In the tab, typing
 * just sets the search text; the watch set up in onInit starts the debounce, whose end goes back
 * to page 1 and fetches with the text as it then stands. An opened list is loaded by a free
 * coroutine that writes into the caller's fields by reference, with a ticket deciding whether an
 * answer still counts. Its search sends no request and filters the entries already loaded.
 */
#include "app/leads/lead_list_controller.h"
#include "platform/clock/debounce.h"

#include "app/core/api_path.h"
#include "app/core/paged_deletes.h"
#include "app/leads/lead_json.h"
#include "app/leads/lead_page_loads.h"
#include "platform/json/json_read.h"
#include "platform/url/query.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// ---- LeadListController ---------------------------------------------------

LeadListController::LeadListController(QObject *parent)
    : SearchedListController(parent)
{
    // The page must be 1 before the fetch, or the new search would start in the middle of its
    // results; `hasMore` is raised because the end of those results is not known yet.
    platform::makeDebounce(m_searchDebounce, kSearchDebounce, [this] {
        m_loads.setPage(1);
        hasMore.set(true);
        fetchLeadLists();
    });
}

LeadListController::~LeadListController() = default;

void LeadListController::onInit()
{
    fetchLeadLists();
    searchText.watch(this, [this] { m_searchDebounce.start(); });
}

QString LeadListController::listAddress(int page) const
{
    // The path must already end in "?" or "&", since the first parameter is added without a
    // separator. `arg` fills the literal alone, giving "&page=2&page_size=20" for page 2, so a
    // percent sign in the path or in the search added below is not taken for a placeholder.
    QString address = ApiPath::getContactLists() + u"source_model="_s + kSourceModel
        + u"&ordering=-created_on&page=%1&page_size=%2"_s.arg(QString::number(page), QString::number(kPageSize));
    if (!searchText().isEmpty())
        address += u"&search="_s + platform::url::componentEncode(searchText());
    return address;
}

QCoro::Task<void> LeadListController::fetchLeadLists(bool loadMore)
{
    auto loading = loadPage<LeadListResponse>(this, m_api, m_loads, pagedRows(leadLists, totalCount), loadMore,
                                              [this](int page) { return listAddress(page); }, u"lead lists"_s);
    co_await loading;
}

void LeadListController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

void LeadListController::toggleListSelection(qint64 id)
{
    toggleSelected(selectedIds, id);
}

void LeadListController::clearSelection()
{
    endSelection(selectedIds, isSelectionMode);
}

QCoro::Task<ActionResult> LeadListController::deleteSelectedLists()
{
    auto deleting = deleteSelectedRows<LeadList>(
        this, {leadLists, selectedIds, totalCount, isDeleting, &isSelectionMode},
        [this](qint64 id) { return m_api.deleteRequest(ApiPath::getLeadListById(id)); });
    co_return co_await deleting;
}

// ---- One saved list, of any record kind ----------------------------------

QCoro::Task<void> loadSavedListDetail(QObject *owner, ApiService api, QString address, SavedListDetailFields fields,
                                      SavedListDetailTexts texts)
{
    // `fields` refers to objects that may die with the owner during the request, so after the
    // await `alive` is tested before anything in `fields` is touched. The address and texts are
    // held by value and outlast the wait.
    QPointer<QObject> alive(owner);
    NewestLoad::Ticket load;
    if (fields.loads)
        load = fields.loads->begin(fields.isLoading);
    else
        fields.isLoading.set(true);
    // Just the error text is cleared now; `loadError` keeps the previous reason until this answer
    // has been judged.
    fields.errorMessage.set(QString());
    const ApiResponse response = co_await api.getRequest(address, true);
    // A load begun since owns the fields and the busy flag.
    if (!alive || (fields.loads && !fields.loads->isCurrent(load)))
        co_return;
    const QString errorLoading = u"Error loading "_s + texts.what + u": "_s;
    std::optional<QString> failure;
    if (response.isTransportError()) {
        fields.errorMessage.set(errorLoading + response.transportError);
        failure = loadFailureReason(response);
    } else if (response.statusCode == 200) {
        // Catches both a body that is not an object and a wrong shape found by fromJson; `detail`
        // is set after the read succeeds, so a failure keeps the earlier list.
        try {
            const auto body = platform::json::parseObject(response.body);
            if (!body)
                throw std::invalid_argument("the answer is not a JSON object");
            fields.detail.set(LeadListDetail::fromJson(*body));
        } catch (const std::exception &error) {
            fields.errorMessage.set(errorLoading + QString::fromUtf8(error.what()));
            failure = loadFailureReason(response, true);
        }
    } else if (texts.namesUnreadableErrorAnswer && !platform::json::parseObject(response.body)
               && !response.body.trimmed().isEmpty()) {
        // An HTML error page ends here; an empty body goes to the plain message below.
        fields.errorMessage.set(errorLoading + u"the answer is not JSON"_s);
        failure = loadFailureReason(response);
    } else {
        // A 404 with {"detail": "Not found."} shows "Not found."; without a detail it shows
        // "Failed to load " and the kind's name.
        fields.errorMessage.set(lead_json::detailText(response.body).value_or(u"Failed to load "_s + texts.what));
        failure = loadFailureReason(response);
    }
    fields.loadError.set(failure);
    // Comes last so that the busy flag drops after the result and the failure are in place; a
    // ticket that finish() refuses leaves the flag alone.
    if (!fields.loads || fields.loads->finish(load))
        fields.isLoading.set(false);
}

QList<ListRecord> savedListRecordsMatching(const std::optional<LeadListDetail> &detail, const QString &search,
                                           std::initializer_list<std::optional<QString> RecordData::*> fields)
{
    if (!detail)
        return {};
    const QList<ListRecord> &records = detail->listRecords;
    // " ACME " becomes "acme", and white space alone counts as no search.
    const QString term = search.toLower().trimmed();
    if (term.isEmpty())
        return records;
    QList<ListRecord> matches;
    for (const ListRecord &record : records) {
        if (!record.recordData)
            continue;
        const RecordData &data = *record.recordData;
        for (const auto field : fields) {
            // Fields are compared one by one, so "ann lee" does not find the name "Ann" with the
            // last name "Lee".
            if ((data.*field).value_or(QString()).toLower().contains(term)) {
                matches.append(record);
                // Stops at the first hit, so a record matching in two fields is listed once.
                break;
            }
        }
    }
    return matches;
}

// ---- LeadListDetailController --------------------------------------------

LeadListDetailController::LeadListDetailController(QObject *parent)
    : Controller(parent)
{
}

LeadListDetailController::~LeadListDetailController() = default;

QCoro::Task<void> LeadListDetailController::fetchLeadListDetail(qint64 id)
{
    // Set before the load, so it names the requested list even when that load fails.
    m_listId = id;
    auto loading = loadSavedListDetail(this, m_api, ApiPath::getLeadListById(id),
                                       {leadListDetail, isLoading, errorMessage, loadError, &m_loads},
                                       {u"lead list details"_s, true});
    co_await loading;
}

void LeadListDetailController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

QList<ListRecord> LeadListDetailController::filteredRecords() const
{
    return savedListRecordsMatching(leadListDetail(), searchText(),
                                    {&RecordData::name, &RecordData::lastName, &RecordData::email, &RecordData::phone,
                                     &RecordData::companyName});
}
