/*
 * Runs the desktop contacts page: one table card whose tabs show all contacts, the user's own
 * contacts and the contact lists. The rows, selections and searches live in three controllers,
 * while this page holds the shown tab, the page number and the page size of the lists. Changes in
 * the controllers come back through watches that refresh the body, footer and selection. A user's
 * request for other rows first moves the page number with setPage() and then reaches loadPage(),
 * which picks the controller by m_tab. Because so much branches on m_tab, it has to be right
 * before anything is rebuilt.
 */
#include "app/contact_screens/contacts_screen_desktop.h"

#include "app/contact_screens/contact_dialogs.h"
#include "app/contact_screens/contact_filter_drawers.h"
#include "app/contact_screens/contact_list_table.h"
#include "app/contact_screens/contact_screen_links.h"
#include "app/contact_screens/contacts_table.h"
#include "app/contacts/contact_export_helper.h"
#include "app/contacts/contact_list_controller.h"
#include "app/contacts/contact_lists_controllers.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/widgets/anchored_popup.h"

#include "platform/locator/locator.h"
#include "platform/url/query.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

const QString kAllView = u"All Contacts"_s;

QString searchPart(const QString &text)
{
    // Begins with "&" so that it can follow other query parameters, and is empty for an empty
    // search, which leaves the parameter out. Encoding keeps a typed "&" or "=" from being read as
    // part of the query.
    return text.isEmpty() ? QString() : u"&search="_s + platform::url::componentEncode(text);
}

} // namespace

int contactPageCount(qint64 total, int pageSize)
{
    return dtPageCount(total, pageSize);
}

