#pragma once

// What the paged list controllers share: the newest-request-wins rule of a
// load asked for again while it runs (any record or list load), the
// bookkeeping of first-page and next-page loads, the row selection, and
// deleting rows one request at a time.

#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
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

// The observable load state of a paged list: the busy flags, whether
// another page follows, the last failure and a running delete. Every paged
// list holds it (the record tabs, the contact tabs, the member lists, the
// searched page lists); each adds its rows, its total, its search and its
// selection under its own names, and loads its pages by its own rules.
struct PagedTabState
{
    platform::RxBool isLoading{false};
    platform::RxBool isLoadingMore{false};
    platform::RxBool hasMore{true};
    platform::RxString errorMessage;
    // Why the last list load failed; none when it did not.
    platform::Rx<std::optional<QString>> loadError;
    platform::RxBool isDeleting{false};

    // The fields a page load of `rows` moves, `total` being their count.
    template <class Row>
    PagedRows<Row> pagedRows(platform::RxList<Row> &rows, platform::RxInt &total)
    {
        return {rows, total, isLoading, isLoadingMore, hasMore, errorMessage, loadError};
    }
};

// The rule of a load that may be asked for again while it runs: the newest
// request wins. Every start draws a ticket that supersedes every load begun
// before it; an answer whose ticket is no longer current is void, and only
// the newest load clears the busy flag when it ends, so that an older answer
// neither shows nor ends what a newer request still loads. A record page's
// reload, a search typed while a page loads and a save's reload all replace
// the running load this way instead of being dropped.
//
// One NewestLoad may carry loads of two kinds (a list's first and next
// pages): a start of either kind supersedes the loads of both, while each
// kind's busy flag is cleared by the newest load of that kind.
class NewestLoad
{
public:
    static constexpr int kKinds = 2;

    // One started load.
    struct Ticket
    {
        quint64 generation = 0; // 0: never started
        int kind = 0;
    };

    // Starts a load of `kind` (0 or 1); it supersedes every load before it.
    Ticket begin(int kind = 0);
    // The same, setting `busy`.
    Ticket begin(platform::RxBool &busy, int kind = 0);
    // No load of either kind has begun since `ticket`: its answer counts.
    bool isCurrent(const Ticket &ticket) const
    {
        return ticket.generation != 0 && ticket.generation == m_generation;
    }
    // Ends `ticket`. True when no newer load of its kind began meanwhile:
    // the caller then clears that kind's busy flag.
    bool finish(const Ticket &ticket);
    // The same, clearing `busy` when it is true.
    bool finish(const Ticket &ticket, platform::RxBool &busy);
    // A load of `kind` has begun and its newest has not ended.
    bool isRunning(int kind = 0) const;
    // Voids every load begun so far (what they asked for is no longer
    // wanted): their answers no longer count and none of them ends anything.
    void cancel();
    // The same, clearing `busy`, which no voided load would clear.
    void cancel(platform::RxBool &busy);

private:
    quint64 m_generation = 0;
    // The newest load of each kind while it runs, 0 when it has ended.
    quint64 m_running[kKinds] = {0, 0};
};

// The loads of one record at a time that a shared controller holds for the
// page that shows a record of its kind (the open lead, the open contact). A
// ticket names the record it is for as well as its place in the order: the
// newest load wins as with NewestLoad, and the controller knows whose record
// its value is and how the newest load of a record ended. A page reads its
// own record's state from it: held, loading, not found (a 404 of its own
// id), failed, or elsewhere (the controller holds another record, or its
// newest load asked for another), when it asks again for its own.
class RecordLoad
{
public:
    struct Ticket
    {
        NewestLoad::Ticket order;
        qint64 record = 0;
    };
    // How a load ended.
    enum class Outcome { Loaded, NotFound, Failed };
    // What a page of `record` shows.
    enum class State { Held, Loading, NotFound, Failed, Elsewhere };

    // Starts a load of `record`, setting `busy`; it supersedes every load
    // before it, of this record or another.
    Ticket begin(qint64 record, platform::RxBool &busy);
    // No load has begun since `ticket`: its answer counts.
    bool isCurrent(const Ticket &ticket) const { return m_loads.isCurrent(ticket.order); }
    // Tells how the current load `ticket` ended, before the controller
    // announces its fields (their watchers then read whose they are): a
    // loaded record is the one held from now on; a 404 drops the copy held
    // of that record. Nothing for a void ticket.
    void land(const Ticket &ticket, Outcome outcome);
    // Ends `ticket`, clearing `busy` when it is the newest load. A current
    // load that never landed ends as failed, so no page waits on it.
    bool finish(const Ticket &ticket, platform::RxBool &busy);

    // The state of `record` for a controller whose value, when it holds
    // `record`, says so (`holdsCopy`): a copy of another record put in place
    // without a load is not this one's.
    State stateOf(qint64 record, bool holdsCopy) const;
    // A load of `record` is the newest and has not landed.
    bool isLoading(qint64 record) const { return m_newest == record && !m_newestOutcome && m_loads.isRunning(); }
    // The record whose copy the controller holds.
    std::optional<qint64> held() const { return m_held; }
    // The record of the newest load: the failure texts the controller
    // holds are that record's.
    std::optional<qint64> newest() const { return m_newest; }
    State stateOf(qint64 record) const;

private:
    NewestLoad m_loads;
    std::optional<qint64> m_held;
    // The newest load: its record and, once it landed, how it ended.
    std::optional<qint64> m_newest;
    std::optional<Outcome> m_newestOutcome;
};

