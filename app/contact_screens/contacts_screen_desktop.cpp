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

template <typename T>
T &registeredOrLazy()
{
    auto &locator = platform::Locator::instance();
    if (!locator.isRegistered<T>())
        locator.lazyPut<T>([] { return std::make_unique<T>(); });
    return locator.find<T>();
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
    auto *row = new QPushButton(dtGlyphIcon(DtGlyph::ArrowDown, dtColor(kMuted), 16), label, parent);
    row->setObjectName(label);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setFont(dtFont(13));
    row->setMinimumHeight(36);
    row->setStyleSheet(u"QPushButton{text-align:left;padding:0 12px;border:none;color:#1B1B1B;}"
                       "QPushButton:hover{background:#F1F5F9;}"_s);
    return row;
}

QWidget *emptyPanel(DtGlyph glyph, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(dtGlyphView(glyph, QColor(0xCB, 0xD5, 0xE1), 72, panel), 0, Qt::AlignHCenter);
    return panel;
}

QString searchPart(const QString &text)
{
    return text.isEmpty() ? QString() : u"&search="_s + platform::url::componentEncode(text);
}

} // namespace

int contactPageCount(qint64 total, int pageSize)
{
    return dtPageCount(total, pageSize);
}

QCoro::Task<void> loadContactListsUntil(QPointer<ContactListController> controller, qsizetype wanted)
{
    while (controller && controller->contactLists.size() < wanted && controller->hasMore()
           && !controller->isLoadingMore()) {
        const qsizetype before = controller->contactLists.size();
        co_await controller->fetchContactLists(true);
        if (!controller || controller->contactLists.size() <= before)
            break;
    }
}

