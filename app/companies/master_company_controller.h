#pragma once

// MasterCompanyController: the master company database ("/mastercompanies/")
// loaded 20 rows a page in server order, its search (500 ms after the last
// change), filter chips, selection and bulk delete. The newest first-page
// load wins over one still running.

#include "app/companies/company_rows_controller.h"
#include "app/lists/filters/applied_filter.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPair>

class MasterCompanyController : public CompanyRowsController
{
    Q_OBJECT
public:
    static constexpr int kPageSize = kMasterCompanyPageSize;
    static constexpr int kSearchDebounceMs = 500;

    explicit MasterCompanyController(QObject *parent = nullptr);
    ~MasterCompanyController() override;
    static MasterCompanyController &findOrPut();

    platform::RxList<QString> selectedIndustries;
    platform::Rx<std::optional<QString>> selectedCountry;
    platform::RxList<QString> selectedBusinessNames;
    platform::RxList<QJsonObject> selectedCreatedBy;
    platform::RxList<QJsonObject> selectedUpdatedBy;
    platform::RxInt minEmployees{0};
    platform::RxInt maxEmployees{10000};
    static constexpr qint64 kMaxRevenue = 100000000;
    platform::Rx<qint64> minRevenue{0};
    platform::Rx<qint64> maxRevenue{kMaxRevenue};
    platform::RxList<AppliedFilter> appliedFilters;

    int currentPage() const { return m_loads.page(); }
    QString listAddress(int page) const;
    // "&company_country=…&industry=…&annual_revenue=…", or empty without a
    // filter.
    QString buildFilterParams() const;

    QCoro::Task<void> fetchMasterCompany(bool loadMore = false);
    QCoro::Task<void> refreshMasterCompany();
    void calculateAppliedFilters();
    void removeAppliedFilter(const QString &key, const QVariant &value);
    QCoro::Task<void> applyMasterCompanyFilter();
    QCoro::Task<void> clearMasterCompanyFilter();
    // One page of 20 partners ("/partners/?user_group=Partner…"), those
    // matching `query` when it is not empty: the options of the "Created By"
    // and "Updated By" filters. Empty on any failure.
    QCoro::Task<ObjectsPage> fetchPartners(int page, QString query);

protected:
    void onInit() override;
};
