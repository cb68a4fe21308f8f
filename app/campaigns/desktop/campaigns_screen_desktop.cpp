#include "app/campaigns/desktop/campaigns_screen_desktop.h"

#include "app/campaigns/campaign_controller.h"
#include "app/campaigns/desktop/campaign_filter_drawer.h"
#include "app/campaigns/desktop/campaign_page_parts.h"
#include "app/campaigns/desktop/campaign_table.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

CampaignsScreenDesktop::CampaignsScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"CampaignsScreenDesktop"_s);
    m_ctrl = &CampaignController::findOrPut();
    m_searchText.set(m_ctrl->searchQuery());

    campaign_page::paintPageBackground(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    auto *addButton = new DtPrimaryButton(DtGlyph::Plus, u"Add Campaign"_s, [this] { addCampaign(); });
    addButton->setObjectName(u"addCampaignButton"_s);
    column->addWidget(
        new DtListHeader(u"Manage Campaigns"_s, u"Browse, search, and manage campaigns"_s, {addButton}, this));

    auto *card = new QWidget(this);
    card->setObjectName(u"campaignsCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#campaignsCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(1, 1, 1, 1);
    cardColumn->setSpacing(0);
    m_toolbar = new DtSearchToolbar(
        m_searchText, [this](const QString &text) { onSearchChanged(text); },
        u"Search by name, email, phone, designation"_s,
        [this] { [[maybe_unused]] auto showing = showCampaignFilterDrawerDesktop(this); }, [this] { reload(); }, card);
    cardColumn->addWidget(m_toolbar);

    QPointer<CampaignController> ctrl(m_ctrl);
    cardColumn->addWidget(new DtAppliedFiltersBar(
        m_chips,
        [ctrl](const QString &key, const QVariant &value) {
            if (!ctrl)
                return;
            ctrl->removeAppliedFilter(key, value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt);
            ctrl->fetchCampaigns();
        },
        [ctrl] {
            if (!ctrl)
                return;
            ctrl->clearCampaignFilter();
            ctrl->fetchCampaigns();
        },
        QMargins(16, 10, 16, 10), card));

    m_selectionBar = new DtSelectionBar(
        0, [ctrl] { if (ctrl) ctrl->clearSelection(); }, [this] { confirmAndDeleteSelected(); }, card);
    cardColumn->addWidget(m_selectionBar);

    m_body = new QStackedWidget(card);
    m_shimmer = new DtListShimmer(m_pageSize, true, m_body);
    m_body->addWidget(m_shimmer);
    m_empty = new QWidget(m_body);
    m_empty->setObjectName(u"campaignsEmpty"_s);
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(dtGlyphView(DtGlyph::BulletList, QColor(0xCB, 0xD5, 0xE1), 48, m_empty), 0, Qt::AlignHCenter);
    auto *emptyLabel = new QLabel(u"No campaigns yet"_s, m_empty);
    emptyLabel->setFont(dtFont(14));
    emptyLabel->setStyleSheet(u"color:#677489;"_s);
    emptyColumn->addWidget(emptyLabel, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    m_body->addWidget(m_empty);
    m_loadError = new DtLoadErrorPanel(u"campaigns"_s, [this] { retryLoad(); }, m_body);
    m_body->addWidget(m_loadError);
    m_table = new CampaignTable(*m_ctrl, [this](const QString &key) { onSort(key); }, m_body);
    m_body->addWidget(m_table);
    cardColumn->addWidget(m_body, 1);

    m_footer = new DtTableFooter(
        m_footerTotal, m_pageSize, m_page, [this](int size) { changePageSize(size); },
        [this](int page) { goToPage(page); }, 16, card);
    cardColumn->addWidget(m_footer);
    column->addWidget(card, 1);

    const auto mirrorChips = [this] {
        QList<AppliedFilter> chips;
        for (const CampaignFilterChip &chip : m_ctrl->appliedFilters())
            chips.append({chip.key, chip.label, chip.value ? QVariant(*chip.value) : QVariant()});
        m_chips.assignAll(chips);
    };
    mirrorChips();
    m_ctrl->appliedFilters.watch(this, [this, mirrorChips] {
        mirrorChips();
        if (m_page != 1)
            setPage(1);
    });
    const auto showSelection = [this] {
        const int n = int(m_ctrl->selectedCampaignIds.size());
        m_selectionBar->setCount(n);
        m_selectionBar->setVisible(n > 0);
    };
    showSelection();
    m_ctrl->selectedCampaignIds.watch(this, showSelection);
    m_ctrl->isLoading.watch(this, [this] { updateBody(); });
    m_ctrl->campaigns.watch(this, [this] { updateBody(); });
    m_ctrl->loadFailure.watch(this, [this] { updateBody(); });
    m_ctrl->totalCount.watch(this, [this] { updateBody(); });
    updateTable();
    updateBody();
}

CampaignsScreenDesktop::~CampaignsScreenDesktop() = default;

QString CampaignsScreenDesktop::bodyState() const
{
    QWidget *shown = m_body->currentWidget();
    return shown == m_shimmer ? u"placeholder"_s
        : shown == m_empty    ? u"empty"_s
        : shown == m_loadError ? u"error"_s
                               : u"table"_s;
}

void CampaignsScreenDesktop::setPage(int page)
{
    m_page = page;
    m_footer->setCurrentPage(page);
    updateTable();
}

void CampaignsScreenDesktop::updateTable()
{
    m_table->setWindow(m_page, m_pageSize, m_sort);
}

void CampaignsScreenDesktop::updateBody()
{
    // A failed load of the rows this page shows is told in their place, and
    // the footer then claims none.
    const bool failed = m_ctrl->loadFailure().has_value() && !m_pageLoading && !m_ctrl->isLoading()
        && (m_ctrl->campaigns.isEmpty() || m_table->pageRows().isEmpty());
    m_footerTotal.set(int(dtFooterTotalShown(m_ctrl->totalCount(), failed)));
    if (failed)
        m_loadError->setReason(m_ctrl->loadFailure().value_or(QString()));
    if (m_pageLoading || (m_ctrl->isLoading() && m_ctrl->campaigns.isEmpty()))
        m_body->setCurrentWidget(m_shimmer);
    else if (failed)
        m_body->setCurrentWidget(m_loadError);
    else if (m_ctrl->campaigns.isEmpty())
        m_body->setCurrentWidget(m_empty);
    else
        m_body->setCurrentWidget(m_table);
}

void CampaignsScreenDesktop::onSearchChanged(const QString &text)
{
    m_ctrl->onSearchChanged(text);
    setPage(1);
}

QCoro::Task<void> CampaignsScreenDesktop::reload()
{
    setPage(1);
    co_await m_ctrl->fetchCampaigns();
}

void CampaignsScreenDesktop::retryLoad()
{
    // The first page starts the list over; a later page asks again for the
    // rows that did not come.
    if (m_ctrl->campaigns.isEmpty())
        reload();
    else
        goToPage(m_page);
}

QCoro::Task<void> CampaignsScreenDesktop::ensureLoadedForPage(int page)
{
    QPointer<CampaignsScreenDesktop> self(this);
    QPointer<CampaignController> ctrl(m_ctrl);
    const qsizetype target = qsizetype(page) * m_pageSize;
    while (ctrl && ctrl->campaigns.size() < target) {
        if (!ctrl->hasMore() || ctrl->isLoadingMore())
            break;
        const qsizetype before = ctrl->campaigns.size();
        co_await ctrl->fetchCampaigns(true);
        // A failed or empty next page ends the loop rather than repeating it.
        if (!self || !ctrl || ctrl->campaigns.size() <= before)
            break;
    }
}

QCoro::Task<void> CampaignsScreenDesktop::showPageLoaded(int page)
{
    QPointer<CampaignsScreenDesktop> self(this);
    setPage(page);
    m_pageLoading = true;
    updateBody();
    co_await ensureLoadedForPage(page);
    if (!self)
        co_return;
    m_pageLoading = false;
    updateTable();
    updateBody();
}

QCoro::Task<void> CampaignsScreenDesktop::goToPage(int page)
{
    if (page < 1)
        co_return;
    co_await showPageLoaded(page);
}

QCoro::Task<void> CampaignsScreenDesktop::changePageSize(int size)
{
    if (size == m_pageSize || size <= 0)
        co_return;
    const int page = qMax(1, dtPageAfterSizeChange(m_page, m_pageSize, size, m_ctrl->totalCount()));
    m_pageSize = size;
    m_footer->setPageSize(size);
    co_await showPageLoaded(page);
}

void CampaignsScreenDesktop::onSort(const QString &key)
{
    m_sort = m_sort.key == key ? DtSort{key, !m_sort.ascending} : DtSort{key, true};
    updateTable();
}

void CampaignsScreenDesktop::addCampaign()
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(ShellPages::create(u"AddCampaignScreenDesktop"_s, u"Add Campaign"_s), u"Add Campaign"_s);
}

QCoro::Task<void> CampaignsScreenDesktop::confirmAndDeleteSelected()
{
    QPointer<CampaignsScreenDesktop> self(this);
    const int n = int(m_ctrl->selectedCampaignIds.size());
    if (n == 0)
        co_return;
    const bool confirmed = co_await dtConfirmBulkDelete(this, n, u"campaigns"_s, u"campaign"_s);
    if (!self || !confirmed)
        co_return;
    co_await m_ctrl->deleteSelectedCampaigns();
    if (self && !m_ctrl->errorMessage().isEmpty())
        customSnackBar(this, m_ctrl->errorMessage(), ToastType::warning);
}
