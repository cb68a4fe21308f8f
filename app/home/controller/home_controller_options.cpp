// HomeController: the shared option lists and the paged option loaders.
#include "app/home/controller/home_controller.h"

#include "app/core/api_path.h"
#include "app/home/controller/industry_names.h"
#include "app/home/controller/paged_list.h"
#include "app/ui_kit/country_controller.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Fetches option lists for HomeController and turns server answers into pages that can be
// searched. Call statuses, call remarks, sources and countries are kept in memory and filtered
// here, while businesses, companies and partners are requested page by page with the search placed
// in the address. The helpers above the class methods check an answer's shape and throw on a bad
// one, and the loaders turn those exceptions into failed results and log lines. A controller may
// be destroyed while a request is pending, so loaders that touch its members afterwards first test
// a QPointer to it.
QString searchPart(const QString &search)
{
    // The part starts with `&`, so it must follow another parameter; callers append it after their
    // page parameters. An empty search adds nothing at all.
    return search.isEmpty() ? QString() : u"&search="_s + platform::url::componentEncode(search);
}

// The `results` array of a 200 answer; empty when absent or null. Throws
// when the body is not an object or `results` is not a list.
QJsonArray resultsOf(const ApiResponse &response)
{
    const std::optional<QJsonObject> body = platform::json::parseObject(response.body);
    if (!body)
        throw std::invalid_argument("the answer is not a JSON object");
    const QJsonValue results = body->value(u"results"_s);
    if (results.isUndefined() || results.isNull())
        return {};
    if (!results.isArray())
        throw std::invalid_argument("results is not a list");
    return results.toArray();
}

// The `results` of a 200 answer as objects. Throws `notAnObject` when one
// is not an object.
QList<QJsonObject> resultObjectsOf(const ApiResponse &response, const char *notAnObject)
{
    // All or nothing: a single element that is not an object discards the page.
    // fetchCompanyOptions is more lenient and therefore walks resultsOf itself.
    QList<QJsonObject> objects;
    for (const QJsonValue &element : resultsOf(response)) {
        if (!element.isObject())
            throw std::invalid_argument(notAnObject);
        objects.append(element.toObject());
    }
    return objects;
}

QString homeControllerOptionsDescribe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// The `results` of a 200 answer as objects, or why they could not be had
// (logged after `logPrefix`).
ObjectsPage objectsPageOf(const ApiResponse &response, const char *notAnObject, QStringView logPrefix)
{
    // The status is tested before the body is read, so an error answer keeps its own failure and
    // is not reported as malformed JSON.
    if (response.statusCode != 200)
        return ObjectsPage::failedRequest(response);
    // Exceptions from reading the body end here; callers get a failed page instead, and
    // `notAnObject` shows up only in the log.
    try {
        return ObjectsPage::loaded(resultObjectsOf(response, notAnObject));
    } catch (const std::exception &error) {
        platform::log::debug(logPrefix, homeControllerOptionsDescribe(error));
        return ObjectsPage::failed(responseFailureReason(response, true));
    }
}

bool containsIgnoringCase(const QString &text, const QString &search)
{
    return text.contains(search, Qt::CaseInsensitive);
}

// Built on the first call and then shared by reference for the rest of the program.
const QStringList &fallbackSources()
{
    static const QStringList sources{u"Linkedin"_s, u"Manual"_s, u"Bulk Upload"_s, u"Website"_s};
    return sources;
}

