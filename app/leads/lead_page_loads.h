#pragma once

// The start and the end of a page load of the record tabs (leads, companies,
// deals), over the tab's own observable fields (`PagedRows`,
// app/core/paged_loads.h). The request between them stays with each
// controller.

#include "app/core/api_service.h"
#include "app/core/paged_loads.h"
#include "app/lists/table/dt_load_error.h"
#include "platform/json/json_read.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

// Starts a load and returns it, or none when it may not start: a next page
// while any load runs, a first page at `firstPageAddress` while one at the
// same address runs (one at another address supersedes it). `force` lifts
// both refusals. A first page empties the rows.
template <class Row>
std::optional<PagedLoads::Load> beginPageLoad(PagedLoads &loads, const PagedRows<Row> &tab, bool loadMore,
                                              const QString &firstPageAddress, bool force = false)
{
    PagedLoads::Load load;
    if (loadMore) {
        if (!force && (tab.isLoadingMore() || tab.isLoading()))
            return std::nullopt;
        tab.isLoadingMore.set(true);
        load = loads.beginNextPage();
    } else {
        if (!force && tab.isLoading() && firstPageAddress == loads.firstPageAddress())
            return std::nullopt;
        load = loads.beginFirstPage(firstPageAddress);
        tab.isLoading.set(true);
        tab.hasMore.set(true);
        tab.rows.clear();
    }
    tab.errorMessage.set(QString());
    return load;
}

// Ends `load` with its answer. While no newer load has begun, a 200 read by
// `Page::fromBody` fills the rows (a first page also the count); any other
// outcome sets "Error loading <what>: …" and steps a next page back. The
// busy flag of the load's kind clears unless a newer load of that kind runs.
template <class Page, class Row>
void endPageLoad(PagedLoads &loads, const PagedRows<Row> &tab, const PagedLoads::Load &load, bool loadMore,
                 const ApiResponse &response, const QString &what)
{
    if (loads.isCurrent(load)) {
        QString failure;
        bool unreadable = false;
        if (response.statusCode == 200) {
            try {
                const Page page = Page::fromBody(response.body);
                if (loadMore) {
                    tab.rows.addAll(page.results);
                } else {
                    tab.rows.assignAll(page.results);
                    tab.totalCount.set(int(page.count));
                }
                tab.hasMore.set(page.hasNext());
            } catch (const std::exception &error) {
                failure = QString::fromUtf8(error.what());
                unreadable = true;
            }
        } else if (response.isTransportError()) {
            failure = response.transportError;
        } else {
            failure = QStringLiteral("Exception: Failed to load ") + what;
        }
        if (!failure.isEmpty()) {
            tab.errorMessage.set(QStringLiteral("Error loading ") + what + QStringLiteral(": ") + failure);
            tab.loadError.set(loadFailureReason(response, unreadable));
            loads.rollBack(load);
        } else {
            tab.loadError.set(std::nullopt);
        }
    }
    if (loads.finish(load))
        (loadMore ? tab.isLoadingMore : tab.isLoading).set(false);
}

// One page load from start to end: begins it as beginPageLoad says (`force`
// lifts its refusals), asks for `address(page)` through `api`, and ends it
// with the answer as endPageLoad says while `owner` lives. Completes with
// whether the answer was the newest when it came; false when the load did
// not start or `owner` died meanwhile.
template <class Page, class Row>
QCoro::Task<bool> loadPage(QObject *owner, ApiService api, PagedLoads &loads, PagedRows<Row> tab, bool loadMore,
                           std::function<QString(int page)> address, QString what, bool force = false)
{
    QPointer<QObject> alive(owner);
    const auto started = beginPageLoad(loads, tab, loadMore, address(1), force);
    if (!started)
        co_return false;
    const PagedLoads::Load load = *started;
    const ApiResponse response = co_await api.getRequest(address(loads.page()), true);
    if (!alive)
        co_return false;
    const bool current = loads.isCurrent(load);
    endPageLoad<Page>(loads, tab, load, loadMore, response, what);
    co_return current;
}

