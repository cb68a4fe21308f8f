#pragma once

// The two reads of the analytics resource. Each answers why it failed on a
// refused status, a transport failure or a body it cannot read; it never
// throws.

#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/dashboard/analytics/dashboard_analytics_models.h"

#include <QCoro/QCoroTask>

#include <optional>

class DashboardAnalyticsService
{
public:
    // Dates as "yyyy-MM-dd".
    QCoro::Task<LoadResult<DashboardAnalyticsModel>> fetchAnalytics(std::optional<QString> startDate,
                                                                    std::optional<QString> endDate) const;
    QCoro::Task<LoadResult<EntityAnalyticsModel>> fetchEntityAnalytics(std::optional<QString> startDate,
                                                                       std::optional<QString> endDate, int page,
                                                                       int pageSize, QString search,
                                                                       QString sortBy) const;

private:
    ApiService m_api;
};