ContactsScreenDesktop::ContactsScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"ContactsScreenDesktop"_s);
    m_home = &HomeController::ensureRegistered();
    m_mine = &registeredOrLazy<MyContactsController>();
    m_lists = &registeredOrLazy<ContactListController>();
    m_homeSource = std::make_unique<HomeContactsSource>(*m_home);
    m_mySource = std::make_unique<MyContactsSource>(*m_mine);
    m_searchText.set(m_home->searchQuery());
    // The home controller's search and refresh act on All Contacts while
    // this page is used.
    m_home->currentContactView.set(kAllView);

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
    auto *importButton =
        new DtSecondaryButton(DtGlyph::ArrowDown, u"Import Contacts"_s, [] { ContactPages::openImport(); });
    importButton->setObjectName(u"importButton"_s);
    auto *addButton = new DtPrimaryButton(DtGlyph::Plus, u"Add Contact"_s, [] { ContactPages::openAddContact(); });
    addButton->setObjectName(u"addButton"_s);
    column->addWidget(new DtListHeader(u"Contacts"_s, u"Browse, search, and manage contacts"_s,
                                       {exportButton, importButton, addButton}, this));

    auto *card = new QWidget(this);
    card->setObjectName(u"contactsCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#contactsCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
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
    cardColumn->addLayout(m_chipsSlot);
    cardColumn->addLayout(m_selectionSlot);
    m_body = new QStackedWidget(card);
    cardColumn->addWidget(m_body, 1);
    m_footer = new DtTableFooter(
        m_total, activePageSize(), m_page, [this](int size) { changePageSize(size); },
        [this](int page) { goToPage(page); }, 16, card);
    cardColumn->addWidget(m_footer);
    column->addWidget(card, 1);

    m_empty = new QWidget(m_body);
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    m_emptyPeople = emptyPanel(DtGlyph::Person, m_empty);
    m_emptyFolder = emptyPanel(DtGlyph::BulletList, m_empty);
    emptyColumn->addWidget(m_emptyPeople, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(m_emptyFolder, 0, Qt::AlignHCenter);
    m_emptyLabel = new QLabel(m_empty);
    m_emptyLabel->setFont(dtFont(14, 500));
    m_emptyLabel->setStyleSheet(u"color:#677489;"_s);
    emptyColumn->addWidget(m_emptyLabel, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    m_body->addWidget(m_empty);
    m_failed = new DtLoadErrorPanel(u"contacts"_s, [this] { retryLoad(); }, m_body);
    m_body->addWidget(m_failed);

    // Applying, removing or clearing a filter reloads the first page.
    m_home->allContactsFilter().appliedFilters.watch(this, [this] {
        if (m_page != 1)
            setPage(1);
    });
    for (platform::RxBool *flag : {&m_home->isAllContactsLoading})
        flag->watch(this, [this] { updateBody(); });
    m_mine->isLoading.watch(this, [this] { updateBody(); });
    m_lists->isLoading.watch(this, [this] { updateBody(); });
    m_home->allContacts.watch(this, [this] { updateBody(); });
    m_mine->contacts.watch(this, [this] { updateBody(); });
    m_lists->contactLists.watch(this, [this] { updateBody(); });
    for (platform::Rx<std::optional<QString>> *failure :
         {&m_home->allContactsLoadError, &m_mine->loadError, &m_lists->loadError})
        failure->watch(this, [this] {
            syncTotal();
            updateBody();
        });
    m_home->allContactsCount.watch(this, [this] { syncTotal(); });
    m_mine->totalCount.watch(this, [this] { syncTotal(); });
    m_lists->totalCount.watch(this, [this] { syncTotal(); });
    for (platform::RxInt *size : {&m_home->allContactsPageSize, &m_mine->pageSize, &m_listPageSize})
        size->watch(this, [this] { m_footer->setPageSize(activePageSize()); });
    m_home->selectedContactIds.watch(this, [this] { rebuildSelectionBar(); });
    m_mine->selectedIds.watch(this, [this] { rebuildSelectionBar(); });
    m_lists->selectedIds.watch(this, [this] { rebuildSelectionBar(); });

    syncTotal();
    rebuildTabStrip();
    rebuildChips();
    rebuildSelectionBar();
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
    if (m_tab == AllContacts)
        return *m_homeSource;
    return *m_mySource;
}

int ContactsScreenDesktop::activePageSize() const
{
    switch (m_tab) {
    case AllContacts:
        return m_home->allContactsPageSize();
    case MyContacts:
        return m_mine->pageSize();
    default:
        return m_listPageSize();
    }
}

qint64 ContactsScreenDesktop::activeTotal() const
{
    switch (m_tab) {
    case AllContacts:
        return m_home->allContactsCount();
    case MyContacts:
        return m_mine->totalCount();
    default:
        return m_lists->totalCount();
    }
}

int ContactsScreenDesktop::totalPages() const
{
    return contactPageCount(activeTotal(), activePageSize());
}

QWidget *ContactsScreenDesktop::selectionBar() const
{
    auto *self = const_cast<ContactsScreenDesktop *>(this);
    if (m_selectionBar && m_selectionBar->isVisibleTo(self))
        return m_selectionBar;
    if (m_listSelectionBar && m_listSelectionBar->isVisibleTo(self))
        return m_listSelectionBar;
    return nullptr;
}

QWidget *ContactsScreenDesktop::bodyWidget() const
{
    return m_body->currentWidget();
}

QString ContactsScreenDesktop::emptyMessage() const
{
    return m_body->currentWidget() == m_empty ? m_emptyLabel->text() : QString();
}

DtLoadErrorPanel *ContactsScreenDesktop::loadErrorPanel() const
{
    return m_body->currentWidget() == m_failed ? m_failed : nullptr;
}

std::optional<QString> ContactsScreenDesktop::activeLoadError() const
{
    switch (m_tab) {
    case AllContacts:
        return m_home->allContactsLoadError();
    case MyContacts:
        return m_mine->loadError();
    default:
        return m_lists->loadError();
    }
}

// ---- state ------------------------------------------------------------------

void ContactsScreenDesktop::setPage(int page)
{
    m_page = page;
    m_footer->setCurrentPage(page);
    if (m_contactsTable)
        m_contactsTable->setPage(page);
    if (m_listTable)
        m_listTable->setPage(page, m_listPageSize());
}

void ContactsScreenDesktop::setBusy(bool busy)
{
    m_busy = busy;
    updateBody();
}

void ContactsScreenDesktop::syncTotal()
{
    const qint64 shown = dtFooterTotalShown(activeTotal(), activeLoadError().has_value());
    m_total.set(int(qMin<qint64>(shown, std::numeric_limits<int>::max())));
}

// ---- building ---------------------------------------------------------------

void ContactsScreenDesktop::rebuildTabStrip()
{
    clearSlot(m_tabSlot);
    m_tabStrip = new DtTabStrip({{u"All Contacts"_s, {}}, {u"My Contacts"_s, {}}, {u"Contact List"_s, {}}}, m_tab,
                                [this](int index) { selectTab(index); });
    m_tabSlot->addWidget(m_tabStrip);
    // The filter drawer edits contact filters: there is none on the lists tab.
    m_toolbar->filterButton()->setVisible(m_tab != ContactLists);
}

void ContactsScreenDesktop::rebuildChips()
{
    clearSlot(m_chipsSlot);
    m_chips = nullptr;
    if (m_tab != AllContacts)
        return;
    QPointer<HomeController> home(m_home);
    m_chips = new DtAppliedFiltersBar(
        m_home->allContactsFilter().appliedFilters,
        [home](const QString &key, const QVariant &value) {
            if (!home)
                return;
            home->allContactsFilter().removeAppliedFilter(key, value);
            [[maybe_unused]] auto loading = home->getContactData();
        },
        [home] {
            if (home)
                home->clearAllContactFilters();
        });
    m_chipsSlot->addWidget(m_chips);
}

void ContactsScreenDesktop::rebuildSelectionBar()
{
    if (m_tab == ContactLists) {
        if (m_selectionBar) {
            clearSlot(m_selectionSlot);
            m_selectionBar = nullptr;
        }
        if (!m_listSelectionBar) {
            m_listSelectionBar = new ContactListSelectionBar(*m_lists);
            m_selectionSlot->addWidget(m_listSelectionBar);
        }
        m_listSelectionBar->setVisible(!m_lists->selectedIds.isEmpty());
        return;
    }
    if (m_listSelectionBar) {
        clearSlot(m_selectionSlot);
        m_listSelectionBar = nullptr;
    }
    const int count = int(activeSource().selectedIds().size());
    DtSelectionBar::showCount(m_selectionSlot, m_selectionBar, count, [this] { activeSource().clearSelection(); },
                              [this] { deleteSelected(); });
}

void ContactsScreenDesktop::rebuildTable()
{
    for (QWidget *table : {static_cast<QWidget *>(m_contactsTable), static_cast<QWidget *>(m_listTable)}) {
        if (table) {
            m_body->removeWidget(table);
            delete table;
        }
    }
    m_contactsTable = nullptr;
    m_listTable = nullptr;
    const auto sortHandler = [this](const QString &key) { onSort(key); };
    if (m_tab == ContactLists) {
        m_listTable = new ContactListTable(*m_lists, m_page, m_listPageSize(), m_body);
        m_listTable->setSort(m_sort);
        m_listTable->setSortHandler(sortHandler);
        m_body->addWidget(m_listTable);
    } else {
        m_contactsTable = new ContactsTable(activeSource(), m_body);
        m_contactsTable->setSort(m_sort);
        m_contactsTable->setSortHandler(sortHandler);
        m_body->addWidget(m_contactsTable);
    }
}

void ContactsScreenDesktop::showPlaceholder(int rows)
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

void ContactsScreenDesktop::showEmpty(const QString &message, bool folder)
{
    m_emptyLabel->setText(message);
    m_emptyPeople->setVisible(!folder);
    m_emptyFolder->setVisible(folder);
    m_body->setCurrentWidget(m_empty);
}

void ContactsScreenDesktop::updateBody()
{
    if (!m_body)
        return;
    if (m_busy) {
        showPlaceholder(activePageSize());
        return;
    }
    if (const std::optional<QString> failure = activeLoadError()) {
        m_failed->setWhat(m_tab == ContactLists ? u"contact lists"_s : u"contacts"_s);
        m_failed->setReason(*failure);
        m_body->setCurrentWidget(m_failed);
        return;
    }
    if (m_tab == ContactLists) {
        if (m_lists->isLoading() && m_lists->contactLists.isEmpty())
            showPlaceholder(m_listPageSize());
        else if (m_lists->contactLists.isEmpty())
            showEmpty(u"No contact lists yet"_s, true);
        else if (m_listTable)
            m_body->setCurrentWidget(m_listTable);
        return;
    }
    ContactsSource &source = activeSource();
    const bool loading = m_tab == AllContacts ? m_home->isAllContactsLoading() : m_mine->isLoading();
    if (loading && source.items().isEmpty())
        showPlaceholder(source.pageSize()());
    else if (source.items().isEmpty())
        showEmpty(u"No contacts found"_s, false);
    else if (m_contactsTable)
        m_body->setCurrentWidget(m_contactsTable);
}

// ---- actions ----------------------------------------------------------------

void ContactsScreenDesktop::selectTab(int index)
{
    if (index == m_tab || index < AllContacts || index > ContactLists)
        return;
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
    rebuildTabStrip();
    rebuildChips();
    rebuildSelectionBar();
    rebuildTable();
    syncTotal();
    m_footer->setPageSize(activePageSize());
    m_footer->setCurrentPage(m_page);
    updateBody();
}

void ContactsScreenDesktop::onSearchChanged(const QString &text)
{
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
    if (m_tab == ContactLists) {
        auto loading = loadContactListsUntil(QPointer<ContactListController>(m_lists), qsizetype(page) * m_listPageSize());
        co_await loading;
    } else if (m_tab == MyContacts) {
        QPointer<MyContactsController> mine(m_mine);
        mine->clearSelection();
        mine->contacts.clear();
        mine->currentPage.set(page - 1);
        mine->hasMore.set(true);
        co_await mine->fetchMyContacts(true);
    } else {
        QPointer<HomeController> home(m_home);
        home->clearSelection();
        home->allContacts.clear();
        home->allContactsPage.set(page);
        co_await home->getContactData(ContactPageLoad{.loadMore = true});
    }
}

QCoro::Task<void> ContactsScreenDesktop::goToPage(int page)
{
    if (page < 1 || page > totalPages() || page == m_page || m_busy)
        co_return;
    QPointer<ContactsScreenDesktop> self(this);
    setPage(page);
    setBusy(true);
    try {
        co_await loadPage(page);
    } catch (...) {
        if (self)
            setBusy(false);
        throw;
    }
    if (self)
        setBusy(false);
}

QCoro::Task<void> ContactsScreenDesktop::changePageSize(int size)
{
    const int current = activePageSize();
    if (size <= 0 || size == current || m_busy)
        co_return;
    QPointer<ContactsScreenDesktop> self(this);
    // The first row on screen stays on screen.
    const int page = qMax(1, dtPageAfterSizeChange(m_page, current, size, activeTotal()));
    if (m_tab == AllContacts)
        m_home->allContactsPageSize.set(size);
    else if (m_tab == MyContacts)
        m_mine->pageSize.set(size);
    else
        m_listPageSize.set(size);
    m_footer->setPageSize(size);
    setPage(page);
    setBusy(true);
    try {
        co_await loadPage(page);
    } catch (...) {
        if (self)
            setBusy(false);
        throw;
    }
    if (self)
        setBusy(false);
}

QCoro::Task<void> ContactsScreenDesktop::refreshActiveTab()
{
    if (m_busy)
        co_return;
    QPointer<ContactsScreenDesktop> self(this);
    setPage(1);
    setBusy(true);
    try {
        if (m_tab == ContactLists) {
            QPointer<ContactListController> lists(m_lists);
            lists->clearSelection();
            co_await lists->fetchContactLists();
        } else {
            co_await loadPage(1);
        }
    } catch (...) {
        if (self)
            setBusy(false);
        throw;
    }
    if (self)
        setBusy(false);
}

QCoro::Task<void> ContactsScreenDesktop::retryLoad()
{
    // The page that failed is asked for again; the lists tab starts over.
    if (m_busy)
        co_return;
    if (m_tab == ContactLists || m_page <= 1) {
        co_await refreshActiveTab();
        co_return;
    }
    const int page = m_page;
    m_page = 0; // goToPage leaves the page shown alone
    co_await goToPage(page);
}

void ContactsScreenDesktop::onSort(const QString &key)
{
    m_sort = dtNextSort(m_sort, key);
    if (m_contactsTable)
        m_contactsTable->setSort(m_sort);
    if (m_listTable)
        m_listTable->setSort(m_sort);
}

void ContactsScreenDesktop::openFilterDrawer()
{
    // The drawer edits the all-contacts filter whichever contact tab is shown.
    showContactFilterDrawerDesktop(this);
}

QCoro::Task<void> ContactsScreenDesktop::exportContacts(ExportMode mode)
{
    // My Contacts exports its own search and filters; the other tabs export
    // All Contacts.
    const bool mine = m_tab == MyContacts;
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

void ContactsScreenDesktop::openExportMenu()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"contactExportMenu"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(u"#contactExportMenu{background:white;border:1px solid #E5E7EB;border-radius:8px;}"_s);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    QPushButton *pageWise = exportMenuRow(u"Export Page Wise"_s, panel);
    QPushButton *allData = exportMenuRow(u"Export All Data"_s, panel);
    column->addWidget(pageWise);
    column->addWidget(allData);
    panel->setMinimumWidth(180);
    AnchoredPopup *popup = AnchoredPopup::open(m_exportButton, panel, AnchoredPopup::Direction::Down, 4, false);
    QPointer<ContactsScreenDesktop> self(this);
    const auto choose = [self, popup](ExportMode mode) {
        popup->dismiss();
        if (self)
            self->exportContacts(mode);
    };
    connect(pageWise, &QPushButton::clicked, panel, [choose] { choose(ExportMode::PageWise); });
    connect(allData, &QPushButton::clicked, panel, [choose] { choose(ExportMode::AllData); });
}

QCoro::Task<void> ContactsScreenDesktop::deleteSelected()
{
    QPointer<ContactsScreenDesktop> self(this);
    ContactsSource &source = activeSource();
    if (source.selectedIds().isEmpty())
        co_return;
    auto asking = ContactDialogs::showDeleteConfirmation(this, &source.selectedIds());
    const bool confirmed = co_await asking;
    // The sources live with the page.
    if (confirmed && self)
        co_await source.deleteSelected();
}
