#include "app/core/paged_loads.h"

#include <QPointer>

#include <utility>

PagedLoads::Load PagedLoads::beginFirstPage(const QString &address)
{
    m_page = 1;
    m_firstPageAddress = address;
    m_firstPageLoad = ++m_generation;
    return {m_firstPageLoad, false};
}

PagedLoads::Load PagedLoads::beginNextPage()
{
    ++m_page;
    m_nextPageLoad = ++m_generation;
    return {m_nextPageLoad, true};
}

void PagedLoads::rollBack(const Load &load)
{
    if (load.nextPage)
        --m_page;
}

bool PagedLoads::finish(const Load &load)
{
    quint64 &running = load.nextPage ? m_nextPageLoad : m_firstPageLoad;
    if (load.generation == 0 || running != load.generation)
        return false;
    running = 0;
    return true;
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
        }
    }
    co_return outcome;
}

bool isOkOrNoContent(const ApiResponse &response)
{
    return response.statusCode == 200 || response.statusCode == 204;
}
