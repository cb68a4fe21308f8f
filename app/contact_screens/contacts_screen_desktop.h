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
#include "app/lists/table/dt_record_list_page.h"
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
class DtSearchToolbar;
class DtSelectionBar;
class HomeController;
class MyContactsController;
class QAbstractButton;

// One page (from 1) of `pageSize` rows: 1 for no rows, else the total over
// the page size rounded up, at most 9999.
int contactPageCount(qint64 total, int pageSize);

class ContactsScreenDesktop : public DtRecordListPage
{
    Q_OBJECT
public:
    enum Tab { AllContacts = 0, MyContacts = 1, ContactLists = 2 };
    enum class ExportMode { PageWise, AllData };

    explicit ContactsScreenDesktop(QWidget *parent = nullptr);
    ~ContactsScreenDesktop() override;

    int currentPage() const override { return m_page; }
    int activePageSize() const override;
    qint64 activeTotal() const { return tabTotal(); }

    // What the page's controls do.
    void selectTab(int index) override;
    void onSearchChanged(const QString &text) override;
    QCoro::Task<void> refreshActiveTab() override;
    QCoro::Task<void> goToPage(int page) override;
    QCoro::Task<void> changePageSize(int size) override;
    QCoro::Task<void> exportContacts(ExportMode mode);
    QCoro::Task<void> deleteSelected();

    // The tables on screen, for tests.
    ContactsTable *contactsTable() const { return m_contactsTable; }
    ContactListTable *listTable() const { return m_listTable; }

protected:
    QWidget *shownTable() const override;

private:
    ContactsSource &activeSource();
    void setPage(int page);
    QCoro::Task<void> retryLoad();
    void rebuildChips();
    void rebuildTable();
    QCoro::Task<void> loadPage(int page);
    QCoro::Task<void> loadPageBusy(int page);

    HomeController *m_home = nullptr;
    MyContactsController *m_mine = nullptr;
    ContactListController *m_lists = nullptr;
    std::unique_ptr<ControllerContactsSource> m_homeSource;
    std::unique_ptr<ControllerContactsSource> m_mySource;

    int m_page = 1;
    platform::RxInt m_listPageSize{20};

    ContactsTable *m_contactsTable = nullptr;
    ContactListTable *m_listTable = nullptr;
};
