#pragma once

// CompaniesController: the main company list (search, paging, selection,
// bulk delete and add-to-list), its filter state and chips, the company
// pickers of other features, and the one open company with its activity log.
// One instance lives while the user is signed in.
//
// Loads follow the newest request: a first page at another address (a new
// search or filter) supersedes the one running, and an answer that arrives
// after a newer load began is dropped. The same holds for the open company
// and its log: the newest id wins.

#include "app/core/paged_loads.h"
#include "app/companies/company_log_list_models.h"
#include "app/companies/company_rows_controller.h"
#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/applied_values.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPair>
#include <QStringList>

#include <optional>

class CompaniesController : public CompanyRowsController
{
    Q_OBJECT
public:
    static constexpr int kSearchDebounceMs = 350;
    static constexpr int kMaxEmployees = 10000;
    static constexpr qint64 kMaxRevenue = 100000000;

    explicit CompaniesController(QObject *parent = nullptr);
    ~CompaniesController() override;

    static CompaniesController &findOrPut();

    // ---- list ----
    platform::RxInt currentPage{1};
    platform::RxInt pageSize{20};

    QCoro::Task<void> fetchCompanies(bool loadMore = false);
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> refreshCompanies();
    // The small-screen list reached its end: the next page, when there is one.
    void onScrolledToEnd();
    QCoro::Task<ActionResult> addCompaniesToList(qint64 listId);
    QCoro::Task<ObjectsPage> fetchCompaniesForPicker(int page, QString search);
    QStringList companyNameList() const;
    QCoro::Task<void> ensureCompaniesLoaded();
    std::optional<CompanyData> getCompanyById(qint64 id) const;

    // The address of page `page` of the list as it stands (search and, once
    // a filter is applied, the filter).
    QString listAddress(int page) const;

    // ---- filters ----
    platform::RxBool isFiltering{false};
    platform::RxList<QString> industries;
    platform::RxList<QString> selectedIndustries;
    platform::Rx<std::optional<QString>> selectedCountry;
    platform::RxList<QString> businessNames;
    platform::RxList<QString> selectedBusinessNames;
    platform::RxList<QJsonObject> selectedBusinesses;
    platform::RxList<QJsonObject> selectedCreatedBy;
    platform::RxList<QJsonObject> selectedUpdatedBy;
    platform::RxList<QString> selectedSources;
    platform::RxList<AppliedFilter> appliedFilters;
    platform::RxString companyNameFilter;
    platform::RxString websiteFilter;
    platform::RxString createdFromText; // "yyyy-MM-dd"
    platform::RxString createdToText;
    platform::Rx<QPair<double, double>> employeeRange{{0.0, double(kMaxEmployees)}};
    platform::RxInt minEmployees{0};
    platform::RxInt maxEmployees{kMaxEmployees};
    platform::Rx<QPair<double, double>> revenueRange{{0.0, double(kMaxRevenue)}};
    platform::Rx<qint64> minRevenue{0};
    platform::Rx<qint64> maxRevenue{kMaxRevenue};

    // Fills `industries` quietly (a failure leaves it as it was).
    QCoro::Task<void> getIndustries();
    // The industries for a picker: those held, else a load of them, or why
    // they could not be read (a picker shows that, not an empty list).
    QCoro::Task<LoadResult<QStringList>> ensureIndustries();
    // The same for the business names.
    QCoro::Task<LoadResult<QStringList>> ensureBusinessNames();
    QCoro::Task<void> getBusinessName();
    QCoro::Task<ObjectsPage> fetchBusinessOptions(int page, QString search);
    QCoro::Task<ObjectsPage> fetchPartners(int page, QString search);
    void updateRange(QPair<double, double> values);
    void updateAnnualRange(QPair<double, double> values);
    // Whether the filter form holds a choice (its inputs, applied or not).
    bool hasAnyFilterSelected() const;
    // Apply: takes the filter inputs as they stand and shows their chips.
    void calculateAppliedFilters();
    // Drops the chip's filter (and empties its input; a list chip its one
    // `value`) and loads page 1; the other filters stay as applied.
    void removeAppliedFilter(const QString &key, const QVariant &value);
    void clearFilterForm();
    // Apply, and page 1 of the list with the filters; later pages, a
    // refresh and a removed chip keep them as applied.
    QCoro::Task<void> fetchFilteredCompanies();
    // The filter parts of the query as applied, in order
    // ("company_country=…&…"); empty without a filter.
    QStringList filterQueryParts() const;
    bool isFilterApplied() const { return m_filterApplied; }

    // The id of a business name offered by the desktop drawer.
    std::optional<qint64> businessIdOf(const QString &name) const;

    // ---- the open company ----
    platform::Rx<std::optional<CompanyDetailsModel>> companyDetails;
    platform::RxBool isLoadingDetails{false};
    // Why the last detail load failed when the company may well exist (a
    // transport failure, a refusal other than 404, an unreadable answer);
    // none after a load that worked or found no such company.
    platform::Rx<std::optional<QString>> detailLoadFailure;
    platform::Rx<std::optional<CompanyLogsResponse>> companyLogs;
    platform::RxBool isLoadingLogs{false};
    // Why the last log load failed: the server's "detail", else "Failed to
    // load company logs", or the transport's error; empty after a load
    // that worked.
    platform::RxString companyLogsError;

    QCoro::Task<void> fetchCompanyById(qint64 id, bool force = false, bool isMaster = false);
    // A save's follow-up: company `id` read again, only while it is the one
    // this controller shows (held or on its way); a page of another company
    // opened meanwhile keeps its own.
    void reloadShownCompany(qint64 id);
    // A load of the company whose log is on its way already is not sent
    // twice unless `force` (a reload after a change); any other load
    // supersedes the running one.
    QCoro::Task<void> fetchCompanyLogs(qint64 companyId, bool force = false);
    QCoro::Task<bool> addCustomCompanyLog(qint64 companyId, QString message);
    QCoro::Task<bool> allocateContactsToCompany(qint64 companyId, QList<qint64> ids);
    static QString extractDomain(const QString &url);
    static QString getFaviconUrl(const QString &website);


protected:
    void onInit() override;

private:
    QCoro::Task<LoadResult<QStringList>> loadIndustries();
    QCoro::Task<ActionResult> loadBusinessNames();
    QString filteredAddress(int page) const;
    // Page 1 with the filters as applied.
    QCoro::Task<void> loadFilteredFirstPage();

    // The filters as their chips say, taken from the inputs at Apply.
    struct AppliedCompanyFilter {
        QList<QString> industries;
        QList<QString> sources;
        QList<QJsonObject> businesses;
        QList<QString> businessNames;
        QString country;
        std::optional<QPair<int, int>> employees; // none: the full range
        std::optional<QPair<qint64, qint64>> revenue;
        QList<QJsonObject> createdBy;
        QList<QJsonObject> updatedBy;
        QString companyName;
        QString website;
        QString createdFrom; // "yyyy-MM-dd"
        QString createdTo;
    };
    AppliedValues<AppliedCompanyFilter> m_applied;
    void bindAppliedFilters();

    bool m_filterApplied = false;
    QList<QJsonObject> m_partnerCache;
    bool m_partnersLoaded = false;
    QList<QPair<QString, qint64>> m_businessIds;
    NewestLoad m_detailLoad;
    std::optional<qint64> m_loadingDetailId;
    NewestLoad m_logLoad;
    std::optional<qint64> m_loadingLogId;
    std::optional<qint64> m_logCompanyId;
    NewestLoad m_industriesLoad;
    NewestLoad m_businessNamesLoad;
};
