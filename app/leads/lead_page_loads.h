#pragma once

// The start and the end of a page load of the lead tabs, over the tab's own
// observable fields. The request between them stays with each controller.

#include "app/core/api_service.h"
#include "app/core/paged_loads.h"
#include "app/lists/table/dt_load_error.h"
#include "platform/json/json_read.h"
#include "platform/rx/rx.h"

#include <QString>

#include <exception>
#include <optional>

// The fields of a tab that a page load moves.
template <class Row>
struct PagedRows
{
    platform::RxList<Row> &rows;
    platform::RxInt &totalCount;
    platform::RxBool &isLoading;
    platform::RxBool &isLoadingMore;
    platform::RxBool &hasMore;
    platform::RxString &errorMessage;
    // Why the last load failed (possibly an empty text); none when it did
    // not. The pages show it in the list's place instead of "no records".
    platform::Rx<std::optional<QString>> &loadError;
};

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
