#pragma once

// MasterCompanyController: the master company database ("/mastercompanies/")
// loaded 20 rows a page in server order, its search (500 ms after the last
// change), filter chips, selection and bulk delete. The newest first-page
// load wins over one still running.

#include "app/companies/company_model.h"
#include "app/core/api_service.h"
#include "app/core/paged_loads.h"
#include "app/leads/lead_page_loads.h"
#include "app/lists/filters/applied_filter.h"

#include "platform/clock/timer.h"
#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPair>

class MasterCompanyController : public SearchedListController, public PagedTabState
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 500;

    explicit MasterCompanyController(QObject *parent = nullptr);
    ~MasterCompanyController() override;
    static MasterCompanyController &findOrPut();

    platform::RxList<CompanyData> companies;
    platform::RxInt totalCompanies{0};
    platform::RxString searchQuery;
    platform::RxBool isSelectionMode{false};
    platform::RxList<qint64> selectedCompanyIds;
    platform::RxList<QString> selectedIndustries;
    platform::Rx<std::optional<QString>> selectedCountry;
    platform::RxList<QString> selectedBusinessNames;
    platform::RxList<QJsonObject> selectedCreatedBy;
    platform::RxList<QJsonObject> selectedUpdatedBy;
    platform::RxInt minEmployees{0};
    platform::RxInt maxEmployees{10000};
    platform::RxList<AppliedFilter> appliedFilters;

    int currentPage() const { return m_loads.page(); }
    QString listAddress(int page) const;
    // "&company_country=…&industry=…", or empty without a filter.
    QString buildFilterParams() const;

    QCoro::Task<void> fetchMasterCompany(bool loadMore = false);
    QCoro::Task<void> refreshMasterCompany();
    void onSearchChanged(const QString &text);
    void calculateAppliedFilters();
    void removeAppliedFilter(const QString &key, const QVariant &value);
    QCoro::Task<void> applyMasterCompanyFilter();
    QCoro::Task<void> clearMasterCompanyFilter();
    void toggleListSelection(qint64 id);
    void clearSelection();
    QCoro::Task<bool> deleteSelectedCompanies();


protected:
    void onInit() override;

private:
    ApiService m_api;
    PagedLoads m_loads;
};
