/*
 * Loads the invoice tabs through coroutines and publishes the results in observable fields.
 * Opening or changing a tab starts its figures and its first page together, while a search or a
 * reload asks for the list alone. A request takes a ticket before it waits; afterwards it checks
 * first that the controller still exists and then that the ticket is current, and only then writes
 * results. Stale requests still hand their ticket back through finish(). Service errors end up in
 * the failure fields and the log rather than reaching the caller.
 */
#include "app/invoices/invoice_controller.h"

#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
const QString kInvoiceLog = u"invoices"_s;
// The two kinds of a tab's loads.
constexpr int kFirstPage = 0;
constexpr int kNextPage = 1;
} // namespace

// Pages count from 1, matching the number _fetchTabList() sends for a first page.
InvoiceController::InvoiceController()
{
    for (auto &page : tabPage)
        page.set(1);
}

void InvoiceController::onInit()
{
    // The task object is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    [[maybe_unused]] auto loading = _loadTab(All);
}

// With today as 10 March, Upcoming asks for "Pending" with 10 March as its lower date, and Overdue
// sends 9 March as its upper date. Overdue sets no status, so its answer may hold paid invoices,
// which _filterResults() removes. All, like an unknown tab, gets an empty filter.
InvoiceService::Filter InvoiceController::_tabParams(int tab)
{
    const QDate today = invoice_format::today();
    InvoiceService::Filter filter;
    switch (tab) {
    case Upcoming:
        filter.status = u"Pending"_s;
        filter.dueDateAfter = invoice_format::apiDate(today);
        break;
    case Overdue:
        // The calendar day before today, whatever the length of that day.
        filter.dueDateBefore = invoice_format::apiDate(today.addDays(-1));
        break;
    case Paid:
        filter.status = u"Paid"_s;
        break;
    default:
        break;
    }
    return filter;
}

// An Overdue page can shrink here: of 20 rows with 3 paid, 17 are shown. Paging must therefore
// count the rows received, not the rows kept.
QList<InvoiceModel> InvoiceController::_filterResults(int tab, const QList<InvoiceModel> &invoices)
{
    if (tab != Overdue)
        return invoices;
    QList<InvoiceModel> kept;
    for (const InvoiceModel &invoice : invoices) {
        if (invoice.status != InvoiceStatus::paid)
            kept.append(invoice);
    }
    return kept;
}

bool InvoiceController::hasMoreFor(int tab) const
{
    if (tab < 0 || tab >= kTabCount)
        return false;
    // With 20 of 45 rows received there is more to ask for. An empty page ends the tab even if the
    // total promises more, which stops repeated requests that bring nothing.
    return !m_ended[tab] && m_received[tab] < tabTotal[tab].value();
}

QCoro::Task<void> InvoiceController::_loadTab(int tab)
{
    // Both loads are started before the first wait, so they run side by side; awaiting each call
    // in turn would delay the list until the figures arrived.
    auto stats = _fetchTabStats(tab);
    auto list = _fetchTabList(tab);
    co_await stats;
    co_await list;
}

QCoro::Task<void> InvoiceController::_fetchTabList(int tab)
{
    if (tab < 0 || tab >= kTabCount)
        co_return;
    NewestLoad &loads = m_listLoads[tab];
    const NewestLoad::Ticket ticket = loads.begin(tabLoading[tab], kFirstPage);
    // Page and rows are reset before the request goes out, so rows of an earlier search do not
    // stand under the new one while it loads.
    tabPage[tab].set(1);
    tabInvoices[tab].clear();
    // The controller may be destroyed during the wait. `loads` refers into it, so `self` has to be
    // tested before `loads` is used again.
    QPointer<InvoiceController> self(this);
    const InvoiceService::Filter filter = _tabParams(tab);
    const QString search = trimmedSearch();
    try {
        const InvoiceListResponse page = co_await InvoiceService().fetchInvoices(filter, search, 1);
        if (!self)
            co_return;
        if (!loads.isCurrent(ticket)) {
            loads.finish(ticket, tabLoading[tab]);
            co_return;
        }
        // Counts the rows before filtering. The counters and the total are set ahead of the list,
        // so whoever reacts to the new rows already gets the right answer from hasMoreFor().
        m_received[tab] = int(page.results.size());
        m_ended[tab] = page.results.isEmpty();
        tabFailure[tab].set(std::nullopt);
        tabTotal[tab].set(page.count);
        tabInvoices[tab].assignAll(_filterResults(tab, page.results));
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        if (!loads.isCurrent(ticket)) {
            loads.finish(ticket, tabLoading[tab]);
            co_return;
        }
        platform::log::warning(kInvoiceLog, u"InvoiceController._fetchTabList(%1) error: %2"_s
            .arg(QString::number(tab), QString::fromUtf8(error.what())));
        tabFailure[tab].set(QString::fromUtf8(error.what()));
        customSnackBar(u"Failed to load invoices. Please try again."_s, ToastType::failed);
    }
    loads.finish(ticket, tabLoading[tab]);
}

