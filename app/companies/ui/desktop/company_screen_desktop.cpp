/*
 * Runs the companies page with its three tabs, each over a controller of its own, sharing one
 * search field and one footer. selectTab switches the state and rebuildTab then replaces the
 * toolbar, table and footer. All Companies has its controller go to the page wanted, while the
 * other two tabs load on until enough rows are held and show a slice of them. Refreshes and page
 * changes run inside whileBusy, and further ones are ignored while the page is busy. After a wait
 * the code checks that the page still exists and which tab is shown.
 */
#include "app/companies/ui/desktop/company_screen_desktop.h"

#include "app/companies/ui/desktop/company_filter_drawers.h"

#include "app/companies/companies_controller.h"
#include "app/companies/company_list_steps.h"
#include "app/companies/company_tab_controllers.h"
#include "app/companies/ui/desktop/company_pages.h"
#include "app/companies/ui/desktop/company_table.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_body.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/saved_list_table.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/widgets/app_icon.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace company_screen_detail {

using CompanyListTable = SavedListTable<CompanyList, CompanyListController>;

} // namespace company_screen_detail

using namespace company_screen_detail;

int companyPageAfterResize(int page, int oldSize, int newSize, qint64 total)
{
    const int last = dtPageCount(total, newSize);
    // Keeps the first row of the old page in view. Page 3 at 20 rows starts at index 40: at 10
    // rows a page that is 40 / 10 + 1 = 5, at 50 it is page 1. newSize must not be 0;
    // changePageSize turns such sizes away beforehand.
    return qBound(1, (page - 1) * oldSize / newSize + 1, last);
}

CompanyScreenDesktop::CompanyScreenDesktop(QWidget *parent) : DtRecordListPage(parent)
{
    setObjectName(u"CompanyScreenDesktop"_s);
    m_ctrl = &CompaniesController::findOrPut();
    m_myCtrl = &MyCompaniesController::findOrPut();
    m_listCtrl = &CompanyListController::findOrPut();

    auto *importButton = new DtSecondaryButton(app_icon::icon(u"download"_s, 16, dt_style::dtColor(dt_style::kAccent)),
                                               u"Import Companies"_s, [] { CompanyPages::openImport(); });
    importButton->setObjectName(u"importCompaniesButton"_s);
    app_icon::markIcon(importButton, u"download"_s);
    auto *addButton = new DtPrimaryButton(DtGlyph::Plus, u"Add Company"_s, [] { CompanyPages::openAddCompany(); });
    addButton->setObjectName(u"addCompanyButton"_s);
    // The tabs are appended in the order of AllCompanies, MyCompanies and CompanyLists, since the
    // position of a tab is the index that selectTab takes.
    QList<DtRecordTab> tabs;
    // The number of placeholder rows is a function, so it follows a later change of the page size
    // or the tab.
    tabs.append(controllerTab({.label = u"All Companies"_s, .what = u"companies"_s, .emptyText = u"No companies found"_s, .emptyIcon = u"building"_s,
                               .placeholderRows = [this] { return activePageSize(); }},
                              *m_ctrl, &CompaniesController::companies, &CompaniesController::totalCompanies,
                              &CompaniesController::selectedCompanyIds, &CompaniesController::clearSelection));
    tabs.append(controllerTab({.label = u"My Companies"_s, .what = u"companies"_s, .emptyText = u"No companies found"_s, .emptyIcon = u"building"_s,
                               .placeholderRows = [this] { return activePageSize(); }},
                              *m_myCtrl, &MyCompaniesController::companies, &MyCompaniesController::totalCompanies,
                              &MyCompaniesController::selectedCompanyIds, &MyCompaniesController::clearSelection));
    tabs.append(controllerTab(
        {.label = u"Company List"_s, .what = u"company lists"_s, .emptyText = u"No company lists yet"_s, .emptyIcon = u"building"_s,
         .placeholderRows = [this] { return activePageSize(); }}, *m_listCtrl,
        &CompanyListController::companyLists, &CompanyListController::totalLists,
        &CompanyListController::selectedListIds, &CompanyListController::clearSelection));
    buildFrame({.title = u"Manage Companies"_s,
                .subtitle = u"Browse, search, and manage companies"_s,
                .actions = {importButton, addButton},
                .cardName = u"companiesCard"_s,
                .largeEmptyMark = true,
                .emptyMarkSize = 48},
               std::move(tabs), [this] { retryLoad(); }, [this] { confirmAndDeleteSelected(); });
    showTabStrip();

    // The controller can already hold a search from before this page was opened, so the field
    // starts with it.
    m_searchText.set(m_ctrl->searchQuery());
    // "Clear All" empties the controller's search: the field follows it.
    m_ctrl->searchQuery.watch(this, [this] {
        // Text typed into the field is stored in m_searchText before it goes to the controller, so
        // its echo compares equal and ends here. On another tab the field belongs to that tab's
        // search and is left alone.
        if (m_tab == AllCompanies && m_searchText() != m_ctrl->searchQuery())
            m_searchText.set(m_ctrl->searchQuery());
    });
    // A change of the filter chips shows page 1 of All Companies.
    m_ctrl->appliedFilters.watch(this, [this] {
        if (m_ctrl->currentPage() != 1)
            m_ctrl->currentPage.set(1);
        // The footer is shared by the tabs, so it follows only while All Companies is shown. It is
        // also tested because this watch is set up before the first footer is built.
        if (m_tab == AllCompanies && footer())
            footer()->setCurrentPage(1);
    });
    m_ctrl->companies.watch(this, [this] { updateBody(); });
    m_myCtrl->companies.watch(this, [this] {
        // The table of My Companies shows m_myPageRows, so the slice is cut again before the body
        // is brought up to date.
        syncMyPage();
        updateBody();
    });
    m_listCtrl->companyLists.watch(this, [this] { updateBody(); });
    for (platform::RxList<qint64> *ids : {&m_ctrl->selectedCompanyIds, &m_myCtrl->selectedCompanyIds, &m_listCtrl->selectedListIds})
        ids->watch(this, [this] { showSelection(); });
    // Building the tab comes last, as it uses the controllers, the frame and the search text
    // prepared above.
    syncMyPage();
    rebuildTab();
}

