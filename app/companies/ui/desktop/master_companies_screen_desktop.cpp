/*
 * Shows the controller's master companies one page at a time, over a list that grows as further
 * pages are fetched. Rows flow one way: the controller's companies are sorted and sliced into
 * m_pageRows by syncPage, and the table shows that slice. Searches, filters and deletes go to the
 * controller, whose watched values then call back to refresh the rows, the footer total and the
 * selection bar. updateBody alone picks which panel is visible, and it reads m_pageRows, so
 * syncPage has to run before it. Page changes pass through goToPage, where m_pageLoads lets only
 * the newest request settle the page.
 */
#include "app/companies/ui/desktop/master_companies_screen_desktop.h"

#include "app/companies/ui/desktop/company_filter_drawers.h"

#include "app/companies/company_list_steps.h"
#include "app/companies/master_company_controller.h"
#include "app/companies/ui/desktop/company_pages.h"
#include "app/companies/ui/desktop/company_screen_desktop.h"
#include "app/companies/ui/desktop/company_table.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_body.h"
#include "app/lists/table/dt_list_page_frame.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_record_list_page.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

MasterCompaniesScreenDesktop::MasterCompaniesScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"MasterCompaniesScreenDesktop"_s);
    m_ctrl = &MasterCompanyController::findOrPut();
    QVBoxLayout *cardColumn = dtListPageFrame(this, {.title = u"Master Companies"_s,
                                                     .subtitle = u"Browse and view master companies"_s,
                                                     .cardName = u"masterCompaniesCard"_s,
                                                     .flushHeader = true});
    QWidget *card = cardColumn->parentWidget();

    // The controller may still hold a search from an earlier visit; the field starts with it so
    // that it matches the rows.
    m_searchText.set(m_ctrl->searchQuery());
    // Callbacks that need only the controller hold this guarded pointer and do nothing once it is
    // gone.
    QPointer<MasterCompanyController> ctrl(m_ctrl);
    auto *toolbar = new DtSearchToolbar(
        m_searchText,
        [this](const QString &text) {
            m_searchText.set(text);
            backToFirstPage();
            m_ctrl->onSearchChanged(text);
        },
        u"Search by name, email, phone, designation"_s,
        [this] { [[maybe_unused]] auto drawer = showMasterCompanyFilterDrawerDesktop(this); },
        [this] {
            backToFirstPage();
            m_ctrl->clearSelection();
            m_ctrl->refreshMasterCompany();
        });
    cardColumn->addWidget(toolbar);
    cardColumn->addWidget(new DtAppliedFiltersBar(
        m_ctrl->appliedFilters,
        [ctrl](const QString &key, const QVariant &value) {
            if (!ctrl)
                return;
            // Reloads with the other filters as applied; an Apply here
            // would take an edit left in the drawer.
            ctrl->removeAppliedFilter(key, value);
            ctrl->refreshMasterCompany();
        },
        [ctrl] {
            if (ctrl)
                ctrl->clearMasterCompanyFilter();
        }));
    m_selectionBar = new DtSelectionBar(
        0, [ctrl] { if (ctrl) ctrl->clearSelection(); }, [this] { confirmAndDeleteSelected(); }, card);
    m_selectionBar->setVisible(false);
    cardColumn->addWidget(m_selectionBar);

    m_body = new QStackedWidget(card);
    cardColumn->addWidget(m_body, 1);
    m_empty = dtEmptyPanel(m_emptyLabel, m_body, dtGlyphName(DtGlyph::Building));
    m_body->addWidget(m_empty);
    m_shimmer = new DtListShimmer(m_pageSize, true, m_body);
    m_body->addWidget(m_shimmer);
    // Retry asks for the current page again. The lower bound matters because goToPage ignores
    // pages below 1.
    m_failed = new DtLoadErrorPanel(u"companies"_s, [this] { goToPage(qMax(1, m_page)); }, m_body);
    m_body->addWidget(m_failed);

    CompanyTableActions actions;
    actions.toggle = [ctrl](qint64 id) { if (ctrl) ctrl->toggleCompanySelection(id); };
    actions.clear = [ctrl] { if (ctrl) ctrl->clearSelection(); };
    // With the controller gone, the delete reports a failure without a reason instead of calling
    // into it.
    actions.deleteSelected = [ctrl]() -> QCoro::Task<ActionResult> {
        co_return ctrl ? co_await ctrl->deleteSelectedCompanies() : ActionResult::failed(QString());
    };
    actions.open = [](const CompanyData &c) { CompanyPages::openCompanyProfile(c.id, c.companyName, true); };
    // canDelete keeps its default of true, so a row offers View and Delete.
    actions.viewOnly = true;
    actions.rowDeleteCountsOne = true;
    // The table gets the current slice as its rows but the controller's whole selection, so the
    // selection can include companies on other pages.
    m_table = new CompanyTable(m_pageRows, m_ctrl->selectedCompanyIds, std::move(actions), DtHeaderLook{}, m_body);
    m_table->setSortHandler([this](const QString &key) { onSort(key); });
    m_body->addWidget(m_table);

    m_ctrl->totalCompanies.watch(this, [this] { syncFooterTotal(); });
    m_ctrl->loadError.watch(this, [this] {
        syncFooterTotal();
        updateBody();
    });
    // Sets the total before the footer is built on it, so the footer starts with the right count.
    syncFooterTotal();
    m_footer = new DtTableFooter(
        m_footerTotal, m_pageSize, m_page, [this](int size) { changePageSize(size); },
        [this](int page) { goToPage(page); }, 20);
    cardColumn->addWidget(m_footer);

    // Covers every change of the applied filters, whether from a chip or from elsewhere. On page 1
    // there is nothing to reset, and new rows arrive through the companies watcher below.
    // Registered after the footer exists, since backToFirstPage writes to it.
    m_ctrl->appliedFilters.watch(this, [this] {
        if (m_page != 1)
            backToFirstPage();
    });
    m_ctrl->companies.watch(this, [this] {
        syncPage();
        updateBody();
    });
    m_ctrl->isLoading.watch(this, [this] { updateBody(); });
    m_ctrl->selectedCompanyIds.watch(this, [this] {
        const int count = int(m_ctrl->selectedCompanyIds.size());
        m_selectionBar->setCount(count);
        m_selectionBar->setVisible(count > 0);
    });
    syncPage();
    updateBody();
}

