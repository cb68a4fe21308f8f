#include "app/templates/desktop/templates_screen_desktop.h"

#include "app/core/desktop_nav_controller.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/templates/desktop/create_template_screen_desktop.h"
#include "app/templates/desktop/template_drawers.h"
#include "app/templates/desktop/template_table.h"
#include "app/templates/template_controller.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

TemplatesScreenDesktop::TemplatesScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"TemplatesScreenDesktop"_s);
    m_ctrl = &TemplateController::findOrPut();
    m_searchText.set(m_ctrl->searchQuery());

    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    auto *refreshStatusButton = new QPushButton(dtGlyphIcon(DtGlyph::Refresh, dtColor(kAccent), 16), u"Refresh Status"_s);
    refreshStatusButton->setObjectName(u"refreshStatusButton"_s);
    refreshStatusButton->setFlat(true);
    refreshStatusButton->setCursor(Qt::PointingHandCursor);
    refreshStatusButton->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-size:14px;font-weight:600;padding:8px 12px;}"_s);
    connect(refreshStatusButton, &QPushButton::clicked, this, [this] { refreshStatus(); });
    auto *addButton = new DtPrimaryButton(DtGlyph::Plus, u"Add New"_s, [this] { addNew(); });
    addButton->setObjectName(u"addTemplateButton"_s);
    column->addWidget(new DtListHeader(u"Manage Templates"_s, u"Browse, search, and manage email and WhatsApp templates"_s,
                                       {refreshStatusButton, addButton}, this));

    auto *card = new QWidget(this);
    card->setObjectName(u"templatesCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#templatesCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(1, 1, 1, 1);
    cardColumn->setSpacing(0);
    m_toolbar = new DtSearchToolbar(
        m_searchText, [this](const QString &text) { onSearchChanged(text); },
        u"Search by name, email, phone, designation"_s,
        [this] { [[maybe_unused]] auto showing = showTemplateFilterDrawerDesktop(this); }, [this] { reload(); }, card);
    cardColumn->addWidget(m_toolbar);

    QPointer<TemplateController> ctrl(m_ctrl);
    cardColumn->addWidget(new DtAppliedFiltersBar(
        m_chips,
        [ctrl](const QString &key, const QVariant &) {
            if (!ctrl)
                return;
            ctrl->removeAppliedFilter(key);
            ctrl->applyTemplateFilter();
        },
        [ctrl] {
            if (!ctrl)
                return;
            ctrl->clearTemplateFilter();
            ctrl->templates.refresh();
        },
        QMargins(16, 10, 16, 10), card));

    m_selectionBar = new DtSelectionBar(
        0, [ctrl] { if (ctrl) ctrl->clearSelection(); }, [this] { confirmAndDeleteSelected(); }, card);
    cardColumn->addWidget(m_selectionBar);

    m_body = new QStackedWidget(card);
    m_shimmer = new DtListShimmer(m_pageSize, true, m_body);
    m_body->addWidget(m_shimmer);
    m_empty = new QWidget(m_body);
    m_empty->setObjectName(u"templatesEmpty"_s);
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(dtGlyphView(DtGlyph::BulletList, QColor(0xCB, 0xD5, 0xE1), 56, m_empty), 0, Qt::AlignHCenter);
    auto *emptyLabel = new QLabel(u"No templates yet"_s, m_empty);
    emptyLabel->setFont(dtFont(14));
    emptyLabel->setStyleSheet(u"color:#677489;"_s);
    emptyColumn->addWidget(emptyLabel, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    m_body->addWidget(m_empty);
    m_loadError = new DtLoadErrorPanel(u"templates"_s, [this] { retryLoad(); }, m_body);
    m_body->addWidget(m_loadError);
    m_table = new TemplateTable(*m_ctrl, [this](const QString &key) { onSort(key); }, m_body);
    m_body->addWidget(m_table);
    cardColumn->addWidget(m_body, 1);

    m_footer = new DtTableFooter(
        m_footerTotal, m_pageSize, m_page, [this](int size) { changePageSize(size); },
        [this](int page) { goToPage(page); }, 16, card);
    cardColumn->addWidget(m_footer);
    column->addWidget(card, 1);

    const auto mirrorChips = [this] {
        QList<AppliedFilter> chips;
        for (const TemplateFilterChip &chip : m_ctrl->appliedFilters())
            chips.append({chip.key, chip.label, {}});
        m_chips.assignAll(chips);
    };
    mirrorChips();
    m_ctrl->appliedFilters.watch(this, [this, mirrorChips] {
        mirrorChips();
        // A change of the filters shows page 1.
        if (m_page != 1)
            setPage(1);
    });
    m_ctrl->selectedTemplateIds.watch(this, [this] {
        const int n = int(m_ctrl->selectedTemplateIds.size());
        m_selectionBar->setCount(n);
        m_selectionBar->setVisible(n > 0);
    });
    m_selectionBar->setCount(int(m_ctrl->selectedTemplateIds.size()));
    m_selectionBar->setVisible(!m_ctrl->selectedTemplateIds.isEmpty());
    m_ctrl->isLoading.watch(this, [this] { updateBody(); });
    m_ctrl->templates.watch(this, [this] { updateBody(); });
    m_ctrl->loadFailure.watch(this, [this] { updateBody(); });
    m_ctrl->totalCount.watch(this, [this] { updateBody(); });
    updateTable();
    updateBody();
}

TemplatesScreenDesktop::~TemplatesScreenDesktop() = default;

QString TemplatesScreenDesktop::bodyState() const
{
    QWidget *shown = m_body->currentWidget();
    return shown == m_shimmer ? u"placeholder"_s
        : shown == m_empty    ? u"empty"_s
        : shown == m_loadError ? u"error"_s
                               : u"table"_s;
}

void TemplatesScreenDesktop::setPage(int page)
{
    m_page = page;
    m_footer->setCurrentPage(page);
    updateTable();
}

void TemplatesScreenDesktop::updateTable()
{
    m_table->setWindow(m_page, m_pageSize, m_sort);
}

void TemplatesScreenDesktop::updateBody()
{
    // A failed load of the rows this page shows is told in their place, and
    // the footer then claims none.
    const bool failed = m_ctrl->loadFailure().has_value() && !m_pageLoading && !m_ctrl->isLoading()
        && (m_ctrl->templates.isEmpty() || m_table->pageRows().isEmpty());
    m_footerTotal.set(int(dtFooterTotalShown(m_ctrl->totalCount(), failed)));
    if (failed)
        m_loadError->setReason(m_ctrl->loadFailure().value_or(QString()));
    if (m_pageLoading || (m_ctrl->isLoading() && m_ctrl->templates.isEmpty()))
        m_body->setCurrentWidget(m_shimmer);
    else if (failed)
        m_body->setCurrentWidget(m_loadError);
    else if (m_ctrl->templates.isEmpty())
        m_body->setCurrentWidget(m_empty);
    else
        m_body->setCurrentWidget(m_table);
}

void TemplatesScreenDesktop::onSearchChanged(const QString &text)
{
    m_ctrl->onSearchChanged(text);
    setPage(1);
}

QCoro::Task<void> TemplatesScreenDesktop::refreshStatus()
{
    setPage(1);
    co_await m_ctrl->refreshTemplates();
}

QCoro::Task<void> TemplatesScreenDesktop::reload()
{
    setPage(1);
    co_await m_ctrl->fetchTemplates();
}

void TemplatesScreenDesktop::retryLoad()
{
    // The first page starts the list over; a later page asks again for the
    // rows that did not come.
    if (m_ctrl->templates.isEmpty())
        reload();
    else
        goToPage(m_page);
}

QCoro::Task<void> TemplatesScreenDesktop::ensureLoadedForPage(int page)
{
    QPointer<TemplatesScreenDesktop> self(this);
    QPointer<TemplateController> ctrl(m_ctrl);
    const qsizetype target = qsizetype(page) * m_pageSize;
    while (ctrl && ctrl->templates.size() < target) {
        if (!ctrl->hasMore() || ctrl->isLoadingMore())
            break;
        const qsizetype before = ctrl->templates.size();
        co_await ctrl->fetchTemplates(true);
        // A failed or empty next page ends the loop: asking again at once
        // would only repeat it.
        if (!self || !ctrl || ctrl->templates.size() <= before)
            break;
    }
}

QCoro::Task<void> TemplatesScreenDesktop::showPageLoaded(int page)
{
    QPointer<TemplatesScreenDesktop> self(this);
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

QCoro::Task<void> TemplatesScreenDesktop::goToPage(int page)
{
    if (page < 1)
        co_return;
    co_await showPageLoaded(page);
}

QCoro::Task<void> TemplatesScreenDesktop::changePageSize(int size)
{
    if (size == m_pageSize || size <= 0)
        co_return;
    const int page = qMax(1, dtPageAfterSizeChange(m_page, m_pageSize, size, m_ctrl->totalCount()));
    m_pageSize = size;
    m_footer->setPageSize(size);
    co_await showPageLoaded(page);
}

void TemplatesScreenDesktop::onSort(const QString &key)
{
    m_sort = m_sort.key == key ? DtSort{key, !m_sort.ascending} : DtSort{key, true};
    updateTable();
}

void TemplatesScreenDesktop::addNew()
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(new CreateTemplateScreenDesktop, u"Create New Template"_s);
}

QCoro::Task<void> TemplatesScreenDesktop::confirmAndDeleteSelected()
{
    QPointer<TemplatesScreenDesktop> self(this);
    const int n = int(m_ctrl->selectedTemplateIds.size());
    if (n == 0)
        co_return;
    const bool confirmed = co_await dtConfirmBulkDelete(this, n, u"templates"_s, u"template"_s);
    if (!self || !confirmed)
        co_return;
    co_await m_ctrl->deleteSelectedTemplates();
}
