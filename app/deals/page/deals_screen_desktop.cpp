/*
 * Shows the deals page with its three tabs, two of deals and one of deal lists, each backed by its
 * own controller from the locator. The constructor builds the frame, watches the controllers' rows
 * and ticks, and calls rebuildTab, which makes the toolbar, table and footer of the current tab.
 * Page changes go through setPage, which only records and shows the number, then loadPage, which
 * asks the controller; rows come back through the watchers rather than as return values. Helpers
 * choose by m_tab, so it must be set before they are called. Waiting operations are coroutines,
 * and most page loads are refused while another is busy.
 */
#include "app/deals/page/deals_screen_desktop.h"

#include "app/deals/deal_list_controller.h"
#include "app/deals/deals_controller.h"
#include "app/deals/my_deals_controller.h"
#include "app/deals/page/deal_pages.h"
#include "app/deals/page/deals_table.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_body.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

const QString kDash = u"—"_s;

// Gives the instance already registered in the locator, or registers a default-made one, so rows,
// ticks and search text in a controller are shared with whoever else takes it from there.
template <typename T>
T &registeredOrPut()
{
    return platform::Locator::instance().findOrPut<T>([] { return std::make_unique<T>(); });
}

// "2024-03-05 10:07" in local time; "—" for none; unreadable text as it is.
QString listDateTime(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return kDash;
    const auto parsed = IsoDate::parse(*text);
    return parsed ? parsed->local().toString(u"yyyy-MM-dd HH:mm"_s) : *text;
}

} // namespace

DealsScreenDesktop::DealsScreenDesktop(QWidget *parent) : DtRecordListPage(parent)
{
    setObjectName(u"DealsScreenDesktop"_s);
    m_ctrl = &registeredOrPut<DealsController>();
    m_myCtrl = &registeredOrPut<MyDealsController>();
    m_listCtrl = &registeredOrPut<DealListController>();
    // The shared controller may already stand on a later page, so the page takes its number over
    // instead of starting at 1. The bounds keep it within the present total: a controller left on
    // page 5 when only 3 pages remain gives 3.
    m_allPage = qBound(1, m_ctrl->currentPage(), dtPageCount(m_ctrl->totalDeals(), m_ctrl->pageSize()));
    // The list is first asked for when this page opens.
    if (!m_ctrl->dealsAsked())
        m_ctrl->fetchDeals();

    auto *addButton = new DtPrimaryButton(DtGlyph::Plus, u"Add Deal"_s, [] { DealPages::openAddDeal(); });
    addButton->setObjectName(u"addDealButton"_s);
    QList<DtRecordTab> tabs;
    // The tabs are appended in the order of the values selectTab accepts, from AllDeals to
    // DealLists. Each is tied to its controller's rows, total and ticks.
    tabs.append(controllerTab({.label = u"All Deals"_s, .what = u"deals"_s, .emptyText = u"No deals found"_s, .emptyIcon = u"handshake"_s}, *m_ctrl,
                              &DealsController::deals, &DealsController::totalDeals, &DealsController::selectedDealIds,
                              &DealsController::clearDealSelection));
    tabs.append(controllerTab({.label = u"My Deals"_s, .what = u"deals"_s, .emptyText = u"No deals assigned to you"_s, .emptyIcon = u"handshake"_s},
                              *m_myCtrl, &MyDealsController::deals, &MyDealsController::totalCount,
                              &MyDealsController::selectedDealIds, &MyDealsController::clearSelection));
    tabs.append(controllerTab({.label = u"Deal List"_s, .what = u"deal lists"_s, .emptyText = u"No deal lists found"_s, .emptyIcon = u"handshake"_s},
                              *m_listCtrl, &DealListController::dealLists, &DealListController::totalCount,
                              &DealListController::selectedListIds, &DealListController::clearSelection));
    buildFrame({.title = u"Deals"_s,
                .subtitle = u"Browse, search, and manage deals"_s,
                .actions = {addButton},
                .cardName = u"dealsCard"_s,
                .largeEmptyMark = true,
                .emptyMarkSize = 48},
               std::move(tabs), [this] { retryLoad(); }, [this] { confirmAndDeleteSelected(); });
    showTabStrip();

    // A change of the filter chips shows page 1 of All Deals.
    m_listCtrl->appliedFilters.watch(this, [this] {
        // The chips live in the list controller although they filter All Deals, so this can run
        // while another tab is shown. setPage writes to the shown tab's number, hence m_allPage is
        // set directly and the footer is touched only when All Deals is in front.
        if (m_allPage != 1) {
            m_allPage = 1;
            if (m_tab == AllDeals)
                setPage(1);
        }
    });
    m_ctrl->deals.watch(this, [this] { updateBody(); });
    m_myCtrl->deals.watch(this, [this] { updateBody(); });
    // The deals table is given the controller's row list itself, but the list model holds rows
    // handed to it, so they are handed over again here before the body is updated. The model
    // exists only while Deal List is the built tab.
    m_listCtrl->dealLists.watch(this, [this] {
        if (m_listModel)
            m_listModel->setRows(m_listCtrl->dealLists.values());
        updateBody();
    });
    // Ticks are kept in the controllers, not in the tables, so a change made anywhere must be
    // passed on: to the page's selection display and, when there is one, to the list model's check
    // cells.
    for (platform::RxList<qint64> *ids : {&m_ctrl->selectedDealIds, &m_myCtrl->selectedDealIds, &m_listCtrl->selectedListIds})
        ids->watch(this, [this] {
            showSelection();
            if (m_listModel)
                m_listModel->refreshSelection();
        });
    rebuildTab();
}

