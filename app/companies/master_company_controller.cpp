/*
 * Loads the master company list page by page and turns the chosen filters into query text, chips
 * and reloads. The filter fields hold what the user is still choosing, and m_applied holds a
 * second set taken from them when the filters are applied. The request address is built from that
 * applied set, so an edit in progress does not change which rows the next page asks for. Applying
 * or clearing therefore has to update m_applied first and fetch afterwards.
 */
#include "app/companies/master_company_controller.h"

#include "app/companies/companies_controller.h"

#include "app/companies/company_list_steps.h"
#include "app/core/api_path.h"
#include "app/leads/lead_page_loads.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/url/query.h"
#include "platform/clock/debounce.h"

#include <QPointer>

#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

namespace master_company_detail {

// A partner without a "user" object reads as an empty object here, so the result is an empty text
// and not an error.
QString partnerUserName(const QJsonObject &partner)
{
    return platform::json::toText(partner.value(u"user").toObject().value(u"name")).value_or(QString());
}

// The id sits inside the nested user: {"user":{"id":7}} gives 7. None comes back when "user" is
// not an object, and the filter is then left out of the address.
std::optional<qint64> partnerUserIdOf(const QJsonObject &partner)
{
    const QJsonValue user = partner.value(u"user");
    return user.isObject() ? platform::json::toInteger(user.toObject().value(u"id")) : std::nullopt;
}

} // namespace master_company_detail

using namespace master_company_detail;

MasterCompanyController::MasterCompanyController(QObject *parent)
    : CompanyRowsController(parent, {.searchOnEveryEntry = true, .tellDeleteFailures = true})
{
    // The task is dropped on purpose: a QCoro task starts running when called and goes on without
    // its handle.
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] { fetchMasterCompany(); });
    // The bindings keep references to this object's filter fields, so they are made once, here,
    // before the first apply.
    bindAppliedFilters();
}

MasterCompanyController::~MasterCompanyController() = default;

MasterCompanyController &MasterCompanyController::findOrPut()
{
    return platform::Locator::instance().findOrPut<MasterCompanyController>(
        [] { return std::make_unique<MasterCompanyController>(); });
}

void MasterCompanyController::onInit()
{
    fetchMasterCompany();
}

void MasterCompanyController::bindAppliedFilters()
{
    using Applied = AppliedMasterFilter;
    // Each binding ties a chip key to a member of the applied set and to the field it is taken
    // from. The key is also what removeAppliedFilter receives to find the filter again.
    m_applied.bind(u"industry"_s, &Applied::industries, selectedIndustries);
    m_applied.bind(u"business"_s, &Applied::businessNames, selectedBusinessNames);
    // The applied country is a plain trimmed text, where empty means no filter. A missing country
    // and one made of blanks thus end up the same.
    m_applied.bindMade<QString>(
        u"country"_s, &Applied::country, [this] { return selectedCountry().value_or(QString()).trimmed(); },
        [this] { selectedCountry.set(std::nullopt); }, [](const QString &country) { return country; });
    // A range chooses nothing while full; its chip shows "low - high".
    const auto bindRange = [this](const QString &key, auto field, auto &low, auto &high, auto full) {
        using Range = std::remove_cvref_t<decltype(std::declval<Applied &>().*field)>;
        // The same code serves the int and the qint64 range, because Range is deduced from the
        // applied member that is passed in.
        m_applied.bindMade<Range>(
            key, field,
            [&low, &high, full]() -> Range {
                // With a full value of 10000, the fields 0 and 10000 give none, while 50 and 200
                // give the pair (50, 200). Moving just one end is enough to make a filter.
                if (low() == 0 && high() == full)
                    return std::nullopt;
                return typename Range::value_type{low(), high()};
            },
            [&low, &high, full] {
                // Emptying a range means putting both ends back to full, since that is the state
                // read as no filter.
                low.set(0);
                high.set(full);
            },
            [](const Range &range) {
                // The pair (50, 200) becomes "50 - 200"; no range gives an empty text.
                return range ? u"%1 - %2"_s.arg(QString::number(range->first), QString::number(range->second))
                             : QString();
            });
    };
    bindRange(u"employees"_s, &Applied::employees, minEmployees, maxEmployees, 10000);
    bindRange(u"revenue"_s, &Applied::revenue, minRevenue, maxRevenue, kMaxRevenue);
    m_applied.bind(u"created_by"_s, &Applied::createdBy, selectedCreatedBy, partnerUserName);
    m_applied.bind(u"updated_by"_s, &Applied::updatedBy, selectedUpdatedBy, partnerUserName);
    // The chips are rebuilt from the applied set on its changes, so appliedFilters should not be
    // edited directly.
    m_applied.onChange([this] { appliedFilters.assignAll(m_applied.chips()); });
}

