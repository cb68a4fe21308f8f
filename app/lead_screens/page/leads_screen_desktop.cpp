/*
 * Runs the Manage Leads page: three tabs, two of them over lead sources and one over the
 * saved-list controller, taking turns in one frame with a search field, filter chips, table and
 * footer. The tab, page number and sort are kept here; rows, totals, filters and selections stay
 * in the controllers, which the page watches to refresh itself. Changing the tab starts the load
 * that tab needs and rebuilds the slots. Page moves, size changes and refreshes are refused while
 * the page is busy, and they show the new page number before their load begins.
 */
#include "app/lead_screens/page/leads_screen_desktop.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/lead_screens/page/lead_delete_confirm.h"
#include "app/lead_screens/page/lead_filter_drawer.h"
#include "app/lead_screens/page/lead_list_table.h"
#include "app/lead_screens/page/lead_table.h"
#include "app/leads/lead_export_helper.h"
#include "app/leads/lead_list_controller.h"
#include "app/leads/leads_controller.h"
#include "app/leads/my_leads_controller.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/widgets/anchored_popup.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;
using namespace dt_style;

LeadsScreenDesktop::LeadsScreenDesktop(QWidget *parent) : DtRecordListPage(parent)
{
    setObjectName(u"LeadsScreenDesktop"_s);
    auto &locator = platform::Locator::instance();
    // The controller belongs to the locator, not to the page, so its rows, page and search can
    // outlast a visit; that is why the constructor takes over its state instead of starting
    // afresh.
    m_ctrl = &locator.findOrPut<LeadsController>([] { return std::make_unique<LeadsController>(); });
    m_myCtrl = &dtRegisteredOrLazy<MyLeadsController>();
    m_listCtrl = &dtRegisteredOrLazy<LeadListController>();
    m_allSource = std::make_unique<AllLeadsSource>(*m_ctrl);
    m_mySource = std::make_unique<MyLeadsSource>(*m_myCtrl, *m_ctrl);
    // The page opens on All Leads, so the search field starts with the text that controller is
    // still searching by.
    m_searchText.set(m_ctrl->searchText());

    m_exportButton = makeExportButton([this] {
        // The button is read through `this` at the click, when the assignment around this lambda
        // is long done.
        openExportMenu(m_exportButton, u"leadExportMenu"_s, DtGlyph::Table,
                       [this](bool all) { exportLeads(all ? ExportMode::AllData : ExportMode::PageWise); });
    });
    auto *importButton = new DtSecondaryButton(DtGlyph::Download, u"Import Leads"_s, [this] { openImport(); });
    auto *addButton = new DtPrimaryButton(DtGlyph::Plus, u"Add Lead"_s, [this] { openAddLead(); });

    // Each lead tab reads its source; the lists tab its controller.
    const auto leadTab = [this](const QString &label, LeadsSource *source, platform::RxInt *total,
                                platform::Rx<std::optional<QString>> *failure) {
        return DtRecordTab{.label = label,
                           .what = u"leads"_s,
                           .emptyText = u"No leads found"_s,
                           .emptyGlyph = DtGlyph::PersonSearch,
                           .isLoading = [source] { return source->isLoading()(); },
                           .isEmpty = [source] { return source->items().isEmpty(); },
                           .total = [total] { return qint64((*total)()); },
                           .loadError = [failure] { return (*failure)(); },
                           .placeholderRows = [this] { return activePageSize(); },
                           .selectedCount = [source] { return int(source->selectedIds().size()); },
                           .clearSelection = [source] { source->clearSelection(); }};
    };
    // The order of the tabs has to match AllLeads, MyLeads and LeadLists, because m_tab is an
    // index compared with those values throughout.
    QList<DtRecordTab> tabs{leadTab(u"All Leads"_s, m_allSource.get(), &m_ctrl->totalCount, &m_ctrl->loadError),
                            leadTab(u"My Leads"_s, m_mySource.get(), &m_myCtrl->totalCount, &m_myCtrl->loadError)};
    followTabState(m_ctrl->isLoading, m_ctrl->loadError, m_ctrl->totalCount);
    followTabState(m_myCtrl->isLoading, m_myCtrl->loadError, m_myCtrl->totalCount);
    tabs.append(controllerTab({.label = u"Lead List"_s,
                               .what = u"lead lists"_s,
                               .emptyText = u"No lead lists yet"_s,
                               .emptyGlyph = DtGlyph::PersonSearch,
                               .placeholderRows = [this] { return m_listPageSize(); },
                               .makeSelectionBar = [this] { return new LeadListSelectionBar(*m_listCtrl); }},
                              *m_listCtrl, &LeadListController::leadLists, &LeadListController::totalCount,
                              &LeadListController::selectedIds, nullptr));
    buildFrame({.title = u"Manage Leads"_s,
                .subtitle = u"Browse, search, and manage leads"_s,
                .actions = {m_exportButton, importButton, addButton},
                .cardName = u"leadsCard"_s,
                .cardRadius = 10,
                .largeEmptyMark = true},
               std::move(tabs), [this] { retryLoad(); }, [this] { deleteSelectedLeads(); });
    // The all-leads rows may still be a later page from the last visit.
    m_page = qBound(1, m_ctrl->currentPage(), totalPages());

    placeSearchToolbar(u"Search by name, email, phone, designation"_s, [this] { openFilterDrawer(); });

    // Applying or removing a filter reloads the first page: the footer follows.
    for (platform::RxList<AppliedFilter> *chips : {&m_ctrl->appliedFilters, &m_myCtrl->appliedFilters})
        chips->watch(this, [this] {
            if (m_page != 1)
                setPage(1);
        });
    m_ctrl->leads.watch(this, [this] { updateBody(); });
    m_myCtrl->leads.watch(this, [this] { updateBody(); });
    m_listCtrl->leadLists.watch(this, [this] { updateBody(); });
    // The footer follows a page size changed anywhere.
    for (platform::RxInt *size : {&m_ctrl->pageSize, &m_mySource->pageSize(), &m_listPageSize})
        size->watch(this, [this] {
            // The watches are set before rebuildTab() has placed a footer, so there may be none to
            // update yet.
            if (footer())
                footer()->setPageSize(activePageSize());
        });
    m_ctrl->selectedIds.watch(this, [this] { showSelection(); });
    m_myCtrl->selectedIds.watch(this, [this] { showSelection(); });
    m_listCtrl->selectedIds.watch(this, [this] { showSelection(); });

    // Comes last, as it needs the frame, the sources and the page number worked out above.
    rebuildTab();
}

