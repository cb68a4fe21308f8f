/*
 * Builds the shared page of a record list and keeps its body, footer and selection bar in step
 * with the active tab. `buildFrame` has to run before the slots are filled, as it sets up the tabs
 * and the body stack. Watches on the tabs' loading flags and failures then lead to `updateBody`,
 * which picks one widget of the stack, and to `syncFooterTotal`. Clicks go the other way, through
 * lambdas into the derived page's virtual hooks. The busy and delete runs are coroutines that hold
 * a `QPointer` to the page, since it may be gone when they resume.
 */
#include "app/lists/table/dt_record_list_page.h"

#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_body.h"
#include "app/lists/table/dt_list_page_frame.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "platform/text/plain_labels.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

// The picture over a tab's empty line.
QString emptyMarkName(const DtRecordTab &tab)
{
    // A named icon wins over the glyph. `buildFrame` and `showEmpty` both take the name from here,
    // so the marks made are found again by it.
    return tab.emptyIcon.isEmpty() ? dtGlyphName(tab.emptyGlyph) : tab.emptyIcon;
}

} // namespace

namespace {

QPushButton *dtRecordExportRow(const QString &label, DtGlyph glyph, QWidget *parent)
{
    auto *row = new QPushButton(platform::mnemonicSafe(label), parent);
    setDtGlyphIcon(row, glyph, dtColor(kMuted), 16);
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

DtRecordListPage::DtRecordListPage(QWidget *parent) : QWidget(parent) {}

DtRecordListPage::~DtRecordListPage() = default;

void DtRecordListPage::clearSlot(QVBoxLayout *slot)
{
    // `takeAt` hands the item over, and deleting an item does not delete its widget, so both are
    // deleted. The widgets go at once: whoever holds a pointer to one has to reset it.
    while (QLayoutItem *item = slot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QAbstractButton *DtRecordListPage::makeExportButton(std::function<void()> onClick)
{
    auto *button = new QPushButton(u"Export"_s);
    setDtGlyphIcon(button, DtGlyph::Upload, dtColor(kStrong), 16);
    button->setObjectName(u"exportButton"_s);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(dtFont(13, 500));
    button->setFixedHeight(40);
    button->setStyleSheet(u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:8px;"
                          "padding:0 14px;color:#1B1B1B;}QPushButton:hover{background:#F8FAFC;}"_s);
    // The button is also the connection's context, so `onClick` is dropped along with it.
    QObject::connect(button, &QPushButton::clicked, button, [onClick = std::move(onClick)] { onClick(); });
    return button;
}

void DtRecordListPage::buildFrame(const DtRecordPageLook &look, QList<DtRecordTab> tabs, std::function<void()> retry,
                                  std::function<void()> deleteSelected)
{
    m_tabs = std::move(tabs);
    m_deleteSelected = std::move(deleteSelected);
    QVBoxLayout *cardColumn = dtListPageFrame(this, {.title = look.title,
                                                     .subtitle = look.subtitle,
                                                     .actions = look.actions,
                                                     .cardName = look.cardName,
                                                     .cardRadius = look.cardRadius});
    m_tabSlot = new QVBoxLayout;
    m_tabSlot->setContentsMargins(12, 0, 12, 4);
    cardColumn->addLayout(m_tabSlot);
    // Fills the slot and body members; `m_body` is used as the parent of the states made below.
    dtAddPageSlots(cardColumn, cardColumn->parentWidget(), m_toolSlot, m_chipsSlot, m_selectionSlot, m_body,
                   m_footerSlot);

    if (look.largeEmptyMark) {
        m_empty = new QWidget(m_body);
        auto *emptyColumn = new QVBoxLayout(m_empty);
        emptyColumn->addStretch(1);
        for (const DtRecordTab &t : m_tabs) {
            const QString name = emptyMarkName(t);
            // Tabs with the same picture share one mark: tabs using pictures A, A and B get two
            // marks, not three.
            const bool known = std::any_of(m_emptyMarks.cbegin(), m_emptyMarks.cend(),
                                           [&](const auto &mark) { return mark.first == name; });
            if (known)
                continue;
            QWidget *mark = app_icon::view(name, look.emptyMarkSize, QColor(0xCB, 0xD5, 0xE1), m_empty);
            m_emptyMarks.append({name, mark});
            emptyColumn->addWidget(mark, 0, Qt::AlignHCenter);
        }
        m_emptyLabel = new QLabel(m_empty);
        m_emptyLabel->setFont(dtFont(14, 500));
        m_emptyLabel->setStyleSheet(u"color:#677489;"_s);
        emptyColumn->addWidget(m_emptyLabel, 0, Qt::AlignHCenter);
        emptyColumn->addStretch(1);
    } else {
        m_empty = dtEmptyPanel(m_emptyLabel, m_body);
    }
    m_body->addWidget(m_empty);
    // `value(0)` gives a blank tab when there are none, where `at(0)` would assert. `updateBody`
    // sets the active tab's own words before the panel is shown.
    m_failed = new DtLoadErrorPanel(m_tabs.value(0).what, std::move(retry), m_body);
    m_body->addWidget(m_failed);
}

QWidget *DtRecordListPage::bodyWidget() const
{
    return m_body->currentWidget();
}

QString DtRecordListPage::emptyMessage() const
{
    return m_body->currentWidget() == m_empty ? m_emptyLabel->text() : QString();
}

DtLoadErrorPanel *DtRecordListPage::loadErrorPanel() const
{
    return m_body->currentWidget() == m_failed ? m_failed : nullptr;
}

int DtRecordListPage::totalPages() const
{
    return dtPageCount(tabTotal(), activePageSize());
}

qint64 DtRecordListPage::tabTotal() const
{
    return tab().total();
}

std::optional<QString> DtRecordListPage::tabLoadError() const
{
    return tab().loadError();
}

void DtRecordListPage::showTabStrip()
{
    // The strip is kept for the page's life, so its lambda calls the virtual `selectTab` and later
    // calls here only move the choice.
    if (m_tabStrip) {
        m_tabStrip->setCurrentIndex(m_tab);
        return;
    }
    clearSlot(m_tabSlot);
    QList<DtTabItem> labels;
    for (const DtRecordTab &t : m_tabs)
        labels.append({t.label, {}});
    m_tabStrip = new DtTabStrip(labels, m_tab, [this](int index) { selectTab(index); });
    m_tabSlot->addWidget(m_tabStrip);
}

DtSearchToolbar *DtRecordListPage::placeSearchToolbar(const QString &hint, std::function<void()> onFilter)
{
    // Read before `onFilter` is moved into the toolbar; after the move it no longer tells whether
    // a filter was given.
    const bool filters = bool(onFilter);
    m_toolbar = new DtSearchToolbar(
        m_searchText, [this](const QString &text) { onSearchChanged(text); }, hint, std::move(onFilter),
        [this] { refreshActiveTab(); });
    if (!filters)
        m_toolbar->filterButton()->hide();
    m_toolSlot->addWidget(m_toolbar);
    return m_toolbar;
}

void DtRecordListPage::placeTable(QWidget *table, std::function<void(const DtSort &)> showSort)
{
    // Only adds the table to the stack; `updateBody` brings it to the front through `shownTable`.
    // `showSort` may hold a bare pointer to the table, which is why `dropTables` clears it too.
    m_showSort = std::move(showSort);
    m_body->addWidget(table);
}

void DtRecordListPage::onSort(const QString &key)
{
    // The sort is kept on the page even with no table placed, so the next table placed takes it
    // over.
    m_sort = dtNextSort(m_sort, key);
    if (m_showSort)
        m_showSort(m_sort);
}

void DtRecordListPage::clearTabParts()
{
    // `clearSlot` deletes the widgets, so each pointer is reset right after. The typed text
    // outlives the toolbar, as it is held in `m_searchText`.
    clearSlot(m_toolSlot);
    m_toolbar = nullptr;
    clearSlot(m_chipsSlot);
    m_chips = nullptr;
    dropSelectionBar();
}

void DtRecordListPage::followLoadState(platform::RxBool &loading, platform::Rx<std::optional<QString>> &failure)
{
    // Every followed tab lands here, but `updateBody` reads only the active one, so a change in
    // another tab just picks the same state again.
    loading.watch(this, [this] { updateBody(); });
    // A failure changes the footer's total even when the tab's own total stays the same, so the
    // footer is synced here as well.
    failure.watch(this, [this] {
        syncFooterTotal();
        updateBody();
    });
}

QWidget *DtRecordListPage::selectionBar() const
{
    auto *self = const_cast<DtRecordListPage *>(this);
    // `isVisibleTo` asks whether the bar would show with the page, so the answer holds while the
    // page itself is hidden.
    if (m_selectionBar && m_selectionBar->isVisibleTo(self))
        return m_selectionBar;
    if (m_ownSelectionBar && m_ownSelectionBar->isVisibleTo(self))
        return m_ownSelectionBar;
    return nullptr;
}

void DtRecordListPage::dropSelectionBar()
{
    clearSlot(m_selectionSlot);
    // Both kinds of bar sit in the one slot, so both pointers have to go with it.
    m_selectionBar = nullptr;
    m_ownSelectionBar = nullptr;
}

void DtRecordListPage::showSelection()
{
    // The slot holds the kit's bar or a tab's own, never both: each branch drops the other kind
    // first. A bar of a tab's own is reused until `dropSelectionBar`, so moving between two tabs
    // that each make one needs that call in between.
    const DtRecordTab &t = tab();
    if (t.makeSelectionBar) {
        if (m_selectionBar)
            dropSelectionBar();
        if (!m_ownSelectionBar) {
            m_ownSelectionBar = t.makeSelectionBar();
            m_selectionSlot->addWidget(m_ownSelectionBar);
        }
        m_ownSelectionBar->setVisible(t.selectedCount() > 0);
        return;
    }
    if (m_ownSelectionBar)
        dropSelectionBar();
    // The bar stays while the tabs change: it clears the tab shown.
    DtSelectionBar::showCount(m_selectionSlot, m_selectionBar, t.selectedCount(), [this] { tab().clearSelection(); },
                              m_deleteSelected);
}

void DtRecordListPage::removeTable(QWidget *table)
{
    if (!table)
        return;
    // `removeWidget` leaves the table a child of the stack, so it is deleted as well.
    m_body->removeWidget(table);
    delete table;
}

void DtRecordListPage::rebuildFooter(int pageSize, int page, int padding)
{
    clearSlot(m_footerSlot);
    // Set before the footer is made, so that it starts on the active tab's total.
    syncFooterTotal();
    m_footer = new DtTableFooter(
        m_footerTotal, pageSize, page, [this](int size) { changePageSize(size); }, [this](int to) { goToPage(to); },
        padding);
    m_footerSlot->addWidget(m_footer);
}

void DtRecordListPage::syncFooterTotal()
{
    const qint64 shown = dtFooterTotalShown(tabTotal(), tabLoadError().has_value());
    // The footer counts in `int`: a total of 3000000000 is held at 2147483647 instead of wrapping
    // to a negative number.
    m_footerTotal.set(int(qMin<qint64>(shown, std::numeric_limits<int>::max())));
}

void DtRecordListPage::showPlaceholder(int rows)
{
    // The placeholder is reused while the row count stays the same; going from 20 rows to 8 makes
    // a new one.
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

void DtRecordListPage::showEmpty(const DtRecordTab &t)
{
    m_emptyLabel->setText(t.emptyText);
    // Shows the one mark of this tab's picture. With the small panel the list is empty and nothing
    // happens here.
    for (const auto &[name, mark] : m_emptyMarks)
        mark->setVisible(name == emptyMarkName(t));
    m_body->setCurrentWidget(m_empty);
}

void DtRecordListPage::updateBody()
{
    // The tabs' watches can be set up before `buildFrame` has run, so a change may arrive with no
    // body yet.
    if (!m_body || m_tabs.isEmpty())
        return;
    const DtRecordTab &t = tab();
    const int rows = t.placeholderRows ? t.placeholderRows() : 20;
    // The order of these checks is the rule: busy hides everything, then a failure hides even rows
    // still held, and only then do the rows count.
    if (m_busy) {
        showPlaceholder(rows);
        return;
    }
    if (const std::optional<QString> failure = t.loadError()) {
        m_failed->setWhat(t.what);
        m_failed->setReason(*failure);
        m_body->setCurrentWidget(m_failed);
        return;
    }
    const bool empty = t.isEmpty();
    // Loading shows the placeholder only with no rows; a tab with 40 rows that reloads keeps its
    // table on screen. When `shownTable` gives null, the body stays as it was.
    if (t.isLoading() && empty)
        showPlaceholder(rows);
    else if (empty)
        showEmpty(t);
    else if (QWidget *table = shownTable())
        m_body->setCurrentWidget(table);
}

void DtRecordListPage::setBusy(bool busy)
{
    m_busy = busy;
    updateBody();
}

QCoro::Task<void> DtRecordListPage::whileBusy(std::function<QCoro::Task<void>()> work)
{
    // The page may be deleted while `work` runs, so its members are touched afterwards only
    // through this check. `work` is taken by value and so lives in the coroutine's frame until the
    // end.
    QPointer<QWidget> self(this);
    setBusy(true);
    try {
        co_await work();
    } catch (...) {
        if (self)
            setBusy(false);
        // The caller still gets the exception; it is caught only to leave the busy state.
        throw;
    }
    if (self)
        setBusy(false);
}

QCoro::Task<void> DtRecordListPage::deleteWhenConfirmed(QCoro::Task<bool> asking,
                                                        std::function<QCoro::Task<ActionResult>()> remove,
                                                        DtDeleteTexts texts)
{
    QPointer<QWidget> self(this);
    const bool confirmed = co_await asking;
    // The page is checked twice: gone while asking, nothing is deleted; gone during the delete,
    // the outcome is not told.
    if (!confirmed || !self)
        co_return;
    const ActionResult outcome = co_await remove();
    if (self)
        dtTellDeleteOutcome(self, outcome, texts);
}

void DtRecordListPage::openExportMenu(QAbstractButton *anchor, const QString &menuName, DtGlyph rowGlyph,
                                      std::function<void(bool allData)> choose)
{
    auto *panel = new QWidget;
    panel->setObjectName(menuName);
    panel->setAttribute(Qt::WA_StyledBackground);
    // The rule is tied to the panel's object name, so the border does not spread to the rows
    // inside.
    panel->setStyleSheet(u"#%1{background:white;border:1px solid #E5E7EB;border-radius:8px;}"_s.arg(menuName));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    QPushButton *pageWise = dtRecordExportRow(u"Export Page Wise"_s, rowGlyph, panel);
    QPushButton *allData = dtRecordExportRow(u"Export All Data"_s, rowGlyph, panel);
    column->addWidget(pageWise);
    column->addWidget(allData);
    panel->setMinimumWidth(180);
    AnchoredPopup *popup = AnchoredPopup::open(anchor, panel, AnchoredPopup::Direction::Down, 4, false);
    QPointer<QWidget> self(this);
    // Each row holds its own copy of this, `choose` included. The menu is dismissed before
    // `choose` is called, and `choose` is skipped once the page is gone.
    const auto chosen = [self, popup, choose = std::move(choose)](bool all) {
        popup->dismiss();
        if (self)
            choose(all);
    };
    connect(pageWise, &QPushButton::clicked, panel, [chosen] { chosen(false); });
    connect(allData, &QPushButton::clicked, panel, [chosen] { chosen(true); });
}