DealsScreenDesktop::~DealsScreenDesktop() = default;

// ---- state ------------------------------------------------------------------

int &DealsScreenDesktop::pageOfTab()
{
    // Returned by reference so that setPage and selectTab can write the number. Each tab has its
    // own, and this follows m_tab at the time of the call.
    return m_tab == AllDeals ? m_allPage : m_tab == MyDeals ? m_myPage : m_listPage;
}

// The reading twin of pageOfTab, which cannot be used from a const method; a new tab must be added
// to both.
int DealsScreenDesktop::currentPage() const
{
    return m_tab == AllDeals ? m_allPage : m_tab == MyDeals ? m_myPage : m_listPage;
}

int DealsScreenDesktop::activePageSize() const
{
    // Unlike the page number, which this widget keeps, the page size belongs to the controller and
    // so outlives the page.
    return m_tab == AllDeals ? m_ctrl->pageSize() : m_tab == MyDeals ? m_myCtrl->pageSize() : m_listCtrl->pageSize();
}

QWidget *DealsScreenDesktop::shownTable() const
{
    // Both deal tabs use m_dealsTable. The cast gives the two different pointer types a common
    // one, which the conditional expression needs.
    return m_tab == DealLists ? m_listTable : static_cast<QWidget *>(m_dealsTable);
}

platform::RxList<qint64> &DealsScreenDesktop::selectionOfTab()
{
    return m_tab == AllDeals ? m_ctrl->selectedDealIds
                             : m_tab == MyDeals ? m_myCtrl->selectedDealIds : m_listCtrl->selectedListIds;
}

void DealsScreenDesktop::setPage(int page)
{
    // Loads nothing: callers that want other rows must follow it with loadPage or a fetch. The
    // footer is tested because it may not be there.
    pageOfTab() = page;
    if (footer())
        footer()->setCurrentPage(page);
}

// ---- building ---------------------------------------------------------------

