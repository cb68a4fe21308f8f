// CompaniesController: the filter options, the chosen filters, their chips
// and the filtered list.

#include "app/companies/companies_controller.h"
#include "app/companies/company_list_steps.h"

#include "app/core/api_path.h"

#include "platform/json/json_read.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

namespace companies_filters_detail {

QString encoded(const QString &text)
{
    // Encoding keeps a character of the value from being read as part of the query: "R&D" goes out
    // as "R%26D" and does not end its part at the "&".
    return platform::url::componentEncode(text);
}

// A partner's name or e-mail: from its "user" object when it has one.
QString partnerField(const QJsonObject &partner, QStringView key)
{
    const QJsonValue user = partner.value(u"user");
    // Once "user" is an object, the key is read there alone. A name missing in it is not looked up
    // on the partner itself and comes back empty.
    const QJsonObject source = user.isObject() ? user.toObject() : partner;
    return platform::json::toText(source.value(key)).value_or(QString());
}

std::optional<qint64> partnerUserId(const QJsonObject &partner)
{
    // Only the id inside "user" counts. The partner's own "id" is no substitute, so a partner
    // without a "user" object gives none and adds nothing to the query.
    const QJsonValue user = partner.value(u"user");
    if (!user.isObject())
        return std::nullopt;
    return platform::json::toInteger(user.toObject().value(u"id"));
}

QString businessLabel(const QJsonObject &business)
{
    return platform::json::string(business, {u"business_name", u"name"});
}

bool isFullEmployees(int low, int high)
{
    // Both ends have to stand at their limits: 0 to 10000 is no filter, while 1 to 10000 or 0 to
    // 9999 is one.
    return low == 0 && high == CompaniesController::kMaxEmployees;
}

bool isFullRevenue(qint64 low, qint64 high)
{
    return low == 0 && high == CompaniesController::kMaxRevenue;
}

} // namespace companies_filters_detail

using namespace companies_filters_detail;

// ---- options --------------------------------------------------------------------

QCoro::Task<LoadResult<QStringList>> CompaniesController::loadIndustries()
{
    QPointer<CompaniesController> alive(this);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::getCompanyIndustries(), true);
    if (!alive)
        co_return LoadResult<QStringList>::failed(QString());
    if (!response.isSuccess()) {
        plog::debug(u"Companies Controller : "_s, responseFailureReason(response));
        co_return LoadResult<QStringList>::failedRequest(response);
    }
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    if (!document.isArray()) {
        plog::debug(u"Companies Controller : "_s, u"the industry answer is no list"_s);
        co_return LoadResult<QStringList>::failed(u"the industry answer is no list"_s);
    }
    QStringList names;
    for (const QJsonValue &value : document.array()) {
        // A single value that is no text fails the whole answer, unlike the unusable texts below,
        // which are only skipped.
        if (!value.isString()) {
            plog::debug(u"Companies Controller : "_s, u"an industry is no text"_s);
            co_return LoadResult<QStringList>::failed(u"the industry answer holds a value that is no text"_s);
        }
        const QString name = value.toString().trimmed();
        const QString lower = name.toLower();
        // Placeholders and links are dropped whatever their case. From " Retail ", "NaN", "Retail"
        // and "" only one "Retail" is left, since trimming comes before the duplicate check. That
        // check is case-sensitive, so "retail" would stay as a second entry.
        if (name.isEmpty() || lower == u"nan" || lower == u"not available" || lower.startsWith(u"http"))
            continue;
        if (!names.contains(name))
            names.append(name);
    }
    // QString's own order compares code units, so names with a capital come before those in lower
    // case.
    std::sort(names.begin(), names.end());
    plog::debug(u"Companies Controller : "_s, u"%1 industries"_s.arg(names.size()));
    co_return LoadResult<QStringList>::loaded(names);
}

QCoro::Task<void> CompaniesController::getIndustries()
{
    QPointer<CompaniesController> alive(this);
    // The ticket is shared with ensureIndustries, so whichever of the two began last fills the
    // list.
    const NewestLoad::Ticket load = m_industriesLoad.begin();
    auto loading = loadIndustries();
    LoadResult<QStringList> loaded = co_await loading;
    if (!alive || !m_industriesLoad.isCurrent(load))
        co_return;
    m_industriesLoad.finish(load);
    if (loaded.ok())
        industries.assignAll(loaded.take());
}

