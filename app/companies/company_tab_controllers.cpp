/*
 * Drives three views: the user's companies, the saved company lists and the records of one saved
 * list. The two paged controllers build an address per page and leave the loading to loadPage; a
 * search change restarts their debounce, which fetches again. The detail controller loads its list
 * whole and searches it in memory, so typing there sends no request. Coroutines that touch members
 * after an await hold a QPointer and test it first, since the controller may be destroyed
 * meanwhile.
 */
#include "app/companies/company_tab_controllers.h"

#include "app/companies/company_list_steps.h"
#include "app/core/api_path.h"
#include "app/leads/lead_page_loads.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"
#include "platform/clock/debounce.h"

#include <QJsonArray>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace company_tabs_detail {

// The saved-list envelope as the paged loads read it.
struct CompanyListPage {
    qint64 count = 0;
    QList<CompanyList> results;
    bool next = false;
    bool hasNext() const { return next; }
    // Throws when the body is no JSON object, so a broken answer is not mistaken for an empty
    // page.
    static CompanyListPage fromBody(const QByteArray &body)
    {
        const auto object = platform::json::parseObject(body);
        if (!object)
            throw std::invalid_argument("the answer is no JSON object");
        const CompanyListResponse response = CompanyListResponse::fromJson(*object);
        // A missing "next" and an empty one both mean the last page.
        return {response.count, response.results, response.next && !response.next->isEmpty()};
    }
};

} // namespace company_tabs_detail

using namespace company_tabs_detail;

// ---- MyCompaniesController --------------------------------------------------------

MyCompaniesController::MyCompaniesController(QObject *parent)
    : CompanyRowsController(parent, {})
{
    // The empty options leave the base class watching searchQuery, so this action runs after the
    // text has changed, not on each repeated entry of the same text.
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] { fetchMyCompanies(); });
}

MyCompaniesController::~MyCompaniesController() = default;

MyCompaniesController &MyCompaniesController::findOrPut()
{
    return platform::Locator::instance().findOrPut<MyCompaniesController>(
        [] { return std::make_unique<MyCompaniesController>(); });
}

void MyCompaniesController::onInit()
{
    fetchMyCompanies();
}

QString MyCompaniesController::listAddress(int page) const
{
    // arg() fills the page numbers into the literal alone, before the search part is joined on.
    // Run over the whole address, it could take a percent sequence in the search text, such as
    // %20, for a place marker.
    return ApiPath::getCompanyData() + u"&page=%1&page_size=%2"_s.arg(QString::number(page), QString::number(kPageSize))
        + companySearchPart(searchQuery()) + u"&ordering=-createdAt&all=true"_s;
}

QCoro::Task<void> MyCompaniesController::fetchMyCompanies(bool loadMore)
{
    auto loading = loadPage<CompanyTotalPage>(this, m_api, m_loads, pagedRows(companies, totalCompanies), loadMore,
                                              [this](int page) { return listAddress(page); }, u"my companies"_s);
    co_await loading;
}

QCoro::Task<void> MyCompaniesController::refreshMyCompanies()
{
    co_await fetchMyCompanies();
}

void MyCompaniesController::loadMoreCompanies()
{
    // The isLoadingMore test keeps repeated calls from asking for a further page while one is
    // still on its way.
    if (hasMore() && !isLoadingMore())
        fetchMyCompanies(true);
}

QCoro::Task<ActionResult> MyCompaniesController::addCompaniesToList(qint64 listId)
{
    // With nothing selected no request is sent, and the failure carries an empty text.
    if (selectedCompanyIds.isEmpty())
        co_return ActionResult::failed(QString());
    auto posting = addRecordsToCompanyList(m_api, listId, selectedCompanyIds.values());
    const ApiResponse response = co_await posting;
    // The same answers as the companies page's add to the same list: a 202
    // (taken, to be done) is a success there and here alike.
    if (response.statusCode >= 200 && response.statusCode <= 202)
        co_return ActionResult::done();
    co_return ActionResult::failed(companyRequestFailure(response, u"Failed to add companies to list"_s));
}

