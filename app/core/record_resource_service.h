#pragma once

// The thin client of one of the backend's record resources ("/campaigns/",
// "/templates/", …). Each operation sends one request with the bearer header
// set and gives the answer back as it came; judging the status and reading
// the body is the caller's work. A resource is its three addresses.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"

#include "platform/json/ordered_json.h"
#include "platform/url/query.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

class RecordResourceService
{
public:
    // Query pairs, sent in this order and percent-encoded.
    using Query = QList<QPair<QString, QString>>;

    struct Paths
    {
        QString (*list)(); // ends with "?": the query follows it
        QString (*create)();
        QString (*record)(qint64 id); // read, update, patch and delete
    };

    explicit RecordResourceService(Paths paths) : m_paths(paths) {}

    QCoro::Task<ApiResponse> list(Query query) const
    {
        const QString url = withQuery(m_paths.list(), query);
        co_return co_await m_api.getRequest(url, true);
    }
    QCoro::Task<ApiResponse> details(qint64 id) const
    {
        const QString url = m_paths.record(id);
        co_return co_await m_api.getRequest(url, true);
    }
    QCoro::Task<ApiResponse> create(platform::OrderedJsonObject body) const
    {
        const QString url = m_paths.create();
        co_return co_await m_api.postRequest(body, url, true);
    }
    // PUT of an edit of the record: the record as stored with what the user
    // changed.
    QCoro::Task<ApiResponse> update(qint64 id, edit_body::EditBody body) const
    {
        const QString url = m_paths.record(id);
        co_return co_await m_api.putRecord(body, url);
    }
    // DELETE without a body.
    QCoro::Task<ApiResponse> remove(qint64 id) const
    {
        const QString url = m_paths.record(id);
        co_return co_await m_api.deleteRequest(url);
    }

    // `base` ends with "?"; the query follows it.
    static QString withQuery(const QString &base, const Query &query)
    {
        platform::url::QueryBuilder builder;
        for (const auto &[key, value] : query)
            builder.add(key, value);
        return base + builder.toString();
    }

protected:
    const ApiService &api() const { return m_api; }

private:
    ApiService m_api;
    Paths m_paths;
};