MasterCompaniesScreenDesktop::~MasterCompaniesScreenDesktop() = default;

// Page 1 in the table and the footer alike, as a new search, a refresh or
// other filters start the list over.
void MasterCompaniesScreenDesktop::backToFirstPage()
{
    // The page number must change before syncPage, which cuts the rows by it.
    m_page = 1;
    m_footer->setCurrentPage(1);
    syncPage();
    updateBody();
}

// The shown page of the loaded rows, in the page's sort order.
void MasterCompaniesScreenDesktop::syncPage()
{
    // Sorts all loaded rows and then cuts the page, so a sort can move a company to another page;
    // rows not fetched yet take no part.
    const QList<CompanyData> sorted = sortedCompanies(m_ctrl->companies.values(), m_sort);
    // Page 3 at 20 rows starts at index 40; of 45 loaded rows it shows the last 5. A page that
    // starts past the end gives an empty list, which updateBody reports as an empty page.
    const qsizetype first = qsizetype(m_page - 1) * m_pageSize;
    m_pageRows.assignAll(first < sorted.size() ? sorted.mid(first, m_pageSize) : QList<CompanyData>());
}

QWidget *MasterCompaniesScreenDesktop::bodyWidget() const
{
    return m_body->currentWidget();
}

// The label keeps its last text while another panel is shown, so the text counts only when the
// empty panel is the visible one.
QString MasterCompaniesScreenDesktop::emptyMessage() const
{
    return m_body->currentWidget() == m_empty ? m_emptyLabel->text() : QString();
}

// Depends on the total and on whether the last load failed, hence the call from both watchers.
void MasterCompaniesScreenDesktop::syncFooterTotal()
{
    m_footerTotal.set(int(dtFooterTotalShown(m_ctrl->totalCompanies(), m_ctrl->loadError().has_value())));
}