CompanyScreenDesktop::~CompanyScreenDesktop() = default;

// ---- state ------------------------------------------------------------------

int CompanyScreenDesktop::currentPage() const
{
    // All Companies keeps its page number in the controller; those of the other two tabs are held
    // by this widget and go with it.
    return m_tab == AllCompanies ? m_ctrl->currentPage() : m_tab == MyCompanies ? m_myPage : m_listPage;
}

int CompanyScreenDesktop::activePageSize() const
{
    return m_tab == AllCompanies ? m_ctrl->pageSize() : m_tab == MyCompanies ? m_myPageSize : m_listPageSize;
}

QWidget *CompanyScreenDesktop::shownTable() const
{
    return m_tab == CompanyLists ? m_listTable : static_cast<QWidget *>(m_companyTable);
}

platform::RxList<qint64> &CompanyScreenDesktop::selectionOfTab()
{
    return m_tab == AllCompanies ? m_ctrl->selectedCompanyIds
                                 : m_tab == MyCompanies ? m_myCtrl->selectedCompanyIds : m_listCtrl->selectedListIds;
}

void CompanyScreenDesktop::setPage(int page)
{
    setPageOf(m_tab, page);
}

// A page waited for belongs to the tab that asked for it: the footer and
// the table follow it only while that tab is still the one shown.
void CompanyScreenDesktop::setPageOf(int tab, int page)
{
    if (tab == AllCompanies)
        m_ctrl->currentPage.set(page);
    else if (tab == MyCompanies)
        m_myPage = page;
    else
        m_listPage = page;
    // The slice is cut even when another tab is shown, so the page number and the rows of My
    // Companies agree when the user comes back to it.
    if (tab == MyCompanies)
        syncMyPage();
    if (tab != m_tab)
        return;
    if (footer())
        footer()->setCurrentPage(page);
    // The cast relies on rebuildTab, which stores nothing but a CompanyListTable in m_listTable.
    // Page and size go together, so a changed size reaches the table this way too.
    if (tab == CompanyLists && m_listTable)
        static_cast<CompanyListTable *>(m_listTable)->setPage(m_listPage, m_listPageSize);
}

