#pragma once

// The desktop Contacts page: "All Contacts" (HomeController, one server
// page at a time), "My Contacts" (MyContactsController, one server page at
// a time) and "Contact List" (ContactListController, server pages of 20 cut
// into the page's own page size), with the export menu, import and add
// actions, the search row, the applied-filter chips, the selection bar, the
// table of the active tab and the paging footer.
//
// The page never talks to the backend itself; every load, change and delete
// goes through the three controllers, which keep their rows, searches,
// filters and selections for the next visit.

#include "app/contact_screens/contacts_source.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

#include <memory>

class ContactListController;
class ContactListSelectionBar;
class ContactListTable;
class ContactsTable;
class DtAppliedFiltersBar;
class DtListShimmer;
class DtLoadErrorPanel;
class DtSearchToolbar;
class DtSelectionBar;
class DtTabStrip;
class DtTableFooter;
class HomeController;
class MyContactsController;
class QAbstractButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

// One page (from 1) of `pageSize` rows: 1 for no rows, else the total over
// the page size rounded up, at most 9999.
int contactPageCount(qint64 total, int pageSize);

// Loads further server pages of saved lists until `wanted` are held, none
// remain, one is loading already, or a load brings nothing new.
QCoro::Task<void> loadContactListsUntil(QPointer<ContactListController> controller, qsizetype wanted);

class ContactsScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    enum Tab { AllContacts = 0, MyContacts = 1, ContactLists = 2 };
    enum class ExportMode { PageWise, AllData };

    explicit ContactsScreenDesktop(QWidget *parent = nullptr);
    ~ContactsScreenDesktop() override;

    int activeTab() const { return m_tab; }
    int currentPage() const { return m_page; }
    int activePageSize() const;
    qint64 activeTotal() const;
    int totalPages() const;
    bool isBusy() const { return m_busy; }
    DtSort sort() const { return m_sort; }

    // What the page's controls do.
    void selectTab(int index);
    void onSearchChanged(const QString &text);
    QCoro::Task<void> refreshActiveTab();
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changePageSize(int size);
    void onSort(const QString &key);
    void openFilterDrawer();
    QCoro::Task<void> exportContacts(ExportMode mode);
    QCoro::Task<void> deleteSelected();

    // The parts on screen, for tests.
    DtSearchToolbar *searchToolbar() const { return m_toolbar; }
    DtTabStrip *tabStrip() const { return m_tabStrip; }
    DtTableFooter *footer() const { return m_footer; }
    DtAppliedFiltersBar *chipsBar() const { return m_chips; }
    QWidget *selectionBar() const;
    ContactsTable *contactsTable() const { return m_contactsTable; }
    ContactListTable *listTable() const { return m_listTable; }
    QWidget *bodyWidget() const;
    DtListShimmer *placeholder() const { return m_shimmer; }
    QString emptyMessage() const;
    // The failed-load panel while the active tab's last load failed, else null.
    DtLoadErrorPanel *loadErrorPanel() const;
    QAbstractButton *exportButton() const { return m_exportButton; }

private:
    ContactsSource &activeSource();
    void setPage(int page);
    void setBusy(bool busy);
    void syncTotal();
    std::optional<QString> activeLoadError() const;
    QCoro::Task<void> retryLoad();
    void rebuildTabStrip();
    void rebuildChips();
    void rebuildSelectionBar();
    void rebuildTable();
    void updateBody();
    void showPlaceholder(int rows);
    void showEmpty(const QString &message, bool folder);
    void openExportMenu();
    QCoro::Task<void> loadPage(int page);

    HomeController *m_home = nullptr;
    MyContactsController *m_mine = nullptr;
    ContactListController *m_lists = nullptr;
    std::unique_ptr<HomeContactsSource> m_homeSource;
    std::unique_ptr<MyContactsSource> m_mySource;

    platform::RxString m_searchText;
    int m_tab = AllContacts;
    int m_page = 1;
    bool m_busy = false;
    platform::RxInt m_listPageSize{20};
    platform::RxInt m_total{0};
    DtSort m_sort;

    DtTabStrip *m_tabStrip = nullptr;
    DtSearchToolbar *m_toolbar = nullptr;
    DtAppliedFiltersBar *m_chips = nullptr;
    DtSelectionBar *m_selectionBar = nullptr;
    ContactListSelectionBar *m_listSelectionBar = nullptr;
    DtTableFooter *m_footer = nullptr;
    QAbstractButton *m_exportButton = nullptr;
    QVBoxLayout *m_tabSlot = nullptr;
    QVBoxLayout *m_chipsSlot = nullptr;
    QVBoxLayout *m_selectionSlot = nullptr;
    QStackedWidget *m_body = nullptr;
    ContactsTable *m_contactsTable = nullptr;
    ContactListTable *m_listTable = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QWidget *m_emptyPeople = nullptr;
    QWidget *m_emptyFolder = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
};
