#include "app/core/paged_loads.h"

#include <QPointer>

#include <utility>

NewestLoad::Ticket NewestLoad::begin(int kind)
{
    Q_ASSERT(kind >= 0 && kind < kKinds);
    m_running[kind] = ++m_generation;
    return {m_generation, kind};
}

NewestLoad::Ticket NewestLoad::begin(platform::RxBool &busy, int kind)
{
    const Ticket ticket = begin(kind);
    busy.set(true);
    return ticket;
}

bool NewestLoad::finish(const Ticket &ticket)
{
    if (ticket.generation == 0 || ticket.kind < 0 || ticket.kind >= kKinds
        || m_running[ticket.kind] != ticket.generation)
        return false;
    m_running[ticket.kind] = 0;
    return true;
}

bool NewestLoad::finish(const Ticket &ticket, platform::RxBool &busy)
{
    if (!finish(ticket))
        return false;
    busy.set(false);
    return true;
}

bool NewestLoad::isRunning(int kind) const
{
    return kind >= 0 && kind < kKinds && m_running[kind] != 0;
}

void NewestLoad::cancel()
{
    ++m_generation;
    for (quint64 &running : m_running)
        running = 0;
}

void NewestLoad::cancel(platform::RxBool &busy)
{
    cancel();
    busy.set(false);
}

RecordLoad::Ticket RecordLoad::begin(qint64 record, platform::RxBool &busy)
{
    const NewestLoad::Ticket order = m_loads.begin(busy);
    m_newest = record;
    m_newestOutcome.reset();
    return {order, record};
}

void RecordLoad::land(const Ticket &ticket, Outcome outcome)
{
    if (!isCurrent(ticket))
        return;
    m_newestOutcome = outcome;
    if (outcome == Outcome::Loaded)
        m_held = ticket.record;
    else if (outcome == Outcome::NotFound && m_held == ticket.record)
        m_held.reset();
}

bool RecordLoad::finish(const Ticket &ticket, platform::RxBool &busy)
{
    if (isCurrent(ticket) && !m_newestOutcome)
        m_newestOutcome = Outcome::Failed;
    return m_loads.finish(ticket.order, busy);
}

RecordLoad::State RecordLoad::stateOf(qint64 record) const
{
    if (m_held == record)
        return State::Held;
    if (m_newest != record)
        return State::Elsewhere;
    if (m_newestOutcome == Outcome::NotFound)
        return State::NotFound;
    if (m_newestOutcome == Outcome::Failed)
        return State::Failed;
    return m_loads.isRunning() ? State::Loading : State::Elsewhere;
}

RecordLoad::State RecordLoad::stateOf(qint64 record, bool holdsCopy) const
{
    const State state = stateOf(record);
    if (state != State::Held || holdsCopy)
        return state;
    return isLoading(record) ? State::Loading : State::Elsewhere;
}

PagedLoads::Load PagedLoads::beginFirstPage(const QString &address)
{
    m_page = 1;
    m_firstPageAddress = address;
    return {m_loads.begin(kFirstPage).generation, false};
}

PagedLoads::Load PagedLoads::beginNextPage()
{
    ++m_page;
    return {m_loads.begin(kNextPage).generation, true};
}

void PagedLoads::rollBack(const Load &load)
{
    if (load.nextPage)
        --m_page;
}

std::optional<HeldFirstPageLoads::Load> HeldFirstPageLoads::begin(bool nextPage,
                                                                  const std::function<void()> &clearRows)
{
    if (nextPage && (m_isLoadingMore() || (m_rule == NextPage::WaitsForAnyLoad && m_isLoading())))
        return std::nullopt;
    if (!nextPage && m_isLoading()) {
        m_held = true;
        return std::nullopt;
    }
    if (nextPage) {
        if (!m_hasMore()) {
            m_isLoadingMore.set(false);
            return std::nullopt;
        }
        m_isLoadingMore.set(true);
        ++m_page;
    } else {
        m_isLoading.set(true);
        m_page = 1;
        m_hasMore.set(true);
        clearRows();
        ++m_generation;
    }
    return Load{m_generation, m_page, nextPage};
}

bool HeldFirstPageLoads::end(const Load &load)
{
    if (load.nextPage) {
        m_isLoadingMore.set(false);
        return false;
    }
    m_isLoading.set(false);
    return std::exchange(m_held, false);
}

void toggleSelected(platform::RxList<qint64> &selectedIds, qint64 id)
{
    if (!selectedIds.removeOne(id))
        selectedIds.add(id);
}

void endSelection(platform::RxList<qint64> &selectedIds, platform::RxBool &isSelectionMode)
{
    selectedIds.clear();
    isSelectionMode.set(false);
}

QCoro::Task<DeleteEachOutcome> deleteEach(QObject *owner, QList<qint64> ids,
                                          std::function<QCoro::Task<ApiResponse>(qint64)> request,
                                          std::function<bool(const ApiResponse &)> accepted,
                                          std::function<void(qint64)> onDeleted)
{
    const QPointer<QObject> alive(owner);
    DeleteEachOutcome outcome;
    for (const qint64 id : std::as_const(ids)) {
        const ApiResponse response = co_await request(id);
        if (!alive)
            co_return outcome;
        if (accepted(response)) {
            onDeleted(id);
            ++outcome.deleted;
        } else {
            ++outcome.failed;
            outcome.lastFailure = responseFailureReason(response);
        }
    }
    co_return outcome;
}

bool isOkOrNoContent(const ApiResponse &response)
{
    return response.statusCode == 200 || response.statusCode == 204;
}
