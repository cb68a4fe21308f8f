/*
 * Shows two paged tables, the accounts and the saved business lists, under one search row, one
 * footer and one body stack; the tab index decides whose controller, page, page size and sort a
 * handler touches. The controllers hold the rows, and changes in their watched values lead to
 * updateBody, which picks the one widget the body shows. A page change moves table and footer
 * first and then loads rows until the page is filled. The constructor makes the body and its
 * panels before buildTabs adds the tables and footer, and calls showTab last because that needs
 * both. Loading coroutines hold the controllers through QPointer, since a controller may be gone
 * after a co_await.
 */
#include "app/business/desktop/business_screen_desktop.h"

#include "app/bulk_import/business_export_helper.h"
#include "app/business/business_controller.h"
#include "app/business/business_list_controllers.h"
#include "app/business/desktop/business_filter_drawer.h"
#include "app/business/desktop/business_pages.h"
#include "app/business/desktop/business_table.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_body.h"
#include "app/lists/table/dt_list_page_frame.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/saved_list_table.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

using BusinessListTable = SavedListTable<LeadList, BusinessListController>;

const QString kBusinessSearchHint = u"Search by name, email, phone, designation"_s;

} // namespace

// Keeps the old page's first row in view: oldSize * (page - 1) rows come before it, and dividing
// by newSize gives its new page counted from zero. Page 3 of 50 rows becomes, at 20 rows, 100 / 20
// + 1 = page 6. newSize must be above zero; changePageSize turns other sizes away before calling.
int businessPageAfterResize(int page, int oldSize, int newSize, qint64 total)
{
    // Rounds up, so 101 rows at 20 make 6 pages, and 90 rows make 5, which pulls the page 6 of the
    // example above back to 5. A total of zero or less counts as one page, so the answer does not
    // fall to page 0.
    const int pages = total <= 0 ? 1 : int(qBound<qint64>(1, (total + newSize - 1) / newSize, qint64(9999)));
    return qMin((oldSize * (page - 1)) / newSize + 1, pages);
}

BusinessScreenDesktop::BusinessScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"BusinessScreenDesktop"_s);
    m_ctrl = &BusinessController::findOrPut();
    m_listCtrl = &BusinessListController::findOrPut();

    auto *exportButton = new DtSecondaryButton(DtGlyph::Download, u"Export"_s, [this] { exportShownPage(); });
    exportButton->setObjectName(u"businessExportButton"_s);
    auto *addButton = new DtPrimaryButton(DtGlyph::Plus, u"Add New"_s, [] { BusinessPages::openAddBusiness(); });
    addButton->setObjectName(u"businessAddButton"_s);
    QVBoxLayout *cardColumn = dtListPageFrame(this, {.title = u"Manage Business"_s,
                                                     .subtitle = u"Browse, search, and manage business"_s,
                                                     .actions = {exportButton, addButton},
                                                     .cardName = u"businessCard"_s});
    // The layout's parent widget is the card itself, needed below as the parent of the tab strip
    // and the page slots.
    QWidget *card = cardColumn->parentWidget();
    m_tabRow = new QVBoxLayout;
    m_tabRow->setContentsMargins(12, 0, 12, 4);
    cardColumn->addLayout(m_tabRow);
    makeTabStrip(card);
    // Sets m_body and the slots used from here on, so code that touches them must stay below this
    // call.
    dtAddPageSlots(cardColumn, card, m_toolSlot, m_chipsSlot, m_selectionSlot, m_body, m_footerSlot);
    m_body->setObjectName(u"businessBody"_s);
    // The id selector keeps the background on the body itself; a bare rule would pass down to the
    // tables and panels inside it.
    m_body->setStyleSheet(u"#businessBody{background:#F8FAFC;}"_s);

    // A business picture over the accounts' empty line, a list picture over the lists'.
    m_empty = dtEmptyPanel(m_emptyLabel, m_body, dtGlyphName(DtGlyph::Building));
    m_body->addWidget(m_empty);
    m_emptyLists = dtEmptyPanel(m_emptyListsLabel, m_body, dtGlyphName(DtGlyph::BulletList));
    m_emptyListsLabel->setText(u"No business lists yet"_s);
    m_body->addWidget(m_emptyLists);
    m_shimmer = new DtListShimmer(m_pageSize, true, m_body);
    m_body->addWidget(m_shimmer);
    m_loadError = new DtLoadErrorPanel(u"businesses"_s, [this] { retryLoad(); }, m_body);
    m_body->addWidget(m_loadError);
    // The watchers carry no values over: updateBody reads all its state afresh, so it does not
    // matter in which order errors, flags, totals and rows change.
    m_ctrl->loadError.watch(this, [this] { updateBody(); });
    m_listCtrl->loadError.watch(this, [this] { updateBody(); });
    m_ctrl->total.watch(this, [this] { updateBody(); });

    m_searchText.set(m_ctrl->searchText());
    m_ctrl->searchText.watch(this, [this] {
        // Typed text is put in m_searchText before it goes to the controller, so its echo compares
        // equal and stops here; a text set elsewhere differs and gets through. While the lists
        // show, nothing is copied, and selectTab takes over the controller's text on the way back.
        if (m_tab == AllBusiness && m_searchText() != m_ctrl->searchText()) {
            m_searchText.set(m_ctrl->searchText());
            showFirstPage();
        }
    });
    // A change of the filter chips, or of the search from elsewhere (a
    // removed chip), shows page 1.
    m_ctrl->appliedFilters.watch(this, [this] {
        // showFirstPage acts on the shown tab, so without this test a change of the accounts'
        // filters would send the lists back to page 1.
        if (m_tab == AllBusiness)
            showFirstPage();
    });
    m_listTotal.set(int(m_listCtrl->businessLists.size()));
    m_listCtrl->businessLists.watch(this, [this] {
        // Must come before updateBody, which reads it for the footer. It is the number of lists
        // held, whereas the accounts' total is a value of its own in their controller.
        m_listTotal.set(int(m_listCtrl->businessLists.size()));
        updateBody();
    });
    for (platform::RxBool *flag : {&m_ctrl->isLoading, &m_listCtrl->isLoading, &m_ctrl->isFiltering})
        flag->watch(this, [this] { updateBody(); });
    m_ctrl->businessList.watch(this, [this] { updateBody(); });
    for (platform::RxList<qint64> *ids : {&m_ctrl->selectedIds, &m_listCtrl->selectedIds})
        ids->watch(this, [this] { rebuildSelectionBar(); });
    buildTabs();
    showTab();
}

