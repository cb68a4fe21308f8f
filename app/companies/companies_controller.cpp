// CompaniesController: start-up, the list, search, paging, selection and
// the pickers. The filters live in companies_controller_filters.cpp, the
// open company in companies_controller_detail.cpp.

#include "app/companies/companies_controller.h"

#include "app/companies/company_list_steps.h"
#include "app/companies/company_service.h"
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
namespace plog = platform::log;


// Sets up the delayed search: when typing pauses, the list starts over at page 1 with the search
// text of that moment, which listAddress reads.
CompaniesController::CompaniesController(QObject *parent)
    : CompanyRowsController(parent, {.tellDeleteFailures = true})
{
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] {
        currentPage.set(1);
        hasMore.set(true);
        // Another address than a first page that may be running: this load
        // supersedes it, so the newest search is the one shown.
        fetchCompanies();
    });
    bindAppliedFilters();
}

CompaniesController::~CompaniesController() = default;

CompaniesController &CompaniesController::findOrPut()
{
    return platform::Locator::instance().findOrPut<CompaniesController>(
        [] { return std::make_unique<CompaniesController>(); });
}

// Starts the first list load without waiting for it; the rows arrive through the observable
// members.
void CompaniesController::onInit()
{
    getIndustries();
    getBusinessName();
    fetchCompanies();
}

// ---- list ----------------------------------------------------------------------

QString CompaniesController::listAddress(int page) const
{
    // Applied filters replace the whole address, so the plain search address below is used only
    // without them. Both page loads build their address here and so follow the same choice.
    if (m_filterApplied)
        return filteredAddress(page);
    return ApiPath::getCompanyData() + u"&page=%1&page_size=%2"_s.arg(QString::number(page),
                                                                      QString::number(pageSize()))
        + companySearchPart(searchQuery()) + u"&ordering=-createdAt&all=false"_s;
}

// Loads page 1, or with loadMore the following page, and hands the answer to endPageLoad, which
// works on the rows and total bundled in `tab`. m_loads decides whether a load starts and which
// page it reads.
QCoro::Task<void> CompaniesController::fetchCompanies(bool loadMore)
{
    QPointer<CompaniesController> alive(this);
    const PagedRows<CompanyData> tab = pagedRows(companies, totalCompanies);
    // The address of page 1 stands for the list as a whole: it differs as soon as search or
    // filters differ, whichever page is loaded. When no load is started, no state below is
    // touched.
    const auto started = beginPageLoad(m_loads, tab, loadMore, listAddress(1));
    if (!started)
        co_return;
    const PagedLoads::Load load = *started;
    currentPage.set(m_loads.page());
    const bool filtered = m_filterApplied;
    // The spinner follows the newest load: on for a filtered page 1, off
    // for anything else, which supersedes a filtered load still running.
    isFiltering.set(filtered && !loadMore);
    // Built before the wait, so a filter changed while the request runs doesn't alter it.
    const QString address = listAddress(m_loads.page());
    plog::debug(u"CompaniesController: "_s, u"loading page %1%2"_s.arg(QString::number(m_loads.page()),
                                                                       filtered ? u" (filtered)"_s : QString()));
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!alive)
        co_return;
    // Asked before endPageLoad closes the load. A superseded load must leave currentPage and
    // isFiltering to the newer one.
    const bool current = m_loads.isCurrent(load);
    endPageLoad<CompanyTotalPage>(m_loads, tab, load, loadMore, response, u"companies"_s);
    if (current) {
        currentPage.set(m_loads.page());
        isFiltering.set(false);
        plog::debug(u"CompaniesController: "_s, u"%1 companies held of %2"_s
            .arg(QString::number(companies.size()), QString::number(totalCompanies())));
    }
}

