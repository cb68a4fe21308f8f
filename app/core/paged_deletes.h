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

// Deletes the selected rows one by one (`request(id)`, 200 or 204 counting as
// done) while `isDeleting` is set; each deleted row leaves the rows, the
// selection and the count. Completes with whether any row went; false at
// once while a delete runs or nothing is selected, and when `owner` dies.
template <class Row>
QCoro::Task<bool> deleteSelectedRows(QObject *owner, SelectedRows<Row> list,
                                     std::function<QCoro::Task<ApiResponse>(qint64)> request)
{
    if (list.isDeleting() || list.selectedIds.isEmpty())
        co_return false;
    QPointer<QObject> alive(owner);
    list.isDeleting.set(true);
    // The task is built in its own statement: lambdas converted inside a
    // co_await expression are destroyed twice by this compiler.
    auto deleting = deleteEach(owner, list.selectedIds(), std::move(request), isOkOrNoContent,
                               [list](qint64 id) { dropDeletedRow(list.rows, list.selectedIds, list.totalCount, id); });
    const DeleteEachOutcome outcome = co_await deleting;
    if (!alive)
        co_return false;
    if (list.isSelectionMode && list.selectedIds.isEmpty())
        list.isSelectionMode->set(false);
    list.isDeleting.set(false);
    co_return outcome.deleted > 0;
}
