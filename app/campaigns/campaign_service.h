#pragma once

// The thin client of the backend's "/campaigns/" resource. Each operation
// sends one request with the bearer header set and gives the answer back as
// it came; judging the status and reading the body is the caller's work.

#include "app/core/api_service.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

class CampaignService
{
public:
    // Query pairs, sent in this order and percent-encoded.
    using Query = QList<QPair<QString, QString>>;

    QCoro::Task<ApiResponse> list(Query query) const;
    QCoro::Task<ApiResponse> details(qint64 id) const;
    QCoro::Task<ApiResponse> create(platform::OrderedJsonObject body) const;
    QCoro::Task<ApiResponse> update(qint64 id, platform::OrderedJsonObject body) const;
    QCoro::Task<ApiResponse> patch(qint64 id, platform::OrderedJsonObject body) const;
    // DELETE without a body.
    QCoro::Task<ApiResponse> remove(qint64 id) const;
    QCoro::Task<ApiResponse> recipients(qint64 id, Query query) const;
    QCoro::Task<ApiResponse> recipientsSummary(qint64 id) const;

    // `base` ends with "?"; the query follows it.
    static QString withQuery(const QString &base, const Query &query);

private:
    ApiService m_api;
};