// Accepts a bare list, or an object holding the list under `results` or `sources`; `results` wins
// when both are lists. Unparsable text gives a null document, which matches neither branch and so
// yields no names.
QStringList sourceNames(const QByteArray &body)
{
    QJsonArray elements;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isArray()) {
        elements = document.array();
    } else if (document.isObject()) {
        const QJsonObject object = document.object();
        if (object.value(u"results"_s).isArray())
            elements = object.value(u"results"_s).toArray();
        else if (object.value(u"sources"_s).isArray())
            elements = object.value(u"sources"_s).toArray();
    }
    QStringList names;
    // Elements may be objects or plain values, even mixed in one list. Those without usable text
    // are dropped; order and duplicates are kept.
    for (const QJsonValue &element : std::as_const(elements)) {
        QString name;
        if (element.isObject())
            name = platform::json::string(element.toObject(), {u"source", u"name", u"value"});
        else
            name = platform::json::toText(element).value_or(QString());
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace

// ---- Call statuses and call remarks -------------------------------------

QCoro::Task<void> HomeController::fetchCallStatusFromApi()
{
    auto loading = fetchOptions(true);
    [[maybe_unused]] const ActionResult loaded = co_await loading; // logged there
}

// The result is dropped here as well, so a caller sees a failed load only as callRemarkOptions
// keeping its former contents.
QCoro::Task<void> HomeController::fetchCallRemarkFromApi()
{
    auto loading = fetchOptions(false);
    [[maybe_unused]] const ActionResult loaded = co_await loading; // logged there
}

// One body serves both lists: the flag picks the address, the log prefix and the list to fill.
// That list is replaced only after the whole answer has been read and sorted, so a failed load
// leaves the earlier options in place.
QCoro::Task<ActionResult> HomeController::fetchOptions(bool callStatus)
{
    QPointer<HomeController> self(this);
    const QStringView name = callStatus ? u"fetchCallStatusFromApi error: " : u"fetchCallRemarkFromApi error: ";
    try {
        const QString address = callStatus ? ApiPath::getContactsCallStatus() : ApiPath::getContactsCallRemark();
        auto request = m_api.getRequest(address, true);
        const ApiResponse response = co_await request;
        // The controller went away during the request, so its lists must not be touched.
        // pagedOptions makes its own check before it looks at this result.
        if (!self)
            co_return ActionResult::done();
        if (response.statusCode != 200) {
            platform::log::debug(name, u"status "_s + QString::number(response.statusCode));
            co_return ActionResult::failed(responseFailureReason(response));
        }
        const std::optional<QJsonArray> entries = platform::json::parseArray(response.body);
        if (!entries) {
            platform::log::debug(name, u"the answer is not a JSON list"_s);
            co_return ActionResult::failed(responseFailureReason(response, true));
        }
        QList<DropdownOptionModel> visible;
        for (const QJsonValue &entry : *entries) {
            // Thrown to the catch below: one malformed entry fails the whole load rather than
            // leaving a gap in the list.
            if (!entry.isObject())
                throw std::invalid_argument("an entry is not an object");
            // The comparison is strict: an entry whose `is_hidden` is missing, null, 0 or the text
            // "false" is left out too.
            const QJsonObject object = entry.toObject();
            // Only entries that say they are not hidden are listed.
            if (object.value(u"is_hidden"_s) != QJsonValue(false))
                continue;
            visible.append(DropdownOptionModel::fromJson(StoredRecord::fromAnswer(object)));
        }
        // Stable, so entries with equal order keep the server's sequence: A(2), B(1), C(1) becomes
        // B, C, A.
        std::stable_sort(visible.begin(), visible.end(),
                         [](const DropdownOptionModel &a, const DropdownOptionModel &b) { return a.order < b.order; });
        (callStatus ? callStatusOptions : callRemarkOptions).assignAll(std::move(visible));
    } catch (const std::exception &error) {
        platform::log::debug(name, homeControllerOptionsDescribe(error));
        co_return ActionResult::failed(responseFailureReason({}, true));
    }
    co_return ActionResult::done();
}

QCoro::Task<LoadResult<QList<OptionEntry>>> HomeController::fetchCallStatusOptions(int page, QString search)
{
    auto paging = pagedOptions(true, page, search);
    co_return co_await paging;
}

QCoro::Task<LoadResult<QList<OptionEntry>>> HomeController::fetchCallRemarkOptions(int page, QString search)
{
    auto paging = pagedOptions(false, page, search);
    co_return co_await paging;
}

// Loads the list on first use, then filters and pages it in memory. The search is taken by value
// because the coroutine still needs it after a wait, when a caller's string could be gone.
QCoro::Task<LoadResult<QList<OptionEntry>>> HomeController::pagedOptions(bool callStatus, int page, QString search)
{
    using Page = LoadResult<QList<OptionEntry>>;
    QPointer<HomeController> self(this);
    platform::RxList<DropdownOptionModel> &options = callStatus ? callStatusOptions : callRemarkOptions;
    // An empty list counts as not loaded, so an answer with no visible entries is requested again
    // on the next call.
    if (options.isEmpty()) {
        auto loading = fetchOptions(callStatus);
        const ActionResult loaded = co_await loading;
        // `options` refers to a member of the controller, so this test must come before the list
        // is used again.
        if (!self)
            co_return Page::loaded({});
        if (!loaded.ok())
            co_return Page::failed(loaded.failure());
    }
    // Filtering comes before paging, so page numbers count matches and not positions in the full
    // list. The search looks at the label, not at the value.
    QList<OptionEntry> matching;
    for (const DropdownOptionModel &option : options) {
        if (search.isEmpty() || containsIgnoringCase(option.label, search))
            matching.append({option.value, option.label, option.color()});
    }
    co_return Page::loaded(pageOf(matching, page, kPageSize));
}

// ---- Industries ------------------------------------------------------------

QCoro::Task<void> HomeController::fetchIndustries()
{
    QPointer<HomeController> self(this);
    // The ticket marks this load as the newest. When two loads overlap, the older one finds its
    // ticket outdated and writes neither industries nor an error.
    const NewestLoad::Ticket load = m_industriesLoad.begin(isIndustriesLoading);
    industriesError.set(QString());
    try {
        const QString address = ApiPath::getIndustriesRecords();
        auto request = m_api.getRequest(address, true);
        const ApiResponse response = co_await request;
        // `self` is tested first because m_industriesLoad belongs to the controller and may be
        // gone with it.
        if (!self || !m_industriesLoad.isCurrent(load))
            co_return;
        // Thrown so that a bad status and an unreadable body both end in industriesError; the
        // industries already held stay as they are.
        if (response.statusCode != 200)
            throw std::runtime_error("Failed to load industries");
        industries.assignAll(IndustryModel::parseNames(response.body));
    } catch (const std::exception &error) {
        if (self && m_industriesLoad.isCurrent(load))
            industriesError.set(homeControllerOptionsDescribe(error));
    }
    // Reached after success and after failure alike, so an error does not skip the call that ends
    // the load.
    if (self)
        m_industriesLoad.finish(load, isIndustriesLoading);
}

// Returns at once while another load is running, without waiting for it, so a caller cannot assume
// the list is filled afterwards.
QCoro::Task<void> HomeController::ensureIndustriesLoaded()
{
    if (!industries.isEmpty() || isIndustriesLoading())
        co_return;
    auto loading = fetchIndustries();
    co_await loading;
}

QStringList HomeController::industryNameList() const
{
    return IndustryModel::sortedNames(industries());
}

// ---- Server-paged loaders ------------------------------------------------------

QCoro::Task<ObjectsPage> HomeController::fetchBusinessOptions(int page, QString search)
{
    // The path must already end where a parameter name can follow, since `ordering` is appended
    // without a separator. Page 2 with the search "acme" ends in `&search=acme`.
    const QString address = ApiPath::getBusiness() + u"ordering=-createdAt&page="_s + QString::number(page)
        + u"&page_size="_s + QString::number(kPageSize) + searchPart(search);
    auto request = m_api.getRequest(address, true);
    const ApiResponse response = co_await request;
    co_return objectsPageOf(response, "a business account is not an object", u"Error fetching business options: ");
}

QCoro::Task<LoadResult<QList<CompanyInfo>>> HomeController::fetchCompanyOptions(int page, QString search)
{
    using Page = LoadResult<QList<CompanyInfo>>;
    QList<CompanyInfo> companies;
    try {
        const QString address = ApiPath::getCompanyData() + u"page="_s + QString::number(page) + u"&page_size="_s
            + QString::number(kPageSize) + searchPart(search) + u"&ordering=-createdAt&all=false"_s;
        auto request = m_api.getRequest(address, true);
        const ApiResponse response = co_await request;
        if (response.statusCode != 200)
            co_return Page::failedRequest(response);
        // One unreadable company is left out, not the whole page.
        int skipped = 0;
        // For a list of an object, the number 7 and another object, two companies are returned and
        // one is counted as skipped, provided both objects can be read. A page can thus be shorter
        // than kPageSize although more pages follow.
        for (const QJsonValue &element : resultsOf(response)) {
            // The inner try confines a bad element to itself; a body without a proper list still
            // reaches the outer catch and fails the page.
            try {
                if (!element.isObject())
                    throw std::invalid_argument("not an object");
                companies.append(CompanyInfo::fromJson(element.toObject()));
            } catch (const std::exception &) {
                ++skipped;
            }
        }
        if (skipped > 0)
            platform::log::debug(u"fetchCompanyOptions: ", u"%1 unreadable companies skipped"_s.arg(skipped));
    } catch (const std::exception &error) {
        platform::log::debug(u"Error fetching companies for picker: ", homeControllerOptionsDescribe(error));
        co_return Page::failed(responseFailureReason({}, true));
    }
    co_return Page::loaded(companies);
}

QCoro::Task<ObjectsPage> HomeController::fetchPartners(int page, QString searchQuery)
{
    const QString address = ApiPath::getPartners() + u"&all=false&page_size="_s + QString::number(kPageSize)
        + u"&page="_s + QString::number(page) + searchPart(searchQuery);
    auto request = m_api.getRequest(address, true);
    const ApiResponse response = co_await request;
    co_return objectsPageOf(response, "a partner is not an object", u"fetchPartners error: ");
}

QCoro::Task<LoadResult<QList<ContactData>>> HomeController::fetchContactsForPicker(int page, QString search)
{
    // The service is a local of this coroutine and so lives until the awaited search is done.
    // Returning the task without awaiting it would destroy the service first.
    const ContactService service;
    auto searching = service.searchContactsPage(search, page);
    co_return co_await searching;
}

// ---- Locally paged loaders ----------------------------------------------------

QCoro::Task<LoadResult<QStringList>> HomeController::fetchSourceOptions(int page, QString search)
{
    using Page = LoadResult<QStringList>;
    QPointer<HomeController> self(this);
    // A list with at least one name is kept and not requested again. After a failure or an empty
    // answer the cache stays empty, and the next call asks once more.
    if (m_contactSources.isEmpty()) {
        try {
            const QString address = ApiPath::getContactSources();
            auto request = m_api.getRequest(address, true);
            const ApiResponse response = co_await request;
            if (!self)
                co_return Page::loaded({});
            // Another status is no failure for the caller: the cache stays empty and the fallback
            // below applies.
            if (response.statusCode == 200)
                m_contactSources = sourceNames(response.body);
        } catch (const std::exception &error) {
            platform::log::debug(u"fetchSourceOptions error: ", homeControllerOptionsDescribe(error));
        }
    }
    // The whole list is handed out as page 1, so later pages are empty; otherwise a paging caller
    // would receive the same names again.
    if (page != 1)
        co_return Page::loaded({});
    // Without the server's list the usual sources are offered.
    if (m_contactSources.isEmpty())
        co_return Page::loaded(fallbackSources());
    if (search.isEmpty())
        co_return Page::loaded(QStringList(m_contactSources)); // a copy: the cache stays
    QStringList matching;
    for (const QString &source : std::as_const(m_contactSources)) {
        if (containsIgnoringCase(source, search))
            matching.append(source);
    }
    co_return Page::loaded(matching);
}

QCoro::Task<LoadResult<QStringList>> HomeController::fetchCountryOptions(int page, QString search)
{
    using Page = LoadResult<QStringList>;
    QPointer<HomeController> self(this);
    try {
        // Without a registered one, a standalone controller reads the same
        // packaged list.
        CountryController *countries = platform::Locator::instance().tryFind<CountryController>();
        // Declared outside the `if` so that the standalone controller lives through the wait and
        // the filtering below.
        std::unique_ptr<CountryController> standalone;
        if (!countries) {
            standalone = std::make_unique<CountryController>();
            countries = standalone.get();
        }
        // A registered controller is not owned here and may be destroyed during the wait, so it is
        // watched separately from `self`.
        QPointer<CountryController> alive(countries);
        if (countries->countries.isEmpty()) {
            auto loading = countries->loadCountries();
            co_await loading;
            if (!self || !alive)
                co_return Page::loaded({});
        }
        QStringList matching;
        for (const QString &name : countries->countries) {
            if (search.isEmpty() || containsIgnoringCase(name, search))
                matching.append(name);
        }
        // Only the matches are paged, as in pagedOptions.
        co_return Page::loaded(pageOf(matching, page, kPageSize));
    } catch (const std::exception &error) {
        platform::log::debug(u"fetchCountryOptions error: ", homeControllerOptionsDescribe(error));
        co_return Page::failed(homeControllerOptionsDescribe(error));
    }
}