void DealsScreenDesktop::rebuildTab()
{
    // The old tab's parts go first, and m_listModel is cleared with them because the row and tick
    // watchers take a non-null pointer as a model they may update.
    clearTabParts();
    dropTables(m_dealsTable, m_listTable);
    m_listModel = nullptr;

    const QString hint = m_tab == AllDeals ? u"Search deals by name, owner, pipeline…"_s
                         : m_tab == MyDeals ? u"Search my deals…"_s
                                            : u"Search by name, email, phone, designation"_s;
    // Each controller keeps its own search text, so the text is taken from the controller of the
    // tab being built, not from what was typed on the previous one.
    m_searchText.set(m_tab == AllDeals ? m_ctrl->searchQuery()
                     : m_tab == MyDeals ? m_myCtrl->searchText()
                                        : m_listCtrl->searchText());
    // The deals page has no filter drawer: the chips are removed, never added, here.
    placeSearchToolbar(hint, nullptr);

    if (m_tab == AllDeals) {
        // The chips' callbacks hold a guarded pointer, since the controller is not owned by this
        // page. Removing a chip changes appliedFilters, whose watcher in the constructor turns All
        // Deals back to page 1.
        QPointer<DealListController> lists(m_listCtrl);
        m_chips = new DtAppliedFiltersBar(
            m_listCtrl->appliedFilters,
            [lists](const QString &key, const QVariant &value) {
                if (lists)
                    lists->removeAppliedFilter(key, value);
            },
            [lists] {
                if (lists)
                    lists->clearDealFilterAndReload();
            });
        m_chipsSlot->addWidget(m_chips);
    }

    if (m_tab == DealLists) {
        using Column = DtColumn<LeadList>;
        auto *model = new DtRowTableModel<LeadList>(this);
        QList<Column> columns;
        // The check and name columns are the two frozen ones; their widths, 44 + 267, make the
        // frozenWidth of 311 given to the table below. Changing one means changing the other.
        columns.append(Column{.key = u"select"_s, .width = 44, .kind = DtCellKind::Check});
        Column name{.key = u"name"_s, .label = u"Name"_s, .width = 267, .color = [](const LeadList &) { return dtColor(kAccent); }, .weight = 600};
        // A blank name is drawn as a dash but sorted as empty text, so the dash takes no part in
        // the order.
        name.text = [](const LeadList &l) { return l.name.isEmpty() ? kDash : l.name; };
        name.sortText = [](const LeadList &l) { return l.name.toLower(); };
        name.onClick = [](const LeadList &l) { DealPages::openDealListDetail(l.id, l.name); };
        columns.append(name);
        const auto text = [](const QString &key, const QString &label, int width, std::function<QString(const LeadList &)> f,
                             std::function<QString(const LeadList &)> sort) {
            Column c{.key = key, .label = label, .width = width};
            c.text = std::move(f);
            c.sortText = std::move(sort);
            return c;
        };
        columns.append(text(u"desc"_s, u"Description"_s, 240, [](const LeadList &l) { return l.description.value_or(QString()); },
                            [](const LeadList &l) { return l.description.value_or(QString()).toLower(); }));
        // Counts are compared as numbers, with no sort text: as text, "10" would come before "9".
        Column count = text(u"count"_s, u"Record Count"_s, 140, [](const LeadList &l) { return QString::number(l.recordCount); }, {});
        count.lessThan = [](const LeadList &a, const LeadList &b) { return a.recordCount < b.recordCount; };
        columns.append(count);
        columns.append(text(u"createdBy"_s, u"Created By"_s, 160,
                            [](const LeadList &l) { return l.creatorName.value_or(QString()).isEmpty() ? kDash : *l.creatorName; },
                            [](const LeadList &l) { return l.creatorName.value_or(QString()).toLower(); }));
        // Sorting uses the stored text, not the local time cut to minutes that is shown, so two
        // lists made within the same minute can still be told apart. A missing date sorts as empty
        // text.
        columns.append(text(u"createdOn"_s, u"Created On"_s, 160, [](const LeadList &l) { return listDateTime(l.createdOn); },
                            [](const LeadList &l) { return l.createdOn.value_or(QString()); }));
        columns.append(text(u"updatedAt"_s, u"Updated At"_s, 160, [](const LeadList &l) { return listDateTime(l.updatedAt); },
                            [](const LeadList &l) { return l.updatedAt.value_or(QString()); }));
        Column action{.key = u"actions"_s, .label = u"Action"_s, .width = 100, .kind = DtCellKind::Actions};
        action.actions = {{DtGlyph::Delete, u"Delete"_s, QColor(0xDB, 0x00, 0x00),
                           [this](const LeadList &l) { confirmDeleteList(l.id); }}};
        action.actionsOnHover = false;
        columns.append(action);
        model->setColumns(columns);
        // The model holds no ticks of its own: it asks the controller by list id, so a tick
        // follows its list when the rows are replaced or sorted.
        model->setSelection([this](const LeadList &l) { return m_listCtrl->selectedListIds.values().contains(l.id); },
                            [this](const LeadList &l) { m_listCtrl->toggleListSelection(l.id); });
        // The controller offers only a toggle here, so rows already in the wanted state must be
        // skipped. With lists 4, 5 and 6 shown and 5 ticked, selecting all toggles 4 and 6;
        // toggling 5 as well would untick it. Only rows in the model's view are touched.
        model->setToggleAllHandler([this, model](bool selectAll) {
            for (int i = 0; i < model->viewRowCount(); ++i) {
                const qint64 id = model->rowAt(i).id;
                const bool selected = m_listCtrl->selectedListIds.values().contains(id);
                if (selectAll != selected)
                    m_listCtrl->toggleListSelection(id);
            }
        });
        model->setSort(m_sort);
        // A header click goes to the page's onSort, and the page hands a sort back through the
        // callback given to placeTable below. m_sort is thus the page's own and is applied to the
        // new model before its rows are set.
        model->setSortHandler([this](const QString &key) { onSort(key); });
        model->setRows(m_listCtrl->dealLists.values());
        m_listModel = model;
        m_listTable = new DtFrozenTableShell(model,
                                             {.frozenWidth = 311,
                                              .scrollWidth = 1062,
                                              .frozenColumns = 2,
                                              .rowHeight = 48,
                                              .headerHeight = 40,
                                              .borderless = true},
                                             m_body);
        placeTable(m_listTable, [model](const DtSort &sort) { model->setSort(sort); });
    } else {
        // All Deals and My Deals share one table class and differ only in the rows, ticks and
        // actions passed in. The choice is made once, when the table is built.
        const bool all = m_tab == AllDeals;
        DealsTableActions actions;
        QPointer<DealsController> ctrl(m_ctrl);
        QPointer<MyDealsController> mine(m_myCtrl);
        if (all) {
            actions.toggle = [ctrl](qint64 id) { if (ctrl) ctrl->toggleDealSelection(id); };
            // The flag is fixed for this table instead of being read from m_tab later, so an edit
            // goes to the controller whose rows the table shows.
            actions.update = [this](qint64 id, DealField choice, QString value) {
                updateInPlace(true, id, choice, std::move(value));
            };
            actions.deleteSelected = [ctrl]() -> QCoro::Task<ActionResult> {
                // If the controller is gone by the time the action runs, the caller gets a failure
                // with an empty reason instead of a call through a null pointer.
                co_return ctrl ? co_await ctrl->deleteSelectedDeals() : ActionResult::failed(QString());
            };
            actions.clear = [ctrl] { if (ctrl) ctrl->clearDealSelection(); };
        } else {
            actions.toggle = [mine](qint64 id) { if (mine) mine->toggleDealSelection(id); };
            actions.update = [this](qint64 id, DealField choice, QString value) {
                updateInPlace(false, id, choice, std::move(value));
            };
            actions.deleteSelected = [mine]() -> QCoro::Task<ActionResult> {
                co_return mine ? co_await mine->deleteSelectedDeals() : ActionResult::failed(QString());
            };
            actions.clear = [mine] { if (mine) mine->clearSelection(); };
        }
        m_dealsTable = placeTable(new DealsTable(*m_ctrl, all ? m_ctrl->deals : m_myCtrl->deals,
                                                 all ? m_ctrl->selectedDealIds : m_myCtrl->selectedDealIds,
                                                 std::move(actions), m_body));
    }

    // These come last because they work on the tab's finished parts: by now the table pointer that
    // shownTable returns is the new one.
    rebuildFooter(activePageSize(), currentPage(), 20);
    showSelection();
    updateBody();
}