// The order counts: controllers and sources come first, as the tab callbacks read them, then the
// frame with its toolbar and footer, then the watches that use these, and last the first fill.
ContactsScreenDesktop::ContactsScreenDesktop(QWidget *parent) : DtRecordListPage(parent)
{
    setObjectName(u"ContactsScreenDesktop"_s);
    m_home = &HomeController::ensureRegistered();
    m_mine = &dtRegisteredOrLazy<MyContactsController>();
    m_lists = &dtRegisteredOrLazy<ContactListController>();
    // The two sources give both contact controllers one interface, so a single ContactsTable class
    // and one delete path serve both tabs.
    m_homeSource = ControllerContactsSource::home(*m_home);
    m_mySource = ControllerContactsSource::mine(*m_mine);
    m_searchText.set(m_home->searchQuery());
    // The home controller's search and refresh act on All Contacts while
    // this page is used.
    m_home->currentContactView.set(kAllView);

    // The callback uses m_exportButton only when it runs on a click, by which time the member has
    // been assigned.
    m_exportButton = makeExportButton([this] {
        openExportMenu(m_exportButton, u"contactExportMenu"_s, DtGlyph::Download,
                       [this](bool all) { exportContacts(all ? ExportMode::AllData : ExportMode::PageWise); });
    });
    app_icon::setIcon(m_exportButton, dtGlyphName(DtGlyph::Upload), 16, dtColor(kStrong));
    auto *importButton =
        new DtSecondaryButton(DtGlyph::Download, u"Import Contacts"_s, [] { ContactPages::openImport(); });
    importButton->setObjectName(u"importButton"_s);
    auto *addButton = new DtPrimaryButton(DtGlyph::Plus, u"Add Contact"_s, [] { ContactPages::openAddContact(); });
    addButton->setObjectName(u"addButton"_s);

    // A callback and not a number, so the placeholder rows follow the page size of whichever tab
    // is shown when it is called.
    const auto pageRows = [this] { return activePageSize(); };
    followTabState(m_home->isAllContactsLoading, m_home->allContactsLoadError, m_home->allContactsCount);
    followTabState(m_mine->isLoading, m_mine->loadError, m_mine->totalCount);
    // The tabs must be appended in the order of AllContacts, MyContacts and ContactLists, since
    // selectTab() stores the tab's index as m_tab and compares it with those constants. State is
    // given as callbacks, so each call reads the controller's present value.
    QList<DtRecordTab> tabs;
    tabs.append({.label = u"All Contacts"_s,
                 .what = u"contacts"_s,
                 .emptyText = u"No contacts found"_s,
                 .emptyGlyph = DtGlyph::People,
                 .isLoading = [this] { return m_home->isAllContactsLoading(); },
                 .isEmpty = [this] { return m_homeSource->items().isEmpty(); },
                 .total = [this] { return qint64(m_home->allContactsCount()); },
                 .loadError = [this] { return m_home->allContactsLoadError(); },
                 .placeholderRows = pageRows,
                 .selectedCount = [this] { return int(m_homeSource->selectedIds().size()); },
                 .clearSelection = [this] { m_homeSource->clearSelection(); }});
    tabs.append({.label = u"My Contacts"_s,
                 .what = u"contacts"_s,
                 .emptyText = u"No contacts found"_s,
                 .emptyGlyph = DtGlyph::People,
                 .isLoading = [this] { return m_mine->isLoading(); },
                 .isEmpty = [this] { return m_mySource->items().isEmpty(); },
                 .total = [this] { return qint64(m_mine->totalCount()); },
                 .loadError = [this] { return m_mine->loadError(); },
                 .placeholderRows = pageRows,
                 .selectedCount = [this] { return int(m_mySource->selectedIds().size()); },
                 .clearSelection = [this] { m_mySource->clearSelection(); }});
    tabs.append(controllerTab({.label = u"Contact List"_s,
                               .what = u"contact lists"_s,
                               .emptyText = u"No contact lists yet"_s,
                               .emptyGlyph = DtGlyph::Folder,
                               .placeholderRows = pageRows,
                               .makeSelectionBar = [this] { return new ContactListSelectionBar(*m_lists); }},
                              *m_lists, &ContactListController::contactLists, &ContactListController::totalCount,
                              &ContactListController::selectedIds, nullptr));
    buildFrame({.title = u"Contacts"_s,
                .subtitle = u"Browse, search, and manage contacts"_s,
                .actions = {m_exportButton, importButton, addButton},
                .cardName = u"contactsCard"_s,
                .cardRadius = 10,
                .largeEmptyMark = true},
               std::move(tabs), [this] { retryLoad(); }, [this] { deleteSelected(); });

    // The drawer edits the all-contacts filter whichever contact tab is shown.
    placeSearchToolbar(u"Search by name, email, phone, designation"_s, [this] { showContactFilterDrawerDesktop(this); });
    rebuildFooter(activePageSize(), m_page, 16);

    // Applying, removing or clearing a filter reloads the first page.
    m_home->allContactsFilter().appliedFilters.watch(this, [this] {
        // Only the page number moves here. The fetch belongs to the code that changes the filter,
        // as in the callback for removing a chip.
        if (m_page != 1)
            setPage(1);
    });
    m_home->allContacts.watch(this, [this] { updateBody(); });
    m_mine->contacts.watch(this, [this] { updateBody(); });
    m_lists->contactLists.watch(this, [this] { updateBody(); });
    // Each watch asks for the active tab's size and ignores which value changed. If the size of My
    // Contacts turns to 50 while All Contacts is shown with 20, the footer stays at 20.
    for (platform::RxInt *size : {&m_home->allContactsPageSize, &m_mine->pageSize, &m_listPageSize})
        size->watch(this, [this] { footer()->setPageSize(activePageSize()); });
    m_home->selectedContactIds.watch(this, [this] { showSelection(); });
    m_mine->selectedIds.watch(this, [this] { showSelection(); });
    m_lists->selectedIds.watch(this, [this] { showSelection(); });

    // The first fill takes much the same steps as selectTab() does later, so a part that depends
    // on the tab has to be handled in both places.
    syncFooterTotal();
    showTabStrip();
    // The filter drawer edits contact filters: there is none on the lists tab.
    m_toolbar->filterButton()->setVisible(m_tab != ContactLists);
    rebuildChips();
    showSelection();
    rebuildTable();
    updateBody();
}

ContactsScreenDesktop::~ContactsScreenDesktop()
{
    // The tables read through the sources, which go with the members below
    // before QWidget deletes the children.
    delete m_contactsTable;
    delete m_listTable;
}

ContactsSource &ContactsScreenDesktop::activeSource()
{
    // Only the two contact tabs have a source; with the lists tab shown this returns m_mySource.
    if (m_tab == AllContacts)
        return *m_homeSource;
    return *m_mySource;
}

int ContactsScreenDesktop::activePageSize() const
{
    // The contact controllers hold their own page size, while that of the lists belongs to this
    // page, which also hands it to the list table.
    switch (m_tab) {
    case AllContacts:
        return m_home->allContactsPageSize();
    case MyContacts:
        return m_mine->pageSize();
    default:
        return m_listPageSize();
    }
}

QWidget *ContactsScreenDesktop::shownTable() const
{
    // The two table classes differ, so both sides are cast to give the conditional one common
    // type.
    return m_tab == ContactLists ? static_cast<QWidget *>(m_listTable) : static_cast<QWidget *>(m_contactsTable);
}

// ---- state ------------------------------------------------------------------

