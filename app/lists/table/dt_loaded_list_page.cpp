/*
 * Shows one page of the rows a controller has loaded, and fetches further server pages when the
 * chosen page reaches past them. Changes in the controller arrive through watches and lead to
 * updateBody, which picks the widget to show; a change of page, size or sort goes through
 * updateTable, which moves the table's window. A page chosen in the footer runs through goToPage
 * and showPageLoaded, which puts up the placeholder, waits for the rows and then updates both. The
 * page or the controller may be destroyed during such a wait, so code that goes on after it first
 * checks what it still needs.
 */
#include "app/lists/table/dt_loaded_list_page.h"

#include "app/ui_kit/widgets/app_icon.h"

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

QVBoxLayout *dtPageColumn(QWidget *page)
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    page->setPalette(palette);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    return column;
}

DtLoadedListPage::DtLoadedListPage(DtLoadedListTexts texts, DtLoadedListSource source, QList<QWidget *> headerButtons,
                                   const TableFactory &makeTable, QWidget *parent)
    : QWidget(parent), m_src(std::move(source)), m_plural(texts.plural), m_singular(texts.singular)
{
    setObjectName(texts.objectName);
    // The controller keeps its search between visits, so the page's own text starts from it and
    // the toolbar shows the search still in force.
    m_searchText.set((*m_src.searchQuery)());
    QVBoxLayout *column = dtPageColumn(this);
    column->addWidget(new DtListHeader(texts.title, texts.subtitle, headerButtons, this));

    auto *card = new QWidget(this);
    card->setObjectName(texts.cardName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#%1{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s.arg(texts.cardName));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(1, 1, 1, 1);
    cardColumn->setSpacing(0);
    m_toolbar = new DtSearchToolbar(
        m_searchText, [this](const QString &text) { onSearchChanged(text); }, texts.searchHint,
        [this] {
            if (!controllerGone())
                m_src.openFilter();
        },
        [this] { reload(); }, card);
    cardColumn->addWidget(m_toolbar);
    cardColumn->addWidget(new DtAppliedFiltersBar(
        m_chips,
        [this](const QString &key, const QVariant &value) {
            if (!controllerGone())
                m_src.removeChip(key, value);
        },
        [this] {
            if (!controllerGone())
                m_src.clearChips();
        },
        QMargins(16, 10, 16, 10), card));

    m_selectionBar = new DtSelectionBar(
        0, [this] { m_src.clearSelection(); }, [this] { confirmAndDeleteSelected(); }, card);
    cardColumn->addWidget(m_selectionBar);

    m_body = new QStackedWidget(card);
    m_shimmer = new DtListShimmer(m_pageSize, true, m_body);
    m_body->addWidget(m_shimmer);
    m_empty = new QWidget(m_body);
    m_empty->setObjectName(texts.emptyName);
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    QLabel *emptyIcon = app_icon::view(texts.emptyIcon, texts.emptyGlyphSize, QColor(0xCB, 0xD5, 0xE1), m_empty);
    emptyIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    emptyColumn->addWidget(emptyIcon, 0,
                           Qt::AlignHCenter);
    auto *emptyLabel = new QLabel(texts.emptyText, m_empty);
    emptyLabel->setFont(dtFont(14));
    emptyLabel->setStyleSheet(u"color:#677489;"_s);
    emptyColumn->addWidget(emptyLabel, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    m_body->addWidget(m_empty);
    m_loadError = new DtLoadErrorPanel(texts.plural, [this] { retryLoad(); }, m_body);
    m_body->addWidget(m_loadError);
    // The factory receives the sort callback, so a sort asked for in the table comes back to
    // onSort, and the page stays the one holder of the sort.
    m_table = makeTable([this](const QString &key) { onSort(key); }, m_body);
    m_body->addWidget(m_table);
    cardColumn->addWidget(m_body, 1);

    m_footer = new DtTableFooter(
        m_footerTotal, m_pageSize, m_page, [this](int size) { changePageSize(size); },
        [this](int page) { goToPage(page); }, 16, card);
    cardColumn->addWidget(m_footer);
    column->addWidget(card, 1);

    // Filled once by hand before the watch is set up: filters kept from an earlier visit show at
    // once, and later changes copy the controller's chips anew.
    m_chips.assignAll(m_src.chips());
    m_src.watchChips(this, [this] {
        m_chips.assignAll(m_src.chips());
        // A change of the filters shows page 1.
        if (m_page != 1)
            setPage(1);
    });
    // Run once directly and then on each change, because the controller may already hold a
    // selection when the page opens.
    const auto showSelection = [this] {
        const int n = int(m_src.selected->size());
        m_selectionBar->setCount(n);
        m_selectionBar->setVisible(n > 0);
    };
    showSelection();
    m_src.selected->watch(this, showSelection);
    // The choice of body depends on the loading flag, the rows, the failure and the total
    // together, so a change in one of them makes updateBody decide afresh.
    m_src.isLoading->watch(this, [this] { updateBody(); });
    m_src.watchRows(this, [this] { updateBody(); });
    m_src.loadFailure->watch(this, [this] { updateBody(); });
    m_src.totalCount->watch(this, [this] { updateBody(); });
    // The table gets its window first, since updateBody may ask it whether the current page is
    // empty.
    updateTable();
    updateBody();
}

DtLoadedListPage::~DtLoadedListPage() = default;

QString DtLoadedListPage::bodyState() const
{
    QWidget *shown = m_body->currentWidget();
    return shown == m_shimmer    ? u"placeholder"_s
           : shown == m_empty     ? u"empty"_s
           : shown == m_loadError ? u"error"_s
                                  : u"table"_s;
}

// Moves the footer and the table's window only; it loads nothing. Use goToPage when the rows of
// the page may not be there yet.
void DtLoadedListPage::setPage(int page)
{
    m_page = page;
    m_footer->setCurrentPage(page);
    updateTable();
}

void DtLoadedListPage::updateTable()
{
    m_table->setWindow(m_page, m_pageSize, m_sort);
}

// Picks the body in a fixed order: placeholder, failure, empty state, table. Once the controller
// is gone, the body last shown stays.
void DtLoadedListPage::updateBody()
{
    if (controllerGone())
        return;
    // A failed load of the rows this page shows is told in their place, and
    // the footer then claims none.
    const bool none = m_src.loadedCount() == 0;
    // A failure takes the body only if this page has nothing to show. With 40 rows loaded at 20 a
    // page, a failed load shows on page 3, while page 2 keeps its table. During a load an earlier
    // failure is left out, so a retry is not covered by the old message.
    const bool failed = (*m_src.loadFailure)().has_value() && !m_pageLoading && !(*m_src.isLoading)()
                        && (none || m_table->pageIsEmpty());
    m_footerTotal.set(int(dtFooterTotalShown((*m_src.totalCount)(), failed)));
    if (failed)
        m_loadError->setReason((*m_src.loadFailure)().value_or(QString()));
    // A first-page load over rows already there keeps the table in view; only a load with no rows,
    // or the wait for a chosen page, brings the placeholder.
    if (m_pageLoading || ((*m_src.isLoading)() && none))
        m_body->setCurrentWidget(m_shimmer);
    else if (failed)
        m_body->setCurrentWidget(m_loadError);
    else if (none)
        m_body->setCurrentWidget(m_empty);
    else
        m_body->setCurrentWidget(m_table);
}

void DtLoadedListPage::onSearchChanged(const QString &text)
{
    if (controllerGone())
        return;
    m_src.onSearch(text);
    setPage(1);
}

QCoro::Task<void> DtLoadedListPage::reload()
{
    if (controllerGone())
        co_return;
    setPage(1);
    co_await m_src.fetch(false);
}

void DtLoadedListPage::retryLoad()
{
    // The first page starts the list over; a later page asks again for the
    // rows that did not come.
    if (controllerGone())
        return;
    // Both calls return tasks that are not awaited here; a QCoro task starts when called and runs
    // on by itself.
    if (m_src.loadedCount() == 0)
        reload();
    else
        goToPage(m_page);
}

QCoro::Task<void> DtLoadedListPage::ensureLoadedForPage(int page)
{
    QPointer<DtLoadedListPage> self(this);
    // Held apart from the page, which may go while a page loads.
    const DtLoadedListSource src = m_src;
    // The number of rows needed to fill the page: page 3 at 20 a page needs 60, so with 45 loaded
    // the loop asks for more. The cast comes before the product so that it is not computed in int.
    const qsizetype target = qsizetype(page) * m_pageSize;
    // The order of the tests matters: the count and the flags belong to the controller, so they
    // are read only after alive() has held.
    while (self && src.alive() && src.loadedCount() < target) {
        // A next-page load already under way also ends the loop, so that a second one is not
        // started beside it.
        if (!(*src.hasMore)() || (*src.isLoadingMore)())
            break;
        const qsizetype before = src.loadedCount();
        co_await src.fetch(true);
        // A failed or empty next page ends the loop: asking again at once
        // would only repeat it.
        if (!self || !src.alive() || src.loadedCount() <= before)
            break;
    }
}

QCoro::Task<void> DtLoadedListPage::showPageLoaded(int page)
{
    QPointer<DtLoadedListPage> self(this);
    // The footer and window move before the wait, so the chosen page number shows while its rows
    // are still coming.
    setPage(page);
    m_pageLoading = true;
    updateBody();
    co_await ensureLoadedForPage(page);
    if (!self || controllerGone())
        co_return;
    // Cleared before updateBody, which would otherwise choose the placeholder again. The window is
    // set a second time because the rows may have come in since setPage.
    m_pageLoading = false;
    updateTable();
    updateBody();
}

QCoro::Task<void> DtLoadedListPage::goToPage(int page)
{
    if (page < 1 || controllerGone())
        co_return;
    co_await showPageLoaded(page);
}

QCoro::Task<void> DtLoadedListPage::changePageSize(int size)
{
    if (size == m_pageSize || size <= 0 || controllerGone())
        co_return;
    // Worked out while m_pageSize still holds the old size, as both sizes are needed; qMax keeps
    // the result from falling below page 1.
    const int page = qMax(1, dtPageAfterSizeChange(m_page, m_pageSize, size, (*m_src.totalCount)()));
    m_pageSize = size;
    m_footer->setPageSize(size);
    co_await showPageLoaded(page);
}

void DtLoadedListPage::onSort(const QString &key)
{
    // The same key again flips the direction, and another key starts ascending: "name" twice gives
    // descending, then "email" gives ascending. The page number stays and nothing is fetched.
    m_sort = m_sort.key == key ? DtSort{key, !m_sort.ascending} : DtSort{key, true};
    updateTable();
}

QCoro::Task<void> DtLoadedListPage::confirmAndDeleteSelected()
{
    QPointer<DtLoadedListPage> self(this);
    if (controllerGone())
        co_return;
    // Counted before the dialog and kept, so the question and the outcome message name the same
    // number even if the selection changes in between.
    const int n = int(m_src.selected->size());
    if (n == 0)
        co_return;
    const bool confirmed = co_await dtConfirmBulkDelete(this, n, m_plural, m_singular);
    if (!self || !confirmed || controllerGone())
        co_return;
    const ActionResult outcome = co_await m_src.deleteSelected(this);
    // Only the page is checked here: the outcome is held locally, and the message needs nothing
    // more from the controller.
    if (self)
        dtTellDeleteOutcome(self, outcome, dtDeleteTexts(n, m_plural, m_singular));
}
