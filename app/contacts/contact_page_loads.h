#pragma once

// The start and the end of a page load of the contact tabs, over the tab's
// own observable fields. The request between them stays with each
// controller.

#include "app/core/paged_loads.h"
#include "platform/rx/rx.h"

#include <QString>

#include <optional>

// The fields of a tab that a page load moves.
template <class Row>
struct ContactPagedRows
{
    platform::RxList<Row> &rows;
    platform::Rx<qint64> &totalCount;
    platform::Rx<int> &currentPage;
    platform::Rx<bool> &isLoading;
    platform::Rx<bool> &isLoadingMore;
    platform::Rx<bool> &hasMore;
    platform::Rx<QString> &errorMessage;
    // Why the last load failed (possibly an empty text); none when it did
    // not. The pages show it in the list's place instead of "no records".
    platform::Rx<std::optional<QString>> &loadError;
    // A first page runs. Kept apart from `isLoading`, which is set before
    // the first load so that the tab opens as loading.
    bool &isFetching;
};

// The observable state of a contact tab: the load state every paged list
// holds, its total, page, search and selection. Each tab adds its rows under
// its own name.
struct ContactTabState : PagedTabState
{
    // The tab opens as loading: it is set before the first load.
    ContactTabState() { isLoading.set(true); }

    platform::Rx<qint64> totalCount{0};
    platform::Rx<int> currentPage{1};
    platform::Rx<QString> searchQuery;
    platform::RxList<qint64> selectedIds;

    // The fields a page load of `rows` moves; `isFetching` tells that a
    // first page runs.
    template <class Row>
    ContactPagedRows<Row> pagedRows(platform::RxList<Row> &rows, bool &isFetching)
    {
        return {rows, totalCount, currentPage, isLoading, isLoadingMore, hasMore, errorMessage, loadError, isFetching};
    }
};

// Starts a load; false when one of its kind runs already. A next page steps
// the page on; a first page goes back to page 1 and empties the rows.
template <class Row>
bool beginContactPageLoad(const ContactPagedRows<Row> &tab, bool loadMore)
{
    if (loadMore ? tab.isLoadingMore() : tab.isFetching)
        return false;
    if (loadMore) {
        tab.isLoadingMore.set(true);
        tab.currentPage.set(tab.currentPage() + 1);
    } else {
        tab.isFetching = true;
        tab.isLoading.set(true);
        tab.currentPage.set(1);
        tab.hasMore.set(true);
        tab.rows.clear();
    }
    tab.errorMessage.set(QString());
    return true;
}

// Ends a load with its page, or with `error` when there is none: then
// "Error loading <what>: <error>" is shown and a next page steps back, so
// that the next attempt asks for the same page. A full page of `pageSize`
// rows means there may be more.
template <class Row, class Page>
void endContactPageLoad(const ContactPagedRows<Row> &tab, bool loadMore, const std::optional<Page> &page,
                        const QString &error, int pageSize, const QString &what)
{
    if (page) {
        tab.totalCount.set(page->count);
        if (loadMore)
            tab.rows.addAll(page->results);
        else
            tab.rows.assignAll(page->results);
        tab.hasMore.set(page->results.size() == pageSize);
        tab.loadError.set(std::nullopt);
    } else {
        tab.errorMessage.set(QStringLiteral("Error loading ") + what + QStringLiteral(": ") + error);
        tab.loadError.set(error);
        if (loadMore)
            tab.currentPage.set(tab.currentPage() - 1);
    }
    if (loadMore) {
        tab.isLoadingMore.set(false);
    } else {
        tab.isFetching = false;
        tab.isLoading.set(false);
    }
}