QCoro::Task<LoadResult<QStringList>> CompaniesController::ensureIndustries()
{
    // Held industries are returned without a request. An empty list counts as not loaded, so the
    // next call asks again.
    if (!industries.isEmpty())
        co_return LoadResult<QStringList>::loaded(industries.values());
    QPointer<CompaniesController> alive(this);
    const NewestLoad::Ticket load = m_industriesLoad.begin();
    auto loading = loadIndustries();
    LoadResult<QStringList> loaded = co_await loading;
    // finish comes before ok() in the condition so that a failed load is closed too. A load
    // overtaken by a newer one does not write the list, yet its caller still gets the result it
    // waited for. value() is used and not take(), because the result is returned afterwards.
    if (alive && m_industriesLoad.finish(load) && loaded.ok())
        industries.assignAll(loaded.value());
    co_return loaded;
}

QCoro::Task<void> CompaniesController::getBusinessName()
{
    auto loading = loadBusinessNames();
    [[maybe_unused]] const ActionResult quiet = co_await loading;
}

QCoro::Task<LoadResult<QStringList>> CompaniesController::ensureBusinessNames()
{
    if (!businessNames.isEmpty())
        co_return LoadResult<QStringList>::loaded(businessNames.values());
    QPointer<CompaniesController> alive(this);
    auto loading = loadBusinessNames();
    const ActionResult loaded = co_await loading;
    // A load overtaken by a newer one also counts as failed here, with an empty reason, even
    // though the newer one may fill the names a moment later.
    if (!loaded.ok() || !alive)
        co_return LoadResult<QStringList>::failed(loaded.failure());
    co_return LoadResult<QStringList>::loaded(businessNames.values());
}

QCoro::Task<ActionResult> CompaniesController::loadBusinessNames()
{
    QPointer<CompaniesController> alive(this);
    const NewestLoad::Ticket load = m_businessNamesLoad.begin();
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::getBusinessName(), true);
    // A newer load owns the names now.
    if (!alive || !m_businessNamesLoad.finish(load))
        co_return ActionResult::failed(QString());
    if (response.statusCode != 200 && response.statusCode != 201) {
        plog::debug(u" Failed to fetch business names: "_s, QString::number(response.statusCode));
        co_return ActionResult::failed(responseFailureReason(response));
    }
    const auto body = platform::json::parseObject(response.body);
    if (!body) {
        plog::debug(u" getBusinessName error: "_s, u"the answer is no JSON object"_s);
        co_return ActionResult::failed(responseFailureReason(response, true));
    }
    QStringList names;
    // Emptied only once the answer has proved to be an object. After a failed load the old names
    // and their ids are both still there and still match.
    m_businessIds.clear();
    // Without a "results" array the loop does not run: both lists end empty and the load still
    // counts as done.
    for (const QJsonValue &value : body->value(u"results").toArray()) {
        const QJsonObject account = value.toObject();
        const QString name = platform::json::string(account, {u"business_name"});
        const auto id = platform::json::toInteger(account.value(u"id"));
        // The query sends ids, so a name without one could be chosen but never filtered by. Such
        // entries are left out of both lists.
        if (name.isEmpty() || !id)
            continue;
        names.append(name);
        m_businessIds.append({name, *id});
    }
    businessNames.assignAll(names);
    plog::debug(u"Companies Controller : "_s, u"%1 business names"_s.arg(names.size()));
    co_return ActionResult::done();
}

std::optional<qint64> CompaniesController::businessIdOf(const QString &name) const
{
    // The first match in the order of the answer wins: with two businesses named "Acme", ids 4 and
    // 9, the name gives 4.
    for (const auto &[known, id] : m_businessIds)
        if (known == name)
            return id;
    return std::nullopt;
}

