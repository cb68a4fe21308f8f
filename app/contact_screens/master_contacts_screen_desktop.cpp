#include "app/contact_screens/master_contacts_screen_desktop.h"

#include "app/contact_screens/contact_filter_drawers.h"
#include "app/contact_screens/contacts_table.h"
#include "app/contacts/contact_lists_controllers.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include "platform/locator/locator.h"

#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

QCoro::Task<void> loadMasterContactsUntil(QPointer<MasterContactsController> controller, qsizetype wanted)
{
    while (controller && controller->contacts.size() < wanted && controller->hasMore()) {
        if (controller->isLoadingMore()) {
            co_await qCoro(controller.data(), &MasterContactsController::loadingCompleted);
            continue;
        }
        const qsizetype before = controller->contacts.size();
        co_await controller->fetchMasterContacts(true);
        if (!controller || controller->contacts.size() <= before)
            break;
    }
}

MasterContactsScreenDesktop::MasterContactsScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"MasterContactsScreenDesktop"_s);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(ground);

    // Created on first use, the controller loads server page 1 as it starts.
    m_ctrl = &MasterContactsController::findOrPut();
    m_source = std::make_unique<MasterContactsSource>(*m_ctrl);
    m_searchText.set(m_ctrl->searchQuery());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    // Fixed text over the card, flush with its left edge.
    column->addWidget(dtFlushPageHeader(u"Master Contacts"_s, u"Browse and view master contacts"_s, this));

    auto *card = new QWidget(this);
    card->setObjectName(u"masterCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#masterCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(1, 8, 1, 1);
    cardColumn->setSpacing(0);
    m_toolbar = new DtSearchToolbar(
        m_searchText, [this](const QString &text) { onSearchChanged(text); },
        u"Search by name, email, phone, designation"_s, [this] { showMasterContactFilterDrawerDesktop(this); },
        [this] { refresh(); }, card);
    cardColumn->addWidget(m_toolbar);
    QPointer<MasterContactsController> ctrl(m_ctrl);
    m_chips = new DtAppliedFiltersBar(
        m_ctrl->filterController.appliedFilters,
        [ctrl](const QString &key, const QVariant &value) {
            if (!ctrl)
                return;
            ctrl->filterController.removeAppliedFilter(key, value);
            [[maybe_unused]] auto loading = ctrl->applyMasterContactsFilters();
        },
        [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->clearMasterContactsFilter();
        },
        QMargins(16, 10, 16, 10), card);
    cardColumn->addWidget(m_chips);
    // No operation removes master contacts: the bar offers no deletion.
    m_selectionBar = new DtSelectionBar(0, [ctrl] {
        if (ctrl)
            ctrl->clearSelection();
    }, {}, card);
    m_selectionBar->deleteButton()->hide();
    m_selectionBar->hide();
    cardColumn->addWidget(m_selectionBar);

    m_body = new QStackedWidget(card);
    m_table = new ContactsTable(*m_source, m_body);
    m_table->setSortHandler([this](const QString &key) { onSort(key); });
    m_body->addWidget(m_table);
    m_empty = new QWidget(m_body);
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(dtGlyphView(DtGlyph::People, QColor(0xCB, 0xD5, 0xE1), 72, m_empty), 0, Qt::AlignHCenter);
    auto *emptyLabel = new QLabel(u"No contacts found"_s, m_empty);
    emptyLabel->setObjectName(u"message"_s);
    emptyLabel->setFont(dtFont(14, 500));
    emptyLabel->setStyleSheet(u"color:#677489;"_s);
    emptyColumn->addWidget(emptyLabel, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    m_body->addWidget(m_empty);
    // A load that failed with nothing to show on the page stands in the
    // table's place with Retry, never as "No contacts found" or "No contacts
    // on this page". Retry asks again for what failed: the first server page,
    // or the further ones the page shown needs.
    m_failed = new DtLoadErrorPanel(u"master contacts"_s, [this] {
        if (m_ctrl && !m_ctrl->contacts.isEmpty())
            [[maybe_unused]] auto loading = goToPage(m_page);
        else
            refresh();
    }, m_body);
    m_failed->setObjectName(u"masterContactsFailure"_s);
    m_body->addWidget(m_failed);
    cardColumn->addWidget(m_body, 1);
    m_footer = new DtTableFooter(
        m_total, rowsPerPage(), m_page, [this](int size) { changeRowsPerPage(size); },
        [this](int page) { goToPage(page); }, 16, card);
    cardColumn->addWidget(m_footer);
    column->addWidget(card, 1);

    m_ctrl->filterController.appliedFilters.watch(this, [this] {
        if (m_page != 1)
            setPage(1);
    });
    m_ctrl->totalCount.watch(this, [this] { updateBody(); });
    m_ctrl->contacts.watch(this, [this] { updateBody(); });
    m_ctrl->isLoading.watch(this, [this] { updateBody(); });
    m_ctrl->errorMessage.watch(this, [this] { updateBody(); });
    m_ctrl->selectedIds.watch(this, [this] {
        m_selectionBar->setCount(int(m_ctrl->selectedIds.size()));
        m_selectionBar->setVisible(!m_ctrl->selectedIds.isEmpty());
    });
    updateBody();
}

MasterContactsScreenDesktop::~MasterContactsScreenDesktop()
{
    // The table reads through the source, which goes before the children.
    delete m_table;
    m_table = nullptr;
}

int MasterContactsScreenDesktop::totalPages() const
{
    return dtPageCount(m_ctrl ? m_ctrl->totalCount() : 0, rowsPerPage());
}

QWidget *MasterContactsScreenDesktop::bodyWidget() const
{
    return m_body->currentWidget();
}

void MasterContactsScreenDesktop::setPage(int page)
{
    m_page = qMax(1, page);
    m_footer->setCurrentPage(m_page);
    m_table->setPage(m_page);
}

void MasterContactsScreenDesktop::updateBody()
{
    if (!m_ctrl || !m_table)
        return;
    if (m_pageLoading() || (m_ctrl->isLoading() && m_ctrl->contacts.isEmpty())) {
        if (!m_shimmer || m_shimmer->rowCount() != rowsPerPage()) {
            if (m_shimmer) {
                m_body->removeWidget(m_shimmer);
                m_shimmer->deleteLater();
            }
            m_shimmer = new DtListShimmer(rowsPerPage(), true, m_body);
            m_body->addWidget(m_shimmer);
        }
        m_body->setCurrentWidget(m_shimmer);
    } else if (m_table->shownRows().isEmpty() && !m_ctrl->errorMessage().isEmpty()) {
        m_failed->setReason(m_ctrl->errorMessage());
        m_body->setCurrentWidget(m_failed);
    } else if (m_ctrl->contacts.isEmpty()) {
        m_body->setCurrentWidget(m_empty);
    } else {
        m_body->setCurrentWidget(m_table);
    }
    // The footer claims no rows while the failure stands in their place.
    m_total.set(int(dtFooterTotalShown(m_ctrl->totalCount(), m_body->currentWidget() == m_failed)));
}

void MasterContactsScreenDesktop::onSearchChanged(const QString &text)
{
    setPage(1);
    if (m_ctrl)
        m_ctrl->onSearchChanged(text);
}

void MasterContactsScreenDesktop::refresh()
{
    setPage(1);
    if (!m_ctrl)
        return;
    m_ctrl->clearSelection();
    [[maybe_unused]] auto loading = m_ctrl->refreshMasterContacts();
}

QCoro::Task<void> MasterContactsScreenDesktop::goToPage(int page)
{
    QPointer<MasterContactsScreenDesktop> self(this);
    setPage(page);
    const NewestLoad::Ticket ticket = m_pageLoads.begin(m_pageLoading);
    updateBody();
    try {
        co_await loadMasterContactsUntil(m_ctrl, qsizetype(page) * rowsPerPage());
    } catch (...) {
        if (self && m_pageLoads.finish(ticket, m_pageLoading))
            updateBody();
        throw;
    }
    if (self && m_pageLoads.finish(ticket, m_pageLoading))
        updateBody();
}

QCoro::Task<void> MasterContactsScreenDesktop::changeRowsPerPage(int size)
{
    const int current = rowsPerPage();
    if (size <= 0 || size == current)
        co_return;
    const int page = qMax(1, dtPageAfterSizeChange(m_page, current, size, m_ctrl ? m_ctrl->totalCount() : 0));
    m_source->pageSize().set(size);
    m_footer->setPageSize(size);
    co_await goToPage(page);
}

void MasterContactsScreenDesktop::onSort(const QString &key)
{
    m_sort = dtNextSort(m_sort, key);
    m_table->setSort(m_sort);
}