void ContactsScreenDesktop::setPage(int page)
{
    // Moves the footer and the existing table to a page without fetching anything; callers load
    // afterwards where it is needed. Either table may be null, since rebuildTable() creates just
    // the one for the shown tab. The list table also gets the page size, because the lists
    // controller gathers the rows of all pages up to the current one.
    m_page = page;
    footer()->setCurrentPage(page);
    if (m_contactsTable)
        m_contactsTable->setPage(page);
    if (m_listTable)
        m_listTable->setPage(page, m_listPageSize());
}

// ---- building ---------------------------------------------------------------

void ContactsScreenDesktop::rebuildChips()
{
    clearSlot(m_chipsSlot);
    // Reset before the early return, so that m_chips does not go on pointing at the bar just taken
    // out of the slot when another tab is shown.
    m_chips = nullptr;
    if (m_tab != AllContacts)
        return;
    // The callbacks hold a guarded pointer and do nothing once the home controller is gone.
    QPointer<HomeController> home(m_home);
    m_chips = new DtAppliedFiltersBar(
        m_home->allContactsFilter().appliedFilters,
        [home](const QString &key, const QVariant &value) {
            if (!home)
                return;
            // The filter is removed before the load starts, so the request is made with the
            // remaining filters.
            home->allContactsFilter().removeAppliedFilter(key, value);
            [[maybe_unused]] auto loading = home->getContactData();
        },
        [home] {
            if (home)
                home->clearAllContactFilters();
        });
    m_chipsSlot->addWidget(m_chips);
}

void ContactsScreenDesktop::rebuildTable()
{
    // The old table goes before the new one is built, and both members are passed because either
    // may hold it. The list table takes m_page at construction, so m_page must already be set for
    // the new tab.
    dropTables(m_contactsTable, m_listTable);
    if (m_tab == ContactLists)
        m_listTable = placeTable(new ContactListTable(*m_lists, m_page, m_listPageSize(), m_body));
    else
        m_contactsTable = placeTable(new ContactsTable(activeSource(), m_body));
}

// ---- actions ----------------------------------------------------------------

void ContactsScreenDesktop::selectTab(int index)
{
    // Choosing the shown tab again does nothing, so its page, sort and table are kept; an index
    // outside the three tabs is ignored as well.
    if (index == m_tab || index < AllContacts || index > ContactLists)
        return;
    // Set before all the calls below: the chips, table, page size and active source are chosen by
    // m_tab, and would otherwise still be those of the tab being left.
    m_tab = index;
    m_page = 1;
    m_sort = {};
    if (m_tab == AllContacts)
        m_home->currentContactView.set(kAllView);
    // Each tab keeps its own search.
    const QString stored = m_tab == AllContacts ? m_home->searchQuery()
                           : m_tab == MyContacts ? m_mine->searchQuery()
                                                 : m_lists->searchQuery();
    if (m_searchText() != stored)
        m_searchText.set(stored);
    showTabStrip();
    m_toolbar->filterButton()->setVisible(m_tab != ContactLists);
    rebuildChips();
    showSelection();
    rebuildTable();
    syncFooterTotal();
    footer()->setPageSize(activePageSize());
    footer()->setCurrentPage(m_page);
    updateBody();
}

void ContactsScreenDesktop::onSearchChanged(const QString &text)
{
    // The page is reset before the controller hears of the text, because a narrower result may not
    // reach the page now shown. The text goes to the shown tab's controller alone, which is where
    // selectTab() finds it again.
    if (m_page != 1)
        setPage(1);
    switch (m_tab) {
    case AllContacts:
        m_home->onSearchChanged(text);
        break;
    case MyContacts:
        m_mine->onSearchChanged(text);
        break;
    default:
        m_lists->onSearchChanged(text);
        break;
    }
}

QCoro::Task<void> ContactsScreenDesktop::loadPage(int page)
{
    // The lists are fetched page after page until enough rows are held: page 3 at 20 rows needs
    // 60. The contact tabs instead ask for the wanted page directly.
    if (m_tab == ContactLists) {
        const auto nextPage = [](ContactListController &c) { return c.fetchContactLists(true); };
        co_await dtLoadPagesUntil(QPointer<ContactListController>(m_lists), &ContactListController::contactLists,
                                  nextPage, qsizetype(page) * m_listPageSize());
    } else if (m_tab == MyContacts) {
        QPointer<MyContactsController> mine(m_mine);
        // Cleared before the rows change, so contacts of the page being left do not stay selected
        // and get deleted with later ones.
        mine->clearSelection();
        co_await mine->fetchMyContactsPage(page);
    } else {
        QPointer<HomeController> home(m_home);
        home->clearSelection();
        // The old rows are removed first so that the new page stands alone. The call below carries
        // no page number, so allContactsPage has to be set before it.
        home->allContacts.clear();
        home->allContactsPage.set(page);
        co_await home->getContactData(ContactPageLoad{.loadMore = true});
    }
}