// ---- CompanyListController -----------------------------------------------------------

CompanyListController::CompanyListController(QObject *parent)
    : SearchedListController(parent)
{
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] { fetchCompanyLists(); });
    searchQuery.watch(this, [this] { m_searchDebounce.start(); });
}

CompanyListController::~CompanyListController() = default;

CompanyListController &CompanyListController::findOrPut()
{
    return platform::Locator::instance().findOrPut<CompanyListController>(
        [] { return std::make_unique<CompanyListController>(); });
}

void CompanyListController::onInit()
{
    fetchCompanyLists();
}

QCoro::Task<void> CompanyListController::fetchCompanyLists(bool loadMore)
{
    // Needed for the sort after the await, which reads members.
    QPointer<CompanyListController> alive(this);
    const auto address = [this](int page) {
        return ApiPath::getContactLists() + u"source_model=lead.Company&page=%1&page_size=%2"_s
            .arg(QString::number(page), QString::number(kPageSize))
            + companySearchPart(searchQuery()) + u"&ordering=-created_on"_s;
    };
    auto loading = loadPage<CompanyListPage>(this, m_api, m_loads, pagedRows(companyLists, totalLists), loadMore,
                                             address, u"company lists"_s);
    const bool current = co_await loading;
    // Rows arrive in the server's order, newest first, so the chosen sort has to be applied again
    // after a load. The alive test comes first because sortLabel is a member.
    if (alive && current)
        applySort(sortLabel());
}

QCoro::Task<void> CompanyListController::refreshCompanyLists()
{
    co_await fetchCompanyLists();
}

void CompanyListController::loadMoreLists()
{
    if (hasMore() && !isLoadingMore())
        fetchCompanyLists(true);
}

void CompanyListController::applySort(const QString &label)
{
    // Sorts a copy and puts it back in one assignment. The label is not stored here:
    // fetchCompanyLists sorts by sortLabel, so a choice that should outlast a reload must be there
    // too.
    QList<CompanyList> rows = companyLists.values();
    if (label == u"Recently Added") {
        std::stable_sort(rows.begin(), rows.end(), [](const CompanyList &a, const CompanyList &b) {
            // Dates are compared as text, which follows time only while they share one sortable
            // format: "2024-05-02" comes before "2024-05-01". A row without a date counts as empty
            // text and goes last.
            return a.createdOn.value_or(QString()) > b.createdOn.value_or(QString());
        });
    } else if (label == u"Name (A–Z)" || label == u"Name (Z–A)") {
        const bool ascending = label == u"Name (A–Z)";
        std::stable_sort(rows.begin(), rows.end(), [ascending](const CompanyList &a, const CompanyList &b) {
            // Both directions use a strict comparison, as std::stable_sort requires; negating the
            // ascending one would make equal names compare as less. "Acme" and "ACME" are equal
            // here and keep their order.
            return ascending ? a.name.toLower() < b.name.toLower() : a.name.toLower() > b.name.toLower();
        });
    } else {
        // An unknown label leaves the rows untouched.
        return;
    }
    companyLists.assignAll(rows);
}

void CompanyListController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
}

void CompanyListController::clearSearch()
{
    searchQuery.set(QString());
}

void CompanyListController::toggleListSelection(qint64 id)
{
    toggleSelected(selectedListIds, id);
}

void CompanyListController::clearSelection()
{
    endSelection(selectedListIds, isSelectionMode);
}

