#pragma once

// A record list loaded from the server page by page with a debounced search:
// the busy flags, the server's total, the last failure, the search text, the
// selection and deleting the selected rows one request at a time. A kind
// (campaigns, templates) derives from it beside its controller, names its
// rows and selected ids in its own words and gives the query of a page and
// its log lines as data.
//
// A first page asked while one runs is dropped; a search that settles while
// a first page loads runs once that load ends. A next page overtaken by a
// newer load, or a first page for a search text changed since, is dropped.

#include "app/core/paged_loads.h"
#include "app/core/record_resource_service.h"

#include "platform/clock/debounce.h"
#include "platform/clock/timer.h"
#include "platform/log/logger.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <optional>

// `Page` reads one answer (`Page::fromBody`, throwing when it cannot) into
// `results`, `count` and `next`; `Service` is the kind's resource client.
template <class Row, class Page, class Service>
class SearchedPageList : public PagedTabState
{
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 1000;
    using Query = RecordResourceService::Query;

    // What tells one kind's list from another's.
    struct Kind
    {
        // The query of page `page` (from 1) in the order it is sent; a search
        // text follows it as "search".
        Query (*pageQuery)(int page);
        // Debug lines: the start of "<what> page loaded: <rows>" and of
        // "<what> deleted: <rows>" (empty: a delete logs nothing).
        QString loadedLog;
        QString deletedLog;
    };

    virtual ~SearchedPageList() = default;

    platform::RxInt totalCount{0};
    // Why the last page load of the list failed (`loadError`, under the name
    // the list pages read); none while a load runs and after one succeeded.
    platform::Rx<std::optional<QString>> &loadFailure = loadError;
    platform::RxString searchQuery;
    platform::RxBool isSelectionMode{false};

    void clearSearch() { searchQuery.set(QString()); }

    void toggleSelectionMode()
    {
        isSelectionMode.set(!isSelectionMode());
        if (!isSelectionMode())
            m_selectedIds.clear();
    }
    void clearSelection() { endSelection(m_selectedIds, isSelectionMode); }

    platform::Timer &searchDebounceTimer() { return m_debounce; }

protected:
    SearchedPageList(QObject *owner, Kind kind) : m_owner(owner), m_kind(std::move(kind))
    {
        platform::makeDebounce(m_debounce, kSearchDebounceMs, [this] {
            m_loads.setPage(1);
            hasMore.set(true);
            if (isLoading()) {
                // The running load is for an older text: load again after it.
                m_searchPending = true;
                return;
            }
            fetchPage();
        });
    }

    // The first page now; each later change of the search text restarts the
    // debounce. For the owner's onInit.
    void startLoading()
    {
        fetchPage();
        searchQuery.watch(m_owner, [this] { m_debounce.start(); });
    }
    // For the owner's onClose.
    void stopLoading() { m_debounce.stop(); }

    // What a kind does before a first page is asked and after any page is in.
    virtual void beforeFirstPage() {}
    virtual void afterPageLoaded() {}

    QCoro::Task<void> fetchPage(bool loadMore = false)
    {
        if (loadMore ? isLoadingMore() : isLoading())
            co_return;
        if (!loadMore)
            beforeFirstPage();
        PagedLoads::Load load;
        if (loadMore) {
            if (!hasMore()) {
                isLoadingMore.set(false);
                co_return;
            }
            load = m_loads.beginNextPage();
            isLoadingMore.set(true);
        } else {
            isLoading.set(true);
            load = m_loads.beginFirstPage();
            hasMore.set(true);
            m_rows.clear();
        }
        errorMessage.set(QString());
        loadFailure.set(std::nullopt);
        const QString search = searchQuery();
        Query query = m_kind.pageQuery(m_loads.page());
        if (!search.isEmpty())
            query.append({QStringLiteral("search"), search});

        const QPointer<QObject> alive(m_owner);
        const ApiResponse response = co_await m_service.list(query);
        if (!alive)
            co_return;

        std::optional<Page> page;
        QString failure;
        if (response.isTransportError()) {
            failure = response.transportError;
        } else if (response.statusCode != 200) {
            failure = QStringLiteral("Server error");
        } else {
            try {
                page = Page::fromBody(response.body);
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
        }

        const bool stale = loadMore ? !m_loads.isCurrent(load) : search != searchQuery();
        if (stale) {
            // nothing: the newer load or the pending search fills the list
        } else if (page) {
            if (loadMore) {
                m_rows.addAll(page->results);
            } else {
                m_rows.assignAll(page->results);
                totalCount.set(int(page->count));
            }
            hasMore.set(page->results.size() == kPageSize || (page->next && !page->next->isEmpty()));
            afterPageLoaded();
            platform::log::debug(m_kind.loadedLog, QString::number(page->results.size()));
        } else {
            m_loads.rollBack(load);
            errorMessage.set(failure);
            loadFailure.set(failure);
        }

        if (m_loads.finish(load)) {
            if (loadMore)
                isLoadingMore.set(false);
            else
                isLoading.set(false);
        }
        if (!loadMore && m_searchPending && !isLoading()) {
            m_searchPending = false;
            co_await fetchPage();
        }
    }

    QCoro::Task<void> refreshPages()
    {
        m_loads.setPage(1);
        hasMore.set(true);
        co_await fetchPage();
    }

    void toggleRowSelection(qint64 id) { toggleSelected(m_selectedIds, id); }
    void selectAllRows()
    {
        QList<qint64> ids;
        ids.reserve(m_rows.size());
        for (const Row &row : m_rows())
            ids.append(row.id);
        m_selectedIds.assignAll(ids);
    }

    // Deletes the selected rows one at a time; done when every one went.
    // Failures are kept as "<n> deleted, <m> failed" and stay selected.
    QCoro::Task<ActionResult> deleteSelection()
    {
        if (isDeleting())
            co_return deleteAlreadyRunning();
        if (m_selectedIds.isEmpty())
            co_return ActionResult::done();
        isDeleting.set(true);
        const QPointer<QObject> alive(m_owner);
        const QList<qint64> ids = m_selectedIds();
        auto request = [this](qint64 id) { return m_service.remove(id); };
        auto dropped = [this](qint64 id) { dropDeletedRow(m_rows, m_selectedIds, totalCount, id); };
        // The task is built in its own statement: lambdas converted inside a
        // co_await expression are destroyed twice by this compiler.
        auto deleting = deleteEach(m_owner, ids, request, isOkOrNoContent, dropped);
        const DeleteEachOutcome outcome = co_await deleting;
        if (!alive)
            co_return outcome.result();
        if (outcome.failed > 0)
            errorMessage.set(outcome.summary());
        if (m_selectedIds.isEmpty())
            isSelectionMode.set(false);
        isDeleting.set(false);
        if (!m_kind.deletedLog.isEmpty())
            platform::log::debug(m_kind.deletedLog, QString::number(outcome.deleted));
        co_return outcome.result();
    }

    platform::RxList<Row> m_rows;
    platform::RxList<qint64> m_selectedIds;
    Service m_service;
    PagedLoads m_loads;

private:
    QObject *m_owner;
    Kind m_kind;
    platform::Timer m_debounce;
    bool m_searchPending = false; // a search settled while a first page was loading
};
