/*
 * Declares the observable state and the operations behind three company views: two lists that load
 * 20 rows a page, with a 350 ms search delay, and the content of a single saved list. Views watch
 * the Rx members, while the fetch coroutines do the loading and can be awaited. The first
 * controller inherits its rows and its page tracking from a base class; the second declares its
 * own, and the third has no paging at all.
 */
#pragma once

// The "My Companies" list (MyCompaniesController), the saved company lists
// (CompanyListController) and one opened saved list
// (CompanyListDetailController).

#include "app/companies/company_log_list_models.h"
#include "app/companies/company_rows_controller.h"
#include "app/companies/company_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

class MyCompaniesController : public CompanyRowsController
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 350;

    explicit MyCompaniesController(QObject *parent = nullptr);
    ~MyCompaniesController() override;
    static MyCompaniesController &findOrPut();

    int currentPage() const { return m_loads.page(); }
    QString listAddress(int page) const;

    QCoro::Task<void> fetchMyCompanies(bool loadMore = false);
    QCoro::Task<void> refreshMyCompanies();
    // Returns no task, so a caller can start the next page without awaiting it but cannot learn
    // from the call when the page has arrived.
    void loadMoreCompanies();
    QCoro::Task<ActionResult> addCompaniesToList(qint64 listId);

protected:
    void onInit() override;
};

class CompanyListController : public SearchedListController, public PagedTabState
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 350;

    explicit CompanyListController(QObject *parent = nullptr);
    ~CompanyListController() override;
    static CompanyListController &findOrPut();

    platform::RxList<CompanyList> companyLists;
    platform::RxString sortLabel{QStringLiteral("Recently Added")};
    platform::RxInt totalLists{0};
    platform::RxString searchQuery;
    platform::RxBool isSelectionMode{false};
    // The reference selectedIds is bound to this list, so a change through either name is seen by
    // both. This list must stay declared before it.
    platform::RxList<qint64> selectedListIds;
    // The name the shared saved-list table reads.
    platform::RxList<qint64> &selectedIds = selectedListIds;

    int currentPage() const { return m_loads.page(); }

    QCoro::Task<void> fetchCompanyLists(bool loadMore = false);
    QCoro::Task<void> refreshCompanyLists();
    void loadMoreLists();
    void applySort(const QString &label);
    void onSearchChanged(const QString &text);
    void clearSearch();
    void toggleListSelection(qint64 id);
    void clearSelection();
    QCoro::Task<ActionResult> deleteSelectedLists();


protected:
    void onInit() override;

private:
    ApiService m_api;
    PagedLoads m_loads;
};

class CompanyListDetailController : public platform::Controller
{
    Q_OBJECT
public:
    // An empty optional stands for no list, so check it before reading the detail.
    platform::Rx<std::optional<CompanyListDetail>> listDetail;
    platform::RxBool isLoading{false};
    platform::RxString errorMessage;
    // Why the last load of the list failed (possibly an empty text); none
    // when it did not.
    platform::Rx<std::optional<QString>> loadError;
    platform::RxString searchQuery;
    // A list of its own beside listDetail, so that a view can watch the searched rows apart from
    // the loaded list.
    platform::RxList<CompanyListRecord> filteredRecords;

    QCoro::Task<void> fetchCompanyListDetail(qint64 id);
    QCoro::Task<void> refreshCompanyListDetail();
    void onSearchChanged(const QString &text);
    void clearSearch();

private:
    void filterRecords();
    CompanyListService m_listService;
    NewestLoad m_load;
};
