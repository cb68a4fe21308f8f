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

namespace {

const QString kNoLeads = u"No leads found"_s;
const QString kNoLists = u"No lead lists yet"_s;

template <typename T>
T &registeredOrLazy()
{
    auto &locator = platform::Locator::instance();
    if (!locator.isRegistered<T>())
        locator.lazyPut<T>([] { return std::make_unique<T>(); });
    return locator.find<T>();
}

// Loads further pages of lead lists until `wanted` are held, none remain or
// a load brings nothing new.
QCoro::Task<void> loadLeadListsUntil(QPointer<LeadListController> controller, qsizetype wanted)
{
    while (controller && controller->leadLists.size() < wanted && controller->hasMore()
           && !controller->isLoadingMore()) {
        const qsizetype before = controller->leadLists.size();
        co_await controller->fetchLeadLists(true);
        if (!controller || controller->leadLists.size() <= before)
            break;
    }
}

void clearSlot(QVBoxLayout *slot)
{
    while (QLayoutItem *item = slot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QPushButton *exportMenuRow(const QString &label, QWidget *parent)
{
    auto *row = new QPushButton(dtGlyphIcon(DtGlyph::Grid, dtColor(kMuted), 16), label, parent);
    row->setObjectName(label);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setFont(dtFont(13));
    row->setMinimumHeight(36);
    row->setStyleSheet(u"QPushButton{text-align:left;padding:0 12px;border:none;color:#1B1B1B;}"
                       "QPushButton:hover{background:#F1F5F9;}"_s);
    return row;
}

} // namespace

LeadsScreenDesktop::LeadsScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"LeadsScreenDesktop"_s);
    auto &locator = platform::Locator::instance();
    m_ctrl = &locator.findOrPut<LeadsController>([] { return std::make_unique<LeadsController>(); });
    m_myCtrl = &registeredOrLazy<MyLeadsController>();
    m_listCtrl = &registeredOrLazy<LeadListController>();
    m_allSource = std::make_unique<AllLeadsSource>(*m_ctrl);
    m_mySource = std::make_unique<MyLeadsSource>(*m_myCtrl, *m_ctrl);
    m_searchText.set(m_ctrl->searchText());
    // The all-leads rows may still be a later page from the last visit.
    m_page = qBound(1, m_ctrl->currentPage(), totalPages());

    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);

    auto *exportButton = new QPushButton(dtGlyphIcon(DtGlyph::ArrowUp, dtColor(kStrong), 16), u"Export"_s);
    exportButton->setObjectName(u"exportButton"_s);
    exportButton->setCursor(Qt::PointingHandCursor);
    exportButton->setFont(dtFont(13, 500));
    exportButton->setFixedHeight(40);
    exportButton->setStyleSheet(u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:8px;"
                                "padding:0 14px;color:#1B1B1B;}QPushButton:hover{background:#F8FAFC;}"_s);
    connect(exportButton, &QPushButton::clicked, this, [this] { openExportMenu(); });
    m_exportButton = exportButton;
    auto *importButton = new DtSecondaryButton(DtGlyph::ArrowDown, u"Import Leads"_s, [this] { openImport(); });
    auto *addButton = new DtPrimaryButton(DtGlyph::Plus, u"Add Lead"_s, [this] { openAddLead(); });
    column->addWidget(new DtListHeader(u"Manage Leads"_s, u"Browse, search, and manage leads"_s,
                                       {exportButton, importButton, addButton}, this));

    auto *card = new QWidget(this);
    card->setObjectName(u"leadsCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#leadsCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(1, 8, 1, 1);
    cardColumn->setSpacing(0);
    m_tabSlot = new QVBoxLayout;
    m_tabSlot->setContentsMargins(12, 0, 12, 4);
    cardColumn->addLayout(m_tabSlot);
    m_toolbar = new DtSearchToolbar(
        m_searchText, [this](const QString &text) { onSearchChanged(text); },
        u"Search by name, email, phone, designation"_s, [this] { openFilterDrawer(); },
        [this] { refreshActiveTab(); }, card);
    cardColumn->addWidget(m_toolbar);
    m_chipsSlot = new QVBoxLayout;
    m_selectionSlot = new QVBoxLayout;
    m_footerSlot = new QVBoxLayout;
    for (QVBoxLayout *slot : {m_chipsSlot, m_selectionSlot})
        cardColumn->addLayout(slot);
    m_body = new QStackedWidget(card);
    cardColumn->addWidget(m_body, 1);
    cardColumn->addLayout(m_footerSlot);
    column->addWidget(card, 1);

    m_empty = new QWidget(m_body);
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(dtGlyphView(DtGlyph::Person, QColor(0xCB, 0xD5, 0xE1), 72, m_empty), 0, Qt::AlignHCenter);
    m_emptyLabel = new QLabel(m_empty);
    m_emptyLabel->setFont(dtFont(14, 500));
    m_emptyLabel->setStyleSheet(u"color:#677489;"_s);
    emptyColumn->addWidget(m_emptyLabel, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    m_body->addWidget(m_empty);
    m_failed = new DtLoadErrorPanel(u"leads"_s, [this] { retryLoad(); }, m_body);
    m_body->addWidget(m_failed);

    // Applying or removing a filter reloads the first page: the footer follows.
    for (platform::RxList<AppliedFilter> *chips : {&m_ctrl->appliedFilters, &m_myCtrl->appliedFilters})
        chips->watch(this, [this] {
            if (m_page != 1)
                setPage(1);
        });
    for (platform::RxBool *flag : {&m_ctrl->isLoading, &m_myCtrl->isLoading, &m_listCtrl->isLoading})
        flag->watch(this, [this] { updateBody(); });
    for (platform::Rx<std::optional<QString>> *failure : {&m_ctrl->loadError, &m_myCtrl->loadError, &m_listCtrl->loadError})
        failure->watch(this, [this] {
            syncFooterTotal();
            updateBody();
        });
    for (platform::RxInt *total : {&m_ctrl->totalCount, &m_myCtrl->totalCount, &m_listCtrl->totalCount})
        total->watch(this, [this] { syncFooterTotal(); });
    m_ctrl->leads.watch(this, [this] { updateBody(); });
    m_myCtrl->leads.watch(this, [this] { updateBody(); });
    m_listCtrl->leadLists.watch(this, [this] { updateBody(); });
    // The footer follows a page size changed anywhere.
    for (platform::RxInt *size : {&m_ctrl->pageSize, &m_mySource->pageSize(), &m_listPageSize})
        size->watch(this, [this] {
            if (m_footer)
                m_footer->setPageSize(activePageSize());
        });
    m_ctrl->selectedIds.watch(this, [this] { rebuildSelectionBar(); });
    m_myCtrl->selectedIds.watch(this, [this] { rebuildSelectionBar(); });
    m_listCtrl->selectedIds.watch(this, [this] { rebuildSelectionBar(); });

    rebuildTabStrip();
    rebuildChips();
    rebuildSelectionBar();
    rebuildTable();
    rebuildFooter();
    updateBody();
}

LeadsScreenDesktop::~LeadsScreenDesktop()
{
    // The tables read through the sources, which go with the members below
    // before QWidget deletes the children.
    delete m_leadsTable;
    delete m_listTable;
}

LeadsSource &LeadsScreenDesktop::activeSource()
{
    if (m_tab == AllLeads)
        return *m_allSource;
    return *m_mySource;
}

int LeadsScreenDesktop::activePageSize() const
{
    if (m_tab == LeadLists)
        return m_listPageSize();
    return m_tab == AllLeads ? m_ctrl->pageSize() : m_mySource->pageSize()();
}

qint64 LeadsScreenDesktop::activeTotal() const
{
    switch (m_tab) {
    case AllLeads:
        return m_ctrl->totalCount();
    case MyLeads:
        return m_myCtrl->totalCount();
    default:
        return m_listCtrl->totalCount();
    }
}

int LeadsScreenDesktop::totalPages() const
{
    return dtPageCount(activeTotal(), activePageSize());
}

QWidget *LeadsScreenDesktop::selectionBar() const
{
    if (m_selectionBar && m_selectionBar->isVisibleTo(const_cast<LeadsScreenDesktop *>(this)))
        return m_selectionBar;
    if (m_listSelectionBar && m_listSelectionBar->isVisibleTo(const_cast<LeadsScreenDesktop *>(this)))
        return m_listSelectionBar;
    return nullptr;
}

QWidget *LeadsScreenDesktop::bodyWidget() const
{
    return m_body->currentWidget();
}

QString LeadsScreenDesktop::emptyMessage() const
{
    return m_body->currentWidget() == m_empty ? m_emptyLabel->text() : QString();
}

DtLoadErrorPanel *LeadsScreenDesktop::loadErrorPanel() const
{
    return m_body->currentWidget() == m_failed ? m_failed : nullptr;
}

std::optional<QString> LeadsScreenDesktop::activeLoadError() const
{
    switch (m_tab) {
    case AllLeads:
        return m_ctrl->loadError();
    case MyLeads:
        return m_myCtrl->loadError();
    default:
        return m_listCtrl->loadError();
    }
}

void LeadsScreenDesktop::syncFooterTotal()
{
    const qint64 shown = dtFooterTotalShown(activeTotal(), activeLoadError().has_value());
    m_footerTotal.set(int(qMin<qint64>(shown, std::numeric_limits<int>::max())));
}

// ---- state ------------------------------------------------------------------

void LeadsScreenDesktop::setPage(int page)
{
    m_page = page;
    if (m_footer)
        m_footer->setCurrentPage(page);
    if (m_leadsTable)
        m_leadsTable->setPage(page);
    if (m_listTable)
        m_listTable->setPage(page, m_listPageSize());
}

void LeadsScreenDesktop::setPaging(bool paging)
{
    m_paging = paging;
    updateBody();
}

// ---- building ---------------------------------------------------------------

void LeadsScreenDesktop::rebuildTabStrip()
{
    clearSlot(m_tabSlot);
    m_tabStrip = new DtTabStrip({{u"All Leads"_s, {}}, {u"My Leads"_s, {}}, {u"Lead List"_s, {}}}, m_tab,
                                [this](int index) { selectTab(index); });
    m_tabSlot->addWidget(m_tabStrip);
}

void LeadsScreenDesktop::rebuildChips()
{
    clearSlot(m_chipsSlot);
    m_chips = nullptr;
    // Both lead controllers keep their filters the same way.
    const auto chipsOf = [](auto *controller) {
        QPointer ctrl(controller);
        return new DtAppliedFiltersBar(
            controller->appliedFilters,
            [ctrl](const QString &key, const QVariant &value) {
                if (!ctrl)
                    return;
                ctrl->removeAppliedFilter(key, value);
                ctrl->applyLeadFilters();
            },
            [ctrl] {
                if (!ctrl)
                    return;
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

void LeadsScreenDesktop::rebuildSelectionBar()
{
    if (m_tab == LeadLists) {
        if (m_selectionBar) {
            clearSlot(m_selectionSlot);
            m_selectionBar = nullptr;
        }
        if (!m_listSelectionBar) {
            m_listSelectionBar = new LeadListSelectionBar(*m_listCtrl);
            m_selectionSlot->addWidget(m_listSelectionBar);
        }
        m_listSelectionBar->setVisible(!m_listCtrl->selectedIds.isEmpty());
        return;
    }
    if (m_listSelectionBar) {
        clearSlot(m_selectionSlot);
        m_listSelectionBar = nullptr;
    }
    const int count = int(activeSource().selectedIds().size());
    DtSelectionBar::showCount(m_selectionSlot, m_selectionBar, count, [this] { activeSource().clearSelection(); },
                              [this] { deleteSelectedLeads(); });
}

void LeadsScreenDesktop::rebuildFooter()
{
    clearSlot(m_footerSlot);
    syncFooterTotal();
    m_footer = new DtTableFooter(
        m_footerTotal, activePageSize(), m_page, [this](int size) { changePageSize(size); },
        [this](int page) { goToPage(page); });
    m_footerSlot->addWidget(m_footer);
}

void LeadsScreenDesktop::rebuildTable()
{
    if (m_leadsTable) {
        m_body->removeWidget(m_leadsTable);
        delete m_leadsTable;
        m_leadsTable = nullptr;
    }
    if (m_listTable) {
        m_body->removeWidget(m_listTable);
        delete m_listTable;
        m_listTable = nullptr;
    }
    const auto sortHandler = [this](const QString &key) { onSort(key); };
    if (m_tab == LeadLists) {
        m_listTable = new LeadListTable(*m_listCtrl, m_page, m_listPageSize(), m_body);
        m_listTable->setSort(m_sort);
        m_listTable->setSortHandler(sortHandler);
        m_body->addWidget(m_listTable);
    } else {
        m_leadsTable = new LeadsTable(activeSource(), m_body);
        m_leadsTable->setPage(m_page);
        m_leadsTable->setSort(m_sort);
        m_leadsTable->setSortHandler(sortHandler);
        m_body->addWidget(m_leadsTable);
    }
}

void LeadsScreenDesktop::showPlaceholder(int rows)
{
    if (!m_shimmer || m_shimmer->rowCount() != rows) {
        if (m_shimmer) {
            m_body->removeWidget(m_shimmer);
            m_shimmer->deleteLater();
        }
        m_shimmer = new DtListShimmer(rows, true, m_body);
        m_body->addWidget(m_shimmer);
    }
    m_body->setCurrentWidget(m_shimmer);
}

void LeadsScreenDesktop::showEmpty(const QString &message)
{
    m_emptyLabel->setText(message);
    m_body->setCurrentWidget(m_empty);
}

void LeadsScreenDesktop::updateBody()
{
    if (!m_body)
        return;
    if (m_paging) {
        showPlaceholder(activePageSize());
        return;
    }
    if (const std::optional<QString> failure = activeLoadError()) {
        m_failed->setWhat(m_tab == LeadLists ? u"lead lists"_s : u"leads"_s);
        m_failed->setReason(*failure);
        m_body->setCurrentWidget(m_failed);
        return;
    }
    if (m_tab == LeadLists) {
        if (m_listCtrl->isLoading() && m_listCtrl->leadLists.isEmpty())
            showPlaceholder(m_listPageSize());
        else if (m_listCtrl->leadLists.isEmpty())
            showEmpty(kNoLists);
        else if (m_listTable)
            m_body->setCurrentWidget(m_listTable);
        return;
    }
    LeadsSource &source = activeSource();
    if (source.isLoading()() && source.items().isEmpty())
        showPlaceholder(source.pageSize()());
    else if (source.items().isEmpty())
        showEmpty(kNoLeads);
    else if (m_leadsTable)
        m_body->setCurrentWidget(m_leadsTable);
}

// ---- actions ----------------------------------------------------------------

void LeadsScreenDesktop::selectTab(int index)
{
    if (index == m_tab || index < AllLeads || index > LeadLists)
        return;
    m_tab = index;
    m_sort = {};
    // Each tab keeps its own search.
    const QString stored = m_tab == AllLeads ? m_ctrl->searchText()
                           : m_tab == MyLeads ? m_myCtrl->searchText()
                                              : m_listCtrl->searchText();
    if (m_searchText() != stored)
        m_searchText.set(stored);
    if (m_tab == MyLeads) {
        m_myCtrl->clearSelection();
        m_myCtrl->fetchMyLeads();
    } else if (m_tab == LeadLists) {
        m_listCtrl->clearSelection();
        m_listCtrl->fetchLeadLists();
    }
    // The all-leads rows stay as loaded: the footer shows their page.
    m_page = m_tab == AllLeads ? qBound(1, m_ctrl->currentPage(), totalPages()) : 1;
    rebuildTabStrip();
    rebuildChips();
    rebuildSelectionBar();
    rebuildTable();
    rebuildFooter();
    updateBody();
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
    if (page <= 0 || page > totalPages() || page == m_page || m_paging)
        co_return;
    QPointer<LeadsScreenDesktop> self(this);
    const int tab = m_tab;
    setPage(page);
    setPaging(true);
    try {
        if (tab == LeadLists) {
            auto loading = loadLeadListsUntil(QPointer<LeadListController>(m_listCtrl), qsizetype(page) * m_listPageSize());
            co_await loading;
        } else {
            LeadsSource &source = activeSource();
            source.clearSelection();
            co_await source.goToPage(page);
        }
    } catch (...) {
        if (self)
            setPaging(false);
        throw;
    }
    if (self)
        setPaging(false);
}

QCoro::Task<void> LeadsScreenDesktop::retryLoad()
{
    // The page that failed is asked for again.
    if (m_paging)
        co_return;
    if (m_page <= 1) {
        co_await refreshActiveTab();
        co_return;
    }
    const int page = m_page;
    m_page = 0; // goToPage leaves the page shown alone
    co_await goToPage(page);
}

QCoro::Task<void> LeadsScreenDesktop::changePageSize(int size)
{
    const int current = activePageSize();
    if (size <= 0 || size == current || m_paging)
        co_return;
    QPointer<LeadsScreenDesktop> self(this);
    // The first row on screen stays on screen.
    const int page = qMax(1, dtPageAfterSizeChange(m_page, current, size, activeTotal()));
    const int tab = m_tab;
    m_paging = true;
    try {
        if (tab == AllLeads) {
            // The server answers pages of the new size: the rows held go.
            m_ctrl->pageSize.set(size);
            m_ctrl->clearSelection();
            m_ctrl->leads.clear();
            m_ctrl->hasMore.set(true);
            setPage(page);
            m_footer->setPageSize(size);
            updateBody();
            co_await m_ctrl->goToPage(page);
        } else if (tab == MyLeads) {
            m_mySource->pageSize().set(size);
            setPage(page);
            m_footer->setPageSize(size);
            updateBody();
            co_await m_mySource->goToPage(page);
        } else {
            m_listPageSize.set(size);
            setPage(page);
            m_footer->setPageSize(size);
            updateBody();
            auto loading = loadLeadListsUntil(QPointer<LeadListController>(m_listCtrl), qsizetype(page) * size);
            co_await loading;
        }
    } catch (...) {
        if (self)
            setPaging(false);
        throw;
    }
    if (self)
        setPaging(false);
}

QCoro::Task<void> LeadsScreenDesktop::refreshActiveTab()
{
    if (m_paging)
        co_return;
    QPointer<LeadsScreenDesktop> self(this);
    setPage(1);
    setPaging(true);
    try {
        if (m_tab == LeadLists) {
            QPointer<LeadListController> lists(m_listCtrl);
            lists->clearSelection();
            co_await lists->fetchLeadLists();
        } else if (m_tab == MyLeads) {
            QPointer<MyLeadsController> mine(m_myCtrl);
            mine->clearSelection();
            co_await mine->fetchMyLeads();
        } else {
            QPointer<LeadsController> all(m_ctrl);
            all->clearSelection();
            co_await all->goToPage(1);
        }
    } catch (...) {
        if (self)
            setPaging(false);
        throw;
    }
    if (self)
        setPaging(false);
}

void LeadsScreenDesktop::onSort(const QString &key)
{
    m_sort = dtNextSort(m_sort, key);
    if (m_leadsTable)
        m_leadsTable->setSort(m_sort);
    if (m_listTable)
        m_listTable->setSort(m_sort);
}

void LeadsScreenDesktop::openFilterDrawer()
{
    // The drawer edits the all-leads filters whichever tab is shown.
    showLeadFilterDrawerDesktop(this);
}

void LeadsScreenDesktop::openImport()
{
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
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
    if (mode == ExportMode::AllData)
        co_await LeadExportHelper::exportXlsxAllData(this);
    else
        co_await LeadExportHelper::exportXlsxPageWise(this, m_ctrl->currentPage());
}

void LeadsScreenDesktop::openExportMenu()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"leadExportMenu"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(u"#leadExportMenu{background:white;border:1px solid #E5E7EB;border-radius:8px;}"_s);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    QPushButton *pageWise = exportMenuRow(u"Export Page Wise"_s, panel);
    QPushButton *allData = exportMenuRow(u"Export All Data"_s, panel);
    column->addWidget(pageWise);
    column->addWidget(allData);
    panel->setMinimumWidth(180);
    AnchoredPopup *popup = AnchoredPopup::open(m_exportButton, panel, AnchoredPopup::Direction::Down, 4, false);
    QPointer<LeadsScreenDesktop> self(this);
    const auto choose = [self, popup](ExportMode mode) {
        popup->dismiss();
        if (self)
            self->exportLeads(mode);
    };
    connect(pageWise, &QPushButton::clicked, panel, [choose] { choose(ExportMode::PageWise); });
    connect(allData, &QPushButton::clicked, panel, [choose] { choose(ExportMode::AllData); });
}

QCoro::Task<void> LeadsScreenDesktop::deleteSelectedLeads()
{
    QPointer<LeadsScreenDesktop> self(this);
    LeadsSource &source = activeSource();
    const int count = int(source.selectedIds().size());
    if (count == 0)
        co_return;
    auto asking = confirmLeadDelete(this, leadBulkDeleteTexts(count));
    const bool confirmed = co_await asking;
    // The sources live with the page.
    if (confirmed && self)
        co_await source.deleteSelected();
}
