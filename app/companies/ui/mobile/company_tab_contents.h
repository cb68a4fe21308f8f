#pragma once

// The small-screen company lists: the three tabs of the company tab view
// ("Companies", "My Companies", "Company Lists ") and the master companies
// page. Each finds its controller and rebuilds when what it shows changes;
// search, selection and paging live in the controllers.
//
// CompanyRowsView is the company list the first two tabs and the master page
// share: the search row, the count, the rows, the selection bar (Delete,
// and Add To List where offered), pull-to-refresh and load-more. Its parts
// are made once and follow the controller: rows are kept by company, the
// search row floats over the list (away on the way down, back on the way
// up) and is never remade, so the field keeps its focus and caret while a
// search loads, and stays (with its clear button) when nothing is found.

#include "app/companies/company_model.h"
#include "app/core/load_result.h"
#include "app/lists/filters/applied_filter.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

template <typename Key, typename Record>
class KeyedRows;
template <typename Record>
struct SelectableRow;

class AppSmartRefresh;
class AppliedFiltersList;
class CommonListItem;
class CompanyCommonList;
class FloatingHeader;
class InlineSearchBar;
class CommonListCountSortWidget;
class QLabel;
class QPushButton;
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
        // Why the last load failed; a failed load with no rows says so.
        platform::Rx<std::optional<QString>> *loadError = nullptr;
        std::function<void(const QString &)> onSearchChanged;
        std::function<void(qint64)> toggle;
        std::function<void()> clearSelection;
        // Each answers why it failed (empty: the page's own words).
        std::function<QCoro::Task<ActionResult>()> deleteSelected;
        std::function<QCoro::Task<void>()> refresh;
        // The next page; the footer shows how it ended once it has.
        std::function<QCoro::Task<void>()> loadMore;
        platform::RxBool *isLoadingMore = nullptr;
        // Add To List (none: the row is not offered).
        PageFetch<QJsonObject> fetchLists;
        std::function<QCoro::Task<ActionResult>(qint64)> addToList;
        // The filter icon and chips (Companies tab only).
        std::function<void()> onFilter;
        platform::RxList<AppliedFilter> *chips = nullptr;
        std::function<void(const QString &, const QVariant &)> removeChip;
        std::function<void()> clearChips;
        platform::RxBool *isFiltering = nullptr;
        // The empty state's texts follow the search (master companies).
        bool searchAwareEmptyState = false;
        // The count line stays over the rows while selecting (master
        // companies); the tabs give its place to the selection.
        bool countWhileSelecting = false;
        // The noun of the count line: "Showing 45 Companies".
        QString countNoun = QStringLiteral("Companies");
        // The rows are master records: their page reads the master resource
        // and shows it read-only.
        bool masterRecords = false;
        std::function<void()> onCreate;
    };

    explicit CompanyRowsView(Source source, QWidget *parent = nullptr);

    // "loading", "failed", "empty", "filtering" or "list".
    QString shownState() const;
    QList<QWidget *> rows() const;
    // The selection bar while selecting; null otherwise.
    QWidget *selectionBar() const;
    QString countText() const;
    InlineSearchBar *searchBar() const { return m_search; }
    // Whether the search row is offered now.
    bool searchShown() const;
    FloatingHeader *searchHeader() const { return m_header; }

    QCoro::Task<void> deleteSelected();
    QCoro::Task<void> showAddToList();
    // The load-more footer, for the tests.
    AppSmartRefresh *refreshList() const { return m_list; }
    RefreshController *refreshState() const;

    ~CompanyRowsView() override;

private:
    void rebuild();
    void showState(const QString &state, const QString &texts);
    QWidget *buildStateView(const QString &state);
    QWidget *buildSelectionBar();
    void updateSelectionBar();
    void open(const CompanyData &company);

    Source m_source;
    AppSmartRefresh *m_list = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    FloatingHeader *m_header = nullptr;
    InlineSearchBar *m_search = nullptr;
    QWidget *m_selectionBar = nullptr;
    QLabel *m_selectedCount = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_addToList = nullptr;
    AppliedFiltersList *m_chips = nullptr;
    QWidget *m_stateHolder = nullptr;
    QWidget *m_stateView = nullptr;
    QString m_stateKey;
    CommonListCountSortWidget *m_count = nullptr;
    QVBoxLayout *m_rowsColumn = nullptr;
    std::unique_ptr<KeyedRows<qint64, SelectableRow<CompanyData>>> m_rows;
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
    ~CompanyListTabContent() override;
    QList<QWidget *> rows() const;
    QCoro::Task<void> deleteSelected();
    InlineSearchBar *searchBar() const { return m_search; }
    bool searchShown() const;

private:
    void rebuild();

    AppSmartRefresh *m_list = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    FloatingHeader *m_header = nullptr;
    InlineSearchBar *m_search = nullptr;
    QWidget *m_selectionBar = nullptr;
    QLabel *m_selectedCount = nullptr;
    QPushButton *m_delete = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_empty = nullptr;
    CommonListCountSortWidget *m_count = nullptr;
    QVBoxLayout *m_rowsColumn = nullptr;
    std::unique_ptr<KeyedRows<qint64, SelectableRow<CompanyList>>> m_rows;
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
