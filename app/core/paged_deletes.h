#pragma once
// The "delete selected" of a list controller, over deleteEach.

#include "app/core/paged_loads.h"

#include <QPointer>

// What a list controller's "delete selected" works on.
template <class Row>
struct SelectedRows
{
    platform::RxList<Row> &rows;
    platform::RxList<qint64> &selectedIds;
    platform::RxInt &totalCount;
    platform::RxBool &isDeleting;
    // Left when the selection is empty afterwards; none: the list has no mode.
    platform::RxBool *isSelectionMode = nullptr;
};

// Ends a bulk delete of the selected rows: "<n> deleted, <m> failed" into
// `summary` when any delete was refused (none: nothing is told), selection
// mode left when nothing stays selected, and the busy flag cleared.
inline void endBulkDelete(const DeleteEachOutcome &outcome, const platform::RxList<qint64> &selectedIds,
                          platform::RxBool *isSelectionMode, platform::RxBool &isDeleting,
                          platform::RxString *summary = nullptr)
{
    if (summary && outcome.failed > 0)
        summary->set(outcome.summary());
    if (isSelectionMode && selectedIds.isEmpty())
        isSelectionMode->set(false);
    isDeleting.set(false);
}

// Deletes the selected rows one by one (`request(id)`, 200 or 204 counting as
// done) while `isDeleting` is set; each deleted row leaves the rows, the
// selection and the count. Completes with the outcome (`DeleteEachOutcome::
// result`): nothing to do is done, a delete already running fails.
template <class Row>
QCoro::Task<ActionResult> deleteSelectedRows(QObject *owner, SelectedRows<Row> list,
                                             std::function<QCoro::Task<ApiResponse>(qint64)> request)
{
    if (list.isDeleting())
        co_return deleteAlreadyRunning();
    if (list.selectedIds.isEmpty())
        co_return ActionResult::done();
    QPointer<QObject> alive(owner);
    list.isDeleting.set(true);
    // The task is built in its own statement: lambdas converted inside a
    // co_await expression are destroyed twice by this compiler.
    auto deleting = deleteEach(owner, list.selectedIds(), std::move(request), isOkOrNoContent,
                               [list](qint64 id) { dropDeletedRow(list.rows, list.selectedIds, list.totalCount, id); });
    const DeleteEachOutcome outcome = co_await deleting;
    if (!alive)
        co_return outcome.result();
    endBulkDelete(outcome, list.selectedIds, list.isSelectionMode, list.isDeleting);
    co_return outcome.result();
}