// The chosen page of My Companies alone, from the rows held.
void CompanyScreenDesktop::syncMyPage()
{
    const QList<CompanyData> &all = m_myCtrl->companies.values();
    // Page 3 at 20 rows starts at index 40; with 45 rows held the slice is the last 5, and a page
    // past the end gives an empty one. Widening before the multiplication keeps large page numbers
    // from overflowing an int.
    const qsizetype first = qsizetype(m_myPage - 1) * m_myPageSize;
    m_myPageRows.assignAll(first < all.size() ? all.mid(first, m_myPageSize) : QList<CompanyData>());
}

// ---- building ---------------------------------------------------------------

void CompanyScreenDesktop::rebuildTab()
{
    // The parts of the previous tab go first, because the toolbar, table and callbacks made below
    // are tied to the tab now chosen.
    clearTabParts();
    dropTables(m_companyTable, m_listTable);

    // The drawer edits the filters of All Companies, also when opened from
    // My Companies; saved lists have none.
    std::function<void()> filter;
    // The drawer's task is not waited for; it runs on after the local variable is gone.
    if (m_tab != CompanyLists)
        filter = [this] { [[maybe_unused]] auto drawer = showCompanyFilterDrawerDesktop(this); };
    placeSearchToolbar(u"Search by name, email, phone, designation"_s, std::move(filter));

    if (m_tab == AllCompanies) {
        QPointer<CompaniesController> ctrl(m_ctrl);
        m_chips = new DtAppliedFiltersBar(
            m_ctrl->appliedFilters,
            [ctrl](const QString &key, const QVariant &value) {
                if (ctrl)
                    ctrl->removeAppliedFilter(key, value);
            },
            [ctrl]() {
                if (!ctrl)
                    return;
                // The form is emptied ahead of the fetch, so that the fetch runs without the old
                // filters. The search field follows through the watch set up in the constructor.
                ctrl->clearFilterForm();
                ctrl->fetchFilteredCompanies();
            });
        m_chipsSlot->addWidget(m_chips);
    }

    if (m_tab == CompanyLists) {
        CompanyListTable::Spec spec;
        spec.fields = {&CompanyList::name, &CompanyList::createdByName};
        spec.lists = &CompanyListController::companyLists;
        spec.plural = u"company lists"_s;
        spec.singular = u"company list"_s;
        spec.noListsText = u"No company lists on this page"_s;
        spec.header = kDtGreyRuledHeader;
        spec.deleteColor = QColor(0xDB, 0x00, 0x00);
        spec.openDetail = [](const CompanyList &list) { CompanyPages::openListDetail(list.id, list.name); };
        // The table gets the page and size as they are now; later changes reach it through
        // setPageOf.
        m_listTable = placeTable(new CompanyListTable(*m_listCtrl, spec, m_listPage, m_listPageSize, m_body));
    } else {
        const bool all = m_tab == AllCompanies;
        CompanyTableActions actions;
        // The actions hold guarded pointers to the controllers and not the page itself, and test
        // them at each use.
        QPointer<CompaniesController> ctrl(m_ctrl);
        QPointer<MyCompaniesController> mine(m_myCtrl);
        actions.open = [](const CompanyData &c) { CompanyPages::openCompanyProfile(c.id, c.companyName); };
        if (all) {
            actions.toggle = [ctrl](qint64 id) { if (ctrl) ctrl->toggleCompanySelection(id); };
            actions.clear = [ctrl] { if (ctrl) ctrl->clearSelection(); };
            actions.deleteSelected = [ctrl]() -> QCoro::Task<ActionResult> {
                // With the controller gone the deletion ends as a failure with an empty text, so
                // it is not taken for a success.
                co_return ctrl ? co_await ctrl->deleteSelectedCompanies() : ActionResult::failed(QString());
            };
        } else {
            actions.toggle = [mine](qint64 id) { if (mine) mine->toggleCompanySelection(id); };
            actions.clear = [mine] { if (mine) mine->clearSelection(); };
            actions.deleteSelected = [mine]() -> QCoro::Task<ActionResult> {
                co_return mine ? co_await mine->deleteSelectedCompanies() : ActionResult::failed(QString());
            };
        }
        // All Companies shows the controller's list as it is, while My Companies shows the slice
        // that syncMyPage cuts from the rows held. The selection comes straight from the
        // controller in both cases.
        m_companyTable = placeTable(new CompanyTable(all ? m_ctrl->companies : m_myPageRows,
                                                     all ? m_ctrl->selectedCompanyIds : m_myCtrl->selectedCompanyIds,
                                                     std::move(actions), kDtGreyRuledHeader, m_body));
    }

    rebuildFooter(activePageSize(), currentPage(), 20);
    // The selection and the body state are shown last, when the table and the footer they concern
    // are in place.
    showSelection();
    updateBody();
}

