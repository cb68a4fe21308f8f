#pragma once

// The desktop Master Contacts page: the business's shared contact pool,
// browsed and viewed only. MasterContactsController loads it 20 at a time
// and holds the search, the filter and the selection; the page sorts what
// is loaded, cuts its own pages from it and loads further server pages when
// a page needs them.

#include "app/contact_screens/contacts_source.h"
#include "app/contacts/contact_lists_controllers.h"
#include "app/core/paged_loads.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class ContactsTable;
class DtAppliedFiltersBar;
class DtListShimmer;
class DtLoadErrorPanel;
class DtSearchToolbar;
class DtSelectionBar;
class DtTableFooter;

class QLabel;
class QStackedWidget;

// Loads further server pages until `wanted` contacts are held, none remain,
// or a load brings nothing new. A next page already on its way is waited
// for, not taken for this one.
QCoro::Task<void> loadMasterContactsUntil(QPointer<MasterContactsController> controller, qsizetype wanted);

class MasterContactsScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit MasterContactsScreenDesktop(QWidget *parent = nullptr);
    ~MasterContactsScreenDesktop() override;

    MasterContactsController *controller() const { return m_ctrl; }
    int currentPage() const { return m_page; }
    int rowsPerPage() const { return m_source->pageSize()(); }
    bool isPageLoading() const { return m_pageLoading(); }
    int totalPages() const;

    void onSearchChanged(const QString &text);
    void refresh();
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changeRowsPerPage(int size);
    void onSort(const QString &key);

    ContactsTable *table() const { return m_table; }
    DtTableFooter *footer() const { return m_footer; }
    DtAppliedFiltersBar *chipsBar() const { return m_chips; }
    DtSelectionBar *selectionBar() const { return m_selectionBar; }
    QWidget *bodyWidget() const;
    DtListShimmer *placeholder() const { return m_shimmer; }
    QWidget *emptyPanel() const { return m_empty; }
    DtLoadErrorPanel *failurePanel() const { return m_failed; }

private:
    void setPage(int page);
    void updateBody();

    QPointer<MasterContactsController> m_ctrl;
    std::unique_ptr<MasterContactsSource> m_source;
    platform::RxString m_searchText;
    platform::RxInt m_total{0};
    int m_page = 1;
    // Page clicks: the newest one's load ends the busy state.
    NewestLoad m_pageLoads;
    platform::RxBool m_pageLoading{false};
    DtSort m_sort;

    DtSearchToolbar *m_toolbar = nullptr;
    DtAppliedFiltersBar *m_chips = nullptr;
    DtSelectionBar *m_selectionBar = nullptr;
    QStackedWidget *m_body = nullptr;
    ContactsTable *m_table = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    QWidget *m_empty = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    DtTableFooter *m_footer = nullptr;
};
