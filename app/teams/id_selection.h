#pragma once

// The selection and the one-by-one bulk delete that the member list and the
// role list share.

#include "app/core/api_service.h"
#include "app/core/paged_loads.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <utility>

namespace id_selection {

// Flips the mode; leaving it empties the selection.
void flipMode(platform::RxBool &mode, platform::RxList<qint64> &ids);
// Empties the selection and leaves the mode.
void end(platform::RxBool &mode, platform::RxList<qint64> &ids);
// Removes a present id, appends an absent one.
void toggle(platform::RxList<qint64> &ids, qint64 id);

using RemoveStep = std::function<QCoro::Task<ApiResponse>(qint64)>;
using DeletedStep = std::function<void(qint64)>;

// Deletes the ids one after another; a 200 or 204 counts as deleted and runs
// `deleted` for that id, anything else as failed. Stops when `owner` goes.
// The numbers deleted and failed, with the last refusal's reason.
QCoro::Task<DeleteEachOutcome> deleteInTurn(QList<qint64> ids, RemoveStep remove, DeletedStep deleted,
                                              QPointer<QObject> owner);

// "2 deleted, 1 failed" when something failed, else empty.
QString outcomeText(int deleted, int failed);

} // namespace id_selection