QCoro::Task<ObjectsPage> CompaniesController::fetchBusinessOptions(int page, QString search)
{
    QString address = ApiPath::backend(u"/business/?") + u"ordering=-createdAt&page=%1&page_size=20"_s.arg(page);
    if (!search.isEmpty())
        address += u"&search="_s + encoded(search);
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    if (response.isTransportError())
        plog::debug(u"fetchBusinessOptions error: "_s, response.transportError);
    co_return resultObjectsPage(response);
}

QCoro::Task<ObjectsPage> CompaniesController::fetchPartners(int page, QString search)
{
    QPointer<CompaniesController> alive(this);
    // The partners are read once and then searched in memory; the search text is not sent to the
    // server.
    if (!m_partnersLoaded) {
        const ApiResponse response = co_await ApiService().getRequest(ApiPath::getContactAssignees(), true);
        if (!alive)
            co_return ObjectsPage::failed(QString());
        ObjectsPage loaded = resultObjectsPage(response);
        // A failed answer is handed on without touching the cache, so the next call tries again.
        if (!loaded.ok()) {
            if (response.isTransportError())
                plog::debug(u"Error fetching partners: "_s, response.transportError);
            co_return loaded;
        }
        m_partnerCache = loaded.take();
        // An empty answer does not count as loaded, so the next call asks the server again.
        m_partnersLoaded = !m_partnerCache.isEmpty();
    }
    // The cache is one single page. Any later page is empty, so that a picker that scrolls on does
    // not get the same partners twice.
    if (page != 1 || m_partnerCache.isEmpty())
        co_return ObjectsPage::loaded({});
    const QString needle = search.toLower();
    QList<QJsonObject> matching;
    for (const QJsonObject &partner : std::as_const(m_partnerCache)) {
        // Name and e-mail are compared in lower case and anywhere in the text, so "ANN" finds
        // "Joanna". An empty search keeps every partner.
        if (needle.isEmpty() || partnerField(partner, u"name").toLower().contains(needle)
            || partnerField(partner, u"email").toLower().contains(needle))
            matching.append(partner);
    }
    co_return ObjectsPage::loaded(matching);
}

// ---- chosen filters --------------------------------------------------------------------

void CompaniesController::updateRange(QPair<double, double> values)
{
    employeeRange.set(values);
    // The slider's raw values stay in employeeRange, while the filter reads the whole numbers set
    // here. The low end is rounded and the high end cut off: 10.6 to 99.9 becomes 11 to 99.
    minEmployees.set(int(std::round(values.first)));
    maxEmployees.set(int(std::trunc(values.second)));
}

void CompaniesController::updateAnnualRange(QPair<double, double> values)
{
    revenueRange.set(values);
    minRevenue.set(qint64(std::round(values.first)));
    maxRevenue.set(qint64(std::trunc(values.second)));
}

bool CompaniesController::hasAnyFilterSelected() const
{
    // The search text counts as a choice although it has no chip and is no part of the applied
    // filter. Blanks alone in the search, company name or website do not count, and a range counts
    // only when it is narrower than the full one.
    return !selectedIndustries.isEmpty() || (selectedCountry() && !selectedCountry()->isEmpty())
        || !selectedBusinesses.isEmpty() || !selectedBusinessNames.isEmpty()
        || !isFullEmployees(minEmployees(), maxEmployees()) || !isFullRevenue(minRevenue(), maxRevenue())
        || !searchQuery().trimmed().isEmpty() || !selectedCreatedBy.isEmpty() || !selectedUpdatedBy.isEmpty()
        || !companyNameFilter().trimmed().isEmpty() || !websiteFilter().trimmed().isEmpty()
        || !selectedSources.isEmpty() || !createdFromText().isEmpty() || !createdToText().isEmpty();
}