LeadsScreenDesktop::~LeadsScreenDesktop()
{
    // The tables read through the sources, which go with the members below
    // before QWidget deletes the children.
    delete m_leadsTable;
    // One table at most exists at a time; deleting the other, null pointer does nothing.
    delete m_listTable;
}

LeadsSource &LeadsScreenDesktop::activeSource()
{
    if (m_tab == AllLeads)
        return *m_allSource;
    // Every tab but All Leads gets the My Leads source, so goToPage() and rebuildTable() deal with
    // the lists tab before they ask for one.
    return *m_mySource;
}

int LeadsScreenDesktop::activePageSize() const
{
    // Each tab has a page size of its own, so a size chosen on one leaves the others alone.
    if (m_tab == LeadLists)
        return m_listPageSize();
    return m_tab == AllLeads ? m_ctrl->pageSize() : m_mySource->pageSize()();
}

QWidget *LeadsScreenDesktop::shownTable() const
{
    return m_tab == LeadLists ? static_cast<QWidget *>(m_listTable) : static_cast<QWidget *>(m_leadsTable);
}

// ---- state ------------------------------------------------------------------

void LeadsScreenDesktop::setPage(int page)
{
    // Moves the page number, the footer and whichever table exists. Starting the matching load is
    // left to the caller or, after a search or filter change, to the controller.
    m_page = page;
    if (footer())
        footer()->setCurrentPage(page);
    if (m_leadsTable)
        m_leadsTable->setPage(page);
    if (m_listTable)
        m_listTable->setPage(page, m_listPageSize());
}

// ---- building ---------------------------------------------------------------

void LeadsScreenDesktop::rebuildTab()
{
    // The steps read m_tab and m_page, so both must be set before this is called, as selectTab()
    // does.
    showTabStrip();
    rebuildChips();
    showSelection();
    rebuildTable();
    rebuildFooter(activePageSize(), m_page, 16);
    updateBody();
}