// ---- actions ----------------------------------------------------------------

void CompanyScreenDesktop::selectTab(int index)
{
    // Choosing the tab already shown does not rebuild it, and an index outside the three tabs is
    // ignored.
    if (index == m_tab || index < AllCompanies || index > CompanyLists)
        return;
    m_tab = index;
    // Only the saved lists go back to page 1 on a switch; the other two tabs keep their page
    // numbers.
    m_listPage = 1;
    showTabStrip();
    // The sort belongs to the columns of the tab being left, so it is not carried over.
    m_sort = DtSort{};
    // Each controller keeps its own search, and the shared field takes over that of the new tab
    // before the toolbar is placed again.
    const QString search = m_tab == AllCompanies ? m_ctrl->searchQuery()
                           : m_tab == MyCompanies ? m_myCtrl->searchQuery()
                                                  : m_listCtrl->searchQuery();
    if (search != m_searchText())
        m_searchText.set(search);
    rebuildTab();
}

void CompanyScreenDesktop::onSearchChanged(const QString &text)
{
    m_searchText.set(text);
    if (m_tab == AllCompanies)
        m_ctrl->onSearchChanged(text);
    else if (m_tab == MyCompanies)
        m_myCtrl->onSearchChanged(text);
    else
        m_listCtrl->onSearchChanged(text);
}

QCoro::Task<void> CompanyScreenDesktop::refreshActiveTab()
{
    if (isBusy())
        co_return;
    auto busy = whileBusy([this]() -> QCoro::Task<void> {
        QPointer<CompanyScreenDesktop> self(this);
        // The tab is noted before the wait, since the user can switch tabs meanwhile; the page
        // number then set is that of the tab that was refreshed.
        const int tab = m_tab;
        if (tab == CompanyLists) {
            m_listCtrl->clearSelection();
            // The saved lists turn to page 1 before loading. My Companies does so only after its
            // load, and only if this page still exists.
            setPage(1);
            co_await m_listCtrl->fetchCompanyLists();
        } else if (tab == MyCompanies) {
            m_myCtrl->clearSelection();
            co_await m_myCtrl->fetchMyCompanies();
            if (self)
                self->setPageOf(tab, 1);
        } else {
            m_ctrl->clearSelection();
            co_await m_ctrl->goToPage(1);
        }
    });
    co_await busy;
}

// Page 1 goes through the refresh, which fetches from the start; a later page goes through
// goToPage, which for My Companies and the saved lists loads on until the rows of that page are
// held.
QCoro::Task<void> CompanyScreenDesktop::retryLoad()
{
    // The page that failed is asked for again.
    if (currentPage() <= 1)
        co_await refreshActiveTab();
    else
        co_await goToPage(currentPage());
}

QCoro::Task<void> CompanyScreenDesktop::loadMyUntil(qsizetype wanted)
{
    // The flag sets this call apart from the plain fetch of a refresh: it is the step that is
    // repeated until the wanted number of rows is held.
    const auto nextPage = [](MyCompaniesController &c) { return c.fetchMyCompanies(true); };
    co_await dtLoadPagesUntil(QPointer<MyCompaniesController>(m_myCtrl), &MyCompaniesController::companies, nextPage,
                              wanted);
}