void CompaniesController::bindAppliedFilters()
{
    using Applied = AppliedCompanyFilter;
    const auto partnerName = [](const QJsonObject &partner) { return partnerField(partner, u"name"); };
    // Each binding ties a chip key and a field of AppliedCompanyFilter to the input it is taken
    // from. A new filter needs its field, its binding here and its part in filterQueryParts.
    m_applied.bind(u"industry"_s, &Applied::industries, selectedIndustries);
    m_applied.bind(u"source"_s, &Applied::sources, selectedSources);
    m_applied.bind(u"business"_s, &Applied::businesses, selectedBusinesses, businessLabel);
    // Two inputs share the key "business": the objects from the paged picker above and the plain
    // names from the drawer here. filterQueryParts merges them into one list of ids.
    m_applied.bind(u"business"_s, &Applied::businessNames, selectedBusinessNames);
    // The input is an optional but the applied field a plain string, so "no country" is carried as
    // empty text.
    m_applied.bindMade<QString>(
        u"country"_s, &Applied::country, [this] { return selectedCountry().value_or(QString()); },
        [this] { selectedCountry.set(std::nullopt); }, [](const QString &country) { return country; });
    // A range chooses nothing while full; its chip shows "low - high".
    const auto bindRange = [this](const QString &key, auto field, const auto &low, const auto &high, auto isFull,
                                  std::function<void()> reset) {
        using Range = std::remove_cvref_t<decltype(std::declval<Applied &>().*field)>;
        // low and high refer to the controller's own members, so the captured references stay
        // valid after bindAppliedFilters returns. A temporary passed in their place would leave
        // them dangling.
        m_applied.bindMade<Range>(
            key, field,
            [&low, &high, isFull]() -> Range {
                if (isFull(low(), high()))
                    return std::nullopt;
                return typename Range::value_type{low(), high()};
            },
            std::move(reset),
            [](const Range &range) {
                // Limits of 50 and 200 give the chip "50 - 200"; a full range holds no value and
                // gives empty text.
                return range ? u"%1 - %2"_s.arg(QString::number(range->first), QString::number(range->second))
                             : QString();
            });
    };
    // The reset goes through updateRange so that the slider's pair and the two limits return to
    // full together. Setting the limits alone would leave the slider where it was.
    bindRange(u"employees"_s, &Applied::employees, minEmployees, maxEmployees, isFullEmployees,
              [this] { updateRange({0.0, double(kMaxEmployees)}); });
    bindRange(u"revenue"_s, &Applied::revenue, minRevenue, maxRevenue, isFullRevenue,
              [this] { updateAnnualRange({0.0, double(kMaxRevenue)}); });
    m_applied.bind(u"created_by"_s, &Applied::createdBy, selectedCreatedBy, partnerName);
    m_applied.bind(u"updated_by"_s, &Applied::updatedBy, selectedUpdatedBy, partnerName);
    m_applied.bind(u"company_name"_s, &Applied::companyName, companyNameFilter);
    m_applied.bind(u"website"_s, &Applied::website, websiteFilter);
    m_applied.bind(u"created_on_after"_s, &Applied::createdFrom, createdFromText);
    m_applied.bind(u"created_on_before"_s, &Applied::createdTo, createdToText);
    // appliedFilters is only a copy of the chips and is replaced as a whole here, so a direct
    // change to it would be lost.
    m_applied.onChange([this] { appliedFilters.assignAll(m_applied.chips()); });
}

void CompaniesController::calculateAppliedFilters()
{
    m_applied.apply();
}

void CompaniesController::removeAppliedFilter(const QString &key, const QVariant &value)
{
    // The filter has to go before the load starts, because the address is built from what
    // m_applied holds at that time. The load is not awaited.
    m_applied.remove(key, value);
    loadFilteredFirstPage();
}

void CompaniesController::clearFilterForm()
{
    m_applied.clearAll();
    // The search text lives outside m_applied, so clearing the filters does not reach it.
    searchQuery.set(QString());
    m_filterApplied = false;
}