void LeadsScreenDesktop::rebuildChips()
{
    // Lead lists have no filter chips: on that tab the slot stays empty and m_chips null.
    clearSlot(m_chipsSlot);
    m_chips = nullptr;
    // Both lead controllers keep their filters the same way.
    const auto chipsOf = [](auto *controller) {
        // The bar's callbacks hold the controller weakly, because the locator owns it and it may
        // be gone when a chip is clicked.
        QPointer ctrl(controller);
        return new DtAppliedFiltersBar(
            controller->appliedFilters,
            [ctrl](const QString &key, const QVariant &value) {
                if (!ctrl)
                    return;
                // Reloads with the other filters as applied; an Apply here
                // would take an edit left in the drawer.
                ctrl->removeAppliedFilter(key, value);
            },
            [ctrl] {
                if (!ctrl)
                    return;
                // Clearing has to come first, since applying takes the filter fields as they stand
                // at that moment.
                ctrl->clearLeadFilter();
                ctrl->applyLeadFilters();
            });
    };
    if (m_tab == AllLeads)
        m_chips = chipsOf(m_ctrl);
    else if (m_tab == MyLeads)
        m_chips = chipsOf(m_myCtrl);
    if (m_chips)
        m_chipsSlot->addWidget(m_chips);
}

void LeadsScreenDesktop::rebuildTable()
{
    // Both tables go before the new one is made, so shownTable() and setPage() never meet a table
    // of the tab just left.
    dropTables(m_leadsTable, m_listTable);
    if (m_tab == LeadLists) {
        m_listTable = placeTable(new LeadListTable(*m_listCtrl, m_page, m_listPageSize(), m_body));
    } else {
        auto *table = new LeadsTable(activeSource(), m_body);
        // A new LeadsTable starts at page 1 and has to be told the page the footer shows.
        table->setPage(m_page);
        m_leadsTable = placeTable(table);
    }
}

// ---- actions ----------------------------------------------------------------

void LeadsScreenDesktop::selectTab(int index)
{
    // Choosing the tab already shown does nothing, so it neither reloads nor loses the sort or the
    // selection.
    if (index == m_tab || index < AllLeads || index > LeadLists)
        return;
    m_tab = index;
    m_sort = {};
    // Each tab keeps its own search.
    const QString stored = m_tab == AllLeads ? m_ctrl->searchText()
                           : m_tab == MyLeads ? m_myCtrl->searchText()
                                              : m_listCtrl->searchText();
    // m_tab is the new tab by now, so if setting the text sets off a search, it reaches the
    // controller the text came from.
    if (m_searchText() != stored)
        m_searchText.set(stored);
    // My Leads and the lists start over, without ticks and on page 1. The loads are started but
    // not awaited, so the tab is rebuilt at once and the watched rows fill it when they arrive.
    if (m_tab == MyLeads) {
        m_myCtrl->clearSelection();
        m_myCtrl->fetchMyLeads();
    } else if (m_tab == LeadLists) {
        m_listCtrl->clearSelection();
        m_listCtrl->fetchLeadLists();
    }
    // The all-leads rows stay as loaded: the footer shows their page.
    m_page = m_tab == AllLeads ? qBound(1, m_ctrl->currentPage(), totalPages()) : 1;
    rebuildTab();
}

void LeadsScreenDesktop::onSearchChanged(const QString &text)
{
    switch (m_tab) {
    case AllLeads:
        m_ctrl->onSearchChanged(text);
        break;
    case MyLeads:
        m_myCtrl->onSearchChanged(text);
        break;
    default:
        m_listCtrl->onSearchChanged(text);
        break;
    }
    // The controller reloads its first page; the footer follows at once.
    if (m_page != 1)
        setPage(1);
}

QCoro::Task<void> LeadsScreenDesktop::goToPage(int page)
{
    // A page outside the range, the page already shown and a request during another load are all
    // dropped without a message.
    if (page <= 0 || page > totalPages() || page == m_page || isBusy())
        co_return;
    setPage(page);
    if (m_tab == LeadLists) {
        // Lists are held from the first page on and the table cuts its page out of them, so enough
        // must be loaded to reach it: page 3 at size 20 asks for 3 * 20 = 60 lists.
        auto busy = whileBusy([this, page] {
            return dtLoadPagesUntil(QPointer<LeadListController>(m_listCtrl), &LeadListController::leadLists,
                                       [](LeadListController &c) { return c.fetchLeadLists(true); },
                                       qsizetype(page) * m_listPageSize());
        });
        co_await busy;
        co_return;
    }
    LeadsSource &source = activeSource();
    // The task is named before it is awaited, because a lambda made inside the co_await would be
    // destroyed twice.
    auto busy = whileBusy([&source, page] {
        // The ticks go before the rows change, so a later bulk delete cannot take in leads of the
        // page left behind.
        source.clearSelection();
        return source.goToPage(page);
    });
    co_await busy;
}

