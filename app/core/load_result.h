#pragma once

// What a load or an action ended with: its value, or why it failed. Pickers'
// page fetchers, table deletes and section loads hand one of these to the kit,
// and the kit shows the failure ("Failed to load items" with Retry, the
// delete's failure toast, the section's failure panel): a failure has no way
// to read as an empty list or as nothing at all.

#include "app/core/api_service.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// Why a request failed, in the words a page shows: the server's `detail`,
// else its status ("The server answered 500."), the transport's error, or
// that the answer could not be read (`unreadable`).
QString responseFailureReason(const ApiResponse &response, bool unreadable = false);

template <class T>
class [[nodiscard]] LoadResult
{
public:
    static LoadResult loaded(T value)
    {
        LoadResult result;
        result.m_value.emplace(std::move(value));
        return result;
    }
    static LoadResult failed(QString reason)
    {
        LoadResult result;
        result.m_failure = std::move(reason);
        return result;
    }
    // A failed request's reason; a successful one gives nothing to read
    // here (use `parsed`).
    static LoadResult failedRequest(const ApiResponse &response) { return failed(responseFailureReason(response)); }

    // The answer read by `parse` (a callable giving std::optional<T> from the
    // response; none: the answer could not be read), or the request's failure.
    template <class Parse>
    static LoadResult parsed(const ApiResponse &response, Parse &&parse)
    {
        if (!response.isSuccess())
            return failedRequest(response);
        std::optional<T> value = std::forward<Parse>(parse)(response);
        if (!value)
            return failed(responseFailureReason(response, true));
        return loaded(std::move(*value));
    }

    bool ok() const { return m_value.has_value(); }
    const T &value() const { return *m_value; }
    T &value() { return *m_value; }
    T take() { return std::move(*m_value); }
    // Why it failed; empty when it did not (or when no reason is known).
    const QString &failure() const { return m_failure; }

    // The same outcome with the value turned by `f`.
    template <class F>
    auto map(F &&f) const -> LoadResult<std::decay_t<decltype(f(std::declval<const T &>()))>>
    {
        using U = std::decay_t<decltype(f(std::declval<const T &>()))>;
        if (!ok())
            return LoadResult<U>::failed(m_failure);
        return LoadResult<U>::loaded(std::forward<F>(f)(*m_value));
    }

private:
    LoadResult() = default;
    std::optional<T> m_value;
    QString m_failure;
};

// The outcome of an action that brings no value back (a delete, a save, a
// toggle): done, or why it failed.
class [[nodiscard]] ActionResult
{
public:
    static ActionResult done() { return ActionResult(true, {}); }
    static ActionResult failed(QString reason) { return ActionResult(false, std::move(reason)); }
    // Done when the server answered with success.
    static ActionResult of(const ApiResponse &response)
    {
        return response.isSuccess() ? done() : failed(responseFailureReason(response));
    }

    bool ok() const { return m_ok; }
    // For a test or a branch: true when done (no implicit bool, no silent drop).
    explicit operator bool() const { return m_ok; }
    const QString &failure() const { return m_failure; }

private:
    ActionResult(bool ok, QString failure) : m_ok(ok), m_failure(std::move(failure)) {}
    bool m_ok = false;
    QString m_failure;
};

// Whether `action` ended done, for a caller that only branches on it and
// tells the failure in its own words.
QCoro::Task<bool> actionDone(QCoro::Task<ActionResult> action);

// The objects of a successful answer's list: a bare JSON array, or the
// "results" array of an object (entries that are not objects are skipped);
// else why the page could not be read. Any other answer fails.
using ObjectsPage = LoadResult<QList<QJsonObject>>;
ObjectsPage resultObjectsPage(const ApiResponse &response);

// A picker's page fetcher: page `page` (from 1) of the records matching
// `search` ("" for all), or why it could not be read. The pickers show the
// failure with a "Retry" that asks for the same page again.
template <class T>
using PageFetch = std::function<QCoro::Task<LoadResult<QList<T>>>(int page, QString search)>;