// Jumps to one page and shows it alone. Pages below 1 are ignored; there is no check against the
// last page. The rows are cleared up front, so a failed load leaves an empty list with its error.
QCoro::Task<void> CompaniesController::goToPage(int page)
{
    if (page < 1)
        co_return;
    QPointer<CompaniesController> alive(this);
    // Exactly that page in place of the rows, superseding any load that
    // runs: a first page that answers later leaves the busy flags to it.
    companies.clear();
    errorMessage.set(QString());
    loadError.set(std::nullopt);
    hasMore.set(true);
    const QString address = listAddress(page);
    const PagedLoads::Load load = m_loads.beginFirstPage(address);
    // Tells m_loads which page this load really is, after beginFirstPage has opened it, so that
    // page and currentPage agree.
    m_loads.setPage(page);
    currentPage.set(page);
    isLoading.set(true);
    isFiltering.set(m_filterApplied);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!alive)
        co_return;
    const bool current = m_loads.isCurrent(load);
    const bool newestOfItsKind = m_loads.finish(load);
    if (!current) {
        // A superseded answer is dropped, rows and error alike. It turns isLoading off only if no
        // newer load of its kind still needs the flag.
        if (newestOfItsKind)
            isLoading.set(false);
        co_return;
    }
    // Stays empty on success. A bad status, a transport error and a body that can't be read all
    // put their text here and are reported in one place.
    QString failure;
    if (response.statusCode == 200) {
        try {
            const CompanyTotalPage read = CompanyTotalPage::fromBody(response.body);
            companies.assignAll(read.results);
            totalCompanies.set(int(read.count));
            hasMore.set(read.hasNext());
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    } else {
        failure = response.isTransportError() ? response.transportError : u"Exception: Failed to load companies"_s;
    }
    if (!failure.isEmpty()) {
        // errorMessage carries the lead-in text, loadError the bare failure.
        errorMessage.set(u"Error loading companies: "_s + failure);
        loadError.set(failure);
    }
    isFiltering.set(false);
    isLoading.set(false);
}

QCoro::Task<void> CompaniesController::refreshCompanies()
{
    co_await fetchCompanies();
}

// Scrolling can report the end many times over; the two busy flags keep that from asking for
// further pages while one is on its way.
void CompaniesController::onScrolledToEnd()
{
    if (hasMore() && !isLoading() && !isLoadingMore())
        fetchCompanies(true);
}

QCoro::Task<ActionResult> CompaniesController::addCompaniesToList(qint64 listId)
{
    // Nothing selected fails with an empty text and sends no request; errorMessage keeps its
    // former value.
    if (selectedCompanyIds.isEmpty())
        co_return ActionResult::failed(QString());
    QPointer<CompaniesController> alive(this);
    auto posting = addRecordsToCompanyList(m_api, listId, selectedCompanyIds.values());
    const ApiResponse response = co_await posting;
    if (!alive)
        co_return ActionResult::failed(QString());
    // Accepts 200, 201 and 202; any other status, 204 included, is reported as a failure.
    if (response.statusCode >= 200 && response.statusCode <= 202) {
        errorMessage.set(QString());
        co_return ActionResult::done();
    }
    errorMessage.set(companyRequestFailure(response, u"Failed to add companies to list"_s));
    co_return ActionResult::failed(errorMessage());
}

// Reads a page of 20 for a picker and returns it to the caller. It touches neither the rows nor
// m_loads, so it can run beside a list load.
QCoro::Task<ObjectsPage> CompaniesController::fetchCompaniesForPicker(int page, QString search)
{
    const QString address = ApiPath::getCompanyData() + u"page=%1&page_size=20"_s.arg(page) + companySearchPart(search)
        + u"&ordering=-createdAt&all=false"_s;
    const ApiResponse response = co_await m_api.getRequest(address, true);
    co_return resultObjectsPage(response);
}

// Names from the rows loaded so far, without blanks or repeats. Repeats are compared by exact
// letters but sorted without case, so "Acme" and "acme" both stay, next to each other.
QStringList CompaniesController::companyNameList() const
{
    QStringList names;
    for (const CompanyData &company : companies) {
        const QString name = company.companyName.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    return names;
}

// Waits only for a load it starts itself. If one is already running it returns at once, and the
// list may still be empty then.
QCoro::Task<void> CompaniesController::ensureCompaniesLoaded()
{
    if (companies.isEmpty() && !isLoading())
        co_await fetchCompanies();
}

// Searches the loaded rows and asks no server: a company on a page not yet loaded gives none. The
// result is a copy, so changing it leaves the list as it is.
std::optional<CompanyData> CompaniesController::getCompanyById(qint64 id) const
{
    for (const CompanyData &company : companies)
        if (company.id == id)
            return company;
    return std::nullopt;
}
