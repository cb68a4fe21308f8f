#include "app/teams/id_selection.h"

#include "app/core/paged_loads.h"

using namespace Qt::StringLiterals;

namespace id_selection {

void flipMode(platform::RxBool &mode, platform::RxList<qint64> &ids)
{
    mode.set(!mode());
    if (!mode())
        ids.clear();
}

void end(platform::RxBool &mode, platform::RxList<qint64> &ids)
{
    endSelection(ids, mode);
}

void toggle(platform::RxList<qint64> &ids, qint64 id)
{
    toggleSelected(ids, id);
}

QCoro::Task<DeleteEachOutcome> deleteInTurn(QList<qint64> ids, RemoveStep remove, DeletedStep deleted,
                                            QPointer<QObject> owner)
{
    // A gone owner ends the run; deleteEach would otherwise not stop for an
    // owner that was already gone when it began.
    if (!owner)
        co_return DeleteEachOutcome{};
    auto deleting = deleteEach(owner.data(), std::move(ids), std::move(remove), &isOkOrNoContent, std::move(deleted));
    co_return co_await deleting;
}

QString outcomeText(int deleted, int failed)
{
    return failed > 0 ? DeleteEachOutcome{deleted, failed, {}}.summary() : QString();
}

} // namespace id_selection