QCoro::Task<ActionResult> CompanyListController::deleteSelectedLists()
{
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedListIds.isEmpty())
        co_return ActionResult::done();
    QPointer<CompanyListController> alive(this);
    // Set before the first await, so a second call finds it and stops at the guard above.
    isDeleting.set(true);
    auto deleting = deleteEach(
        this, selectedListIds.values(),
        [this](qint64 id) { return m_api.deleteRequest(ApiPath::getCompanyListById(id)); }, isOkOrNoContent,
        [this](qint64 id) { dropDeletedRow(companyLists, selectedListIds, totalLists, id); });
    const DeleteEachOutcome outcome = co_await deleting;
    if (!alive)
        co_return outcome.result();
    // Selection mode ends only when no id is left. If one of three lists is refused and stays
    // selected, the mode stays on for another try.
    if (selectedListIds.isEmpty())
        isSelectionMode.set(false);
    isDeleting.set(false);
    co_return outcome.result();
}

// ---- CompanyListDetailController -------------------------------------------------------

QCoro::Task<void> CompanyListDetailController::fetchCompanyListDetail(qint64 id)
{
    // A load asked for while one runs (a refresh, another list) supersedes it.
    QPointer<CompanyListDetailController> alive(this);
    const NewestLoad::Ticket load = m_load.begin(isLoading);
    errorMessage.set(QString());
    platform::log::debug(u"CompanyListDetailController: "_s, u"Fetching company list detail for id: %1"_s.arg(id));
    std::optional<CompanyListDetail> detail;
    QString failure;
    try {
        detail = co_await m_listService.fetchCompanyListById(id);
    } catch (const std::exception &error) {
        // Kept as text, so that success and failure both pass the alive and newest-load checks
        // below.
        failure = u"Exception: "_s + QString::fromUtf8(error.what());
    }
    if (!alive)
        co_return;
    // Drops the result or error of a superseded load. If list 5 is asked for and then list 8, a
    // late answer for 5 must not replace 8; its ticket is still finished.
    if (!m_load.isCurrent(load)) {
        m_load.finish(load, isLoading);
        co_return;
    }
    if (detail) {
        // The record count is read here because detail is moved from just below.
        platform::log::debug(u"CompanyListDetailController: "_s,
                             u"Loaded company list with %1 records"_s.arg(detail->listRecords.size()));
        listDetail.set(std::move(detail));
        // The search row still shows its text: a reload keeps it applied.
        filterRecords();
        loadError.set(std::nullopt);
    } else {
        // An earlier listDetail stays in place after a failure. loadError is cleared only by a
        // successful load, while errorMessage is cleared as each load starts.
        errorMessage.set(u"Error loading company list: "_s + failure);
        loadError.set(failure);
        platform::log::debug(u"Error in fetchCompanyListDetail: "_s, failure);
    }
    m_load.finish(load, isLoading);
}

QCoro::Task<void> CompanyListDetailController::refreshCompanyListDetail()
{
    // Without a loaded list there is no id to ask for, so a refresh does nothing.
    if (listDetail())
        co_await fetchCompanyListDetail(listDetail()->id);
}

void CompanyListDetailController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
    filterRecords();
}

void CompanyListDetailController::clearSearch()
{
    searchQuery.set(QString());
    filterRecords();
}

// Rebuilds filteredRecords from listDetail and searchQuery, so it must run after either changes.
void CompanyListDetailController::filterRecords()
{
    if (!listDetail()) {
        filteredRecords.clear();
        return;
    }
    // Case and outer blanks are ignored: " Acme " searches for "acme", and blanks alone show all
    // records.
    const QString needle = searchQuery().toLower().trimmed();
    if (needle.isEmpty()) {
        filteredRecords.assignAll(listDetail()->listRecords);
        return;
    }
    QList<CompanyListRecord> hits;
    for (const CompanyListRecord &record : listDetail()->listRecords) {
        // A record without data has nothing to match, so it shows only while the search is blank.
        if (!record.recordData)
            continue;
        const CompanyRecordData &data = *record.recordData;
        for (const auto *field : {&data.companyName, &data.website, &data.contactPerson, &data.email}) {
            if (field->value_or(QString()).toLower().contains(needle)) {
                hits.append(record);
                // One matching field is enough; without the break, a record with "acme" in both
                // name and website would be listed twice.
                break;
            }
        }
    }
    filteredRecords.assignAll(hits);
}
