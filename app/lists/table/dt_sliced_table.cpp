/*
 * Runs the body of a paged table card: a stack that shows the table, a loading shimmer, an empty
 * message or a load error, with a paging footer beneath. The current page and page size are kept
 * here and mirrored into the footer. Page and size choices come in from the footer, update that
 * state and then go out through the hooks, which redraw the rows and see to loading. follow ties
 * in a selection bar and the filters, whose changes lead back to page one.
 */
#include "app/lists/table/dt_sliced_table.h"

#include "app/lists/filters/applied_filter.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_model.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/widgets/app_icon.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DtSlicedTable::DtSlicedTable(QVBoxLayout *cardColumn, DtFrozenTableShell *table, DtLoadErrorPanel *loadError,
                             platform::Rx<int> &total, Hooks hooks)
    : m_hooks(std::move(hooks)), m_total(total), m_table(table), m_loadError(loadError)
{
    auto *areaHolder = new QWidget;
    m_area = new QStackedLayout(areaHolder);
    m_shimmer = new DtListShimmer(m_pageSize, true);
    m_emptyPanel = new QWidget;
    auto *emptyColumn = new QVBoxLayout(m_emptyPanel);
    emptyColumn->setSpacing(10);
    emptyColumn->addStretch(1);
    m_emptyIcon = new QLabel;
    m_emptyIcon->hide();
    emptyColumn->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
    m_empty = new QLabel;
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(u"color:#6B7280;font-size:14px;"_s);
    emptyColumn->addWidget(m_empty);
    emptyColumn->addStretch(1);
    m_area->addWidget(m_table);
    m_area->addWidget(m_shimmer);
    m_area->addWidget(m_emptyPanel);
    // The error panel is optional, but showLoadError uses it unchecked, so it may be called only
    // when one was given here.
    if (m_loadError)
        m_area->addWidget(m_loadError);
    cardColumn->addWidget(areaHolder, 1);
    // The callbacks capture a bare `this`, so this object must stay alive for as long as the
    // footer can call them.
    m_footer = new DtTableFooter(
        m_total, m_pageSize, m_page, [this](int size) { choosePageSize(size); }, [this](int page) { choosePage(page); }, 20);
    cardColumn->addWidget(m_footer);
}

QWidget *DtSlicedTable::current() const { return m_area->currentWidget(); }

void DtSlicedTable::showTable() { m_area->setCurrentWidget(m_table); }

void DtSlicedTable::showShimmer()
{
    // As many row strips as the page shows.
    if (static_cast<DtListShimmer *>(m_shimmer)->rowCount() != m_pageSize) {
        // The row count is fixed when a shimmer is built, so a changed page size needs a new one.
        // It goes in at the old index to keep the stack's order; removeWidget only detaches the
        // old one, which deleteLater then frees.
        auto *fresh = new DtListShimmer(m_pageSize, true);
        const int at = m_area->indexOf(m_shimmer);
        m_area->removeWidget(m_shimmer);
        m_shimmer->deleteLater();
        m_area->insertWidget(at, fresh);
        m_shimmer = fresh;
    }
    m_area->setCurrentWidget(m_shimmer);
}

void DtSlicedTable::setEmptyIcon(const QString &name)
{
    m_emptyIconName = name;
    drawEmptyIcon(name);
}

void DtSlicedTable::drawEmptyIcon(const QString &name)
{
    if (name.isEmpty()) {
        m_emptyIcon->hide();
        return;
    }
    m_emptyIcon->setPixmap(app_icon::pixmap(name, 48, QColor(0x9CA3AF)));
    app_icon::markIcon(m_emptyIcon, name);
    m_emptyIcon->show();
}

void DtSlicedTable::showEmpty(const QString &text)
{
    drawEmptyIcon(m_emptyIconName);
    m_empty->setText(text);
    m_area->setCurrentWidget(m_emptyPanel);
}

void DtSlicedTable::showEmpty(const QString &text, const QString &icon)
{
    // This icon is used once and not stored, so the next showEmpty without an icon goes back to
    // the one from setEmptyIcon.
    drawEmptyIcon(icon);
    m_empty->setText(text);
    m_area->setCurrentWidget(m_emptyPanel);
}

void DtSlicedTable::showLoadError(const QString &reason)
{
    m_loadError->setReason(reason);
    m_area->setCurrentWidget(m_loadError);
}

// The watcher keeps `selected` by reference and `bar` and `model` as bare pointers, so all three
// must outlive its last call.
void DtSlicedTable::follow(QObject *owner, platform::RxList<qint64> &selected, DtSelectionBar *bar, DtTableModel *model,
                           platform::RxList<AppliedFilter> &filters)
{
    selected.watch(owner, [&selected, bar, model] {
        bar->setCount(int(selected.size()));
        bar->setVisible(!selected.isEmpty());
        model->refreshSelection();
    });
    filters.watch(owner, [this] {
        // The page is reset before the redraw so that the hook already finds page one; resetPage
        // itself does not redraw.
        if (m_page != 1)
            resetPage();
        m_hooks.redraw();
    });
    // Sets the starting visibility without waiting for a first change.
    bar->setVisible(!selected.isEmpty());
}

// Both layout pointers are outputs, overwritten here. The name serves as the style sheet's #id
// selector as well, which keeps the border and rounding off the child widgets.
QWidget *dtSlicedCard(const QString &name, QVBoxLayout *&cardColumn, QVBoxLayout *&tabs)
{
    auto *card = new QWidget;
    card->setObjectName(name);
    card->setStyleSheet(u"#%1{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s.arg(name));
    cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 8, 0, 0);
    auto *tabsHolder = new QWidget;
    tabs = new QVBoxLayout(tabsHolder);
    tabs->setContentsMargins(16, 0, 16, 0);
    cardColumn->addWidget(tabsHolder);
    return card;
}

void DtSlicedTable::resetPage()
{
    m_page = 1;
    m_footer->setCurrentPage(1);
}

void DtSlicedTable::choosePage(int page)
{
    // The page is stored before the hooks run, so a redraw that asks for the current page gets the
    // new one.
    m_page = page;
    m_footer->setCurrentPage(page);
    m_hooks.redraw();
    m_hooks.ensureLoaded(page);
}

void DtSlicedTable::choosePageSize(int size)
{
    if (size == m_pageSize)
        return;
    // The hook needs the old size and page to work out the new page, so it must run before
    // m_pageSize is overwritten: going from 10 to 25 rows on page 3, it receives the total, 10, 3
    // and 25.
    m_page = m_hooks.pageAfterSize(m_total(), m_pageSize, m_page, size);
    m_pageSize = size;
    m_footer->setPageSize(size);
    m_footer->setCurrentPage(m_page);
    m_hooks.redraw();
    m_hooks.ensureLoaded(m_page);
}