// Reads just the applied set, never the fields. A country of India with 50 to 200 employees gives
// "&company_country=India&employees=50-200".
QString MasterCompanyController::buildFilterParams() const
{
    const AppliedMasterFilter &applied = m_applied();
    const auto encoded = [](const QString &text) { return platform::url::componentEncode(text); };
    QStringList parts;
    if (!applied.country.isEmpty())
        parts.append(u"company_country="_s + encoded(applied.country));
    // The first partner picked is the one sent.
    if (!applied.createdBy.isEmpty())
        if (const auto id = partnerUserIdOf(applied.createdBy.first()))
            parts.append(u"created_by=%1"_s.arg(*id));
    if (!applied.updatedBy.isEmpty())
        if (const auto id = partnerUserIdOf(applied.updatedBy.first()))
            parts.append(u"updated_by=%1"_s.arg(*id));
    // Values are encoded one by one before joining, so the commas between them stay plain
    // separators.
    const auto joined = [&](const QList<QString> &values) {
        QStringList out;
        for (const QString &value : values)
            out.append(encoded(value));
        return out.join(u',');
    };
    // The drawer picks businesses by name; the server filters by their ids.
    QStringList businessIds;
    // Names are looked up in the companies controller when one is registered. A name without an id
    // is skipped, and two names that share an id send it once.
    if (const auto *companies = platform::Locator::instance().tryFind<CompaniesController>()) {
        for (const QString &name : applied.businessNames)
            if (const auto id = companies->businessIdOf(name); id && !businessIds.contains(QString::number(*id)))
                businessIds.append(QString::number(*id));
    }
    if (!businessIds.isEmpty())
        parts.append(u"business_id="_s + businessIds.join(u','));
    if (const auto &range = applied.employees)
        parts.append(u"employees=%1-%2"_s.arg(QString::number(range->first), QString::number(range->second)));
    if (!applied.industries.isEmpty())
        parts.append(u"industry="_s + joined(applied.industries));
    // The revenue range is sent as the company list sends it, so its chip
    // names a filter the rows follow.
    if (const auto &range = applied.revenue)
        parts.append(u"annual_revenue=%1-%2"_s.arg(QString::number(range->first), QString::number(range->second)));
    // The leading "&" lets the text be appended to an address that already has a query; without
    // filters nothing is added.
    return parts.isEmpty() ? QString() : u"&"_s + parts.join(u'&');
}

QString MasterCompanyController::listAddress(int page) const
{
    // arg() applies to the literal alone, before the search and filter texts are joined on. Their
    // percent escapes, such as "%20", would otherwise be taken for placeholders.
    return ApiPath::getMasterCompanies() + u"?all=false&page=%1&page_size=%2"_s
        .arg(QString::number(page), QString::number(kPageSize))
        + companySearchPart(searchQuery()) + u"&ordering=-createdAt"_s + buildFilterParams();
}

QCoro::Task<void> MasterCompanyController::fetchMasterCompany(bool loadMore)
{
    // Only a further page is stopped when nothing is left; a first-page load goes ahead whatever
    // hasMore() says.
    if (loadMore && !hasMore())
        co_return;
    auto loading = loadPage<MasterCompanyPage>(this, m_api, m_loads, pagedRows(companies, totalCompanies), loadMore,
                                               [this](int page) { return listAddress(page); }, u"master companies"_s);
    co_await loading;
}

QCoro::Task<void> MasterCompanyController::refreshMasterCompany()
{
    co_await fetchMasterCompany();
}

void MasterCompanyController::calculateAppliedFilters()
{
    m_applied.apply();
}

void MasterCompanyController::removeAppliedFilter(const QString &key, const QVariant &value)
{
    m_applied.remove(key, value);
}

QCoro::Task<void> MasterCompanyController::applyMasterCompanyFilter()
{
    // Must come before the fetch, whose address is built from the applied set.
    calculateAppliedFilters();
    co_await fetchMasterCompany();
}

QCoro::Task<void> MasterCompanyController::clearMasterCompanyFilter()
{
    // Runs at once, before the fetch is started, because this function is not a coroutine itself
    // and just hands on the task of the fetch.
    m_applied.clearAll();
    return fetchMasterCompany();
}

QCoro::Task<ObjectsPage> MasterCompanyController::fetchPartners(int page, QString query)
{
    // The parameters start with "&" because the partner address already carries a query.
    const QString address = ApiPath::getPartners() + u"&all=false&page_size=%1&page=%2"_s
        .arg(QString::number(kPageSize), QString::number(page))
        + companySearchPart(query);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    co_return resultObjectsPage(response);
}