QCoro::Task<void> LeadsScreenDesktop::retryLoad()
{
    // The page that failed is asked for again.
    if (isBusy())
        co_return;
    // The first page is loaded again as a refresh, which also clears the selection; later pages
    // take the way through goToPage().
    if (m_page <= 1) {
        co_await refreshActiveTab();
        co_return;
    }
    // Copied first, since m_page is overwritten before the call.
    const int page = m_page;
    m_page = 0; // goToPage leaves the page shown alone
    co_await goToPage(page);
}

QCoro::Task<void> LeadsScreenDesktop::changePageSize(int size)
{
    // Read before any size is set, because the new page is worked out from the old size: page 3 at
    // 20 begins with row 41, which at 50 a page lies on page 1.
    const int current = activePageSize();
    if (size <= 0 || size == current || isBusy())
        co_return;
    // The first row on screen stays on screen.
    const int page = qMax(1, dtPageAfterSizeChange(m_page, current, size, activeTotal()));
    // The lambda is no coroutine itself: it changes the state, then returns the task of the one
    // load that fits the tab, so its captures need not outlast the call.
    auto busy = whileBusy([this, size, page]() -> QCoro::Task<void> {
        if (m_tab == AllLeads) {
            // The server answers pages of the new size: the rows held go.
            m_ctrl->pageSize.set(size);
            m_ctrl->clearSelection();
            m_ctrl->leads.clear();
            // Having reached the end at the old size says nothing about the emptied list, so more
            // rows are expected again.
            m_ctrl->hasMore.set(true);
        } else if (m_tab == MyLeads) {
            m_mySource->pageSize().set(size);
        } else {
            m_listPageSize.set(size);
        }
        // Has to follow the new size, because setPage() hands m_listPageSize() to the list table
        // along with the page.
        setPage(page);
        footer()->setPageSize(size);
        updateBody();
        if (m_tab == AllLeads)
            return m_ctrl->goToPage(page);
        if (m_tab == MyLeads)
            return m_mySource->goToPage(page);
        return dtLoadPagesUntil(QPointer<LeadListController>(m_listCtrl), &LeadListController::leadLists,
                                   [](LeadListController &c) { return c.fetchLeadLists(true); }, qsizetype(page) * size);
    });
    co_await busy;
}

QCoro::Task<void> LeadsScreenDesktop::refreshActiveTab()
{
    if (isBusy())
        co_return;
    // The footer and table go to page 1 at once, before the answer arrives.
    setPage(1);
    auto busy = whileBusy([this]() -> QCoro::Task<void> {
        if (m_tab == LeadLists) {
            // The selection is dropped on each tab before reloading, since the ticked rows may not
            // be among those that come back.
            m_listCtrl->clearSelection();
            return m_listCtrl->fetchLeadLists();
        }
        if (m_tab == MyLeads) {
            m_myCtrl->clearSelection();
            return m_myCtrl->fetchMyLeads();
        }
        m_ctrl->clearSelection();
        return m_ctrl->goToPage(1);
    });
    co_await busy;
}

void LeadsScreenDesktop::openFilterDrawer()
{
    // The drawer edits the all-leads filters whichever tab is shown.
    showLeadFilterDrawerDesktop(this);
}

void LeadsScreenDesktop::openImport()
{
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
    // Without a navigation controller there is nowhere to push the page, so the button does
    // nothing.
    if (!nav)
        return;
    const QString title = u"Import Leads"_s;
    nav->push(ShellPages::create(kImportLeadLandingPageId, title), title);
}

void LeadsScreenDesktop::openAddLead()
{
    LeadPages::openAddLead();
}

QCoro::Task<void> LeadsScreenDesktop::exportLeads(ExportMode mode)
{
    // Whatever tab is shown, the export covers the all-leads result.
    if (mode == ExportMode::AllData) {
        co_await LeadExportHelper::exportXlsxAllData(this);
        co_return;
    }
    // The controller's own page is used, not m_page, which counts the pages of another tab when
    // one is shown.
    co_await LeadExportHelper::exportXlsxPageWise(this, m_ctrl->currentPage());
}

QCoro::Task<void> LeadsScreenDesktop::deleteSelectedLeads()
{
    LeadsSource &source = activeSource();
    // Counted before the question is asked: the deletion may empty the selection, while the
    // question and the closing message both need this number.
    const int count = int(source.selectedIds().size());
    if (count == 0)
        co_return;
    // The sources live with the page.
    auto deleting = deleteWhenConfirmed(confirmLeadDelete(this, leadBulkDeleteTexts(count)),
                                        [&source] { return source.deleteSelected(); },
                                        dtDeleteTexts(count, u"leads"_s, u"lead"_s));
    co_await deleting;
}