QCoro::Task<void> InvoiceController::_fetchTabStats(int tab)
{
    // One tracker serves the figures of all tabs, as there is one set of them: going from Paid to
    // All makes an answer for Paid stale.
    const NewestLoad::Ticket ticket = m_statsLoads.begin(isStatsLoading);
    QPointer<InvoiceController> self(this);
    try {
        const InvoiceStatsModel figures = co_await InvoiceService().fetchStats(_tabParams(tab));
        if (!self)
            co_return;
        // Figures of a tab left since then are not shown.
        if (m_statsLoads.isCurrent(ticket))
            keepLoaded(LoadResult<InvoiceStatsModel>::loaded(figures), stats, statsFailure);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        if (m_statsLoads.isCurrent(ticket)) {
            platform::log::warning(kInvoiceLog, u"InvoiceController._fetchTabStats(%1) error: %2"_s
                .arg(QString::number(tab), QString::fromUtf8(error.what())));
            // The figures of another tab are not this tab's.
            keepLoaded(LoadResult<InvoiceStatsModel>::failed(QString::fromUtf8(error.what())), stats, statsFailure);
        }
    }
    m_statsLoads.finish(ticket, isStatsLoading);
}

QCoro::Task<void> InvoiceController::loadMore(int tab)
{
    // A running first page or next page blocks another next page, so repeated scroll events cannot
    // append the same page twice.
    if (tab < 0 || tab >= kTabCount || tabLoading[tab].value() || tabLoadingMore[tab].value() || !hasMoreFor(tab))
        co_return;
    NewestLoad &loads = m_listLoads[tab];
    const NewestLoad::Ticket ticket = loads.begin(tabLoadingMore[tab], kNextPage);
    // The stored page moves on only after success. From page 1 the request is for page 2; if it
    // fails, 1 stays stored and the next try asks for page 2 again.
    const int page = tabPage[tab].value();
    QPointer<InvoiceController> self(this);
    try {
        const InvoiceListResponse answer = co_await InvoiceService().fetchInvoices(_tabParams(tab), trimmedSearch(), page + 1);
        if (!self)
            co_return;
        // A first-page request made since then owns the list.
        if (loads.isCurrent(ticket)) {
            m_received[tab] += int(answer.results.size());
            if (answer.results.isEmpty())
                m_ended[tab] = true;
            tabFailure[tab].set(std::nullopt);
            tabInvoices[tab].addAll(_filterResults(tab, answer.results));
            tabPage[tab].set(page + 1);
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        platform::log::warning(kInvoiceLog, u"InvoiceController.loadMore(%1) error: %2"_s
            .arg(QString::number(tab), QString::fromUtf8(error.what())));
        // The error is logged even for a stale request, but only a current one may mark the tab as
        // failed.
        if (loads.isCurrent(ticket))
            tabFailure[tab].set(QString::fromUtf8(error.what()));
    }
    loads.finish(ticket, tabLoadingMore[tab]);
}

void InvoiceController::onTabChanged(int tab)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    currentTab.set(tab);
    // The search is cleared before the load starts, because _fetchTabList() reads it at once; in
    // the other order the new tab would be filtered by the old text.
    searchQuery.set(QString());
    searchController.set(QString());
    [[maybe_unused]] auto loading = _loadTab(tab);
}

// Each change of text starts a new first page, and tickets drop the answers it overtakes. The
// figures take no search text, so they are not asked for again.
void InvoiceController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
    [[maybe_unused]] auto loading = _fetchTabList(currentTab.value());
}

void InvoiceController::reloadCurrentTabIfRegistered()
{
    auto &locator = platform::Locator::instance();
    if (!locator.isRegistered<InvoiceController>())
        return;
    try {
        InvoiceController &controller = locator.find<InvoiceController>();
        // The search text stays in force for this reload, and the figures are left as they are.
        [[maybe_unused]] auto loading = controller._fetchTabList(controller.currentTab.value());
    } catch (const std::exception &) {
        // The list is gone or cannot be built; nothing to refresh.
    }
}