BusinessScreenDesktop::~BusinessScreenDesktop() = default;

QWidget *BusinessScreenDesktop::bodyWidget() const
{
    return m_body->currentWidget();
}

// The search row, the chips, both tabs' tables and the footer are made once:
// a switch of tab shows the other table as its reader left it.
void BusinessScreenDesktop::buildTabs()
{
    m_toolSlot->addWidget(new DtSearchToolbar(
        m_searchText,
        [this](const QString &text) {
            m_searchText.set(text);
            // A search shows its answer from page 1, table and footer alike.
            showFirstPage();
            if (m_tab == AllBusiness)
                m_ctrl->onSearchChanged(text);
            else
                m_listCtrl->onSearchChanged(text);
        },
        kBusinessSearchHint, [this] { showBusinessFilterDrawerDesktop(this); },
        [this] {
            // The page goes back to 1 along with the fetch, which is made without the `true` that
            // the ensure functions pass to get further rows.
            showFirstPage();
            if (m_tab == AllBusiness)
                m_ctrl->fetchBusiness();
            else
                m_listCtrl->fetchBusinessLists();
        }));

    // The chip callbacks hold the controller weakly, so one that runs after the controller is gone
    // does nothing.
    QPointer<BusinessController> ctrl(m_ctrl);
    // The bar hides itself while no filter is applied; its holder goes with
    // the accounts' tab.
    m_chipsHolder = new QWidget;
    auto *holderColumn = new QVBoxLayout(m_chipsHolder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    auto *chips = new DtAppliedFiltersBar(
        m_ctrl->appliedFilters,
        [ctrl](const QString &key, const QVariant &value) {
            if (!ctrl)
                return;
            // An invalid value becomes nullopt, which keeps "no value given" apart from a valid
            // value whose text is empty. The filter must be removed before the reload, or the
            // reload would still apply it.
            ctrl->removeAppliedFilter(key, value.isValid() ? std::optional(value.toString()) : std::nullopt);
            ctrl->reloadFiltered();
        },
        [ctrl] {
            if (ctrl)
                ctrl->clearDealFilterAndReload();
        });
    holderColumn->addWidget(chips);
    m_chipsSlot->addWidget(m_chipsHolder);
    m_table = new BusinessTable(*m_ctrl, m_page, m_pageSize, m_body);
    m_table->setSort(m_sort);
    m_table->setSortHandler([this](const QString &key) { onSort(key); });
    m_body->addWidget(m_table);

    BusinessListTable::Spec spec;
    // The table is a shared template; these pointers to members tell it which fields of a list,
    // and which rows of the controller, to read.
    spec.fields = {&LeadList::name, &LeadList::creatorName};
    spec.lists = &BusinessListController::businessLists;
    spec.plural = u"business lists"_s;
    spec.singular = u"business list"_s;
    spec.noListsText = u"No business lists on this page"_s;
    spec.headerHeight = 42;
    spec.header = kDtGreyRuledHeader;
    spec.scrollingWidths = {320, 130, 170, 170, 170, 90};
    spec.rowHeight = 52;
    spec.deleteColor = QColor::fromRgba(0xFFEF4444);
    auto *table = new BusinessListTable(*m_listCtrl, spec, m_listPage, m_listPageSize, m_body);
    table->setSort(m_listSort);
    table->setSortHandler([this](const QString &key) { onSort(key); });
    // Kept as a base-class pointer, because the table's type is an alias local to this source. The
    // static_casts elsewhere rely on nothing but a BusinessListTable being stored here.
    m_listTable = table;
    m_body->addWidget(m_listTable);

    // Gets m_shownTotal instead of a controller's total, because updateBody keeps that value in
    // step with the shown tab and with whether any rows are held.
    m_footer = new DtTableFooter(
        m_shownTotal, pageSize(), page(), [this](int size) { changePageSize(size); },
        [this](int p) { goToPage(p); }, 20);
    m_footerSlot->addWidget(m_footer);
}

// Brings the parts both tabs share into line with m_tab. The tables need nothing here, since each
// keeps its own page and sort while hidden.
void BusinessScreenDesktop::showTab()
{
    // The filter chips belong to the accounts; the lists have none.
    m_chipsHolder->setVisible(m_tab == AllBusiness);
    m_footer->setPageSize(pageSize());
    m_footer->setCurrentPage(page());
    rebuildSelectionBar();
    updateBody();
}

// Runs on a selection change in either controller and on a tab switch. It counts the shown tab's
// selection alone; one made in the other tab stays in its controller and comes back with that tab.
void BusinessScreenDesktop::rebuildSelectionBar()
{
    const int count = int(m_tab == AllBusiness ? m_ctrl->selectedIds.size() : m_listCtrl->selectedIds.size());
    DtSelectionBar::showCount(m_selectionSlot, m_selectionBar, count,
                              [this] {
                                  if (m_tab == AllBusiness)
                                      m_ctrl->clearBusinessSelection();
                                  else
                                      m_listCtrl->clearSelection();
                              },
                              [this] { confirmAndDeleteSelected(); });
}

// The order of the cases matters: a failure with nothing to show wins, then the placeholder, then
// the empty panel, then the table. The placeholder needs loading and no rows, so a reload over
// existing rows leaves the table in view.
void BusinessScreenDesktop::updateBody()
{
    const bool all = m_tab == AllBusiness;
    // Filtering counts as loading for the accounts; without it a filter that clears the rows would
    // show the empty panel until its answer came.
    const bool loading = all ? (m_ctrl->isLoading() || m_ctrl->isFiltering()) : m_listCtrl->isLoading();
    const bool empty = all ? m_ctrl->businessList.isEmpty() : m_listCtrl->businessLists.isEmpty();
    const std::optional<QString> &failure = all ? m_ctrl->loadError() : m_listCtrl->loadError();
    // A failed later page shows its failure, not a page without rows.
    const bool pageEmpty = all ? (m_table && m_table->showsNoRowsOnPage())
                               : (m_listTable && static_cast<BusinessListTable *>(m_listTable)->showsNoListsOnPage());
    // Rows in view are not replaced by a failure. With 60 accounts held at 20 a page, a failed
    // load shows the panel on page 4, which has no rows, but leaves the table up on page 3. A
    // retry hides the panel as soon as loading starts.
    const bool failedHere = failure && !loading && (empty || pageEmpty);
    // The footer claims no rows while none came in (a failed first page among them).
    const int total = int(dtFooterTotalShown(all ? m_ctrl->total() : m_listTotal(), empty));
    if (m_shownTotal() != total)
        m_shownTotal.set(total);
    if (failedHere) {
        // One panel serves both tabs, so its wording is set each time it is shown.
        m_loadError->setWhat(all ? u"businesses"_s : u"business lists"_s);
        m_loadError->setReason(*failure);
        m_body->setCurrentWidget(m_loadError);
    } else if (loading && empty) {
        // The placeholder was made with the accounts' page size; the lists may have another.
        static_cast<DtListShimmer *>(m_shimmer)->setRowCount(pageSize());
        m_body->setCurrentWidget(m_shimmer);
    } else if (empty) {
        m_emptyLabel->setText(u"No businesses yet"_s);
        m_body->setCurrentWidget(all ? m_empty : m_emptyLists);
    } else if (QWidget *table = all ? static_cast<QWidget *>(m_table) : m_listTable) {
        m_body->setCurrentWidget(table);
    }
}

// Read from the widget in view rather than from the flags, so it cannot differ from what the body
// shows.
QString BusinessScreenDesktop::shownState() const
{
    QWidget *shown = m_body->currentWidget();
    if (shown == m_loadError)
        return u"error"_s;
    if (shown == m_shimmer)
        return u"placeholder"_s;
    return shown == m_empty || shown == m_emptyLists ? u"empty"_s : u"table"_s;
}

// A failed first page loads again; a failed later page asks for the rows of
// the page shown.
void BusinessScreenDesktop::retryLoad()
{
    // The task is not awaited: a QCoro task starts when called and runs on after `loading` goes
    // out of scope.
    if (m_tab == AllBusiness) {
        if (m_ctrl->businessList.isEmpty())
            m_ctrl->fetchBusiness();
        else
            [[maybe_unused]] auto loading = ensureLoadedForPage(m_page, m_pageSize);
        return;
    }
    if (m_listCtrl->businessLists.isEmpty())
        m_listCtrl->fetchBusinessLists();
    else
        [[maybe_unused]] auto loading = ensureListLoadedForPage(m_listPage, m_listPageSize);
}

// The strip is drawn for the shown tab: a switch draws it anew.
void BusinessScreenDesktop::makeTabStrip(QWidget *card)
{
    if (m_strip) {
        m_tabRow->removeWidget(m_strip);
        // deleteLater waits for the event loop, so without this the old strip would stay visible
        // beside the new one until then.
        m_strip->hide();
        m_strip->deleteLater(); // its pill may still be running the click
    }
    m_strip = new DtTabStrip({{u"All Business"_s, {}}, {u"Business List"_s, {}}}, m_tab,
                             [this](int index) { selectTab(index); }, card);
    m_strip->setObjectName(u"businessTabStrip"_s);
    m_tabRow->addWidget(m_strip);
}

void BusinessScreenDesktop::selectTab(int index)
{
    if (index == m_tab || (index != AllBusiness && index != BusinessLists))
        return;
    // Set before the strip is remade, because makeTabStrip draws it for m_tab; the searches and
    // showTab below read it too.
    m_tab = index;
    makeTabStrip(m_strip->parentWidget());
    const QString search = m_tab == AllBusiness ? m_ctrl->searchText() : m_listCtrl->searchText();
    if (search != m_searchText())
        m_searchText.set(search);
    showTab();
}

// Loads further rows until `page` is full: page 3 at 20 needs 60 rows, so with 50 held it fetches
// at least once more. It stops early when there are no more rows or another such load is running.
// After a wait it touches the controller alone, so it can run on when the screen is closed.
QCoro::Task<void> BusinessScreenDesktop::ensureLoadedForPage(int page, int size)
{
    QPointer<BusinessController> ctrl(m_ctrl);
    while (ctrl && ctrl->businessList.size() < qsizetype(page) * size) {
        if (!ctrl->hasMore() || ctrl->isLoadMore())
            break;
        const qsizetype before = ctrl->businessList.size();
        co_await ctrl->fetchBusiness(true);
        // A failed or empty page adds nothing: asking again would not end.
        if (!ctrl || ctrl->businessList.size() == before)
            break;
    }
}

// The same loop over the lists' controller, with the same reasons to stop; a change to one usually
// belongs in the other.
QCoro::Task<void> BusinessScreenDesktop::ensureListLoadedForPage(int page, int size)
{
    QPointer<BusinessListController> ctrl(m_listCtrl);
    while (ctrl && ctrl->businessLists.size() < qsizetype(page) * size) {
        if (!ctrl->hasMore() || ctrl->isLoadMore())
            break;
        const qsizetype before = ctrl->businessLists.size();
        co_await ctrl->fetchBusinessLists(true);
        if (!ctrl || ctrl->businessLists.size() == before)
            break;
    }
}

// Moves the page number and loads nothing; callers start any fetch themselves. The null tests
// matter because the constructor sets up watchers before buildTabs has made the tables and footer.
void BusinessScreenDesktop::showFirstPage()
{
    if (m_tab == AllBusiness) {
        m_page = 1;
        if (m_table)
            m_table->setPage(1, m_pageSize);
    } else {
        m_listPage = 1;
        if (m_listTable)
            static_cast<BusinessListTable *>(m_listTable)->setPage(1, m_listPageSize);
    }
    if (m_footer)
        m_footer->setCurrentPage(1);
}

QCoro::Task<void> BusinessScreenDesktop::goToPage(int p)
{
    if (p < 1)
        co_return;
    QPointer<BusinessScreenDesktop> self(this);
    if (m_tab == AllBusiness) {
        m_page = p;
        if (m_table)
            m_table->setPage(m_page, m_pageSize);
        if (m_footer)
            m_footer->setCurrentPage(p);
        // Awaited last, so the new page number shows at once and the rows follow as they come in.
        co_await ensureLoadedForPage(p, m_pageSize);
    } else {
        m_listPage = p;
        if (m_listTable)
            static_cast<BusinessListTable *>(m_listTable)->setPage(m_listPage, m_listPageSize);
        if (m_footer)
            m_footer->setCurrentPage(p);
        co_await ensureListLoadedForPage(p, m_listPageSize);
    }
}

QCoro::Task<void> BusinessScreenDesktop::changePageSize(int size)
{
    const int old = pageSize();
    if (size == old || size <= 0)
        co_return;
    const bool all = m_tab == AllBusiness;
    const qint64 total = all ? m_ctrl->total() : m_listCtrl->businessLists.size();
    // Worked out before the members below change, since page() only makes sense together with the
    // old size.
    const int p = businessPageAfterResize(page(), old, size, total);
    if (m_footer)
        m_footer->setPageSize(size);
    if (all) {
        m_pageSize = size;
        m_page = p;
        if (m_table)
            m_table->setPage(m_page, m_pageSize);
    } else {
        m_listPageSize = size;
        m_listPage = p;
        if (m_listTable)
            static_cast<BusinessListTable *>(m_listTable)->setPage(m_listPage, m_listPageSize);
    }
    if (m_footer)
        m_footer->setCurrentPage(p);
    if (all)
        co_await ensureLoadedForPage(p, size);
    else
        co_await ensureListLoadedForPage(p, size);
}

void BusinessScreenDesktop::onSort(const QString &key)
{
    DtSort &sort = m_tab == AllBusiness ? m_sort : m_listSort;
    // A second click on the same column turns the order round, and another column starts
    // ascending. The page stays where it is.
    sort = sort.key == key ? DtSort{key, !sort.ascending} : DtSort{key, true};
    if (m_tab == AllBusiness && m_table)
        m_table->setSort(sort);
    if (m_tab == BusinessLists && m_listTable)
        static_cast<BusinessListTable *>(m_listTable)->setSort(sort);
}

QCoro::Task<void> BusinessScreenDesktop::exportShownPage()
{
    co_await BusinessExportHelper::exportPage(QPointer<QWidget>(this), page(), pageSize());
}

QCoro::Task<void> BusinessScreenDesktop::confirmAndDeleteSelected()
{
    if (m_tab == BusinessLists) {
        co_await confirmDeleteSelectedSavedLists(this, *m_listCtrl, u"business lists"_s, u"business list"_s);
        co_return;
    }
    QPointer<BusinessController> ctrl(m_ctrl);
    const int n = int(m_ctrl->selectedIds.size());
    if (n == 0)
        co_return;
    QPointer<BusinessScreenDesktop> self(this);
    const bool confirmed = co_await dtConfirmBulkDelete(this, n, u"businesses"_s, u"business"_s);
    // The page or the controller may be gone by the time the question is answered. Deleting needs
    // the controller alone, so a confirmed delete goes ahead even if the page has closed; only the
    // message afterwards needs the page.
    if (!confirmed || !ctrl)
        co_return;
    auto deleting = ctrl->deleteSelectedBusiness();
    const ActionResult deleted = co_await deleting;
    if (self)
        tellBusinessDeleteOutcome(self, deleted);
}