QCoro::Task<void> CompanyScreenDesktop::loadListsUntil(qsizetype wanted)
{
    const auto nextPage = [](CompanyListController &c) { return c.fetchCompanyLists(true); };
    co_await dtLoadPagesUntil(QPointer<CompanyListController>(m_listCtrl), &CompanyListController::companyLists,
                              nextPage, wanted);
}

QCoro::Task<void> CompanyScreenDesktop::goToPage(int page)
{
    // A page below 1, or a request made while the page is busy, is dropped and not queued.
    if (page < 1 || isBusy())
        co_return;
    auto busy = whileBusy([this, page]() -> QCoro::Task<void> {
        QPointer<CompanyScreenDesktop> self(this);
        const int tab = m_tab;
        if (tab == AllCompanies) {
            m_ctrl->clearSelection();
            // The footer shows the new page at once, without waiting for the controller's load.
            if (footer())
                footer()->setCurrentPage(page);
            co_await m_ctrl->goToPage(page);
        } else if (tab == MyCompanies) {
            m_myCtrl->clearSelection();
            // Rows are held from the first one on, so page 3 at 20 rows needs 60 of them before
            // its slice can be cut.
            co_await loadMyUntil(qsizetype(page) * m_myPageSize);
            if (self)
                self->setPageOf(tab, page);
        } else {
            // Unlike on the other two tabs, turning the page here leaves the selection as it is.
            co_await loadListsUntil(qsizetype(page) * m_listPageSize);
            if (self)
                self->setPageOf(tab, page);
        }
    });
    co_await busy;
}

QCoro::Task<void> CompanyScreenDesktop::changePageSize(int size)
{
    const int old = activePageSize();
    if (size == old || size <= 0)
        co_return;
    // Worked out before any size is stored, because it needs the old size and the page that goes
    // with it.
    const int page = companyPageAfterResize(currentPage(), old, size, tabTotal());
    auto busy = whileBusy([this, size, page]() -> QCoro::Task<void> {
        QPointer<CompanyScreenDesktop> self(this);
        if (footer())
            footer()->setPageSize(size);
        if (m_tab == AllCompanies) {
            // The size is set before goToPage, so that the controller's load can use the new one.
            m_ctrl->pageSize.set(size);
            m_ctrl->clearSelection();
            setPage(page);
            co_await m_ctrl->goToPage(page);
        } else if (m_tab == MyCompanies) {
            m_myPageSize = size;
            m_myCtrl->clearSelection();
            setPage(page);
            co_await loadMyUntil(qsizetype(page) * size);
            // setPage cut the slice from the rows held before the load, so it is cut again now
            // that more may have arrived.
            if (self)
                   syncMyPage();
        } else {
            // The size has to be stored before setPage, which passes it on to the table.
            m_listPageSize = size;
            setPage(page);
            co_await loadListsUntil(qsizetype(page) * size);
        }
    });
    co_await busy;
}

QCoro::Task<void> CompanyScreenDesktop::confirmAndDeleteSelected()
{
    // The count is taken before the question is asked and is used for its wording and for the
    // result texts; with nothing selected no question appears.
    const int n = int(selectionOfTab().size());
    if (n == 0)
        co_return;
    // Saved lists have a helper that both asks and deletes, so the rest of this method deals with
    // companies only.
    if (m_tab == CompanyLists) {
        auto deleting = confirmDeleteSelectedSavedLists(this, *m_listCtrl, u"company lists"_s, u"company list"_s);
        co_await deleting;
        co_return;
    }
    const QString text = u"Are you sure you want to delete %1 %2? This action cannot be undone."_s
        .arg(QString::number(n), n == 1 ? u"company"_s : u"companies"_s);
    // The deletion is passed as a function, so nothing is deleted before the answer. It picks the
    // controller by the tab shown when it runs.
    auto deleting = deleteWhenConfirmed(dtConfirmDelete(this, {u"Delete companies?"_s, text}, DtConfirmLook::FilledButton,
                                                        u"companiesBulkDeleteConfirm"_s),
                                        [this] {
                                     return m_tab == AllCompanies ? m_ctrl->deleteSelectedCompanies()
                                                                         : m_myCtrl->deleteSelectedCompanies();
                                 },
                                        dtDeleteTexts(n, u"companies"_s, u"company"_s));
    co_await deleting;
}
