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
    // The tab's loads. `currentPage` stays the page counter: a next page
    // follows it, also when a page jump has set it.
    PagedLoads &loads;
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

    // The fields a page load of `rows` moves.
    template <class Row>
    ContactPagedRows<Row> pagedRows(platform::RxList<Row> &rows)
    {
        return {rows, totalCount, currentPage, isLoading, isLoadingMore, hasMore, errorMessage, loadError, m_pageLoads};
    }

private:
    PagedLoads m_pageLoads;
};

// Starts a load, or none when it may not start. The newest request wins: a
// first page (a search, a filter, a refresh) supersedes every load that
// runs, goes back to page 1 and empties the rows. A next page steps the page
// on; it is refused while any load runs, so it is always asked under the
// query of the rows shown.
template <class Row>
std::optional<PagedLoads::Load> beginContactPageLoad(const ContactPagedRows<Row> &tab, bool loadMore)
{
    PagedLoads::Load load;
    if (loadMore) {
        if (tab.loads.isNextPageRunning() || tab.loads.isFirstPageRunning())
            return std::nullopt;
        tab.isLoadingMore.set(true);
        // The page shown may have been set from outside (a jump to a page).
        tab.loads.setPage(tab.currentPage());
        load = tab.loads.beginNextPage();
    } else {
        load = tab.loads.beginFirstPage();
        tab.isLoading.set(true);
        tab.hasMore.set(true);
        tab.rows.clear();
    }
    tab.currentPage.set(tab.loads.page());
    tab.errorMessage.set(QString());
    return load;
}

// Starts the load of page `page` in place of the rows shown (a page chosen
// in the footer). Like a first page it supersedes every load that runs, so
// that no answer of another page fills the rows under it.
template <class Row>
PagedLoads::Load beginContactPageJump(const ContactPagedRows<Row> &tab, int page)
{
    const PagedLoads::Load load = tab.loads.beginFirstPage();
    tab.loads.setPage(page);
    tab.isLoading.set(true);
    tab.hasMore.set(true);
    tab.rows.clear();
    tab.currentPage.set(page);
    tab.errorMessage.set(QString());
    return load;
}

// Ends `load` with its page, or with `error` when there is none: then
// "Error loading <what>: <error>" is shown and a next page steps back, so
// that the next attempt asks for the same page. A full page of `pageSize`
// rows means there may be more. The answer of a load superseded meanwhile
// is void; the busy flag of the load's kind clears only when no newer load
// of that kind runs.
template <class Row, class Page>
void endContactPageLoad(const ContactPagedRows<Row> &tab, const PagedLoads::Load &load,
                        const std::optional<Page> &page, const QString &error, int pageSize, const QString &what)
{
    if (tab.loads.isCurrent(load)) {
        if (page) {
            tab.totalCount.set(page->count);
            if (load.nextPage)
                tab.rows.addAll(page->results);
            else
                tab.rows.assignAll(page->results);
            tab.hasMore.set(page->results.size() == pageSize);
            tab.loadError.set(std::nullopt);
        } else {
            tab.errorMessage.set(QStringLiteral("Error loading ") + what + QStringLiteral(": ") + error);
            tab.loadError.set(error);
            tab.loads.rollBack(load);
            tab.currentPage.set(tab.loads.page());
        }
    }
    if (tab.loads.finish(load))
        (load.nextPage ? tab.isLoadingMore : tab.isLoading).set(false);
}
