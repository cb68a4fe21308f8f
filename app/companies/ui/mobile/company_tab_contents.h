#pragma once

// The small-screen company lists: the three tabs of the company tab view
// ("Companies", "My Companies", "Company Lists ") and the master companies
// page. Each finds its controller and rebuilds when what it shows changes;
// search, selection and paging live in the controllers.
//
// CompanyRowsView is the company list the first two tabs and the master page
// share: the search row, the count, the rows, the selection bar (Delete,
// and Add To List where offered), pull-to-refresh and load-more.

#include "app/companies/company_model.h"
#include "app/lists/filters/applied_filter.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppSmartRefresh;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class RefreshController;

class CompanyRowsView : public QWidget
{
    Q_OBJECT
public:
    // What the view reads and calls on its controller.
    struct Source {
        platform::RxList<CompanyData> *companies = nullptr;
        platform::RxInt *total = nullptr;
        platform::RxBool *isLoading = nullptr;
        platform::RxBool *hasMore = nullptr;
        platform::RxBool *isSelectionMode = nullptr;
        platform::RxList<qint64> *selectedIds = nullptr;
        platform::RxString *searchQuery = nullptr;
        platform::RxString *errorMessage = nullptr;
        // Why the last load failed; a failed load with no rows says so.
        platform::Rx<std::optional<QString>> *loadError = nullptr;
        std::function<void(const QString &)> onSearchChanged;
        std::function<void(qint64)> toggle;
        std::function<void()> clearSelection;
        std::function<QCoro::Task<bool>()> deleteSelected;
        std::function<QCoro::Task<void>()> refresh;
        // The next page; the footer shows how it ended once it has.
        std::function<QCoro::Task<void>()> loadMore;
        platform::RxBool *isLoadingMore = nullptr;
        // Add To List (none: the row is not offered).
        PageFetch<QJsonObject> fetchLists;
        std::function<QCoro::Task<bool>(qint64)> addToList;
        // The filter icon and chips (Companies tab only).
        std::function<void()> onFilter;
        platform::RxList<AppliedFilter> *chips = nullptr;
        std::function<void(const QString &, const QVariant &)> removeChip;
        std::function<void()> clearChips;
        platform::RxBool *isFiltering = nullptr;
        // The empty state's texts follow the search (master companies).
        bool searchAwareEmptyState = false;
        // The rows are master records: their page reads the master resource
        // and shows it read-only.
        bool masterRecords = false;
        std::function<void()> onCreate;
    };

    explicit CompanyRowsView(Source source, QWidget *parent = nullptr);

    // "loading", "failed", "empty", "filtering" or "list".
    QString shownState() const;
    QList<QWidget *> rows() const;
    QWidget *selectionBar() const { return m_selectionBar; }
    QString countText() const;

    QCoro::Task<void> deleteSelected();
    QCoro::Task<void> showAddToList();
    // The load-more footer, for the tests.
    AppSmartRefresh *refreshList() const { return m_list; }
    RefreshController *refreshState() const;

private:
    void rebuild();
    QWidget *buildSelectionBar();
    void open(const CompanyData &company);

    Source m_source;
    AppSmartRefresh *m_list = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_selectionBar = nullptr;
    QString m_state;
};

// The body of one tab of the company tab view.
class CompaniesTabContent : public CompanyRowsView
{
    Q_OBJECT
public:
    explicit CompaniesTabContent(QWidget *parent = nullptr);
};

class MyCompaniesTabContent : public CompanyRowsView
{
    Q_OBJECT
public:
    explicit MyCompaniesTabContent(QWidget *parent = nullptr);
};

class CompanyListTabContent : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyListTabContent(QWidget *parent = nullptr);
    QList<QWidget *> rows() const;
    QCoro::Task<void> deleteSelected();

private:
    void rebuild();

    AppSmartRefresh *m_list = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
};

// "/master-company": the master company database (Master Admins only).
class MasterCompanyScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MasterCompanyScreen(QWidget *parent = nullptr);
    CompanyRowsView *list() const { return m_list; }

private:
    CompanyRowsView *m_list = nullptr;
};

// Shows a small-screen page over the current one, as high as the window;
// its back button closes it (Router::back closes the top layer first).
void pushCompanyPage(QWidget *context, QWidget *page);
// The small-screen page of a company, by the "/company-profile" route.
void openCompanyProfileSmall(QWidget *context, qint64 companyId, bool isMaster = false);