QStringList CompaniesController::filterQueryParts() const
{
    // Only the applied values are read, never the inputs. Changes in an open form therefore do not
    // alter the query of a later page until Apply.
    const AppliedCompanyFilter &applied = m_applied();
    QStringList parts;
    if (!applied.country.isEmpty())
        parts.append(u"company_country="_s + encoded(applied.country));
    QStringList businessIds;
    for (const QJsonObject &business : applied.businesses)
        if (const auto id = platform::json::toInteger(business.value(u"id")))
            businessIds.append(QString::number(*id));
    // A name is sent as its id, and one without a known id adds nothing. An id already taken from
    // the picker is not repeated: a picked business 4 with the names "Acme" (4) and "Beta" (9)
    // gives "business_id=4,9".
    for (const QString &name : applied.businessNames)
        if (const auto id = businessIdOf(name); id && !businessIds.contains(QString::number(*id)))
            businessIds.append(QString::number(*id));
    if (!businessIds.isEmpty())
        parts.append(u"business_id="_s + businessIds.join(u','));
    // Both ends are sent even when only one was moved: a low end of 50 alone gives
    // "employees=50-10000". The full range was stored as none and adds no part.
    if (const auto &range = applied.employees)
        parts.append(u"employees=%1-%2"_s.arg(QString::number(range->first), QString::number(range->second)));
    if (const auto &range = applied.revenue)
        parts.append(u"annual_revenue=%1-%2"_s.arg(QString::number(range->first), QString::number(range->second)));
    // Values are encoded one by one before they are joined, so the commas between them stay plain:
    // "Retail" and "R&D" give "Retail,R%26D".
    const auto joined = [](const QList<QString> &values) {
        QStringList out;
        for (const QString &value : values)
            out.append(encoded(value));
        return out.join(u',');
    };
    if (!applied.industries.isEmpty())
        parts.append(u"industry="_s + joined(applied.industries));
    if (!applied.sources.isEmpty())
        parts.append(u"source="_s + joined(applied.sources));
    const auto userIds = [](const QList<QJsonObject> &partners) {
        QStringList ids;
        for (const QJsonObject &partner : partners)
            if (const auto id = partnerUserId(partner))
                ids.append(QString::number(*id));
        return ids.join(u',');
    };
    // The test is on the joined ids and not on the list of partners. If no chosen partner has a
    // user id, the whole part is left out and no empty "created_by=" is sent.
    if (const QString ids = userIds(applied.createdBy); !ids.isEmpty())
        parts.append(u"created_by="_s + ids);
    if (const QString ids = userIds(applied.updatedBy); !ids.isEmpty())
        parts.append(u"updated_by="_s + ids);
    // The two dates are independent, so either may be sent alone for a range open at one end.
    if (!applied.createdFrom.isEmpty())
        parts.append(u"created_on_after="_s + encoded(applied.createdFrom));
    if (!applied.createdTo.isEmpty())
        parts.append(u"created_on_before="_s + encoded(applied.createdTo));
    if (!applied.companyName.isEmpty())
        parts.append(u"company_name="_s + encoded(applied.companyName));
    if (!applied.website.isEmpty())
        parts.append(u"website="_s + encoded(applied.website));
    return parts;
}

QString CompaniesController::filteredAddress(int page) const
{
    QStringList parts = filterQueryParts();
    // Unlike the filters, the search is read as it stands now, so a changed search takes effect
    // without a new Apply.
    if (!searchQuery().isEmpty())
        parts.append(u"search="_s + encoded(searchQuery()));
    parts.append(u"page=%1"_s.arg(page));
    parts.append(u"page_size=%1"_s.arg(pageSize()));
    parts.append(u"ordering=-createdAt"_s);
    parts.append(u"all=false"_s);
    parts.append(u"is_master=true"_s);
    // No "?" is added between path and parts, so getCompanyData has to supply whatever comes
    // before the first one. Page 2 with only the country France applied gives
    // "company_country=France&page=2&page_size=20&ordering=-createdAt&all=false&is_master=true"
    // after it.
    return ApiPath::getCompanyData() + parts.join(u'&');
}

QCoro::Task<void> CompaniesController::fetchFilteredCompanies()
{
    // Not a coroutine itself: the inputs are taken over at the call, before the task of the load
    // is created and returned.
    calculateAppliedFilters();
    return loadFilteredFirstPage();
}

QCoro::Task<void> CompaniesController::loadFilteredFirstPage()
{
    // Flag and page are set before the load so that it asks for page 1 at the filtered address.
    // The flag goes up even when no filter holds a value, as after the last chip is removed; the
    // address then carries just the search and the fixed parts.
    m_filterApplied = true;
    currentPage.set(1);
    co_await fetchCompanies();
}
