#pragma once

// MasterCompanyController: the master company database ("/mastercompanies/")
// loaded 20 rows a page in server order, its search (500 ms after the last
// change), filter chips, selection and bulk delete. The newest first-page
// load wins over one still running. The filter fields are the drawer's
// inputs; every page, refresh and chip reads the filters as applied.

#include "app/companies/company_rows_controller.h"
#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/applied_values.h"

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
    // "&company_country=…&industry=…&annual_revenue=…" of the filters as
    // applied, or empty without one.
    QString buildFilterParams() const;

    QCoro::Task<void> fetchMasterCompany(bool loadMore = false);
    QCoro::Task<void> refreshMasterCompany();
    // Apply: takes the filter fields as they stand, and their chips.
    void calculateAppliedFilters();
    // One chip's filter emptied, applied and in its field; the other
    // filters stay as applied. It does not reload.
    void removeAppliedFilter(const QString &key, const QVariant &value);
    QCoro::Task<void> applyMasterCompanyFilter();
    QCoro::Task<void> clearMasterCompanyFilter();
    // One page of 20 partners ("/partners/?user_group=Partner…"), those
    // matching `query` when it is not empty: the options of the "Created By"
    // and "Updated By" filters. Empty on any failure.
    QCoro::Task<ObjectsPage> fetchPartners(int page, QString query);

protected:
    void onInit() override;

private:
    // The filters as their chips say, taken from the fields at Apply.
    struct AppliedMasterFilter {
        QList<QString> industries;
        QList<QString> businessNames;
        QString country;
        std::optional<QPair<int, int>> employees; // none: the full range
        std::optional<QPair<qint64, qint64>> revenue;
        QList<QJsonObject> createdBy;
        QList<QJsonObject> updatedBy;
    };
    AppliedValues<AppliedMasterFilter> m_applied;
    void bindAppliedFilters();
};