// ---- actions ----------------------------------------------------------------

QCoro::Task<void> DealsScreenDesktop::confirmDeleteList(qint64 id)
{
    QPointer<DealsScreenDesktop> self(this);
    QPointer<DealListController> lists(m_listCtrl);
    // A row's delete acts on that list alone; the lists ticked before stay ticked.
    // Named first: a lambda made inside the co_await would be destroyed twice.
    const std::function<QCoro::Task<bool>()> ask = [this] {
        return dtConfirmDelete(this, {u"Delete list"_s, u"Are you sure you want to delete this list?"_s},
                               DtConfirmLook::TextButtons, u"dealListDeleteConfirm"_s);
    };
    const std::function<QCoro::Task<ActionResult>()> remove = [lists] { return lists->deleteSelectedLists(); };
    // deleteSelectedLists takes no id and works on the ticked lists, so the helper is given the
    // tick list and this row's id along with the question and the deletion.
    auto deleting = dtDeleteRowKeepingTicks(lists, lists->selectedListIds, id, ask, remove);
    const std::optional<ActionResult> outcome = co_await deleting;
    // Nothing is told when there is no outcome, or when the page was closed during the wait.
    if (self && outcome)
        dtTellDeleteOutcome(self, *outcome, dtDeleteTexts(1, u"lists"_s, u"list"_s));
}