QCoro::Task<void> ContactsScreenDesktop::loadPageBusy(int page)
{
    // Runs the load under the busy state that goToPage(), changePageSize(), refreshActiveTab() and
    // retryLoad() test before starting, so these do not overlap.
    auto busy = whileBusy([this, page] { return loadPage(page); });
    co_await busy;
}

QCoro::Task<void> ContactsScreenDesktop::goToPage(int page)
{
    // Page numbers start at 1. A request outside the range, for the page already shown or during a
    // load is dropped, not queued.
    if (page < 1 || page > totalPages() || page == m_page || isBusy())
        co_return;
    setPage(page);
    co_await loadPageBusy(page);
}

QCoro::Task<void> ContactsScreenDesktop::changePageSize(int size)
{
    // The old size is read before it is overwritten, since the new page is worked out from both.
    // Page 3 at 10 rows begins with row 21, and keeping that row in view at 20 rows means page 2.
    const int current = activePageSize();
    if (size <= 0 || size == current || isBusy())
        co_return;
    // The first row on screen stays on screen.
    const int page = qMax(1, dtPageAfterSizeChange(m_page, current, size, activeTotal()));
    // The new size must be stored before the load below, because for the lists loadPage()
    // multiplies the page by it.
    if (m_tab == AllContacts)
        m_home->allContactsPageSize.set(size);
    else if (m_tab == MyContacts)
        m_mine->pageSize.set(size);
    else
        m_listPageSize.set(size);
    footer()->setPageSize(size);
    setPage(page);
    co_await loadPageBusy(page);
}

QCoro::Task<void> ContactsScreenDesktop::refreshActiveTab()
{
    if (isBusy())
        co_return;
    setPage(1);
    // This lambda only returns a task and does not wait itself, so it is an ordinary function
    // whose capture is not needed after it returns. The stated return type covers both branches.
    auto busy = whileBusy([this]() -> QCoro::Task<void> {
        if (m_tab != ContactLists)
            return loadPage(1);
        m_lists->clearSelection();
        return m_lists->fetchContactLists();
    });
    co_await busy;
}

QCoro::Task<void> ContactsScreenDesktop::retryLoad()
{
    // The page that failed is asked for again; the lists tab starts over.
    if (isBusy())
        co_return;
    // Page 1 and the lists go through the refresh, so the step below deals only with contact pages
    // from 2 upwards.
    if (m_tab == ContactLists || m_page <= 1) {
        co_await refreshActiveTab();
        co_return;
    }
    // Had page 4 failed, m_page would still be 4 and goToPage(4) would return at once. With 0 in
    // its place the call goes through, and setPage() puts 4 back.
    const int page = m_page;
    m_page = 0; // goToPage leaves the page shown alone
    co_await goToPage(page);
}

QCoro::Task<void> ContactsScreenDesktop::exportContacts(ExportMode mode)
{
    // My Contacts exports its own search and filters; the other tabs export
    // All Contacts.
    const bool mine = m_tab == MyContacts;
    // Filter, search, section and total are all read from one controller before the first wait, so
    // changing the tab during an export does not mix two sets of contacts.
    const QString filter = mine ? m_mine->filterController.generateFilterParams()
                                : m_home->allContactsFilter().generateFilterParams();
    const QString search = searchPart(mine ? m_mine->searchQuery() : m_home->searchQuery());
    const QString section = mine ? u"my"_s : u"all"_s;
    const int total = int(mine ? m_mine->totalCount() : m_home->allContactsCount());
    if (mode == ExportMode::AllData)
        co_await ContactExportHelper::exportAllData(this, filter, search, section, total);
    else
        co_await ContactExportHelper::exportPageWise(this, filter, search, section, total);
}

QCoro::Task<void> ContactsScreenDesktop::deleteSelected()
{
    // Fixed once at the start: if the tab changes while the confirmation is open, the deletion
    // still goes to the source whose contacts were selected.
    ContactsSource &source = activeSource();
    if (source.selectedIds().isEmpty())
        co_return;
    // The sources live with the page.
    const int count = int(source.selectedIds().size());
    // The dialog gets the address of the source's own id set, not a copy. The count for the
    // messages is taken beforehand, while the selection is still whole.
    auto deleting = deleteWhenConfirmed(ContactDialogs::showDeleteConfirmation(this, &source.selectedIds()),
                                        [&source] { return source.deleteSelected(); },
                                        dtDeleteTexts(count, u"contacts"_s, u"contact"_s));
    co_await deleting;
}
