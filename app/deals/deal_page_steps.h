#pragma once

// Steps the deal list controllers share around the page-load helpers.

#include "app/core/paged_loads.h"
#include "app/leads/lead_page_loads.h"
#include "platform/rx/rx.h"

#include <QString>

// Readies `rows` for exactly page `page`: the rows and the selection are
// emptied and the counter stands one before it, so that a next-page load
// brings that page alone.
template <class Row>
void readyExactPage(platform::RxList<Row> &rows, platform::RxList<qint64> &selected, PagedLoads &loads,
                    platform::RxBool &hasMore, int page)
{
    selected.clear();
    rows.clear();
    loads.setPage(page - 1);
    hasMore.set(true);
}

// Ends a started load that may not be sent (no safe address for it):
// `message` becomes the error and the load steps back.
template <class Row>
void refuseLoad(PagedLoads &loads, const PagedRows<Row> &tab, const PagedLoads::Load &load, bool loadMore,
                const QString &message)
{
    tab.errorMessage.set(message);
    tab.loadError.set(message);
    loads.rollBack(load);
    if (loads.finish(load))
        (loadMore ? tab.isLoadingMore : tab.isLoading).set(false);
}