// The value is taken by copy because the coroutine outlives the call that starts it; a reference
// to the table's text could dangle once the update is awaited.
QCoro::Task<void> DealsScreenDesktop::updateInPlace(bool allDeals, qint64 id, DealField choice, QString value)
{
    QPointer<DealsScreenDesktop> self(this);
    QPointer<DealsController> ctrl(m_ctrl);
    QPointer<MyDealsController> mine(m_myCtrl);
    // These defaults also stand when the wanted controller is gone: the update then counts as
    // failed and, with no reason, the general message is shown.
    bool ok = false;
    QString reason;
    if (allDeals && ctrl) {
        auto updating = ctrl->changeDealChoice(id, choice, value);
        const ActionResult changed = co_await updating;
        ok = changed.ok();
        reason = changed.failure();
    } else if (!allDeals && mine) {
        auto updating = mine->changeDealChoice(id, choice, value);
        const ActionResult changed = co_await updating;
        ok = changed.ok();
        reason = changed.failure();
    }
    // Success needs no action here. The page may have been closed during the update, so self is
    // tested before anything of the page is used.
    if (ok || !self)
        co_return;
    // The row keeps the value the server holds; the user is told why.
    customSnackBar(self, reason.isEmpty() ? u"Failed to update deal"_s : reason, ToastType::failed);
    if (self->m_dealsTable)
        self->m_dealsTable->update();
}

void DealsScreenDesktop::selectTab(int index)
{
    // Choosing the current tab again does nothing, which keeps its page and ticks; an index
    // outside the three tabs is ignored.
    if (index == m_tab || index < AllDeals || index > DealLists)
        return;
    // m_tab must change first, since pageOfTab picks the number to reset by it. In the other order
    // the tab being left would go to page 1 and the new one would keep its old page.
    m_tab = index;
    pageOfTab() = 1;
    showTabStrip();
    switch (m_tab) {
    case AllDeals:
        m_ctrl->clearDealSelection();
        // The fetch is started but not awaited, here and in the other cases, so the tab is rebuilt
        // at once and the rows arrive later through the watchers.
        m_ctrl->fetchDeals(true);
        break;
    case MyDeals:
        m_myCtrl->selectedDealIds.clear();
        m_myCtrl->fetchMyDeals(false, true);
        break;
    default:
        m_listCtrl->selectedListIds.clear();
        m_listCtrl->fetchDealLists(false, true);
    }
    rebuildTab();
}

void DealsScreenDesktop::onSearchChanged(const QString &text)
{
    if (m_tab == AllDeals)
        m_ctrl->onSearchChanged(text);
    else if (m_tab == MyDeals)
        m_myCtrl->onSearchChanged(text);
    else
        m_listCtrl->onSearchChanged(text);
}

QCoro::Task<void> DealsScreenDesktop::refreshActiveTab()
{
    if (isBusy())
        co_return;
    // The busy test comes before this, so a refused refresh leaves the page number as it was.
    setPage(1);
    // The three fetches must return the same task type, because the lambda's return type is
    // deduced from all its branches. Ticks are cleared before the fetch, whereas loadPage leaves
    // them alone.
    auto busy = whileBusy([this] {
        selectionOfTab().clear();
        if (m_tab == AllDeals)
            return m_ctrl->fetchDeals(true);
        if (m_tab == MyDeals)
            return m_myCtrl->fetchMyDeals(false, true);
        return m_listCtrl->fetchDealLists(false, true);
    });
    co_await busy;
}

