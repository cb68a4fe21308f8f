#pragma once

// A section of a page that loads on its own (a dashboard card, a tab's
// figures, the record a form edits) keeps the outcome of its newest load in
// two fields: its value and the failure of that load. A failure clears the
// value, so no screen shows what an earlier load (an earlier period, an
// earlier record) brought beside it; a load that worked clears the failure.
// Pages show the failure through the table kit's section piece
// (app/lists/table/dt_section_failure.h).

#include "app/core/load_result.h"

#include "platform/rx/rx.h"

#include <QList>
#include <QString>

#include <optional>

// Why a section's newest load failed (possibly an empty text); none when it
// worked or has not ended yet.
using LoadFailure = platform::Rx<std::optional<QString>>;

// The failure `result` holds, or none when it holds a value.
template <class T>
std::optional<QString> failureOf(const LoadResult<T> &result)
{
    return result.ok() ? std::nullopt : std::optional<QString>(result.failure());
}

inline std::optional<QString> failureOf(const ActionResult &result)
{
    return result.ok() ? std::nullopt : std::optional<QString>(result.failure());
}

// Keeps `result` as the section's outcome: its value, or no value and the
// failure.
template <class T>
void keepLoaded(LoadResult<T> result, platform::Rx<std::optional<T>> &value, LoadFailure &failure)
{
    failure.set(failureOf(result));
    value.set(result.ok() ? std::optional<T>(result.take()) : std::nullopt);
}

// The same for a section of rows: a failure leaves none.
template <class T>
void keepLoaded(LoadResult<QList<T>> result, platform::RxList<T> &rows, LoadFailure &failure)
{
    failure.set(failureOf(result));
    if (result.ok())
        rows.assignAll(result.take());
    else
        rows.clear();
}
