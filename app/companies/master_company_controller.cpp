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

using namespace Qt::StringLiterals;

namespace master_company_detail {

QString partnerUserName(const QJsonObject &partner)
{
    return platform::json::toText(partner.value(u"user").toObject().value(u"name")).value_or(QString());
}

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
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] { fetchMasterCompany(); });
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

QString MasterCompanyController::buildFilterParams() const
{
    const auto encoded = [](const QString &text) { return platform::url::componentEncode(text); };
    QStringList parts;
    if (selectedCountry() && !selectedCountry()->isEmpty())
        parts.append(u"company_country="_s + encoded(*selectedCountry()));
    if (!selectedCreatedBy.isEmpty())
        if (const auto id = partnerUserIdOf(selectedCreatedBy.values().first()))
            parts.append(u"created_by=%1"_s.arg(*id));
    if (!selectedUpdatedBy.isEmpty())
        if (const auto id = partnerUserIdOf(selectedUpdatedBy.values().first()))
            parts.append(u"updated_by=%1"_s.arg(*id));
    const auto joined = [&](const QList<QString> &values) {
        QStringList out;
        for (const QString &value : values)
            out.append(encoded(value));
        return out.join(u',');
    };
    // The drawer picks businesses by name; the server filters by their ids.
    QStringList businessIds;
    if (const auto *companies = platform::Locator::instance().tryFind<CompaniesController>()) {
        for (const QString &name : selectedBusinessNames)
            if (const auto id = companies->businessIdOf(name); id && !businessIds.contains(QString::number(*id)))
                businessIds.append(QString::number(*id));
    }
    if (!businessIds.isEmpty())
        parts.append(u"business_id="_s + businessIds.join(u','));
    if (minEmployees() != 0 || maxEmployees() != 10000)
        parts.append(u"employees=%1-%2"_s.arg(QString::number(minEmployees()), QString::number(maxEmployees())));
    if (!selectedIndustries.isEmpty())
        parts.append(u"industry="_s + joined(selectedIndustries.values()));
    // The revenue range is sent as the company list sends it, so its chip
    // names a filter the rows follow.
    if (minRevenue() != 0 || maxRevenue() != kMaxRevenue)
        parts.append(u"annual_revenue=%1-%2"_s.arg(QString::number(minRevenue()), QString::number(maxRevenue())));
    return parts.isEmpty() ? QString() : u"&"_s + parts.join(u'&');
}

QString MasterCompanyController::listAddress(int page) const
{
    return ApiPath::getMasterCompanies() + u"?all=false&page=%1&page_size=%2"_s
        .arg(QString::number(page), QString::number(kPageSize))
        + companySearchPart(searchQuery()) + u"&ordering=-createdAt"_s + buildFilterParams();
}

QCoro::Task<void> MasterCompanyController::fetchMasterCompany(bool loadMore)
{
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
    QList<AppliedFilter> chips;
    for (const QString &industry : selectedIndustries)
        chips.append({u"industry"_s, industry, industry});
    for (const QString &business : selectedBusinessNames)
        chips.append({u"business"_s, business, business});
    if (selectedCountry() && !selectedCountry()->trimmed().isEmpty())
        chips.append({u"country"_s, *selectedCountry(), *selectedCountry()});
    if (minEmployees() != 0 || maxEmployees() != 10000)
        chips.append({u"employees"_s, u"%1 - %2"_s.arg(QString::number(minEmployees()),
                                                       QString::number(maxEmployees())), {}});
    if (minRevenue() != 0 || maxRevenue() != kMaxRevenue)
        chips.append({u"revenue"_s, u"%1 - %2"_s.arg(QString::number(minRevenue()), QString::number(maxRevenue())),
                      {}});
    for (const QJsonObject &partner : selectedCreatedBy)
        chips.append({u"created_by"_s, partnerUserName(partner), QVariant::fromValue(partner)});
    for (const QJsonObject &partner : selectedUpdatedBy)
        chips.append({u"updated_by"_s, partnerUserName(partner), QVariant::fromValue(partner)});
    appliedFilters.assignAll(chips);
}

void MasterCompanyController::removeAppliedFilter(const QString &key, const QVariant &value)
{
    const auto dropPartner = [&](platform::RxList<QJsonObject> &list) {
        const QJsonValue id = value.value<QJsonObject>().value(u"id");
        list.removeIf([&](const QJsonObject &partner) { return partner.value(u"id") == id; });
    };
    if (key == u"industry")
        selectedIndustries.removeOne(value.toString());
    else if (key == u"business")
        selectedBusinessNames.removeOne(value.toString());
    else if (key == u"country")
        selectedCountry.set(std::nullopt);
    else if (key == u"employees") {
        minEmployees.set(0);
        maxEmployees.set(10000);
    } else if (key == u"revenue") {
        minRevenue.set(0);
        maxRevenue.set(kMaxRevenue);
    } else if (key == u"created_by")
        dropPartner(selectedCreatedBy);
    else if (key == u"updated_by")
        dropPartner(selectedUpdatedBy);
    calculateAppliedFilters();
}

QCoro::Task<void> MasterCompanyController::applyMasterCompanyFilter()
{
    calculateAppliedFilters();
    co_await fetchMasterCompany();
}

QCoro::Task<void> MasterCompanyController::clearMasterCompanyFilter()
{
    appliedFilters.clear();
    selectedIndustries.clear();
    selectedBusinessNames.clear();
    selectedCreatedBy.clear();
    selectedUpdatedBy.clear();
    selectedCountry.set(std::nullopt);
    minEmployees.set(0);
    maxEmployees.set(10000);
    minRevenue.set(0);
    maxRevenue.set(kMaxRevenue);
    co_await fetchMasterCompany();
}

QCoro::Task<ObjectsPage> MasterCompanyController::fetchPartners(int page, QString query)
{
    const QString address = ApiPath::getPartners() + u"&all=false&page_size=%1&page=%2"_s
        .arg(QString::number(kPageSize), QString::number(page))
        + companySearchPart(query);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    co_return resultObjectsPage(response);
}