QCoro::Task<void> DealsScreenDesktop::retryLoad()
{
    // The page that failed is asked for again.
    if (isBusy())
        co_return;
    // goToPage records the new number before loading, so after a failed load currentPage is the
    // page that failed. Page 1 goes through a full refresh, which also clears the ticks; a later
    // page is loaded alone.
    if (currentPage() <= 1)
        co_await refreshActiveTab();
    else
        co_await loadPage(currentPage());
}

QCoro::Task<void> DealsScreenDesktop::loadPage(int page)
{
    // The caller has already set the page number and tested isBusy; neither is done here.
    auto busy = whileBusy([this, page] {
        if (m_tab == AllDeals) {
            // While filter chips show, pages come from the filtered query.
            if (!m_listCtrl->appliedFilters.isEmpty())
                return m_listCtrl->applyDealFilter(page);
            // Reached only with no chips standing. With chips, the list controller runs the query,
            // and a plain goToPage would bring unfiltered deals under them.
            return m_ctrl->goToPage(page);
        }
        if (m_tab == MyDeals)
            return m_myCtrl->goToPage(page);
        return m_listCtrl->goToPage(page);
    });
    co_await busy;
}

QCoro::Task<void> DealsScreenDesktop::goToPage(int page)
{
    // Ignores pages outside the range, the page already shown, and clicks during a load, so the
    // footer never moves without a load following.
    if (page <= 0 || page > totalPages() || page == currentPage() || isBusy())
        co_return;
    setPage(page);
    co_await loadPage(page);
}

QCoro::Task<void> DealsScreenDesktop::changePageSize(int size)
{
    // Read before the new size is set below, since activePageSize would then return the new one
    // and the place in the list could not be worked out.
    const int old = activePageSize();
    if (size == old || size <= 0 || isBusy())
        co_return;
    const int pages = dtPageCount(tabTotal(), size);
    // Keeps the first row shown on the new page. On page 3 of 20 rows, 40 rows come before: at
    // size 10 that gives 40 / 10 + 1 = page 5, at size 50 it gives 40 / 50 + 1 = page 1.
    // Multiplying before the whole-number division keeps the row exact, and the bounds hold the
    // result within the new page count.
    const int page = qBound(1, (currentPage() - 1) * old / size + 1, pages);
    // The size must be in the controller before loadPage runs, because the load passes on only a
    // page number.
    if (m_tab == AllDeals)
        m_ctrl->pageSize.set(size);
    else if (m_tab == MyDeals)
        m_myCtrl->pageSize.set(size);
    else
        m_listCtrl->pageSize.set(size);
    setPage(page);
    if (footer())
        footer()->setPageSize(size);
    co_await loadPage(page);
}

QCoro::Task<void> DealsScreenDesktop::confirmAndDeleteSelected()
{
    // Counted once, before the question, so that the question and the message afterwards name the
    // same number.
    const int n = int(selectionOfTab().size());
    if (n == 0)
        co_return;
    const QString noun = m_tab == DealLists ? u"list"_s : u"deal"_s;
    // One ticked deal reads "this deal?"; three ticked lists read "3 lists?".
    const QString text = n == 1 ? u"Are you sure you want to delete this "_s + noun + u"?"_s
                                : u"Are you sure you want to delete %1 %2s?"_s.arg(QString::number(n), noun);
    // The question is passed as a task but the deletion as a function. A QCoro task starts running
    // when its coroutine is called, so passing the deletion's task would begin deleting before the
    // answer.
    auto deleting = deleteWhenConfirmed(dtConfirmDelete(this, {u"Delete "_s + noun + u"s"_s, text}, DtConfirmLook::TextButtons,
                                                        u"dealsBulkDeleteConfirm"_s),
                                        [this] {
                                     if (m_tab == AllDeals)
                                         return m_ctrl->deleteSelectedDeals();
                                     if (m_tab == MyDeals)
                                         return m_myCtrl->deleteSelectedDeals();
                                     return m_listCtrl->deleteSelectedLists();
                                 },
                                        dtDeleteTexts(n, noun + u"s"_s, noun));
    co_await deleting;
}