// The page counter of a paged list and the loads that move it.
//
// Page 1 starts the list over; a next page steps the counter on, and a
// failed one steps it back so that the next attempt asks for the same page.
// The loads follow NewestLoad: a first page and a next page are its two
// kinds, so an answer is void once any newer load has begun, and a load
// clears its busy flag only while it is the newest of its kind. Whether a
// load may start at all is the caller's rule.
class PagedLoads
{
public:
    // One started load.
    struct Load
    {
        quint64 generation = 0; // 0: never started
        bool nextPage = false;
    };

    // The page of the last request, counted from 1.
    int page() const { return m_page; }
    void setPage(int page) { m_page = page; }

    // The address of the newest first-page load; kept after that load ends.
    const QString &firstPageAddress() const { return m_firstPageAddress; }

    // Page 1 at `address`; it supersedes every load started before it.
    Load beginFirstPage(const QString &address = {});
    // The page after the current one; it supersedes every load before it.
    Load beginNextPage();

    // No load of either kind has begun since `load`.
    bool isCurrent(const Load &load) const { return m_loads.isCurrent(ticket(load)); }
    // After a failed next page: the counter steps back. A first page leaves it.
    void rollBack(const Load &load);
    // Ends `load`. True when no newer load of its kind began meanwhile: the
    // caller then clears that kind's busy flag.
    bool finish(const Load &load) { return m_loads.finish(ticket(load)); }

    // A first page, or a next page, runs.
    bool isFirstPageRunning() const { return m_loads.isRunning(kFirstPage); }
    bool isNextPageRunning() const { return m_loads.isRunning(kNextPage); }

private:
    static constexpr int kFirstPage = 0;
    static constexpr int kNextPage = 1;
    static NewestLoad::Ticket ticket(const Load &load)
    {
        return {load.generation, load.nextPage ? kNextPage : kFirstPage};
    }

    int m_page = 1;
    NewestLoad m_loads;
    QString m_firstPageAddress;
};

// The loads of a paged list whose busy flags and page counter live on its
// controller. A first page asked while one runs is held and sent once the
// running one ends (the newest ask wins); a next page is void when a newer
// first page has reset the list meanwhile.
class HeldFirstPageLoads
{
public:
    // Whether a next page waits for a running first page as well as for a
    // running next page.
    enum class NextPage { WaitsForNextPage, WaitsForAnyLoad };

    struct Load
    {
        quint64 generation = 0;
        int page = 1;
        bool nextPage = false;
    };

    HeldFirstPageLoads(platform::RxBool &isLoading, platform::RxBool &isLoadingMore, platform::RxBool &hasMore,
                       int &page, NextPage rule)
        : m_isLoading(isLoading), m_isLoadingMore(isLoadingMore), m_hasMore(hasMore), m_page(page), m_rule(rule)
    {
    }

    // The load to send now, or none: a first page then waits for the
    // running one, a next page is dropped. A first page empties the rows
    // through `clearRows`.
    std::optional<Load> begin(bool nextPage, const std::function<void()> &clearRows);
    // No first page has begun since `load`.
    bool isCurrent(const Load &load) const { return load.generation == m_generation; }
    // Clears the busy flag of `load`'s kind. True when a held first page is
    // to be sent now.
    bool end(const Load &load);

private:
    platform::RxBool &m_isLoading;
    platform::RxBool &m_isLoadingMore;
    platform::RxBool &m_hasMore;
    int &m_page;
    NextPage m_rule;
    quint64 m_generation = 0;
    bool m_held = false;
};

// ---- Selection ------------------------------------------------------------

// Adds `id` at the end of the selection, or takes it out when it is there.
void toggleSelected(platform::RxList<qint64> &selectedIds, qint64 id);
// Empties the selection and leaves selection mode.
void endSelection(platform::RxList<qint64> &selectedIds, platform::RxBool &isSelectionMode);

// ---- Deleting rows one by one ---------------------------------------------

struct DeleteEachOutcome
{
    int deleted = 0;
    int failed = 0;
    QString lastFailure; // why the last refused one failed

    // "<n> deleted, <m> failed".
    QString summary() const
    {
        return QStringLiteral("%1 deleted, %2 failed").arg(QString::number(deleted), QString::number(failed));
    }

    // Done when none failed; else the reason of the refusal when nothing
    // went, or the summary.
    ActionResult result() const
    {
        if (failed == 0)
            return ActionResult::done();
        if (deleted == 0)
            return ActionResult::failed(lastFailure);
        return ActionResult::failed(summary());
    }
};

// What a delete that cannot start while another runs answers.
inline ActionResult deleteAlreadyRunning()
{
    return ActionResult::failed(QStringLiteral("A delete is still running."));
}

// Sends `request(id)` for each id in order, one at a time. After each answer
// that `accepted` takes as a delete, `onDeleted(id)` runs; any other answer
// counts as failed. Stops at once when `owner` is destroyed during a request,
// so that no callback touches a dead owner; the counts then cover the answers
// before.
QCoro::Task<DeleteEachOutcome> deleteEach(QObject *owner, QList<qint64> ids,
                                          std::function<QCoro::Task<ApiResponse>(qint64)> request,
                                          std::function<bool(const ApiResponse &)> accepted,
                                          std::function<void(qint64)> onDeleted);

// The answers of a row delete that count as done: 200 or 204.
bool isOkOrNoContent(const ApiResponse &response);

// A deleted row leaves the rows, the selection and the count.
template <class Row>
void dropDeletedRow(platform::RxList<Row> &rows, platform::RxList<qint64> &selectedIds,
                    platform::RxInt &totalCount, qint64 id)
{
    rows.removeIf([id](const Row &row) { return row.id == id; });
    selectedIds.removeIf([id](qint64 selected) { return selected == id; });
    totalCount.set(totalCount() - 1);
}