// The order of the cases matters. A running page load hides even existing rows, while a reload by
// the controller leaves them visible. The failure is tested before the empty list, or a failed
// first load would read as "No companies found".
void MasterCompaniesScreenDesktop::updateBody()
{
    const bool none = m_ctrl->companies.isEmpty();
    if (m_pageLoads.isRunning() || (m_ctrl->isLoading() && none)) {
        m_shimmer->setRowCount(m_pageSize);
        m_body->setCurrentWidget(m_shimmer);
    } else if (const std::optional<QString> failure = m_ctrl->loadError()) {
        m_failed->setReason(*failure);
        m_body->setCurrentWidget(m_failed);
    } else if (none) {
        m_emptyLabel->setText(u"No companies found"_s);
        m_body->setCurrentWidget(m_empty);
    } else if (m_pageRows.isEmpty()) {
        m_emptyLabel->setText(u"No companies on this page"_s);
        m_body->setCurrentWidget(m_empty);
    } else {
        m_body->setCurrentWidget(m_table);
    }
}

// Pages are slices counted from the start of one list, so all rows before the page are needed too:
// page 5 at 20 rows wants 100 loaded. m_pageSize must already hold the new size when this is
// called.
QCoro::Task<void> MasterCompaniesScreenDesktop::ensureLoadedForPage(int page)
{
    const auto nextPage = [](MasterCompanyController &c) { return c.fetchMasterCompany(true); };
    co_await dtLoadPagesUntil(QPointer<MasterCompanyController>(m_ctrl), &MasterCompanyController::companies,
                              nextPage, qsizetype(page) * m_pageSize);
}

// m_page keeps the old page until the load is over. Calls may overlap, and each takes its own
// ticket and must finish it on every way out while the page exists, or isRunning() would keep the
// shimmer up.
QCoro::Task<void> MasterCompaniesScreenDesktop::goToPage(int page)
{
    if (page < 1)
        co_return;
    QPointer<MasterCompaniesScreenDesktop> self(this);
    const NewestLoad::Ticket load = m_pageLoads.begin();
    // Called after begin(), so that the body switches to the shimmer at once.
    updateBody();
    co_await ensureLoadedForPage(page);
    // The page may have been closed during the wait; no member may be touched before this check.
    if (!self)
        co_return;
    // A page or a page size asked for meanwhile owns the page shown.
    if (!m_pageLoads.isCurrent(load)) {
        m_pageLoads.finish(load);
        co_return;
    }
    m_page = page;
    m_footer->setCurrentPage(page);
    // The ticket is finished before updateBody, which would otherwise still see a running load and
    // show the shimmer again.
    m_pageLoads.finish(load);
    syncPage();
    updateBody();
}

QCoro::Task<void> MasterCompaniesScreenDesktop::changePageSize(int size)
{
    if (size == m_pageSize || size <= 0)
        co_return;
    // The first row of the page shown stays in sight; while another page
    // loads, no page is settled yet and the list starts at page 1.
    const int page = m_pageLoads.isRunning()
        ? 1
        : companyPageAfterResize(m_page, m_pageSize, size, m_ctrl->totalCompanies());
    m_pageSize = size;
    m_footer->setPageSize(size);
    co_await goToPage(page);
}

void MasterCompaniesScreenDesktop::onSort(const QString &key)
{
    // The same key again flips the direction; another key starts ascending.
    m_sort = m_sort.key == key ? DtSort{key, !m_sort.ascending} : DtSort{key, true};
    m_table->setSort(m_sort);
    // The page number stays, and so does the number of rows on the page, which is why the body
    // needs no update.
    syncPage();
}

// Deletes the whole selection, including companies on pages not shown. The count is taken before
// the dialog opens and is used in both the question and the closing message.
QCoro::Task<void> MasterCompaniesScreenDesktop::confirmAndDeleteSelected()
{
    QPointer<MasterCompaniesScreenDesktop> self(this);
    const QPointer<MasterCompanyController> ctrl(m_ctrl);
    const int n = int(m_ctrl->selectedCompanyIds.size());
    if (n == 0)
        co_return;
    auto asking = dtConfirmBulkDelete(this, n, u"companies"_s, u"company"_s);
    const bool confirmed = co_await asking;
    // Either object can go away while the dialog is open, so both are checked before the delete
    // starts.
    if (!self || !ctrl || !confirmed)
        co_return;
    const ActionResult outcome = co_await ctrl->deleteSelectedCompanies();
    // The delete itself does not depend on this page; if it was closed meanwhile, only the message
    // is dropped.
    if (self)
        dtTellDeleteOutcome(self, outcome, dtDeleteTexts(n, u"companies"_s, u"company"_s));
}
