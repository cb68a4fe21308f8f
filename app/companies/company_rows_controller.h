#pragma once

// The base of the controllers over one paged list of companies (all
// companies, "My Companies", the master database): the rows and their
// total, the search, the selection and its bulk delete, and the saved lists
// the add-to-list picker offers. Each controller adds its own loads.

#include "app/companies/company_model.h"
#include "app/core/api_service.h"
#include "app/core/paged_loads.h"
#include "app/core/searched_list_controller.h"
#include "app/leads/lead_page_loads.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

class CompanyRowsController : public SearchedListController, public PagedTabState
{
public:
    // How a list differs from the others.
    struct Options
    {
        // The search debounce starts on every onSearchChanged, the same text
        // or not; otherwise it starts whenever searchQuery changes.
        bool searchOnEveryEntry = false;
        // A bulk delete with refused rows says "<n> deleted, <m> failed"
        // in errorMessage.
        bool tellDeleteFailures = false;
    };

    CompanyRowsController(QObject *parent, Options options);

    platform::RxList<CompanyData> companies;
    platform::RxInt totalCompanies{0};
    platform::RxString searchQuery;
    platform::RxBool isSelectionMode{false};
    platform::RxList<qint64> selectedCompanyIds;

    void onSearchChanged(const QString &text);
    void clearSearch();
    void toggleSelectionMode();
    void toggleCompanySelection(qint64 id);
    void clearSelection();
    QCoro::Task<ActionResult> deleteSelectedCompanies();
    // One page of the saved company lists, for the add-to-list picker.
    QCoro::Task<ObjectsPage> fetchCompanyLists(int page, QString search);

protected:
    ApiService m_api;
    PagedLoads m_loads;

private:
    Options m_options;
};
